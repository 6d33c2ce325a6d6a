/*
 * Tests the JPEG image format against libjpeg used directly: files written by the format are
 * decoded with the library, and files the library encoded are read by the format. Rows are stored
 * in a file in the reverse of their order in memory, so the two directions are checked apart
 * before a round trip joins them. JPEG loses detail, so pixels are compared within a small
 * tolerance, while sizes, markers and error texts must match exactly. XMD_H is defined ahead of
 * jpeglib.h to keep libjpeg from declaring an INT32 of its own.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_jpeg_image_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#define XMD_H
#include <jpeglib.h>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;

// A JPEG format object of the description.
RASTER_JPEG_IMAGE_FORMAT MakeJpegFormat(INT32 width, INT32 height, FORMAT pixel_format)
{
    RASTER_JPEG_IMAGE_FORMAT format;
    format.Width = width;
    format.Height = height;
    format.PixelFormat = pixel_format;
    // Three bytes per pixel are set whatever the pixel format, so a four-byte format passed in is
    // described inconsistently, which the refusal test makes use of.
    format.BytesPerPixel = 3;
    return format;
}

PRIMITIVE_UINT8_ARRAY MakeArray(const std::vector<UINT8> &bytes)
{
    PRIMITIVE_UINT8_ARRAY array;
    array.SetItemCount(INT32(bytes.size()));
    for (size_t index = 0; index < bytes.size(); ++index)
        array[INT32(index)] = bytes[index];
    return array;
}

// A picture of the size whose channels vary smoothly.
std::vector<UINT8> MakeGradient(INT32 width, INT32 height)
{
    // At the largest size used, 40 x 24, the channels peak at 196, 129 and 182, so no byte wraps.
    // A wrap would put a sharp edge in the picture, and JPEG reproduces edges worst.
    std::vector<UINT8> bytes;
    for (INT32 y = 0; y < height; ++y)
        for (INT32 x = 0; x < width; ++x)
            bytes.insert(bytes.end(), {UINT8(40 + 4 * x), UINT8(60 + 3 * y), UINT8(120 + x + y)});
    return bytes;
}

// Compresses the rows (in file order) with libjpeg into memory: components 1, 3 or 4.
std::vector<UINT8> EncodeWithLibjpeg(UINT32 width, UINT32 height, int components, J_COLOR_SPACE color_space,
                                     const std::vector<UINT8> &rows)
{
    jpeg_compress_struct compressor = {};
    jpeg_error_mgr errors;
    // The error manager has to be in place before the compressor is created, since creation can
    // already report errors. The standard one ends the process on a fatal error, so this helper is
    // only for valid input.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char *buffer = nullptr;
    unsigned long byte_count = 0;
    // Given a null buffer, libjpeg allocates the memory and may replace it as the data grows.
    // Pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&compressor, &buffer, &byte_count);
    compressor.image_width = width;
    compressor.image_height = height;
    compressor.input_components = components;
    // The input colour space has to be set before jpeg_set_defaults, which derives the file's
    // colour space from it. The quality comes after, because the defaults would overwrite it.
    compressor.in_color_space = color_space;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 100, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < height)
    {
        // libjpeg advances next_scanline as it takes rows, so the row address follows from it: row
        // 1 of a 3-pixel RGB picture starts at byte 9. The const_cast is needed because JSAMPROW
        // is not const, though the rows are only read.
        JSAMPROW row =
            const_cast<UINT8 *>(rows.data()) + compressor.next_scanline * width * UINT32(components);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    std::vector<UINT8> bytes(buffer, buffer + byte_count);
    jpeg_destroy_compress(&compressor);
    // The buffer came from libjpeg's malloc and destroying the compressor does not release it, so
    // it is freed here, after the copy.
    std::free(buffer);
    return bytes;
}

// Decodes the file with libjpeg into RGB rows in file order.
std::vector<UINT8> DecodeWithLibjpeg(const std::vector<UINT8> &bytes)
{
    jpeg_decompress_struct decompressor = {};
    jpeg_error_mgr errors;
    decompressor.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompressor);
    jpeg_mem_src(&decompressor, bytes.data(), bytes.size());
    jpeg_read_header(&decompressor, TRUE);
    // The output colour space can be chosen only between reading the header, which sets a default,
    // and starting the decoder. The output width and height are valid after the start, so the
    // vector is sized there.
    decompressor.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompressor);
    std::vector<UINT8> pixels(size_t(decompressor.output_width) * decompressor.output_height * 3);
    while (decompressor.output_scanline < decompressor.output_height)
    {
        JSAMPROW row = pixels.data() + decompressor.output_scanline * decompressor.output_width * 3;
        jpeg_read_scanlines(&decompressor, &row, 1);
    }
    jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    return pixels;
}

// The largest difference between two byte runs of one length; 256 when the lengths differ.
INT32 GetLargestDifference(const std::vector<UINT8> &left, const std::vector<UINT8> &right)
{
    // No two bytes differ by more than 255, so 256 fails whatever tolerance the caller allows.
    if (left.size() != right.size())
        return 256;
    INT32 largest = 0;
    for (size_t index = 0; index < left.size(); ++index)
        largest = std::max(largest, std::abs(INT32(left[index]) - INT32(right[index])));
    return largest;
}

// A disk file that records the byte count of every write it receives.
class COUNTING_FILE : public PERSISTENT_PHYSICAL_FILE
{
public:
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override
    {
        WriteCounts.push_back(count);
        // The write is passed on after it is recorded, so a real file results and its size can be
        // compared with the recorded counts.
        PERSISTENT_PHYSICAL_FILE::PhysicalWrite(bytes, count, byte_index);
    }

    std::vector<INT32> WriteCounts;
};

class RasterJpegTest : public RASTER_FILE_TEST
{
protected:
    // Reads the file through a new JPEG format; the error, "" when none.
    std::string Read(const PRIMITIVE_TEXT &path, RASTER_JPEG_IMAGE_FORMAT &format,
                     PRIMITIVE_UINT8_ARRAY &pixels)
    {
        PERSISTENT_FILE_REF file = OpenImageFile(path);
        // The file is read only if opening raised no error. Both paths end by taking the pending
        // error, so a failed open is reported in the same way as a failed read.
        if (!IsErrorPending())
        {
            PRIMITIVE_UINT8_ARRAY palette;
            format.ReadFile(pixels, palette, *file);
        }
        return TakePendingErrorMessage();
    }
};

TEST_F(RasterJpegTest, WritingHandsTheRowsLastToFirstInRedGreenBlueOrder)
{
    // Grey rows keep their values through the colour conversion: the bright row 1 comes first.
    RASTER_JPEG_IMAGE_FORMAT rows = MakeJpegFormat(1, 2, FORMAT::BGR_UINT8);
    WriteThroughFormat(rows, MakeArray({20, 20, 20, 230, 230, 230}), "rows.jpg");
    EXPECT_LE(GetLargestDifference(DecodeWithLibjpeg(ReadImageFile("rows.jpg")), {230, 230, 230, 20, 20, 20}),
              2);
    // Blue-first pixels are reversed: a picture of BGR (0, 0, 250) is red.
    RASTER_JPEG_IMAGE_FORMAT red = MakeJpegFormat(16, 16, FORMAT::BGR_UINT8);
    std::vector<UINT8> pixels;
    // One flat colour over 16 x 16 pixels leaves almost nothing for the compression to lose, so
    // swapped channels cannot hide within the tolerance of 3.
    for (INT32 index = 0; index < 256; ++index)
        pixels.insert(pixels.end(), {0, 0, 250});
    WriteThroughFormat(red, MakeArray(pixels), "red.jpg");
    std::vector<UINT8> expected;
    for (INT32 index = 0; index < 256; ++index)
        expected.insert(expected.end(), {250, 0, 0});
    const std::vector<UINT8> bytes = ReadImageFile("red.jpg");
    EXPECT_LE(GetLargestDifference(DecodeWithLibjpeg(bytes), expected), 3);
    ASSERT_EQ(TakePendingErrorMessage(), "");

    // Quality 100 with baseline tables: a baseline frame and quantisation steps of 1.
    bool it_has_baseline_frame = false;
    INT32 table_count = 0;
    // Walks the header segments, starting after the two-byte start-of-image marker. A segment is
    // 0xFF, a marker byte, then a big-endian length that counts its own two bytes but not the
    // marker, hence the step of 2 + length.
    for (size_t position = 2; position + 4 <= bytes.size() && bytes[position] == 0xFF;)
    {
        const UINT8 marker = bytes[position + 1];
        const size_t length = size_t(bytes[position + 2]) << 8 | bytes[position + 3];
        it_has_baseline_frame = it_has_baseline_frame || marker == 0xC0;
        if (marker == 0xDB)
        {
            // A table takes 65 bytes: one whose high four bits give the precision, then 64 steps.
            // One segment may hold several tables, and a length of 67 means exactly one.
            for (size_t table = position + 4; table + 65 <= position + 2 + length; table += 65, ++table_count)
            {
                EXPECT_EQ(bytes[table] >> 4, 0) << "8-bit steps";
                for (size_t step = 1; step <= 64; ++step)
                    EXPECT_EQ(bytes[table + step], 1);
            }
        }
        // Compressed data follows the start-of-scan segment and has no lengths to step by, so the
        // walk has to end here.
        if (marker == 0xDA)
            break;
        position += 2 + length;
    }
    EXPECT_TRUE(it_has_baseline_frame);
    // One table serves luminance and the other the two chrominance channels.
    EXPECT_EQ(table_count, 2);
}

TEST_F(RasterJpegTest, TheDestinationWritesWholeBuffersThenTheRest)
{
    const INT32 side = 300;
    std::vector<UINT8> noise(size_t(side * side * 3));
    // A fixed seed gives the same noise on each run. Noise hardly compresses, so the 270000 bytes
    // of pixels are meant to fill the output buffer more than once. The unsigned product wraps by
    // definition, and the top byte is used because the low bits of such a generator repeat
    // quickly.
    UINT32 state = 7;
    for (UINT8 &byte : noise)
        byte = UINT8((state = state * 1103515245u + 12345u) >> 24);
    RASTER_JPEG_IMAGE_FORMAT format = MakeJpegFormat(side, side, FORMAT::RGB_UINT8);
    COUNTED_REF_TO_<COUNTING_FILE> file(new COUNTING_FILE());
    file->OpenBinaryOutput(Folder.GetPhysicalPath("noise.jpg"));
    format.Write(MakeArray(noise), PRIMITIVE_UINT8_ARRAY(), *file);
    file->Close();
    ASSERT_EQ(TakePendingErrorMessage(), "");
    const std::vector<INT32> &counts = file->WriteCounts;
    // Three writes mean at least two full buffers and a rest, enough to show that the buffer is
    // reset after it has been written.
    ASSERT_GE(counts.size(), 3u);
    // Writing the bound as index + 1 leaves out the last, partial write without subtracting from
    // an unsigned size.
    for (size_t index = 0; index + 1 < counts.size(); ++index)
        EXPECT_EQ(counts[index], 65536) << index;
    EXPECT_GT(counts.back(), 0);
    EXPECT_LT(counts.back(), 65536);
    // The recorded writes have to add up to the size on disk, so nothing was written by another
    // route or lost at the close.
    EXPECT_EQ(ReadImageFile("noise.jpg").size(), size_t(65536) * (counts.size() - 1) + size_t(counts.back()));
}

TEST_F(RasterJpegTest, ReadingGivesRgbRowsWithTheFilesFirstRowLast)
{
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> File;
        std::vector<UINT8> Expected; // image row 0 first
    };
    // A row of three pixels is 9 bytes, not a multiple of four, so padded rows would not give the
    // 18 bytes expected below. The grey file stores one component per pixel and must still come
    // back as three equal ones.
    const CASE cases[] = {
        {"colour 3 x 2",
         EncodeWithLibjpeg(3, 2, 3, JCS_RGB,
                           {200, 200, 200, 200, 200, 200, 200, 200, 200, 30, 30, 30, 30, 30, 30, 30, 30, 30}),
         {30, 30, 30, 30, 30, 30, 30, 30, 30, 200, 200, 200, 200, 200, 200, 200, 200, 200}},
        {"grey decoded to RGB",
         EncodeWithLibjpeg(3, 2, 1, JCS_GRAYSCALE, {90, 90, 90, 10, 10, 10}),
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 90, 90, 90, 90, 90, 90, 90, 90, 90}},
    };
    for (const CASE &test_case : cases)
    {
        // A new format object starts without a size, so the fields checked below can only have
        // come from the file.
        RASTER_JPEG_IMAGE_FORMAT format;
        PRIMITIVE_UINT8_ARRAY pixels;
        EXPECT_EQ(Read(WriteImageFile("read.jpg", test_case.File), format, pixels), "") << test_case.Name;
        EXPECT_EQ(pixels.GetItemCount(), 18) << test_case.Name;
        EXPECT_LE(GetLargestDifference(GetTestBytes(pixels), test_case.Expected), 2) << test_case.Name;
        EXPECT_EQ(format.Width, 3) << test_case.Name;
        EXPECT_EQ(format.Height, 2) << test_case.Name;
        EXPECT_EQ(format.BytesPerPixel, 3) << test_case.Name;
        EXPECT_EQ(format.PixelFormat, FORMAT::RGB_UINT8) << test_case.Name;
        EXPECT_TRUE(format.ItIsLoaded) << test_case.Name;
    }
}

TEST_F(RasterJpegTest, AGeneratedPictureComesBackWithinASmallTolerance)
{
    const std::vector<UINT8> gradient = MakeGradient(40, 24);
    RASTER_JPEG_IMAGE_FORMAT format = MakeJpegFormat(40, 24, FORMAT::RGB_UINT8);
    const PRIMITIVE_TEXT path = WriteThroughFormat(format, MakeArray(gradient), "gradient.jpg");
    RASTER_JPEG_IMAGE_FORMAT read;
    PRIMITIVE_UINT8_ARRAY pixels;
    EXPECT_EQ(Read(path, read, pixels), "");
    // Writing and reading each reverse the row order, so the result is compared with the gradient
    // directly. The tolerance is wider than for flat pictures because the channels vary within
    // each block.
    EXPECT_LE(GetLargestDifference(GetTestBytes(pixels), gradient), 6);
}

TEST_F(RasterJpegTest, FormatsTheJpegLayoutCannotCarryAreNotWritten)
{
    struct CASE
    {
        const char *Name;
        FORMAT Format;
        INT32 Width, ByteCount;
    };
    // The RGBA and 16-bit cases hold exactly the bytes of their one pixel, so the format alone is
    // at fault. Two RGB pixels need 6 bytes and get 5. The last case has all its bytes, but its
    // width of 65501 is one above libjpeg's JPEG_MAX_DIMENSION.
    for (const CASE &test_case :
         {CASE{"RGBA", FORMAT::RGBA_UINT8, 1, 4}, CASE{"16 bits", FORMAT::RGB_UINT16, 1, 6},
          CASE{"too few pixels", FORMAT::RGB_UINT8, 2, 5},
          CASE{"wider than the layout", FORMAT::RGB_UINT8, 65501, 65501 * 3}})
    {
        RASTER_JPEG_IMAGE_FORMAT format = MakeJpegFormat(test_case.Width, 1, test_case.Format);
        // The old contents must survive, which holds only if the description is checked before the
        // file is opened for writing and so emptied.
        Folder.WriteFile("old.jpg", "old");
        format.SaveToPath(Folder.GetPhysicalPath("old.jpg"),
                          MakeArray(std::vector<UINT8>(size_t(test_case.ByteCount), 1)),
                          PRIMITIVE_UINT8_ARRAY());
        EXPECT_EQ(TakePendingErrorMessage(),
                  std::string("bad image description : ") + Folder.GetPhysicalPath("old.jpg").GetCharacters())
            << test_case.Name;
        EXPECT_EQ(Folder.ReadFile("old.jpg"), "old") << test_case.Name;
    }
    // No bytes are missing from a 0 x 0 picture, and the refusal has another text: it is reported
    // as a bad JPEG file and not as a bad description.
    RASTER_JPEG_IMAGE_FORMAT empty = MakeJpegFormat(0, 0, FORMAT::RGB_UINT8);
    WriteThroughFormat(empty, PRIMITIVE_UINT8_ARRAY(), "empty.jpg");
    EXPECT_EQ(TakePendingErrorMessage(),
              std::string("bad JPEG file : ") + Folder.GetPhysicalPath("empty.jpg").GetCharacters());
}

TEST_F(RasterJpegTest, CutCorruptAndUnusualFilesAreRefusedAndChangeNothing)
{
    const std::vector<UINT8> good = EncodeWithLibjpeg(24, 16, 3, JCS_RGB, MakeGradient(24, 16));
    // Above 700 bytes, a cut 200 from the end still keeps more than 500, which sets it apart from
    // the cut at 300.
    ASSERT_GT(good.size(), 700u);
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
    };
    std::vector<CASE> cases = {
        {"empty", {}},
        {"four components", EncodeWithLibjpeg(2, 2, 4, JCS_CMYK, std::vector<UINT8>(16, 100))},
    };
    // The cuts go from the bare start marker to a file that lacks only its two-byte end marker.
    // Even that last one must be refused, although libjpeg's usual data sources would supply an
    // end marker and only warn.
    for (const size_t cut : {size_t(2), size_t(30), size_t(300), good.size() - 200, good.size() - 2})
        cases.push_back({"cut", std::vector<UINT8>(good.begin(), good.begin() + long(cut))});
    // Bytes 0 and 1 are the start-of-image marker and byte 3 is the code of the first segment, so
    // each flip breaks a marker and not picture data.
    for (const size_t position : {size_t(0), size_t(1), size_t(3)})
    {
        std::vector<UINT8> bytes = good;
        bytes[position] ^= 0x41;
        cases.push_back({"flipped marker", bytes});
    }
    // A frame of 16000 x 16000 pixels (768 MB) in a file of a few hundred bytes.
    std::vector<UINT8> huge = good;
    for (size_t position = 2; position + 8 < huge.size(); ++position)
    {
        if (huge[position] == 0xFF && huge[position + 1] == 0xC0)
        {
            // In a start-of-frame segment, bytes 5 and 6 from the marker are the height and bytes
            // 7 and 8 the width, high byte first: 0x3E80 is 16000. The loop bound keeps position +
            // 8 inside the file.
            huge[position + 5] = huge[position + 7] = 0x3E;
            huge[position + 6] = huge[position + 8] = 0x80;
            break;
        }
    }
    cases.push_back({"huge size, little data", huge});
    // The start of frame's sample precision, and a huffman table's code counts.
    for (const UINT8 marker : {UINT8(0xC0), UINT8(0xC4)})
    {
        std::vector<UINT8> bytes = good;
        for (size_t position = 2; position + 5 < bytes.size(); ++position)
        {
            if (bytes[position] == 0xFF && bytes[position + 1] == marker)
            {
                // In the frame segment these two bytes are the precision and the high byte of the
                // height. In the Huffman segment they are the table's class and number, then the
                // first of its 16 code counts.
                bytes[position + 4] = 0xFF;
                bytes[position + 5] = 0xFF;
                break;
            }
        }
        cases.push_back({"corrupt segment", bytes});
    }
    for (const CASE &test_case : cases)
    {
        RASTER_JPEG_IMAGE_FORMAT read;
        // The two bytes of 9 stand for an earlier picture. A read that fails partway must leave
        // them, and the fresh format's zero width, as they were.
        PRIMITIVE_UINT8_ARRAY pixels = MakeArray({9, 9});
        const PRIMITIVE_TEXT path = WriteImageFile("bad.jpg", test_case.Bytes);
        EXPECT_EQ(Read(path, read, pixels), std::string("bad JPEG file : ") + path.GetCharacters())
            << test_case.Name << " " << test_case.Bytes.size();
        EXPECT_EQ(GetTestBytes(pixels), (std::vector<UINT8>{9, 9})) << test_case.Name;
        EXPECT_FALSE(read.ItIsLoaded) << test_case.Name;
        EXPECT_EQ(read.Width, 0) << test_case.Name;
    }
}
} // namespace
