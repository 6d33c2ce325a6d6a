// A chain of 50 zones along -Z, each joined to the next by a door that bends away sideways, holding
// 2,000 clusters in all, walked through its portals from inside zone 0, against testing every
// cluster's box against the camera's frustum.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_static_world.h"

#include <cmath>
#include <vector>

namespace
{
constexpr INT32 ZONE_COUNT = 50;
constexpr INT32 ZONE_CLUSTER_COUNT = 40;
constexpr REAL32 ZONE_DEPTH = 10.0f;
constexpr REAL32 DOOR_BEND = 0.4f;

// The x of door k, between zones k and k + 1, at z = -10 (k + 1): the chain bends out of view.
REAL32 GetDoorX(INT32 index)
{
    return DOOR_BEND * REAL32(index) * REAL32(index);
}

// The pinned world: the clusters of zone k lie between z = -10 (k + 1) and -10 k, 9 to either
// side of its door's x.
COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> MakeChain()
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    BENCH_RANDOM random(0x5EED0052u);
    for (INT32 index = 0; index < ZONE_COUNT; ++index)
    {
        const REAL32 center_x = GetDoorX(index);
        const REAL32 far_z = -ZONE_DEPTH * REAL32(index + 1);
        SPATIAL_STATIC_ZONE &zone = AddZone(*world, ("zone_" + std::to_string(index)).c_str());
        SPATIAL_STATIC_CLUSTER_BOX_TREE *tree = new SPATIAL_STATIC_CLUSTER_BOX_TREE;
        for (INT32 cluster = 0; cluster < ZONE_CLUSTER_COUNT; ++cluster)
        {
            const REAL32 x = center_x - 9.0f + REAL32(random.GetNextInRange(0, 1800)) * 0.01f;
            const REAL32 y = -4.0f + REAL32(random.GetNextInRange(0, 800)) * 0.01f;
            const REAL32 z = far_z + 1.0f + REAL32(random.GetNextInRange(0, 800)) * 0.01f;
            const REAL32 size = 0.25f + REAL32(random.GetNextInRange(0, 75)) * 0.01f;
            tree->StaticClusterTable.AppendItem(SPATIAL_STATIC_CLUSTER_REF(MakeCluster(
                MATH_VECTOR_3(x - size, y - size, z - size), MATH_VECTOR_3(x + size, y + size, z + size))));
        }
        tree->Build();
        zone.BoxTree = tree;
    }
    for (INT32 index = 0; index + 1 < ZONE_COUNT; ++index)
        AddPortal(*world->ZoneTable[index], world->ZoneTable[index + 1].Get(),
                  MATH_VECTOR_3(GetDoorX(index), 0.0f, -ZONE_DEPTH * REAL32(index + 1)), 1.5f);
    return world;
}

// A camera at the origin looking along -Z with a vertical field of view of 60 degrees.
COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> MakeCamera()
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    camera->SetViewportXPixelCount(640);
    camera->SetViewportYPixelCount(480);
    camera->PerspectiveMatrix.YAngle.Value = MATH_PI / 3.0f;
    camera->UpdateMatrices();
    return camera;
}

void RunPortalWalk(benchmark::State &state)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world = MakeChain();
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeCamera();
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE);
    UINT32 stamp = 0;
    for (auto _ : state)
    {
        set->Reset();
        world->CollectVisible(*set, nullptr, *camera, 0, ++stamp);
        benchmark::DoNotOptimize(set->ClusterCount);
    }
    // The walk must see past the first door and stop well before the end of the chain.
    if (set->UsedEntryCount < 2 || set->UsedEntryCount >= ZONE_COUNT / 2 || set->ClusterCount == 0)
        state.SkipWithError("the walk did not see the expected zones");
    state.counters["zones"] = set->UsedEntryCount;
    state.counters["clusters"] = set->ClusterCount;
}

void RunBruteForce(benchmark::State &state)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world = MakeChain();
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeCamera();
    std::vector<SPATIAL_STATIC_CLUSTER *, BENCH_MALLOC_ALLOCATOR<SPATIAL_STATIC_CLUSTER *>> clusters, seen;
    for (INT32 zone = 0; zone < ZONE_COUNT; ++zone)
    {
        const SPATIAL_STATIC_CLUSTER_BOX_TREE &tree = *world->ZoneTable[zone]->BoxTree;
        for (INT32 index = 0; index < tree.StaticClusterTable.GetItemCount(); ++index)
            clusters.push_back(tree.StaticClusterTable[index].Get());
    }
    seen.reserve(clusters.size());
    const GEOMETRIC_PLANE_FRUSTUM &frustum = camera->Frustum.Value;
    for (auto _ : state)
    {
        seen.clear();
        for (SPATIAL_STATIC_CLUSTER *cluster : clusters)
        {
            if (frustum.IntersectsBox(cluster->BoundingBox))
                seen.push_back(cluster);
        }
        benchmark::DoNotOptimize(seen.data());
    }
    if (clusters.size() != size_t(ZONE_COUNT * ZONE_CLUSTER_COUNT))
        state.SkipWithError("the chain does not hold every cluster");
    state.counters["clusters"] = REAL64(seen.size());
}
} // namespace

BENCH_COMPARISON(VisibilityWalk, "visibility: 50 zones, 2,000 clusters", "frustum test of all", 0.5,
                 RunPortalWalk, RunBruteForce);
