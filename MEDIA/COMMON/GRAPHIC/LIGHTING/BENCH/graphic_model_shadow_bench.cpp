// A frame of 4 shadow-casting models over a floor of 200 meshes on the GL device: each model
// aims its light camera, draws its shadow map and projects it onto the floor meshes inside its
// light's frustum, against the same effects run, surfaces set and meshes drawn by bare calls.

#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_drawing.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <cstring>
#include <vector>

namespace
{
constexpr INT32 MODEL_COUNT = 4;
// Casters in each model, so the bare side draws 4 x 4 = 16 of them into shadow maps in a frame.
constexpr INT32 CASTER_COUNT = 4;
constexpr INT32 FLOOR_COLUMN_COUNT = 20;
constexpr INT32 FLOOR_ROW_COUNT = 10;
constexpr INT32 SIZE = 256;
// Used by the bare side alone, for the viewport it sets on each model's shadow surface. The models
// make those surfaces themselves, so this must agree with their size for both sides to fill the
// same pixels.
constexpr INT32 SHADOW_MAP_SIZE = 512;

// A level square of world positions, drawn from user memory.
class BENCH_SQUARE_MESH : public GRAPHIC_MESH
{
public:
    // The corners are in strip order, with x advancing first and then z, so the four make two
    // triangles sharing a diagonal.
    BENCH_SQUARE_MESH(float x, float z, float size, float height, bool it_casts)
        : Square{{x, height, z}, {x + size, height, z}, {x, height, z + size}, {x + size, height, z + size}}
    {
        Shader = new GRAPHIC_RENDERSTATE_SHADER;
        // A mesh either casts or receives, never both: the floor passes false and the models'
        // squares pass true.
        Shader->CastShadows = it_casts;
        Shader->ReceiveShadows = !it_casts;
        // The square has no thickness, so the box is given 0.1 above and below it. The frustum
        // test that picks the bare side's receivers uses this box.
        RootBoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(x, height - 0.1f, z),
                                        MATH_VECTOR_3(x + size, height + 0.1f, z + size));
    }
    void DrawPrimitives() override
    {
        GRAPHIC_SYSTEM::GetDevice()->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Square,
                                                       sizeof(Square[0]));
    }

    float Square[4][3];
};

// The main light 4 above the point asked about, a little aside.
class BENCH_LIGHT_CALCULATOR : public GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR
{
public:
    // The answer depends on the position alone; the second argument is ignored. Asked about (2, 1,
    // 0), it gives (2, 5, 0.4), so the light's place relative to the point is the same for each
    // model.
    void GetMainLightPosition(const MATH_VECTOR_3 &position, INT32, MATH_VECTOR_3 &result) override
    {
        result = position + MATH_VECTOR_3(0.0f, 4.0f, 0.4f);
    }
};

// What the bare side draws for one model: its shadow map's surfaces, its casters, the
// constants of both effects and the floor meshes inside its light's frustum.
struct BENCH_SHADOW_WORK
{
    // Borrowed from the model's shadow map target, so it is good only while the scene keeps the
    // model and the model keeps that surface.
    const GRAPHIC_RENDER_SURFACE *Surface;
    // Also borrowed: the casters belong to the model's part, and the receivers below to the
    // scene's FloorArray.
    std::vector<BENCH_SQUARE_MESH *> Casters;
    HOST_MATRIX LightProjection;
    // This matrix and the clip plane are copies, because the effect they are read from can be
    // given other values by a later render.
    HOST_MATRIX TextureProjection;
    float ClipPlane[4];
    HOST_TEXTURE_HANDLE ShadowTexture;
    std::vector<BENCH_SQUARE_MESH *> Receivers;
};

