#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"

namespace
{
// Enters the render core's types in the type table.
void BuildGraphicTypes()
{
    GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicTypes, "BUILD_GRAPHIC", "MEMORY META", "QOR_KERNEL");
