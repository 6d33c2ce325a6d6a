/*
 * Draws quads through effect-file shaders on the fixture's device and compares the pixels read
 * back. The fixture writes a small effect file and builds shaders from it with a chosen texture
 * and tint; a shader then renders a quad mesh that draws from its own memory. Because the render
 * state cache is shared by the whole process, it is saved and forgotten before a test and put back
 * after it. One test covers techniques, alpha test and blending; the other covers the world matrix
 * and the position decompression taken from the current render target.
 */
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_projection_matrix.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace
{
// The uniform names are the keys under which shaders are given their tint and texture. The two
// techniques differ in whether the texture counts, so a pixel shows which of them drew it.
const char EFFECT_TEXT[] =
    "in vec2 TexCoord;\n"
    "uniform vec4 Tint;\n"
    "uniform sampler2D DiffuseTexture;\n"
    "technique ShaderModel30 { pass P0 { fragment { void main() {\n"
    "    FragmentColor = Tint * texture(DiffuseTexture, TexCoord); } } } }\n"
    "technique Flat { pass P0 { fragment { void main() { FragmentColor = Tint; } } } }\n";

// A one-texel texture made on the device.
class TEXEL_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    // The handle stays 0 if the device cannot make the texture. The device is kept by reference
    // and used again on destruction, so it must outlive the texture; the tests hold textures in
    // locals, which go before TearDown.
    TEXEL_TEXTURE(HOST_DEVICE &device, UINT32 color) : Device(device)
    {
        if (device.CreateTexture(1, 1, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, Handle))
            device.FillTextureLevel(Handle, 0, 0, &color, sizeof(color));
    }
    ~TEXEL_TEXTURE() override { Device.ReleaseTexture(Handle); }
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return Handle; }

    HOST_DEVICE &Device;
    HOST_TEXTURE_HANDLE Handle = 0;
};

// A quad between two x positions over the whole height, drawn from user memory.
class QUAD_MESH : public GRAPHIC_MESH
{
public:
    QUAD_MESH(HOST_DECLARATION_HANDLE declaration, float left, float right) : Declaration(declaration)
    {
        // Corners run top left, top right, bottom left, bottom right, the order in which a strip
        // of four vertices makes two triangles covering the rectangle.
        const GRAPHIC_TEST_TEXTURED_VERTEX quad[4] = {
            {left, 1, 0.5f, 0, 0}, {right, 1, 0.5f, 1, 0}, {left, -1, 0.5f, 0, 1}, {right, -1, 0.5f, 1, 1}};
        std::copy(quad, quad + 4, Quad);
    }
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        device->SetVertexDeclaration(Declaration);
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Quad,
                                  sizeof(GRAPHIC_TEST_TEXTURED_VERTEX));
    }

    HOST_DECLARATION_HANDLE Declaration;
    GRAPHIC_TEST_TEXTURED_VERTEX Quad[4];
};

class GraphicFxShaderDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a shader reads it.
        std::ofstream(Folder.Get("lit.fx"), std::ios::binary) << EFFECT_TEXT;
    }
    void TearDown() override
    {
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    // A shader of the effect file, no culling nor depth test, tinted and textured.
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> MakeShader(GRAPHIC_TEXTURE *texture, const MATH_VECTOR_4 &tint)
    {
        // The file path, the constant and the texture are in place before the device resources are
        // made, after which the effect must be compiled. That check is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER());
        shader->Effect->SetEffectFilePath(Folder.GetPhysicalPath("lit.fx"));
        shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Tint")) =
            new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(tint);
        shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")) = texture;
        shader->FaceCulling = false;
        shader->DepthTest = false;
        shader->CreateDeviceResources();
        EXPECT_TRUE(shader->Effect->IsCompiled());
        return shader;
    }

    // Tells whether the pixel is the colour within one step per channel.
    static bool IsNear(UINT32 pixel, UINT32 color)
    {
        // Alpha is compared along with the colours. Channels are made signed before subtracting,
        // so 0x7F against 0x80 differs by 1 and passes, where an unsigned difference would wrap.
        for (INT32 shift = 0; shift < 32; shift += 8)
            if (std::abs(INT32((pixel >> shift) & 0xFF) - INT32((color >> shift) & 0xFF)) > 1)
                return false;
        return true;
    }

    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
};
} // namespace

