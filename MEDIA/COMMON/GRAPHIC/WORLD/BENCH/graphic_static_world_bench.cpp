// A frame of a static world of 16 zones and 2,000 meshes (five clusters of 25 meshes per zone,
// a quarter of the clusters behind the camera) on the GL device: the world's collection for a
// render target (every zone through the whole viewport), then the target's static passes,
// against a bare loop doing the same frustum tests on every mesh and the same draws.

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_drawing.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// A shader that draws its meshes' primitives.
class BENCH_DRAWING_SHADER : public GRAPHIC_SHADER
{
public:
    void Render(GRAPHIC_MESH &mesh) override { mesh.DrawPrimitives(); }
};

constexpr INT32 ZONE_COUNT = 16;
constexpr INT32 CLUSTER_COUNT = 5;
constexpr INT32 MESH_COUNT = 25;
constexpr INT32 SHADER_COUNT = 20;
constexpr INT32 SIZE = 256;

// A small flat quad of its own colour in clip space.
class BENCH_QUAD_MESH : public GRAPHIC_MESH
{
public:
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, Color);
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Quad, sizeof(Quad[0]));
    }

    UINT32 Color = 0;
    float Quad[4][3] = {};
};

// The graphic system's device (made on an offscreen window when there is none yet), a target
// with a camera at the origin looking along -Z, and the world. Made at first use, the program's one graphic
// bench scene.
class BENCH_STATIC_SCENE : public GRAPHIC_BENCH_SCENE
{
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_STATIC_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_STATIC_SCENE>(); }

    GRAPHIC_RENDER_TARGET Target;
    GRAPHIC_WORLD World;
    // Every mesh, zone by zone, cluster by cluster.
    std::vector<BENCH_QUAD_MESH *> MeshArray;

private:
    BENCH_STATIC_SCENE()
    {
        GRAPHIC_BENCH_DRAWING::MakeDevice("static world bench", SIZE);
        Target.SetViewport(0, 0, SIZE, SIZE);
        Camera = new SPATIAL_PERSPECTIVE_CAMERA;
        Target.PushCamera(Camera.Get());
        Camera->PerspectiveMatrix.YAngle.Value = 2.0f * std::atan(1.0f);
        Camera->UpdateMatrices();

        std::vector<GRAPHIC_SHADER_REF> shaders;
        for (INT32 shader_index = 0; shader_index < SHADER_COUNT; ++shader_index)
        {
            shaders.emplace_back(new BENCH_DRAWING_SHADER);
            shaders.back()->SortingHashValue = shader_index;
        }
        BENCH_RANDOM random(103);
        GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
        for (INT32 zone_index = 0; zone_index < ZONE_COUNT; ++zone_index)
        {
            GRAPHIC_STATIC_ZONE *zone = new GRAPHIC_STATIC_ZONE;
            zone->ZoneIndex = zone_index;
            SPATIAL_STATIC_CLUSTER_BOX_TREE *tree = new SPATIAL_STATIC_CLUSTER_BOX_TREE;
            for (INT32 cluster_index = 0; cluster_index < CLUSTER_COUNT; ++cluster_index)
            {
                // A cluster 10 to 50 ahead, or behind the camera for one in four.
                const REAL32 x = REAL32(random.GetNextInRange(0, 40)) - 20.0f;
                const REAL32 z = random.GetNextInRange(0, 3) == 0 ? REAL32(random.GetNextInRange(10, 50))
                                                                  : -REAL32(random.GetNextInRange(10, 50));
                GRAPHIC_STATIC_CLUSTER *cluster = new GRAPHIC_STATIC_CLUSTER;
                cluster->BoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(x - 2.0f, -2.0f, z - 2.0f),
                                                     MATH_VECTOR_3(x + 2.0f, 2.0f, z + 2.0f));
                for (INT32 mesh_index = 0; mesh_index < MESH_COUNT; ++mesh_index)
                {
                    BENCH_QUAD_MESH *mesh = new BENCH_QUAD_MESH;
                    mesh->Shader = shaders[random.GetNextInRange(0, SHADER_COUNT - 1)];
                    mesh->Color = 0xFF000000u | random.GetNext() >> 8;
                    const REAL32 mesh_x = x + REAL32(random.GetNextInRange(0, 30)) / 10.0f - 1.5f;
                    mesh->RootBoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(mesh_x - 0.5f, -0.5f, z - 0.5f),
                                                          MATH_VECTOR_3(mesh_x + 0.5f, 0.5f, z + 0.5f));
                    const float quad_x = float(random.GetNextInRange(0, 190)) / 100.0f - 1.0f;
                    const float quad_y = float(random.GetNextInRange(0, 190)) / 100.0f - 0.9f;
                    const float corners[4][3] = {{quad_x, quad_y, 0.5f},
                                                 {quad_x + 0.1f, quad_y, 0.5f},
                                                 {quad_x, quad_y - 0.1f, 0.5f},
                                                 {quad_x + 0.1f, quad_y - 0.1f, 0.5f}};
                    std::memcpy(mesh->Quad, corners, sizeof(corners));
                    cluster->MeshTable.AppendItem(GRAPHIC_MESH_REF(mesh));
                    MeshArray.push_back(mesh);
                }
                tree->StaticClusterTable.AppendItem(SPATIAL_STATIC_CLUSTER_REF(cluster));
            }
            tree->Build();
            zone->BoxTree = tree;
            zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
        }
        World.GetStaticWorld().SetZones(zones);
    }

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
};

