#pragma once

#include "KERNEL/COMMON/ACTIVATED/activated_trigger_action.h"
#include "SCRIPT/COMMON/LUA/lua_script.h"

// A trigger action that holds a behaviour script, compiled and run once when it is made; the
// action itself is the base's, which does nothing.
class CRYSTAL_TRIGGER_ACTION : public ACTIVATED_TRIGGER_ACTION
{
public:
    // The behaviour script the action holds.
    LUA_SCRIPT_REF Script;

    // Pushes the object under the Lua class "CRYSTAL_TRIGGER_ACTION".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "CRYSTAL_TRIGGER_ACTION", of base
    // "ACTIVATED_TRIGGER_ACTION": "new" (class, file name) makes an action whose script is the
    // behaviour script manager's script for the file, and pushes it.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};
