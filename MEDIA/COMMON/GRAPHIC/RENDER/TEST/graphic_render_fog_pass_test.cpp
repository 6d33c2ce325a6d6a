/*
 * Checks that the fog pass loads its effect with the expected constants and render states, and
 * that it tints only pixels whose stored depth equals that of the mesh being drawn. The fixture
 * copies two effect files into a test folder and mounts it, because the passes ask for their
 * effects by name. It also overwrites process-wide state, namely the render state cache and the
 * static fog parameters, so set-up saves both and tear-down puts them back. The drawing test lays
 * depth with one pass, runs the fog pass over the same meshes and reads the pixels back.
 */
#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_quad_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_fog_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_shader_test_configuration.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_camera_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <gtest/gtest.h>

namespace
{
// The GL device with the project's fog and depth-map effects mounted by name, and a current
// target whose camera looks at the origin from 6 along z; the distance fog reaches half its
// strength at once and is pure blue.
class GraphicRenderFogPassTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // checked here before the device is used.
        GraphicTextureDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        // Copied before the invalidation, so that tear-down can put back what the cache held on
        // entry.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        InvalidateCachedDeviceStates();
        // Both effects are needed, because the fog is drawn against depth that the depth-map pass
        // lays first.
        for (const char *name : {GRAPHIC_RENDER_FOG_PASS::EFFECT_FILE_NAME,
                                 GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::EFFECT_FILE_NAME})
        {
            const std::string effect = ReadProjectEffect(name);
            ASSERT_FALSE(effect.empty()) << name;
            Folder.WriteBytes(std::string("fx/") + name,
                              std::vector<std::uint8_t>(effect.begin(), effect.end()));
        }
        // Mounted after the files are written and before a test initializes a pass, since the
        // passes use the bare file names and not the folder's path.
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("fx\\"), false, true,
                                                             false, true, false);
        // One element, the position alone, which fits the single vertex parameter the fog shader
        // is expected to use.
        ASSERT_TRUE(Device->CreateVertexDeclaration(GRAPHIC_TEST_POSITION_ELEMENTS, 1, PositionDeclaration));
        Scene.SetViewport(0, 0, WIDTH, HEIGHT);
        Scene.PushCamera(SceneCamera.Get());
        SceneCamera->ObserverMatrix.ItHasTargetPosition = true;
        SceneCamera->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(0.0f, 0.0f, 6.0f));
        SceneCamera->SetTarget(MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
        SceneCamera->PerspectiveMatrix.YAngle.SetValue(1.5f);
        // Comes after the position, target and angle are set, so that the matrices are built from
        // their final values.
        SceneCamera->UpdateMatrices();
        // The parameters are static members and outlive the fixture, so their old values are taken
        // before the test's own are written.
        SavedZStart = GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZStart;
        SavedZEnd = GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZEnd;
        SavedPercentage = GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::PercentageAtZEnd;
        SavedColor = GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::Color;
        // The eye is 6 from the origin and the fog ends at 1, so a mesh near the origin lies
        // beyond the end and takes the full 50 percent.
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZStart = 0.0f;
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZEnd = 1.0f;
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::PercentageAtZEnd = 50.0f;
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::Color = MATH_VECTOR_3(0.0f, 0.0f, 255.0f);
    }
    void TearDown() override
    {
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZStart = SavedZStart;
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZEnd = SavedZEnd;
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::PercentageAtZEnd = SavedPercentage;
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::Color = SavedColor;
        // Drops what the frame refers to while the camera and the device are still alive.
        Scene.ClearFrame();
        // Tear-down also runs when set-up stopped early, in which case there may be no device to
        // release from.
        if (Device != nullptr)
            Device->ReleaseVertexDeclaration(PositionDeclaration);
        // The saved values go back first and are then invalidated, before the base class tears
        // down the device they describe.
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    // Runs the pass over the opaque meshes of one zone at the origin.
    static void DrawStatic(GRAPHIC_RENDER_PASS &pass, std::initializer_list<GRAPHIC_MESH *> meshes)
    {
        // The table lives for this one call, so a mesh can be passed again to a later call, as the
        // fog test does with both its quads.
        GRAPHIC_STATIC_CLUSTER_TABLE table;
        table.AddZone(0, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3(0.0f, 0.0f, 0.0f), 1.0f);
        for (GRAPHIC_MESH *mesh : meshes)
            static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(table.GetEntry(0))
                .OpaqueMeshTable->InsertMesh(*mesh, 0);
        pass.RenderStaticOpaque(table);
        table.Reset();
    }

    GRAPHIC_SHADER_TEST_CONFIGURATION Configuration;
    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    HOST_DECLARATION_HANDLE PositionDeclaration = 0;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Scene;
    // Declared after Scene and therefore released before it; TearDown clears the frame before
    // either is destroyed.
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> SceneCamera{new SPATIAL_PERSPECTIVE_CAMERA};
    REAL32 SavedZStart = 0.0f, SavedZEnd = 0.0f, SavedPercentage = 0.0f;
    MATH_VECTOR_3 SavedColor;
};
} // namespace

