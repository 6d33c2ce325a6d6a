/*
 * Draws coloured quads through a render target's node tables on a real GL device and checks the
 * resulting pixels. AddQuad wraps a mesh in a node and hands it to the target, which files it by
 * its shader. DrawFrame clears, lets the target draw its tables between Begin and End, and copies
 * the back buffer into Pixels, so it must run before GetPixel. While drawing, each mesh takes the
 * device from the graphic system and the world matrix from the current target, so both must be set
 * first.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/TEST/host_test_video.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>

namespace
{
const HOST_VERTEX_ELEMENT POSITION_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};

// A flat quad of one colour (0xAARRGGBB) in clip space, placed by the current target's world
// matrix; its shader's blending decides whether it blends by its alpha.
class TEST_QUAD_MESH : public GRAPHIC_MESH
{
public:
    TEST_QUAD_MESH(UINT32 color, REAL32 left, REAL32 top, REAL32 right, REAL32 bottom, REAL32 z,
                   HOST_DECLARATION_HANDLE declaration)
        : Color(color), Left(left), Top(top), Right(right), Bottom(bottom), Z(z), Declaration(declaration)
    {
    }
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        const bool it_blends = !Shader.IsNull() && Shader->HasBlending();
        // Set on every draw, since render states persist on the device and the previous quad may
        // have left the opposite setting.
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, it_blends ? 1 : 0);
        device->SetRenderState(HOST_RENDER_STATE_SOURCE_BLEND, HOST_BLEND_SOURCE_ALPHA);
        device->SetRenderState(HOST_RENDER_STATE_DESTINATION_BLEND, HOST_BLEND_INVERSE_SOURCE_ALPHA);
        device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, Color);
        HOST_MATRIX world;
        // The matrix is read at draw time, so the render pass must have stored this drawable's
        // transform in the current target before it calls here.
        std::memcpy(world.Value, &GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix,
                    sizeof(world.Value));
        device->SetTransform(HOST_TRANSFORM_WORLD, world);
        device->SetProgram(0);
        device->SetVertexDeclaration(Declaration);
        const float quad[4][3] = {{Left, Top, Z}, {Right, Top, Z}, {Left, Bottom, Z}, {Right, Bottom, Z}};
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(quad[0]));
    }

    UINT32 Color;
    REAL32 Left, Top, Right, Bottom, Z;
    HOST_DECLARATION_HANDLE Declaration;
};

// A 256 x 256 back buffer on the GL device of the graphic system, a target made current with a
// camera, and quads drawn through the target's tables.
class GraphicRenderTargetDrawTest : public testing::Test
{
protected:
    static constexpr INT32 SIZE = 256;

    void SetUp() override
    {
        UseOffscreenVideoForTests();
        Window = CreateHostWindow("render target test", "DizaTest", SIZE, SIZE);
        ASSERT_NE(Window, nullptr) << GetHostWindowErrorText();
        std::string error_text;
        Device = CreateHostGlDevice(Window, HOST_PRESENTATION(), error_text);
        ASSERT_NE(Device, nullptr) << error_text;
        KeepGlDriverLoaded();
        // The meshes fetch the device from the graphic system, so it has to be registered there
        // before anything is drawn.
        GRAPHIC_SYSTEM::SetDevice(Device);
        Device->Enter();
        ASSERT_TRUE(Device->CreateVertexDeclaration(POSITION_ELEMENTS, 1, Declaration));
        HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
        Device->SetTransform(HOST_TRANSFORM_PROJECTION, identity);
        Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        // Depth testing makes a wrong order visible: if the nearer blended quad were drawn first,
        // it would write its depth and the farther opaque quad would fail the test beneath it.
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 1);
        Device->SetRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE, 1);
        Device->SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, HOST_COMPARE_LESS_EQUAL);
        Previous = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
        Camera = new SPATIAL_PERSPECTIVE_CAMERA;
        Target.PushCamera(Camera.Get());
        // With normal +z and distance 0, a transparent node's depth from the camera is simply the
        // z of its sphere's centre.
        Camera->Frustum.Value.PlaneArray[0] = GEOMETRIC_PLANE(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), 0.0f);
        Target.SetViewport(0, 0, SIZE, SIZE);
        GlassShader = new TEST_RENDER_SHADER(true);
        PlainShader = new TEST_RENDER_SHADER(false);
    }
    void TearDown() override
    {
        // Target is a member of the fixture, so it must stop being the current target before it is
        // destroyed.
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Previous);
        if (Device != nullptr)
        {
            Device->ReleaseVertexDeclaration(Declaration);
            Device->Leave();
        }
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        // The window goes last, after the device that was created on it has been left and taken
        // from the graphic system.
        DestroyHostWindow(Window);
    }

    // Adds a node of a quad drawn with the shader.
    TEST_QUAD_MESH &AddQuad(GRAPHIC_SHADER *shader, UINT32 color, REAL32 left, REAL32 top, REAL32 right,
                            REAL32 bottom, REAL32 z)
    {
        COUNTED_REF_TO_<TEST_QUAD_MESH> mesh(
            new TEST_QUAD_MESH(color, left, top, right, bottom, z, Declaration));
        mesh->Shader = shader;
        mesh->RootBoundingSphere.Center = MATH_VECTOR_3(0.0f, 0.0f, z);
        // Growing a deque at its end does not move its elements, so the node references handed to
        // the target stay valid as more quads are added.
        TEST_RENDER_NODE &node = NodeArray.emplace_back(mesh.Get());
        // Set before the node is added, because the opaque table orders its nodes by this
        // identifier.
        node.ShaderIdentifier = shader->GetStateIdentifier();
        Target.AddRenderNode(node);
        return *mesh;
    }

    // Clears the back buffer black and draws the target's frame into it.
    void DrawFrame()
    {
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        Target.Begin();
        Target.RenderNodeTables();
        Target.End();
        // Filled with a value no test expects, so pixels the read left untouched do not pass for
        // drawn ones.
        Pixels.assign(std::size_t(SIZE) * SIZE * 4, 0x5A);
        ASSERT_TRUE(Device->ReadBackBuffer(Pixels.data(), Pixels.size())) << Device->GetErrorText();
    }

    // The pixel at a column and a row from the top, as 0xRRGGBB.
    UINT32 GetPixel(INT32 x, INT32 row_from_top) const
    {
        // The rows are stored from the bottom up and each pixel as blue, green, red, alpha. Column
        // 96 of row 128 is in stored row 127, at byte (127 * 256 + 96) * 4 = 130432.
        const std::uint8_t *pixel =
            &Pixels[(std::size_t(SIZE - 1 - row_from_top) * SIZE + std::size_t(x)) * 4];
        return UINT32(pixel[2]) << 16 | UINT32(pixel[1]) << 8 | pixel[0];
    }

    // Tells whether each channel of the pixel is within 2 of the colour's.
    bool IsNear(UINT32 pixel, UINT32 color) const
    {
        // Compares blue, green and red and leaves alpha out. The margin absorbs rounding in the
        // blend, such as 0x7F against 0x80.
        for (INT32 shift = 0; shift < 24; shift += 8)
            if (std::abs(INT32((pixel >> shift) & 0xFF) - INT32((color >> shift) & 0xFF)) > 2)
                return false;
        return true;
    }

    HOST_WINDOW *Window = nullptr;
    HOST_DEVICE *Device = nullptr;
    HOST_DECLARATION_HANDLE Declaration = 0;
    GRAPHIC_RENDER_TARGET Target;
    GRAPHIC_RENDER_TARGET *Previous = nullptr;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    COUNTED_REF_TO_<GRAPHIC_SHADER> GlassShader;
    COUNTED_REF_TO_<GRAPHIC_SHADER> PlainShader;
    std::deque<TEST_RENDER_NODE> NodeArray;
    std::vector<std::uint8_t> Pixels;
};
} // namespace

TEST_F(GraphicRenderTargetDrawTest, TheTransparentQuadBlendsOverTheOpaqueOneBehindIt)
{
    // The blue one is added first; the tables still draw the red one first.
    AddQuad(GlassShader.Get(), 0x800000FF, -0.5f, 0.5f, 0.5f, -0.5f, 0.4f);
    // Clip x from -1 to 0 covers columns 0 to 127, and the blue quad's -0.5 to 0.5 covers columns
    // and rows 64 to 191. The sampled columns 32, 96, 160 and 224 therefore meet red, both, blue
    // and neither.
    AddQuad(PlainShader.Get(), 0xFFFF0000, -1.0f, 1.0f, 0.0f, -1.0f, 0.6f);
    DrawFrame();
    EXPECT_PRED2([this](UINT32 pixel, UINT32 color) { return IsNear(pixel, color); }, GetPixel(32, 128),
                 0xFF0000u)
        << "red alone";
    // Alpha 0x80 is 128 / 255, so blue contributes 128 (0x80) and red keeps 255 - 128 = 127
    // (0x7F).
    EXPECT_PRED2([this](UINT32 pixel, UINT32 color) { return IsNear(pixel, color); }, GetPixel(96, 128),
                 0x7F0080u)
        << "blue over red";
    EXPECT_PRED2([this](UINT32 pixel, UINT32 color) { return IsNear(pixel, color); }, GetPixel(160, 128),
                 0x000080u)
        << "blue over the clear colour";
    EXPECT_EQ(GetPixel(224, 128), 0x000000u) << "the clear colour";
    EXPECT_EQ(GetPixel(96, 32), 0xFF0000u) << "red above the blue quad";
}

TEST_F(GraphicRenderTargetDrawTest, ViewportsAndTransformsPlaceTheQuads)
{
    // The whole clip space in a 64 x 64 viewport covers only the top-left 64 x 64 pixels.
    Target.SetViewport(0, 0, 64, 64);
    AddQuad(PlainShader.Get(), 0xFF00FF00, -1.0f, 1.0f, 1.0f, -1.0f, 0.5f);
    DrawFrame();
    EXPECT_EQ(GetPixel(0, 0), 0x00FF00u);
    EXPECT_EQ(GetPixel(63, 63), 0x00FF00u);
    EXPECT_EQ(GetPixel(64, 10), 0x000000u);
    EXPECT_EQ(GetPixel(10, 64), 0x000000u);
    EXPECT_EQ(GetPixel(200, 200), 0x000000u);

    // A quad over columns 0 to 63, moved by a quarter of the clip space: columns 32 to 95.
    Target.SetViewport(0, 0, SIZE, SIZE);
    VARIABLE_TRANSFORM_MATRIX placement;
    placement.Value = MATH_MATRIX_4X4::Identity;
    // The translation sits in the fourth row. Clip space is 2 units wide over 256 pixels, so 0.25
    // moves the quad by 32 columns.
    placement.Value.Element[3][0] = 0.25f;
    TEST_QUAD_MESH &moved = AddQuad(PlainShader.Get(), 0xFF00FF00, -1.0f, 1.0f, -0.5f, -1.0f, 0.5f);
    // Binding after the node was added still works, since the transform is read when the node is
    // drawn. The first quad is not drawn again, because drawing a frame empties the tables.
    moved.Transform.Bind(placement);
    DrawFrame();
    EXPECT_EQ(GetPixel(31, 100), 0x000000u);
    EXPECT_EQ(GetPixel(32, 100), 0x00FF00u);
    EXPECT_EQ(GetPixel(95, 100), 0x00FF00u);
    EXPECT_EQ(GetPixel(96, 100), 0x000000u);
    // The mesh lives on in NodeArray after this local matrix is destroyed, so the binding has to
    // be undone first.
    moved.Transform.Unbind();
}
