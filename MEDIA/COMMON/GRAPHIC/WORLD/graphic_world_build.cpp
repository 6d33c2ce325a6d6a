/*
 * Registers an initialization step that asks for each listed meta type once, so that the types can
 * be found by name before any other code has used their classes.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster_ref.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

namespace
{
// Enters the static world library's types in the type table, in the library's order.
void BuildGraphicWorldTypes()
{
    GRAPHIC_REGION::GetStaticMetaType();
    GRAPHIC_STATIC_ZONE::GetStaticMetaType();
    GRAPHIC_WORLD::GetStaticMetaType();
    GRAPHIC_STATIC_CLUSTER::GetStaticMetaType();
    GRAPHIC_STATIC_WORLD::GetStaticMetaType();
    GRAPHIC_REGION_REF::GetStaticMetaType();
    GRAPHIC_STATIC_CLUSTER_REF::GetStaticMetaType();
    GRAPHIC_STATIC_ZONE_REF::GetStaticMetaType();
    GRAPHIC_STATIC_ZONE_REF_ARRAY::GetStaticMetaType();
}
} // namespace

// The third argument lists the modules this step depends on, separated by a space, since the type
// table has to work first.
REGISTER_MODULE_INIT(BuildGraphicWorldTypes, "BUILD_GRAPHIC_WORLD", "MEMORY META", "QOR_KERNEL");
