/*
 * Draws dynamic lights on a GL device and checks them by pixels read back, mesh draw counts and
 * cached render states. A light draws its casters into its shadow target, whose depth texture a
 * receiver pass then hands to the shaders while it marks the stencil. The lighting calculator
 * lists the lights, and its lighting pass draws a lit mesh again for the lights that reach it. The
 * render-state cache, surface pool and calculator are shared by the whole process, so the fixture
 * swaps them in before a test and puts the former ones back after it. The order matters in the
 * tests: the map has to be drawn before a receiver samples it, and a moved light needs Update()
 * before its next refresh.
 */
#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/TEST/graphic_test_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_dynamic_lighting_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_quad_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const REAL32 PI = 3.14159265f;
// A receiver pass whose dynamic-mesh shader paints the red of stage 0 (the shadow map) at the
// fragment's place on a back buffer of the size.
class STAGE_ZERO_SHADOW_PASS : public GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS
{
public:
    STAGE_ZERO_SHADOW_PASS(INT32 width, INT32 height) : Width(width), Height(height) {}

protected:
    // Puts the pixel shader in slot 0 before the device resources are created, so that its program
    // is there when the pass draws. The size goes into the source as decimal literals. On a buffer
    // 64 wide, the first column has gl_FragCoord.x = 0.5 and samples at 0.5 / 64, so the map is
    // stretched over the whole buffer.
    void SetUpDynamicMeshShader() override
    {
        GRAPHIC_PIXEL_SHADER *pixel_shader = new GRAPHIC_PIXEL_SHADER;
        pixel_shader->ProgramCode = PRIMITIVE_TEXT(
            ("uniform sampler2D ShadowMap;\nvoid main() { FragmentColor = vec4(texture(ShadowMap, "
             "gl_FragCoord.xy / vec2(" +
             std::to_string(Width) + ".0, " + std::to_string(Height) + ".0)).r, 0.0, 0.0, 1.0); }\n")
                .c_str());
        DynamicMeshShader->PixelShaderTable[0] = pixel_shader;
        DynamicMeshShader->CreateDeviceResources();
    }

private:
    INT32 Width;
    INT32 Height;
};

// A dynamic-light shader that draws the mesh and keeps, for each draw, the cached colour-write
// flags and the lock.
class LIT_SHADER : public GRAPHIC_RENDERSTATE_SHADER
{
public:
    // Reads the cache before drawing, as the pass may change the flags once the draw is over. Flag
    // n becomes bit n: red, green and blue on with alpha off gives 1 + 2 + 4 = 7.
    void Render(GRAPHIC_MESH &mesh) override
    {
        const GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
        INT32 mask = 0;
        for (INT32 index = 0; index < 4; ++index)
            mask |= cache.ColorWriteArray[index] == 1 ? 1 << index : 0;
        MaskArray.push_back(mask);
        LockArray.push_back(cache.ColorWriteIsLocked);
        mesh.DrawPrimitives();
    }

    // Both arrays grow by one entry per Render call, so the same index in each belongs to the same
    // draw.
    std::vector<INT32> MaskArray;
    std::vector<bool> LockArray;
};

