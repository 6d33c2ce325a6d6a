/*
 * Draws a red quad through a planar reflection on a real device and judges the result by counting
 * pixels read back from the back buffer. The fixture swaps in its own pools, main target size,
 * camera and effect files, and puts the former ones back at the end. A test adds render nodes to
 * the target that the reflection pool gives for a plane, calls RenderReflections, then draws the
 * resulting texture to the back buffer, either as a full-screen quad or through a floor that
 * samples it. The eye stands slightly above the floor and looks level, so direct images fall in
 * the upper half of the picture and mirrored ones in the lower half.
 */
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_planar_reflection_texture_target_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_planar_reflection_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One position of three floats at offset 0, so the meshes can pass bare float[3] arrays with a
// stride of 12 bytes. The effects read it as a vec4, whose absent w the GL fills with 1, as a
// matrix with translation needs.
const HOST_VERTEX_ELEMENT POSITION_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};

// An upright quad from x = -0.5 to 0.5 and y = 0.5 to 1.5 in the plane z = 0, its front to +z
// (counter-clockwise seen from there), drawn from user memory with the bound culling.
class UPRIGHT_QUAD_MESH : public GRAPHIC_MESH
{
public:
    // The mesh keeps just the handle; the fixture creates the declaration before the mesh and
    // releases it after the mesh is dropped.
    explicit UPRIGHT_QUAD_MESH(HOST_DECLARATION_HANDLE declaration) : Declaration(declaration)
    {
        // The quad is flat, so the box is given a depth of 0.1 to either side of z = 0.
        RootBoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(-0.5f, 0.5f, -0.1f), MATH_VECTOR_3(0.5f, 1.5f, 0.1f));
    }
    void DrawPrimitives() override
    {
        const float triangles[6][3] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 1.5f, 0},
                                       {-0.5f, 0.5f, 0}, {0.5f, 1.5f, 0}, {-0.5f, 1.5f, 0}};
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        device->SetVertexDeclaration(Declaration);
        // Two triangles use all six vertices; the stride is the size of one row of the array, 12
        // bytes.
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, 2, triangles, sizeof(triangles[0]));
    }

    HOST_DECLARATION_HANDLE Declaration;
};

// The fragment colour is constant and at full strength, so it reads back as exactly 0xFF0000,
// which is the value CountRed compares with.
const char RED_EFFECT[] =
    "uniform mat4 CameraProjection;\n"
    "technique ShaderModel30 { pass P0 {\n"
    "vertex { in vec4 Position; void main() { gl_Position = CameraProjection * Position; } }\n"
    "fragment { void main() { FragmentColor = vec4(1.0, 0.0, 0.0, 1.0); } } } }\n";

// A level square of the size at y = 0, both faces drawn.
class FLOOR_MESH : public GRAPHIC_MESH
{
public:
    explicit FLOOR_MESH(HOST_DECLARATION_HANDLE declaration) : Declaration(declaration)
    {
        RootBoundingBox =
            GEOMETRIC_BOX(MATH_VECTOR_3(-20.0f, -0.1f, -20.0f), MATH_VECTOR_3(20.0f, 0.1f, 20.0f));
    }
    void DrawPrimitives() override
    {
        const float square[4][3] = {{-20, 0, -20}, {20, 0, -20}, {-20, 0, 20}, {20, 0, 20}};
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        // Set straight on the device at draw time, so it overrides whatever culling the shader or
        // a reflection has bound. The underside is therefore drawn too, and culling cannot be what
        // keeps the floor out of its own reflection.
        device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        device->SetVertexDeclaration(Declaration);
        // A strip of four vertices gives two triangles, hence the count of 2 where the quad's list
        // needed six vertices.
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, square, sizeof(square[0]));
    }

    HOST_DECLARATION_HANDLE Declaration;
};

// A floor that shows the reflection texture at its screen place, tinted blue: bluer where the
// reflection holds blue, as it would if the floor were drawn into its own reflection.
const char MIRROR_EFFECT[] =
    "uniform mat4 CameraProjection;\n"
    "uniform sampler2D ReflectionTexture;\n"
    "technique ShaderModel30 { pass P0 {\n"
    "vertex { in vec4 Position; out vec4 ScreenPosition;\n"
    "  void main() { gl_Position = CameraProjection * Position; ScreenPosition = gl_Position; } }\n"
    "fragment { in vec4 ScreenPosition;\n"
    "  void main() { vec2 place = ScreenPosition.xy / ScreenPosition.w;\n"
    "    vec4 color = texture(ReflectionTexture, vec2(0.5 + 0.5 * place.x, 0.5 - 0.5 * place.y));\n"
    "    FragmentColor = vec4(color.r, color.g, 0.5 + 0.5 * color.b, 1.0); } } } }\n";

