/*
 * Checks textures by what they put on the screen: a DDS file is built in memory with known
 * colours, saved to a test folder, mounted, turned into a texture, drawn as a quad and read back
 * pixel by pixel. The fixture adds the mounting and drawing steps to the device set-up of its
 * base. The tests cover the choice of mipmap level, the decoding of compressed blocks, and a
 * texture that has gone through a saved and loaded pool file.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_dds_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The colour of a level of the A8R8G8B8 chain, as 0xAARRGGBB.
UINT32 GetLevelColor(INT32 level)
{
    // Seven colours for levels 0 to 6; the index is not checked, so a longer chain needs more
    // entries here.
    const UINT32 colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                             0xFF00FFFF, 0xFFFF00FF, 0xFF808080};
    return colors[level];
}

// Textures made from generated DDS files on the GL device and drawn as quads.
class Graphic2dTextureDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        // A failed ASSERT in the base returns from the base's SetUp alone, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        // Starts from no mounts, so that paths left by an earlier test cannot answer for this one.
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        // Writing a placeholder file makes sure the folder exists before a texture file is saved
        // into it.
        Folder.WriteFile("menus/.keep", "");
    }

    // Writes the file under "MENUS\" and returns a texture of it, created.
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> MakeTexture(GRAPHIC_DDS_FILE &file, const std::string &name)
    {
        file.SaveTo(Folder.GetPhysicalPath("menus/" + name));
        // Mounting afresh each time lets a test call MakeTexture more than once without stacking
        // mounts of the same name.
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("MENUS\\", Folder.GetPhysicalPath("menus\\"),
                                                             false, true, false, true, false);
        COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture(new GRAPHIC_2D_TEXTURE());
        texture->AttachSurfaceFile(PRIMITIVE_TEXT(("MENUS\\" + name).c_str()));
        texture->Create();
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_EQ(TakePendingErrorMessage(), "");
        return texture;
    }

    // Draws the texture at the top left corner of the back buffer over width x height pixels.
    void Draw(GRAPHIC_TEXTURE &texture, INT32 width, INT32 height)
    {
        // Clearing to opaque black lets the tests tell pixels outside the quad from drawn ones. A
        // failing ASSERT leaves Draw alone; the calling test goes on.
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        // With culling off, the winding of the strip does not matter.
        ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE));
        ASSERT_TRUE(Device->SetVertexDeclaration(Declaration));
        ASSERT_TRUE(Device->SetProgram(Program));
        texture.Select(0);
        // Set after Select so that this filter is in force for the draw. The exact colours
        // expected by the tests need one level to be sampled, not a blend of two.
        ASSERT_TRUE(
            Device->SetSamplerState(0, HOST_SAMPLER_MINIFICATION_FILTER, HOST_FILTER_LINEAR_NEAREST_MIPMAP));
        // Maps pixels to the range -1 to 1, with y pointing up: a width of WIDTH / 2 puts the
        // right edge at 0, and a height of HEIGHT / 4 puts the bottom edge at 0.5.
        const float right = -1.0f + 2.0f * float(width) / float(WIDTH);
        const float bottom = 1.0f - 2.0f * float(height) / float(HEIGHT);
        // Strip order is top left, top right, bottom left, bottom right, which makes two
        // triangles. Texture coordinates run from 0 to 1, so the whole texture is squeezed into
        // the quad whatever its size.
        const GRAPHIC_TEST_TEXTURED_VERTEX quad[4] = {{-1, 1, 0.5f, 0, 0},
                                                      {right, 1, 0.5f, 1, 0},
                                                      {-1, bottom, 0.5f, 0, 1},
                                                      {right, bottom, 0.5f, 1, 1}};
        ASSERT_TRUE(Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad,
                                              sizeof(GRAPHIC_TEST_TEXTURED_VERTEX)));
    }

    PERSISTENT_TEST_FOLDER Folder;
};

TEST_F(Graphic2dTextureDrawTest, EveryLevelOfAnUncompressedChainShowsItsOwnColour)
{
    // 64 x 32 halves to 32 x 16, 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1: seven levels.
    const COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file = MakeTestDdsFile(64, 32, 7);
    for (INT32 level = 0; level < 7; ++level)
    {
        UINT8 *bytes = file->GetLevelOffset(level);
        ASSERT_NE(bytes, nullptr);
        const UINT32 color = GetLevelColor(level);
        for (UINT32 index = 0; index < file->GetLevelByteCountOf(level); index += 4)
        {
            // The lowest byte comes first, so the file holds blue, green, red, alpha: 0xFFFF0000
            // is stored as 00 00 FF FF.
            bytes[index] = UINT8(color);
            bytes[index + 1] = UINT8(color >> 8);
            bytes[index + 2] = UINT8(color >> 16);
            bytes[index + 3] = UINT8(color >> 24);
        }
    }
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture = MakeTexture(*file, "chain.dds");
    ASSERT_NE(texture->GetDeviceTexture(), 0u);
    EXPECT_EQ(Device->GetTextureLevelCount(texture->GetDeviceTexture()), 7);

    // Drawn 1:1 the quad shows level 0; at half and quarter size the next levels.
    const INT32 sizes[][3] = {{64, 32, 0}, {32, 16, 1}, {16, 8, 2}};
    for (const INT32(&size)[3] : sizes)
    {
        // The level follows from texels per pixel: 64 texels over 32 pixels is 2, whose base-2
        // logarithm is level 1; over 16 pixels it is 4, level 2.
        Draw(*texture, size[0], size[1]);
        const std::vector<std::uint8_t> pixels = ReadBack();
        // The first and last covered pixels must show the level's colour, and the pixel just below
        // the quad must still be the clear colour, which proves the drawn size.
        EXPECT_EQ(GetPixel(pixels, 0, 0), GetLevelColor(size[2])) << size[0];
        EXPECT_EQ(GetPixel(pixels, size[0] - 1, size[1] - 1), GetLevelColor(size[2])) << size[0];
        EXPECT_EQ(GetPixel(pixels, 0, size[1]), 0xFF000000u) << size[0];
    }
}

TEST_F(Graphic2dTextureDrawTest, ACompressedFileShowsTheColoursOfItsBlocks)
{
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
    file->Header.Width = 8;
    file->Header.Height = 8;
    file->SetPixelFormat(0, false, true, 0);
    file->SetMipmapCount(1);
    file->AllocateData();
    // 8 x 8 pixels are 2 x 2 blocks of 4 x 4, at 8 bytes each.
    ASSERT_EQ(file->GetDataByteCount(), 32);
    // Four blocks, each of one R5G6B5 colour (both ends equal, every index 0): red, green, blue, white.
    const UINT16 colors[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    for (INT32 block = 0; block < 4; ++block)
    {
        UINT8 *bytes = file->GetData() + block * 8;
        for (INT32 end = 0; end < 2; ++end)
        {
            // Bytes 0 to 3 of a block hold the two end colours, low byte first: 0xF800 is stored
            // as 00 F8.
            bytes[end * 2] = UINT8(colors[block]);
            bytes[end * 2 + 1] = UINT8(colors[block] >> 8);
        }
        // The last four bytes hold sixteen 2-bit indices. Zero picks the first end colour for
        // every pixel, so the mode that equal ends select makes no difference.
        for (INT32 index = 4; index < 8; ++index)
            bytes[index] = 0;
    }
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture = MakeTexture(*file, "blocks.dds");
    ASSERT_NE(texture->GetDeviceTexture(), 0u);
    Draw(*texture, 8, 8);
    const std::vector<std::uint8_t> pixels = ReadBack();
    // Blocks are stored row by row, so green is top right and blue bottom left. At 1:1 each sample
    // lies inside its own 4 x 4 block, and full 5- or 6-bit channels widen to 0xFF.
    EXPECT_EQ(GetPixel(pixels, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(GetPixel(pixels, 6, 1), 0xFF00FF00u);
    EXPECT_EQ(GetPixel(pixels, 1, 6), 0xFF0000FFu);
    EXPECT_EQ(GetPixel(pixels, 6, 6), 0xFFFFFFFFu);
}
} // namespace

TEST_F(Graphic2dTextureDrawTest, ATextureOfALoadedPoolFileShowsItsPixels)
{
    const COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file = MakeTestDdsFile(8, 8);
    // The left half red, the right half blue.
    for (INT32 pixel = 0; pixel < 64; ++pixel)
    {
        // The column is the pixel number modulo 8: columns 0 to 3 are red, 4 to 7 blue.
        const UINT32 color = pixel % 8 < 4 ? 0xFFFF0000u : 0xFF0000FFu;
        for (INT32 byte = 0; byte < 4; ++byte)
            file->GetData()[pixel * 4 + byte] = UINT8(color >> (8 * byte));
    }
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture = MakeTexture(*file, "logo.dds");
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> saved(new GRAPHIC_TEXTURE_POOL());
    GRAPHIC_TEXTURE_POOL_KEY key;
    key.KeyText = "runtime/logo";
    saved->Table.GetOrAddValue(key) = GRAPHIC_TEXTURE_REF(texture.Get());
    // The group name gives the saved file its name, which is why the load below asks for
    // save/runtime.
    saved->GroupName = "runtime";
    Folder.WriteFile("save/.keep", "");
    saved->Save(Folder.GetPhysicalPath("save/"));
    ASSERT_EQ(TakePendingErrorMessage(), "");
    // Gives up the original's device texture, so the drawing below has to come from the loaded
    // one.
    texture->ReleaseDeviceTexture();

    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> loaded(new GRAPHIC_TEXTURE_POOL());
    loaded->Load(Folder.GetPhysicalPath("save/runtime"));
    ASSERT_EQ(TakePendingErrorMessage(), "");
    // Asserted first because GetOrAddValue would add an entry for a missing key and hide the
    // failure.
    ASSERT_TRUE(loaded->Table.HasKey(key));
    GRAPHIC_TEXTURE &loaded_texture = *loaded->Table.GetOrAddValue(key);
    // The loaded texture must be an object of its own, not the saved one handed back.
    EXPECT_NE(&loaded_texture, texture.Get());
    // The test makes no Create call on the loaded texture, so the device texture must come from
    // loading or from asking for it.
    ASSERT_NE(loaded_texture.GetDeviceTexture(), 0u);
    Draw(loaded_texture, 8, 8);
    const std::vector<std::uint8_t> pixels = ReadBack();
    EXPECT_EQ(GetPixel(pixels, 0, 0), 0xFFFF0000u);
    // Columns 3 and 4 lie on either side of the colour change, and column 8 is the first one
    // beyond the quad, so a shift by one pixel would fail.
    EXPECT_EQ(GetPixel(pixels, 3, 7), 0xFFFF0000u);
    EXPECT_EQ(GetPixel(pixels, 4, 0), 0xFF0000FFu);
    EXPECT_EQ(GetPixel(pixels, 7, 7), 0xFF0000FFu);
    EXPECT_EQ(GetPixel(pixels, 8, 0), 0xFF000000u);
}
