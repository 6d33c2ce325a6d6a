/*
 * Checks PNG writing and reading against libpng and zlib used directly, so that a mistake made
 * alike in both directions cannot cancel itself out. Written files are taken apart by GetChunks or
 * decoded by DecodeWithLibpng, while files from EncodeWithLibpng go the other way, through Read.
 * Row 0 of an image is the bottom row of its file, and 16-bit samples are little-endian in memory
 * but big-endian in the file, so expected bytes depend on the side they describe. Failures arrive
 * as a pending error whose text is taken and compared, an empty text meaning success.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_png_image_format.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <functional>
#include <numeric>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;

// A PNG format object of the description.
RASTER_PNG_IMAGE_FORMAT MakePngFormat(INT32 width, INT32 height, FORMAT pixel_format)
{
    RASTER_PNG_IMAGE_FORMAT format;
    format.Width = width;
    format.Height = height;
    format.PixelFormat = pixel_format;
    // Whole bytes only: 24 bits give 3 and 48 give 6, while a 4-bit format would give 0.
    format.BytesPerPixel = GetPixelFormatBitCount(pixel_format) / 8;
    return format;
}

// An array of the bytes.
PRIMITIVE_UINT8_ARRAY MakeArray(const std::vector<UINT8> &bytes)
{
    PRIMITIVE_UINT8_ARRAY array;
    array.SetItemCount(INT32(bytes.size()));
    for (size_t index = 0; index < bytes.size(); ++index)
        array[INT32(index)] = bytes[index];
    return array;
}

// The chunks of a PNG file by type, their data in file order (IDAT data joined).
std::map<std::string, std::vector<UINT8>> GetChunks(const std::vector<UINT8> &bytes)
{
    std::map<std::string, std::vector<UINT8>> chunks;
    // The 8 signature bytes are skipped. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte check value, hence 12 bytes besides the data. The length is used as it stands, so the
    // file has to be well formed.
    for (size_t position = 8; position + 12 <= bytes.size();)
    {
        const size_t length = size_t(bytes[position]) << 24 | size_t(bytes[position + 1]) << 16 |
                              size_t(bytes[position + 2]) << 8 | bytes[position + 3];
        const std::string type(bytes.begin() + long(position) + 4, bytes.begin() + long(position) + 8);
        // The lookup creates the entry, so a chunk without data, such as IEND, still appears in
        // the map with an empty vector.
        std::vector<UINT8> &data = chunks[type];
        data.insert(data.end(), bytes.begin() + long(position) + 8,
                    bytes.begin() + long(position + 8 + length));
        position += 12 + length;
    }
    return chunks;
}

// The file's rows in file order, decoded by libpng's simplified API as 8-bit RGB.
std::vector<UINT8> DecodeWithLibpng(const std::vector<UINT8> &bytes)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    // Beginning the read fills in the file's own format. The wanted one has to replace it before
    // PNG_IMAGE_SIZE, which computes the buffer size from it, and before the read is finished.
    image.format = PNG_FORMAT_RGB;
    std::vector<UINT8> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    return pixels;
}

// Writes a PNG of the rows (in file order) with the low-level writer.
std::vector<UINT8> EncodeWithLibpng(UINT32 width, UINT32 height, int bit_depth, int color_type, int interlace,
                                    const std::vector<std::vector<UINT8>> &rows,
                                    const std::function<void(png_structp, png_infop)> &extra = nullptr)
{
    std::vector<UINT8> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A lambda without captures is needed to convert to the C callback type, so the output vector
    // travels through libpng's I/O pointer instead.
    png_set_write_fn(
        png, &bytes,
        [](png_structp png_pointer, png_bytep data, png_size_t length)
        {
            auto &output = *static_cast<std::vector<UINT8> *>(png_get_io_ptr(png_pointer));
            output.insert(output.end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, bit_depth, color_type, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency must be set after the header but before png_write_info, which
    // writes them out.
    if (extra)
        extra(png, info);
    png_write_info(png, info);
    // Adam7 takes 7 passes and a plain file 1. Each pass is handed the full rows again, and libpng
    // picks the pixels that belong to it.
    const int pass_count = png_set_interlace_handling(png);
    for (int pass = 0; pass < pass_count; ++pass)
        for (const std::vector<UINT8> &row : rows)
            png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Adds a read that returns its outcome as text. A file that fails to open never reaches ReadFile,
// so opening and decoding failures come back the same way, and the caller can still inspect the
// format and pixels.
class RasterPngTest : public RASTER_FILE_TEST
{
protected:
    // Reads the file through a new PNG format; the error, "" when none.
    std::string Read(const PRIMITIVE_TEXT &path, RASTER_PNG_IMAGE_FORMAT &format,
                     PRIMITIVE_UINT8_ARRAY &pixels)
    {
        PERSISTENT_FILE_REF file = OpenImageFile(path);
        if (!IsErrorPending())
        {
            PRIMITIVE_UINT8_ARRAY palette;
            format.ReadFile(pixels, palette, *file);
        }
        return TakePendingErrorMessage();
    }
};

TEST_F(RasterPngTest, WritingGivesAnRgbFileWhoseTopRowIsTheImagesLastRow)
{
    RASTER_PNG_IMAGE_FORMAT format = MakePngFormat(2, 2, FORMAT::RGB_UINT8);
    // The first six bytes are row 0. They come last in the decoded file, and reading turns the
    // rows over again, so the array returns unchanged.
    const PRIMITIVE_UINT8_ARRAY pixels = MakeArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    WriteThroughFormat(format, pixels, "rows.png");
    ASSERT_EQ(TakePendingErrorMessage(), "");
    const std::vector<UINT8> bytes = ReadImageFile("rows.png");
    std::map<std::string, std::vector<UINT8>> chunks = GetChunks(bytes);
    // Width 2, height 2, bit depth 8, colour type 2, deflate, adaptive filters, no interlace.
    EXPECT_EQ(chunks["IHDR"], (std::vector<UINT8>{0, 0, 0, 2, 0, 0, 0, 2, 8, 2, 0, 0, 0}));
    ASSERT_GE(chunks["IDAT"].size(), 2u);
    // The top two bits of the second zlib byte hold the level class, where 3 stands for the
    // strongest compression.
    EXPECT_EQ(chunks["IDAT"][1] >> 6, 3) << "the stream's level field of compression level 9";
    EXPECT_EQ(DecodeWithLibpng(bytes), (std::vector<UINT8>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));

    RASTER_PNG_IMAGE_FORMAT read;
    PRIMITIVE_UINT8_ARRAY read_pixels;
    EXPECT_EQ(Read(Folder.GetPhysicalPath("rows.png"), read, read_pixels), "");
    EXPECT_EQ(GetTestBytes(read_pixels), GetTestBytes(pixels));
    EXPECT_EQ(read.PixelFormat, FORMAT::RGB_UINT8);
    EXPECT_EQ(read.Width, 2);
    EXPECT_EQ(read.Height, 2);
    EXPECT_EQ(read.BytesPerPixel, 3);
    EXPECT_TRUE(read.ItIsLoaded);
}

TEST_F(RasterPngTest, SixteenBitSamplesAreBigEndianInTheFileAndComeBackAsTheyWere)
{
    RASTER_PNG_IMAGE_FORMAT format = MakePngFormat(1, 1, FORMAT::RGB_UINT16);
    // In memory the red sample 0x1234 is stored low byte first, as 0x34, 0x12; the file must hold
    // 0x12, 0x34.
    const PRIMITIVE_UINT8_ARRAY pixels = MakeArray({0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A});
    WriteThroughFormat(format, pixels, "deep.png");
    ASSERT_EQ(TakePendingErrorMessage(), "");
    std::map<std::string, std::vector<UINT8>> chunks = GetChunks(ReadImageFile("deep.png"));
    EXPECT_EQ(chunks["IHDR"][8], 16);
    // One filter byte and three samples of 2 bytes make 7.
    std::vector<UINT8> row(7);
    uLongf row_byte_count = row.size();
    ASSERT_EQ(uncompress(row.data(), &row_byte_count, chunks["IDAT"].data(), chunks["IDAT"].size()), Z_OK);
    // A filter byte, then the samples; no filter changes the first pixel of the first row.
    EXPECT_EQ(std::vector<UINT8>(row.begin() + 1, row.end()),
              (std::vector<UINT8>{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));

    RASTER_PNG_IMAGE_FORMAT read;
    PRIMITIVE_UINT8_ARRAY read_pixels;
    EXPECT_EQ(Read(Folder.GetPhysicalPath("deep.png"), read, read_pixels), "");
    EXPECT_EQ(GetTestBytes(read_pixels), GetTestBytes(pixels));
    EXPECT_EQ(read.PixelFormat, FORMAT::RGB_UINT16);
    EXPECT_EQ(read.BytesPerPixel, 6);
}

TEST_F(RasterPngTest, BlueFirstImagesAreWrittenInRedGreenBlueOrder)
{
    struct CASE
    {
        FORMAT Format;
        std::vector<UINT8> Pixels;
        std::vector<UINT8> Decoded; // 8-bit red, green, blue (16-bit samples seen through the sRGB curve)
    };
    // The 16-bit case uses only 0 and 65535, because the end points map to 0 and 255 under the
    // sRGB curve as well. Its last sample is the full one, so red must come first after the
    // reordering.
    for (const CASE &test_case : {CASE{FORMAT::BGR_UINT8, {1, 2, 3}, {3, 2, 1}},
                                  CASE{FORMAT::BGR_UINT16, {0, 0, 0, 0, 0xFF, 0xFF}, {255, 0, 0}}})
    {
        RASTER_PNG_IMAGE_FORMAT format = MakePngFormat(1, 1, test_case.Format);
        WriteThroughFormat(format, MakeArray(test_case.Pixels), "blue.png");
        ASSERT_EQ(TakePendingErrorMessage(), "");
        EXPECT_EQ(DecodeWithLibpng(ReadImageFile("blue.png")), test_case.Decoded) << int(test_case.Format);
    }
}

TEST_F(RasterPngTest, AGeneratedPictureComesBackExactly)
{
    // A row takes 37 * 3 = 111 bytes, which is not a multiple of 4, so row padding slipping into
    // either direction would shift the later rows.
    const INT32 width = 37;
    const INT32 height = 23;
    std::vector<UINT8> bytes(size_t(width * height * 3));
    // A fixed start value makes the noise the same in every run. The unsigned product wraps
    // around, and the top byte of the state is used.
    UINT32 state = 1;
    for (UINT8 &byte : bytes)
        byte = UINT8((state = state * 1103515245u + 12345u) >> 24);
    RASTER_PNG_IMAGE_FORMAT format = MakePngFormat(width, height, FORMAT::RGB_UINT8);
    const PRIMITIVE_UINT8_ARRAY pixels = MakeArray(bytes);
    const PRIMITIVE_TEXT path = WriteThroughFormat(format, pixels, "noise.png");
    RASTER_PNG_IMAGE_FORMAT read;
    PRIMITIVE_UINT8_ARRAY read_pixels;
    EXPECT_EQ(Read(path, read, read_pixels), "");
    EXPECT_EQ(GetTestBytes(read_pixels), bytes);
}

TEST_F(RasterPngTest, OtherKindsOfFilesAreConvertedToRgb)
{
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> File;
        FORMAT Format;
        std::vector<UINT8> Expected; // the image's rows, row 0 first
    };
    // The 2-bit samples 0, 1 and 2 are scaled by 255 / 3 = 85; the fourth sample in that byte lies
    // beyond the width. The palette byte 0x10 holds index 1, then index 0. Alpha is dropped
    // without blending: entry 0 is fully transparent and still gives 1, 2, 3. Grey 0x1234 is
    // repeated for the three channels and stored low byte first.
    const CASE cases[] = {
        {"8-bit grey",
         EncodeWithLibpng(2, 1, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, {{10, 200}}),
         FORMAT::RGB_UINT8,
         {10, 10, 10, 200, 200, 200}},
        {"2-bit grey",
         EncodeWithLibpng(3, 1, 2, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, {{0b00011011}}),
         FORMAT::RGB_UINT8,
         {0, 0, 0, 85, 85, 85, 170, 170, 170}},
        {"4-bit palette with transparency",
         EncodeWithLibpng(2, 1, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, {{0x10}},
                          [](png_structp png, png_infop info)
                          {
                              png_color palette[2] = {{1, 2, 3}, {4, 5, 6}};
                              png_set_PLTE(png, info, palette, 2);
                              png_byte alpha[1] = {0};
                              png_set_tRNS(png, info, alpha, 1, nullptr);
                          }),
         FORMAT::RGB_UINT8,
         {4, 5, 6, 1, 2, 3}},
        {"8-bit RGBA",
         EncodeWithLibpng(1, 1, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, {{1, 2, 3, 4}}),
         FORMAT::RGB_UINT8,
         {1, 2, 3}},
        {"16-bit grey and alpha",
         EncodeWithLibpng(1, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE,
                          {{0x12, 0x34, 0xFF, 0xFF}}),
         FORMAT::RGB_UINT16,
         {0x34, 0x12, 0x34, 0x12, 0x34, 0x12}},
        {"interlaced rows turned over",
         EncodeWithLibpng(
             3, 3, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
             {{1, 1, 1, 2, 2, 2, 3, 3, 3}, {4, 4, 4, 5, 5, 5, 6, 6, 6}, {7, 7, 7, 8, 8, 8, 9, 9, 9}}),
         FORMAT::RGB_UINT8,
         {7, 7, 7, 8, 8, 8, 9, 9, 9, 4, 4, 4, 5, 5, 5, 6, 6, 6, 1, 1, 1, 2, 2, 2, 3, 3, 3}},
    };
    for (const CASE &test_case : cases)
    {
        RASTER_PNG_IMAGE_FORMAT read;
        PRIMITIVE_UINT8_ARRAY pixels;
        EXPECT_EQ(Read(WriteImageFile("kind.png", test_case.File), read, pixels), "") << test_case.Name;
        EXPECT_EQ(GetTestBytes(pixels), test_case.Expected) << test_case.Name;
        EXPECT_EQ(read.PixelFormat, test_case.Format) << test_case.Name;
    }
}

TEST_F(RasterPngTest, FormatsThePngLayoutCannotCarryAreNotWritten)
{
    struct CASE
    {
        const char *Name;
        FORMAT Format;
        INT32 Width, ByteCount;
    };
    // The RGBA and index cases bring enough bytes for their one pixel, so only the format can be
    // the reason for refusal. Two RGB pixels need 6 bytes and get 5.
    for (const CASE &test_case :
         {CASE{"RGBA", FORMAT::RGBA_UINT8, 1, 4}, CASE{"index", FORMAT::INDEX_8, 1, 1},
          CASE{"too few pixels", FORMAT::RGB_UINT8, 2, 5}, CASE{"negative width", FORMAT::RGB_UINT8, -1, 3}})
    {
        RASTER_PNG_IMAGE_FORMAT format = MakePngFormat(test_case.Width, 1, test_case.Format);
        // The old content is put back for each case. Finding it unchanged afterwards shows that
        // the description is checked before the target file is touched.
        Folder.WriteFile("old.png", "old");
        format.SaveToPath(Folder.GetPhysicalPath("old.png"),
                          MakeArray(std::vector<UINT8>(size_t(test_case.ByteCount), 1)),
                          PRIMITIVE_UINT8_ARRAY());
        EXPECT_EQ(TakePendingErrorMessage(),
                  std::string("bad image description : ") + Folder.GetPhysicalPath("old.png").GetCharacters())
            << test_case.Name;
        EXPECT_EQ(Folder.ReadFile("old.png"), "old") << test_case.Name;
    }
    // A size the library refuses ends in the PNG error.
    RASTER_PNG_IMAGE_FORMAT empty = MakePngFormat(0, 0, FORMAT::RGB_UINT8);
    // Zero pixels need zero bytes, so the empty array passes the description check, and the
    // message is that of the PNG stage instead.
    WriteThroughFormat(empty, PRIMITIVE_UINT8_ARRAY(), "empty.png");
    EXPECT_EQ(TakePendingErrorMessage(),
              std::string("bad PNG file : ") + Folder.GetPhysicalPath("empty.png").GetCharacters());
}

TEST_F(RasterPngTest, CutAndCorruptFilesAreRefusedAndChangeNothing)
{
    RASTER_PNG_IMAGE_FORMAT format = MakePngFormat(4, 3, FORMAT::RGB_UINT8);
    std::vector<UINT8> source(36);
    std::iota(source.begin(), source.end(), UINT8(0));
    WriteThroughFormat(format, MakeArray(source), "good.png");
    const std::vector<UINT8> good = ReadImageFile("good.png");
    // The cuts and flips below use fixed offsets up to 45 and offsets counted from the end, which
    // need a file of some length.
    ASSERT_GT(good.size(), 60u);
    // A header claiming 20000 x 20000 pixels (1.2 GB in a few bytes), with a correct check value.
    std::vector<UINT8> huge = good;
    // 20000 is 0x4E20, so the last two bytes of the big-endian width and height become 0x4E and
    // 0x20 and the others 0.
    for (INT32 index = 16; index < 24; ++index)
        huge[size_t(index)] = index % 4 == 2 ? 0x4E : index % 4 == 3 ? 0x20 : 0;
    // The check value covers the 4 type bytes and 13 header bytes from offset 12, and is stored
    // big-endian at 29. Without recomputing it, the file would be refused for a wrong check value
    // and the size would go untested.
    const uLong check = crc32(0, huge.data() + 12, 17);
    for (INT32 index = 0; index < 4; ++index)
        huge[size_t(29 + index)] = UINT8(check >> (24 - 8 * index));
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
    };
    std::vector<CASE> cases = {{"empty", {}}, {"huge size, little data", huge}};
    // The cuts fall inside the signature, inside the header data and after the header. IEND takes
    // the last 12 bytes, so size - 13 removes it with one byte more, and size - 1 shortens only
    // its check value.
    for (const size_t cut : {size_t(4), size_t(20), size_t(40), good.size() - 13, good.size() - 1})
        cases.push_back({"cut", std::vector<UINT8>(good.begin(), good.begin() + long(cut))});
    // Offset 1 is in the signature, 17 in the width and 24 is the bit depth; size - 5 is the last
    // letter of the IEND type.
    for (const size_t position :
         {size_t(1), size_t(17), size_t(24), size_t(45), good.size() - 20, good.size() - 5})
    {
        std::vector<UINT8> bytes = good;
        bytes[position] ^= 0x41;
        cases.push_back({"flipped", bytes});
    }
    for (const CASE &test_case : cases)
    {
        RASTER_PNG_IMAGE_FORMAT read;
        // The two nines stand for a caller's earlier pixels, which must survive a failed read.
        PRIMITIVE_UINT8_ARRAY pixels = MakeArray({9, 9});
        const PRIMITIVE_TEXT path = WriteImageFile("bad.png", test_case.Bytes);
        EXPECT_EQ(Read(path, read, pixels), std::string("bad PNG file : ") + path.GetCharacters())
            << test_case.Name << " " << test_case.Bytes.size();
        EXPECT_EQ(GetTestBytes(pixels), (std::vector<UINT8>{9, 9})) << test_case.Name;
        EXPECT_FALSE(read.ItIsLoaded) << test_case.Name;
        EXPECT_EQ(read.Width, 0) << test_case.Name;
    }
}
} // namespace
