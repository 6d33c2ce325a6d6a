/*
 * Draws flat caster squares and flat floors through the projective and the fake shadow pass, then
 * reads the back buffer to see how far the floor darkened. A draw test builds a model with its
 * shadow resources, calls Render so that the passes land in the current target Scene, clears that
 * frame, and then hands the model's own pass a cluster table holding the floors. The floor starts
 * white, so a red value of 255 means untouched and about 128 means shadowed once. The fixture
 * replaces the global pools and the cached render states, and TearDown puts the earlier ones back.
 */
#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_fake_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_projective_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// One three-float position at offset 0, which matches a row of LEVEL_SQUARE_MESH::Square; the draw
// uses sizeof(Square[0]), 12 bytes, as the stride, so the two must change together.
const HOST_VERTEX_ELEMENT POSITION_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};

// A level square of positions at the height, from -size to size on x and z, drawn from user
// memory with both faces.
class LEVEL_SQUARE_MESH : public GRAPHIC_MESH
{
public:
    // The size is a half extent: 0.5 gives a square from -0.5 to 0.5. The corners run in strip
    // order, the two at -z and then the two at +z, so that triangles 0-1-2 and 1-2-3 cover the
    // square; listing them around the edge would leave part of it open.
    LEVEL_SQUARE_MESH(HOST_DECLARATION_HANDLE declaration, float size, float height, bool it_casts,
                      bool it_receives)
        : Declaration(declaration), Square{{-size, height, -size},
                                           {size, height, -size},
                                           {-size, height, size},
                                           {size, height, size}}
    {
        Shader = new GRAPHIC_RENDERSTATE_SHADER;
        Shader->CastShadows = it_casts;
        Shader->ReceiveShadows = it_receives;
        // The box gets 0.1 above and below the square so that it has some thickness: a square at
        // height 1 is bounded from y 0.9 to 1.1.
        RootBoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(-size, height - 0.1f, -size),
                                        MATH_VECTOR_3(size, height + 0.1f, size));
    }
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        // Culling is turned off at draw time, so the square shows whichever way its strip winds
        // when seen from the light or from the camera.
        device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        device->SetVertexDeclaration(Declaration);
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Square, sizeof(Square[0]));
        // The count lets a test tell a mesh that a pass skipped from one that was drawn without
        // changing a pixel.
        ++DrawCount;
    }

    HOST_DECLARATION_HANDLE Declaration;
    // Read afresh at each draw, so a corner moved after construction shows at the next one.
    // RootBoundingBox is set once in the constructor and does not follow.
    float Square[4][3];
    INT32 DrawCount = 0;
};

// A calculator whose main light lies 4 above the point asked about, a little aside.
class ABOVE_LIGHT_CALCULATOR : public GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR
{
public:
    void GetMainLightPosition(const MATH_VECTOR_3 &position, INT32, MATH_VECTOR_3 &result) override
    {
        // For a point at (0, 1, 0) the light is at (0, 5, 0.4). The expected shadow positions in
        // the tests are worked out from this offset, so changing it moves them.
        result = position + MATH_VECTOR_3(0.0f, 4.0f, 0.4f);
    }
};

