/*
 * Fills in the start-up entry of the trigger module, which makes its types and Lua classes known.
 */
#include "KERNEL/COMMON/ACTIVATED/activated_system.h"
#include "KERNEL/COMMON/ACTIVATED/activated_trigger_message_sender.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// Enters the types of the trigger module and the Lua classes of the trigger parts.
void BuildActivatedTypes()
{
    // The answers are dropped: the calls matter for what they set up. The system gets no Lua
    // binding here.
    ACTIVATED_SYSTEM::GetStaticMetaType();
    ACTIVATED_TRIGGER::GetStaticMetaType();
    RegisterLuaBinding(ACTIVATED_TRIGGER::GetLuaBinding());
    ACTIVATED_TRIGGER_ACTION::GetStaticMetaType();
    RegisterLuaBinding(ACTIVATED_TRIGGER_ACTION::GetLuaBinding());
    ACTIVATED_TRIGGER_CONDITION::GetStaticMetaType();
    RegisterLuaBinding(ACTIVATED_TRIGGER_CONDITION::GetLuaBinding());
    // Comes after the action class, on which its Lua class is based.
    ACTIVATED_TRIGGER_MESSAGE_SENDER::GetStaticMetaType();
    RegisterLuaBinding(ACTIVATED_TRIGGER_MESSAGE_SENDER::GetLuaBinding());
}
} // namespace

REGISTER_MODULE_INIT(BuildActivatedTypes, "BUILD_ACTIVATED", "MEMORY META", "QOR_KERNEL");
