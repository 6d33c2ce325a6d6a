// A frame of 2,000 render nodes (400 of them transparent, 40 shaders), one quad each on the GL
// device, filed into a render target's tables and drawn by its pass, against the same quads
// drawn in the same order from a bare loop.

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_drawing.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>
#include <vector>

namespace
{
constexpr INT32 NODE_COUNT = 2000;
constexpr INT32 TRANSPARENT_NODE_COUNT = 400;
constexpr INT32 SHADER_COUNT = 40;
constexpr INT32 SIZE = 256;

// A shader that blends or not.
class BENCH_SHADER : public GRAPHIC_SHADER
{
public:
    explicit BENCH_SHADER(bool it_blends) : ItBlends(it_blends) {}
    bool HasBlending() const override { return ItBlends; }
    void Render(GRAPHIC_MESH &mesh) override { mesh.DrawPrimitives(); }

    bool ItBlends;
};

// A small flat quad of its own colour, blended when its shader blends.
class BENCH_QUAD_MESH : public GRAPHIC_MESH
{
public:
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, Shader->HasBlending() ? 1 : 0);
        device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, Color);
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Quad, sizeof(Quad[0]));
    }

    UINT32 Color = 0;
    float Quad[4][3] = {};
};

// A render node of a mesh.
class BENCH_NODE : public GRAPHIC_RENDER_NODE
{
public:
    META_OBJECT *GetDrawable() const override { return Mesh.Get(); }

    COUNTED_REF_TO_<BENCH_QUAD_MESH> Mesh;
};

// The graphic system's device (made on an offscreen window when there is none yet), a target
// with a camera, and the nodes of the frame. Made at first use, the program's one graphic bench scene.
class BENCH_RENDER_SCENE : public GRAPHIC_BENCH_SCENE
{
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_RENDER_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_RENDER_SCENE>(); }

    GRAPHIC_RENDER_TARGET Target;
    std::vector<BENCH_NODE> NodeArray = std::vector<BENCH_NODE>(NODE_COUNT);
    // The meshes in the order the target draws them: the opaque table's, then the transparent's.
    std::vector<BENCH_QUAD_MESH *> DrawOrder;

private:
    BENCH_RENDER_SCENE()
    {
        GRAPHIC_BENCH_DRAWING::MakeDevice("render target bench", SIZE);
        Target.SetViewport(0, 0, SIZE, SIZE);
        Camera = new SPATIAL_PERSPECTIVE_CAMERA;
        Target.PushCamera(Camera.Get());
        Camera->Frustum.Value.PlaneArray[0] = GEOMETRIC_PLANE(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), 0.0f);

        std::vector<COUNTED_REF_TO_<BENCH_SHADER>> shaders;
        for (INT32 shader_index = 0; shader_index < SHADER_COUNT; ++shader_index)
            shaders.emplace_back(new BENCH_SHADER(shader_index < SHADER_COUNT / 5));
        BENCH_RANDOM random(101);
        for (INT32 node_index = 0; node_index < NODE_COUNT; ++node_index)
        {
            // The first eight shaders blend; the first 400 nodes take them.
            const bool it_blends = node_index < TRANSPARENT_NODE_COUNT;
            const INT32 shader_index = it_blends
                                           ? INT32(random.GetNextInRange(0, SHADER_COUNT / 5 - 1))
                                           : INT32(random.GetNextInRange(SHADER_COUNT / 5, SHADER_COUNT - 1));
            BENCH_QUAD_MESH *mesh = new BENCH_QUAD_MESH;
            mesh->Shader = shaders[shader_index].Get();
            mesh->Color = (it_blends ? 0x80000000u : 0xFF000000u) | random.GetNext() >> 8;
            const float x = float(random.GetNextInRange(0, 200)) / 100.0f - 1.0f;
            const float y = float(random.GetNextInRange(0, 200)) / 100.0f - 1.0f;
            const float z = float(random.GetNextInRange(0, 100)) / 100.0f;
            const float corners[4][3] = {
                {x, y, z}, {x + 0.05f, y, z}, {x, y - 0.05f, z}, {x + 0.05f, y - 0.05f, z}};
            std::memcpy(mesh->Quad, corners, sizeof(corners));
            mesh->RootBoundingSphere.Center = MATH_VECTOR_3(x, y, z);
            NodeArray[node_index].Mesh = mesh;
            NodeArray[node_index].ShaderIdentifier = mesh->Shader->GetStateIdentifier();
        }
        // Current while its nodes are added, so that their depths come from its camera rather
        // than from the standing target, which would hold two link slots to the end.
        GRAPHIC_RENDER_TARGET *previous = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
        for (BENCH_NODE &node : NodeArray)
            Target.AddRenderNode(node);
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(previous);
        GRAPHIC_RENDER_NODE_TABLE *tables[2] = {&Target.OpaqueNodeTable, &Target.TransparentNodeTable};
        for (GRAPHIC_RENDER_NODE_TABLE *table : tables)
            for (GRAPHIC_RENDER_NODE *node = table->GetFirstNode(); node != nullptr;
                 node = table->GetNextNode())
                DrawOrder.push_back(static_cast<BENCH_NODE *>(node)->Mesh.Get());
        Target.ClearFrame();
    }

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
};

// The quads' drawing states on the session's device, the scene's target current.
class BENCH_DRAWING : public GRAPHIC_BENCH_DRAWING
{
public:
    BENCH_DRAWING() : GRAPHIC_BENCH_DRAWING(&BENCH_RENDER_SCENE::GetInstance().Target)
    {
        if (Device == nullptr)
            return;
        Device->SetProgram(0);
        // Without the depth test each quad costs the same in any order.
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
        Device->SetRenderState(HOST_RENDER_STATE_SOURCE_BLEND, HOST_BLEND_SOURCE_ALPHA);
        Device->SetRenderState(HOST_RENDER_STATE_DESTINATION_BLEND, HOST_BLEND_INVERSE_SOURCE_ALPHA);
    }
};

void DrawThroughTheTarget(benchmark::State &state)
{
    BENCH_RENDER_SCENE &scene = BENCH_RENDER_SCENE::GetInstance();
    BENCH_DRAWING drawing;
    if (drawing.Device == nullptr)
    {
        state.SkipWithError("no GL device");
        return;
    }
    if (scene.DrawOrder.empty())
    {
        state.SkipWithError("the target's node tables took no node");
        return;
    }
    for (auto _ : state)
    {
        for (BENCH_NODE &node : scene.NodeArray)
            scene.Target.AddRenderNode(node);
        scene.Target.Begin();
        scene.Target.RenderNodeTables();
        scene.Target.End();
        drawing.WaitForTheDraws();
    }
}

void DrawFromABareLoop(benchmark::State &state)
{
    BENCH_RENDER_SCENE &scene = BENCH_RENDER_SCENE::GetInstance();
    BENCH_DRAWING drawing;
    if (drawing.Device == nullptr)
    {
        state.SkipWithError("no GL device");
        return;
    }
    if (scene.DrawOrder.empty())
    {
        state.SkipWithError("the target's node tables took no node");
        return;
    }
    for (auto _ : state)
    {
        for (BENCH_QUAD_MESH *mesh : scene.DrawOrder)
            mesh->DrawPrimitives();
        drawing.WaitForTheDraws();
    }
}
} // namespace

BENCH_COMPARISON(RenderTargetFrame, "a frame of 2,000 quad nodes (400 transparent, 40 shaders)", "bare loop",
                 1.5, DrawThroughTheTarget, DrawFromABareLoop);
