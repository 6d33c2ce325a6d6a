/*
 * Loads the collision meshes of a region from a file and describes the region to the meta system.
 * Load makes an empty region first and swaps it for the one read only when the read succeeds, so
 * callers get a region and not a null reference.
 */
#include "PHYSICS/COMMON/SOLID/solid_region.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

SOLID_REGION::SOLID_REGION()
{
    CheckFirstConstruction(this);
}

SOLID_REGION_REF SOLID_REGION::Load(const PRIMITIVE_TEXT &region_name)
{
    SOLID_REGION_REF region(new SOLID_REGION);
    // With an error pending, the empty region goes back before any file is read.
    if (IsErrorPending())
        return region;
    PRIMITIVE_TEXT path(region_name);
    // The name "harbour" gives "harbour_solid_region.bin".
    path.AppendCharacters("_solid_region.bin");
    SOLID_REGION_REF read_region;
    // A failed read may leave something in the reference; resetting it makes the test below fall
    // back to the empty region.
    if (!PERSISTENT_SYSTEM::GetInstance().ReadReferenceFile(&read_region,
                                                            *SOLID_REGION_REF::GetStaticMetaType(), path))
        read_region.Reset();
    if (!read_region.IsNull())
        region = read_region;
    return region;
}

META_DEFINE_CLASS_BUILDER(SOLID_REGION)

void SOLID_REGION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SOLID_REGION", sizeof(SOLID_REGION), META_OBJECT::GetStaticMetaType());
}

void SOLID_REGION::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("CollisionMeshTable", META_FIELD_OFFSET(SOLID_REGION, CollisionMeshTable),
                      GEOMETRIC_COLLISION_MESH_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
