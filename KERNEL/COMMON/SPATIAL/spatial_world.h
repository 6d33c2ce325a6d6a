#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_collision_world.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"

// The root of a level's scene: its static world and, when a provider sets one, a collision world
// that answers ray queries. While it lives, the last world made is the current spatial world.
class SPATIAL_WORLD : public META_OBJECT
{
public:
    // The level's static world.
    SPATIAL_STATIC_WORLD_REF StaticWorld;
    // The provider asked by the queries; none at construction, never stored.
    COUNTED_REF_TO_<SPATIAL_COLLISION_WORLD> CollisionWorld;

    // No static world, no collision world; becomes the current spatial world.
    SPATIAL_WORLD();
    SPATIAL_WORLD(const SPATIAL_WORLD &) = delete;
    SPATIAL_WORLD &operator=(const SPATIAL_WORLD &) = delete;
    // Stops being the current spatial world; releases the collision world, then the static world.
    ~SPATIAL_WORLD() override;

    // Returns the current spatial world, null when none.
    static SPATIAL_WORLD *GetCurrentWorld() { return CurrentWorld; }
    // Makes the world (null for none) the current spatial world.
    static void SetCurrentWorld(SPATIAL_WORLD *world) { CurrentWorld = world; }

    // Sets the collision world (null for none).
    void SetCollisionWorld(SPATIAL_COLLISION_WORLD *world) { CollisionWorld.Assign(world); }
    // Asks the collision world for the ray's first hit (flag 1); false, the record untouched,
    // without a collision world.
    bool FindHit(SPATIAL_HIT &hit, const GEOMETRIC_RAY &ray);
    // Returns the distance of the ray's first hit (flag 1), or the largest real when there is none.
    REAL32 GetHitDistance(const GEOMETRIC_RAY &ray);
    // The same through the collision world's query with the extra argument.
    REAL32 GetHitDistance(const GEOMETRIC_RAY &ray, REAL32 extra);

    META_DECLARE_CLASS()
    // Adds StaticWorld.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    static SPATIAL_WORLD *CurrentWorld;
};
