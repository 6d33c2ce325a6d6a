#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"

namespace
{
// Builds the types of the spatial library.
void BuildSpatialTypes()
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE::GetStaticMetaType();
    SPATIAL_DYNAMIC_OBJECT::GetStaticMetaType();
    SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK::GetStaticMetaType();
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType();
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY::GetStaticMetaType();
    SPATIAL_DYNAMIC_OBJECT_REF::GetStaticMetaType();
    SPATIAL_DYNAMIC_OBJECT_REF_ARRAY::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildSpatialTypes, "BUILD_SPATIAL", "MEMORY META", "QOR_KERNEL");
