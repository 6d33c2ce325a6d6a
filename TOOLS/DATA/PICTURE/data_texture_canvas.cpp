/*
 * Rasterises shapes, spans and pictures into an array of straight-alpha colours, resamples it and
 * turns it into DDS bytes. The fills measure how much of a pixel is covered by 4 x 4 sample points
 * and pass that to BlendPixel; DrawCanvas goes through it too, so the alpha rule lives in one
 * place. GetScaled, GetHalf and GetMeanColor leave the canvas unchanged and return new values.
 * GetDdsBytes derives each smaller level from the one before with GetHalf and stores it through
 * WriteLevelBytes.
 */
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"

#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Sample points per axis, shared by the fills and GetScaled: 16 for a pixel, at offsets 0.125,
// 0.375, 0.625 and 0.875, so coverage moves in steps of 1/16.
constexpr INT32 SAMPLE_SIDE = 4;

// Subtracts as floats, so the second value may be the smaller: 200 to 100 at 0.25 gives 175. A t
// outside 0 to 1 can leave the range of a byte.
UINT8 GetMixedByte(UINT8 first, UINT8 second, REAL32 t)
{
    return UINT8(std::lround(REAL32(first) + (REAL32(second) - REAL32(first)) * t));
}
} // namespace

// Alpha is mixed like the other channels and does not weigh them: opaque white and transparent
// black at 0.5 give 128 in all four.
DATA_TEXTURE_COLOR MixTextureColors(const DATA_TEXTURE_COLOR &first, const DATA_TEXTURE_COLOR &second,
                                    REAL32 t)
{
    return {GetMixedByte(first.Red, second.Red, t), GetMixedByte(first.Green, second.Green, t),
            GetMixedByte(first.Blue, second.Blue, t), GetMixedByte(first.Alpha, second.Alpha, t)};
}

// The product is taken in INT32 before the cast, so width * height must fit in one.
DATA_TEXTURE_CANVAS::DATA_TEXTURE_CANVAS(INT32 width, INT32 height)
    : Width(width), Height(height), Pixels(size_t(width * height), DATA_TEXTURE_COLOR{0, 0, 0, 0})
{
}

void DATA_TEXTURE_CANVAS::BlendPixel(INT32 x, INT32 y, const DATA_TEXTURE_COLOR &color, REAL32 coverage)
{
    if (x < 0 || y < 0 || x >= Width || y >= Height || coverage <= 0.0f)
        return;
    DATA_TEXTURE_COLOR &target = Pixels[size_t(y * Width + x)];
    // An opaque, fully covering colour replaces the pixel exactly, without arithmetic or rounding.
    if (color.Alpha == 255 && coverage >= 1.0f)
    {
        target = color;
        return;
    }
    // Coverage acts as further transparency: an opaque colour at coverage 0.5 blends like one of
    // half alpha. Red 200 so drawn over opaque red 100 gives 150, and the pixel stays opaque.
    const REAL32 source_alpha = REAL32(color.Alpha) / 255.0f * std::min(coverage, 1.0f);
    const REAL32 target_alpha = REAL32(target.Alpha) / 255.0f;
    const REAL32 alpha = source_alpha + target_alpha * (1.0f - source_alpha);
    // Both colours are fully transparent here, and the division by alpha below would be by zero.
    if (alpha <= 0.0f)
        return;
    // Dividing by the resulting alpha turns the weighted sum back into a straight colour: red 200
    // at half alpha over a transparent pixel gives 100 / 0.5 = 200, not a darkened 100.
    const auto mix = [&](UINT8 source, UINT8 under)
    {
        return UINT8(std::lround(
            (REAL32(source) * source_alpha + REAL32(under) * target_alpha * (1.0f - source_alpha)) / alpha));
    };
    // The braces compute all four values before the assignment, so each mix still reads the old
    // target.
    target = {mix(color.Red, target.Red), mix(color.Green, target.Green), mix(color.Blue, target.Blue),
              UINT8(std::lround(alpha * 255.0f))};
}

