#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"

#include <vector>

// A new image of the name whose format object is a base description of the size, bytes per
// pixel and pixel format, with the given pixel bytes (not loaded).
inline RASTER_IMAGE_REF MakeTestImage(INT32 width, INT32 height, INT32 bytes_per_pixel,
                                      RASTER_PIXEL_FORMAT format, const std::vector<UINT8> &bytes,
                                      const char *name = "test.tga")
{
    RASTER_IMAGE_REF image(new RASTER_IMAGE());
    image->Name = name;
    image->Format = new RASTER_IMAGE_FORMAT();
    image->Format->Width = width;
    image->Format->Height = height;
    image->Format->BytesPerPixel = bytes_per_pixel;
    image->Format->PixelFormat = format;
    image->PixelArray.SetItemCount(INT32(bytes.size()));
    for (size_t index = 0; index < bytes.size(); ++index)
        image->PixelArray[INT32(index)] = bytes[index];
    return image;
}

// The bytes of an array.
inline std::vector<UINT8> GetTestBytes(const PRIMITIVE_UINT8_ARRAY &array)
{
    return std::vector<UINT8>(array.GetItemArray(), array.GetItemArray() + array.GetItemCount());
}
