/*
 * Draws pictures in memory with straight alpha and packs them as a DDS file. Shapes reach the
 * pixels through FillShape, which turns sample hits into a coverage that BlendPixel composites.
 * For the file, GetDdsBytes walks down the mipmap chain, taking a level's bytes from GetLevelBytes
 * and the next level from GetHalf, for as many steps as GetLevelCount gives. The halving and the
 * count must agree, or the chain would not end at 1 x 1.
 */
#include "TOOLS/DATA/data_texture_canvas.h"

#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Samples along each side of a pixel: 16 in all, so coverage moves in steps of 1/16.
constexpr INT32 SAMPLE_SIDE = 4;

// Rounds to the nearest byte: 100 and 200 at t 0.25 give 125. Nothing is clamped, so t must lie
// between 0 and 1.
UINT8 GetMixedByte(UINT8 first, UINT8 second, REAL32 t)
{
    return UINT8(std::lround(REAL32(first) + (REAL32(second) - REAL32(first)) * t));
}
} // namespace

DATA_TEXTURE_COLOR MixTextureColors(const DATA_TEXTURE_COLOR &first, const DATA_TEXTURE_COLOR &second,
                                    REAL32 t)
{
    return {GetMixedByte(first.Red, second.Red, t), GetMixedByte(first.Green, second.Green, t),
            GetMixedByte(first.Blue, second.Blue, t), GetMixedByte(first.Alpha, second.Alpha, t)};
}

// The alpha of 0 is spelt out because a default DATA_TEXTURE_COLOR is opaque.
DATA_TEXTURE_CANVAS::DATA_TEXTURE_CANVAS(INT32 width, INT32 height)
    : Width(width), Height(height), Pixels(size_t(width * height), DATA_TEXTURE_COLOR{0, 0, 0, 0})
{
}

void DATA_TEXTURE_CANVAS::BlendPixel(INT32 x, INT32 y, const DATA_TEXTURE_COLOR &color, REAL32 coverage)
{
    if (x < 0 || y < 0 || x >= Width || y >= Height || coverage <= 0.0f)
        return;
    DATA_TEXTURE_COLOR &target = Pixels[size_t(y * Width + x)];
    const REAL32 source_alpha = REAL32(color.Alpha) / 255.0f * std::min(coverage, 1.0f);
    const REAL32 target_alpha = REAL32(target.Alpha) / 255.0f;
    const REAL32 alpha = source_alpha + target_alpha * (1.0f - source_alpha);
    if (alpha <= 0.0f)
        return;
    // Colours are weighted by alpha, then divided by the resulting alpha, since the stored colours
    // are not premultiplied. White at coverage 0.5 over transparent black keeps 255 in each colour
    // channel and gets alpha 128; without the division it would turn grey.
    const auto mix = [&](UINT8 source, UINT8 under)
    {
        return UINT8(std::lround(
            (REAL32(source) * source_alpha + REAL32(under) * target_alpha * (1.0f - source_alpha)) / alpha));
    };
    target = {mix(color.Red, target.Red), mix(color.Green, target.Green), mix(color.Blue, target.Blue),
              UINT8(std::lround(alpha * 255.0f))};
}

void DATA_TEXTURE_CANVAS::FillShape(const DATA_TEXTURE_COLOR &color,
                                    const std::function<bool(REAL32, REAL32)> &it_holds)
{
    for (INT32 y = 0; y < Height; ++y)
    {
        for (INT32 x = 0; x < Width; ++x)
        {
            INT32 held = 0;
            // The samples lie at offsets 0.125, 0.375, 0.625 and 0.875 along each axis; 8 hits of
            // 16 give a coverage of 0.5.
            for (INT32 sample_y = 0; sample_y < SAMPLE_SIDE; ++sample_y)
                for (INT32 sample_x = 0; sample_x < SAMPLE_SIDE; ++sample_x)
                    held += it_holds(REAL32(x) + (REAL32(sample_x) + 0.5f) / SAMPLE_SIDE,
                                     REAL32(y) + (REAL32(sample_y) + 0.5f) / SAMPLE_SIDE)
                                ? 1
                                : 0;
            BlendPixel(x, y, color, REAL32(held) / REAL32(SAMPLE_SIDE * SAMPLE_SIDE));
        }
    }
}

