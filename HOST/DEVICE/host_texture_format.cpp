/*
 * Looks up texture formats in a fixed table and works out the sizes of mip levels. Each row has
 * either bytes per pixel or bytes per block, and that decides how a level's bytes are counted. The
 * byte count takes the size of the level itself, so callers shrink the sides with GetHostLevelSize
 * first.
 */
#include "HOST/DEVICE/host_texture_format.h"

#include "HOST/DEVICE/host_device_codes.h"

namespace
{
const HOST_TEXTURE_FORMAT FORMAT_TABLE[] = {
    {HOST_FORMAT_R8G8B8, 3, 0, false, false, false},   {HOST_FORMAT_A8R8G8B8, 4, 0, false, false, true},
    {HOST_FORMAT_X8R8G8B8, 4, 0, false, false, false}, {HOST_FORMAT_R5G6B5, 2, 0, false, false, false},
    {HOST_FORMAT_A1R5G5B5, 2, 0, false, false, false}, {HOST_FORMAT_P8, 1, 0, false, false, false},
    {HOST_FORMAT_L8, 1, 0, false, false, false},       {HOST_FORMAT_V16U16, 4, 0, false, false, false},
    {HOST_FORMAT_D24S8, 4, 0, true, true, false},      {HOST_FORMAT_D24X8, 4, 0, true, false, false},
    {HOST_FORMAT_D16, 2, 0, true, false, false},       {HOST_FORMAT_A16B16G16R16F, 8, 0, false, false, true},
    {HOST_FORMAT_R32F, 4, 0, false, false, true},      {HOST_FORMAT_DXT1, 0, 8, false, false, false},
    {HOST_FORMAT_DXT5, 0, 16, false, false, false},
};
} // namespace

const HOST_TEXTURE_FORMAT *FindHostTextureFormat(std::uint32_t code)
{
    for (const HOST_TEXTURE_FORMAT &format : FORMAT_TABLE)
    {
        if (format.Code == code)
        {
            return &format;
        }
    }
    return nullptr;
}

std::uint32_t GetHostTextureLevelByteCount(const HOST_TEXTURE_FORMAT &format, std::int32_t width,
                                           std::int32_t height)
{
    if (format.BytesPerBlock != 0)
    {
        // Sides round up to whole 4 by 4 blocks: a 5 by 5 DXT1 level takes 2 * 2 * 8 = 32 bytes.
        return std::uint32_t((width + 3) / 4) * std::uint32_t((height + 3) / 4) * format.BytesPerBlock;
    }
    return std::uint32_t(width) * std::uint32_t(height) * format.BytesPerPixel;
}

std::int32_t GetHostFullChainLevelCount(std::int32_t width, std::int32_t height)
{
    std::int32_t level_count = 1;
    // The longer side decides: 256 by 64 halves eight times to reach 1, giving 9 levels.
    for (std::int32_t size = width > height ? width : height; size > 1; size /= 2)
    {
        ++level_count;
    }
    return level_count;
}

std::int32_t GetHostLevelSize(std::int32_t size, std::int32_t level)
{
    const std::int32_t level_size = size >> level;
    // The shorter side stays at 1 once shifted to 0, as 64 >> 8 is.
    return level_size > 0 ? level_size : 1;
}
