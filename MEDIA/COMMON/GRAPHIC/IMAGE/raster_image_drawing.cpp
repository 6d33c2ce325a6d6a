/*
 * Each drawing operation checks the pixel array once, then writes pixels without testing the array
 * again. Lines share one walk that clips every pixel and passes it to a small function, which
 * stores either a stepped colour or an alpha byte. Triangles go to a gradient drawer that lives
 * just for the call. Blend differs by building its result from scratch: it validates both sources,
 * gives the result a new format and storage, then samples each source at a displaced position and
 * mixes the two samples by t.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_gradient_triangle_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_sampler.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Drawing into an image: lines, rectangles, alpha lines, gradient triangles and the blend of
// two images.

namespace
{
constexpr INT32 PIXEL_CHANNEL_COUNT = 4;
// Taken from a clip rectangle's maximum, so that a maximum on a pixel's edge excludes it.
constexpr REAL32 CLIP_MARGIN = 0.00001f;

// The channel of the line's colour at step g.
UINT8 GetLineChannel(UINT8 first, UINT8 last, INT64 step_count, INT64 g)
{
    // The step count is at least 1, so the division is defined. From 0 to 100 in 5 steps the step
    // is 20: g = 4 gives 80 and g = 0 gives 0.
    const REAL32 step = (REAL32(last) - REAL32(first)) / REAL32(step_count);
    return UINT8(REAL32(first) + REAL32(g) * step);
}

// A coordinate of a sampled point in 8.8 fixed point, clamped into the side.
INT32 GetFixedCoordinate(REAL32 coordinate, INT32 side)
{
    // The side must be at least 1, or the clamp's bounds would be reversed. At side 10, 2.5
    // becomes 640 and 20.0 is held at 9, giving 2304.
    return INT32(std::clamp(coordinate, 0.0f, REAL32(side - 1)) * 256.0f + 0.5f);
}
} // namespace

template <typename VISITOR>
void RASTER_IMAGE::WalkLine(INT32 x0, INT32 y0, INT32 x1, INT32 y1, const VISITOR &visitor) const
{
    const RASTER_IMAGE_FORMAT &format = *Format;
    const auto visit = [&format, &visitor](INT64 x, INT64 y, INT64 g)
    {
        // The limits are tested on the 64-bit values, before they are narrowed for the visitor.
        if (x >= 0 && y >= 0 && x < format.Width && y < format.Height)
            visitor(INT32(x), INT32(y), g);
    };
    visit(x0, y0, -1);
    // The differences are taken in 64 bits because two INT32 ends can lie further apart than an
    // INT32 holds. The added 1 also keeps the count above zero for a line of a single point.
    const INT64 step_count = std::max(std::abs(INT64(x1) - x0) + 1, std::abs(INT64(y1) - y0) + 1);
    const REAL32 x_step = REAL32(INT64(x1) - x0) / REAL32(step_count);
    const REAL32 y_step = REAL32(INT64(y1) - y0) / REAL32(step_count);
    // From x = 0 to 4 there are 5 steps of 0.8, so the columns visited after the start are 3, 2,
    // 2, 1, 0. A pixel may thus be visited twice, and a visitor must tolerate that.
    for (INT64 g = step_count - 1; g >= 0; --g)
        visit(INT64(REAL32(x0) + REAL32(g) * x_step + 0.5f), INT64(REAL32(y0) + REAL32(g) * y_step + 0.5f),
              g);
}

bool RASTER_IMAGE::CheckDrawing() const
{
    // The order matters: CheckFormat must succeed before Format is dereferenced. The clamp matches
    // the number of bytes SetPixelBytes copies.
    return !IsErrorPending() && CheckFormat() &&
           CheckAddressedPixels(std::clamp(Format->BytesPerPixel, 0, PIXEL_CHANNEL_COUNT));
}

void RASTER_IMAGE::DrawLine(INT32 x0, INT32 y0, INT32 x1, INT32 y1, const RASTER_RGBA_UINT8_PIXEL &color0,
                            const RASTER_RGBA_UINT8_PIXEL &color1)
{
    if (!CheckDrawing())
        return;
    // This must be the same count that WalkLine computes, since g is a position within it.
    const INT64 step_count = std::max(std::abs(INT64(x1) - x0) + 1, std::abs(INT64(y1) - y0) + 1);
    WalkLine(x0, y0, x1, y1,
             [&](INT32 x, INT32 y, INT64 g)
             {
                 // The start arrives as step -1, which would extrapolate beyond colour 0 and could
                 // leave the byte range, so it takes colour 0 directly.
                 if (g < 0)
                 {
                     SetPixelBytes(x, y, color0);
                     return;
                 }
                 SetPixelBytes(
                     x, y,
                     RASTER_RGBA_UINT8_PIXEL(GetLineChannel(color0.Red, color1.Red, step_count, g),
                                             GetLineChannel(color0.Green, color1.Green, step_count, g),
                                             GetLineChannel(color0.Blue, color1.Blue, step_count, g),
                                             GetLineChannel(color0.Alpha, color1.Alpha, step_count, g)));
             });
}

void RASTER_IMAGE::DrawLine(REAL32 x0, REAL32 y0, REAL32 x1, REAL32 y1, const RASTER_RGBA_UINT8_PIXEL &color0,
                            const RASTER_RGBA_UINT8_PIXEL &color1)
{
    // Floor rounds toward minus infinity, where a plain cast would go toward zero: -0.5 becomes
    // pixel -1, outside the image, instead of pixel 0.
    DrawLine(INT32(std::floor(x0)), INT32(std::floor(y0)), INT32(std::floor(x1)), INT32(std::floor(y1)),
             color0, color1);
}

void RASTER_IMAGE::DrawRectangle(INT32 x0, INT32 y0, INT32 x1, INT32 y1,
                                 const RASTER_RGBA_UINT8_PIXEL &color0, const RASTER_RGBA_UINT8_PIXEL &color1)
{
    // The corners may come in either order, as the walk steps backward as readily as forward.
    DrawLine(x0, y0, x1, y0, color0, color0);
    DrawLine(x1, y0, x1, y1, color0, color1);
    DrawLine(x0, y1, x1, y1, color1, color1);
    DrawLine(x0, y0, x0, y1, color0, color1);
}

void RASTER_IMAGE::DrawAlphaLine(INT32 x0, INT32 y0, INT32 x1, INT32 y1, UINT8 alpha)
{
    // A pixel size other than four returns without an error. CheckDrawing stands first because it
    // also proves that the format exists.
    if (!CheckDrawing() || Format->BytesPerPixel != PIXEL_CHANNEL_COUNT)
        return;
    const RASTER_IMAGE_FORMAT &format = *Format;
    // The step is ignored, as every pixel of the line gets the same alpha.
    WalkLine(x0, y0, x1, y1,
             [&](INT32 x, INT32 y, INT64)
             { PixelArray[INT32(format.GetPixelByteOffset(x, y)) + 3] = alpha; });
}

void RASTER_IMAGE::DrawAlphaLine(REAL32 x0, REAL32 y0, REAL32 x1, REAL32 y1, UINT8 alpha)
{
    DrawAlphaLine(INT32(std::floor(x0)), INT32(std::floor(y0)), INT32(std::floor(x1)), INT32(std::floor(y1)),
                  alpha);
}

void RASTER_IMAGE::DrawGradientTriangle(const MATH_VECTOR_2 &vertex0, const MATH_VECTOR_2 &vertex1,
                                        const MATH_VECTOR_2 &vertex2, const RASTER_RGBA_UINT8_PIXEL &color0,
                                        const RASTER_RGBA_UINT8_PIXEL &color1,
                                        const RASTER_RGBA_UINT8_PIXEL &color2, bool it_blends)
{
    // The check is needed here too, because the clip rectangle is built from the format before the
    // other overload runs its own.
    if (!CheckDrawing())
        return;
    DrawGradientTriangle(vertex0, vertex1, vertex2, color0, color1, color2, it_blends,
                         MATH_VECTOR_2(0.0f, 0.0f),
                         MATH_VECTOR_2(REAL32(Format->Width - 1), REAL32(Format->Height - 1)));
}

void RASTER_IMAGE::DrawGradientTriangle(const MATH_VECTOR_2 &vertex0, const MATH_VECTOR_2 &vertex1,
                                        const MATH_VECTOR_2 &vertex2, const RASTER_RGBA_UINT8_PIXEL &color0,
                                        const RASTER_RGBA_UINT8_PIXEL &color1,
                                        const RASTER_RGBA_UINT8_PIXEL &color2, bool it_blends,
                                        const MATH_VECTOR_2 &clip_minimum, const MATH_VECTOR_2 &clip_maximum)
{
    if (!CheckDrawing())
        return;
    // The drawer refers to this image and writes through SetPixelBytes; it also drops pixels
    // outside the image, so a clip rectangle larger than the image writes nothing beyond it.
    RASTER_GRADIENT_TRIANGLE_DRAWER drawer(*this, color0, color1, color2, it_blends);
    drawer.FillTriangle(vertex0, vertex1, vertex2, clip_minimum,
                        MATH_VECTOR_2(clip_maximum.X - CLIP_MARGIN, clip_maximum.Y - CLIP_MARGIN));
}

void RASTER_IMAGE::Blend(RASTER_IMAGE &result_image, const RASTER_IMAGE &image_a, const RASTER_IMAGE &image_b,
                         REAL32 t, const MATH_VECTOR_2 &point_a, const MATH_VECTOR_2 &point_b)
{
    if (IsErrorPending())
        return;
    // A goes first, so its format is known to exist when B's size is compared with it. The error
    // names whichever image failed.
    for (const RASTER_IMAGE *image : {&image_a, &image_b})
    {
        if (!image->CheckAddressedPixels(PIXEL_CHANNEL_COUNT))
            return;
        const RASTER_IMAGE_FORMAT &format = *image->Format;
        if (format.PixelFormat != RASTER_PIXEL_FORMAT::RGBA_UINT8 ||
            format.BytesPerPixel != PIXEL_CHANNEL_COUNT || format.Width != image_a.Format->Width ||
            format.Height != image_a.Format->Height)
        {
            image->RaiseBadPixels();
            return;
        }
    }
    const INT32 width = image_a.Format->Width;
    const INT32 height = image_a.Format->Height;
    RASTER_IMAGE_FORMAT_REF result_format(new RASTER_TARGA_IMAGE_FORMAT());
    result_format->Width = width;
    result_format->Height = height;
    result_format->BytesPerPixel = PIXEL_CHANNEL_COUNT;
    result_format->PixelFormat = RASTER_PIXEL_FORMAT::RGBA_UINT8;
    result_image.Format = result_format;
    result_image.Allocate();
    // An empty result stops here with its description already set; the fixed-point conversion
    // below needs sides of at least 1.
    if (IsErrorPending() || width == 0 || height == 0)
        return;
    const RASTER_IMAGE_SAMPLER sampler_a(image_a.PixelArray.GetItemArray(), width, height);
    const RASTER_IMAGE_SAMPLER sampler_b(image_b.PixelArray.GetItemArray(), width, height);
    UINT8 *result = result_image.PixelArray.GetItemArray();
    for (INT32 i = 0; i < height; ++i)
    {
        for (INT32 j = 0; j < width; ++j)
        {
            // With t = 0.25, point A at x = 10 and point B at x = 30, column 40 samples A at 40 +
            // 0.25 x 20 = 45 and B at 40 - 0.75 x 20 = 25. At t = 0, A is sampled in place and has
            // the whole weight.
            const RASTER_RGBA_UINT8_PIXEL a =
                sampler_a.Sample(GetFixedCoordinate(REAL32(j) + t * (point_b.X - point_a.X), width),
                                 GetFixedCoordinate(REAL32(i) + t * (point_b.Y - point_a.Y), height));
            const RASTER_RGBA_UINT8_PIXEL b = sampler_b.Sample(
                GetFixedCoordinate(REAL32(j) + (1.0f - t) * (point_a.X - point_b.X), width),
                GetFixedCoordinate(REAL32(i) + (1.0f - t) * (point_a.Y - point_b.Y), height));
            const UINT8 a_channels[4] = {a.Red, a.Green, a.Blue, a.Alpha};
            const UINT8 b_channels[4] = {b.Red, b.Green, b.Blue, b.Alpha};
            // The sum is 64-bit before it is scaled to bytes: at width 100, column 5 of row 2
            // starts at byte (5 + 200) x 4 = 820.
            UINT8 *pixel = result + (INT64(j) + INT64(i) * width) * PIXEL_CHANNEL_COUNT;
            for (INT32 channel = 0; channel < PIXEL_CHANNEL_COUNT; ++channel)
            {
                const REAL32 a_value = REAL32(a_channels[channel]) / 255.0f;
                const REAL32 b_value = REAL32(b_channels[channel]) / 255.0f;
                // The mix is truncated, not rounded: 0 and 255 at t = 0.5 give 127.5, stored as
                // 127. The clamp matters when t lies outside 0 to 1: at t = 2 the same pair gives
                // 510, held at 255.
                pixel[channel] =
                    UINT8(std::clamp(((b_value - a_value) * t + a_value) * 255.0f, 0.0f, 255.0f));
            }
        }
    }
}
