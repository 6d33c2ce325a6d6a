// The world's per-step update of a thousand positionable entities with both parts, against a
// plain loop doing the same pose compare-and-write on a vector; and the world's sphere query over
// them, against overlap tests on an array of spheres.

#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"
#include "WORLD/COMMON/VIRTUAL/virtual_world.h"

#include <vector>

namespace
{
constexpr INT32 ENTITY_COUNT = 1000;
constexpr INT32 STEP_COUNT = 100;

// A world of the entities, each with a graphic object (root bounding sphere of radius 1 at its
// place) and a solid object, placed on a pinned sequence.
COUNTED_REF_TO_<VIRTUAL_WORLD> MakeWorld()
{
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    BENCH_RANDOM random(0x5EED);
    for (INT32 index = 0; index < ENTITY_COUNT; ++index)
    {
        COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> entity(new VIRTUAL_POSITIONABLE);
        VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
        GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
        graphic_object->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        const MATH_VECTOR_3 place(REAL32(random.GetNextInRange(0, 100)), 0.0f,
                                  REAL32(random.GetNextInRange(0, 100)));
        graphic_object->SetBoundingSphere(GEOMETRIC_SPHERE(place, 1.0f));
        representation->GraphicObject = graphic_object;
        representation->SolidObject = new SOLID_CONTROLLABLE_OBJECT;
        representation->SolidObject->SetPosition(place);
        entity->SetRepresentation(representation.Get());
        entity->Pose.Position = place;
        entity->ItIsCreated = true;
        world->AddEntity(entity.Get());
    }
    return world;
}

void RunWorldUpdate(benchmark::State &state)
{
    COUNTED_REF_TO_<VIRTUAL_WORLD> world = MakeWorld();
    for (auto _ : state)
    {
        for (INT32 step_index = 0; step_index < STEP_COUNT; ++step_index)
        {
            // Every other step the entities go back to their poses, so that the update writes.
            if (step_index % 2 == 0)
                world->ResetEntities();
            world->Update(0.02f);
        }
    }
}

// A pose with the change flags of its two fields.
struct PLAIN_POSE
{
    MATH_VECTOR_3 Position;
    MATH_ROTATION Rotation;
    MATH_VECTOR_3 InitialPosition;
    bool ItHasPositionChanged;
    bool ItHasRotationChanged;
};

// Writes the pose into the record, raising each flag only when the field differs.
void WritePose(PLAIN_POSE &record, const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation)
{
    if (!(record.Position == position))
    {
        record.Position = position;
        record.ItHasPositionChanged = true;
    }
    if (!(record.Rotation == rotation))
    {
        record.Rotation = rotation;
        record.ItHasRotationChanged = true;
    }
}

void RunPlainUpdate(benchmark::State &state)
{
    std::vector<PLAIN_POSE, BENCH_MALLOC_ALLOCATOR<PLAIN_POSE>> poses(ENTITY_COUNT);
    BENCH_RANDOM random(0x5EED);
    for (PLAIN_POSE &pose : poses)
        pose.InitialPosition =
            MATH_VECTOR_3(REAL32(random.GetNextInRange(0, 100)), 0.0f, REAL32(random.GetNextInRange(0, 100)));
    for (auto _ : state)
    {
        for (INT32 step_index = 0; step_index < STEP_COUNT; ++step_index)
        {
            if (step_index % 2 == 0)
            {
                for (PLAIN_POSE &pose : poses)
                    WritePose(pose, pose.InitialPosition, MATH_ROTATION());
            }
            for (PLAIN_POSE &pose : poses)
                WritePose(pose, MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_ROTATION());
            benchmark::DoNotOptimize(poses.data());
        }
    }
}

void RunWorldQuery(benchmark::State &state)
{
    COUNTED_REF_TO_<VIRTUAL_WORLD> world = MakeWorld();
    const VIRTUAL_QUERY_FILTER filter;
    VIRTUAL_ENTITY_LINK_ARRAY found;
    for (auto _ : state)
    {
        INT32 found_count = 0;
        for (INT32 step_index = 0; step_index < STEP_COUNT; ++step_index)
        {
            world->FindEntities(
                found, GEOMETRIC_SPHERE(MATH_VECTOR_3(REAL32(step_index), 0.0f, 50.0f), 10.0f), filter);
            found_count += found.GetItemCount();
        }
        benchmark::DoNotOptimize(found_count);
    }
}

void RunPlainQuery(benchmark::State &state)
{
    std::vector<GEOMETRIC_SPHERE, BENCH_MALLOC_ALLOCATOR<GEOMETRIC_SPHERE>> spheres;
    BENCH_RANDOM random(0x5EED);
    for (INT32 index = 0; index < ENTITY_COUNT; ++index)
        spheres.push_back(GEOMETRIC_SPHERE(
            MATH_VECTOR_3(REAL32(random.GetNextInRange(0, 100)), 0.0f, REAL32(random.GetNextInRange(0, 100))),
            1.0f));
    std::vector<const GEOMETRIC_SPHERE *, BENCH_MALLOC_ALLOCATOR<const GEOMETRIC_SPHERE *>> found;
    for (auto _ : state)
    {
        INT32 found_count = 0;
        for (INT32 step_index = 0; step_index < STEP_COUNT; ++step_index)
        {
            const GEOMETRIC_SPHERE query(MATH_VECTOR_3(REAL32(step_index), 0.0f, 50.0f), 10.0f);
            found.clear();
            for (const GEOMETRIC_SPHERE &sphere : spheres)
            {
                const REAL32 radius_sum = sphere.Radius + query.Radius;
                if (radius_sum * radius_sum >= (sphere.Center - query.Center).GetSquareLength())
                    found.push_back(&sphere);
            }
            found_count += INT32(found.size());
        }
        benchmark::DoNotOptimize(found_count);
    }
}
} // namespace

BENCH_COMPARISON(WorldUpdate, "world update of 1000 positionables: 100 steps", "plain pose loop", 3.0,
                 RunWorldUpdate, RunPlainUpdate);
BENCH_COMPARISON(WorldSphereQuery, "sphere query over 1000 entities: 100 queries", "plain sphere tests", 2.0,
                 RunWorldQuery, RunPlainQuery);
