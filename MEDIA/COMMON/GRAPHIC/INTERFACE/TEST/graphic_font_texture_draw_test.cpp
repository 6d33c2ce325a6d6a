#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_dds_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The atlas texel at (x, y), as 0xAARRGGBB: red counts the columns, green the rows.
UINT32 GetAtlasColor(INT32 x, INT32 y)
{
    return 0xFF000000u | UINT32(x * 4) << 16 | UINT32(y * 4) << 8 | 0x40u;
}

// A font read from its file, whose atlas is a generated 64 x 64 DDS file, drawn on the GL
// device.
class GraphicFontTextureDrawTest : public GraphicTextureDrawTest
{
protected:
    // Writes the atlas "glyphs.dds" and the font file "atlas_12.fnt" naming it, mounts them at
    // the root and reads the font.
    GRAPHIC_FONT_REF ReadAtlasFont()
    {
        Folder.WriteFile("fonts/.keep", "");
        const COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file = MakeTestDdsFile(64, 64);
        for (INT32 y = 0; y < 64; ++y)
        {
            for (INT32 x = 0; x < 64; ++x)
            {
                UINT8 *texel = file->GetData() + (y * 64 + x) * 4;
                const UINT32 color = GetAtlasColor(x, y);
                for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
                    texel[byte_index] = UINT8(color >> (8 * byte_index));
            }
        }
        file->SaveTo(Folder.GetPhysicalPath("fonts/glyphs.dds"));

        GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
        font->FontData = new GRAPHIC_FONT_DATA();
        font->FontImagePath = "FONTS\\glyphs.tga";
        TEST_MEMORY_STREAM stream;
        stream.OpenMetaOutput(false);
        GRAPHIC_FONT_REF::GetStaticMetaType()->Serialize(&font, stream);
        stream.Close();
        Folder.WriteBytes("fonts/atlas_12.fnt", stream.Bytes);

        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("fonts\\"), false,
                                                             true, false, true, false);
        GRAPHIC_FONT_REF read = GRAPHIC_FONT_POOL::ReadFontFile(PRIMITIVE_TEXT("atlas_12.fnt"));
        EXPECT_EQ(TakePendingErrorMessage(), "");
        return read;
    }

    // Draws the texture over the whole back buffer with its tiling, one texel per pixel, u
    // starting at first_u.
    void Draw(GRAPHIC_TEXTURE &texture, float first_u)
    {
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE));
        ASSERT_TRUE(Device->SetVertexDeclaration(Declaration));
        ASSERT_TRUE(Device->SetProgram(Program));
        texture.Select(0);
        // The sampler takes the texture's own tiling, as the shaders that bind it will.
        ASSERT_TRUE(
            Device->SetSamplerState(0, HOST_SAMPLER_U_TILING, UINT32(texture.TextureStates.UTilingMode)));
        ASSERT_TRUE(
            Device->SetSamplerState(0, HOST_SAMPLER_V_TILING, UINT32(texture.TextureStates.VTilingMode)));
        const float last_u = first_u + float(WIDTH) / 64.0f;
        const float last_v = float(HEIGHT) / 64.0f;
        const GRAPHIC_TEST_TEXTURED_VERTEX quad[4] = {{-1, 1, 0.5f, first_u, 0},
                                                      {1, 1, 0.5f, last_u, 0},
                                                      {-1, -1, 0.5f, first_u, last_v},
                                                      {1, -1, 0.5f, last_u, last_v}};
        ASSERT_TRUE(Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad,
                                              sizeof(GRAPHIC_TEST_TEXTURED_VERTEX)));
    }

    PERSISTENT_TEST_FOLDER Folder;
};
} // namespace

TEST_F(GraphicFontTextureDrawTest, TheAtlasDrawnOneToOneShowsItsTexelsAndClampsBeyondItsEdge)
{
    GRAPHIC_FONT_REF font = ReadAtlasFont();
    ASSERT_FALSE(font.IsNull());
    GRAPHIC_TEXTURE *texture = font->GetTexture();
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->GetDeviceTexture(), 0u) << "made when the font was read";
    EXPECT_EQ(font->GetTextureWidth(), 64u);
    EXPECT_EQ(font->GetTextureHeight(), 64u);
    EXPECT_EQ(font->GetTexture(), texture) << "loaded once";

    Draw(*texture, 0.0f);
    std::vector<std::uint8_t> pixels = ReadBack();
    const INT32 texels[][2] = {{0, 0}, {63, 0}, {0, 47}, {17, 42}, {63, 47}};
    for (const INT32(&texel)[2] : texels)
        EXPECT_EQ(GetPixel(pixels, texel[0], texel[1]), GetAtlasColor(texel[0], texel[1]))
            << texel[0] << " " << texel[1];

    // u runs from 0.5 to 1.5: the right half samples the edge column.
    Draw(*texture, 0.5f);
    pixels = ReadBack();
    EXPECT_EQ(GetPixel(pixels, 10, 5), GetAtlasColor(42, 5));
    for (INT32 x : {32, 40, 63})
        EXPECT_EQ(GetPixel(pixels, x, 5), GetAtlasColor(63, 5)) << x;
}
