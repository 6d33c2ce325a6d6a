/*
 * Feeds the PNG reader from a folder of its own: an input is written out as a file, opened,
 * decoded and its pixels used, and the seeds are small pictures in two channel depths written
 * through the same format.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/FUZZ/raster_fuzz_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_png_image_format.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("raster_png");
    return folder;
}

// Reads the input as a file through a PNG format and uses the pixels of what reads.
void ReadPng(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("input.png", bytes, byte_count);
    // The reference may be unusable after a failed open, so both steps on the file first ask
    // whether an error is pending.
    PERSISTENT_FILE_REF file =
        PERSISTENT_SYSTEM::GetInstance().OpenInputFile(folder.GetLogicalPath("input.png"));
    if (!IsErrorPending())
        file->OpenBinaryInput();
    RASTER_IMAGE image;
    // The format is set even when the open failed, so the pixel pass below still gets an image
    // with a format.
    image.Format = new RASTER_PNG_IMAGE_FORMAT();
    if (!IsErrorPending())
        static_cast<RASTER_PNG_IMAGE_FORMAT &>(*image.Format)
            .ReadFile(image.PixelArray, image.PaletteArray, *file);
    UseFuzzImagePixels(image);
    ClearPendingError();
    // The file is let go before the folder that holds it is unmounted.
    file.Reset();
    folder.Unmount();
}

// 8- and 16-bit RGB pictures.
void WritePngSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (const RASTER_PIXEL_FORMAT pixel_format :
         {RASTER_PIXEL_FORMAT::RGB_UINT8, RASTER_PIXEL_FORMAT::BGR_UINT16})
    {
        RASTER_PNG_IMAGE_FORMAT format;
        format.Width = 5;
        format.Height = 3;
        format.PixelFormat = pixel_format;
        // Three channels of 8 bits give 24 / 8 = 3 bytes, three of 16 bits give 6.
        format.BytesPerPixel = GetPixelFormatBitCount(pixel_format) / 8;
        AppendFuzzImageSeed(seed_array, GetFolder(), format, MakeFuzzPixels(5, 3, format.BytesPerPixel));
    }
}
} // namespace

FUZZ_TARGET(raster_png, ReadPng, WritePngSeeds);
