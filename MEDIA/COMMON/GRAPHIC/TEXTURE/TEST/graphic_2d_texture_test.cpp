/*
 * Runs 2D textures against a recording device and checks both the text lines the device logs and
 * the level bytes it ends up holding. The fixture writes a DDS file to disk, mounts its folder as
 * "MENUS\", and a texture attached to that name loads the file when Create is called. Create and
 * ReleaseDeviceTexture log their device work between an "Enter" and a "Leave" line, while Select
 * logs its binding alone. The log keeps growing during a test, so lines are cleared just before a
 * call whose exact output is compared.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> TEXTURE_REF;

// A folder of DDS files mounted under "MENUS\" and a recording device that textures are made on.
class Graphic2dTextureTest : public RASTER_FILE_TEST
{
protected:
    void SetUp() override
    {
        RASTER_FILE_TEST::SetUp();
        // The placeholder makes the menus folder exist on disk before a test saves a DDS file into
        // it by physical path.
        Folder.WriteFile("menus/.keep", "");
    }
    void TearDown() override { RASTER_FILE_TEST::TearDown(); }

    // Writes a DDS file of the description under the folder, its bytes counting up from the
    // seed, mounts the folder anew and returns the file written.
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> WriteDds(const std::string &name, UINT32 width, UINT32 height,
                                               INT32 bits, bool it_is_compressed, INT32 mipmap_count,
                                               UINT8 seed = 1)
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
        file->Header.Width = width;
        file->Header.Height = height;
        file->SetPixelFormat(bits, !it_is_compressed, it_is_compressed, 0);
        file->SetMipmapCount(mipmap_count);
        // The size, format and mipmap count must be set by now, because the allocation takes no
        // arguments and works out its byte count from them.
        file->AllocateData();
        // The counter is a UINT8 and wraps after 255: with seed 1, byte 254 is 255, byte 255 is 0
        // and byte 256 is 1 again.
        std::iota(file->GetData(), file->GetData() + file->GetDataByteCount(), seed);
        file->SaveTo(Folder.GetPhysicalPath("menus/" + name));
        // Unmounting first keeps mounts from piling up when a test calls this in a loop. The mount
        // follows the save, so the new file is already on disk when the folder is mounted.
        System().UnmountAll();
        System().MountInputDirectory("MENUS\\", Folder.GetPhysicalPath("menus\\"), false, true, false, true,
                                     false);
        // The caller's copy keeps its pixel data, so it can still serve as the expected bytes
        // after a texture has freed its own.
        return file;
    }

    // A texture of the surface file "MENUS\<name>".
    static TEXTURE_REF MakeTexture(const std::string &name)
    {
        TEXTURE_REF texture(new GRAPHIC_2D_TEXTURE());
        // The name is only attached here; the file is read later by Create, which is why a missing
        // file can be attached too.
        texture->AttachSurfaceFile(PRIMITIVE_TEXT(("MENUS\\" + name).c_str()));
        return texture;
    }

    // The bytes the device holds for a level of the texture.
    std::vector<UINT8> GetLevelBytes(HOST_TEXTURE_HANDLE texture, INT32 level)
    {
        void *bytes = nullptr;
        UINT32 byte_count = 0;
        // A failed lock gives an empty vector, which then fails the comparison with real level
        // bytes.
        if (!Device->LockTextureLevel(texture, 0, level, bytes, byte_count))
            return {};
        // The bytes are copied before the unlock, because the pointer is only lent for the time of
        // the lock.
        std::vector<UINT8> copy(static_cast<UINT8 *>(bytes), static_cast<UINT8 *>(bytes) + byte_count);
        Device->UnlockTextureLevel(texture, 0, level);
        return copy;
    }

    // The recorded lines that start with the word.
    std::vector<std::string> GetLines(const std::string &word) const
    {
        std::vector<std::string> lines;
        for (const std::string &line : Device->GetLineArray())
        {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test that does not scan the rest of the line.
            if (line.rfind(word, 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    // GoogleTest builds a new fixture for each test, so a test starts with its own device.
    // Textures local to a test body are destroyed before it, so their releases still find it.
    GRAPHIC_TEST_RECORDING_DEVICE Device;
};

TEST_F(Graphic2dTextureTest, CreateFromDdsFileNamesTheBaseNameWithTheInterfaceStates)
{
    // The extension is replaced, not checked, and the folder is dropped: "Menus/Title.TGA" becomes
    // "Title.dds". No such file is written, since nothing is loaded at this point.
    TEXTURE_REF texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile("Menus/Title.TGA");
    ASSERT_FALSE(texture->SurfaceFile.IsNull());
    EXPECT_STREQ(texture->SurfaceFile->FilePath.GetCharacters(), "Title.dds");
    EXPECT_STREQ(texture->GetSourcePath().GetCharacters(), "Title.dds");
    const GRAPHIC_TEXTURE_STATES &states = texture->TextureStates;
    EXPECT_EQ(states.MimificationFilter, 1);
    EXPECT_EQ(states.MagnificationFilter, 1);
    EXPECT_FALSE(states.Compress);
    EXPECT_TRUE(states.Load8BitPerComponent);
    // Packs the three modes into one decimal number, U in the ones, V in the tens and W in the
    // hundreds, so 222 means that each of them is 2.
    EXPECT_EQ(states.UTilingMode + states.VTilingMode * 10 + states.WTilingMode * 100, 222);
    EXPECT_EQ(texture->GetDeviceTexture(), 0u);
    // Making the texture object must not touch the device; the handle stays 0 until Create.
    EXPECT_TRUE(Device->GetLineArray().empty());

    // Only a ".dds" extension, in any case, attaches a file; the name drops folders and extension.
    struct CASE
    {
        const char *Path;
        bool Attached;
        const char *Name;
    };
    // The name keeps the case of the path, so "a/B.DdS" gives "B". The empty name in the last row
    // is not compared, because nothing is attached there.
    const CASE cases[] = {{"data/ui/logo.dds", true, "logo"}, {"a/B.DdS", true, "B"}, {"a/b.tga", false, ""}};
    for (const CASE &test_case : cases)
    {
        GRAPHIC_2D_TEXTURE other;
        other.AttachSurfaceFile(test_case.Path);
        EXPECT_EQ(!other.SurfaceFile.IsNull(), test_case.Attached) << test_case.Path;
        PRIMITIVE_TEXT name("kept");
        if (test_case.Attached)
        {
            EXPECT_TRUE(other.GetTextureName(name));
            EXPECT_STREQ(name.GetCharacters(), test_case.Name) << test_case.Path;
        }
    }
}

// Each row is written to disk, loaded through a texture and read back from the device level by
// level, so a wrong offset, size or level count shows up as differing bytes.
TEST_F(Graphic2dTextureTest, CreateUploadsEveryLevelOnceAndFreesTheFileData)
{
    struct CASE
    {
        const char *Name;
        UINT32 Width, Height;
        INT32 Bits;
        bool Compressed;
        INT32 MipmapCount;
        UINT32 Format;
        INT32 Tiling;
    };
    // The full chains end at 1x1: 64x32 halves through 32x16, 16x8, 8x4, 4x2 and 2x1, which makes
    // 7 levels. U and V tiling are expected to stay 2 where both sides are powers of two and to
    // become 1 otherwise, as for 640x480 and 512x6.
    const CASE cases[] = {
        {"chain.dds", 64, 32, 32, false, 7, HOST_FORMAT_A8R8G8B8, 2},
        {"dxt.dds", 16, 16, 0, true, 5, HOST_FORMAT_DXT1, 2},
        {"wide.dds", 640, 480, 16, false, 1, HOST_FORMAT_A1R5G5B5, 1},
        {"pair.dds", 512, 256, 32, false, 1, HOST_FORMAT_A8R8G8B8, 2},
        {"odd.dds", 512, 6, 32, false, 0, HOST_FORMAT_A8R8G8B8, 1},
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> written =
            WriteDds(test_case.Name, test_case.Width, test_case.Height, test_case.Bits, test_case.Compressed,
                     test_case.MipmapCount);
        TEXTURE_REF texture = MakeTexture(test_case.Name);
        // Drops lines left from the previous round, such as the release of its texture at the end
        // of the loop body, so that the first and last lines below belong to this Create.
        Device->ClearLines();
        texture->Create();
        ASSERT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        const HOST_TEXTURE_HANDLE handle = texture->GetDeviceTexture();
        ASSERT_NE(handle, 0u) << test_case.Name;
        // The handle was asserted above, so something has been logged and front() and back() have
        // a line to read.
        EXPECT_EQ(Device->GetLineArray().front(), "Enter") << test_case.Name;
        EXPECT_EQ(Device->GetLineArray().back(), "Leave") << test_case.Name;
        // A file that states 0 mipmaps still has its top level, so "odd.dds" is expected to give
        // one level.
        const INT32 level_count = std::max(test_case.MipmapCount, 1);
        // Comparing the whole list also proves that the texture is made just once. The first row
        // gives "CreateTexture 64 32 7 0", then the format, an arrow and the handle.
        EXPECT_EQ(GetLines("CreateTexture"),
                  std::vector<std::string>{
                      "CreateTexture " + std::to_string(test_case.Width) + " " +
                      std::to_string(test_case.Height) + " " + std::to_string(level_count) + " 0 " +
                      std::to_string(test_case.Format) + " -> " + std::to_string(handle)})
            << test_case.Name;
        // Counted before GetLevelBytes runs below, because that helper unlocks levels on the same
        // device.
        EXPECT_EQ(INT32(GetLines("UnlockTextureLevel").size()), level_count) << test_case.Name;
        for (INT32 level = 0; level < level_count; ++level)
        {
            // The expected bytes come from the file object that was written, not from the
            // texture's own file, whose data is already freed.
            const UINT8 *expected = written->GetLevelOffset(level);
            ASSERT_NE(expected, nullptr) << test_case.Name;
            const UINT32 byte_count = written->GetLevelByteCountOf(level);
            EXPECT_EQ(GetLevelBytes(handle, level), std::vector<UINT8>(expected, expected + byte_count))
                << test_case.Name << " level " << level;
        }
        EXPECT_EQ(texture->SurfaceFile->GetData(), nullptr) << test_case.Name;
        // The width must still be answered after the pixel data is gone.
        EXPECT_EQ(texture->GetWidth(), test_case.Width) << test_case.Name;
        EXPECT_EQ(texture->TextureStates.UTilingMode, test_case.Tiling) << test_case.Name;
        EXPECT_EQ(texture->TextureStates.VTilingMode, test_case.Tiling) << test_case.Name;
        // W keeps its value even in the rows where U and V change to 1.
        EXPECT_EQ(texture->TextureStates.WTilingMode, 2) << test_case.Name;

        // A second Create does nothing, not even lock.
        Device->ClearLines();
        texture->Create();
        EXPECT_TRUE(Device->GetLineArray().empty()) << test_case.Name;
    }
}

TEST_F(Graphic2dTextureTest, ReleasedTexturesAreMadeAgainFromTheirFileAndFreedWithTheTexture)
{
    // Seed 9 sets these bytes apart from the default pattern, and 8x8 with 4 levels is a full
    // chain down to 1x1.
    WriteDds("title.dds", 8, 8, 32, false, 4, 9);
    TEXTURE_REF texture = MakeTexture("title.dds");
    texture->Create();
    const HOST_TEXTURE_HANDLE first = texture->GetDeviceTexture();
    ASSERT_NE(first, 0u);
    // Level 2 is 2x2 at 4 bytes a pixel, so 16 bytes that follow 256 + 64 = 320 bytes of larger
    // levels. Its first byte is 9 + 320 = 329, which wraps to 73.
    const std::vector<UINT8> first_bytes = GetLevelBytes(first, 2);

    // Removes the lines of Create and of the byte reading above, as the next comparison is with
    // the complete log.
    Device->ClearLines();
    texture->ReleaseDeviceTexture();
    EXPECT_EQ(texture->GetDeviceTexture(), 0u);
    EXPECT_EQ(Device->GetLineArray(),
              (std::vector<std::string>{"Enter", "ReleaseTexture " + std::to_string(first), "Leave"}));
    // The device reports no levels for a handle it has released.
    EXPECT_EQ(Device->GetTextureLevelCount(first), 0);

    // Create works again because the handle is back to 0. The pixel data was freed after the first
    // upload, so the bytes have to be read from the mounted file once more.
    texture->Create();
    const HOST_TEXTURE_HANDLE second = texture->GetDeviceTexture();
    ASSERT_NE(second, 0u);
    // A different handle shows that a new device texture was made and the old number was not
    // simply kept.
    EXPECT_NE(second, first);
    EXPECT_EQ(GetLevelBytes(second, 2), first_bytes);

    // Select binds without the lock; a texture not created unbinds the stage.
    Device->ClearLines();
    texture->Select(3);
    GRAPHIC_2D_TEXTURE empty;
    empty.Select(1);
    EXPECT_EQ(Device->GetLineArray(),
              (std::vector<std::string>{"SetTexture 3 " + std::to_string(second), "SetTexture 1 0"}));

    Device->ClearLines();
    // This is the only reference, so clearing it destroys the texture at once, and its device
    // texture must go with it.
    texture = nullptr;
    EXPECT_EQ(Device->GetLineArray(),
              (std::vector<std::string>{"Enter", "ReleaseTexture " + std::to_string(second), "Leave"}));
}

TEST_F(Graphic2dTextureTest, MissingOrCorruptFilesLeaveTheTextureUncreatedWithoutAPendingError)
{
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> good = WriteDds("good.dds", 16, 16, 32, false, 5);
    // The damaged files are made from the real bytes on disk, so each differs from a loadable file
    // in one respect only.
    std::vector<UINT8> bytes = ReadImageFile("menus/good.dds");
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
        const char *Report;
    };
    std::vector<UINT8> huge = bytes;
    // In a DDS file bytes 16 to 19 hold the width, lowest byte first, so this makes it 0x7FFFFFFF,
    // the largest positive signed 32-bit value, while the file keeps its real length.
    huge[16] = 0xFF;
    huge[17] = 0xFF;
    huge[18] = 0xFF;
    huge[19] = 0x7F;
    // A DDS file has 128 bytes before its pixels, so 300 bytes keep the header and 172 bytes of
    // pixel data, whereas 20 bytes break off inside the header.
    const CASE cases[] = {
        {"truncated.dds", std::vector<UINT8>(bytes.begin(), bytes.begin() + 300), "MENUS\\truncated.dds"},
        {"short.dds", std::vector<UINT8>(bytes.begin(), bytes.begin() + 20), "MENUS\\short.dds"},
        {"huge.dds", huge, "MENUS\\huge.dds"},
        {"missing.dds", {}, "Error loading MENUS\\missing.dds, is file present?"},
    };
    for (const CASE &test_case : cases)
    {
        // Empty bytes stand for a file that is not written at all.
        if (!test_case.Bytes.empty())
            Folder.WriteBytes("menus/" + std::string(test_case.Name), test_case.Bytes);
        System().UnmountAll();
        System().MountInputDirectory("MENUS\\", Folder.GetPhysicalPath("menus\\"), false, true, false, true,
                                     false);
        TEXTURE_REF texture = MakeTexture(test_case.Name);
        // Made after the texture is attached and anew in each round, so the texts it gathers come
        // from this Create.
        TEST_DIAGNOSTICS diagnostics;
        texture->Create();
        EXPECT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        EXPECT_EQ(texture->GetDeviceTexture(), 0u) << test_case.Name;
        // Pixel data that was allocated or partly read before the failure must not stay behind.
        EXPECT_EQ(texture->SurfaceFile->GetData(), nullptr) << test_case.Name;
        // Covers the whole test so far, as the log is not cleared here: no round may have made a
        // texture.
        EXPECT_TRUE(GetLines("CreateTexture").empty()) << test_case.Name;
        const std::vector<std::string> texts = diagnostics.GetTexts();
        // Stops here when nothing was reported, since back() needs at least one text.
        ASSERT_FALSE(texts.empty()) << test_case.Name;
        EXPECT_NE(texts.back().find(test_case.Report), std::string::npos) << texts.back();
    }
}

TEST_F(Graphic2dTextureTest, ImagesAndDescriptionsMakeSignedOrLuminanceTexturesOnly)
{
    // A surface file wins over an image, which is left alone.
    WriteDds("both.dds", 4, 4, 32, false, 1);
    TEXTURE_REF both = MakeTexture("both.dds");
    // This image names a file that the test does not write. Its Format staying null after Create
    // shows that no load of it was completed.
    both->Image = new RASTER_IMAGE();
    both->Image->Name = "PICS/both.raw";
    both->Create();
    EXPECT_NE(both->GetDeviceTexture(), 0u);
    EXPECT_TRUE(both->Image->Format.IsNull());
    EXPECT_STREQ(both->GetSourcePath().GetCharacters(), "MENUS\\both.dds");

    struct CASE
    {
        const char *Name;
        RASTER_PIXEL_FORMAT PixelFormat;
        bool Raw;
        INT32 MipmapCount;
        UINT32 Format;
        INT32 LevelCount;
    };
    // Format 0 marks a row where no device texture is expected. Only the raw description can state
    // a mipmap count, so the plain one gives a single level.
    const CASE cases[] = {
        {"signed chain", RASTER_PIXEL_FORMAT::SIGNED_RG_INT16, true, 3, HOST_FORMAT_V16U16, 3},
        {"signed no count", RASTER_PIXEL_FORMAT::SIGNED_RG_INT16, true, 0, HOST_FORMAT_V16U16, 1},
        {"signed not raw", RASTER_PIXEL_FORMAT::SIGNED_RG_INT16, false, 0, HOST_FORMAT_V16U16, 1},
        {"luminance image", RASTER_PIXEL_FORMAT::LUMINANCE_UINT8, true, 1, 0, 0},
        {"colour image", RASTER_PIXEL_FORMAT::RGBA_UINT8, true, 1, 0, 0},
    };
    for (const CASE &test_case : cases)
    {
        RASTER_IMAGE_FORMAT_REF description(test_case.Raw ? new RASTER_RAW_IMAGE_FORMAT()
                                                          : new RASTER_IMAGE_FORMAT());
        description->Width = 12;
        description->Height = 4;
        description->PixelFormat = test_case.PixelFormat;
        // Two 16-bit channels are 32 bits, so the signed format takes 4 bytes a pixel.
        description->BytesPerPixel = GetPixelFormatBitCount(test_case.PixelFormat) / 8;
        // Marks the pixels filled in below as already loaded, because no file "PICS/test.raw" is
        // written.
        description->ItIsLoaded = true;
        // The cast is valid only for the raw description, the type created above when Raw is set.
        if (test_case.Raw)
            static_cast<RASTER_RAW_IMAGE_FORMAT &>(*description).MipmapCount = test_case.MipmapCount;
        RASTER_IMAGE_REF image(new RASTER_IMAGE());
        image->Name = "PICS/test.raw";
        image->Format = description;
        // For three levels of 12x4 at 4 bytes this is 192 + 48 + 12 = 252 bytes; a count of 0
        // still needs the 192 of the top level.
        const INT64 byte_count = description->GetByteCount(std::max(test_case.MipmapCount, 1));
        image->PixelArray.SetItemCount(INT32(byte_count));
        std::iota(image->PixelArray.GetItemArray(), image->PixelArray.GetItemArray() + byte_count, UINT8(3));
        // Copied before Create, which empties the image's pixel array.
        const std::vector<UINT8> pixels = GetTestBytes(image->PixelArray);

        GRAPHIC_2D_TEXTURE texture;
        texture.Image = image;
        Device->ClearLines();
        texture.Create();
        EXPECT_EQ(texture.GetWidth(), 12u) << test_case.Name;
        // Checked ahead of the early continue, because the pixels are dropped and the description
        // marked unloaded even when the format makes no texture.
        EXPECT_EQ(image->PixelArray.GetItemCount(), 0) << test_case.Name;
        EXPECT_FALSE(description->ItIsLoaded) << test_case.Name;
        const HOST_TEXTURE_HANDLE handle = texture.GetDeviceTexture();
        EXPECT_EQ(handle != 0, test_case.Format != 0) << test_case.Name;
        if (handle == 0)
            continue;
        EXPECT_EQ(GetLines("CreateTexture"),
                  std::vector<std::string>{"CreateTexture 12 4 " + std::to_string(test_case.LevelCount) +
                                           " 0 " + std::to_string(test_case.Format) + " -> " +
                                           std::to_string(handle)})
            << test_case.Name;
        // The width 12 is not a power of two, and the modes end at 1 as they do for DDS files of
        // such sizes.
        EXPECT_EQ(texture.TextureStates.UTilingMode, 1) << test_case.Name;
        EXPECT_EQ(texture.TextureStates.VTilingMode, 1) << test_case.Name;
        INT64 offset = 0;
        for (INT32 level = 0; level < test_case.LevelCount; ++level)
        {
            // The levels lie one after another in the pixel array, so the three-level row reads
            // from offsets 0, 192 and 240.
            const INT64 level_byte_count = description->GetMipmapByteCount(level);
            EXPECT_EQ(GetLevelBytes(handle, level),
                      std::vector<UINT8>(pixels.begin() + offset, pixels.begin() + offset + level_byte_count))
                << test_case.Name << " level " << level;
            offset += level_byte_count;
        }
    }

    // A description alone makes an empty texture of the two formats that have one.
    struct DESCRIPTION_CASE
    {
        RASTER_PIXEL_FORMAT PixelFormat;
        UINT32 Format;
    };
    // Luminance gives a texture here although an image of the same format with pixels gave none
    // above.
    const DESCRIPTION_CASE description_cases[] = {{RASTER_PIXEL_FORMAT::SIGNED_RG_INT16, HOST_FORMAT_V16U16},
                                                  {RASTER_PIXEL_FORMAT::LUMINANCE_UINT8, HOST_FORMAT_L8},
                                                  {RASTER_PIXEL_FORMAT::BGRA_UINT8, 0}};
    for (const DESCRIPTION_CASE &test_case : description_cases)
    {
        GRAPHIC_2D_TEXTURE texture;
        texture.ImageFormat = new RASTER_RAW_IMAGE_FORMAT();
        texture.ImageFormat->Width = 8;
        texture.ImageFormat->Height = 8;
        texture.ImageFormat->PixelFormat = test_case.PixelFormat;
        texture.ImageFormat->MipmapCount = 2;
        Device->ClearLines();
        texture.Create();
        const HOST_TEXTURE_HANDLE handle = texture.GetDeviceTexture();
        EXPECT_EQ(handle != 0, test_case.Format != 0) << test_case.Format;
        if (handle != 0)
        {
            EXPECT_EQ(GetLines("CreateTexture"),
                      std::vector<std::string>{"CreateTexture 8 8 2 0 " + std::to_string(test_case.Format) +
                                               " -> " + std::to_string(handle)});
        }
        // No level is locked, so the new texture's contents are left unwritten.
        EXPECT_TRUE(GetLines("LockTextureLevel").empty());
    }
}
} // namespace