// Lights on the GL device: the depth-map effect mounted by name, a surface pool and a lighting
// calculator of the test's own.
class GraphicDynamicLightDrawTest : public GraphicTextureDrawTest
{
protected:
    // A fatal failure inside the base SetUp returns from that function alone, so it has to be
    // asked for here before the device is used. The lights of a test need everything set up below:
    // their target takes its surface from the pool and its effect from the mounted folder.
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        // The copy is taken before the invalidation, so that TearDown gives back the values from
        // before the test.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        InvalidateCachedDeviceStates();
        // SavedPool stays null when there was no pool, and TearDown then puts null back.
        if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
            SavedPool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(new GRAPHIC_RENDER_SURFACE_POOL);
        // SetInstance hands back the calculator it replaces, which is kept for TearDown.
        SavedCalculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(Calculator.Get());
        GRAPHIC_SYSTEM::SetViewportStackEntry(WIDTH, HEIGHT);
        const std::string effect =
            ReadProjectEffect(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::EFFECT_FILE_NAME);
        ASSERT_FALSE(effect.empty());
        // The effect is written below fx/ and that folder is mounted as the root, so the pass
        // finds it by its bare file name.
        Folder.WriteBytes(std::string("fx/") +
                              GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::EFFECT_FILE_NAME,
                          std::vector<std::uint8_t>(effect.begin(), effect.end()));
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("fx\\"), false, true,
                                                             false, true, false);
        ASSERT_TRUE(Device->CreateVertexDeclaration(GRAPHIC_TEST_POSITION_ELEMENTS, 1, PositionDeclaration));
        // With all three transforms at identity, the corner positions given to a quad mesh are
        // already clip-space positions. The pixel checks of the receiver tests depend on this.
        const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        for (std::uint32_t transform : {HOST_TRANSFORM_WORLD, HOST_TRANSFORM_VIEW, HOST_TRANSFORM_PROJECTION})
            Device->SetTransform(transform, identity);
    }
    void TearDown() override
    {
        Calculator->ClearDynamicLights();
        // A light refreshed outside a frame put the lighting pass on the current target: no
        // frame of a later test may meet it.
        GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().ClearFrame();
        // GoogleTest runs TearDown even when SetUp stopped at a fatal failure, so there may be no
        // device here. The declaration is released before the base TearDown, while the device can
        // still be used.
        if (Device != nullptr)
            Device->ReleaseVertexDeclaration(PositionDeclaration);
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(SavedCalculator.Get());
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(SavedPool.Get());
        // The tests set render states straight on the device, past the cache, so the restored
        // values need not match what the device holds. The invalidation therefore comes after the
        // copy.
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    GRAPHIC_DYNAMIC_LIGHT_REF MakeLight() { return MakeTestDynamicLight(); }

    // The depth texture's depth (red, 0 to 255) at back-buffer pixels, the map drawn over it.
    std::vector<std::uint8_t> ReadDepthMap(const GRAPHIC_DYNAMIC_LIGHT &light)
    {
        // Each state that could hide part of the quad is set here, as the passes leave their own
        // behind. The shadow shader writes no colour at all, for one. 15 is 1 + 2 + 4 + 8, all
        // four channels.
        Device->SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, 15);
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
        Device->SetRenderState(HOST_RENDER_STATE_STENCIL_ENABLE, 0);
        Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        Device->SetRenderState(HOST_RENDER_STATE_ALPHA_TEST_ENABLE, 0);
        // Cleared to black so that a pixel the quad misses reads red 0 and can't pass for the 255
        // of an empty map.
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        Device->SetVertexDeclaration(Declaration);
        Device->SetProgram(Program);
        Device->SetTexture(0, light.GetShadowTarget()->Surface->GetTexture());
        // A strip of four corners makes the two triangles of the full buffer. The last two numbers
        // of a corner are its texture coordinates, with 0, 0 at the top left.
        const GRAPHIC_TEST_TEXTURED_VERTEX quad[4] = {
            {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
        EXPECT_TRUE(Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad,
                                              sizeof(GRAPHIC_TEST_TEXTURED_VERTEX)));
        Device->SetTexture(0, 0);
        return ReadBack();
    }
    // A pixel is packed as alpha, red, green, blue from the top byte down: 0xFF804020 shifted
    // right by 16 and masked leaves 0x80, or 128.
    std::uint8_t GetRed(const std::vector<std::uint8_t> &pixels, INT32 x, INT32 y)
    {
        return std::uint8_t((GetPixel(pixels, x, y) >> 16) & 0xFF);
    }

    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    GRAPHIC_RENDER_SURFACE_POOL_REF SavedPool;
    // Made together with the fixture, so it exists before SetUp installs it and is still held
    // after TearDown has put the former one back.
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF Calculator{new GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR};
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF SavedCalculator;
    HOST_DECLARATION_HANDLE PositionDeclaration = 0;
};
} // namespace