// The graphic system's device (made on an offscreen window when there is none yet) with the
// shadow effects mounted from DATA, a world of one zone, the lighting calculator, a target
// looking down on the floor, the models and the floor's cluster table. Made at first use, the
// program's one graphic bench scene.
class BENCH_SHADOW_SCENE : public GRAPHIC_BENCH_SCENE
{
    // The constructor is private, so the scene is made only through the base's Get, which needs
    // this access.
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_SHADOW_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_SHADOW_SCENE>(); }

    GRAPHIC_WORLD World;
    GRAPHIC_RENDER_TARGET Target;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera{new SPATIAL_PERSPECTIVE_CAMERA};
    std::vector<GRAPHIC_DYNAMIC_MODEL_REF> ModelArray;
    std::vector<COUNTED_REF_TO_<BENCH_SQUARE_MESH>> FloorArray;
    GRAPHIC_STATIC_CLUSTER_TABLE ClusterTable;
    std::vector<BENCH_SHADOW_WORK> WorkArray;
    HOST_MATRIX SceneProjection;

    // Puts the former lighting calculator back.
    ~BENCH_SHADOW_SCENE() override
    {
        // The flag tells a calculator that was never replaced from one that was null before;
        // testing FormerCalculator could not.
        if (ItSetTheCalculator)
            GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(FormerCalculator.Get());
    }