void DATA_TEXTURE_CANVAS::FillShape(const DATA_TEXTURE_COLOR &color,
                                    const std::function<bool(REAL32, REAL32)> &it_holds)
{
    FillShape(color, it_holds, 0.0f, 0.0f, REAL32(Width), REAL32(Height));
}

void DATA_TEXTURE_CANVAS::FillShape(const DATA_TEXTURE_COLOR &color,
                                    const std::function<bool(REAL32, REAL32)> &it_holds, REAL32 left,
                                    REAL32 top, REAL32 right, REAL32 bottom)
{
    FillShape([&](INT32) { return color; }, it_holds, left, top, right, bottom);
}

void DATA_TEXTURE_CANVAS::FillShape(const std::function<DATA_TEXTURE_COLOR(INT32)> &color_of_row,
                                    const std::function<bool(REAL32, REAL32)> &it_holds, REAL32 left,
                                    REAL32 top, REAL32 right, REAL32 bottom)
{
    // Clamping before the conversion keeps the loops inside the canvas, and a rectangle wholly
    // outside it gives an empty range. Floor and ceil include partly touched pixels: left 2.3 and
    // right 5.1 visit columns 2 to 5.
    const INT32 first_x = INT32(std::floor(std::clamp(left, 0.0f, REAL32(Width))));
    const INT32 first_y = INT32(std::floor(std::clamp(top, 0.0f, REAL32(Height))));
    const INT32 end_x = INT32(std::ceil(std::clamp(right, 0.0f, REAL32(Width))));
    const INT32 end_y = INT32(std::ceil(std::clamp(bottom, 0.0f, REAL32(Height))));
    for (INT32 y = first_y; y < end_y; ++y)
    {
        // Asked once for each visited row, with the canvas row and not the distance from the
        // rectangle's top, even if the shape holds nothing there.
        const DATA_TEXTURE_COLOR color = color_of_row(y);
        for (INT32 x = first_x; x < end_x; ++x)
        {
            // A pixel whose corners and centre the shape holds alike is taken whole or left.
            const bool it_holds_centre = it_holds(REAL32(x) + 0.5f, REAL32(y) + 0.5f);
            // Five tests settle the inside and outside of a shape, leaving the sixteen samples to
            // its edges. A detail so thin that it slips between these five points is not seen.
            if (it_holds(REAL32(x), REAL32(y)) == it_holds_centre &&
                it_holds(REAL32(x + 1), REAL32(y)) == it_holds_centre &&
                it_holds(REAL32(x), REAL32(y + 1)) == it_holds_centre &&
                it_holds(REAL32(x + 1), REAL32(y + 1)) == it_holds_centre)
            {
                if (it_holds_centre)
                    BlendPixel(x, y, color, 1.0f);
                continue;
            }
            INT32 held = 0;
            for (INT32 sample_y = 0; sample_y < SAMPLE_SIDE; ++sample_y)
                for (INT32 sample_x = 0; sample_x < SAMPLE_SIDE; ++sample_x)
                    held += it_holds(REAL32(x) + (REAL32(sample_x) + 0.5f) / SAMPLE_SIDE,
                                     REAL32(y) + (REAL32(sample_y) + 0.5f) / SAMPLE_SIDE)
                                ? 1
                                : 0;
            // Six held samples of 16 give coverage 0.375; with none held BlendPixel returns at
            // once.
            BlendPixel(x, y, color, REAL32(held) / REAL32(SAMPLE_SIDE * SAMPLE_SIDE));
        }
    }
}