// The GL device with the shadow effects and a grey 4 x 4 "fake_shadow.dds" mounted at the root,
// a surface pool of the test's own, and a current target over the back buffer whose camera
// looks down on the origin from 6 above.
class GraphicModelShadowDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before the device is used.
        if (HasFatalFailure())
            return;
        // The cache is copied before it is invalidated, so that TearDown can put back what it held
        // before the test.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        InvalidateCachedDeviceStates();
        // With no pool beforehand SavedPool stays null, and TearDown then sets a null instance
        // again.
        if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
            SavedPool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(new GRAPHIC_RENDER_SURFACE_POOL);
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            SavedTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
        GRAPHIC_TEXTURE_POOL::SetInstance(new GRAPHIC_TEXTURE_POOL);
        GRAPHIC_SYSTEM::SetViewportStackEntry(WIDTH, HEIGHT);
        // The effects are copied under their own file names into the folder that becomes the root
        // of the mount below, where the passes can find them by bare name.
        for (const char *name : {GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::EFFECT_FILE_NAME,
                                 GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::EFFECT_FILE_NAME,
                                 GRAPHIC_RENDER_FAKE_SHADOW_PASS::EFFECT_FILE_NAME})
        {
            const std::string effect = ReadProjectEffect(name);
            // An empty text stops SetUp here with the name of the effect, rather than letting a
            // later compile fail with less to go on.
            ASSERT_FALSE(effect.empty()) << name;
            Folder.WriteBytes(std::string("fx/") + name,
                              std::vector<std::uint8_t>(effect.begin(), effect.end()));
        }
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
        file->Header.Width = 4;
        file->Header.Height = 4;
        file->SetPixelFormat(32, true, false, 0);
        file->SetMipmapCount(1);
        file->AllocateData();
        UINT8 *bytes = file->GetLevelOffset(0);
        // 0x80 is 128 out of 255, so a white floor multiplied by this texture comes out at about
        // 128, the value the fake pass test expects.
        for (UINT32 index = 0; index < file->GetLevelByteCountOf(0); ++index)
            bytes[index] = 0x80;
        file->SaveTo(Folder.GetPhysicalPath("fx/fake_shadow.dds"));
        // Mounted with an empty name, so "fake_shadow" needs no folder in front. The effects and
        // the texture are written before this call.
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("fx\\"), false, true,
                                                             false, true, false);
        ASSERT_TRUE(Device->CreateVertexDeclaration(POSITION_ELEMENTS, 1, PositionDeclaration));
        Scene.SetViewport(0, 0, WIDTH, HEIGHT);
        Scene.PushCamera(SceneCamera.Get());
        SceneCamera->ObserverMatrix.ItHasTargetPosition = true;
        // The 0.5 on z keeps the line of sight off the exact vertical, while the target at the
        // origin puts that point in the middle of the picture.
        SceneCamera->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(0.0f, 6.0f, 0.5f));
        SceneCamera->SetTarget(MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
        SceneCamera->PerspectiveMatrix.YAngle.SetValue(1.5f);
        // Has to follow the position, target and angle set above: GetScenePixel reads
        // ObserverProjectionMatrix as it stands and updates nothing itself.
        SceneCamera->UpdateMatrices();
        GRAPHIC_SYSTEM::CountFrame();
    }
    void TearDown() override
    {
        // Lets go of the passes collected in the target before the pools and the device are taken
        // away.
        Scene.ClearFrame();
        // GoogleTest runs TearDown even when SetUp failed, so the device may never have been made.
        if (Device != nullptr)
            Device->ReleaseVertexDeclaration(PositionDeclaration);
        GRAPHIC_TEXTURE_POOL::SetInstance(SavedTexturePool.Get());
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(SavedPool.Get());
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    // A model whose one part holds a caster square 0.5 wide at height 1.
    GRAPHIC_DYNAMIC_MODEL_REF MakeCasterModel(bool it_casts_shadows, bool it_casts_fake_shadow)
    {
        GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
        model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> part(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
        // Hangs the part under the model's root node, which ties its place to that of the model.
        part->SetParentNode(model->RootNode.Get());
        // The caster casts but does not receive, so that the floor is the receiver in these tests.
        COUNTED_REF_TO_<LEVEL_SQUARE_MESH> caster(
            new LEVEL_SQUARE_MESH(PositionDeclaration, 0.5f, 1.0f, true, false));
        part->AddMesh(*caster);
        model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part.Get()));
        model->CastShadows = it_casts_shadows;
        model->CastsFakeShadow = it_casts_fake_shadow;
        model->FakeShadowMapTextureFilename = PRIMITIVE_TEXT("fake_shadow");
        // Called last, once the part, the flags and the texture name are in place. The tests then
        // take ShadowMapTarget, ProjectiveShadowPass and FakeShadowPass from the model.
        model->CreateShadowResources();
        return model;
    }

    // Clears the back buffer white and draws the pass over a floor of one zone.
    void DrawOnWhiteFloor(GRAPHIC_RENDER_PASS &pass, LEVEL_SQUARE_MESH &floor)
    {
        DrawOnWhiteFloor(pass, std::vector<LEVEL_SQUARE_MESH *>{&floor});
    }

    // The same over floors laid one over another in one zone.
    void DrawOnWhiteFloor(GRAPHIC_RENDER_PASS &pass, const std::vector<LEVEL_SQUARE_MESH *> &floors)
    {
        // White makes any darkening measurable, and depth 1.0 is the farthest value, so the floors
        // pass a less-or-equal test. A failed assertion here leaves this helper, not the test that
        // called it.
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFFFFFFFF, 1.0f, 0));
        GRAPHIC_STATIC_CLUSTER_TABLE table;
        // Zone 0 has to be added before GetEntry(0) can be asked for it below.
        table.AddZone(0, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3(0.0f, 0.0f, 0.0f), 1.0f);
        // The entry comes back as a more general type, so it is cast to reach OpaqueMeshTable. The
        // floors are passed by reference and stay owned by the caller.
        for (LEVEL_SQUARE_MESH *floor : floors)
            static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(table.GetEntry(0))
                .OpaqueMeshTable->InsertMesh(*floor, 0);
        pass.RenderStaticOpaque(table);
        // The table is emptied while the caller's floors are still alive.
        table.Reset();
    }

    // The back-buffer pixel (x, row from the top) the scene camera shows the point at.
    void GetScenePixel(const MATH_VECTOR_3 &point, INT32 &x, INT32 &y) const
    {
        // Multiplies the point as a row vector with w = 1, so row 3 of the matrix holds the
        // translation. The point must lie in front of the camera, since the results are divided by
        // clip[3].
        const MATH_MATRIX_4X4 &matrix = SceneCamera->ObserverProjectionMatrix.GetValue();
        REAL32 clip[4];
        for (INT32 column = 0; column < 4; ++column)
            clip[column] = point.X * matrix.Element[0][column] + point.Y * matrix.Element[1][column] +
                           point.Z * matrix.Element[2][column] + matrix.Element[3][column];
        // Maps -1..1 to 0..WIDTH: a clip x of 0 gives WIDTH / 2. The fraction is cut off, not
        // rounded.
        x = INT32((clip[0] / clip[3] + 1.0f) * 0.5f * REAL32(WIDTH));
        // The sign is turned because clip y grows upwards while rows count down from the top: a
        // clip y of 1 after the division gives row 0.
        y = INT32((1.0f - clip[1] / clip[3]) * 0.5f * REAL32(HEIGHT));
    }

    // The red channel at a back-buffer pixel.
    std::uint8_t GetRed(const std::vector<std::uint8_t> &pixels, INT32 x, INT32 y)
    {
        // Red lies in bits 16 to 23 of the pixel value: 0xFF804020 gives 0x80.
        return std::uint8_t((GetPixel(pixels, x, y) >> 16) & 0xFF);
    }

    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    GRAPHIC_RENDER_SURFACE_POOL_REF SavedPool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> SavedTexturePool;
    HOST_DECLARATION_HANDLE PositionDeclaration = 0;
    // The target that Render adds the model's passes to. The tests count and compare them here and
    // clear them before drawing the floor by hand.
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Scene;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> SceneCamera{new SPATIAL_PERSPECTIVE_CAMERA};
};
} // namespace