// The GL device, the main target over the back buffer looking along -z from (0, 0.2, 3), a red
// effect mounted, fresh surface and reflection pools.
class GraphicPlanarReflectionDrawTest : public GraphicTextureDrawTest
{
protected:
    // The render state cache is copied before it is forgotten, so TearDown can put it back whole.
    // Both pools are replaced before any target is asked for, so a test starts without targets
    // left by another one.
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
            SavedSurfacePool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(new GRAPHIC_RENDER_SURFACE_POOL);
        if (GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::HasInstance())
            SavedPool = GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance();
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::SetInstance(
            new GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL);
        // Remembered because TearDown may shut the system down only if this fixture started it.
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        GRAPHIC_RENDER_TARGET &main_target = *GRAPHIC_SYSTEM::GetRenderTarget(0);
        SavedViewport[0] = main_target.ViewportXPixelCount.GetValue();
        SavedViewport[1] = main_target.ViewportYPixelCount.GetValue();
        // The main target is given the size of the back buffer that ReadBack and CountRed work on;
        // the former size is kept above for TearDown.
        main_target.SetViewport(0, 0, WIDTH, HEIGHT);
        GRAPHIC_SYSTEM::SetViewportStackEntry(WIDTH, HEIGHT);
        // The effect files must exist and their folder must be mounted before a shader is given
        // its path. The mount has an empty name, so the shaders are found as plain red.fx and
        // mirror.fx.
        Folder.WriteFile("fx/red.fx", RED_EFFECT);
        Folder.WriteFile("fx/mirror.fx", MIRROR_EFFECT);
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("fx\\\\"), false,
                                                             true, false, true, false);
        // Made before the quad at the end of SetUp, because the mesh copies the handle when it is
        // constructed.
        ASSERT_TRUE(Device->CreateVertexDeclaration(POSITION_ELEMENTS, 1, PositionDeclaration));
        // A camera turned by its rotation matrix, which a reflection mirrors.
        Camera->ObserverMatrix.ItHasTargetPosition = false;
        Camera->ObserverMatrix.ItHasRotationMatrix = true;
        Camera->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(0.0f, 0.2f, 3.0f));
        Camera->PerspectiveMatrix.YAngle.SetValue(1.2f);
        Camera->SetNearPlaneDistance(0.1f);
        GRAPHIC_SYSTEM::GetRenderTarget(0)->PushCamera(Camera.Get());
        // Called after position, angle and near plane are set, so the matrices are built from the
        // final values.
        Camera->UpdateMatrices();
        Shader->Effect->SetEffectFilePath(PRIMITIVE_TEXT("red.fx"));
        COUNTED_REF_TO_<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR> projection(
            new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
                GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::MATRIX_TYPE_ObserverProjection));
        projection->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4;
        // The key has to match the uniform's name in the effect text. One evaluator serves the
        // main view and the reflection, so the same shader can draw the quad from either eye.
        Shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) =
            projection.Get();
        // Comes after the file path and the constant table are filled in, since the device
        // resources are built from them.
        Shader->CreateDeviceResources();
        Quad = new UPRIGHT_QUAD_MESH(PositionDeclaration);
        Quad->Shader = Shader.Get();
    }
    // Undoes SetUp largely from the end backwards. The quad goes before the shader it refers to,
    // and the reflection pool is replaced before the surface pool, because its targets hold
    // surfaces.
    void TearDown() override
    {
        Quad.Reset();
        Shader.Reset();
        if (Device != nullptr)
            Device->ReleaseVertexDeclaration(PositionDeclaration);
        // An empty saved reference means there was no pool before the test, and setting it leaves
        // none again.
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::SetInstance(SavedPool.Get());
        GRAPHIC_RENDER_TARGET &main_target = *GRAPHIC_SYSTEM::GetRenderTarget(0);
        main_target.PopCamera();
        main_target.SetViewport(0, 0, SavedViewport[0], SavedViewport[1]);
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(SavedSurfacePool.Get());
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        // The cache has just been overwritten without any device calls, so the cached device
        // states are dropped rather than trusted to match it.
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    // The red channel of the back buffer's pixels in the rows, each column.
    INT32 CountRed(const std::vector<std::uint8_t> &pixels, INT32 first_row, INT32 end_row)
    {
        // Counts pixels in the half-open range first_row to end_row. Alpha is masked off and the
        // colour must be exactly 0xFF0000, so a tinted or blended red does not count.
        INT32 count = 0;
        for (INT32 row = first_row; row < end_row; ++row)
            for (INT32 x = 0; x < WIDTH; ++x)
                count += (GetPixel(pixels, x, row) & 0xFFFFFF) == 0xFF0000u ? 1 : 0;
        return count;
    }

    // Holds the effect files for as long as the test lives.
    PERSISTENT_TEST_FOLDER Folder;
    bool ItStartsTheMainTarget = false;
    INT32 SavedViewport[2] = {};
    // A copy of the whole cache by value, since the cache itself is one shared object that drawing
    // changes.
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    GRAPHIC_RENDER_SURFACE_POOL_REF SavedSurfacePool;
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL_REF SavedPool;
    HOST_DECLARATION_HANDLE PositionDeclaration = 0;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera{new SPATIAL_PERSPECTIVE_CAMERA};
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> Shader{new GRAPHIC_FX_SHADER};
    COUNTED_REF_TO_<UPRIGHT_QUAD_MESH> Quad;
};
} // namespace

