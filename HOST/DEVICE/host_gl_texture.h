#pragma once

#include "HOST/DEVICE/host_texture_format.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A texture of the GL device: 2D or cube, its levels and their locks. Every call needs the
// device's context current.
class HOST_GL_TEXTURE
{
public:
    HOST_GL_TEXTURE() = default;
    // Deletes the GL texture.
    ~HOST_GL_TEXTURE();
    HOST_GL_TEXTURE(const HOST_GL_TEXTURE &) = delete;
    HOST_GL_TEXTURE &operator=(const HOST_GL_TEXTURE &) = delete;

    // Makes the GL texture: a cube of six width x width faces or a 2D one, level_count levels
    // (0: a full chain), the usage and format codes. DXT levels are decoded on the processor
    // when it_decodes_dxt is set. False, with the reason, when the GL cannot take them.
    bool Create(bool it_is_cube, std::int32_t width, std::int32_t height, std::int32_t level_count,
                std::uint32_t usage, std::uint32_t format_code, bool it_decodes_dxt, std::string &error_text);
    // Locks a level of a face: bytes points to its bytes until the unlock.
    bool Lock(std::uint32_t face, std::int32_t level, void *&bytes, std::uint32_t &byte_count,
              std::string &error_text);
    // Uploads a locked level and unlocks it.
    bool Unlock(std::uint32_t face, std::int32_t level, std::string &error_text);
    // Tells whether Fill can take the level: a managed level, not locked, not decoded on the
    // processor, and exactly its byte count.
    bool CanFill(std::uint32_t face, std::int32_t level, std::uint32_t byte_count) const;
    // Uploads the whole level from the bytes, as an unlock does; CanFill holds.
    void Fill(std::uint32_t face, std::int32_t level, const std::uint8_t *bytes);

    GLuint GetName() const { return Name; }
    // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP.
    GLenum GetTarget() const { return ItIsCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }
    // The GL target of one face: the cube's face, or the 2D texture.
    GLenum GetFaceTarget(std::uint32_t face) const;
    bool IsCube() const { return ItIsCube; }
    std::int32_t GetWidth() const { return Width; }
    std::int32_t GetHeight() const { return Height; }
    std::int32_t GetLevelCount() const { return LevelCount; }
    std::uint32_t GetUsage() const { return Usage; }
    const HOST_TEXTURE_FORMAT &GetFormat() const { return *Format; }
    // The GL pixel format and type of the texture's bytes.
    GLenum GetGlFormat() const { return GlFormat; }
    GLenum GetGlType() const { return GlType; }

private:
    // The index of a face's level in the lock tables.
    std::size_t GetLevelIndex(std::uint32_t face, std::int32_t level) const;
    // Binds the texture to the unit kept for the device's own work.
    void Bind() const;
    // Reads an uploaded level back into its lock buffer.
    void ReadLevel(std::uint32_t face, std::int32_t level, std::uint8_t *bytes) const;
    // Hands the level's bytes to the GL, decoding DXT blocks when the GL cannot take them.
    void UploadLevel(std::uint32_t face, std::int32_t level, const std::uint8_t *bytes) const;

    GLuint Name = 0;
    bool ItIsCube = false;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t LevelCount = 0;
    std::uint32_t Usage = 0;
    const HOST_TEXTURE_FORMAT *Format = nullptr;
    GLenum InternalFormat = 0;
    GLenum GlFormat = 0;
    GLenum GlType = 0;
    bool ItIsCompressed = false; // levels upload as S3TC blocks
    bool ItDecodesDxt = false;   // DXT levels are decoded to R, G, B, A bytes at the unlock
    // Per face and level: the lock buffer (kept after the unlock for decoded DXT levels, which
    // cannot be read back as blocks) and whether the level was uploaded.
    std::vector<std::unique_ptr<std::uint8_t[]>> LockBufferTable;
    std::vector<std::uint32_t> LockCapacityTable;
    std::vector<bool> LockTable;
    std::vector<bool> UploadTable;
};