// Draws nothing: it checks how CreateShadowResources and Initialize set up the shaders, so that a
// broken effect or blend mode shows up apart from the pixel tests.
TEST_F(GraphicModelShadowDrawTest, TheShadowEffectsCompileWithTheirTechniquesAndParameters)
{
    GRAPHIC_DYNAMIC_MODEL_REF model = MakeCasterModel(true, true);
    GRAPHIC_RENDER_PASS *first = model->ShadowMapTarget->GetPass(0);
    // The kind is asserted first because the static_cast below does no check of its own.
    ASSERT_TRUE(first->GetMetaType()->IsKindOf(
        GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::GetStaticMetaType()));
    GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS &to_texture =
        static_cast<GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS &>(*first);
    ASSERT_FALSE(to_texture.ShadowShader.IsNull());
    // The two shaders share one effect and differ by technique, which is why a single host effect
    // is searched for both technique names below.
    EXPECT_EQ(to_texture.AlphaTestShadowShader->Effect.Get(), to_texture.ShadowShader->Effect.Get())
        << "shared";
    EXPECT_STREQ(to_texture.ShadowShader->TechniqueName.GetCharacters(), "ProjectShadow");
    EXPECT_STREQ(to_texture.AlphaTestShadowShader->TechniqueName.GetCharacters(), "ProjectShadowAlphaTest");
    EXPECT_EQ(to_texture.ShadowShader->FaceCullingMode, GRAPHIC_FACE_CULLING_MODE_None);
    EXPECT_EQ(to_texture.AlphaTestShadowShader->FaceCullingMode, GRAPHIC_FACE_CULLING_MODE_Clockwise);
    // The plain shader may use vertex parameter 0 alone, the alpha-tested one 0 and 4. Comparing
    // with a condition also catches a parameter that is wrongly switched on.
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
    {
        EXPECT_EQ(to_texture.ShadowShader->VertexParameterUsage.VertexParameterUsedTable[index], index == 0);
        EXPECT_EQ(to_texture.AlphaTestShadowShader->VertexParameterUsage.VertexParameterUsedTable[index],
                  index == 0 || index == 4);
    }
    HOST_EFFECT *effect = to_texture.ShadowShader->Effect->GetHostEffect();
    ASSERT_NE(effect, nullptr) << "compiled";
    EXPECT_GE(effect->FindTechnique("ProjectShadow"), 0);
    EXPECT_GE(effect->FindTechnique("ProjectShadowAlphaTest"), 0);
    EXPECT_GE(effect->FindParameter("CameraProjection"), 0);
    EXPECT_GE(effect->FindParameter("Texture0"), 0);

    GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS &projective = *model->ProjectiveShadowPass;
    EXPECT_FALSE(projective.Initialize());
    // Both members must hold the same shader, so the checks on the receiver below count for nodes
    // and for static meshes.
    ASSERT_EQ(projective.NodeShader.Get(), projective.StaticShader.Get());
    GRAPHIC_FX_SHADER &receiver = static_cast<GRAPHIC_FX_SHADER &>(*projective.NodeShader);
    effect = receiver.Effect->GetHostEffect();
    ASSERT_NE(effect, nullptr) << "compiled";
    for (const char *parameter : {"CameraProjection", "ClipPlane", "TextureProjection", "ProjectiveTexture"})
        EXPECT_GE(effect->FindParameter(parameter), 0) << parameter;
    // This is the link between the two passes: the receiver has to sample the very texture that
    // the shadow map target draws into.
    EXPECT_EQ(receiver.TextureTable.GetOrAddValue(PRIMITIVE_TEXT("ProjectiveTexture")).Get(),
              model->ShadowMapTarget->Texture.Get());
    // The pass draws receivers again over a finished scene: less-or-equal lets a surface pass at
    // its own depth, and leaving depth unwritten keeps the scene's values.
    EXPECT_FALSE(receiver.DepthWrite);
    EXPECT_EQ(receiver.DepthFunction, GRAPHIC_COMPARE_LessOrEqual);
    EXPECT_TRUE(receiver.Blend);
    // Zero and inverse source colour leave floor * (1 - source): a source of 0 changes nothing,
    // and 0.5 turns 255 into about 128.
    EXPECT_EQ(receiver.SourceBlendFunction, GRAPHIC_BLEND_FUNCTION_Zero);
    EXPECT_EQ(receiver.DestinationBlendFunction, GRAPHIC_BLEND_FUNCTION_InverseSourceColor);

    GRAPHIC_RENDER_FAKE_SHADOW_PASS &fake = *model->FakeShadowPass;
    EXPECT_FALSE(fake.Initialize());
    ASSERT_EQ(fake.Shader->TextureTable.GetItemCount(), 1);
    ASSERT_FALSE(fake.ShadowTexture.IsNull());
    EXPECT_EQ(fake.Shader->TextureTable[0].Get(), fake.ShadowTexture.Get());
    EXPECT_NE(fake.ShadowTexture->GetDeviceTexture(), 0u) << "made from the pool's DDS file";
    // The mask clears the top bit, so the sorting value cannot be negative as a signed 32-bit
    // number: 0x80000005 would become 5.
    EXPECT_EQ(fake.Shader->SortingHashValue, fake.ShadowTexture->GetStateIdentifier() & 0x7FFFFFFF);
    EXPECT_TRUE(fake.Shader->Blend);
    // Here the result is floor * source, the reverse sense of the projective pass: a white texel
    // leaves the floor alone and a black one blackens it.
    EXPECT_EQ(fake.Shader->SourceBlendFunction, GRAPHIC_BLEND_FUNCTION_Zero);
    EXPECT_EQ(fake.Shader->DestinationBlendFunction, GRAPHIC_BLEND_FUNCTION_SourceColor);
    ASSERT_NE(fake.ProjectionShader->Effect->GetHostEffect(), nullptr) << "compiled";
}

