#pragma once

#include <cstdint>

// What the device needs to know of a texture format.
struct HOST_TEXTURE_FORMAT
{
    std::uint32_t Code;          // HOST_FORMAT_
    std::uint32_t BytesPerPixel; // 0 for a block format
    std::uint32_t BytesPerBlock; // of 4 x 4 pixels; 0 for a pixel format
    bool ItIsDepth;
    bool ItHasStencil;
    bool ItCanBeRenderTarget;
};

// The format of a code; null for a code the device does not know.
const HOST_TEXTURE_FORMAT *FindHostTextureFormat(std::uint32_t code);
// The bytes of a level of that size, tightly packed; levels smaller than a block hold one.
std::uint32_t GetHostTextureLevelByteCount(const HOST_TEXTURE_FORMAT &format, std::int32_t width,
                                           std::int32_t height);
// The number of levels of a full chain down to 1 x 1.
std::int32_t GetHostFullChainLevelCount(std::int32_t width, std::int32_t height);
// The size of a level: the size halved level times, not below 1.
std::int32_t GetHostLevelSize(std::int32_t size, std::int32_t level);