TEST_F(GraphicDynamicLightDrawTest, TheDataEffectCompilesWithItsTechniqueAndCameraProjection)
{
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET target;
    GRAPHIC_RENDER_PASS *pass = target.GetPass(0);
    ASSERT_TRUE(
        pass->GetMetaType()->IsKindOf(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GetStaticMetaType()));
    // The cast is unchecked, so the kind of the pass is asserted first.
    GRAPHIC_FX_SHADER *shader =
        static_cast<GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS *>(pass)->ShadowShader.Get();
    ASSERT_NE(shader, nullptr);
    EXPECT_STREQ(shader->Effect->EffectFilePath.GetCharacters(),
                 GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::EFFECT_FILE_NAME);
    HOST_EFFECT *effect = shader->Effect->GetHostEffect();
    ASSERT_NE(effect, nullptr) << "compiled";
    EXPECT_GE(effect->FindTechnique("RenderShadowmapToTexture"), 0);
    EXPECT_GE(effect->FindParameter("CameraProjection"), 0);
    // The pass is after depth alone: none of the four colour channels may be written, and of the
    // vertex parameters only the one at index 0 may be marked as used. That fits the casters here,
    // whose vertices carry a position and nothing else.
    EXPECT_FALSE(shader->RenderRedColor || shader->RenderGreenColor || shader->RenderBlueColor ||
                 shader->RenderAlphaColor);
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
        EXPECT_EQ(shader->VertexParameterUsage.VertexParameterUsedTable[index], index == 0) << index;
}

TEST_F(GraphicDynamicLightDrawTest, ShadowResourcesFollowTheLight)
{
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight();
    SPATIAL_PERSPECTIVE_CAMERA *camera = light->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->PerspectiveMatrix.NearPlaneDistance.GetValue(), 1.0f);
    EXPECT_EQ(camera->PerspectiveMatrix.FarPlaneDistance.GetValue(), 40.0f);
    EXPECT_FLOAT_EQ(camera->PerspectiveMatrix.YAngle.GetValue(), PI / 2);
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET *target = light->GetShadowTarget();
    ASSERT_NE(target, nullptr);
    // The light and its target must share one camera object, not two equal ones, or the map could
    // be drawn from a place the light has left.
    EXPECT_EQ(target->GetTopCamera(), camera);
    EXPECT_EQ(target->ViewportXPixelCount.GetValue(), 32);
    EXPECT_EQ(target->ViewportYPixelCount.GetValue(), 32);
    EXPECT_EQ(target->EyePosition.Z, 10.0f);
    EXPECT_EQ(target->ColorFormat, 14);
    EXPECT_EQ(target->DepthKind, 2);
    EXPECT_TRUE(target->ItHasDepthResult);
    EXPECT_TRUE(target->Surface.IsValid());
    // The light stands at (0, 0, 10) and aims at the origin, so its axis is (0, 0, -1), with a
    // small margin for rounding.
    EXPECT_NEAR(light->GetCone().Axis.Z, -1.0f, 1e-6f);
    EXPECT_TRUE(light->BoundingSphere.GetValue().ItIsEmpty == false);

    // The camera and target pointers taken above must not be used past this call, which makes the
    // light drop both. The getters are asked again instead.
    light->ReleaseShadowResources();
    EXPECT_EQ(light->GetCamera(), nullptr);
    EXPECT_EQ(light->GetShadowTarget(), nullptr);
    EXPECT_TRUE(light->BoundingSphere.GetValue().ItIsEmpty);
}

