#pragma once

#include <cstdint>
#include <vector>

// The reference of the texture benchmarks above the host: a DDS file read with read() and its
// levels handed to bare GL calls, on the GL context current on the calling thread.

// Tells whether the GL takes DXT1 blocks as they are.
bool HasHostBenchCompressedTextures();
// Reads the whole file with read() into the bytes, skips the header's byte count and makes a
// GL texture of the levels that follow, level 0 of width x height first, each level one
// glTexImage2D (A8R8G8B8) or glCompressedTexImage2D (DXT1, when it_is_dxt1); deletes the texture
// again. False when the file cannot be read or is too short.
bool UploadHostBenchTextureFile(const char *path, std::vector<std::uint8_t> &bytes,
                                std::size_t header_byte_count, std::int32_t width, std::int32_t height,
                                std::int32_t level_count, bool it_is_dxt1);