void DATA_TEXTURE_CANVAS::FillSpans(const std::function<DATA_TEXTURE_COLOR(INT32)> &color_of_row,
                                    const std::function<void(REAL32, std::vector<REAL32> &)> &spans_at,
                                    REAL32 top, REAL32 bottom)
{
    const INT32 first_y = INT32(std::floor(std::clamp(top, 0.0f, REAL32(Height))));
    const INT32 end_y = INT32(std::ceil(std::clamp(bottom, 0.0f, REAL32(Height))));
    // Samples are numbered through the whole row, four to a pixel, so sample / 4 is the pixel's
    // column.
    const INT32 sample_end = Width * SAMPLE_SIDE;
    std::vector<INT32> held(static_cast<size_t>(Width));
    std::vector<REAL32> spans;
    for (INT32 y = first_y; y < end_y; ++y)
    {
        std::fill(held.begin(), held.end(), 0);
        // An empty range to begin with: a row without spans draws nothing, and the others visit
        // only the columns their spans reach.
        INT32 first_x = Width;
        INT32 end_x = 0;
        for (INT32 sample_y = 0; sample_y < SAMPLE_SIDE; ++sample_y)
        {
            spans.clear();
            spans_at(REAL32(y) + (REAL32(sample_y) + 0.5f) / SAMPLE_SIDE, spans);
            // Values are taken in pairs, and an odd last one is ignored. The spans of one sample
            // row must not overlap, or their shared samples count twice.
            for (size_t index = 0; index + 1 < spans.size(); index += 2)
            {
                // The samples at (k + 0.5) / 4 from the span's start (included) to its end.
                const INT32 first =
                    INT32(std::ceil(std::clamp(spans[index] * SAMPLE_SIDE - 0.5f, 0.0f, REAL32(sample_end))));
                // A span from 1.0 to 2.5 gives first = ceil(3.5) = 4 and end = ceil(9.5) = 10:
                // pixel 1 gets four samples and pixel 2 gets two. As the end is excluded, spans
                // that meet at an x share no sample.
                const INT32 end = INT32(
                    std::ceil(std::clamp(spans[index + 1] * SAMPLE_SIDE - 0.5f, 0.0f, REAL32(sample_end))));
                for (INT32 sample = first; sample < end; ++sample)
                    ++held[size_t(sample / SAMPLE_SIDE)];
                if (first < end)
                {
                    first_x = std::min(first_x, first / SAMPLE_SIDE);
                    // The column after the last one touched: for end 10 the last sample is 9, in
                    // column 2, which gives 3.
                    end_x = std::max(end_x, (end - 1) / SAMPLE_SIDE + 1);
                }
            }
        }
        const DATA_TEXTURE_COLOR color = color_of_row(y);
        for (INT32 x = first_x; x < end_x; ++x)
            if (held[size_t(x)] > 0)
                BlendPixel(x, y, color, REAL32(held[size_t(x)]) / REAL32(SAMPLE_SIDE * SAMPLE_SIDE));
    }
}

void DATA_TEXTURE_CANVAS::DrawCanvas(const DATA_TEXTURE_CANVAS &picture, INT32 x, INT32 y)
{
    // Starting at -y skips the rows above this canvas: a picture drawn at y = -5 begins with its
    // row 5. Columns work alike.
    for (INT32 row = std::max(0, -y); row < picture.Height && row + y < Height; ++row)
    {
        for (INT32 column = std::max(0, -x); column < picture.Width && column + x < Width; ++column)
        {
            const DATA_TEXTURE_COLOR &pixel = picture.GetPixel(column, row);
            if (pixel.Alpha != 0)
                BlendPixel(column + x, row + y, pixel, 1.0f);
        }
    }
}

