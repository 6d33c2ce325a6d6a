/*
 * Reads a texture file whole, hands its levels to GL one after another and deletes the texture
 * again. ReadWholeFile resizes the caller's vector, whose memory can thus serve several calls.
 * UploadHostBenchTextureFile walks those bytes with a running offset and checks that a level fits
 * before GL reads it.
 */
#include "HOST/BENCH/host_bench_texture_upload.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads the whole file into the bytes; false when it cannot.
bool ReadWholeFile(const char *path, std::vector<std::uint8_t> &bytes)
{
    const int descriptor = open(path, O_RDONLY);
    if (descriptor < 0)
    {
        return false;
    }
    struct stat status;
    bool it_is_read = fstat(descriptor, &status) == 0;
    if (it_is_read)
    {
        bytes.resize(std::size_t(status.st_size));
        // A read that returns less than the file's size counts as a failure and is not continued.
        it_is_read = read(descriptor, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    close(descriptor);
    return it_is_read;
}
} // namespace

bool HasHostBenchCompressedTextures()
{
    return epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
}

bool UploadHostBenchTextureFile(const char *path, std::vector<std::uint8_t> &bytes,
                                std::size_t header_byte_count, std::int32_t width, std::int32_t height,
                                std::int32_t level_count, bool it_is_dxt1)
{
    if (!ReadWholeFile(path, bytes))
    {
        return false;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Ends the chain at the last level supplied, so GL does not expect smaller ones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level_count - 1);
    std::size_t offset = header_byte_count;
    bool it_fits = true;
    for (std::int32_t level = 0; level < level_count && it_fits; ++level)
    {
        // Sizes halve per level but stop at 1: level 7 of 256 x 64 is 2 x 1, because 64 >> 7 is 0.
        const std::int32_t level_width = width >> level > 0 ? width >> level : 1;
        const std::int32_t level_height = height >> level > 0 ? height >> level : 1;
        // DXT1 packs 4 x 4 texels into 8 bytes and rounds up to whole blocks. A 10 x 6 level takes
        // 3 x 2 blocks, 48 bytes, against 10 x 6 x 4 = 240 uncompressed.
        const std::size_t byte_count = it_is_dxt1
                                           ? std::size_t((level_width + 3) / 4) * ((level_height + 3) / 4) * 8
                                           : std::size_t(level_width) * level_height * 4;
        it_fits = offset + byte_count <= bytes.size();
        if (!it_fits)
        {
            break;
        }
        if (it_is_dxt1)
        {
            glCompressedTexImage2D(GL_TEXTURE_2D, level, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, level_width,
                                   level_height, 0, GLsizei(byte_count), bytes.data() + offset);
        }
        else
        {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, level_width, level_height, 0, GL_BGRA,
                         GL_UNSIGNED_BYTE, bytes.data() + offset);
        }
        offset += byte_count;
    }
    // Reached on a short file as well, so levels already sent go with the texture.
    glDeleteTextures(1, &texture);
    return it_fits;
}
