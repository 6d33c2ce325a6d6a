/*
 * Ties a static world to an optional collision world and passes ray queries on to the latter. All
 * worlds share one current-world pointer, which construction overwrites and destruction clears
 * only if it still names the dying world.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_world.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"

SPATIAL_WORLD *SPATIAL_WORLD::CurrentWorld = nullptr;

SPATIAL_WORLD::SPATIAL_WORLD()
{
    CurrentWorld = this;
    CheckFirstConstruction(this);
}

SPATIAL_WORLD::~SPATIAL_WORLD()
{
    // With A made before B, destroying A leaves B current; destroying B first leaves none, as A is
    // not restored.
    if (CurrentWorld == this)
        CurrentWorld = nullptr;
    CollisionWorld.Reset();
    StaticWorld.Reset();
}

bool SPATIAL_WORLD::FindHit(SPATIAL_HIT &hit, const GEOMETRIC_RAY &ray)
{
    return !CollisionWorld.IsNull() && CollisionWorld->IntersectRay(hit, ray, 1);
}

REAL32 SPATIAL_WORLD::GetHitDistance(const GEOMETRIC_RAY &ray)
{
    SPATIAL_HIT hit;
    // A miss and an absent collision world give the same result, so a caller looking for the
    // nearest hit can compare distances directly.
    if (!CollisionWorld.IsNull() && CollisionWorld->IntersectRay(hit, ray, 1))
        return hit.Distance;
    return SPATIAL_HIT::NO_DISTANCE;
}

REAL32 SPATIAL_WORLD::GetHitDistance(const GEOMETRIC_RAY &ray, REAL32 extra)
{
    SPATIAL_HIT hit;
    if (!CollisionWorld.IsNull() && CollisionWorld->IntersectRayWith(hit, ray, 1, extra))
        return hit.Distance;
    return SPATIAL_HIT::NO_DISTANCE;
}

META_DEFINE_CLASS_BUILDER(SPATIAL_WORLD)

void SPATIAL_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_WORLD", sizeof(SPATIAL_WORLD), META_OBJECT::GetStaticMetaType());
}

void SPATIAL_WORLD::RegisterMetaMembers(META_TYPE &type)
{
    // The field holds a reference, so its type is looked up by name with the size of a pointer.
    type.AddAttribute("StaticWorld", META_FIELD_OFFSET(SPATIAL_WORLD, StaticWorld),
                      FindMetaType("SPATIAL_STATIC_WORLD_REF", INT32(sizeof(void *))), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
