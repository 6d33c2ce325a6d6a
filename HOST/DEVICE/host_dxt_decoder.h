#pragma once

#include <cstdint>

// Decodes a level of DXT1 or DXT5 blocks (rows of 4 x 4 blocks, top row first) of the size into
// R, G, B, A bytes, top row first, width x height x 4 of them.
void DecodeHostDxtLevel(const std::uint8_t *blocks, std::int32_t width, std::int32_t height, bool it_is_dxt5,
                        std::uint8_t *pixels);