TEST_F(GraphicFxShaderDrawTest, TheEffectDrawsTexelsTimesItsColourThroughTheShadersStates)
{
    COUNTED_REF_TO_<TEXEL_TEXTURE> orange(new TEXEL_TEXTURE(*Device, 0xFFFF8000u));
    COUNTED_REF_TO_<TEXEL_TEXTURE> faint(new TEXEL_TEXTURE(*Device, 0x64FFFFFFu));
    COUNTED_REF_TO_<TEXEL_TEXTURE> half_blue(new TEXEL_TEXTURE(*Device, 0x800000FFu));
    COUNTED_REF_TO_<QUAD_MESH> left(new QUAD_MESH(Declaration, -1.0f, 0.0f));
    COUNTED_REF_TO_<QUAD_MESH> right(new QUAD_MESH(Declaration, 0.0f, 1.0f));
    std::int32_t width = 0, height = 0;
    Device->GetBackBufferSize(width, height);

    // Texel times colour on the left; the same effect's other technique on the right.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF000000u, 1.0f, 0));
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> tinted =
        MakeShader(orange.Get(), MATH_VECTOR_4(1.0f, 0.5f, 1.0f, 1.0f));
    tinted->Render(*left);
    tinted->TechniqueName = PRIMITIVE_TEXT("Flat");
    tinted->Render(*right);
    std::vector<std::uint8_t> pixels = ReadBack();
    // The texel's green of 0x80 times 0.5 gives 0x40, while red stays at 0xFF and blue at 0. The
    // flat technique ignores the texel, so its blue is the tint's full 0xFF and its green is half,
    // 0x7F or 0x80 by rounding.
    EXPECT_TRUE(IsNear(GetPixel(pixels, 2, 2), 0xFFFF4000u)) << std::hex << GetPixel(pixels, 2, 2);
    EXPECT_TRUE(IsNear(GetPixel(pixels, width - 3, 2), 0xFFFF80FFu))
        << std::hex << GetPixel(pixels, width - 3, 2);

    // An alpha of 100 fails the test above one half.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF000000u, 1.0f, 0));
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> tested =
        MakeShader(faint.Get(), MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f));
    tested->AlphaTest = true;
    // The texel's alpha 0x64 is 100, and 100 / 255 is about 0.39, which lies below 0.5 and above
    // 0.25: the left quad is dropped and the right one is drawn.
    tested->AlphaReferenceValue = 0.5f;
    tested->Render(*left);
    tested->AlphaReferenceValue = 0.25f;
    tested->Render(*right);
    pixels = ReadBack();
    EXPECT_EQ(GetPixel(pixels, 2, 2), 0xFF000000u);
    EXPECT_TRUE(IsNear(GetPixel(pixels, width - 3, 2), 0x64FFFFFFu))
        << std::hex << GetPixel(pixels, width - 3, 2);

    // One and one minus source alpha over red.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFFFF0000u, 1.0f, 0));
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> blended =
        MakeShader(half_blue.Get(), MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f));
    blended->Blend = true;
    blended->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    blended->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha;
    blended->Render(*left);
    pixels = ReadBack();
    // The source alpha 0x80 leaves the red behind it a weight of 1 - 128 / 255, about 0.498, so
    // 255 becomes 127 or 0x7F. Blue is added at full weight, and alpha is 128 + 127 = 255.
    EXPECT_TRUE(IsNear(GetPixel(pixels, 2, 2), 0xFF7F00FFu)) << std::hex << GetPixel(pixels, 2, 2);
    EXPECT_EQ(GetPixel(pixels, width - 3, 2), 0xFFFF0000u);
}

TEST_F(GraphicFxShaderDrawTest, EachDrawTakesTheTargetsTransformsAndAStaticZoneDecompressesItsPositions)
{
    COUNTED_REF_TO_<TEXEL_TEXTURE> orange(new TEXEL_TEXTURE(*Device, 0xFFFF8000u));
    COUNTED_REF_TO_<TEXEL_TEXTURE> blue(new TEXEL_TEXTURE(*Device, 0xFF0000FFu));
    COUNTED_REF_TO_<QUAD_MESH> left(new QUAD_MESH(Declaration, -1.0f, 0.0f));
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> dynamic_shader =
        MakeShader(orange.Get(), MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f));
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> static_shader =
        MakeShader(blue.Get(), MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f));
    std::int32_t width = 0, height = 0;
    Device->GetBackBufferSize(width, height);

    // A camera whose view and projection are the identity: where a quad lands is its drawn
    // world matrix alone.
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA());
    target.PushCamera(camera.Get());
    camera->ObserverMatrix.Value = MATH_MATRIX_4X4::Identity;
    camera->GetProjectionMatrix()->Value = MATH_MATRIX_4X4::Identity;

    // The dynamic quad moved by one to the right half.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF000000u, 1.0f, 0));
    target.WorldMatrix = MATH_MATRIX_4X4::Identity;
    target.WorldMatrix.Element[3][0] = 1.0f;
    dynamic_shader->Render(*left);
    // The same quad as a static zone's: stored x from -1 to 0 at scale 2 about -0.5 is drawn
    // from -1 to -0.5, the left quarter.
    target.WorldMatrix = MATH_MATRIX_4X4::Identity;
    target.ItDrawsStaticNodes = true;
    target.ZoneVertexCenter = MATH_VECTOR_3(-0.5f, 0.0f, 0.0f);
    // A stored coordinate is divided by the scale and moved by the centre: -1 / 2 - 0.5 = -1 and 0
    // / 2 - 0.5 = -0.5. The height shrinks to half as well, from -0.5 to 0.5, which is why the
    // middle row is sampled below.
    target.ZoneVertexScale = 2.0f;
    static_shader->Render(*left);
    target.ItDrawsStaticNodes = false;
    target.PopCamera();

    const std::vector<std::uint8_t> pixels = ReadBack();
    const INT32 row = height / 2;
    // Column width / 8 is x = -0.75, inside the static quad; 3 / 8 is -0.25, which the quad would
    // have covered without decompression; 3 / 4 is 0.5, inside the moved one.
    EXPECT_TRUE(IsNear(GetPixel(pixels, width / 8, row), 0xFF0000FFu))
        << std::hex << GetPixel(pixels, width / 8, row);
    EXPECT_EQ(GetPixel(pixels, width * 3 / 8, row), 0xFF000000u)
        << std::hex << GetPixel(pixels, width * 3 / 8, row);
    EXPECT_TRUE(IsNear(GetPixel(pixels, width * 3 / 4, row), 0xFFFF8000u))
        << std::hex << GetPixel(pixels, width * 3 / 4, row);
}