TEST_F(GraphicRenderFogPassTest, InitializeCompilesTheEffectWithItsConstantsAndStates)
{
    COUNTED_REF_TO_<GRAPHIC_RENDER_FOG_PASS> pass(new GRAPHIC_RENDER_FOG_PASS);
    EXPECT_TRUE(pass->Initialize());
    GRAPHIC_FX_SHADER &shader = pass->FogShader;
    ASSERT_TRUE(shader.Effect->IsCompiled());
    EXPECT_STREQ(shader.Effect->EffectFilePath.GetCharacters(), GRAPHIC_RENDER_FOG_PASS::EFFECT_FILE_NAME);
    GRAPHIC_FX::CONSTANT_TABLE &constants = shader.Effect->ShaderConstantTable;
    // Selector is compared with FogParameter for the fog evaluators and with MatrixType for the
    // transform one. Zero means there is nothing further to compare, as for CameraPosition.
    struct CASE
    {
        const char *Name;
        const META_TYPE *Type;
        INT32 EvaluationType;
        UINT32 Selector;
    };
    const CASE cases[] = {
        {"FogParameters", GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GetStaticMetaType(), 1, 1},
        {"CameraPosition", GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR::GetStaticMetaType(), 1, 0},
        {"CameraProjection", GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType(), 2, 6},
        {"FogColor", GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GetStaticMetaType(), 1, 4}};
    for (const CASE &test_case : cases)
    {
        GRAPHIC_SHADER_CONSTANT_EVALUATOR *evaluator =
            constants.GetOrAddValue(PRIMITIVE_TEXT(test_case.Name)).Get();
        ASSERT_NE(evaluator, nullptr) << test_case.Name;
        // Fatal and exact, because the static_casts below choose the evaluator's class from the
        // table without any check of their own.
        ASSERT_TRUE(evaluator->GetMetaType()->IsExactly(test_case.Type)) << test_case.Name;
        EXPECT_EQ(INT32(evaluator->EvaluationType), test_case.EvaluationType) << test_case.Name;
        if (test_case.Type == GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GetStaticMetaType())
        {
            EXPECT_EQ(
                static_cast<GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR *>(evaluator)->FogParameter,
                test_case.Selector);
        }
        else if (test_case.Selector != 0)
        {
            EXPECT_EQ(
                UINT32(
                    static_cast<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR *>(evaluator)->MatrixType),
                test_case.Selector);
        }
    }
    // Testing for equal depth without writing it limits the fog to surfaces already laid and
    // leaves the depth buffer as it was for later draws.
    EXPECT_FALSE(shader.DepthWrite);
    EXPECT_TRUE(shader.DepthTest);
    EXPECT_EQ(shader.DepthFunction, 0) << "equal";
    EXPECT_TRUE(shader.Blend);
    // The blend gives source + destination * source alpha. The alpha is thus the share of the
    // scene that stays, and the shader's colour is added without further scaling.
    EXPECT_EQ(shader.SourceBlendFunction, GRAPHIC_BLEND_FUNCTION_One);
    EXPECT_EQ(shader.DestinationBlendFunction, GRAPHIC_BLEND_FUNCTION_SourceAlpha);
    // Only parameter 0 may be marked as used, so a mesh needs to supply nothing else for this
    // shader.
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
        EXPECT_EQ(shader.VertexParameterUsage.VertexParameterUsedTable[index], index == 0) << index;
}