// The quads' drawing states on the session's device, the scene's target current and the portal
// walk off.
class BENCH_DRAWING : public GRAPHIC_BENCH_DRAWING
{
public:
    BENCH_DRAWING() : GRAPHIC_BENCH_DRAWING(&BENCH_STATIC_SCENE::GetInstance().Target)
    {
        if (Device == nullptr)
            return;
        Device->SetProgram(0);
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
        Device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
        SavedPortals = GRAPHIC_PROFILER::PortalsEnabled;
        GRAPHIC_PROFILER::PortalsEnabled = false;
    }
    ~BENCH_DRAWING()
    {
        if (Device != nullptr)
            GRAPHIC_PROFILER::PortalsEnabled = SavedPortals;
    }

    bool SavedPortals = true;
};

void CollectAndDrawTheWorld(benchmark::State &state)
{
    BENCH_STATIC_SCENE &scene = BENCH_STATIC_SCENE::GetInstance();
    BENCH_DRAWING drawing;
    if (drawing.Device == nullptr)
    {
        state.SkipWithError("no GL device");
        return;
    }
    for (auto _ : state)
    {
        scene.World.GetStaticWorld().CollectVisibleGeometry(&scene.World, false);
        scene.Target.Begin();
        scene.Target.RenderNodeTables();
        scene.Target.End();
        drawing.WaitForTheDraws();
    }
}

void TestAndDrawFromABareLoop(benchmark::State &state)
{
    BENCH_STATIC_SCENE &scene = BENCH_STATIC_SCENE::GetInstance();
    BENCH_DRAWING drawing;
    if (drawing.Device == nullptr)
    {
        state.SkipWithError("no GL device");
        return;
    }
    const GEOMETRIC_PLANE_FRUSTUM &frustum = scene.Target.GetTopCamera()->Frustum.Value;
    for (auto _ : state)
    {
        for (BENCH_QUAD_MESH *mesh : scene.MeshArray)
        {
            if (frustum.IntersectsBox(mesh->RootBoundingBox))
                mesh->DrawPrimitives();
        }
        drawing.WaitForTheDraws();
    }
}
} // namespace

BENCH_COMPARISON(StaticWorldFrame, "collection and drawing of a 16-zone, 2,000-mesh static world",
                 "bare loop", 2.0, CollectAndDrawTheWorld, TestAndDrawFromABareLoop);
