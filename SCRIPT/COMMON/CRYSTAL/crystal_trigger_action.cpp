/*
 * Makes the trigger action available to Lua: a binding registered during static initialization
 * offers "new", which creates an action, gives it the manager's script for the named file and
 * pushes it.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_trigger_action.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_manager.h"

#include <lua.hpp>

namespace
{
// "new" (class, file name).
int NewLuaAction(lua_State *state)
{
    const char *file_name = luaL_checkstring(state, 2);
    CRYSTAL_SCRIPT_MANAGER *manager = CRYSTAL_SCRIPT_MANAGER::GetInstance();
    // Both checks come before the action is made, because luaL_error and luaL_checkstring do not
    // return on failure and, with Lua built as C, would skip its destructor.
    if (manager == nullptr)
        return luaL_error(state, "the behaviour script manager is shut down");
    COUNTED_REF_TO_<CRYSTAL_TRIGGER_ACTION> action(new CRYSTAL_TRIGGER_ACTION);
    action->Script = manager->CreateScriptForFile(PRIMITIVE_TEXT(file_name));
    action->PushToLua(state);
    return 1;
}

const META_LUA_METHOD MethodArray[] = {{"new", NewLuaAction}};

[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(CRYSTAL_TRIGGER_ACTION::GetLuaBinding());
} // namespace

void CRYSTAL_TRIGGER_ACTION::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "CRYSTAL_TRIGGER_ACTION");
}

const META_LUA_BINDING &CRYSTAL_TRIGGER_ACTION::GetLuaBinding()
{
    // Built on the first call, so the initializer above can use it during start-up.
    static const META_LUA_CLASS_BINDING binding("CRYSTAL_TRIGGER_ACTION", ReleaseLuaObject,
                                                "ACTIVATED_TRIGGER_ACTION", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

META_DEFINE_NAMED_CLASS(CRYSTAL_TRIGGER_ACTION, "CRYSTAL_TRIGGER_ACTION")
