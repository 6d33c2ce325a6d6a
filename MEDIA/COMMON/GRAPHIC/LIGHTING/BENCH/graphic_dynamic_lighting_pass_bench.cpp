// The dynamic-lighting pass over 200 lit meshes reached by 3 lights on the GL device, against
// the same meshes drawn three times each by bare calls between the same colour-mask changes.

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_dynamic_lighting_pass.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_drawing.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <vector>

namespace
{
constexpr INT32 COLUMN_COUNT = 20;
constexpr INT32 ROW_COUNT = 10;
// The bare side draws each mesh this many times, so a frame there is 20 x 10 x 3 = 600 draws. The
// benchmark's title spells out 200 and 3 as text and must follow a change here.
constexpr INT32 LIGHT_COUNT = 3;
constexpr INT32 SIZE = 256;
constexpr REAL32 PI = 3.14159265f;

// A square of the plane z = 0 drawn from user memory, lit through a GPU shader.
class BENCH_LIT_MESH : public GRAPHIC_MESH
{
public:
    // The corners stand in strip order: the second and third are the diagonal that both triangles
    // share, so swapping entries would break the square.
    BENCH_LIT_MESH(float x, float y, float size)
        : Square{{x, y, 0.0f}, {x + size, y, 0.0f}, {x, y + size, 0.0f}, {x + size, y + size, 0.0f}}
    {
        Shader = new GRAPHIC_GPU_SHADER;
        DynamicShadowLightShader = new GRAPHIC_GPU_SHADER;
        // The square is flat, so the box takes 0.1 on either side of z = 0 to have some depth.
        RootBoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(x, y, -0.1f), MATH_VECTOR_3(x + size, y + size, 0.1f));
    }
    void DrawPrimitives() override
    {
        // The 2 counts triangles, not corners: a strip of two reads four corners, the whole of
        // Square, at a stride of 12 bytes.
        GRAPHIC_SYSTEM::GetDevice()->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Square,
                                                       sizeof(Square[0]));
    }

    float Square[4][3];
};

// A render node answering its mesh.
class BENCH_NODE : public GRAPHIC_RENDER_NODE
{
public:
    explicit BENCH_NODE(GRAPHIC_MESH *mesh) : Mesh(mesh) {}
    // The pointer is borrowed; the node's own reference keeps the mesh alive.
    META_OBJECT *GetDrawable() const override { return Mesh.Get(); }

    COUNTED_REF_TO_<GRAPHIC_MESH> Mesh;
};

// The device (made on an offscreen window when there is none), the effects of DATA mounted, a calculator
// listing 3 lights 10 above the meshes, a target whose node table holds the 200 meshes. Made at first use,
// the program's one graphic bench scene.
class BENCH_LIGHTING_SCENE : public GRAPHIC_BENCH_SCENE
{
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_LIGHTING_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_LIGHTING_SCENE>(); }

    GRAPHIC_RENDER_TARGET Target;
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR> Calculator{
        new GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR};
    std::vector<GRAPHIC_DYNAMIC_LIGHT_REF> LightArray;
    std::vector<COUNTED_REF_TO_<BENCH_LIT_MESH>> MeshArray;
    std::vector<COUNTED_REF_TO_<BENCH_NODE>> NodeArray;

