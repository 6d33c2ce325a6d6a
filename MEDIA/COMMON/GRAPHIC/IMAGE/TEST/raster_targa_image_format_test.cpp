/*
 * Checks the Targa format in both directions by comparing bytes. For writing, images, raw memory
 * and indexed pixels are saved and the whole file is compared with a header, ID and body spelled
 * out by hand. For reading, TARGA_FIXTURE builds a file from header fields, which is then loaded
 * through a new format object. Failures arrive as a pending error message, and the tests also
 * check that a refused load or save leaves the arrays, the description or the old file as they
 * were.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;

// A Targa file: the header fields, an ID of ID-length bytes 0xA5, then the body.
struct TARGA_FIXTURE
{
    // The defaults describe a readable 2 by 1 image of 24 bits: 18 header bytes, no ID and 6 body
    // bytes, 24 in all. The refusal cases count on that total when they cut bytes from the end.
    UINT8 IdLength = 0;
    UINT8 MapType = 0;
    UINT8 Type = 2;
    UINT16 FirstEntry = 0;
    UINT16 MapLength = 0;
    UINT8 EntryBits = 0;
    UINT16 Width = 2;
    UINT16 Height = 1;
    UINT8 Depth = 24;
    UINT8 Descriptor = 0;
    std::vector<UINT8> Body = {1, 2, 3, 4, 5, 6};

    // Nothing is checked or adjusted here: the header may claim more than the body holds, which
    // the refusal cases use.
    std::vector<UINT8> Build() const
    {
        std::vector<UINT8> bytes = {IdLength, MapType, Type};
        AppendLittleEndian(bytes, FirstEntry, 2);
        AppendLittleEndian(bytes, MapLength, 2);
        bytes.push_back(EntryBits);
        // These four bytes are the X and Y origin.
        AppendLittleEndian(bytes, 0, 4);
        AppendLittleEndian(bytes, Width, 2);
        AppendLittleEndian(bytes, Height, 2);
        bytes.push_back(Depth);
        bytes.push_back(Descriptor);
        bytes.insert(bytes.end(), IdLength, 0xA5);
        bytes.insert(bytes.end(), Body.begin(), Body.end());
        return bytes;
    }
};

class RasterTargaTest : public RASTER_FILE_TEST
{
protected:
    // Loads the file through a new Targa format into the arrays; returns the error, "" when none.
    std::string Load(const TARGA_FIXTURE &fixture, bool flag, RASTER_TARGA_IMAGE_FORMAT &format,
                     PRIMITIVE_UINT8_ARRAY &pixel_array)
    {
        // Color-mapped files are expected as expanded pixels, so the palette array is dropped.
        PRIMITIVE_UINT8_ARRAY palette_array;
        format.Load(pixel_array, palette_array, WriteImageFile("image.tga", fixture.Build()), flag);
        return TakePendingErrorMessage();
    }
};

TEST_F(RasterTargaTest, WritingStoresTheHeaderAnIdAndBlueFirstPixels)
{
    struct CASE
    {
        const char *Name;
        FORMAT Format;
        INT32 BytesPerPixel;
        // In the channel order of Format: the RGB pixel 10, 20, 30 must reach the file as 30, 20,
        // 10, while a BGR pixel is stored unchanged.
        std::vector<UINT8> Pixels;
        std::vector<UINT8> Expected; // after the 18 + 8 bytes
        // The low bits of the descriptor count the alpha bits, hence 8 at depth 32 and 0 at depth
        // 24.
        UINT8 Depth, Descriptor;
    };
    const CASE cases[] = {
        {"RGB reversed", FORMAT::RGB_UINT8, 3, {10, 20, 30, 1, 2, 3}, {30, 20, 10, 3, 2, 1}, 24, 0},
        {"RGBA reversed, alpha kept",
         FORMAT::RGBA_UINT8,
         4,
         {10, 20, 30, 40, 1, 2, 3, 4},
         {30, 20, 10, 40, 3, 2, 1, 4},
         32,
         8},
        {"BGR as stored", FORMAT::BGR_UINT8, 3, {10, 20, 30, 1, 2, 3}, {10, 20, 30, 1, 2, 3}, 24, 0},
        {"BGRA as stored",
         FORMAT::BGRA_UINT8,
         4,
         {10, 20, 30, 40, 1, 2, 3, 4},
         {10, 20, 30, 40, 1, 2, 3, 4},
         32,
         8},
    };
    for (const CASE &test_case : cases)
    {
        RASTER_IMAGE_REF image =
            MakeTestImage(2, 1, test_case.BytesPerPixel, test_case.Format, test_case.Pixels);
        RASTER_IMAGE_FORMAT_REF format(new RASTER_TARGA_IMAGE_FORMAT());
        // The size and pixel format must be copied before the next line replaces the base format
        // object that holds them.
        format->CopyFrom(*image->Format);
        image->Format = format;
        image->Save(Folder.GetPhysicalPath("written.tga"));
        ASSERT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        // In order: ID length 8, no map, type 2, five bytes of map fields, four of origin, width 2
        // and height 1 as 16-bit little-endian values, depth and descriptor. The eight zeros added
        // next are the ID.
        std::vector<UINT8> expected = {
            8, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, test_case.Depth, test_case.Descriptor};
        expected.insert(expected.end(), 8, 0);
        expected.insert(expected.end(), test_case.Expected.begin(), test_case.Expected.end());
        EXPECT_EQ(ReadImageFile("written.tga"), expected) << test_case.Name;

        // Only a pointer is passed, so the byte count has to follow from the description in the
        // format. The result must equal the file that Save wrote.
        static_cast<RASTER_TARGA_IMAGE_FORMAT &>(*format).WriteMemory(test_case.Pixels.data(),
                                                                      Folder.GetPhysicalPath("memory.tga"));
        EXPECT_EQ(ReadImageFile("memory.tga"), expected) << test_case.Name;
    }
}

TEST_F(RasterTargaTest, WriteIndexedStoresTheMapAsBlueGreenRedAndTheIndices)
{
    PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL> palette;
    palette.SetItemCount(2);
    palette[0] = RASTER_RGBA_UINT8_PIXEL(1, 2, 3, 4);
    palette[1] = RASTER_RGBA_UINT8_PIXEL(5, 6, 7, 8);
    PRIMITIVE_UINT8_ARRAY indices;
    indices.SetItemCount(3);
    indices[0] = 1;
    indices[1] = 0;
    indices[2] = 1;
    // With 3 bytes per entry the alpha is dropped, with 4 it follows red: entry 0 is stored as 3,
    // 2, 1 or as 3, 2, 1, 4.
    for (const INT32 entry_byte_count : {3, 4})
    {
        COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
        file->OpenBinaryOutput(Folder.GetPhysicalPath("indexed.tga"));
        RASTER_TARGA_IMAGE_FORMAT::WriteIndexed(indices, palette, 3, 1, entry_byte_count, *file);
        file->Close();
        ASSERT_EQ(TakePendingErrorMessage(), "");
        const bool it_has_alpha = entry_byte_count == 4;
        // The map has 2 entries of 24 or 32 bits, while the depth stays 8 because it describes the
        // indices.
        std::vector<UINT8> expected = {8, 1, 1, 0, 0, 2, 0, UINT8(it_has_alpha ? 32 : 24), 0, 0,
                                       0, 0, 3, 0, 1, 0, 8, UINT8(it_has_alpha ? 8 : 0)};
        expected.insert(expected.end(), 8, 0);
        for (const RASTER_RGBA_UINT8_PIXEL &entry : {palette[0], palette[1]})
        {
            expected.insert(expected.end(), {entry.Blue, entry.Green, entry.Red});
            if (it_has_alpha)
                expected.push_back(entry.Alpha);
        }
        expected.insert(expected.end(), {1, 0, 1});
        EXPECT_EQ(ReadImageFile("indexed.tga"), expected) << entry_byte_count;

        // The reader gives the map entries back.
        RASTER_TARGA_IMAGE_FORMAT format;
        PRIMITIVE_UINT8_ARRAY pixels, unused;
        format.Load(pixels, unused, Folder.GetPhysicalPath("indexed.tga"), false);
        // The indices 1, 0, 1 pick entry 1, entry 0 and entry 1 again, each in the blue-first
        // order of the map.
        std::vector<UINT8> pixel_bytes = {7, 6, 5, 8, 3, 2, 1, 4, 7, 6, 5, 8};
        if (!it_has_alpha)
            pixel_bytes = {7, 6, 5, 3, 2, 1, 7, 6, 5};
        EXPECT_EQ(GetTestBytes(pixels), pixel_bytes) << entry_byte_count;
        EXPECT_EQ(format.PixelFormat, it_has_alpha ? FORMAT::BGRA_UINT8 : FORMAT::BGR_UINT8);
    }
}

TEST_F(RasterTargaTest, ReadingTrueColorAndColorMappedFiles)
{
    struct CASE
    {
        const char *Name;
        TARGA_FIXTURE Fixture;
        // Asks for an alpha channel on 24-bit true color, which is filled with 255. It changes
        // nothing for 32-bit pixels, nor for the 24-bit map that is loaded with it below.
        bool Flag;
        std::vector<UINT8> Pixels;
        INT32 BytesPerPixel;
    };
    TARGA_FIXTURE true_color;
    TARGA_FIXTURE with_alpha = true_color;
    with_alpha.Depth = 32;
    with_alpha.Body = {1, 2, 3, 4, 5, 6, 7, 8};
    TARGA_FIXTURE long_id = true_color;
    long_id.IdLength = 200;
    TARGA_FIXTURE top_origin = true_color;
    top_origin.Width = 1;
    top_origin.Height = 2;
    // Bit 0x20 says that the first row is the top one. The reader still hands the rows over in
    // file order.
    top_origin.Descriptor = 0x20;
    TARGA_FIXTURE mapped;
    mapped.Type = 1;
    mapped.MapType = 1;
    // The first entry is not subtracted from the indices: index 2 means the third stored entry,
    // 30, 31, 32, even though the header says 5.
    mapped.FirstEntry = 5;
    mapped.MapLength = 3;
    mapped.EntryBits = 24;
    mapped.Depth = 8;
    mapped.Width = 3;
    mapped.Body = {10, 11, 12, 20, 21, 22, 30, 31, 32, 2, 0, 1};
    TARGA_FIXTURE wide_indices = mapped;
    wide_indices.Depth = 16;
    wide_indices.EntryBits = 32;
    wide_indices.MapLength = 2;
    // Two 4-byte entries, followed by the 16-bit little-endian indices 1, 0 and 1; the width of 3
    // comes from the copied fixture.
    wide_indices.Body = {10, 11, 12, 13, 20, 21, 22, 23, 1, 0, 0, 0, 1, 0};
    const CASE cases[] = {
        {"24 bits", true_color, false, {1, 2, 3, 4, 5, 6}, 3},
        {"24 bits widened", true_color, true, {1, 2, 3, 255, 4, 5, 6, 255}, 4},
        {"32 bits", with_alpha, false, {1, 2, 3, 4, 5, 6, 7, 8}, 4},
        {"32 bits with the flag", with_alpha, true, {1, 2, 3, 4, 5, 6, 7, 8}, 4},
        {"200-byte ID skipped", long_id, false, {1, 2, 3, 4, 5, 6}, 3},
        {"top origin not turned over", top_origin, false, {1, 2, 3, 4, 5, 6}, 3},
        {"8-bit indices, first entry ignored", mapped, true, {30, 31, 32, 10, 11, 12, 20, 21, 22}, 3},
        {"16-bit indices into a 32-bit map",
         wide_indices,
         false,
         {20, 21, 22, 23, 10, 11, 12, 13, 20, 21, 22, 23},
         4},
    };
    for (const CASE &test_case : cases)
    {
        // A new format for each case, so that ItIsLoaded and the sizes cannot be left over from
        // the one before.
        RASTER_TARGA_IMAGE_FORMAT format;
        PRIMITIVE_UINT8_ARRAY pixels;
        EXPECT_EQ(Load(test_case.Fixture, test_case.Flag, format, pixels), "") << test_case.Name;
        EXPECT_EQ(GetTestBytes(pixels), test_case.Pixels) << test_case.Name;
        EXPECT_EQ(format.BytesPerPixel, test_case.BytesPerPixel) << test_case.Name;
        EXPECT_EQ(format.PixelFormat, test_case.BytesPerPixel == 3 ? FORMAT::BGR_UINT8 : FORMAT::BGRA_UINT8)
            << test_case.Name;
        EXPECT_EQ(format.Width, test_case.Fixture.Width) << test_case.Name;
        EXPECT_EQ(format.Height, test_case.Fixture.Height) << test_case.Name;
        EXPECT_TRUE(format.ItIsLoaded) << test_case.Name;
    }
}

TEST_F(RasterTargaTest, HostileFilesAreRefusedAndLeaveTheImageUnloaded)
{
    struct CASE
    {
        const char *Name;
        std::function<void(TARGA_FIXTURE &)> Change;
        // From the 24 default bytes, cutting 24 leaves nothing, 7 + 6 leaves 11 of the 18 header
        // bytes, and 1 leaves 5 of the 6 pixel bytes. In the long ID case, Build adds 200 ID bytes
        // and the cut takes 200 away, so 6 bytes remain where the header claims 200.
        INT32 CutByteCount; // bytes cut from the end of the file
    };
    // The huge case claims 65535 by 65535 pixels, about 12.9 billion bytes at 3 per pixel, which
    // is past the 32-bit range, with 6 bytes present.
    const CASE cases[] = {
        {"empty file", [](TARGA_FIXTURE &) {}, 24},
        {"header cut short", [](TARGA_FIXTURE &) {}, 7 + 6},
        {"pixels cut short", [](TARGA_FIXTURE &) {}, 1},
        {"ID longer than the file", [](TARGA_FIXTURE &fixture) { fixture.IdLength = 200; }, 200},
        {"huge sides, little data", [](TARGA_FIXTURE &fixture) { fixture.Width = fixture.Height = 65535; },
         0},
        {"16-bit true colour", [](TARGA_FIXTURE &fixture) { fixture.Depth = 16; }, 0},
        {"run-length true colour", [](TARGA_FIXTURE &fixture) { fixture.Type = 10; }, 0},
        {"index past the map",
         [](TARGA_FIXTURE &fixture)
         {
             fixture.Type = 1;
             fixture.MapLength = 1;
             fixture.EntryBits = 24;
             fixture.Depth = 8;
             // One 3-byte entry, then the indices 0 and 1; with a single entry in the map, 1 is
             // already out of range.
             fixture.Body = {1, 2, 3, 0, 1};
         },
         0},
        {"16-bit map entries",
         [](TARGA_FIXTURE &fixture)
         {
             fixture.Type = 1;
             fixture.MapLength = 1;
             fixture.EntryBits = 16;
             fixture.Depth = 8;
             fixture.Body = {1, 2, 0, 0};
         },
         0},
        {"map longer than the file",
         [](TARGA_FIXTURE &fixture)
         {
             fixture.Type = 1;
             // 60000 entries of 4 bytes would need 240000 bytes, against a body of 6.
             fixture.MapLength = 60000;
             fixture.EntryBits = 32;
             fixture.Depth = 8;
         },
         0},
        {"4-bit indices",
         [](TARGA_FIXTURE &fixture)
         {
             fixture.Type = 1;
             fixture.MapLength = 1;
             fixture.EntryBits = 24;
             fixture.Depth = 4;
         },
         0},
    };
    for (const CASE &test_case : cases)
    {
        TARGA_FIXTURE fixture;
        test_case.Change(fixture);
        std::vector<UINT8> bytes = fixture.Build();
        // The minimum keeps the unsigned subtraction from wrapping when a case cuts more than the
        // file holds.
        bytes.resize(bytes.size() - std::min(bytes.size(), size_t(test_case.CutByteCount)));
        RASTER_TARGA_IMAGE_FORMAT format;
        PRIMITIVE_UINT8_ARRAY pixels, palette;
        // Two items are put in beforehand to show that a refused load does not resize the caller's
        // array.
        pixels.SetItemCount(2);
        format.Load(pixels, palette, WriteImageFile("bad.tga", bytes), true);
        EXPECT_EQ(TakePendingErrorMessage(),
                  std::string("bad image file : ") + Folder.GetPhysicalPath("bad.tga").GetCharacters())
            << test_case.Name;
        EXPECT_FALSE(format.ItIsLoaded) << test_case.Name;
        // Width must still be 0, so header values may not reach the format before the file has
        // been accepted.
        EXPECT_EQ(format.Width, 0) << test_case.Name;
        EXPECT_EQ(pixels.GetItemCount(), 2) << test_case.Name;
    }
}

TEST_F(RasterTargaTest, WritingADescriptionTheLayoutCannotCarryWritesNothing)
{
    struct CASE
    {
        const char *Name;
        // ByteCount is given separately so that it can disagree with the size: 2 pixels of 3 bytes
        // need 6, and the second case supplies 5. The third has all its pixels, but its width of
        // 65536 is one more than a 16-bit field can hold.
        INT32 Width, BytesPerPixel, ByteCount;
    };
    for (const CASE &test_case : {CASE{"two bytes per pixel", 2, 2, 4}, CASE{"too few pixels", 2, 3, 5},
                                  CASE{"side past 16 bits", 65536, 3, 65536 * 3}})
    {
        RASTER_IMAGE_REF image = MakeTestImage(test_case.Width, 1, test_case.BytesPerPixel, FORMAT::RGB_UINT8,
                                               std::vector<UINT8>(size_t(test_case.ByteCount), 1));
        RASTER_IMAGE_FORMAT_REF format(new RASTER_TARGA_IMAGE_FORMAT());
        format->CopyFrom(*image->Format);
        image->Format = format;
        // The target already exists, so the refusal must come before its content is touched.
        Folder.WriteFile("old.tga", "old");
        image->Save(Folder.GetPhysicalPath("old.tga"));
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(TakePendingErrorMessage().rfind("bad image description : ", 0), 0u) << test_case.Name;
        EXPECT_EQ(Folder.ReadFile("old.tga"), "old") << test_case.Name;
    }
}
} // namespace
