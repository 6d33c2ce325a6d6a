#include "KERNEL/COMMON/META/module_table.h"
#include "WORLD/COMMON/INPUT/input_reference.h"

namespace
{
// Builds the device reference's type; the other input types are known by name and size only.
void BuildInputButtonTypes()
{
    INPUT_DEVICE_REF::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildInputButtonTypes, "BUILD_INPUT_BUTTON", "MEMORY META", "QOR_KERNEL");
