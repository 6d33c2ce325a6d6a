// Reading a 1024 x 1024 RGB PNG file through the PNG format against libpng's simplified reading
// API on the same bytes in memory; and writing a 1024 x 768 RGB picture through the JPEG format
// to a file against libjpeg with its plain memory destination.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/BENCH/bench_temporary_folder.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_jpeg_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_png_image_format.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#define XMD_H
#include <jpeglib.h>

namespace
{
// The sizes are repeated in the titles of the comparisons at the end, so both must change
// together.
constexpr INT32 PNG_SIDE = 1024;
constexpr INT32 JPEG_WIDTH = 1024;
constexpr INT32 JPEG_HEIGHT = 768;

// A picture of smooth colours with a little noise, as photographs and screens have.
void FillPicture(PRIMITIVE_UINT8_ARRAY &pixels, INT32 width, INT32 height)
{
    pixels.SetItemCount(width * height * 3);
    // The fixed seed gives the same picture on each run, which keeps timings and compressed sizes
    // comparable.
    BENCH_RANDOM random(54);
    for (INT32 y = 0; y < height; ++y)
    {
        for (INT32 x = 0; x < width; ++x)
        {
            UINT8 *pixel = pixels.GetItemArray() + (x + y * width) * 3;
            const UINT32 noise = random.GetNextInRange(0, 7);
            // The mask wraps the sum within a byte: x = 1020 gives 255, and a noise of 1 makes
            // 256, which is stored as 0. One noise value serves all three channels of a pixel.
            pixel[0] = UINT8((x / 4 + noise) & 0xFF);
            pixel[1] = UINT8((y / 4 + noise) & 0xFF);
            pixel[2] = UINT8(((x + y) / 8 + noise) & 0xFF);
        }
    }
}

// The PNG file in a temporary folder, its bytes, and the JPEG picture; removed at the end.
class BENCH_PICTURE_DATA
{
public:
    // The pictures are made on the first call and kept until the program exits. The functions that
    // check IsValid first do so before their timed loop, so the set-up is not measured there.
    static BENCH_PICTURE_DATA &GetInstance()
    {
        static BENCH_PICTURE_DATA data;
        return data;
    }

    const std::vector<UINT8> &GetPngBytes() const { return PngBytes; }
    const PRIMITIVE_UINT8_ARRAY &GetJpegPixels() const { return JpegPixels; }
    bool IsValid() const { return ItIsValid; }

private:
    BENCH_PICTURE_DATA()
    {
        RASTER_PNG_IMAGE_FORMAT format;
        format.Width = PNG_SIDE;
        format.Height = PNG_SIDE;
        format.BytesPerPixel = 3;
        format.PixelFormat = RASTER_PIXEL_FORMAT::RGB_UINT8;
        PRIMITIVE_UINT8_ARRAY pixels;
        FillPicture(pixels, PNG_SIDE, PNG_SIDE);
        // The same file has two names: the drive path for the engine's file system and the file
        // path for the standard library. The palette is empty because RGB pixels hold their
        // colours directly.
        format.SaveToPath(Folder.GetDrivePath("picture.png").c_str(), pixels, PRIMITIVE_UINT8_ARRAY());
        std::ifstream file(Folder.GetFilePath("picture.png"), std::ios::binary);
        PngBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        FillPicture(JpegPixels, JPEG_WIDTH, JPEG_HEIGHT);
        // The pending error is read before it is cleared. Clearing it keeps a failed set-up from
        // being taken for a read or write error in the timed loops.
        ItIsValid = !IsErrorPending() && !PngBytes.empty();
        ClearPendingError();
    }

