/*
 * Checks the filter kernel, the fixed-point sampler and the blending of two images. A kernel is a
 * list of weighted taps around a centre: SetSize lays out the taps, Sample adds up the weighted
 * pixels, and Filter does this for a whole target image. The sampler instead mixes up to four
 * neighbouring pixels at positions counted in 1 / 256 of a pixel. Blend takes its samples in that
 * way, so its expected results are worked out with a sampler of the test's own.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_kernel.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_sampler.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"

#include <gtest/gtest.h>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;
typedef RASTER_RGBA_UINT8_PIXEL PIXEL;

// A 2 x 2 RGB image whose red channels are 9, 18, 27 and 36, row by row.
RASTER_IMAGE_REF MakeSmallImage()
{
    // Green is 5 in pixel (1, 1) and 1 elsewhere, so a green sum tells how often that pixel was
    // taken. Pixel (0, 0) is the key colour of the excluding test.
    return MakeTestImage(2, 2, 3, FORMAT::RGB_UINT8, {9, 1, 2, 18, 1, 2, 27, 1, 2, 36, 5, 2});
}

// A 3 x 3 RGBA image whose pixel (x, y) is (10 x + y, 100 + y, 200 - x, 255).
RASTER_IMAGE_REF MakeRgbaImage()
{
    std::vector<UINT8> bytes;
    for (INT32 y = 0; y < 3; ++y)
        for (INT32 x = 0; x < 3; ++x)
            bytes.insert(bytes.end(), {UINT8(10 * x + y), UINT8(100 + y), UINT8(200 - x), 255});
    return MakeTestImage(3, 3, 4, FORMAT::RGBA_UINT8, bytes);
}

TEST(RasterImageKernelTest, TapsSitAroundTheirCentre)
{
    struct CASE
    {
        INT32 Width, Height;
        std::vector<std::pair<INT32, INT32>> Offsets;
    };
    // Offsets start at minus half the size, rounded down, and run row by row. An even size
    // therefore leans to the left and the top: width 4 gives -2 to 1.
    const CASE cases[] = {
        {3, 3, {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}},
        {4, 1, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}},
        {1, 2, {{0, -1}, {0, 0}}},
    };
    for (const CASE &test_case : cases)
    {
        RASTER_IMAGE_KERNEL kernel;
        kernel.SetSize(test_case.Width, test_case.Height);
        std::vector<std::pair<INT32, INT32>> offsets;
        for (INT32 index = 0; index < kernel.TapArray.GetItemCount(); ++index)
            offsets.emplace_back(kernel.TapArray[index].XOffset, kernel.TapArray[index].YOffset);
        EXPECT_EQ(offsets, test_case.Offsets) << test_case.Width << " x " << test_case.Height;
    }
    // Weights stay through a resize; Normalize scales them to a sum of 1, unless the sum is 0.
    RASTER_IMAGE_KERNEL kernel;
    kernel.SetSize(3, 1);
    kernel.TapArray[0].Weight = 1.0f;
    kernel.TapArray[1].Weight = 2.0f;
    kernel.TapArray[2].Weight = 1.0f;
    // Tap 1 keeps its weight 2 but now lies in the upper of two rows, so weights belong to the
    // index and not to the place. The new taps add nothing to the sum, which stays 4.
    kernel.SetSize(3, 2);
    EXPECT_EQ(kernel.TapArray[1].Weight, 2.0f);
    EXPECT_EQ(kernel.TapArray[1].YOffset, -1);
    kernel.Normalize();
    EXPECT_EQ(kernel.TapArray[0].Weight, 0.25f);
    EXPECT_EQ(kernel.TapArray[1].Weight, 0.5f);
    // The weights now add up to -0.75 + 0.5 + 0.25 = 0. Dividing by that is impossible, so they
    // stay as they are.
    kernel.TapArray[0].Weight = -0.75f;
    kernel.Normalize();
    EXPECT_EQ(kernel.TapArray[1].Weight, 0.5f);
    // A refused size leaves the six taps of the last good one.
    kernel.SetSize(-1, 2);
    EXPECT_EQ(TakePendingErrorMessage(), "bad kernel size");
    EXPECT_EQ(kernel.TapArray.GetItemCount(), 6);
}

TEST(RasterImageKernelTest, SamplingRepeatsTheEdgesAndFiltersIntoTheTargetFormat)
{
    RASTER_IMAGE_REF image = MakeSmallImage();
    RASTER_IMAGE_KERNEL kernel;
    kernel.SetSize(3, 3);
    for (INT32 index = 0; index < 9; ++index)
        kernel.TapArray[index].Weight = 1.0f;
    // At (0, 0): pixel (0, 0) four times, (1, 0) and (0, 1) twice, (1, 1) once.
    EXPECT_FLOAT_EQ(kernel.Sample(0, 0, *image).Red, 4 * 9 + 2 * 18 + 2 * 27 + 36);
    // Eight of the nine taps fall on pixels with green 1 and one on (1, 1) with green 5, which
    // makes 13.
    EXPECT_FLOAT_EQ(kernel.Sample(0, 0, *image).Green, 8 * 1 + 5);
    // Fractions of the image size, cut to whole pixels: 0.5 x 2 = 1 and 0.99 x 2 = 1.98, so pixel
    // (1, 1).
    EXPECT_FLOAT_EQ(kernel.SampleRelative(0.5f, 0.99f, *image).Red, kernel.Sample(1, 1, *image).Red);
    EXPECT_FLOAT_EQ(kernel.Sample(1, 1, *image).Red, 9 + 2 * 18 + 2 * 27 + 4 * 36);

    // The key colour (9, 1, 2) is taken as the replacement.
    bool it_has_other_color = false;
    const RASTER_COLOR sum =
        kernel.SampleExcluding(0, 0, *image, RASTER_COLOR(9.0f, 1.0f, 2.0f, 0.0f),
                               RASTER_COLOR(100.0f, 0.0f, 0.0f, 1.0f), it_has_other_color);
    EXPECT_FLOAT_EQ(sum.Red, 4 * 100 + 2 * 18 + 2 * 27 + 36);
    // RGB pixels read with alpha 0, so just the four replaced taps add their alpha of 1.
    EXPECT_FLOAT_EQ(sum.Alpha, 4.0f);
    EXPECT_TRUE(it_has_other_color);
    RASTER_IMAGE_KERNEL single;
    single.SetSize(1, 1);
    single.TapArray[0].Weight = 1.0f;
    // The only tap hits the key colour. The flag is still true from the call before, so the call
    // has to write false itself.
    single.SampleExcluding(0, 0, *image, RASTER_COLOR(9.0f, 1.0f, 2.0f, 0.0f), RASTER_COLOR(),
                           it_has_other_color);
    EXPECT_FALSE(it_has_other_color);

    // One tap of weight 2 into a BGRA target: the sample encoded in the target's order.
    single.TapArray[0].Weight = 2.0f;
    RASTER_IMAGE_REF target = MakeTestImage(2, 2, 4, FORMAT::BGRA_UINT8, std::vector<UINT8>(16, 0));
    single.Filter(*image, *target);
    ASSERT_FALSE(IsErrorPending());
    // Twice (36, 5, 2), with alpha 0 from the RGB source. The bytes of pixel (0, 0) are checked
    // next: blue 2 x 2 first and red 2 x 9 third.
    EXPECT_EQ(target->GetPixelBytes(1, 1), PIXEL(72, 10, 4, 0));
    EXPECT_EQ(target->PixelArray[0], 4);
    EXPECT_EQ(target->PixelArray[2], 18);
    // The sizes must be equal; 3 x 2 against 2 x 2 is refused, with the target named in the
    // message and its bytes left alone.
    RASTER_IMAGE_REF wide = MakeTestImage(3, 2, 4, FORMAT::BGRA_UINT8, std::vector<UINT8>(24, 0), "wide.tga");
    single.Filter(*image, *wide);
    EXPECT_EQ(TakePendingErrorMessage(), "bad image pixels : wide.tga");
    EXPECT_EQ(GetTestBytes(wide->PixelArray), std::vector<UINT8>(24, 0));
}

TEST(RasterImageKernelTest, SamplerMixesTheFootprintInFixedPoint)
{
    RASTER_IMAGE_REF image = MakeRgbaImage();
    const RASTER_IMAGE_SAMPLER sampler(image->PixelArray.GetItemArray(), 3, 3);
    // The last position inside the image: pixel 2 of 3 at its last 1 / 256.
    EXPECT_EQ(sampler.MaximumX, 2 * 256 + 255);
    // Pixel centres give the pixel back.
    for (INT32 y = 0; y < 3; ++y)
        for (INT32 x = 0; x < 3; ++x)
            EXPECT_EQ(sampler.Sample(x * 256 + 128, y * 256 + 128), image->GetPixelBytes(x, y))
                << x << ", " << y;
    // (256, 256): pixel (1, 1) weighs 128 x 128, its neighbours at x - 1 and y - 1 127.
    // Red 10 x + y: (0 127 127 + 10 128 127 + 1 127 128 + 11 128 128) / 65025.
    const PIXEL mixed = sampler.Sample(256, 256);
    EXPECT_EQ(mixed.Red, (10 * 128 * 127 + 1 * 127 * 128 + 11 * 128 * 128) / 65025);
    EXPECT_EQ(mixed.Green, (100 * 127 * 255 + 101 * 128 * 255) / 65025);
    EXPECT_EQ(mixed.Blue, (200 * 127 * 255 + 199 * 128 * 255) / 65025);
    EXPECT_EQ(mixed.Alpha, 255);
    // At (0, 0) the footprint is cut to 127 x 127: alpha scales, the colour is pixel (0, 0).
    EXPECT_EQ(sampler.Sample(0, 0), PIXEL(0, 100, 200, 255 * 127 * 127 / 65025));
}

TEST(RasterImageKernelTest, BlendSamplesBothImagesDisplacedTowardEachOther)
{
    RASTER_IMAGE_REF a = MakeRgbaImage();
    RASTER_IMAGE_REF b = MakeRgbaImage();
    b->FillWithPixel(PIXEL(50, 60, 70, 255));
    RASTER_IMAGE result;
    // With the same point for both images nothing is displaced, and at weight 0 the result is
    // image A alone.
    const MATH_VECTOR_2 point(1.0f, 1.0f);
    RASTER_IMAGE::Blend(result, *a, *b, 0.0f, point, point);
    ASSERT_FALSE(IsErrorPending());
    ASSERT_FALSE(result.Format.IsNull());
    EXPECT_EQ(result.Format->GetMetaType(), RASTER_TARGA_IMAGE_FORMAT::GetStaticMetaType());
    EXPECT_EQ(result.Format->Width, 3);
    EXPECT_EQ(result.Format->BytesPerPixel, 4);
    EXPECT_EQ(result.Format->PixelFormat, FORMAT::RGBA_UINT8);
    const RASTER_IMAGE_SAMPLER sampler(a->PixelArray.GetItemArray(), 3, 3);
    for (INT32 y = 0; y < 3; ++y)
        for (INT32 x = 0; x < 3; ++x)
            EXPECT_EQ(result.GetPixelBytes(x, y), sampler.Sample(x * 256, y * 256)) << x << ", " << y;
    // Blend samples at the corner of a pixel and not at its centre, so even weight 0 does not give
    // A back unchanged.
    EXPECT_NE(result.GetPixelBytes(0, 0), a->GetPixelBytes(0, 0));

    // Halfway, B's uniform colour mixes in; A is displaced one pixel toward B's point.
    RASTER_IMAGE::Blend(result, *a, *b, 0.5f, MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(2.0f, 0.0f));
    // The points are 2 apart and half of that is one pixel, so pixel (1, 1) reads A at column 2.
    // Red is 15 there, and halfway to 50 is 32.5, cut to 32. B is uniform, so its own displacement
    // does not show in red.
    const PIXEL from_a = sampler.Sample(2 * 256, 256);
    EXPECT_EQ(result.GetPixelBytes(1, 1).Red,
              UINT8(((50 / 255.0f - from_a.Red / 255.0f) * 0.5f + from_a.Red / 255.0f) * 255.0f));

    // Images of other formats or sizes are refused and the result is not touched.
    RASTER_IMAGE_REF rgb = MakeSmallImage();
    RASTER_IMAGE_REF small =
        MakeTestImage(2, 2, 4, FORMAT::RGBA_UINT8, std::vector<UINT8>(16, 0), "small.tga");
    RASTER_IMAGE untouched;
    // The second image is the one of the wrong size and is the one named; in the next call the
    // size fits but three-byte pixels are refused.
    RASTER_IMAGE::Blend(untouched, *a, *small, 0.5f, point, point);
    EXPECT_EQ(TakePendingErrorMessage(), "bad image pixels : small.tga");
    RASTER_IMAGE::Blend(untouched, *rgb, *rgb, 0.5f, point, point);
    EXPECT_EQ(TakePendingErrorMessage(), "bad image pixels : test.tga");
    // A result that was never given a format shows that both refusals came before any writing.
    EXPECT_TRUE(untouched.Format.IsNull());
}
} // namespace
