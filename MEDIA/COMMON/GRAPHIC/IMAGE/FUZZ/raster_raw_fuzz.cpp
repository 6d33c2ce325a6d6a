/*
 * Feeds the raw reader through the shared ReadFuzzImage routine and seeds it with pictures whose
 * byte counts follow three different layouts.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/FUZZ/raster_fuzz_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("raster_raw");
    return folder;
}

// A one-level RGB picture, a whole RGBA chain and a tiled picture.
void WriteRawSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    struct SEED
    {
        INT32 Width, Height;
        RASTER_PIXEL_FORMAT Format;
        INT32 MipmapCount;
    };
    for (const SEED &seed :
         {SEED{5, 3, RASTER_PIXEL_FORMAT::RGB_UINT8, 1}, SEED{4, 4, RASTER_PIXEL_FORMAT::RGBA_UINT8, 3},
          SEED{8, 4, RASTER_PIXEL_FORMAT::TILED_ARGB_UINT8, 1}})
    {
        RASTER_RAW_IMAGE_FORMAT format;
        format.Width = seed.Width;
        format.Height = seed.Height;
        format.PixelFormat = seed.Format;
        format.BytesPerPixel = GetPixelFormatBitCount(seed.Format) / 8;
        format.MipmapCount = seed.MipmapCount;
        // The byte count is asked for after the fields it depends on are set. The pixels are made
        // as one row of single bytes, because a chain is no rectangle: 4 x 4 RGBA takes 64 + 16 +
        // 4 = 84 bytes.
        AppendFuzzImageSeed(seed_array, GetFolder(), format, MakeFuzzPixels(format.GetByteCount(), 1, 1));
    }
}
} // namespace

FUZZ_TARGET(raster_raw, ReadFuzzImage<RASTER_RAW_IMAGE_FORMAT>, WriteRawSeeds);
