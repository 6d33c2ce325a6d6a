/*
 * Feeds the Targa reader through the shared ReadFuzzImage routine; true-colour seeds go through
 * the common seed helper, colour-mapped ones through WriteIndexed and a physical file that is read
 * back.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/FUZZ/raster_fuzz_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("raster_targa");
    return folder;
}

// True-colour files of three and four bytes per pixel, and colour-mapped files of 24- and
// 32-bit entries.
void WriteTargaSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    FUZZ_FOLDER &folder = GetFolder();
    for (const RASTER_PIXEL_FORMAT pixel_format :
         {RASTER_PIXEL_FORMAT::RGB_UINT8, RASTER_PIXEL_FORMAT::BGRA_UINT8})
    {
        RASTER_TARGA_IMAGE_FORMAT format;
        format.Width = 5;
        format.Height = 3;
        format.PixelFormat = pixel_format;
        format.BytesPerPixel = GetPixelFormatBitCount(pixel_format) / 8;
        AppendFuzzImageSeed(seed_array, folder, format, MakeFuzzPixels(5, 3, format.BytesPerPixel));
    }
    PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL> palette;
    // Entry 0 is left as the array makes it; the other two differ in all four channels, so a
    // mixed-up channel order changes the file.
    palette.SetItemCount(3);
    palette[1] = RASTER_RGBA_UINT8_PIXEL(10, 20, 30, 40);
    palette[2] = RASTER_RGBA_UINT8_PIXEL(50, 60, 70, 80);
    PRIMITIVE_UINT8_ARRAY indices;
    indices.SetItemCount(6);
    // Gives 0, 1, 2, 0, 1, 2: the six pixels of a 3 x 2 picture, each index inside the palette of
    // three.
    for (INT32 index = 0; index < 6; ++index)
        indices[index] = UINT8(index % 3);
    for (const INT32 entry_byte_count : {3, 4})
    {
        COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
        file->OpenBinaryOutput(folder.GetPhysicalPath("seed"));
        RASTER_TARGA_IMAGE_FORMAT::WriteIndexed(indices, palette, 3, 2, entry_byte_count, *file);
        // Closed before the read, so that the whole content is in the file.
        file->Close();
        // Both rounds use the same file name, so the bytes are copied into the seed array before
        // the next round writes.
        const std::string content = folder.ReadFile("seed");
        seed_array.emplace_back(content.begin(), content.end());
    }
}
} // namespace

FUZZ_TARGET(raster_targa, ReadFuzzImage<RASTER_TARGA_IMAGE_FORMAT>, WriteTargaSeeds);
