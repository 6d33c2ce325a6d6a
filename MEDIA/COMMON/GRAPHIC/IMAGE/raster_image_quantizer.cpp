/*
 * Turns an image's colours into a small palette, and then its pixels into indices of that palette.
 * Quantize feeds the pixels to an octree, prunes it and keeps the tree and the palette as one
 * result. MapPixels walks the kept tree for each pixel, so it needs an earlier Quantize that got
 * to its end. Both put the image through the same check first, which also stops them when an error
 * is already pending.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_quantizer.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"

#include <algorithm>

namespace
{
constexpr INT32 PIXEL_CHANNEL_COUNT = 4;

// Tells whether every pixel of the image can be read as a byte colour; raises the error when not.
bool CheckColorPixels(const RASTER_IMAGE &image)
{
    if (IsErrorPending())
        return false;
    // A missing format counts as 0 bytes per pixel, and a count above 4 is checked as 4.
    const INT32 byte_count = image.Format.IsNull() ? 0 : image.Format->BytesPerPixel;
    return image.CheckAddressedPixels(std::clamp(byte_count, 0, PIXEL_CHANNEL_COUNT));
}
} // namespace

void RASTER_IMAGE_QUANTIZER::Quantize(const RASTER_IMAGE &image, INT32 color_count)
{
    if (IsErrorPending())
        return;
    if (color_count < 1 || color_count > LARGEST_COLOR_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad colour count");
        return;
    }
    if (!CheckColorPixels(image))
        return;
    COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> root(new RASTER_IMAGE_QUANTIZATION_TREE_NODE());
    root->SetBox(RASTER_RGBA_UINT8_PIXEL(0, 0, 0, 255), RASTER_RGBA_UINT8_PIXEL(255, 255, 255, 255));
    const RASTER_IMAGE_FORMAT &format = *image.Format;
    for (INT32 y = 0; y < format.Height; ++y)
    {
        for (INT32 x = 0; x < format.Width; ++x)
            root->Insert(image.GetPixelBytes(x, y));
    }
    root->Reduce(color_count);
    PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL> palette_array;
    palette_array.SetItemCount(color_count);
    if (IsErrorPending())
        return;
    for (INT32 index = 0; index < color_count; ++index)
        palette_array[index] = RASTER_RGBA_UINT8_PIXEL(0, 0, 0, 255);
    INT32 next_index = 0;
    root->AssignPalette(palette_array, next_index);
    // The members change only here, so a return above leaves the previous tree and palette still
    // matching each other.
    Root = root;
    PaletteArray.SwapItems(palette_array);
}

void RASTER_IMAGE_QUANTIZER::MapPixels(const RASTER_IMAGE &image, PRIMITIVE_UINT8_ARRAY &index_array) const
{
    if (!CheckColorPixels(image))
        return;
    const RASTER_IMAGE_FORMAT &format = *image.Format;
    // The product is taken in 64 bits, since a size such as 65536 x 65536 does not fit in 32.
    if (Root.IsNull() || index_array.GetItemCount() < INT64(format.Width) * format.Height)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR,
                    PRIMITIVE_TEXT::AddCharactersBefore("bad image pixels : ", image.Name).GetCharacters());
        return;
    }
    for (INT32 y = 0; y < format.Height; ++y)
    {
        for (INT32 x = 0; x < format.Width; ++x)
        {
            const INT32 index = Root->FindPaletteIndex(image.GetPixelBytes(x, y));
            index_array[INT32(x + INT64(y) * format.Width)] = UINT8(std::max(index, 0));
        }
    }
}
