/*
 * Registers the manager's Lua class during static initialization; the binding is a local static,
 * built on the first GetLuaBinding call, so registration never finds it unbuilt.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_manager.h"

namespace
{
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(REACTIVE_MESSAGE_MANAGER::GetLuaBinding());
} // namespace

void REACTIVE_MESSAGE_MANAGER::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "REACTIVE_MESSAGE_MANAGER");
}

const META_LUA_BINDING &REACTIVE_MESSAGE_MANAGER::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding("REACTIVE_MESSAGE_MANAGER", ReleaseLuaObject, "\"\"");
    return binding;
}