private:
    BENCH_LIGHTING_SCENE()
    {
        GRAPHIC_BENCH_DRAWING::MakeDevice("dynamic lighting bench", SIZE);
        // Leaving here keeps MeshArray empty, which both benchmarks test before they touch the
        // scene's meshes.
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
            return;
        GRAPHIC_BENCH_DRAWING::MountDataEffects();
        GRAPHIC_SYSTEM::SetViewportStackEntry(SIZE, SIZE);
        Target.SetViewport(0, 0, SIZE, SIZE);
        // Everything from here to Leave needs the device entered, and the former render target
        // goes back before the device is left.
        GRAPHIC_SYSTEM::GetDevice()->Enter();
        GRAPHIC_RENDER_TARGET *previous = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
        for (INT32 index = 0; index < LIGHT_COUNT; ++index)
        {
            GRAPHIC_DYNAMIC_LIGHT_REF light(new GRAPHIC_DYNAMIC_LIGHT);
            SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
            // The lights stand at x = -1, 0 and 1. The meshes' plane is 10 below them, between the
            // near distance of 1 and the far distance of 20.
            root->Translation.SetValue(MATH_VECTOR_3(float(index) - 1.0f, 0.0f, 10.0f));
            light->SetRootNode(root.Get());
            light->LightTargetNode = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
            light->ShadowMapSize = 32;
            light->NearPlaneDistance = 1.0f;
            light->FarPlaneDistance = 20.0f;
            light->FalloffAngle = PI / 2;
            light->ConeAngle = PI / 2;
            // Update runs again after the shadow resources are made, so the light enters the
            // calculator having been updated with them in place.
            light->Update();
            light->CreateShadowResources();
            light->Update();
            LightArray.push_back(light);
            Calculator->AddLight(light.Get());
        }
        for (INT32 row = 0; row < ROW_COUNT; ++row)
            for (INT32 column = 0; column < COLUMN_COUNT; ++column)
            {
                // Squares of 0.7 at a step of 0.8 leave gaps of 0.1, so none overlap. Columns
                // start at x = -8 and end at 7.2 + 0.7 = 7.9; rows run from y = -4 to 3.9.
                MeshArray.emplace_back(
                    new BENCH_LIT_MESH(0.8f * float(column) - 8.0f, 0.8f * float(row) - 4.0f, 0.7f));
                NodeArray.emplace_back(new BENCH_NODE(MeshArray.back().Get()));
            }
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(previous);
        GRAPHIC_SYSTEM::GetDevice()->Leave();
    }
};

// The squares' drawing session, the scene's target current and its calculator the system's.
class BENCH_LIGHTING_DRAWING : public GRAPHIC_BENCH_DRAWING
{
public:
    BENCH_LIGHTING_DRAWING() : GRAPHIC_BENCH_DRAWING(&BENCH_LIGHTING_SCENE::GetInstance().Target)
    {
        // The base has set Device by now. Without a device the calculator is left alone, and the
        // destructor makes the same test so that it undoes only what was done.
        if (Device != nullptr)
            FormerCalculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(
                BENCH_LIGHTING_SCENE::GetInstance().Calculator.Get());
    }
    ~BENCH_LIGHTING_DRAWING()
    {
        // This body runs before the base's destructor, so the former calculator is back before the
        // drawing session ends.
        if (Device != nullptr)
            GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(FormerCalculator.Get());
    }

    // Holds a reference, so the displaced calculator lives until it is put back.
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR> FormerCalculator;
};

void RenderTheLightingPass(benchmark::State &state)
{
    BENCH_LIGHTING_SCENE &scene = BENCH_LIGHTING_SCENE::GetInstance();
    BENCH_LIGHTING_DRAWING drawing;
    if (drawing.Device == nullptr || scene.MeshArray.empty())
    {
        state.SkipWithError("no GL device");
        // SkipWithError only marks the run as failed; the return is what keeps the code below from
        // using a null device.
        return;
    }
    GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS &pass = *scene.Calculator->GetDynamicLightingPass();
    for (auto _ : state)
    {
        drawing.Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0);
        // The table is emptied at the end of each frame, so the nodes are entered anew each time
        // and their entry is part of the measured work.
        for (COUNTED_REF_TO_<BENCH_NODE> &node : scene.NodeArray)
            scene.Target.AddRenderNode(*node);
        pass.RenderNodes(scene.Target.OpaqueNodeTable);
        scene.Target.OpaqueNodeTable.Clear();
        // Both sides end an iteration with this same wait, which keeps their times comparable.
        drawing.WaitForTheDraws();
    }
}

void DrawTheLitMeshesFromBareCalls(benchmark::State &state)
{
    BENCH_LIGHTING_SCENE &scene = BENCH_LIGHTING_SCENE::GetInstance();
    BENCH_LIGHTING_DRAWING drawing;
    if (drawing.Device == nullptr || scene.MeshArray.empty())
    {
        state.SkipWithError("no GL device");
        return;
    }
    HOST_DEVICE &device = *drawing.Device;
    for (auto _ : state)
    {
        device.Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0);
        // One mask change before all the draws and one after them, so the bare side pays for two
        // state changes a frame and not for two per mesh or light.
        device.SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, 7);
        for (COUNTED_REF_TO_<BENCH_LIT_MESH> &mesh : scene.MeshArray)
            for (INT32 light = 0; light < LIGHT_COUNT; ++light)
                mesh->DrawPrimitives();
        device.SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, 15);
        drawing.WaitForTheDraws();
    }
}
} // namespace

BENCH_COMPARISON(DynamicLightingPass, "the dynamic-lighting pass, 200 meshes and 3 lights", "bare draws", 1.5,
                 RenderTheLightingPass, DrawTheLitMeshesFromBareCalls);