// The left quad's depth is laid first; the right one has none. Fog blends over the left one
// only, twice when run twice, and never gives the right one a depth to match.
TEST_F(GraphicRenderFogPassTest, FogTouchesOnlyPixelsAtTheStoredDepthAndWritesNoDepth)
{
    COUNTED_REF_TO_<GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS> depth_pass(
        new GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS);
    ASSERT_TRUE(depth_pass->Initialize());
    COUNTED_REF_TO_<GRAPHIC_RENDER_FOG_PASS> fog_pass(new GRAPHIC_RENDER_FOG_PASS);
    ASSERT_TRUE(fog_pass->Initialize());
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> laid(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, -4, 2, -0.5f, -2, 0, true, true));
    // Differs from the left quad in place and in the first flag, which is what keeps the depth
    // pass from drawing it.
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> bare(
        new GRAPHIC_TEST_QUAD_MESH(PositionDeclaration, 0.5f, 2, 4, -2, 0, false, true));
    // Depth starts at the far value 1.0, which the right quad's own depth must not equal for the
    // test to hold.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFFFFFFFF, 1.0f, 0));
    DrawStatic(*depth_pass, {laid.Get(), bare.Get()});
    ASSERT_EQ(laid->DrawCount, 1);
    ASSERT_EQ(bare->DrawCount, 0) << "casts nothing, so no depth";

    // One sample in the middle of each half, away from the edges of the quads.
    const INT32 left = WIDTH / 4, right = WIDTH * 3 / 4, middle = HEIGHT / 2;
    // Only the depth is kept.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0));

    // The pass draws both meshes, as the counts show. It is the depth test on the device, and not
    // a choice made by the pass, that keeps the right quad white.
    DrawStatic(*fog_pass, {laid.Get(), bare.Get()});
    EXPECT_EQ(laid->DrawCount, 2);
    EXPECT_EQ(bare->DrawCount, 1);
    std::vector<std::uint8_t> pixels = ReadBack();
    const std::uint32_t once = GetPixel(pixels, left, middle);
    // White keeps half of its red and green, 255 * 0.5 = 127.5, while blue gets the fog's share
    // added and ends at 255. The tolerance of 3 allows for rounding.
    EXPECT_NEAR(INT32((once >> 16) & 0xFF), 128, 3) << "half white, half blue";
    EXPECT_NEAR(INT32((once >> 8) & 0xFF), 128, 3);
    EXPECT_EQ(once & 0xFF, 0xFFu);
    EXPECT_EQ(GetPixel(pixels, right, middle) & 0xFFFFFF, 0xFFFFFFu) << "no stored depth there";
    EXPECT_EQ(GRAPHIC_RENDER_STATE_CACHE::Get().ZWrite, 0);

    // Were depth written by the first run, the right quad would now match its own depth and turn
    // blue.
    DrawStatic(*fog_pass, {laid.Get(), bare.Get()});
    pixels = ReadBack();
    const std::uint32_t twice = GetPixel(pixels, left, middle);
    // Red is halved again, from about 128 to about 64, because the fog left the stored depth
    // unchanged.
    EXPECT_NEAR(INT32((twice >> 16) & 0xFF), 64, 3) << "the same depth matches again";
    EXPECT_EQ(GetPixel(pixels, right, middle) & 0xFFFFFF, 0xFFFFFFu) << "the first fog wrote no depth";
}