TEST_F(GraphicDynamicLightDrawTest, TheCurvesPlayAtTheMainClocksTimeWrappedIntoTheirDuration)
{
    // The clock belongs to the main target. The test starts one only if there is none, and shuts
    // down only what it started itself.
    const bool it_starts_the_main_target = !GRAPHIC_SYSTEM::HasMainTarget();
    if (it_starts_the_main_target)
        GRAPHIC_SYSTEM::StartMainTarget();
    VARIABLE_CLOCK &clock = *GRAPHIC_SYSTEM::GetMainFrameClock();
    const PRIMITIVE_TIME former_time = clock.Time;
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight();
    // Three samples of 0.5 s: 1.5 s in all.
    light->ColorCurve = new MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_REAL_PIXEL>;
    light->ColorCurve->SampleDuration = PRIMITIVE_TIME(0.5f);
    light->ColorCurve->SampleTable.AppendItem(RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 0.0f, 1.0f));
    light->ColorCurve->SampleTable.AppendItem(RASTER_RGBA_REAL_PIXEL(1.0f, 0.5f, 0.0f, 1.0f));
    light->ColorCurve->SampleTable.AppendItem(RASTER_RGBA_REAL_PIXEL(0.0f, 1.0f, 1.0f, 0.0f));
    light->TranslationCurve = new MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>;
    light->TranslationCurve->SampleDuration = PRIMITIVE_TIME(1.0f);
    light->TranslationCurve->SampleTable.AppendItem(MATH_VECTOR_3(0, 0, 10));
    light->TranslationCurve->SampleTable.AppendItem(MATH_VECTOR_3(4, 0, 10));
    light->TranslationCurve->SampleTable.AppendItem(MATH_VECTOR_3(8, 0, 10));

    // 1.75 s wraps to 1.75 - 1.5 = 0.25 s in the colour curve, halfway between its first two
    // samples: (0.5, 0.25, 0, 1). The translation curve lasts 3 s, so there is no wrap: 0.75 of
    // the way from x = 4 to x = 8 gives 7.
    clock.Time = PRIMITIVE_TIME(1.75f);
    light->Update();
    EXPECT_EQ(light->DiffuseColor, RASTER_RGBA_REAL_PIXEL(0.5f, 0.25f, 0.0f, 1.0f))
        << "0.25 s into the curve";
    EXPECT_EQ(light->SpecularColor, light->DiffuseColor);
    EXPECT_NEAR(light->RootNode->Translation.Value.X, 7.0f, 1e-5f) << "1.75 s into a curve of 3 s";

    // 2.25 - 1.5 = 0.75 s is halfway from the second colour sample to the third, which also shows
    // alpha being blended: (1 + 0) / 2 = 0.5.
    clock.Time = PRIMITIVE_TIME(2.25f);
    light->Update();
    EXPECT_EQ(light->DiffuseColor, RASTER_RGBA_REAL_PIXEL(0.5f, 0.75f, 0.5f, 0.5f));
    EXPECT_EQ(light->SpecularColor, light->DiffuseColor);

    // Without shadow resources the light has no camera and skips its curves.
    light->ReleaseShadowResources();
    // At time 0 the curve would give black, so the colour left from the last update proves that
    // the curve was not played.
    clock.Time = PRIMITIVE_TIME(0.0f);
    light->Update();
    EXPECT_EQ(light->DiffuseColor, RASTER_RGBA_REAL_PIXEL(0.5f, 0.75f, 0.5f, 0.5f));

    // The time is put back before the shutdown, since the clock is reached through the main
    // target. The checks above are all EXPECTs, so a failed one still gets here; an ASSERT would
    // return early and leave the shared clock changed.
    clock.Time = former_time;
    if (it_starts_the_main_target)
        GRAPHIC_SYSTEM::Shutdown();
}

// The light sees 90 degrees from 10 units above the quads, so the map spans x from -10 to 10 at
// their height. The caster, from -2 to 2, fills the middle fifth of the map from 40% to 60%. The
// non-caster, from 4 to 8, would show around 80% of the width, or around 20% if the view is
// mirrored, which is why both sides are sampled.
TEST_F(GraphicDynamicLightDrawTest, TheMapHoldsTheCastersDepthAndOneWhereNothingCasts)
{
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight();
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET &target = *light->GetShadowTarget();
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> caster(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, -2, 2, 2, -2, 0, true, false));
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> non_caster(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, 4, 2, 8, -2, 0, false, true));
    COUNTED_REF_TO_<TEST_RENDER_NODE> caster_node(new TEST_RENDER_NODE(caster.Get()));
    COUNTED_REF_TO_<TEST_RENDER_NODE> non_caster_node(new TEST_RENDER_NODE(non_caster.Get()));
    target.AddRenderNode(*caster_node);
    target.AddRenderNode(*non_caster_node);
    // Counted before the refresh, so that a target still listed after it would show as one more.
    const INT32 target_count = GRAPHIC_SYSTEM::GetRenderTargetCount();

    light->RefreshShadowMap();
    EXPECT_EQ(caster->DrawCount, 1);
    EXPECT_EQ(non_caster->DrawCount, 0);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTargetCount(), target_count) << "the target left the table";
    ASSERT_EQ(Calculator->GetLightCount(), 1);
    EXPECT_EQ(Calculator->GetLight(0), light.Get());

    // The caster lies at z = 0, so the centre of the view is the origin, and transforming (0, 0,
    // 0, 1) leaves just the last row of the matrix. Its z over w runs from -1 to 1 and is moved to
    // 0 to 1. With planes at 1 and 40 and a distance of 10 that is 40 / 39 * 0.9, about 0.923, or
    // a red of about 235.
    const MATH_MATRIX_4X4 &projection = light->GetCamera()->ObserverProjectionMatrix.GetValue();
    // The device keeps depth from 0 at the near plane to 1 at the far plane.
    const float depth = 0.5f * (projection.Element[3][2] / projection.Element[3][3] + 1.0f);
    const std::vector<std::uint8_t> pixels = ReadDepthMap(*light);
    EXPECT_NEAR(GetRed(pixels, WIDTH / 2, HEIGHT / 2), depth * 255.0f, 2.0f) << "the caster's depth";
    for (const INT32 x : {3, WIDTH / 5, WIDTH * 4 / 5, WIDTH - 4})
        EXPECT_EQ(GetRed(pixels, x, HEIGHT / 2), 255) << x;
    EXPECT_EQ(GetRed(pixels, 2, 2), 255);
}

