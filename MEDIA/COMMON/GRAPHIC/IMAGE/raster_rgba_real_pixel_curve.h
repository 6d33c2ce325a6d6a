#pragma once

#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

// The sampled curve of real colours, "MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_PIXEL_OF_<REAL32>>":
// samples interpolated channel by channel; it has no compressed form.

// The colour at the fraction of the way from the first to the second, each channel linearly.
RASTER_RGBA_REAL_PIXEL InterpolateCurveSample(const RASTER_RGBA_REAL_PIXEL &first,
                                              const RASTER_RGBA_REAL_PIXEL &second, REAL32 fraction);
// Widens the range by the sample, channel by channel.
void ExtendCurveSampleRange(RASTER_RGBA_REAL_PIXEL &minimum, RASTER_RGBA_REAL_PIXEL &maximum,
                            const RASTER_RGBA_REAL_PIXEL &sample);

extern template class MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_REAL_PIXEL>;
