/*
 * Checks what an image format derives from its description and what happens when images are
 * loaded, set and unloaded. The first tests work on plain descriptions: byte counts, pixel
 * offsets, mipmap places, allocation and copying, with -1 or an error for sizes that do not fit.
 * The load tests ask for files that are missing and get a noise picture instead. They compare it
 * with a second generator of the same seed, which has to draw exactly as often as the loader for
 * the two to stay in step. The last test follows the ownership of a format handed to an image.
 */
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;

// A description of the size and pixel format.
RASTER_IMAGE_FORMAT MakeDescription(INT32 width, INT32 height, FORMAT format)
{
    RASTER_IMAGE_FORMAT description;
    description.Width = width;
    description.Height = height;
    description.PixelFormat = format;
    // Whole bytes only: INDEX_4 has 4 bits and gets 0, which is why its chain count below is 0.
    description.BytesPerPixel = GetPixelFormatBitCount(format) / 8;
    return description;
}

TEST(RasterImageFormatTest, ByteCountsOfOneLevelAndOfTheChain)
{
    struct CASE
    {
        const char *Name;
        INT32 Width, Height;
        FORMAT Format;
        INT32 MipmapCount;
        INT32 Expected;
    };
    // Each level halves both sides, rounding down but not below 1, until a single pixel is left: 5
    // x 3, 2 x 1 and 1 x 1 in RGB give 45 + 6 + 3 = 54. The count acts only as a switch, so 2 and
    // 9 give the same. Tiled chains stop halving at one 4 x 4 tile and add a pixel: 256 + 64 + 4 =
    // 324. Zero width leaves just the 3 bytes of the last pixel.
    const CASE chain_cases[] = {
        {"5 x 3 one level", 5, 3, FORMAT::RGB_UINT8, 1, 45},
        {"5 x 3 levels 5 x 3, 2 x 1, then 1 x 1", 5, 3, FORMAT::RGB_UINT8, 2, 54},
        {"mipmap count only compared with 1", 5, 3, FORMAT::RGB_UINT8, 9, 54},
        {"4 x 4 RGBA chain", 4, 4, FORMAT::RGBA_UINT8, 3, 84},
        {"tiled 8 x 8", 8, 8, FORMAT::TILED_ARGB_UINT8, 1, 256},
        {"tiled 8 x 8 chain to 4 x 4, then a pixel", 8, 8, FORMAT::TILED_ARGB_UINT8, 2, 324},
        {"tiled 5 x 5 rounds up to whole tiles", 5, 5, FORMAT::TILED_ARGB_UINT8, 1, 256},
        {"INDEX_4 has no whole bytes per pixel", 5, 3, FORMAT::INDEX_4, 1, 0},
        {"zero width", 0, 7, FORMAT::RGB_UINT8, 2, 3},
        {"negative height", 4, -1, FORMAT::RGB_UINT8, 1, -1},
        {"past 32 bits", 50000, 50000, FORMAT::RGBA_UINT8, 2, -1},
        {"past 64 bits", 0x7FFFFFFF, 0x7FFFFFFF, FORMAT::RGBA_UINT16, 2, -1},
        {"tiles past 64 bits", 0x7FFFFFFF, 0x7FFFFFFF, FORMAT::TILED_ARGB_UINT8, 1, -1},
    };
    for (const CASE &test_case : chain_cases)
        EXPECT_EQ(MakeDescription(test_case.Width, test_case.Height, test_case.Format)
                      .GetByteCount(test_case.MipmapCount),
                  test_case.Expected)
            << test_case.Name;
    // GetImageByteCount takes no mipmap count, so the 1 in these rows merely fills the struct.
    // INDEX_4 rows round up to whole bytes: 5 pixels take 3 bytes, times 3 rows is 9. A tiled
    // picture is not rounded up here, so 5 x 5 gives 100 and not the 256 above.
    const CASE level_cases[] = {
        {"INDEX_4 two pixels a byte", 5, 3, FORMAT::INDEX_4, 1, 9},
        {"R5G5B5A1 two bytes", 5, 3, FORMAT::R5G5B5A1, 1, 30},
        {"RGB", 5, 3, FORMAT::RGB_UINT8, 1, 45},
        {"tiled counts only its pixels", 5, 5, FORMAT::TILED_ARGB_UINT8, 1, 100},
        {"sizeless code", 5, 3, FORMAT(12), 1, 0},
        {"negative width", -5, 3, FORMAT::RGB_UINT8, 1, -1},
        {"past 32 bits", 50000, 50000, FORMAT::RGBA_UINT8, 1, -1},
        {"past 64 bits", 0x7FFFFFFF, 0x7FFFFFFF, FORMAT::RGBA_UINT16, 1, -1},
    };
    for (const CASE &test_case : level_cases)
        EXPECT_EQ(MakeDescription(test_case.Width, test_case.Height, test_case.Format).GetImageByteCount(),
                  test_case.Expected)
            << test_case.Name;
}