TEST_F(GraphicDynamicLightDrawTest, AStillLightDrawsItsMapOnTheFirstTwoRefreshesThenOnlyAfterAMove)
{
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight();
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET &target = *light->GetShadowTarget();
    std::vector<bool> drawn;
    for (INT32 refresh = 0; refresh < 3; ++refresh)
    {
        // A new frame is counted before each refresh, so that IsRenderedThisFrame() answers for
        // that refresh and not for the one before.
        GRAPHIC_SYSTEM::CountFrame();
        light->RefreshShadowMap();
        drawn.push_back(target.IsRenderedThisFrame());
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, false}));
    // The third refresh counts although it draws nothing, so the refresh count is not the number
    // of maps drawn.
    EXPECT_EQ(light->GetRefreshCount(), 3);
    EXPECT_EQ(Calculator->GetLightCount(), 1) << "registered once";

    light->RootNode->Translation.SetValue(MATH_VECTOR_3(1, 0, 10));
    light->Update();
    GRAPHIC_SYSTEM::CountFrame();
    light->RefreshShadowMap();
    EXPECT_TRUE(target.IsRenderedThisFrame()) << "after a move";
    GRAPHIC_SYSTEM::CountFrame();
    light->ItCastsShadows = false;
    // The light is moved again, so it would have been redrawn with shadows on; the flag alone
    // explains the missing draw. The refresh count also stays at 4, so a refresh with shadows off
    // isn't counted.
    light->RootNode->Translation.SetValue(MATH_VECTOR_3(2, 0, 10));
    light->Update();
    light->RefreshShadowMap();
    EXPECT_FALSE(target.IsRenderedThisFrame()) << "shadows off";
    EXPECT_EQ(light->GetRefreshCount(), 4);
}