private:
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR> FormerCalculator;
    bool ItSetTheCalculator = false;

    BENCH_SHADOW_SCENE()
    {
        GRAPHIC_BENCH_DRAWING::MakeDevice("model shadow bench", SIZE);
        // Leaves WorkArray empty and the calculator untouched; both benchmarks test for the empty
        // array and skip.
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
            return;
        GRAPHIC_BENCH_DRAWING::MountDataEffects();
        GRAPHIC_SYSTEM::SetViewportStackEntry(SIZE, SIZE);
        // In place before any model renders, since the light's position for the shadows is to come
        // from this calculator.
        FormerCalculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(new BENCH_LIGHT_CALCULATOR);
        ItSetTheCalculator = true;
        World.MakeCurrent();
        GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
        zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(new GRAPHIC_STATIC_ZONE));
        World.GetStaticWorld().SetZones(zones);
        Target.SetViewport(0, 0, SIZE, SIZE);
        Target.PushCamera(Camera.Get());
        Camera->ObserverMatrix.ItHasTargetPosition = true;
        Camera->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(0.0f, 12.0f, 0.5f));
        Camera->SetTarget(MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
        Camera->PerspectiveMatrix.YAngle.SetValue(1.6f);
        // Must come after the position, target and angle are set and before the copy below, which
        // takes the matrix as it then stands.
        Camera->UpdateMatrices();
        // Copied once for all the bare frames, so the camera must not move after this or the two
        // sides would draw different views.
        std::memcpy(SceneProjection.Value, Camera->ObserverProjectionMatrix.GetValue().Element,
                    sizeof(SceneProjection.Value));
        GRAPHIC_SYSTEM::GetDevice()->Enter();
        // Unit squares edge to edge at height 0: x from -10 to 10 and z from -5 to 5.
        for (INT32 row = 0; row < FLOOR_ROW_COUNT; ++row)
            for (INT32 column = 0; column < FLOOR_COLUMN_COUNT; ++column)
                FloorArray.emplace_back(
                    new BENCH_SQUARE_MESH(float(column) - 10.0f, float(row) - 5.0f, 1.0f, 0.0f, false));
        ClusterTable.AddZone(0, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3(0.0f, 0.0f, 0.0f), 1.0f);
        // The cast is unchecked. It relies on entry 0 being the zone table that AddZone has just
        // entered.
        GRAPHIC_STATIC_MESH_TABLE &floor_table =
            *static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(ClusterTable.GetEntry(0)).OpaqueMeshTable;
        for (auto floor = FloorArray.rbegin(); floor != FloorArray.rend(); ++floor)
            floor_table.InsertMesh(**floor, 0);
        // The models stand at x = -6, -2, 2 and 6, all above the floor.
        for (INT32 model_index = 0; model_index < MODEL_COUNT; ++model_index)
            ModelArray.push_back(MakeModel(4.0f * float(model_index) - 6.0f));
        GRAPHIC_RENDER_TARGET *previous = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
        // The set-up frame is counted before it is drawn, as each measured frame is.
        GRAPHIC_SYSTEM::CountFrame();
        for (GRAPHIC_DYNAMIC_MODEL_REF &model : ModelArray)
        {
            // One real render aims the light camera and sets the effect's constants. The work is
            // described straight after it, before the next model's render can replace values that
            // DescribeWork reads from the effect.
            model->Render();
            WorkArray.push_back(DescribeWork(*model));
        }
        // Drops what the set-up frame left on the target, so the first measured frame starts as
        // the later ones do, each of which ends with the same call.
        Target.ClearFrame();
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(previous);
        GRAPHIC_SYSTEM::GetDevice()->Leave();
    }

    // A model at x whose one part holds small casters stacked above the floor.
    GRAPHIC_DYNAMIC_MODEL_REF MakeModel(float x)
    {
        GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
        model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = new GRAPHIC_DYNAMIC_HIERARCHY_MODEL;
        part->SetParentNode(model->RootNode.Get());
        for (INT32 index = 0; index < CASTER_COUNT; ++index)
        {
            // The casters shrink as they rise: sizes 0.8, 0.65, 0.5 and 0.35 at heights 0.6, 0.9,
            // 1.2 and 1.5, each centred on x and on z = 0.
            const float size = 0.8f - 0.15f * float(index);
            part->AddMesh(
                *new BENCH_SQUARE_MESH(x - size / 2, -size / 2, size, 0.6f + 0.3f * float(index), true));
        }
        model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part));
        model->CreateShadowResources();
        // Radius 1 around height 1 holds all the casters: the farthest corners, those of the
        // lowest square, are 0.4 off along each axis, about 0.69 from the centre.
        model->RootBoundingSphere.SetValue(GEOMETRIC_SPHERE(MATH_VECTOR_3(x, 1.0f, 0.0f), 1.0f));
        return model;
    }

    // What the model's shadow drew in the frame just rendered.
    BENCH_SHADOW_WORK DescribeWork(GRAPHIC_DYNAMIC_MODEL &model)
    {
        // Valid only after the model has rendered, since the camera, the constants and the surface
        // are read as that render left them.
        BENCH_SHADOW_WORK work = {};
        work.Surface = model.ShadowMapTarget->Surface.Get();
        // Part 0 is the whole model, as MakeModel appends just one.
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL &part = *model.DynamicModelTable[0].Get();
        // The cast holds because MakeModel adds nothing but BENCH_SQUARE_MESH objects to the part.
        for (INT32 index = 0; index < part.RenderNodeTable.GetItemCount(); ++index)
            work.Casters.push_back(static_cast<BENCH_SQUARE_MESH *>(part.RenderNodeTable[index]->Mesh.Get()));
        // A raw copy, sized by the destination, so both matrix types must lay out their elements
        // in the same way.
        std::memcpy(work.LightProjection.Value,
                    model.LightCamera->ObserverProjectionMatrix.GetValue().Element,
                    sizeof(work.LightProjection.Value));
        // The cast is unchecked and needs the pass's node shader to be an effect shader; the two
        // constants below are looked up in that effect by name.
        GRAPHIC_FX &effect =
            *static_cast<GRAPHIC_FX_SHADER &>(*model.ProjectiveShadowPass->NodeShader).Effect;
        const MATH_MATRIX_4X4 *texture_projection =
            effect.ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("TextureProjection"))->GetMatrix4x4();
        std::memcpy(work.TextureProjection.Value, texture_projection->Element,
                    sizeof(work.TextureProjection.Value));
        const MATH_VECTOR_4 *plane =
            effect.ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("ClipPlane"))->GetVector4();
        // The order X, Y, Z, W matters: the bare side hands the four values back to the effect by
        // index.
        const float clip_plane[4] = {plane->X, plane->Y, plane->Z, plane->W};
        std::memcpy(work.ClipPlane, clip_plane, sizeof(clip_plane));
        work.ShadowTexture = work.Surface->ColorTexture;
        // The bare side gets its receivers picked in advance, outside the measured time, while the
        // models' side draws from the cluster table each frame. The list stays right because
        // neither the models nor the light move.
        const GEOMETRIC_PLANE_FRUSTUM &frustum = model.LightCamera->Frustum.GetValue();
        for (COUNTED_REF_TO_<BENCH_SQUARE_MESH> &floor : FloorArray)
            if (frustum.IntersectsBox(floor->RootBoundingBox))
                work.Receivers.push_back(floor.Get());
        return work;
    }
};

