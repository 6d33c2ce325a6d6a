#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// Enters nothing: the device of HOST/ is the only back end, and it has no types of its own.
void BuildGraphicOpenglTypes()
{
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicOpenglTypes, "BUILD_GRAPHIC_OPENGL", "MEMORY META", "QOR_KERNEL");
