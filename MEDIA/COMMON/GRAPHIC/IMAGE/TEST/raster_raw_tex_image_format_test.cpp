/*
 * Saves raw and tex images, compares the files byte by byte with expected ones assembled field by
 * field, and loads them again to see which settings survive. A raw file has a 20-byte header from
 * which the size of its pixel chain follows, whereas a tex file has an 88-byte header that states
 * the palette and pixel counts outright. Damaged files must end in an error naming the path, with
 * the object not loaded and the arrays empty. Fields that a file does not carry keep what the
 * reading object held.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;

// A raw file of the fields and body.
std::vector<UINT8> MakeRawFile(INT32 width, INT32 height, INT32 bytes_per_pixel, INT32 format,
                               INT32 mipmap_count, size_t body_byte_count)
{
    std::vector<UINT8> bytes;
    for (const INT32 field : {width, height, bytes_per_pixel, format, mipmap_count})
        AppendLittleEndian(bytes, UINT32(field), 4);
    // The body counts up from 0 and wraps after 255, the same pattern that std::iota puts into the
    // pixels, so the two can be compared directly.
    for (size_t index = 0; index < body_byte_count; ++index)
        bytes.push_back(UINT8(index));
    return bytes;
}

class RasterRawTexTest : public RASTER_FILE_TEST
{
};

TEST_F(RasterRawTexTest, RawFilesCarryTheFieldsAndTheWholeChain)
{
    struct CASE
    {
        const char *Name;
        INT32 Width, Height, BytesPerPixel;
        FORMAT Format;
        INT32 MipmapCount;
        INT32 ByteCount;
    };
    // The levels of a 4 x 4 RGBA image take 64 + 16 + 4 = 84 bytes. Counts of 2, 3 and 9 all give
    // 84, so any of them stands for the chain down to 1 x 1. INDEX_4 gives 0 bytes although
    // BytesPerPixel is 1, so that field does not decide the size.
    const CASE cases[] = {
        {"4 x 4 RGBA, 3 levels", 4, 4, 4, FORMAT::RGBA_UINT8, 3, 84},
        {"4 x 4 RGBA, 2 levels", 4, 4, 4, FORMAT::RGBA_UINT8, 2, 84},
        {"4 x 4 RGBA, 9 levels", 4, 4, 4, FORMAT::RGBA_UINT8, 9, 84},
        {"one level", 3, 2, 3, FORMAT::BGR_UINT8, 1, 18},
        {"INDEX_4 has no whole bytes", 4, 4, 1, FORMAT::INDEX_4, 1, 0},
    };
    for (const CASE &test_case : cases)
    {
        RASTER_RAW_IMAGE_FORMAT format;
        format.Width = test_case.Width;
        format.Height = test_case.Height;
        format.BytesPerPixel = test_case.BytesPerPixel;
        format.PixelFormat = test_case.Format;
        // Differs from the RGB_UINT8 expected after loading, so a palette format carried through
        // the file would show.
        format.PaletteFormat = FORMAT::R5G5B5A1;
        format.MipmapCount = test_case.MipmapCount;
        PRIMITIVE_UINT8_ARRAY pixels, palette;
        // Allocation takes the size from the description, so the fields have to be set first.
        format.Allocate(pixels);
        ASSERT_EQ(pixels.GetItemCount(), test_case.ByteCount) << test_case.Name;
        std::iota(pixels.GetItemArray(), pixels.GetItemArray() + pixels.GetItemCount(), UINT8(0));
        format.SaveToPath(Folder.GetPhysicalPath("image.raw"), pixels, palette);
        ASSERT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        EXPECT_EQ(ReadImageFile("image.raw"),
                  MakeRawFile(test_case.Width, test_case.Height, test_case.BytesPerPixel,
                              INT32(test_case.Format), test_case.MipmapCount, size_t(test_case.ByteCount)))
            << test_case.Name;

        RASTER_RAW_IMAGE_FORMAT read;
        PRIMITIVE_UINT8_ARRAY read_pixels;
        read.Load(read_pixels, palette, Folder.GetPhysicalPath("image.raw"), false);
        ASSERT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        EXPECT_TRUE(read.ItIsLoaded);
        EXPECT_EQ(GetTestBytes(read_pixels), GetTestBytes(pixels)) << test_case.Name;
        EXPECT_EQ(read.Width, test_case.Width);
        EXPECT_EQ(read.Height, test_case.Height);
        EXPECT_EQ(read.BytesPerPixel, test_case.BytesPerPixel);
        EXPECT_EQ(read.PixelFormat, test_case.Format);
        EXPECT_EQ(read.MipmapCount, test_case.MipmapCount);
        EXPECT_EQ(read.PaletteFormat, FORMAT::RGB_UINT8) << "the palette format is neither written nor read";
    }
}

TEST_F(RasterRawTexTest, HostileRawFilesAreRefused)
{
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
    };
    std::vector<UINT8> short_header = MakeRawFile(2, 2, 4, 1, 1, 0);
    short_header.resize(19);
    // A 2 x 2 image of 4 bytes per pixel needs 16 bytes, and 16 + 4 = 20 with its second level, so
    // 15 and 19 are each one short. 40000 * 40000 * 8 is 12.8 billion, which does not fit 32 bits.
    // 10000 * 10000 * 4 is 400 million, which does fit, so there the 16 bytes that follow must be
    // the reason for refusal.
    const CASE cases[] = {
        {"header cut short", short_header},
        {"pixels cut short", MakeRawFile(2, 2, 4, 1, 1, 15)},
        {"chain cut short", MakeRawFile(2, 2, 4, 1, 2, 19)},
        {"negative width", MakeRawFile(-2, 2, 4, 1, 1, 16)},
        {"negative bytes per pixel", MakeRawFile(2, 2, -4, 1, 1, 16)},
        {"chain past 32 bits", MakeRawFile(40000, 40000, 8, 17, 2, 16)},
        {"huge count, little data", MakeRawFile(10000, 10000, 4, 1, 1, 16)},
    };
    for (const CASE &test_case : cases)
    {
        RASTER_RAW_IMAGE_FORMAT format;
        PRIMITIVE_UINT8_ARRAY pixels, palette;
        format.Load(pixels, palette, WriteImageFile("bad.raw", test_case.Bytes), false);
        EXPECT_EQ(TakePendingErrorMessage(),
                  std::string("bad image file : ") + Folder.GetPhysicalPath("bad.raw").GetCharacters())
            << test_case.Name;
        EXPECT_FALSE(format.ItIsLoaded) << test_case.Name;
        // The width stays 0 even where the header itself was complete, so refused values must not
        // reach the object.
        EXPECT_EQ(format.Width, 0) << test_case.Name;
        EXPECT_EQ(pixels.GetItemCount(), 0) << test_case.Name;
    }

    RASTER_RAW_IMAGE_FORMAT format;
    format.Width = format.Height = 2;
    format.BytesPerPixel = 4;
    format.PixelFormat = FORMAT::RGBA_UINT8;
    PRIMITIVE_UINT8_ARRAY too_few, palette;
    // The description asks for at least 2 * 2 * 4 = 16 bytes. Saving must notice the lack instead
    // of reading past the array.
    too_few.SetItemCount(15);
    format.SaveToPath(Folder.GetPhysicalPath("short.raw"), too_few, palette);
    EXPECT_EQ(TakePendingErrorMessage(),
              std::string("bad image description : ") + Folder.GetPhysicalPath("short.raw").GetCharacters());
}

TEST_F(RasterRawTexTest, TexFilesCarryTheHeaderThePaletteAndThePixels)
{
    RASTER_TEX_IMAGE_FORMAT format;
    // The header has 16 bits for the width, so 0x12345 is stored, and later read, as 0x2345.
    format.Width = 0x12345;
    format.Height = 2;
    format.PixelFormat = FORMAT::INDEX_8;
    format.PaletteFormat = FORMAT::R5G5B5A1;
    format.SettingA = 7;
    format.SettingB = -9;
    format.SettingC = 3;
    // Setting the first and last entries pins down both ends of each array in the file, and the
    // negative values show that the sign survives.
    format.SettingDArray[0] = 0x01020304;
    format.SettingDArray[7] = -1;
    format.SettingEArray[0] = -2;
    format.SettingEArray[7] = 0x1234;
    PRIMITIVE_UINT8_ARRAY pixels, palette;
    // Three pixels do not match the width and height. The tex header records the length of the
    // array itself, and saving accepts the difference.
    pixels.SetItemCount(3);
    std::iota(pixels.GetItemArray(), pixels.GetItemArray() + 3, UINT8(1));
    palette.SetItemCount(2);
    palette[0] = 0xAA;
    palette[1] = 0xBB;
    format.SaveToPath(Folder.GetPhysicalPath("image.tex"), pixels, palette);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    // The header is two 4-byte counts, palette first, two 2-byte sizes, the pixel and palette
    // bits, SettingC with a zero byte after it, the two arrays of 32 bytes each, then SettingA and
    // SettingB: 8 + 4 + 4 + 64 + 8 = 88.
    std::vector<UINT8> expected;
    AppendLittleEndian(expected, 2, 4);
    AppendLittleEndian(expected, 3, 4);
    AppendLittleEndian(expected, 0x2345, 2);
    AppendLittleEndian(expected, 2, 2);
    expected.insert(expected.end(), {8, 16, 3, 0});
    for (const INT32 value : {0x01020304, 0, 0, 0, 0, 0, 0, -1})
        AppendLittleEndian(expected, UINT32(value), 4);
    expected.insert(expected.end(), {0xFE, 0xFF, 0xFF, 0xFF});
    // The six entries between the first and the last, 4 bytes each.
    expected.insert(expected.end(), 24, 0);
    AppendLittleEndian(expected, 0x1234, 4);
    AppendLittleEndian(expected, 7, 4);
    AppendLittleEndian(expected, UINT32(-9), 4);
    ASSERT_EQ(expected.size(), 88u);
    // The palette comes before the pixels, in the same order as their counts.
    expected.insert(expected.end(), {0xAA, 0xBB, 1, 2, 3});
    EXPECT_EQ(ReadImageFile("image.tex"), expected);

    RASTER_TEX_IMAGE_FORMAT read;
    // The file has no place for this field, so loading must leave the 5 alone.
    read.BytesPerPixel = 5;
    PRIMITIVE_UINT8_ARRAY read_pixels, read_palette;
    read.Load(read_pixels, read_palette, Folder.GetPhysicalPath("image.tex"), false);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    EXPECT_TRUE(read.ItIsLoaded);
    EXPECT_EQ(read.Width, 0x2345);
    EXPECT_EQ(read.Height, 2);
    EXPECT_EQ(read.BytesPerPixel, 5);
    EXPECT_EQ(read.PixelFormat, FORMAT::INDEX_8);
    EXPECT_EQ(read.PaletteFormat, FORMAT::R5G5B5A1);
    EXPECT_EQ(read.SettingA, 7);
    EXPECT_EQ(read.SettingB, -9);
    EXPECT_EQ(read.SettingC, 3);
    EXPECT_EQ(read.SettingDArray[0], 0x01020304);
    EXPECT_EQ(read.SettingDArray[7], -1);
    EXPECT_EQ(read.SettingEArray[0], -2);
    EXPECT_EQ(read.SettingEArray[7], 0x1234);
    EXPECT_EQ(GetTestBytes(read_pixels), GetTestBytes(pixels));
    EXPECT_EQ(GetTestBytes(read_palette), GetTestBytes(palette));
}

TEST_F(RasterRawTexTest, TexBitsNameFourFormatsAndTheirPalettes)
{
    struct CASE
    {
        FORMAT Format;
        FORMAT PaletteFormat;
        UINT8 Bits, PaletteBits;
        FORMAT ReadFormat; // read into a format object holding BGR_UINT16
        FORMAT ReadPaletteFormat;
    };
    // An R5G5B5A1 palette is stored as 16 beside INDEX_8 but as 0 beside R5G5B5A1 and RGBA_UINT8,
    // while an RGBA_UINT8 palette gives 32 even beside RGB_UINT8. Pixel bits of 0 name no format,
    // so the reading object keeps its BGR_UINT16; after palette bits of 0 it holds RGBA_UINT8.
    for (const CASE &test_case : {
             CASE{FORMAT::INDEX_4, FORMAT::RGBA_UINT8, 4, 32, FORMAT::INDEX_4, FORMAT::RGBA_UINT8},
             CASE{FORMAT::INDEX_8, FORMAT::R5G5B5A1, 8, 16, FORMAT::INDEX_8, FORMAT::R5G5B5A1},
             CASE{FORMAT::R5G5B5A1, FORMAT::R5G5B5A1, 16, 0, FORMAT::R5G5B5A1, FORMAT::RGBA_UINT8},
             CASE{FORMAT::RGBA_UINT8, FORMAT::R5G5B5A1, 32, 0, FORMAT::RGBA_UINT8, FORMAT::RGBA_UINT8},
             CASE{FORMAT::RGB_UINT8, FORMAT::RGBA_UINT8, 0, 32, FORMAT::BGR_UINT16, FORMAT::RGBA_UINT8},
             CASE{FORMAT::RGB_UINT8, FORMAT::BGR_UINT8, 0, 0, FORMAT::BGR_UINT16, FORMAT::RGBA_UINT8},
         })
    {
        RASTER_TEX_IMAGE_FORMAT format;
        format.PixelFormat = test_case.Format;
        format.PaletteFormat = test_case.PaletteFormat;
        // With both arrays empty the file is the header alone, which the size check of 88 relies
        // on. The two bit fields follow 8 bytes of counts and 4 of width and height, at offsets 12
        // and 13.
        PRIMITIVE_UINT8_ARRAY pixels, palette;
        format.SaveToPath(Folder.GetPhysicalPath("bits.tex"), pixels, palette);
        const std::vector<UINT8> bytes = ReadImageFile("bits.tex");
        ASSERT_EQ(bytes.size(), 88u);
        EXPECT_EQ(bytes[12], test_case.Bits) << int(test_case.Format);
        EXPECT_EQ(bytes[13], test_case.PaletteBits) << int(test_case.Format);
        RASTER_TEX_IMAGE_FORMAT read;
        read.PixelFormat = FORMAT::BGR_UINT16;
        read.Load(pixels, palette, Folder.GetPhysicalPath("bits.tex"), false);
        EXPECT_EQ(read.PixelFormat, test_case.ReadFormat) << int(test_case.Format);
        EXPECT_EQ(read.PaletteFormat, test_case.ReadPaletteFormat) << int(test_case.Format);
    }
    EXPECT_EQ(TakePendingErrorMessage(), "");
}

TEST_F(RasterRawTexTest, HostileTexFilesAreRefused)
{
    std::vector<UINT8> header(88, 0);
    struct CASE
    {
        const char *Name;
        UINT32 PaletteCount, PixelCount;
        size_t BodyByteCount;
        size_t HeaderByteCount;
    };
    // Counts of 2 and 3 need 5 bytes and get 4. 0xFFFFFFFF is -1 as a signed count. Twice
    // 0x7FFFFFFF wraps to -2 in 32 bits, so a sum formed at that width could pass for a small one.
    for (const CASE &test_case :
         {CASE{"header cut short", 0, 0, 0, 87}, CASE{"pixels cut short", 2, 3, 4, 88},
          CASE{"negative palette count", 0xFFFFFFFF, 0, 0, 88},
          CASE{"huge pixel count", 0, 0x7FFFFFFF, 8, 88},
          CASE{"counts that wrap together", 0x7FFFFFFF, 0x7FFFFFFF, 8, 88}})
    {
        std::vector<UINT8> bytes;
        AppendLittleEndian(bytes, test_case.PaletteCount, 4);
        AppendLittleEndian(bytes, test_case.PixelCount, 4);
        // The first resize fills the header with zeros after the counts, and the second shortens
        // it to 87 bytes for the cut case.
        bytes.resize(88, 0);
        bytes.resize(test_case.HeaderByteCount);
        bytes.insert(bytes.end(), test_case.BodyByteCount, 1);
        RASTER_TEX_IMAGE_FORMAT format;
        PRIMITIVE_UINT8_ARRAY pixels, palette;
        format.Load(pixels, palette, WriteImageFile("bad.tex", bytes), false);
        EXPECT_EQ(TakePendingErrorMessage(),
                  std::string("bad image file : ") + Folder.GetPhysicalPath("bad.tex").GetCharacters())
            << test_case.Name;
        EXPECT_FALSE(format.ItIsLoaded) << test_case.Name;
        // Neither count can be negative, so a sum of 0 means that both arrays are empty.
        EXPECT_EQ(pixels.GetItemCount() + palette.GetItemCount(), 0) << test_case.Name;
    }
}
} // namespace