TEST(RasterImageFormatTest, PixelOffsetsInRowsAndInTiles)
{
    struct CASE
    {
        FORMAT Format;
        INT32 X, Y;
        INT64 Expected;
    };
    // A tile is 4 x 4 pixels in 64 bytes; inside it a column adds 2 and a row 8. Pixel (5, 6) lies
    // in the second tile of the second tile row: 64 + 128, then 1 x 2 + 2 x 8, makes 210. INDEX_4
    // rows of 8 pixels take 4 bytes, so columns 2 and 3 share byte 5.
    for (const CASE &test_case : {
             CASE{FORMAT::TILED_ARGB_UINT8, 0, 0, 0},
             CASE{FORMAT::TILED_ARGB_UINT8, 1, 0, 2},
             CASE{FORMAT::TILED_ARGB_UINT8, 0, 1, 8},
             CASE{FORMAT::TILED_ARGB_UINT8, 3, 3, 30},
             CASE{FORMAT::TILED_ARGB_UINT8, 4, 0, 64},
             CASE{FORMAT::TILED_ARGB_UINT8, 0, 4, 128},
             CASE{FORMAT::TILED_ARGB_UINT8, 5, 6, 210},
             CASE{FORMAT::INDEX_4, 2, 1, 5},
             CASE{FORMAT::INDEX_4, 3, 1, 5},
             CASE{FORMAT::INDEX_4, 4, 1, 6},
             CASE{FORMAT::RGB_UINT16, 1, 1, 54},
         })
        EXPECT_EQ(MakeDescription(8, 8, test_case.Format).GetPixelByteOffset(test_case.X, test_case.Y),
                  test_case.Expected)
            << int(test_case.Format) << " " << test_case.X << ", " << test_case.Y;
}

TEST(RasterImageFormatTest, MipmapLevelsLieOneAfterTheOther)
{
    const RASTER_IMAGE_FORMAT description = MakeDescription(5, 3, FORMAT::RGB_UINT8);
    PRIMITIVE_UINT8_ARRAY pixel_array;
    // Holds the whole chain of 45 + 6 + 3 = 54 bytes.
    pixel_array.SetItemCount(description.GetByteCount(2));
    struct CASE
    {
        INT32 Level;
        INT64 Offset; // -1: outside the array
        INT64 ByteCount;
    };
    // Level 3 would start at byte 54, the end of the array, so it has no place although its size
    // is still one pixel. Level -1 has no place either, but its byte count is that of level 0.
    for (const CASE &test_case :
         {CASE{0, 0, 45}, CASE{1, 45, 6}, CASE{2, 51, 3}, CASE{3, -1, 3}, CASE{-1, -1, 45}})
    {
        const UINT8 *level = description.GetMipmapByteOffset(test_case.Level, pixel_array);
        // A null level is turned into -1 before any pointer is subtracted.
        EXPECT_EQ(level == nullptr ? -1 : level - pixel_array.GetItemArray(), test_case.Offset)
            << test_case.Level;
        EXPECT_EQ(description.GetMipmapByteCount(test_case.Level), test_case.ByteCount) << test_case.Level;
    }
}

