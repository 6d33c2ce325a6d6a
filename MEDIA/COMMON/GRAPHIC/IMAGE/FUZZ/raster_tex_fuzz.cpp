/*
 * Feeds the TEX reader through the shared ReadFuzzImage routine and seeds it with one picture that
 * has a palette and one that has none.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/FUZZ/raster_fuzz_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("raster_tex");
    return folder;
}

// An indexed picture with a 16-bit palette and a 32-bit picture without one.
void WriteTexSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    RASTER_TEX_IMAGE_FORMAT indexed;
    indexed.Width = 4;
    indexed.Height = 2;
    // Set by hand here, so it must agree with the pixel format below.
    indexed.BytesPerPixel = 1;
    indexed.PixelFormat = RASTER_PIXEL_FORMAT::INDEX_8;
    indexed.PaletteFormat = RASTER_PIXEL_FORMAT::R5G5B5A1;
    indexed.SettingEArray[0] = -2;
    // Eight one-byte indices, and four palette bytes that make two entries of 16 bits.
    AppendFuzzImageSeed(seed_array, GetFolder(), indexed, MakeFuzzPixels(4, 2, 1), {0x1F, 0x80, 0xE0, 0x03});
    RASTER_TEX_IMAGE_FORMAT deep;
    deep.Width = 3;
    deep.Height = 2;
    deep.BytesPerPixel = 4;
    deep.PixelFormat = RASTER_PIXEL_FORMAT::RGBA_UINT8;
    // Without a palette argument; the pixels take 3 x 2 x 4 = 24 bytes.
    AppendFuzzImageSeed(seed_array, GetFolder(), deep, MakeFuzzPixels(3, 2, 4));
}
} // namespace

FUZZ_TARGET(raster_tex, ReadFuzzImage<RASTER_TEX_IMAGE_FORMAT>, WriteTexSeeds);
