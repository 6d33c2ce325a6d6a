/*
 * Registers the base action's Lua class during static initialisation and pushes actions under the
 * same name.
 */
#include "KERNEL/COMMON/ACTIVATED/activated_trigger_action.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(ACTIVATED_TRIGGER_ACTION::GetLuaBinding());
} // namespace

void ACTIVATED_TRIGGER_ACTION::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "ACTIVATED_TRIGGER_ACTION");
}

const META_LUA_BINDING &ACTIVATED_TRIGGER_ACTION::GetLuaBinding()
{
    // Built on the first call, so the initialiser of LuaBindingIndex already gets a complete
    // binding.
    static const META_LUA_CLASS_BINDING binding("ACTIVATED_TRIGGER_ACTION", ReleaseLuaObject, "\"\"");
    return binding;
}

META_DEFINE_NAMED_CLASS(ACTIVATED_TRIGGER_ACTION, "ACTIVATED_TRIGGER_ACTION")