DATA_TEXTURE_CANVAS DATA_TEXTURE_CANVAS::GetScaled(INT32 width, INT32 height) const
{
    DATA_TEXTURE_CANVAS scaled(width, height);
    // Source pixels for each target pixel, so the target size must not be zero.
    const REAL32 scale_x = REAL32(Width) / REAL32(width);
    const REAL32 scale_y = REAL32(Height) / REAL32(height);
    // The colour sums weighed by alpha, and the alpha sum, of a sample between pixel centres.
    const auto sample = [&](REAL32 source_x, REAL32 source_y, REAL32(&sums)[4])
    {
        // Pixel centres lie at half coordinates. Position 2.75 becomes 2.25, which takes pixel 2
        // at weight 0.75 and pixel 3 at 0.25. The clamp extends the border pixels outwards.
        const REAL32 fx = std::clamp(source_x - 0.5f, 0.0f, REAL32(Width - 1));
        const REAL32 fy = std::clamp(source_y - 0.5f, 0.0f, REAL32(Height - 1));
        const INT32 x0 = INT32(fx);
        const INT32 y0 = INT32(fy);
        // At the last column the neighbour would lie outside; it falls back on the same pixel,
        // whose weight tx is 0 there.
        const INT32 x1 = std::min(x0 + 1, Width - 1);
        const INT32 y1 = std::min(y0 + 1, Height - 1);
        const REAL32 tx = fx - REAL32(x0);
        const REAL32 ty = fy - REAL32(y0);
        const std::pair<const DATA_TEXTURE_COLOR *, REAL32> corners[4] = {
            {&GetPixel(x0, y0), (1 - tx) * (1 - ty)},
            {&GetPixel(x1, y0), tx * (1 - ty)},
            {&GetPixel(x0, y1), (1 - tx) * ty},
            {&GetPixel(x1, y1), tx * ty}};
        for (const auto &[pixel, weight] : corners)
        {
            // Weighing by alpha keeps the unseen colour of transparent pixels from bleeding into
            // the edges.
            const REAL32 alpha = REAL32(pixel->Alpha) * weight;
            sums[0] += REAL32(pixel->Red) * alpha;
            sums[1] += REAL32(pixel->Green) * alpha;
            sums[2] += REAL32(pixel->Blue) * alpha;
            sums[3] += alpha;
        }
    };
    for (INT32 y = 0; y < height; ++y)
    {
        for (INT32 x = 0; x < width; ++x)
        {
            REAL32 sums[4] = {};
            for (INT32 sample_y = 0; sample_y < SAMPLE_SIDE; ++sample_y)
                for (INT32 sample_x = 0; sample_x < SAMPLE_SIDE; ++sample_x)
                    sample((REAL32(x) + (REAL32(sample_x) + 0.5f) / SAMPLE_SIDE) * scale_x,
                           (REAL32(y) + (REAL32(sample_y) + 0.5f) / SAMPLE_SIDE) * scale_y, sums);
            // Nothing visible was sampled: the pixel stays transparent black, and the division by
            // the alpha sum is avoided.
            if (sums[3] <= 0.0f)
                continue;
            const auto channel = [&](REAL32 sum)
            { return UINT8(std::lround(std::clamp(sum / sums[3], 0.0f, 255.0f))); };
            // Colours were divided by the alpha sum, but alpha by 16: the four weights of a sample
            // add up to 1, so this is the mean over the samples.
            scaled.SetPixel(
                x, y,
                {channel(sums[0]), channel(sums[1]), channel(sums[2]),
                 UINT8(std::lround(std::clamp(sums[3] / (SAMPLE_SIDE * SAMPLE_SIDE), 0.0f, 255.0f)))});
        }
    }
    return scaled;
}

DATA_TEXTURE_COLOR DATA_TEXTURE_CANVAS::GetMeanColor() const
{
    // Doubles, because the sums outgrow what a float holds exactly: 1024 x 1024 white pixels reach
    // about 6.8e10.
    REAL64 sums[4] = {};
    for (const DATA_TEXTURE_COLOR &pixel : Pixels)
    {
        sums[0] += REAL64(pixel.Red) * pixel.Alpha;
        sums[1] += REAL64(pixel.Green) * pixel.Alpha;
        sums[2] += REAL64(pixel.Blue) * pixel.Alpha;
        sums[3] += pixel.Alpha;
    }
    // Also catches a canvas without pixels, before the division by their number.
    if (sums[3] <= 0.0)
        return {0, 0, 0, 0};
    // An opaque pixel of red 200 beside a transparent one gives red 200, with the mean alpha 128.
    const auto channel = [&](REAL64 sum) { return UINT8(std::lround(sum / sums[3])); };
    return {channel(sums[0]), channel(sums[1]), channel(sums[2]),
            UINT8(std::lround(sums[3] / REAL64(Pixels.size())))};
}

