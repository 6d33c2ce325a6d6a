// A registration in a translation unit that nothing else references.

#include "KERNEL/COMMON/META/module_table.h"

namespace
{
void InitializeTestModule()
{
}
} // namespace

REGISTER_MODULE_INIT(InitializeTestModule, "TEST_MODULE_OF_OTHER_UNIT", "MEMORY", "QOR_KERNEL");
