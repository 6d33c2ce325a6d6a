/*
 * Gives the base collision provider its answers and its reflection type: both ray queries report
 * no hit and leave the caller's record as it was, so the result must be tested first.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_collision_world.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool SPATIAL_COLLISION_WORLD::IntersectRay(SPATIAL_HIT &, const GEOMETRIC_RAY &, INT32)
{
    return false;
}

bool SPATIAL_COLLISION_WORLD::IntersectRayWith(SPATIAL_HIT &, const GEOMETRIC_RAY &, INT32, REAL32)
{
    return false;
}

META_DEFINE_CLASS_BUILDER(SPATIAL_COLLISION_WORLD)

void SPATIAL_COLLISION_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_COLLISION_WORLD", sizeof(SPATIAL_COLLISION_WORLD),
                        META_OBJECT::GetStaticMetaType());
}
