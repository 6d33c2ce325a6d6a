#include "KERNEL/COMMON/FOREIGN/foreign_char_array.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// Builds the types of the 16-bit texts.
void BuildForeignTypes()
{
    FOREIGN_TEXT::GetStaticMetaType();
    FOREIGN_CHAR_ARRAY::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildForeignTypes, "BUILD_FOREIGN", "MEMORY META", "QOR_KERNEL");