TEST(RasterImageFormatTest, AllocateSizesOneLevelOrTheRawChainAndRefusesBadDescriptions)
{
    RASTER_RAW_IMAGE_FORMAT raw;
    raw.Width = 4;
    raw.Height = 4;
    raw.BytesPerPixel = 4;
    raw.PixelFormat = FORMAT::RGBA_UINT8;
    raw.MipmapCount = 3;
    PRIMITIVE_UINT8_ARRAY pixel_array;
    raw.Allocate(pixel_array);
    EXPECT_EQ(pixel_array.GetItemCount(), 84);
    // The qualified name bypasses the raw format's own Allocate, so the same object now gets a
    // single level: 4 x 4 x 4 = 64 bytes instead of 84.
    raw.RASTER_IMAGE_FORMAT::Allocate(pixel_array);
    EXPECT_EQ(pixel_array.GetItemCount(), 64);

    RASTER_IMAGE_FORMAT base;
    // Both versions of Allocate must refuse 100000 x 100000 x 4 bytes, which is past 32 bits, and
    // must leave the array at the 64 items of the last good call.
    for (RASTER_IMAGE_FORMAT *format : {static_cast<RASTER_IMAGE_FORMAT *>(&raw), &base})
    {
        format->Width = 100000;
        format->Height = 100000;
        format->PixelFormat = FORMAT::RGBA_UINT8;
        format->Allocate(pixel_array);
        EXPECT_EQ(TakePendingErrorMessage(), "bad image description");
        EXPECT_EQ(pixel_array.GetItemCount(), 64);
    }
}

TEST(RasterImageFormatTest, CopyFromClearsLoadedAndCopiesTheMipmapCountOnlyInTheRawSlot)
{
    RASTER_RAW_IMAGE_FORMAT source;
    source.Width = 3;
    source.Height = 2;
    source.BytesPerPixel = 4;
    source.PixelFormat = FORMAT::BGRA_UINT8;
    source.PaletteFormat = FORMAT::R5G5B5A1;
    source.MipmapCount = 5;
    // Set in the source and in the target, so neither a plain copy of the flag nor leaving it
    // alone could pass the check for false.
    source.ItIsLoaded = true;
    RASTER_RAW_IMAGE_FORMAT target;
    target.MipmapCount = 2;
    target.ItIsLoaded = true;
    RASTER_IMAGE_FORMAT &target_base = target;
    // Through the base reference the shared fields are copied and the mipmap count stays 2; the
    // call on the raw type further down copies that too.
    target_base.CopyFrom(source);
    EXPECT_EQ(target.MipmapCount, 2);
    EXPECT_FALSE(target.ItIsLoaded);
    EXPECT_EQ(target.Width, 3);
    EXPECT_EQ(target.Height, 2);
    EXPECT_EQ(target.BytesPerPixel, 4);
    EXPECT_EQ(target.PixelFormat, FORMAT::BGRA_UINT8);
    EXPECT_EQ(target.PaletteFormat, FORMAT::R5G5B5A1);
    target.CopyFrom(source);
    EXPECT_EQ(target.MipmapCount, 5);
}

TEST(RasterImageFormatTest, ExtensionsOfTheLayouts)
{
    EXPECT_STREQ(RASTER_IMAGE_FORMAT().GetExtension().GetCharacters(), "");
    EXPECT_STREQ(RASTER_RAW_IMAGE_FORMAT().GetExtension().GetCharacters(), ".raw");
    EXPECT_STREQ(RASTER_TARGA_IMAGE_FORMAT().GetExtension().GetCharacters(), ".tga");
    EXPECT_STREQ(RASTER_TEX_IMAGE_FORMAT().GetExtension().GetCharacters(), ".tex");
}

