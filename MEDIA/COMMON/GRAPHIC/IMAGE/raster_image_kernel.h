#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_kernel_tap.h"

class RASTER_IMAGE;

// A convolution kernel: width x height taps around a pixel, each weighing the colour it
// fetches, fetches clamped to the image.
class RASTER_IMAGE_KERNEL
{
public:
    // width x height taps, tap (j, i) at offset (j - width / 2, i - height / 2); weights kept.
    // Negative sizes raise "bad kernel size" and change nothing.
    void SetSize(INT32 width, INT32 height);
    // Multiplies every weight by 1 / their sum; a sum of 0 leaves them.
    void Normalize();
    // The sum of weight x colour of every tap's pixel from (x, y).
    RASTER_COLOR Sample(INT32 x, INT32 y, const RASTER_IMAGE &image) const;
    // Sample at (trunc(width x u), trunc(height x v)) of the image.
    RASTER_COLOR SampleRelative(REAL32 u, REAL32 v, const RASTER_IMAGE &image) const;
    // Sample, fetched colours whose red, green and blue are the key's taken as the replacement;
    // the flag tells whether any tap fetched a colour other than the key.
    RASTER_COLOR SampleExcluding(INT32 x, INT32 y, const RASTER_IMAGE &image, const RASTER_COLOR &key_color,
                                 const RASTER_COLOR &replacement_color, bool &it_has_other_color) const;
    // Encodes Sample at every pixel of the source into the same pixel of the target, in the
    // target's pixel format. A target of another size raises "bad image pixels : " and its name
    // and is not written.
    void Filter(const RASTER_IMAGE &source_image, RASTER_IMAGE &target_image) const;

    INT32 Width = 0;
    INT32 Height = 0;
    PRIMITIVE_ARRAY_OF_<RASTER_IMAGE_KERNEL_TAP> TapArray;

private:
    // The weighted sum over the taps, each fetched colour passed through the visitor.
    template <typename VISITOR>
    RASTER_COLOR SumTaps(INT32 x, INT32 y, const RASTER_IMAGE &image, const VISITOR &visitor) const;
};
