#pragma once

#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"

#include <string>
#include <vector>

// What the image fuzz targets share: reading an input through a format, working on the pixels
// of what reads, and seeds written by the formats themselves.

// Runs every pixel operation once on a loaded image, each refused or done without a fault.
inline void UseFuzzImagePixels(RASTER_IMAGE &image)
{
    if (IsErrorPending() || image.Format.IsNull() || !image.Format->ItIsLoaded)
        return;
    RASTER_COLOR color(1.0f, 2.0f, 3.0f, 4.0f);
    image.GetPixelColor(1, 1, color);
    image.FillWithColor(color);
    image.FlipVertically();
    image.MirrorHorizontally();
    // The alpha target is the harness's own: sized only for pictures the input could hold.
    const INT64 pixel_count = INT64(image.Format->Width) * image.Format->Height;
    if (pixel_count <= 4 * INT64(image.PixelArray.GetItemCount()))
    {
        RASTER_IMAGE alpha;
        alpha.PixelArray.SetItemCount(INT32(pixel_count));
        image.ExtractAlpha(alpha);
    }
}

// Reads the input from memory through a new format object of the class, with the flag clear
// and set, and uses the pixels of what reads.
template <typename FORMAT> void ReadFuzzImage(const UINT8 *bytes, size_t byte_count)
{
    PERSISTENT_MEMORY_STREAM stream;
    SetFuzzStreamBytes(stream, bytes, byte_count);
    for (const bool flag : {false, true})
    {
        RASTER_IMAGE image;
        image.Format = new FORMAT();
        stream.OpenBinaryInput();
        image.Read(stream, flag);
        UseFuzzImagePixels(image);
        ClearPendingError();
        stream.Close();
    }
}

// Writes the pixels through the format into a file of the folder and appends its bytes.
inline void AppendFuzzImageSeed(std::vector<FUZZ_INPUT> &seed_array, FUZZ_FOLDER &folder,
                                RASTER_IMAGE_FORMAT &format, const std::vector<UINT8> &pixels,
                                const std::vector<UINT8> &palette = {})
{
    PRIMITIVE_UINT8_ARRAY pixel_array;
    PRIMITIVE_UINT8_ARRAY palette_array;
    pixel_array.SetItemCount(INT32(pixels.size()));
    for (size_t index = 0; index < pixels.size(); ++index)
        pixel_array[INT32(index)] = pixels[index];
    palette_array.SetItemCount(INT32(palette.size()));
    for (size_t index = 0; index < palette.size(); ++index)
        palette_array[INT32(index)] = palette[index];
    format.SaveToOutputFile(pixel_array, palette_array, folder.GetPhysicalPath("seed"));
    const std::string content = folder.ReadFile("seed");
    seed_array.emplace_back(content.begin(), content.end());
}

// A picture of the size and bytes per pixel whose bytes count up.
inline std::vector<UINT8> MakeFuzzPixels(INT32 width, INT32 height, INT32 bytes_per_pixel)
{
    std::vector<UINT8> pixels(size_t(width * height * bytes_per_pixel));
    for (size_t index = 0; index < pixels.size(); ++index)
        pixels[index] = UINT8(index * 7);
    return pixels;
}