TEST_F(GraphicModelShadowDrawTest, ACasterDarkensTheFloorUnderItThroughTheProjectivePass)
{
    // The main light 4 above the model's centre, a little aside; the world has a zone.
    GRAPHIC_WORLD world;
    // Render needs the world and its zone to be in place, so both are set before any model is
    // made. The world is a local, so it is taken out of the current slot again at the end of the
    // test.
    world.MakeCurrent();
    GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
    zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(new GRAPHIC_STATIC_ZONE));
    world.GetStaticWorld().SetZones(zones);
    COUNTED_REF_TO_<ABOVE_LIGHT_CALCULATOR> calculator(new ABOVE_LIGHT_CALCULATOR);
    // SetInstance hands back the calculator it replaces, which is kept so that the end of the test
    // can restore it.
    const GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF former =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(calculator.Get());
    // A mat with areas laid on it takes the shadow once, not once per layer.
    struct CASE
    {
        const char *Name;
        bool ItReceives;
        INT32 LayerCount;
    };
    for (const CASE &test_case : {CASE{"receiver", true, 1}, CASE{"no receiver", false, 1},
                                  CASE{"three receivers laid one over another", true, 3}})
    {
        GRAPHIC_DYNAMIC_MODEL_REF model = MakeCasterModel(true, false);
        // The centre is at the caster's height, which puts the light at (0, 5, 0.4). The radius of
        // 0.8 takes in the corners of the caster, about 0.71 away.
        model->RootBoundingSphere.SetValue(GEOMETRIC_SPHERE(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 0.8f));
        GRAPHIC_SYSTEM::CountFrame();
        model->Render();
        // Each case clears the frame after this check, so the count starts from nothing every time
        // round.
        ASSERT_EQ(Scene.GetPassCount(), 2) << test_case.Name;
        ASSERT_EQ(Scene.GetPass(1), model->ProjectiveShadowPass.Get());
        Scene.ClearFrame();
        // One draw of the caster shows that the shadow texture side worked; a wrong floor pixel
        // further down then points to the receiving side.
        EXPECT_EQ(static_cast<GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS &>(
                      *model->ShadowMapTarget->GetPass(0))
                      .CasterDrawer.DrawCount,
                  1)
            << test_case.Name;

        // The first vector owns the floors and the second gives the bare pointers that
        // DrawOnWhiteFloor takes, so the first must outlive the draw.
        std::vector<COUNTED_REF_TO_<LEVEL_SQUARE_MESH>> layers;
        std::vector<LEVEL_SQUARE_MESH *> floors;
        for (INT32 layer = 0; layer < test_case.LayerCount; ++layer)
        {
            // Each layer is smaller and a little higher than the one before: layer 2 has a half
            // extent of 8 and lies at 0.002. The small steps keep the layers at different depths.
            layers.emplace_back(new LEVEL_SQUARE_MESH(PositionDeclaration, 10.0f - REAL32(layer),
                                                      0.001f * REAL32(layer), false, test_case.ItReceives));
            floors.push_back(layers.back().Get());
        }
        DrawOnWhiteFloor(*model->ProjectiveShadowPass, floors);
        // A floor that does not receive must not be drawn at all, while each of three receivers is
        // drawn once.
        for (LEVEL_SQUARE_MESH *floor : floors)
            EXPECT_EQ(floor->DrawCount, test_case.ItReceives ? 1 : 0) << test_case.Name;
        const std::vector<std::uint8_t> pixels = ReadBack();
        // The middle pixel shows the origin, which lies in the shadow: from the light, the
        // caster's z range of -0.5 to 0.5 lands on the floor at -0.725 to 0.525. One halving takes
        // 255 to about 128; three would leave about 32.
        if (test_case.ItReceives)
            EXPECT_NEAR(GetRed(pixels, WIDTH / 2, HEIGHT / 2), 128, 3)
                << test_case.Name << ": half the light taken";
        else
            EXPECT_EQ(GetRed(pixels, WIDTH / 2, HEIGHT / 2), 255) << test_case.Name;
        // Two pixels near the upper corners, far from the caster, must keep the white of the
        // clear.
        for (const INT32 x : {2, WIDTH - 3})
            EXPECT_EQ(GetRed(pixels, x, 2), 255) << test_case.Name << " beside the shadow";
    }
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(former.Get());
    world.GetStaticWorld().ZoneTable.SetItemCount(0);
    GRAPHIC_WORLD::SetCurrentGraphicWorld(nullptr);
}