TEST_F(GraphicDynamicLightDrawTest, AReceiverPassMarksTheStencilWhereReceiversInTheLightsViewDrew)
{
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight();
    COUNTED_REF_TO_<GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS> pass(new GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS);
    pass->SetUp(light.Get(), light->GetShadowTarget(), nullptr, nullptr);
    // Static and dynamic receivers have a shader each, and both must find the shadow map in
    // texture slot 0.
    for (GRAPHIC_GPU_SHADER *shader : {pass->DynamicMeshShader.Get(), pass->StaticMeshShader.Get()})
    {
        ASSERT_EQ(shader->TextureTable.GetItemCount(), GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::TEXTURE_COUNT);
        EXPECT_EQ(shader->TextureTable[0].Get(), light->GetShadowTarget()->Texture.Get());
    }
    // The mask clears the top bit of the identifier, which keeps the hash from being negative as a
    // signed 32-bit number.
    EXPECT_EQ(pass->DynamicMeshShader->SortingHashValue,
              light->GetShadowTarget()->Texture->GetStateIdentifier() & 0x7FFFFFFF);
    EXPECT_FALSE(pass->StaticMeshShader->DepthWrite);

    // Clip-space quads: a receiver on the left half in the light's view, a non-receiver on the
    // top right, a receiver out of the light's view on the bottom right.
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> receiver(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, -1, 1, 0, -1, 0.5f, false, true));
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> other(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, 0, 1, 1, 0, 0.5f, true, false));
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> far_away(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, 0, 0, 1, -1, 0.5f, false, true));
    // Only the bounding box is moved away; the corners stay on the bottom right of the screen.
    // Should the pass fail to leave this mesh out by its box, the mesh would draw there and mark
    // the stencil.
    far_away->RootBoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(500, 500, 0), MATH_VECTOR_3(501, 501, 1));
    std::vector<COUNTED_REF_TO_<TEST_RENDER_NODE>> nodes;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET scene;
    for (GRAPHIC_TEST_QUAD_MESH *mesh : {receiver.Get(), other.Get(), far_away.Get()})
    {
        nodes.emplace_back(new TEST_RENDER_NODE(mesh));
        scene.AddRenderNode(*nodes.back());
    }
    // The stencil starts at 0, so a 1 found later was written by the pass.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, 0xFF000000, 1.0f, 0));
    Device->SetProgram(0);
    // Blue here and green below: what the receiver pass paints can't be taken for the green of the
    // stencil check.
    Device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, 0xFF0000FF);
    pass->RenderNodes(scene.OpaqueNodeTable);
    EXPECT_EQ(scene.CurrentDynamicLight, light.Get());
    EXPECT_EQ(GRAPHIC_RENDER_STATE_CACHE::Get().Stencil, 0) << "stencil test off again";
    EXPECT_EQ(receiver->DrawCount, 1);
    EXPECT_EQ(other->DrawCount + far_away->DrawCount, 0);

    // Green where the stencil holds 1.
    Device->SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, 15);
    Device->SetRenderState(HOST_RENDER_STATE_ALPHA_TEST_ENABLE, 0);
    // The covering quad has the same depth, 0.5, as the quads drawn before. With the depth test
    // off, the stencil alone decides where it shows.
    Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
    Device->SetRenderState(HOST_RENDER_STATE_STENCIL_ENABLE, 1);
    Device->SetRenderState(HOST_RENDER_STATE_STENCIL_FUNCTION, HOST_COMPARE_EQUAL);
    Device->SetRenderState(HOST_RENDER_STATE_STENCIL_REFERENCE, 1);
    Device->SetRenderState(HOST_RENDER_STATE_STENCIL_PASS, HOST_STENCIL_KEEP);
    Device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, 0xFF00FF00);
    GRAPHIC_TEST_QUAD_MESH whole(PositionDeclaration, -1, 1, 1, -1, 0.5f, false, false);
    whole.DrawPrimitives();
    Device->SetRenderState(HOST_RENDER_STATE_STENCIL_ENABLE, 0);
    const std::vector<std::uint8_t> pixels = ReadBack();
    // The points are the centres of the four quarters of the buffer. The receiver covers both on
    // the left, and the mask drops alpha, which doesn't matter here.
    EXPECT_EQ(GetPixel(pixels, WIDTH / 4, HEIGHT / 4) & 0xFFFFFF, 0x00FF00u) << "receiver";
    EXPECT_EQ(GetPixel(pixels, WIDTH / 4, HEIGHT * 3 / 4) & 0xFFFFFF, 0x00FF00u) << "receiver";
    EXPECT_NE(GetPixel(pixels, WIDTH * 3 / 4, HEIGHT / 4) & 0xFFFFFF, 0x00FF00u) << "not a receiver";
    EXPECT_NE(GetPixel(pixels, WIDTH * 3 / 4, HEIGHT * 3 / 4) & 0xFFFFFF, 0x00FF00u)
        << "out of the light's view";
}