TEST_F(GraphicPlanarReflectionDrawTest, AQuadAboveTheFloorShowsMirroredInTheReflectionAndNotOnTheBackBuffer)
{
    // Checked first, because an effect that failed to compile would make the later zero counts
    // pass for the wrong reason.
    ASSERT_TRUE(Shader->Effect->IsCompiled());
    // Seen directly, with the shader's own clockwise culling, the quad shows above the middle.
    GRAPHIC_RENDER_TARGET *previous =
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(GRAPHIC_SYSTEM::GetRenderTarget(0));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    Quad->Render();
    std::vector<std::uint8_t> pixels = ReadBack();
    EXPECT_GT(CountRed(pixels, 0, HEIGHT / 2), 0) << "front-facing";
    // Starts one row past the middle, leaving row HEIGHT / 2 out of both counts. The quad's lowest
    // edge is at y = 0.5 and the eye at y = 0.2, so nothing of it should fall below the middle.
    EXPECT_EQ(CountRed(pixels, HEIGHT / 2 + 1, HEIGHT), 0);
    GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(previous);

    // The reflection in the floor y = 0 leaves the back buffer alone.
    const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF target =
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance()->GetReflectionTarget(
            GEOMETRIC_PLANE(MATH_VECTOR_3(0, 1, 0), 0.0f), GEOMETRIC_SPHERE());
    COUNTED_REF_TO_<TEST_RENDER_NODE> node(new TEST_RENDER_NODE(Quad.Get()));
    target->AddRenderNode(*node);
    // Wipes the red of the direct draw, so any red found after RenderReflections must have come
    // from the reflection itself.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance()->RenderReflections();
    pixels = ReadBack();
    EXPECT_EQ(CountRed(pixels, 0, HEIGHT), 0) << "the back buffer is unchanged";

    // The reflection texture, drawn over the back buffer with v = 0 at the top, shows the quad
    // below the middle, where the floor mirrors it.
    // Drawn in clip space: the shader's draws left the camera's transforms on the device.
    const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    for (const std::uint32_t kind : {HOST_TRANSFORM_WORLD, HOST_TRANSFORM_VIEW, HOST_TRANSFORM_PROJECTION})
        Device->SetTransform(kind, identity);
    // Culling, depth test and blending are turned off so that the full-screen quad replaces every
    // pixel with the texture's colour, whatever the earlier draws left set.
    Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
    Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
    Device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
    Device->SetVertexDeclaration(Declaration);
    Device->SetProgram(Program);
    Device->SetTexture(0, target->Surface->GetTexture());
    const GRAPHIC_TEST_TEXTURED_VERTEX quad[4] = {
        {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    ASSERT_TRUE(Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad,
                                          sizeof(GRAPHIC_TEST_TEXTURED_VERTEX)));
    // Unbinds the target's texture, so the device does not keep it in stage 0 after the test.
    Device->SetTexture(0, 0);
    pixels = ReadBack();
    // The mirror image spans y = -1.5 to -0.5, wholly under the eye at y = 0.2, so its red belongs
    // in the lower rows and the upper half must hold none.
    EXPECT_GT(CountRed(pixels, HEIGHT / 2 + 1, HEIGHT), 0) << "mirrored below";
    EXPECT_EQ(CountRed(pixels, 0, HEIGHT / 2), 0);
}

TEST_F(GraphicPlanarReflectionDrawTest, AMirrorFloorShowsTheMirroredQuadAndIsLeftOutOfItsOwnReflection)
{
    COUNTED_REF_TO_<GRAPHIC_PLANAR_REFLECTION_TEXTURE> texture(new GRAPHIC_PLANAR_REFLECTION_TEXTURE);
    texture->ReflectionPlane = GEOMETRIC_PLANE(MATH_VECTOR_3(0, 1, 0), 0.0f);
    // The plane has to be set first, because the pool chooses the target by it.
    texture->AcquireTarget();
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> mirror(new GRAPHIC_FX_SHADER);
    mirror->Effect->SetEffectFilePath(PRIMITIVE_TEXT("mirror.fx"));
    // Shares the evaluator that SetUp made for the red shader, so both effects get their matrix in
    // the same way.
    mirror->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) =
        Shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection"));
    // The name must equal the sampler's in the effect text, or the floor would not sample the
    // reflection.
    mirror->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("ReflectionTexture")) = texture.Get();
    mirror->CreateDeviceResources();
    ASSERT_TRUE(mirror->Effect->IsCompiled());
    EXPECT_TRUE(mirror->NeedsReflectionTexture());
    COUNTED_REF_TO_<FLOOR_MESH> floor(new FLOOR_MESH(PositionDeclaration));
    floor->Shader = mirror.Get();

    // The quad and the floor are both in the reflection's tables.
    GRAPHIC_RENDER_TO_TEXTURE_TARGET &target = *texture->GetTarget();
    COUNTED_REF_TO_<TEST_RENDER_NODE> quad_node(new TEST_RENDER_NODE(Quad.Get()));
    COUNTED_REF_TO_<TEST_RENDER_NODE> floor_node(new TEST_RENDER_NODE(floor.Get()));
    target.AddRenderNode(*quad_node);
    // The floor lies between the mirrored eye at y = -0.2 and the quad above, so drawing it here
    // would both hide the quad and put blue into the texture.
    target.AddRenderNode(*floor_node);
    // Has to run before the floor is drawn, since the floor samples the texture filled here.
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance()->RenderReflections();

    // The view: the floor under the quad.
    GRAPHIC_RENDER_TARGET *previous =
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(GRAPHIC_SYSTEM::GetRenderTarget(0));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    floor->Render();
    const std::vector<std::uint8_t> pixels = ReadBack();
    GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(previous);
    INT32 mirrored = 0, blue_only = 0, doubled = 0;
    // The floor is below the level eye, so it can appear in the lower half only.
    for (INT32 row = HEIGHT / 2 + 1; row < HEIGHT; ++row)
        for (INT32 x = 0; x < WIDTH; ++x)
        {
            const std::uint32_t pixel = GetPixel(pixels, x, row) & 0xFFFFFF;
            // Red texels (1, 0, 0) leave the mirror effect as (1, 0, 0.5): strong red, almost no
            // green.
            mirrored += (pixel >> 16) > 0x80 && ((pixel >> 8) & 0xFF) < 0x20 ? 1 : 0;
            // A black texel gives blue 0.5 + 0.5 * 0 = 0.5, about 0x80; the range allows for
            // rounding. The cleared back buffer has blue 0 and is not counted.
            blue_only += (pixel >> 16) < 0x20 && (pixel & 0xFF) >= 0x7F && (pixel & 0xFF) <= 0xA0 ? 1 : 0;
            // A floor drawn into the reflection would store blue 0.5, which the effect turns into
            // 0.5 + 0.5 * 0.5 = 0.75, about 0xBF and above the limit of 0xA0.
            doubled += (pixel & 0xFF) > 0xA0 ? 1 : 0;
        }
    EXPECT_GT(mirrored, 0) << "the mirrored quad, tinted";
    EXPECT_GT(blue_only, 0) << "the floor elsewhere";
    EXPECT_EQ(doubled, 0) << "no floor inside its own reflection";
}
