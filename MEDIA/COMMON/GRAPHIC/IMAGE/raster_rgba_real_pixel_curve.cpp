/*
 * Lets the sampled curve template work on real colours: each helper splits the colour into its
 * four channels and passes them on to the overload of the same name for a single channel.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_real_pixel_curve.h"

#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.inl"

RASTER_RGBA_REAL_PIXEL InterpolateCurveSample(const RASTER_RGBA_REAL_PIXEL &first,
                                              const RASTER_RGBA_REAL_PIXEL &second, REAL32 fraction)
{
    return {InterpolateCurveSample(first.Red, second.Red, fraction),
            InterpolateCurveSample(first.Green, second.Green, fraction),
            InterpolateCurveSample(first.Blue, second.Blue, fraction),
            InterpolateCurveSample(first.Alpha, second.Alpha, fraction)};
}

void ExtendCurveSampleRange(RASTER_RGBA_REAL_PIXEL &minimum, RASTER_RGBA_REAL_PIXEL &maximum,
                            const RASTER_RGBA_REAL_PIXEL &sample)
{
    ExtendCurveSampleRange(minimum.Red, maximum.Red, sample.Red);
    ExtendCurveSampleRange(minimum.Green, maximum.Green, sample.Green);
    ExtendCurveSampleRange(minimum.Blue, maximum.Blue, sample.Blue);
    ExtendCurveSampleRange(minimum.Alpha, maximum.Alpha, sample.Alpha);
}

// The header declares this instantiation extern, so this is where its code is generated, from the
// bodies in the included .inl.
template class MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_REAL_PIXEL>;
