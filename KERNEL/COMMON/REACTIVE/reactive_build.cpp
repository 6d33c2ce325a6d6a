#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/REACTIVE/reactive_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"
#include "KERNEL/COMMON/REACTIVE/reactive_update_event.h"

namespace
{
// Builds the types of the reactive module.
void BuildReactiveTypes()
{
    REACTIVE_BASE_EVENT::GetStaticMetaType();
    REACTIVE_EVENT::GetStaticMetaType();
    REACTIVE_UPDATE_EVENT::GetStaticMetaType();
    REACTIVE_STATE_CHART::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildReactiveTypes, "BUILD_REACTIVE", "MEMORY META", "QOR_KERNEL");