DATA_TEXTURE_CANVAS DATA_TEXTURE_CANVAS::GetHalf() const
{
    DATA_TEXTURE_CANVAS half(std::max(Width / 2, 1), std::max(Height / 2, 1));
    for (INT32 y = 0; y < half.Height; ++y)
    {
        for (INT32 x = 0; x < half.Width; ++x)
        {
            INT32 sums[4] = {};
            INT32 count = 0;
            // The limits cut the block at the edge: a canvas 1 pixel wide has blocks of one
            // column, so count is then 2 or 1 instead of 4.
            for (INT32 source_y = y * 2; source_y < std::min(y * 2 + 2, Height); ++source_y)
            {
                for (INT32 source_x = x * 2; source_x < std::min(x * 2 + 2, Width); ++source_x)
                {
                    const DATA_TEXTURE_COLOR &source = GetPixel(source_x, source_y);
                    sums[0] += source.Red;
                    sums[1] += source.Green;
                    sums[2] += source.Blue;
                    sums[3] += source.Alpha;
                    ++count;
                }
            }
            // Adding half the count rounds to the nearest value: a sum of 43 over 4 pixels gives
            // 45 / 4 = 11.
            half.SetPixel(x, y,
                          {UINT8((sums[0] + count / 2) / count), UINT8((sums[1] + count / 2) / count),
                           UINT8((sums[2] + count / 2) / count), UINT8((sums[3] + count / 2) / count)});
        }
    }
    return half;
}

INT32 DATA_TEXTURE_CANVAS::GetLevelCount() const
{
    // The longer side decides, as the shorter one waits at 1: 8 x 2 has the 4 levels 8 x 2, 4 x 1,
    // 2 x 1 and 1 x 1.
    INT32 count = 1;
    for (INT32 side = std::max(Width, Height); side > 1; side /= 2)
        ++count;
    return count;
}

std::vector<UINT8> DATA_TEXTURE_CANVAS::GetLevelBytes() const
{
    std::vector<UINT8> bytes;
    bytes.reserve(Pixels.size() * 4);
    for (const DATA_TEXTURE_COLOR &pixel : Pixels)
    {
        bytes.push_back(pixel.Blue);
        bytes.push_back(pixel.Green);
        bytes.push_back(pixel.Red);
        bytes.push_back(pixel.Alpha);
    }
    return bytes;
}

PRIMITIVE_UINT8_ARRAY DATA_TEXTURE_CANVAS::GetDdsBytes() const
{
    GRAPHIC_DDS_FILE file;
    file.Header.Width = UINT32(Width);
    file.Header.Height = UINT32(Height);
    file.SetPixelFormat(32, true, false, 0);
    file.SetMipmapCount(GetLevelCount());
    file.AllocateData();
    // A copy is halved, so this canvas keeps its picture. The halving after the last level yields
    // one more 1 x 1 canvas, which is dropped.
    DATA_TEXTURE_CANVAS level = *this;
    for (INT32 index = 0; index < GetLevelCount(); ++index)
    {
        const std::vector<UINT8> bytes = level.GetLevelBytes();
        // One copy moves the whole level, so its rows must lie in the file without padding.
        std::memcpy(file.GetLevelOffset(index), bytes.data(), bytes.size());
        level = level.GetHalf();
    }
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    file.WriteToStream(stream);
    stream.Close();
    const PRIMITIVE_ROPE_OF_<UINT8> &rope = stream.GetByteRope();
    PRIMITIVE_UINT8_ARRAY result;
    result.SetItemCount(rope.GetItemCount());
    for (INT32 index = 0; index < rope.GetItemCount(); ++index)
        result[index] = rope[index];
    return result;
}