// The squares' drawing session, the scene's target current.
class BENCH_SHADOW_DRAWING : public GRAPHIC_BENCH_DRAWING
{
public:
    // Asking for the scene here means it is fully made before the drawing session on its target
    // begins.
    BENCH_SHADOW_DRAWING() : GRAPHIC_BENCH_DRAWING(&BENCH_SHADOW_SCENE::GetInstance().Target) {}

    // Clears the back buffer white.
    void ClearBackBuffer() { Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFFFFFFFF, 1.0f, 0); }
};

void RenderTheShadowingModels(benchmark::State &state)
{
    BENCH_SHADOW_SCENE &scene = BENCH_SHADOW_SCENE::GetInstance();
    BENCH_SHADOW_DRAWING drawing;
    if (drawing.Device == nullptr || scene.WorkArray.empty())
    {
        state.SkipWithError("no GL device");
        return;
    }
    for (auto _ : state)
    {
        GRAPHIC_SYSTEM::CountFrame();
        drawing.ClearBackBuffer();
        // All the models render before the floor is drawn, so each shadow map is finished by the
        // time a pass projects it.
        for (GRAPHIC_DYNAMIC_MODEL_REF &model : scene.ModelArray)
            model->Render();
        // Pass 0 is left out. The count is read after the models have rendered, so passes they put
        // on the target are included.
        for (INT32 pass_index = 1; pass_index < scene.Target.GetPassCount(); ++pass_index)
            scene.Target.GetPass(pass_index)->RenderStaticOpaque(scene.ClusterTable);
        // Without this, what one frame leaves on the target would carry over into the next.
        scene.Target.ClearFrame();
        drawing.WaitForTheDraws();
    }
}

