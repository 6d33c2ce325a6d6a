/*
 * Makes the trigger condition available to Lua through a binding registered during static
 * initialization. The two script methods first resolve argument 1 to a condition and then read or
 * replace its script name.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_trigger_condition.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <lua.hpp>

namespace
{
// Returns the condition of argument 1; anything else raises a Lua argument error.
CRYSTAL_TRIGGER_CONDITION &GetLuaCondition(lua_State *state)
{
    // The cast gives null both for a null object and for one of another class, so one check covers
    // both. luaL_argerror does not return, hence the dereference below is reached with a valid
    // condition.
    CRYSTAL_TRIGGER_CONDITION *condition = dynamic_cast<CRYSTAL_TRIGGER_CONDITION *>(GetLuaObject(state, 1));
    if (condition == nullptr)
        luaL_argerror(state, 1, "CRYSTAL_TRIGGER_CONDITION expected");
    return *condition;
}

// "GetScriptName" (condition).
int GetLuaScriptName(lua_State *state)
{
    GetLuaCondition(state).ScriptName.PushToLua(state);
    return 1;
}

// "SetScriptName" (condition, name).
int SetLuaScriptName(lua_State *state)
{
    CRYSTAL_TRIGGER_CONDITION &condition = GetLuaCondition(state);
    const PRIMITIVE_NAME *name = PRIMITIVE_NAME::GetLuaValue(state, 2);
    // Checked before the assignment, so a wrong argument leaves the condition's name unchanged.
    if (name == nullptr)
        return luaL_argerror(state, 2, "PRIMITIVE_NAME expected");
    condition.ScriptName = *name;
    return 0;
}

const META_LUA_METHOD MethodArray[] = {{"GetScriptName", GetLuaScriptName},
                                       {"SetScriptName", SetLuaScriptName}};

// The variable exists for its initializer, which performs the registration.
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(CRYSTAL_TRIGGER_CONDITION::GetLuaBinding());
} // namespace

void CRYSTAL_TRIGGER_CONDITION::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "CRYSTAL_TRIGGER_CONDITION");
}

const META_LUA_BINDING &CRYSTAL_TRIGGER_CONDITION::GetLuaBinding()
{
    // A local static is built on first use, which lets the initializer above ask for it during
    // start-up.
    static const META_LUA_CLASS_BINDING binding("CRYSTAL_TRIGGER_CONDITION", ReleaseLuaObject,
                                                "ACTIVATED_TRIGGER_CONDITION", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

META_DEFINE_NAMED_CLASS(CRYSTAL_TRIGGER_CONDITION, "CRYSTAL_TRIGGER_CONDITION")