TEST_F(GraphicDynamicLightDrawTest, ReceiversSampleTheLightsShadowMapThroughTheirShaderTextures)
{
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight();
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> caster(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, -2, 2, 2, -2, 0, true, false));
    COUNTED_REF_TO_<TEST_RENDER_NODE> caster_node(new TEST_RENDER_NODE(caster.Get()));
    light->GetShadowTarget()->AddRenderNode(*caster_node);
    // Draws the map that the receiver samples further down; without it there would be no caster's
    // depth to find.
    light->RefreshShadowMap();
    const MATH_MATRIX_4X4 &projection = light->GetCamera()->ObserverProjectionMatrix.GetValue();
    // The device keeps depth from 0 at the near plane to 1 at the far plane.
    const float depth = 0.5f * (projection.Element[3][2] / projection.Element[3][3] + 1.0f);

    COUNTED_REF_TO_<STAGE_ZERO_SHADOW_PASS> pass(new STAGE_ZERO_SHADOW_PASS(WIDTH, HEIGHT));
    pass->SetUp(light.Get(), light->GetShadowTarget(), nullptr, nullptr);
    // A shader that failed to compile is caught here, rather than showing up later as wrong
    // pixels.
    ASSERT_NE(pass->DynamicMeshShader->PixelShaderTable[0]->GetDeviceProgram(), 0u);
    // A clip-space receiver over the whole back buffer, inside the light's view.
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> receiver(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, -1, 1, 1, -1, 0.5f, false, true));
    COUNTED_REF_TO_<TEST_RENDER_NODE> receiver_node(new TEST_RENDER_NODE(receiver.Get()));
    GRAPHIC_TEST_CURRENT_RENDER_TARGET scene;
    scene.AddRenderNode(*receiver_node);
    // Cleared to blue, whose red is 0: a pixel the receiver did not paint fails both the check for
    // the caster's depth and the check for pure red.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, 0xFF0000FF, 1.0f, 0));
    pass->RenderNodes(scene.OpaqueNodeTable);
    ASSERT_EQ(receiver->DrawCount, 1);

    const std::vector<std::uint8_t> pixels = ReadBack();
    EXPECT_NEAR(GetRed(pixels, WIDTH / 2, HEIGHT / 2), depth * 255.0f, 2.0f) << "the caster's depth";
    for (const INT32 x : {3, WIDTH - 4})
        EXPECT_EQ(GetPixel(pixels, x, HEIGHT / 2) & 0xFFFFFF, 0xFF0000u) << x << ": nothing cast there";
}

TEST_F(GraphicDynamicLightDrawTest, ALightRefreshesOnlyWhenItsConeMeetsTheViewOfTheCurrentTarget)
{
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight();
    GRAPHIC_TEST_CURRENT_RENDER_TARGET scene;
    scene.SetViewport(0, 0, WIDTH, HEIGHT);
    SPATIAL_CAMERA_REF camera(new SPATIAL_PERSPECTIVE_CAMERA);
    scene.PushCamera(camera.Get());
    // The camera was made as a perspective camera two lines above, so the cast back from the base
    // type holds.
    SPATIAL_PERSPECTIVE_CAMERA &view = static_cast<SPATIAL_PERSPECTIVE_CAMERA &>(*camera);
    view.ObserverMatrix.ItHasTargetPosition = true;
    view.ObserverMatrix.Position.SetValue(MATH_VECTOR_3(0, 0, 200));
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Target;
        // The count after the case, not the refreshes of that case alone. Both cases share one
        // light, so their order matters: 0 first, then 1.
        INT32 RefreshCount;
    };
    // The cone runs from (0, 0, 10) down to z = -10: seen when looking down -z, not when
    // looking up +z from above it.
    for (const CASE &test_case : {CASE{"looking away", {0, 0, 400}, 0}, CASE{"looking at it", {0, 0, 0}, 1}})
    {
        view.SetTarget(test_case.Target);
        // The matrices are brought up to date after the new target and before the light is
        // rendered, or the light would be tested against the view of the case before.
        view.UpdateMatrices();
        light->Render();
        EXPECT_EQ(light->GetRefreshCount(), test_case.RefreshCount) << test_case.Name;
    }
}

