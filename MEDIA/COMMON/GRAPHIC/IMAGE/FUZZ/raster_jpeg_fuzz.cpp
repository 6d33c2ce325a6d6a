/*
 * Feeds the JPEG reader from a folder of its own: an input becomes a file that is opened, decoded
 * and has its pixels used, while the seeds are pictures put through the same format and folder.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/FUZZ/raster_fuzz_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_jpeg_image_format.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("raster_jpeg");
    return folder;
}

// Reads the input as a file through a JPEG format and uses the pixels of what reads.
void ReadJpeg(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("input.jpg", bytes, byte_count);
    PERSISTENT_FILE_REF file =
        PERSISTENT_SYSTEM::GetInstance().OpenInputFile(folder.GetLogicalPath("input.jpg"));
    // A failed open leaves an error pending, and then the file is not touched; the second check
    // below also covers a failure of OpenBinaryInput.
    if (!IsErrorPending())
        file->OpenBinaryInput();
    RASTER_IMAGE image;
    image.Format = new RASTER_JPEG_IMAGE_FORMAT();
    if (!IsErrorPending())
        static_cast<RASTER_JPEG_IMAGE_FORMAT &>(*image.Format)
            .ReadFile(image.PixelArray, image.PaletteArray, *file);
    UseFuzzImagePixels(image);
    // The error must not reach the next input, and the file reference goes before the folder is
    // unmounted.
    ClearPendingError();
    file.Reset();
    folder.Unmount();
}

// Colour pictures of one and of several blocks.
void WriteJpegSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // A side of 3 fits in one 8 x 8 block; 17 needs three blocks each way.
    for (const INT32 side : {3, 17})
    {
        RASTER_JPEG_IMAGE_FORMAT format;
        format.Width = side;
        format.Height = side;
        format.PixelFormat = RASTER_PIXEL_FORMAT::BGR_UINT8;
        format.BytesPerPixel = 3;
        AppendFuzzImageSeed(seed_array, GetFolder(), format, MakeFuzzPixels(side, side, 3));
    }
}
} // namespace

FUZZ_TARGET(raster_jpeg, ReadJpeg, WriteJpegSeeds);