// Puts a plain and an alpha-tested caster into one model, so that both go through the same shadow
// texture and the plain one proves that the texture was drawn.
TEST_F(GraphicModelShadowDrawTest, AnAlphaTestedCasterCastsTheShadowOfItsDiffuseTexturesAlpha)
{
    GRAPHIC_WORLD world;
    world.MakeCurrent();
    GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
    zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(new GRAPHIC_STATIC_ZONE));
    world.GetStaticWorld().SetZones(zones);
    COUNTED_REF_TO_<ABOVE_LIGHT_CALCULATOR> calculator(new ABOVE_LIGHT_CALCULATOR);
    const GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF former =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(calculator.Get());
    // A transparent diffuse texture (alpha 0) under an opaque "Texture0".
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
    file->Header.Width = 4;
    file->Header.Height = 4;
    file->SetPixelFormat(32, true, false, 0);
    file->SetMipmapCount(1);
    file->AllocateData();
    for (UINT32 index = 0; index < file->GetLevelByteCountOf(0); ++index)
        file->GetLevelOffset(0)[index] = 0;
    file->SaveTo(Folder.GetPhysicalPath("fx/clear.dds"));
    // clear.dds was written after SetUp mounted the folder, so the mount is made anew with the
    // same arguments before the pool is asked for "clear".
    PERSISTENT_SYSTEM::GetInstance().UnmountAll();
    PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("fx\\"), false, true,
                                                         false, true, false);
    GRAPHIC_TEXTURE_REF clear = GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(PRIMITIVE_TEXT("clear"));
    GRAPHIC_TEXTURE_REF opaque =
        GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(PRIMITIVE_TEXT("fake_shadow"));
    clear->Create();
    opaque->Create();

    // A plain caster at x = -1.5 and an alpha-tested one at x = 1.5, both 1 wide at height 1.
    GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
    model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> part(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    part->SetParentNode(model->RootNode.Get());
    for (const float x : {-1.5f, 1.5f})
    {
        COUNTED_REF_TO_<LEVEL_SQUARE_MESH> caster(
            new LEVEL_SQUARE_MESH(PositionDeclaration, 0.5f, 1.0f, true, false));
        // Binds each corner as a reference to three floats, so the shift changes the mesh itself:
        // the squares then span x from -2 to -1 and from 1 to 2.
        for (float(&corner)[3] : caster->Square)
            corner[0] += x;
        if (x > 0.0f)
        {
            COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER);
            shader->AlphaTest = true;
            // The two textures differ, so an unshadowed floor on this side shows that the alpha
            // came from "DiffuseTexture" and not from "Texture0".
            shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("Texture0")) = opaque;
            shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")) = clear;
            caster->Shader = shader.Get();
        }
        part->AddMesh(*caster);
    }
    model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part.Get()));
    model->CreateShadowResources();
    // The farthest caster corners are at x 2 and z 0.5, about 2.06 from the centre, so a radius of
    // 2.2 takes in both squares.
    model->RootBoundingSphere.SetValue(GEOMETRIC_SPHERE(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 2.2f));
    GRAPHIC_SYSTEM::CountFrame();
    model->Render();
    Scene.ClearFrame();

    COUNTED_REF_TO_<LEVEL_SQUARE_MESH> floor(
        new LEVEL_SQUARE_MESH(PositionDeclaration, 10.0f, 0.0f, false, true));
    DrawOnWhiteFloor(*model->ProjectiveShadowPass, *floor);
    const std::vector<std::uint8_t> pixels = ReadBack();
    // The light at (0, 5, 0.4) throws a caster at height 1 onto the floor 1.25 times as far out.
    INT32 x = 0, y = 0;
    // The light is 5 above the floor and 4 above the caster, which gives 5 / 4 = 1.25. The
    // caster's centre at x -1.5 lands at -1.875, and its z of 0 lands at 0.4 - 0.4 * 1.25 = -0.1.
    GetScenePixel(MATH_VECTOR_3(-1.875f, 0.0f, -0.1f), x, y);
    EXPECT_NEAR(GetRed(pixels, x, y), 128, 3) << "the plain caster's shadow";
    GetScenePixel(MATH_VECTOR_3(1.875f, 0.0f, -0.1f), x, y);
    EXPECT_EQ(GetRed(pixels, x, y), 255) << "the transparent caster casts none";

    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(former.Get());
    world.GetStaticWorld().ZoneTable.SetItemCount(0);
    GRAPHIC_WORLD::SetCurrentGraphicWorld(nullptr);
}

