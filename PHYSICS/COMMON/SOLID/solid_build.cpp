#include "KERNEL/COMMON/META/module_table.h"
#include "PHYSICS/COMMON/SOLID/solid_region.h"

namespace
{
// The library entry: nothing to start.
void InitializePhysicsLibrary()
{
}

// Builds the reflected types of the physics library in their order.
void BuildSolidTypes()
{
    SOLID_REGION::GetStaticMetaType();
    SOLID_CONTROLLABLE_OBJECT_REF::GetStaticMetaType();
    SOLID_DYNAMIC_OBJECT_REF::GetStaticMetaType();
    SOLID_REGION_REF::GetStaticMetaType();
    SOLID_STATIC_OBJECT_REF::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(InitializePhysicsLibrary, "QOR_PHYSICS", "QOR_KERNEL", "");
REGISTER_MODULE_INIT(BuildSolidTypes, "BUILD_SOLID", "MEMORY META", "QOR_KERNEL");
