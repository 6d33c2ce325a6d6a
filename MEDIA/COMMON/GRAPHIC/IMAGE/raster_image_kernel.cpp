/*
 * Lays out a grid of weighted taps and uses it to sample or filter images. SetSize places the
 * taps, the weights are set from outside, and Normalize can then scale them. Every sampling method
 * ends in SumTaps, which fetches, lets a visitor change the colour, then weighs and adds it.
 * Filter repeats this for each pixel of an image.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_kernel.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"

#include <limits>

// The visitor gets the colour by reference before it is weighed, so a replacement made there
// enters the sum.
template <typename VISITOR>
RASTER_COLOR RASTER_IMAGE_KERNEL::SumTaps(INT32 x, INT32 y, const RASTER_IMAGE &image,
                                          const VISITOR &visitor) const
{
    RASTER_COLOR sum;
    for (INT32 index = 0; index < TapArray.GetItemCount(); ++index)
    {
        const RASTER_IMAGE_KERNEL_TAP &tap = TapArray[index];
        RASTER_COLOR color;
        image.GetPixelColor(x + tap.XOffset, y + tap.YOffset, color);
        visitor(color);
        sum.Red += tap.Weight * color.Red;
        sum.Green += tap.Weight * color.Green;
        sum.Blue += tap.Weight * color.Blue;
        sum.Alpha += tap.Weight * color.Alpha;
    }
    return sum;
}

void RASTER_IMAGE_KERNEL::SetSize(INT32 width, INT32 height)
{
    if (IsErrorPending())
        return;
    // The product is formed in 64 bits, so sides such as 65536 x 65536 are refused instead of
    // wrapping.
    if (width < 0 || height < 0 || INT64(width) * height > std::numeric_limits<INT32>::max())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad kernel size");
        return;
    }
    TapArray.SetItemCount(width * height);
    if (IsErrorPending())
        return;
    // The sides change only after the array was resized without error, so they keep matching its
    // item count.
    Width = width;
    Height = height;
    for (INT32 i = 0; i < height; ++i)
    {
        for (INT32 j = 0; j < width; ++j)
        {
            RASTER_IMAGE_KERNEL_TAP &tap = TapArray[i * width + j];
            // A width of 3 gives offsets -1 to 1; a width of 4 gives -2 to 1, one more tap on the
            // left.
            tap.XOffset = j - width / 2;
            tap.YOffset = i - height / 2;
        }
    }
}

void RASTER_IMAGE_KERNEL::Normalize()
{
    REAL32 sum = 0.0f;
    for (INT32 index = 0; index < TapArray.GetItemCount(); ++index)
        sum += TapArray[index].Weight;
    // Weights that cancel out, such as -1 and 1, have no scale that makes them sum to 1.
    if (sum == 0.0f)
        return;
    const REAL32 factor = 1.0f / sum;
    for (INT32 index = 0; index < TapArray.GetItemCount(); ++index)
        TapArray[index].Weight *= factor;
}

RASTER_COLOR RASTER_IMAGE_KERNEL::Sample(INT32 x, INT32 y, const RASTER_IMAGE &image) const
{
    return SumTaps(x, y, image, [](RASTER_COLOR &) {});
}

RASTER_COLOR RASTER_IMAGE_KERNEL::SampleRelative(REAL32 u, REAL32 v, const RASTER_IMAGE &image) const
{
    if (image.Format.IsNull())
        return Sample(0, 0, image);
    // For a width of 64, u = 0.5 gives column 32, and u = 1 gives 64, one past the last column,
    // which the clamped fetch has to absorb.
    return Sample(INT32(REAL32(image.Format->Width) * u), INT32(REAL32(image.Format->Height) * v), image);
}

RASTER_COLOR RASTER_IMAGE_KERNEL::SampleExcluding(INT32 x, INT32 y, const RASTER_IMAGE &image,
                                                  const RASTER_COLOR &key_color,
                                                  const RASTER_COLOR &replacement_color,
                                                  bool &it_has_other_color) const
{
    it_has_other_color = false;
    return SumTaps(x, y, image,
                   [&](RASTER_COLOR &color)
                   {
                       // Alpha is not compared, but a match takes the replacement's alpha too. The
                       // comparison is exact.
                       if (color.Red == key_color.Red && color.Green == key_color.Green &&
                           color.Blue == key_color.Blue)
                           color = replacement_color;
                       else
                           it_has_other_color = true;
                   });
}

void RASTER_IMAGE_KERNEL::Filter(const RASTER_IMAGE &source_image, RASTER_IMAGE &target_image) const
{
    if (IsErrorPending() || !source_image.CheckAddressedPixels(0) || !target_image.CheckAddressedPixels(0))
        return;
    const RASTER_IMAGE_FORMAT &source = *source_image.Format;
    const RASTER_IMAGE_FORMAT &target = *target_image.Format;
    // The target is checked again with its format's access size because EncodePixel writes there.
    // An error that is already pending is kept rather than replaced.
    if (target.Width != source.Width || target.Height != source.Height ||
        !target_image.CheckAddressedPixels(GetPixelFormatAccessByteCount(target.PixelFormat)))
    {
        if (!IsErrorPending())
            RAISE_ERROR(PRIMITIVE_DATA_ERROR,
                        PRIMITIVE_TEXT::AddCharactersBefore("bad image pixels : ", target_image.Name)
                            .GetCharacters());
        return;
    }
    // The two images must not share pixels: later samples would read neighbours that are already
    // filtered.
    for (INT32 y = 0; y < source.Height; ++y)
    {
        for (INT32 x = 0; x < source.Width; ++x)
        {
            const RASTER_COLOR color = Sample(x, y, source_image);
            if (IsErrorPending())
                return;
            EncodePixel(target.PixelFormat, color,
                        target_image.PixelArray.GetItemArray() + target.GetPixelByteOffset(x, y));
        }
    }
}