void DrawTheShadowsFromBareCalls(benchmark::State &state)
{
    BENCH_SHADOW_SCENE &scene = BENCH_SHADOW_SCENE::GetInstance();
    BENCH_SHADOW_DRAWING drawing;
    if (drawing.Device == nullptr || scene.WorkArray.empty())
    {
        state.SkipWithError("no GL device");
        return;
    }
    GRAPHIC_FX &receiver_fx =
        *static_cast<GRAPHIC_FX_SHADER &>(*scene.ModelArray[0]->ProjectiveShadowPass->NodeShader).Effect;
    // Tested before the host effects are fetched and dereferenced below.
    if (!receiver_fx.IsCompiled())
    {
        state.SkipWithError("the shadow effects are not compiled");
        return;
    }
    HOST_DEVICE &device = *drawing.Device;
    // The cast needs the first pass of the shadow map target to be the one that draws shadows into
    // a texture; its shader supplies the casters' effect.
    const GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS &to_texture =
        static_cast<GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS &>(
            *scene.ModelArray[0]->ShadowMapTarget->GetPass(0));
    // Both effects are looked up once, from the first model, and serve all four; what differs
    // between models is set from WorkArray.
    HOST_EFFECT &caster_effect = *to_texture.ShadowShader->Effect->GetHostEffect();
    HOST_EFFECT &receiver_effect =
        *static_cast<GRAPHIC_FX_SHADER &>(*scene.ModelArray[0]->ProjectiveShadowPass->NodeShader)
             .Effect->GetHostEffect();
    const HOST_VIEWPORT shadow_viewport = {0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0.0f, 1.0f};
    const HOST_VIEWPORT back_viewport = {0, 0, SIZE, SIZE, 0.0f, 1.0f};
    // Kept outside the loop so that its storage can be reused from one BeginPass to the next.
    std::vector<HOST_EFFECT_STATE> states;
    for (auto _ : state)
    {
        drawing.ClearBackBuffer();
        for (const BENCH_SHADOW_WORK &work : scene.WorkArray)
        {
            // Saved because the shadow map takes the place of both surfaces; unless they were put
            // back, the floor would be drawn into the last model's map.
            const HOST_SURFACE_HANDLE saved_color = device.GetRenderTarget();
            const HOST_SURFACE_HANDLE saved_depth = device.GetDepthStencilSurface();
            device.SetRenderTarget(work.Surface->ColorSurface);
            device.SetDepthStencilSurface(work.Surface->DepthSurface);
            device.SetViewport(shadow_viewport);
            // These three states undo what the receivers' loop of the previous frame left behind:
            // blending on and depth writes off. Casters drawn with those would blend into the map
            // and leave no depth.
            device.SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
            device.SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 1);
            device.SetRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE, 1);
            device.Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, 0, 1.0f, 0);
            // The matrix and the technique are set before Begin, so the pass starts with this
            // model's values and not those of the one before.
            caster_effect.SetMatrix("CameraProjection", work.LightProjection);
            caster_effect.SetTechnique("ProjectShadow");
            caster_effect.Begin();
            caster_effect.BeginPass(0, states);
            for (BENCH_SQUARE_MESH *caster : work.Casters)
                caster->DrawPrimitives();
            caster_effect.EndPass();
            caster_effect.End();
            device.SetRenderTarget(saved_color);
            device.SetDepthStencilSurface(saved_depth);
            // The viewport is not among the saved values; it is set back to the full 256 x 256 of
            // the target.
            device.SetViewport(back_viewport);
        }
        // A second loop, so that all the maps are drawn before any is read and the render target
        // does not change between receivers.
        for (const BENCH_SHADOW_WORK &work : scene.WorkArray)
        {
            // Shadows only darken, so they write no depth, and the less-or-equal test lets floor
            // squares reached by several lights pass each time.
            device.SetRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE, 0);
            device.SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, HOST_COMPARE_LESS_EQUAL);
            device.SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 1);
            // The result is the target times one minus the shadow's colour: 0.25 over white leaves
            // 0.75, a second 0.25 leaves 0.5625, and black changes nothing.
            device.SetRenderState(HOST_RENDER_STATE_SOURCE_BLEND, HOST_BLEND_ZERO);
            device.SetRenderState(HOST_RENDER_STATE_DESTINATION_BLEND, HOST_BLEND_INVERSE_SOURCE_COLOR);
            receiver_effect.SetMatrix("CameraProjection", scene.SceneProjection);
            receiver_effect.SetMatrix("TextureProjection", work.TextureProjection);
            receiver_effect.SetVector(
                "ClipPlane", {work.ClipPlane[0], work.ClipPlane[1], work.ClipPlane[2], work.ClipPlane[3]});
            // The same surface's colour texture that the first loop has just drawn for this model.
            receiver_effect.SetTexture("ProjectiveTexture", work.ShadowTexture);
            receiver_effect.SetTechnique("ShaderModel30");
            receiver_effect.Begin();
            receiver_effect.BeginPass(0, states);
            // A floor mesh in several frustums is drawn once for each, with that model's matrix,
            // plane and map.
            for (BENCH_SQUARE_MESH *floor : work.Receivers)
                floor->DrawPrimitives();
            receiver_effect.EndPass();
            receiver_effect.End();
        }
        drawing.WaitForTheDraws();
    }
}
} // namespace

// The title gives the counts as text, so it must follow MODEL_COUNT and the floor's rows and
// columns.
BENCH_COMPARISON(ModelShadowFrame, "4 shadow-casting models over a 200-mesh floor", "bare effect calls", 1.5,
                 RenderTheShadowingModels, DrawTheShadowsFromBareCalls);