    // Being the first member, the folder exists before the constructor saves into it and is
    // destroyed after the two arrays.
    BENCH_TEMPORARY_FOLDER Folder{'P', "picture"};
    std::vector<UINT8> PngBytes;
    PRIMITIVE_UINT8_ARRAY JpegPixels;
    bool ItIsValid;
};

void ReadPngThroughTheFormat(benchmark::State &state)
{
    if (!BENCH_PICTURE_DATA::GetInstance().IsValid())
    {
        state.SkipWithError("no picture");
        return;
    }
    RASTER_PNG_IMAGE_FORMAT format;
    PRIMITIVE_UINT8_ARRAY pixels, palette;
    for (auto _ : state)
    {
        // The file is opened anew in each round, so the time includes opening it as well as
        // decoding.
        PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile("P:\\picture.png");
        file->OpenBinaryInput();
        format.ReadFile(pixels, palette, *file);
        if (IsErrorPending())
        {
            state.SkipWithError("the picture does not read");
            return;
        }
    }
}

void ReadPngWithTheSimplifiedApi(benchmark::State &state)
{
    const std::vector<UINT8> &bytes = BENCH_PICTURE_DATA::GetInstance().GetPngBytes();
    std::vector<UINT8> pixels(size_t(PNG_SIDE) * PNG_SIDE * 3);
    for (auto _ : state)
    {
        // libpng wants the structure zeroed and its version set before the read begins. Beginning
        // the read fills in the size and the file's own format; the wanted format is set after
        // that and before the finish, which converts to it.
        png_image image = {};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        image.format = PNG_FORMAT_RGB;
        // A row stride of 0 means tightly packed rows, here 1024 * 3 = 3072 bytes, which is what
        // the pixel buffer is sized for. Finishing also releases what the begin call allocated.
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        // Keeps the compiler from treating the decoded pixels as unused.
        benchmark::DoNotOptimize(pixels.data());
    }
}

void WriteJpegThroughTheFormat(benchmark::State &state)
{
    if (!BENCH_PICTURE_DATA::GetInstance().IsValid())
    {
        state.SkipWithError("no picture");
        return;
    }
    RASTER_JPEG_IMAGE_FORMAT format;
    format.Width = JPEG_WIDTH;
    format.Height = JPEG_HEIGHT;
    format.BytesPerPixel = 3;
    format.PixelFormat = RASTER_PIXEL_FORMAT::RGB_UINT8;
    // One file written over from its start each time, so that the disk's block allocation for a
    // new file is not measured.
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
    file->OpenBinaryOutput("P:\\snapshot.jpg");
    for (auto _ : state)
    {
        file->Rewind();
        format.Write(BENCH_PICTURE_DATA::GetInstance().GetJpegPixels(), PRIMITIVE_UINT8_ARRAY(), *file);
        if (IsErrorPending())
        {
            state.SkipWithError("the picture does not write");
            return;
        }
    }
    // Closing comes after the loop, so it is not part of the measured time.
    file->Close();
}

void WriteJpegToMemory(benchmark::State &state)
{
    const PRIMITIVE_UINT8_ARRAY &pixels = BENCH_PICTURE_DATA::GetInstance().GetJpegPixels();
    for (auto _ : state)
    {
        jpeg_compress_struct compressor = {};
        jpeg_error_mgr errors;
        // The error manager must be in place before the compressor is created, since creation
        // itself may report an error through it.
        compressor.err = jpeg_std_error(&errors);
        jpeg_create_compress(&compressor);
        unsigned char *buffer = nullptr;
        unsigned long byte_count = 0;
        // With a null buffer and a zero size, libjpeg allocates the memory and enlarges it as
        // needed. The caller owns the result, hence the free at the end of each round.
        jpeg_mem_dest(&compressor, &buffer, &byte_count);
        compressor.image_width = JPEG_WIDTH;
        compressor.image_height = JPEG_HEIGHT;
        compressor.input_components = 3;
        compressor.in_color_space = JCS_RGB;
        // The defaults depend on the input colour space, so that is set first. The quality comes
        // after them, because they would overwrite its tables.
        jpeg_set_defaults(&compressor);
        jpeg_set_quality(&compressor, 100, TRUE);
        jpeg_start_compress(&compressor, TRUE);
        while (compressor.next_scanline < compressor.image_height)
        {
            // Rows are handed over from the last to the first: scanline 0 takes row 767, at byte
            // 767 * 1024 * 3 = 2356224, and scanline 767 takes row 0. The cast is needed because
            // libjpeg's row type is not const, though compression only reads the row.
            JSAMPROW row = const_cast<UINT8 *>(pixels.GetItemArray()) +
                           (JPEG_HEIGHT - 1 - INT32(compressor.next_scanline)) * JPEG_WIDTH * 3;
            jpeg_write_scanlines(&compressor, &row, 1);
        }
        jpeg_finish_compress(&compressor);
        jpeg_destroy_compress(&compressor);
        // Freed only after the finish call, which writes the last bytes and sets the final buffer
        // address and size.
        std::free(buffer);
        benchmark::DoNotOptimize(byte_count);
    }
}
} // namespace

BENCH_COMPARISON(PngRead, "read a 1024 x 1024 RGB PNG picture", "libpng simplified", 1.2,
                 ReadPngThroughTheFormat, ReadPngWithTheSimplifiedApi);
BENCH_COMPARISON(JpegWrite, "write a 1024 x 768 RGB JPEG picture", "libjpeg to memory", 1.1,
                 WriteJpegThroughTheFormat, WriteJpegToMemory);
