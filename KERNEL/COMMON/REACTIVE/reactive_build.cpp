/*
 * Builds the reflected types of the reactive classes and registers the Lua bindings of the message
 * classes, all in one function handed to the module table as an init step.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/REACTIVE/reactive_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"
#include "KERNEL/COMMON/REACTIVE/reactive_update_event.h"

namespace
{
// Builds the types of the reactive module and registers the Lua classes of the messages.
void BuildReactiveTypes()
{
    // The returned pointers are dropped: a type is built on first use, so each call is made only
    // to have that happen here. The base comes first, but REACTIVE_EVENT would also ask for it
    // while defining itself.
    REACTIVE_BASE_EVENT::GetStaticMetaType();
    REACTIVE_EVENT::GetStaticMetaType();
    REACTIVE_UPDATE_EVENT::GetStaticMetaType();
    REACTIVE_STATE_CHART::GetStaticMetaType();
    REACTIVE_GROUP_MANAGER::GetStaticMetaType();
    REACTIVE_MESSAGE::GetStaticMetaType();
    RegisterLuaBinding(REACTIVE_MESSAGE::GetLuaBinding());
    RegisterLuaBinding(REACTIVE_MESSAGE_BOX::GetLuaBinding());
    REACTIVE_MESSAGE_EVENT::GetStaticMetaType();
    RegisterLuaBinding(REACTIVE_MESSAGE_MANAGER::GetLuaBinding());
    RegisterLuaBinding(REACTIVE_MESSAGE_SYSTEM::GetLuaBinding());
    REACTIVE_TIMED_MESSAGE::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildReactiveTypes, "BUILD_REACTIVE", "MEMORY META", "QOR_KERNEL");