// Three lights aim at the origin and a fourth far aside; the calculator lists them all.
TEST_F(GraphicDynamicLightDrawTest, TheLightingPassDrawsEachLitMeshOncePerLightThatReachesIt)
{
    // Made before the lights are added, because the first light to be added puts the lighting pass
    // on the current target. The other three add no further pass.
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    std::vector<GRAPHIC_DYNAMIC_LIGHT_REF> lights;
    for (INT32 index = 0; index < 4; ++index)
        lights.push_back(MakeLight());
    // The light and the point it aims at move by the same 100 units, so the fourth light still
    // shines straight down, far from the meshes at the origin.
    lights[3]->RootNode->Translation.SetValue(MATH_VECTOR_3(100, 0, 10));
    lights[3]->LightTargetNode->Translation.SetValue(MATH_VECTOR_3(100, 0, 0));
    lights[3]->Update();
    for (GRAPHIC_DYNAMIC_LIGHT_REF &light : lights)
        Calculator->AddLight(light.Get());
    ASSERT_EQ(target.GetPassCount(), 2) << "the first light brought the pass";
    GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS &pass = *Calculator->GetDynamicLightingPass();
    EXPECT_FALSE(pass.Initialize());

    struct CASE
    {
        const char *Name;
        float Left;
        bool ItHasLitShader;
        size_t DrawCount;
    };
    // The first mesh spans x from -1 to 1, in reach of the three lights at the origin, so it draws
    // three times. The second spans 60 to 62, between those and the fourth light at 100, and is
    // reached by none.
    const CASE cases[] = {{"lit, in the three lights", -1, true, 3},
                          {"lit, outside every light", 60, true, 0},
                          {"without a lit shader", -1, false, 0}};
    // The cases run through both ways into the pass, the node table and the static cluster table,
    // and must give the same draw counts.
    for (const bool it_draws_nodes : {true, false})
        for (const CASE &test_case : cases)
        {
            COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> mesh(new GRAPHIC_TEST_QUAD_MESH(
                PositionDeclaration, test_case.Left, 1, test_case.Left + 2, -1, 0, false, true));
            LIT_SHADER *shader = new LIT_SHADER;
            if (test_case.ItHasLitShader)
                mesh->DynamicShadowLightShader = shader;
            else
                delete shader;
            // The table is emptied after the draw, so that the next case meets its own mesh alone.
            if (it_draws_nodes)
            {
                COUNTED_REF_TO_<TEST_RENDER_NODE> node(new TEST_RENDER_NODE(mesh.Get()));
                target.AddRenderNode(*node);
                pass.RenderNodes(target.OpaqueNodeTable);
                target.OpaqueNodeTable.Clear();
            }
            else
            {
                GRAPHIC_STATIC_CLUSTER_TABLE table;
                table.AddZone(0, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3(0, 0, 0), 1.0f);
                static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(table.GetEntry(0))
                    .OpaqueMeshTable->InsertMesh(*mesh, 0);
                pass.RenderStaticOpaque(table);
                table.Reset();
            }
            EXPECT_EQ(size_t(mesh->DrawCount), test_case.DrawCount)
                << test_case.Name << " " << it_draws_nodes;
            // Without a lit shader the pointer was deleted above, so it must not be read below.
            if (!test_case.ItHasLitShader)
                continue;
            // In the case outside the lights both arrays are empty and this loop checks nothing;
            // the draw count has covered it.
            for (size_t draw = 0; draw < shader->MaskArray.size(); ++draw)
            {
                EXPECT_EQ(shader->MaskArray[draw], 7) << "red, green and blue only";
                EXPECT_TRUE(shader->LockArray[draw]) << "shaders leave the mask alone";
            }
        }
    target.ClearFrame();
}

// The lighting pass draws with alpha writes off and the mask locked. Both have to be undone
// afterwards, in the cache and on the device, or later draws would leave alpha as it was.
TEST_F(GraphicDynamicLightDrawTest, AfterTheLightingPassTheDeviceWritesAlphaAgain)
{
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight();
    Calculator->AddLight(light.Get());
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> mesh(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, -1, 1, 1, -1, 0, false, true));
    mesh->DynamicShadowLightShader = new LIT_SHADER;
    COUNTED_REF_TO_<TEST_RENDER_NODE> node(new TEST_RENDER_NODE(mesh.Get()));
    target.AddRenderNode(*node);
    // White with full alpha, so that an alpha not written later still shows as 255.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0));
    Calculator->GetDynamicLightingPass()->RenderNodes(target.OpaqueNodeTable);
    ASSERT_EQ(mesh->DrawCount, 1);
    const GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    for (INT32 index = 0; index < 4; ++index)
        EXPECT_EQ(cache.ColorWriteArray[index], 1) << index;
    EXPECT_FALSE(cache.ColorWriteIsLocked);
    // The quad drawn black and clear over the whole buffer reaches alpha only when it is written.
    HOST_PROGRAM_HANDLE black = 0;
    ASSERT_TRUE(
        Device->CreateProgram("black.fx", nullptr, "void main() { FragmentColor = vec4(0.0); }\n", black))
        << Device->GetErrorText();
    Device->SetProgram(black);
    // The depth test would compare the quad with its own earlier draw at the same depth, and
    // blending could let a source alpha of 0 keep the old colour. With both off, the result rests
    // on the write mask: 0 when alpha is written, 0xFF000000 when it is not.
    Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
    Device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
    mesh->DrawPrimitives();
    EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0u);
    Device->ReleaseProgram(black);
    target.ClearFrame();
}