// The file system emptied, the debug log captured and a seeded global generator of the test's
// own, with a twin that draws the same numbers; the previous generator and hook come back after.
class RasterImageLoadTest : public PERSISTENT_SYSTEM_TEST
{
protected:
    // The previous generator is kept before it is replaced, so TearDown can put it back. The
    // global generator and the twin get the same seed and from here on must be drawn from equally
    // often. The log is cleared last, so messages from the setup do not count.
    void SetUp() override
    {
        PERSISTENT_SYSTEM_TEST::SetUp();
        PreviousRandomizer = MATH_RANDOMIZER::GetInstance();
        COUNTED_REF_TO_<MATH_RANDOMIZER> randomizer(new MATH_RANDOMIZER());
        randomizer->SetSeed(1234);
        MATH_RANDOMIZER::SetInstance(randomizer.Get());
        Twin.SetSeed(1234);
        Diagnostics.Clear();
    }
    void TearDown() override
    {
        // Comes before the base class tears down, while PreviousRandomizer still holds its
        // reference.
        MATH_RANDOMIZER::SetInstance(PreviousRandomizer.Get());
        PERSISTENT_SYSTEM_TEST::TearDown();
    }

    // The noise picture the twin draws next.
    std::vector<UINT8> DrawNoise()
    {
        // One draw for each byte of a 64 x 64 picture with 3 bytes per pixel, 12288 in all, scaled
        // to 255 and cut to a whole number. The call moves the twin on, so it must be made once
        // for each picture loaded.
        std::vector<UINT8> bytes;
        for (INT32 index = 0; index < 12288; ++index)
            bytes.push_back(UINT8(Twin.GetRandomReal() * 255.0f));
        return bytes;
    }

    // The texts reported so far, one after the other.
    std::string GetLog() const { return Diagnostics.GetJoinedTexts(""); }

    COUNTED_REF_TO_<MATH_RANDOMIZER> PreviousRandomizer;
    // Has to match the global generator draw for draw; one extra or missing draw makes all later
    // comparisons fail.
    MATH_RANDOMIZER Twin;
    TEST_DIAGNOSTICS Diagnostics;
};