DATA_TEXTURE_CANVAS DATA_TEXTURE_CANVAS::GetHalf() const
{
    // Sides are rounded down: 5 becomes 2, and the fifth column enters no block.
    DATA_TEXTURE_CANVAS half(std::max(Width / 2, 1), std::max(Height / 2, 1));
    for (INT32 y = 0; y < half.Height; ++y)
    {
        for (INT32 x = 0; x < half.Width; ++x)
        {
            INT32 sums[4] = {};
            INT32 count = 0;
            // The limits matter for a side of 1, where a block holds two pixels or one; count then
            // keeps the mean right.
            for (INT32 source_y = y * 2; source_y < std::min(y * 2 + 2, Height); ++source_y)
            {
                for (INT32 source_x = x * 2; source_x < std::min(x * 2 + 2, Width); ++source_x)
                {
                    const DATA_TEXTURE_COLOR &source = GetPixel(source_x, source_y);
                    // Unlike in GetScaled, alpha does not weigh the colours, so the colour stored
                    // in transparent pixels counts here.
                    sums[0] += source.Red;
                    sums[1] += source.Green;
                    sums[2] += source.Blue;
                    sums[3] += source.Alpha;
                    ++count;
                }
            }
            // Adding half the count rounds to the nearest: a sum of 10 over 4 pixels gives 12 / 4
            // = 3.
            half.SetPixel(x, y,
                          {UINT8((sums[0] + count / 2) / count), UINT8((sums[1] + count / 2) / count),
                           UINT8((sums[2] + count / 2) / count), UINT8((sums[3] + count / 2) / count)});
        }
    }
    return half;
}

INT32 DATA_TEXTURE_CANVAS::GetLevelCount() const
{
    INT32 count = 1;
    // Halves the longer side, rounding down as GetHalf does, so the last level is 1 x 1: 640 x 480
    // has 10 levels.
    for (INT32 side = std::max(Width, Height); side > 1; side /= 2)
        ++count;
    return count;
}

std::vector<UINT8> DATA_TEXTURE_CANVAS::GetLevelBytes() const
{
    std::vector<UINT8> bytes(Pixels.size() * 4);
    WriteLevelBytes(bytes.data());
    return bytes;
}

void DATA_TEXTURE_CANVAS::WriteLevelBytes(UINT8 *bytes) const
{
    for (const DATA_TEXTURE_COLOR &pixel : Pixels)
    {
        // This is A8R8G8B8 as a little-endian 32-bit value lies in memory. Rows follow each other
        // from the top without padding.
        bytes[0] = pixel.Blue;
        bytes[1] = pixel.Green;
        bytes[2] = pixel.Red;
        bytes[3] = pixel.Alpha;
        bytes += 4;
    }
}

PRIMITIVE_UINT8_ARRAY DATA_TEXTURE_CANVAS::GetDdsBytes(bool it_has_every_level) const
{
    const INT32 level_count = it_has_every_level ? GetLevelCount() : 1;
    GRAPHIC_DDS_FILE file;
    file.Header.Width = UINT32(Width);
    file.Header.Height = UINT32(Height);
    // Size, format and level count are set before the data is allocated and before a level's
    // offset is asked for.
    file.SetPixelFormat(32, true, false, 0);
    file.SetMipmapCount(level_count);
    file.AllocateData();
    WriteLevelBytes(file.GetLevelOffset(0));
    DATA_TEXTURE_CANVAS level = GetHalf();
    // At the top of each turn the canvas holds the level of that index: 8 x 2 is followed by 4 x
    // 1, 2 x 1 and 1 x 1. With one level the loop does not run.
    for (INT32 index = 1; index < level_count; ++index)
    {
        level.WriteLevelBytes(file.GetLevelOffset(index));
        level = level.GetHalf();
    }
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    file.WriteToStream(stream);
    stream.Close();
    PRIMITIVE_UINT8_ARRAY result;
    // The array is sized from the finished, closed output; the stream is then opened again as
    // input to copy the bytes out.
    result.SetItemCount(stream.GetByteRope().GetItemCount());
    stream.OpenBinaryInput();
    stream.ReadBytes(result.GetItemArray(), result.GetItemCount());
    stream.Close();
    return result;
}
