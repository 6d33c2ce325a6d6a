// A frame of 100 dynamic models of 10 meshes each (two hierarchy models of five quads), every
// model rendered into a target's tables and drawn by its pass on the GL device, against the same
// quads placed by the same matrices and drawn in the same order from a bare loop.

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_drawing.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>
#include <vector>

namespace
{
constexpr INT32 MODEL_COUNT = 100;
constexpr INT32 PART_COUNT = 2;
constexpr INT32 PART_MESH_COUNT = 5;
constexpr INT32 SHADER_COUNT = 10;
constexpr INT32 SIZE = 256;

// A shader that draws its meshes' primitives.
class BENCH_MODEL_SHADER : public GRAPHIC_SHADER
{
public:
    void Render(GRAPHIC_MESH &mesh) override { mesh.DrawPrimitives(); }
};

// A small quad of its own colour, placed by the current target's world matrix.
class BENCH_MODEL_QUAD_MESH : public GRAPHIC_MESH
{
public:
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        HOST_MATRIX world;
        std::memcpy(world.Value, &GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix,
                    sizeof(world.Value));
        device->SetTransform(HOST_TRANSFORM_WORLD, world);
        device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, Color);
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Quad, sizeof(Quad[0]));
    }

    UINT32 Color = 0;
    float Quad[4][3] = {};
};

// The graphic system's device (made on an offscreen window when there is none yet), a target,
// and the models of the frame, their matrices up to date. Made at first use, the program's one graphic bench
// scene.
class BENCH_MODEL_SCENE : public GRAPHIC_BENCH_SCENE
{
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_MODEL_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_MODEL_SCENE>(); }

    GRAPHIC_RENDER_TARGET Target;
    std::vector<GRAPHIC_DYNAMIC_MODEL_REF> ModelArray;
    // The meshes in the order the target draws them.
    std::vector<BENCH_MODEL_QUAD_MESH *> DrawOrder;

private:
    BENCH_MODEL_SCENE()
    {
        GRAPHIC_BENCH_DRAWING::MakeDevice("dynamic model bench", SIZE);
        Target.SetViewport(0, 0, SIZE, SIZE);
        std::vector<COUNTED_REF_TO_<GRAPHIC_SHADER>> shaders;
        for (INT32 shader_index = 0; shader_index < SHADER_COUNT; ++shader_index)
            shaders.emplace_back(new BENCH_MODEL_SHADER);
        BENCH_RANDOM random(102);
        for (INT32 model_index = 0; model_index < MODEL_COUNT; ++model_index)
        {
            GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
            model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
            model->RootNode->Translation.SetValue(
                MATH_VECTOR_3(float(random.GetNextInRange(0, 180)) / 100.0f - 1.0f,
                              float(random.GetNextInRange(0, 180)) / 100.0f - 0.8f, 0.0f));
            for (INT32 part_index = 0; part_index < PART_COUNT; ++part_index)
            {
                GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = new GRAPHIC_DYNAMIC_HIERARCHY_MODEL;
                part->SetParentNode(model->RootNode.Get());
                part->Translation.SetValue(MATH_VECTOR_3(0.1f * float(part_index), 0.0f, 0.0f));
                for (INT32 mesh_index = 0; mesh_index < PART_MESH_COUNT; ++mesh_index)
                {
                    BENCH_MODEL_QUAD_MESH *mesh = new BENCH_MODEL_QUAD_MESH;
                    mesh->Shader = shaders[random.GetNextInRange(0, SHADER_COUNT - 1)];
                    mesh->Color = 0xFF000000u | random.GetNext() >> 8;
                    const float y = -0.02f * float(mesh_index);
                    const float corners[4][3] = {
                        {0.0f, y, 0.5f}, {0.05f, y, 0.5f}, {0.0f, y - 0.02f, 0.5f}, {0.05f, y - 0.02f, 0.5f}};
                    std::memcpy(mesh->Quad, corners, sizeof(corners));
                    part->AddMesh(*mesh);
                }
                model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part));
            }
            model->Update();
            ModelArray.push_back(model);
        }
        GRAPHIC_RENDER_TARGET *previous = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
        for (GRAPHIC_DYNAMIC_MODEL_REF &model : ModelArray)
            model->Render();
        for (GRAPHIC_RENDER_NODE *node = Target.OpaqueNodeTable.GetFirstNode(); node != nullptr;
             node = Target.OpaqueNodeTable.GetNextNode())
            DrawOrder.push_back(static_cast<BENCH_MODEL_QUAD_MESH *>(node->GetDrawable()));
        Target.ClearFrame();
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(previous);
    }
};

// The quads' drawing states on the session's device, the scene's target current.
class BENCH_MODEL_DRAWING : public GRAPHIC_BENCH_DRAWING
{
public:
    BENCH_MODEL_DRAWING() : GRAPHIC_BENCH_DRAWING(&BENCH_MODEL_SCENE::GetInstance().Target)
    {
        if (Device == nullptr)
            return;
        Device->SetProgram(0);
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
        Device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
        HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
        Device->SetTransform(HOST_TRANSFORM_PROJECTION, identity);
    }
};

void RenderTheModels(benchmark::State &state)
{
    BENCH_MODEL_SCENE &scene = BENCH_MODEL_SCENE::GetInstance();
    BENCH_MODEL_DRAWING drawing;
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
        for (GRAPHIC_DYNAMIC_MODEL_REF &model : scene.ModelArray)
            model->Render();
        scene.Target.Begin();
        scene.Target.RenderNodeTables();
        scene.Target.End();
        drawing.WaitForTheDraws();
    }
}

void DrawTheMeshesFromABareLoop(benchmark::State &state)
{
    BENCH_MODEL_SCENE &scene = BENCH_MODEL_SCENE::GetInstance();
    BENCH_MODEL_DRAWING drawing;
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
        for (BENCH_MODEL_QUAD_MESH *mesh : scene.DrawOrder)
        {
            scene.Target.WorldMatrix = mesh->GetWorldMatrix();
            mesh->DrawPrimitives();
        }
        drawing.WaitForTheDraws();
    }
}
} // namespace

BENCH_COMPARISON(DynamicModelFrame, "a frame of 100 dynamic models of 10 meshes", "bare loop", 1.5,
                 RenderTheModels, DrawTheMeshesFromABareLoop);
