/*
 * Tallies the colours of an image's pixels into a list that is searched from its front for each
 * pixel. The time grows with the pixel count times the number of distinct colours. Counts add up
 * over successive images until Clear is called.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color_histogram.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"

#include <algorithm>

namespace
{
constexpr INT32 PIXEL_CHANNEL_COUNT = 4;
constexpr INT32 RGB_BYTE_COUNT = 3;
} // namespace

void RASTER_COLOR_HISTOGRAM::Count(const RASTER_IMAGE &image)
{
    if (IsErrorPending())
        return;
    // A missing format gives 0 here without being dereferenced; CheckAddressedPixels then raises
    // the error and refuses the image.
    const INT32 byte_count = image.Format.IsNull() ? 0 : image.Format->BytesPerPixel;
    if (!image.CheckAddressedPixels(std::clamp(byte_count, 0, PIXEL_CHANNEL_COUNT)))
        return;
    const RASTER_IMAGE_FORMAT &format = *image.Format;
    for (INT32 y = 0; y < format.Height; ++y)
    {
        for (INT32 x = 0; x < format.Width; ++x)
        {
            RASTER_RGBA_UINT8_PIXEL color = image.GetPixelBytes(x, y);
            if (format.BytesPerPixel == RGB_BYTE_COUNT)
                color.Alpha = 255;
            RASTER_COLOR_HISTOGRAM_ENTRY *found = nullptr;
            // The walk ends at the last node itself, without following that node's NextNode.
            for (auto *node = EntryList.GetFirstNode(); node != nullptr;
                 node = node == EntryList.GetLastNode() ? nullptr : node->NextNode.Get())
            {
                if (node->Item.Color == color)
                {
                    found = &node->Item;
                    break;
                }
            }
            if (found != nullptr)
                ++found->Count;
            else
            {
                RASTER_COLOR_HISTOGRAM_ENTRY &entry =
                    *static_cast<RASTER_COLOR_HISTOGRAM_ENTRY *>(EntryList.AddItem());
                entry.Color = color;
                entry.Count = 1;
            }
        }
    }
}

void RASTER_COLOR_HISTOGRAM::Clear()
{
    EntryList.SetEmpty();
}
