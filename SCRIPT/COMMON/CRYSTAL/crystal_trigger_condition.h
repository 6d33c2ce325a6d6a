#pragma once

#include "KERNEL/COMMON/ACTIVATED/activated_trigger_condition.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "SCRIPT/COMMON/LUA/lua_script.h"

// A trigger condition that names a behaviour script; it never holds (its update does nothing)
// and designates no activator.
class CRYSTAL_TRIGGER_CONDITION : public ACTIVATED_TRIGGER_CONDITION
{
public:
    // The name of the behaviour script; empty when made.
    PRIMITIVE_NAME ScriptName;
    // The script; null when made, and nothing sets it.
    LUA_SCRIPT_REF Script;

    // Does nothing.
    void Update(const PRIMITIVE_TIME &step) override {}

    // Pushes the object under the Lua class "CRYSTAL_TRIGGER_CONDITION".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "CRYSTAL_TRIGGER_CONDITION", of base
    // "ACTIVATED_TRIGGER_CONDITION": "GetScriptName" (condition) pushes the script name as a
    // name object, "SetScriptName" (condition, name object) sets it.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};
