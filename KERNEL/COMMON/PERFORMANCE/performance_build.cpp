#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERFORMANCE/performance_timer.h"

namespace
{
// Builds the type of the performance timers.
void BuildPerformanceTypes()
{
    PERFORMANCE_TIMER::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildPerformanceTypes, "BUILD_PERFORMANCE", "MEMORY META", "QOR_KERNEL");