TEST_F(RasterImageLoadTest, AMissingFileBecomesTheNoisePictureOnce)
{
    // The name is normalised on the way: the folder part goes to upper case and the file part to
    // lower case, and the log shows that form. The missing file is reported as a log text, not as
    // a pending error.
    RASTER_IMAGE_REF image = RASTER_TARGA_IMAGE_FORMAT::LoadImage("Pics/Foo.TGA");
    ASSERT_FALSE(image.IsNull());
    EXPECT_STREQ(image->Name.GetCharacters(), "PICS/foo.tga");
    EXPECT_EQ(GetLog(), "Error loading PICS/foo.tga, is file present?\n");
    ASSERT_FALSE(image->Format.IsNull());
    const RASTER_IMAGE_FORMAT &format = *image->Format;
    EXPECT_EQ(format.GetMetaType(), RASTER_TARGA_IMAGE_FORMAT::GetStaticMetaType());
    EXPECT_EQ(format.Width, 64);
    EXPECT_EQ(format.Height, 64);
    EXPECT_EQ(format.BytesPerPixel, 3);
    EXPECT_EQ(format.PixelFormat, FORMAT::BGR_UINT8);
    EXPECT_TRUE(format.ItIsLoaded);
    EXPECT_EQ(GetTestBytes(image->PixelArray), DrawNoise());

    // Loaded: a second load draws nothing and logs nothing.
    image->Load(false);
    EXPECT_EQ(GetLog(), "Error loading PICS/foo.tga, is file present?\n");
    // Equal next numbers show that the loader drew as many as the twin did for one picture, and
    // that the second load drew none.
    EXPECT_EQ(GetRandomReal(), Twin.GetRandomReal());
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(RasterImageLoadTest, LoadersTakeOnlyTheirExtension)
{
    struct CASE
    {
        const char *Path;
        bool ItIsRaw;
        bool ItIsTaken;
        const char *Name;
    };
    // The last slash of either kind parts folder from file, and the extension is compared without
    // regard to case. A bare "tga" without a dot and an extension on the folder are both refused.
    // The empty names belong to refused paths and are not compared.
    for (const CASE &test_case :
         {CASE{"Pics\\Foo.TGA", false, true, "PICS\\foo.tga"}, CASE{"a/B\\c.Raw", true, true, "A/B\\c.raw"},
          CASE{"Pics/Foo.png", false, false, ""}, CASE{"Pics/Foo.tga", true, false, ""},
          CASE{"tga", false, false, ""}, CASE{"Pics.tga/Foo", false, false, ""}})
    {
        // The log is emptied for each path, so a refused one can be shown to have reported
        // nothing.
        Diagnostics.Clear();
        RASTER_IMAGE_REF image = test_case.ItIsRaw ? RASTER_RAW_IMAGE_FORMAT::LoadImage(test_case.Path)
                                                   : RASTER_TARGA_IMAGE_FORMAT::LoadImage(test_case.Path);
        EXPECT_EQ(image.IsNull(), !test_case.ItIsTaken) << test_case.Path;
        if (image.IsNull())
        {
            EXPECT_EQ(GetLog(), "") << test_case.Path;
            continue;
        }
        EXPECT_STREQ(image->Name.GetCharacters(), test_case.Name);
        EXPECT_EQ(image->Format->GetMetaType(), test_case.ItIsRaw
                                                    ? RASTER_RAW_IMAGE_FORMAT::GetStaticMetaType()
                                                    : RASTER_TARGA_IMAGE_FORMAT::GetStaticMetaType());
        // The twin draws for accepted paths only, which keeps it level with the loader.
        EXPECT_EQ(GetTestBytes(image->PixelArray), DrawNoise()) << test_case.Path;
        if (test_case.ItIsRaw)
        {
            // The noise picture is a single level, so the raw format must say so.
            EXPECT_EQ(static_cast<RASTER_RAW_IMAGE_FORMAT &>(*image->Format).MipmapCount, 1);
        }
    }
    // Refused paths drew nothing.
    EXPECT_EQ(GetRandomReal(), Twin.GetRandomReal());
}

TEST(RasterImageSetTest, SetTakesOverTheCallersFormatReference)
{
    RASTER_IMAGE image;
    RASTER_IMAGE_FORMAT_REF format(new RASTER_TARGA_IMAGE_FORMAT());
    // Kept as a plain pointer, because Set empties the caller's reference; it shows that the image
    // holds the same object and not a copy.
    RASTER_IMAGE_FORMAT *format_object = format.Get();
    PRIMITIVE_UINT8_ARRAY bytes;
    bytes.SetItemCount(3);
    bytes[0] = 1;
    bytes[1] = 2;
    bytes[2] = 3;
    image.Set("Snap/Shot.TGA", format, bytes);
    EXPECT_TRUE(format.IsNull());
    EXPECT_EQ(image.Format.Get(), format_object);
    // One reference is left, the image's own, so the format was moved and not shared.
    EXPECT_EQ(format_object->GetReferenceCount(), 1);
    EXPECT_STREQ(image.Name.GetCharacters(), "SNAP/shot.tga");
    EXPECT_EQ(GetTestBytes(image.PixelArray), (std::vector<UINT8>{1, 2, 3}));

    image.Format->ItIsLoaded = true;
    // The palette tells the two calls apart: UnloadPixels leaves its 4 items, while Unload empties
    // it as well.
    image.PaletteArray.SetItemCount(4);
    image.UnloadPixels();
    EXPECT_FALSE(image.Format->ItIsLoaded);
    EXPECT_EQ(image.PixelArray.GetItemCount(), 0);
    EXPECT_EQ(image.PaletteArray.GetItemCount(), 4);
    // Set again, since UnloadPixels has already cleared it and the next check would otherwise
    // prove nothing.
    image.Format->ItIsLoaded = true;
    image.Unload();
    EXPECT_FALSE(image.Format->ItIsLoaded);
    EXPECT_EQ(image.PaletteArray.GetItemCount(), 0);
}
} // namespace