// Needs neither a world nor a light calculator of its own, unlike the projective tests: the
// darkening comes from the fake_shadow texture.
TEST_F(GraphicModelShadowDrawTest, TheFakePassMultipliesTheFloorByItsTextureInsideItsExtents)
{
    // A mat with areas laid on it takes the shadow once, not once per layer.
    struct CASE
    {
        const char *Name;
        bool ItReceives;
        INT32 LayerCount;
    };
    for (const CASE &test_case : {CASE{"receiver", true, 1}, CASE{"no receiver", false, 1},
                                  CASE{"three receivers laid one over another", true, 3}})
    {
        GRAPHIC_DYNAMIC_MODEL_REF model = MakeCasterModel(false, true);
        // Row 3 of the matrix holds the translation, so this lifts the model's transform by 1 on
        // y, above the floor at 0.
        model->TransformRootNode->LocalToWorldTransformMatrix.Value.Element[3][1] = 1.0f;
        model->Render();
        ASSERT_EQ(Scene.GetPassCount(), 2) << test_case.Name;
        EXPECT_EQ(Scene.GetPass(1), model->FakeShadowPass.Get());
        Scene.ClearFrame();

        COUNTED_REF_TO_<LEVEL_SQUARE_MESH> floor(
            new LEVEL_SQUARE_MESH(PositionDeclaration, 10.0f, 0.0f, false, test_case.ItReceives));
        DrawOnWhiteFloor(*model->FakeShadowPass, *floor);
        const std::vector<std::uint8_t> pixels = ReadBack();
        // The texture's 128 out of 255 times white gives 128. Without a receiver the floor keeps
        // 255.
        EXPECT_NEAR(GetRed(pixels, WIDTH / 2, HEIGHT / 2), test_case.ItReceives ? 128 : 255, 3)
            << test_case.Name;
        // A pass that multiplied the whole floor, not just the part inside its extents, would give
        // about 128 at these pixels too.
        for (const INT32 x : {2, WIDTH - 3})
            EXPECT_EQ(GetRed(pixels, x, 2), 255) << test_case.Name << " outside the extents";
    }
}
