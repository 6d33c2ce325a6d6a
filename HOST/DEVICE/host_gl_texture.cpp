/*
 * Creates GL textures from host format and usage codes and moves level bytes between the caller
 * and the GL. Create checks the request, fills the per-level tables and makes the GL object;
 * surface storage is allocated there, while managed levels wait for their first upload. Lock hands
 * out a processor-side buffer, and Unlock passes it to UploadLevel, which Fill also uses to skip
 * the buffer. The upload flag set by both tells a later Lock to read the level back when no buffer
 * was kept. Buffers circulate through one process-wide spare list shared by the textures.
 */
#include "HOST/DEVICE/host_gl_texture.h"

#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/DEVICE/host_dxt_decoder.h"

#include <cstdio>
#include <mutex>

namespace
{
// The texture unit of the device's own uploads, never a sampler stage.
constexpr GLenum WORK_UNIT = GL_TEXTURE15;

// InternalFormat is what the GL stores; Format and Type describe the caller's bytes, for uploads
// and read-backs alike.
struct GL_FORMAT
{
    std::uint32_t Code;
    GLenum InternalFormat;
    GLenum Format;
    GLenum Type;
};

// The Direct3D names run from the high bits down, so A8R8G8B8 lies in memory as B, G, R, A and
// uploads as GL_BGRA bytes. A code needs a row here and an entry in the host format table, or
// Create refuses it.
const GL_FORMAT GL_FORMAT_TABLE[] = {
    {HOST_FORMAT_R8G8B8, GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE},
    {HOST_FORMAT_A8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},
    // Without a stored alpha the GL reads alpha as 1.
    {HOST_FORMAT_X8R8G8B8, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE},
    {HOST_FORMAT_R5G6B5, GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {HOST_FORMAT_A1R5G5B5, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {HOST_FORMAT_P8, GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {HOST_FORMAT_L8, GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {HOST_FORMAT_V16U16, GL_RG16_SNORM, GL_RG, GL_SHORT},
    {HOST_FORMAT_D24S8, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
    {HOST_FORMAT_D24X8, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
    {HOST_FORMAT_D16, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {HOST_FORMAT_A16B16G16R16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {HOST_FORMAT_R32F, GL_R32F, GL_RED, GL_FLOAT},
    {HOST_FORMAT_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_RGBA, GL_UNSIGNED_BYTE},
    {HOST_FORMAT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA, GL_UNSIGNED_BYTE},
};

const GL_FORMAT *FindGlFormat(std::uint32_t code)
{
    for (const GL_FORMAT &format : GL_FORMAT_TABLE)
    {
        if (format.Code == code)
        {
            return &format;
        }
    }
    return nullptr;
}

// The pattern may hold only %ld conversions, at most three, because the arguments are passed on as
// long; surplus ones are ignored. Text beyond 199 characters is cut.
std::string FormatText(const char *format, long first, long second, long third)
{
    char text[200];
    std::snprintf(text, sizeof(text), format, first, second, third);
    return text;
}

// Lock buffers given back by their unlock, kept for the next locks: a fresh block of a few
// megabytes costs its page faults on every lock. Used only under the device lock.
class SPARE_BUFFER_LIST
{
public:
    // A buffer of at least the byte count.
    std::unique_ptr<std::uint8_t[]> Take(std::uint32_t byte_count, std::uint32_t &capacity)
    {
        for (std::size_t index = 0; index < Buffers.size(); ++index)
        {
            // The first buffer that fits wins, not the closest: with 4096 and 1024 bytes kept, in
            // that order, a request for 1000 takes the 4096 one. The capacity reported is the real
            // one, so Give later files the buffer under its true size.
            if (Capacities[index] >= byte_count)
            {
                std::unique_ptr<std::uint8_t[]> buffer = std::move(Buffers[index]);
                capacity = Capacities[index];
                // Buffers and Capacities are parallel, so both must lose the same index.
                Buffers.erase(Buffers.begin() + std::ptrdiff_t(index));
                Capacities.erase(Capacities.begin() + std::ptrdiff_t(index));
                return buffer;
            }
        }
        capacity = byte_count;
        // The bytes are not cleared, and a reused buffer still holds its former contents.
        return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[byte_count]);
    }

    // Keeps a buffer for later, dropping the smallest kept one when the list is full.
    void Give(std::unique_ptr<std::uint8_t[]> buffer, std::uint32_t capacity)
    {
        // With 10, 20, 30 and 40 kept, giving 15 replaces the 10, while giving 10 changes nothing:
        // the early return frees the incoming buffer, which this method owns by value.
        if (Buffers.size() == MAXIMUM_COUNT)
        {
            std::size_t smallest = 0;
            for (std::size_t index = 1; index < Buffers.size(); ++index)
            {
                smallest = Capacities[index] < Capacities[smallest] ? index : smallest;
            }
            if (Capacities[smallest] >= capacity)
            {
                return;
            }
            Buffers.erase(Buffers.begin() + std::ptrdiff_t(smallest));
            Capacities.erase(Capacities.begin() + std::ptrdiff_t(smallest));
        }
        Buffers.push_back(std::move(buffer));
        Capacities.push_back(capacity);
    }

private:
    static constexpr std::size_t MAXIMUM_COUNT = 4;
    std::vector<std::unique_ptr<std::uint8_t[]>> Buffers;
    std::vector<std::uint32_t> Capacities;
};

SPARE_BUFFER_LIST &GetSpareBuffers()
{
    // The list is never deleted, so it can still be used while other static objects are being
    // destroyed at exit.
    static SPARE_BUFFER_LIST *const list = new SPARE_BUFFER_LIST;
    return *list;
}

// P8 has no palette here: its index bytes upload as one channel, said once per process.
void WarnOfPaletteFormat()
{
    static std::once_flag warned;
    std::call_once(warned,
                   [] {
                       std::fprintf(
                           stderr,
                           "P8 textures have no palette: their index bytes are uploaded as one channel\n");
                   });
}
} // namespace

HOST_GL_TEXTURE::~HOST_GL_TEXTURE()
{
    // Name stays 0 when Create refuses before glGenTextures. When surface storage fails, Name is
    // already set and the texture is deleted here.
    if (Name != 0)
    {
        glDeleteTextures(1, &Name);
    }
}

GLenum HOST_GL_TEXTURE::GetFaceTarget(std::uint32_t face) const
{
    // The six cube face targets are consecutive GL values in the order +X, -X, +Y, -Y, +Z, -Z, so
    // face 3 gives the negative Y target. A 2D texture ignores the face.
    return ItIsCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
}

std::size_t HOST_GL_TEXTURE::GetLevelIndex(std::uint32_t face, std::int32_t level) const
{
    // Levels of one face lie together: with 4 levels, face 2 level 1 is entry 2 * 4 + 1 = 9.
    return std::size_t(face) * std::size_t(LevelCount) + std::size_t(level);
}

void HOST_GL_TEXTURE::Bind() const
{
    // The work unit stays active afterwards, so code that binds a texture for sampling must select
    // its own unit first.
    glActiveTexture(WORK_UNIT);
    glBindTexture(GetTarget(), Name);
}

bool HOST_GL_TEXTURE::Create(bool it_is_cube, std::int32_t width, std::int32_t height,
                             std::int32_t level_count, std::uint32_t usage, std::uint32_t format_code,
                             bool it_decodes_dxt, std::string &error_text)
{
    Format = FindHostTextureFormat(format_code);
    const GL_FORMAT *gl_format = FindGlFormat(format_code);
    if (Format == nullptr || gl_format == nullptr)
    {
        error_text = FormatText("texture format %ld is not known", long(format_code), 0, 0);
        return false;
    }
    GLint largest_size = 0;
    glGetIntegerv(it_is_cube ? GL_MAX_CUBE_MAP_TEXTURE_SIZE : GL_MAX_TEXTURE_SIZE, &largest_size);
    if (width <= 0 || height <= 0 || width > largest_size || height > largest_size)
    {
        error_text =
            FormatText("a texture of %ld x %ld cannot be made (largest %ld)", width, height, largest_size);
        return false;
    }
    const std::int32_t full_chain_level_count = GetHostFullChainLevelCount(width, height);
    if (level_count < 0 || level_count > full_chain_level_count)
    {
        error_text = FormatText("a texture of %ld x %ld cannot have %ld levels", width, height, level_count);
        return false;
    }
    const bool it_is_drawn_into = usage == HOST_USAGE_RENDER_TARGET || usage == HOST_USAGE_DEPTH_STENCIL;
    // Usage is compared as a single code, not as combined flags. The last test demands that depth
    // usage and a depth format come together: a depth format with managed usage is refused, and so
    // is a colour format with depth usage.
    if (usage > HOST_USAGE_DEPTH_STENCIL ||
        (usage == HOST_USAGE_RENDER_TARGET && !Format->ItCanBeRenderTarget) ||
        (usage == HOST_USAGE_DEPTH_STENCIL) != Format->ItIsDepth)
    {
        error_text = FormatText("format %ld cannot serve usage %ld", long(format_code), long(usage), 0);
        return false;
    }
    // A count of 0 passes here and becomes 1 below, not a full chain.
    if (it_is_drawn_into && level_count > 1)
    {
        error_text = "a texture drawn into has one level";
        return false;
    }
    if (format_code == HOST_FORMAT_P8)
    {
        WarnOfPaletteFormat();
    }
    ItIsCube = it_is_cube;
    Width = width;
    Height = height;
    LevelCount = it_is_drawn_into ? 1 : level_count == 0 ? full_chain_level_count : level_count;
    Usage = usage;
    // A nonzero BytesPerBlock marks the block formats. At most one of the two flags is set, and
    // both are false for plain pixel formats.
    ItDecodesDxt = Format->BytesPerBlock != 0 && it_decodes_dxt;
    ItIsCompressed = Format->BytesPerBlock != 0 && !ItDecodesDxt;
    InternalFormat = ItDecodesDxt ? GL_RGBA8 : gl_format->InternalFormat;
    GlFormat = gl_format->Format;
    GlType = gl_format->Type;
    const std::size_t level_index_count =
        std::size_t(it_is_cube ? HOST_CUBE_FACE_COUNT : 1) * std::size_t(LevelCount);
    // The entries start null, which makes the first Lock of a level take a buffer.
    LockBufferTable.resize(level_index_count);
    LockCapacityTable.assign(level_index_count, 0);
    LockTable.assign(level_index_count, false);
    UploadTable.assign(level_index_count, false);

    glGenTextures(1, &Name);
    Bind();
    const GLenum target = GetTarget();
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // The GL's default maximum level is 1000. Without this limit, a chain that stops early would
    // count as incomplete when sampled with mipmaps; 3 levels give a maximum of 2.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, LevelCount - 1);
    if (format_code == HOST_FORMAT_L8)
    {
        // A luminance of 0.5 is stored in red alone and sampled as 0.5, 0.5, 0.5, 1.
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
        glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    if (it_is_drawn_into)
    {
        // Surfaces are drawn into at once: their storage is made now. Managed levels get theirs
        // with their first upload.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        for (std::uint32_t face = 0; face < (it_is_cube ? HOST_CUBE_FACE_COUNT : 1); ++face)
        {
            glTexImage2D(GetFaceTarget(face), 0, GLint(InternalFormat), width, height, 0, GlFormat, GlType,
                         nullptr);
        }
        // Older errors were drained before the loop, so one found here comes from the allocations
        // above.
        if (glGetError() != GL_NO_ERROR)
        {
            error_text = FormatText("the GL cannot hold a surface texture of %ld x %ld", width, height, 0);
            return false;
        }
    }
    return true;
}

bool HOST_GL_TEXTURE::Lock(std::uint32_t face, std::int32_t level, void *&bytes, std::uint32_t &byte_count,
                           std::string &error_text)
{
    if (Usage != HOST_USAGE_MANAGED || face >= (ItIsCube ? HOST_CUBE_FACE_COUNT : 1) || level < 0 ||
        level >= LevelCount)
    {
        error_text = FormatText("face %ld level %ld of a texture of usage %ld cannot be locked", long(face),
                                level, long(Usage));
        return false;
    }
    const std::size_t index = GetLevelIndex(face, level);
    if (LockTable[index])
    {
        error_text = "the level is locked already";
        return false;
    }
    // This is the size of the level; the buffer behind it may be larger.
    byte_count = GetHostTextureLevelByteCount(*Format, GetHostLevelSize(Width, level),
                                              GetHostLevelSize(Height, level));
    // A buffer is still present only for a decoded DXT level unlocked before, and its blocks are
    // handed out again as they are. Other levels are read back if uploaded, since Unlock sends the
    // whole level even when the caller changes a few bytes. Decoded levels must not reach
    // ReadLevel: a 4 x 4 DXT1 level has 8 bytes of blocks but 64 bytes of RGBA pixels.
    if (!LockBufferTable[index])
    {
        LockBufferTable[index] = GetSpareBuffers().Take(byte_count, LockCapacityTable[index]);
        if (UploadTable[index])
        {
            ReadLevel(face, level, LockBufferTable[index].get());
        }
    }
    LockTable[index] = true;
    bytes = LockBufferTable[index].get();
    return true;
}

void HOST_GL_TEXTURE::ReadLevel(std::uint32_t face, std::int32_t level, std::uint8_t *bytes) const
{
    Bind();
    // Rows are written without padding. At the GL's default alignment of 4, a row of three R8G8B8
    // pixels would take 12 bytes instead of 9 and the level would outgrow its buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (ItIsCompressed)
    {
        glGetCompressedTexImage(GetFaceTarget(face), level, bytes);
    }
    else
    {
        glGetTexImage(GetFaceTarget(face), level, GlFormat, GlType, bytes);
    }
}

bool HOST_GL_TEXTURE::Unlock(std::uint32_t face, std::int32_t level, std::string &error_text)
{
    // The range tests come first because they guard the table index in the last one.
    if (face >= (ItIsCube ? HOST_CUBE_FACE_COUNT : 1) || level < 0 || level >= LevelCount ||
        !LockTable[GetLevelIndex(face, level)])
    {
        error_text = FormatText("face %ld level %ld is not locked", long(face), level, 0);
        return false;
    }
    const std::size_t index = GetLevelIndex(face, level);
    // The upload must precede Give, which takes the buffer away and may free it.
    UploadLevel(face, level, LockBufferTable[index].get());
    LockTable[index] = false;
    UploadTable[index] = true;
    if (!ItDecodesDxt)
    {
        // The move leaves the table entry null, so the next Lock takes a buffer and reads the
        // level back.
        GetSpareBuffers().Give(std::move(LockBufferTable[index]), LockCapacityTable[index]);
    }
    return true;
}

void HOST_GL_TEXTURE::UploadLevel(std::uint32_t face, std::int32_t level, const std::uint8_t *bytes) const
{
    const std::int32_t width = GetHostLevelSize(Width, level), height = GetHostLevelSize(Height, level);
    const GLenum face_target = GetFaceTarget(face);
    Bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (ItIsCompressed)
    {
        const GLsizei byte_count = GLsizei(GetHostTextureLevelByteCount(*Format, width, height));
        // The GL refuses a byte count that does not match the blocks of this size; partial blocks
        // at the edges count as whole ones.
        glCompressedTexImage2D(face_target, level, InternalFormat, width, height, 0, byte_count, bytes);
    }
    else if (ItDecodesDxt)
    {
        // Four bytes per pixel: a 64 x 32 level needs 8192. The casts make the product size_t
        // arithmetic.
        std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
        DecodeHostDxtLevel(bytes, width, height, Format->Code == HOST_FORMAT_DXT5, pixels.data());
        glTexImage2D(face_target, level, GLint(InternalFormat), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    }
    else
    {
        // This call defines the level's storage as well as its contents, so first and later
        // uploads take the same path.
        glTexImage2D(face_target, level, GLint(InternalFormat), width, height, 0, GlFormat, GlType, bytes);
    }
}

bool HOST_GL_TEXTURE::CanFill(std::uint32_t face, std::int32_t level, std::uint32_t byte_count) const
{
    // Decoded levels keep their blocks for the next lock: they go through the lock.
    if (Usage != HOST_USAGE_MANAGED || ItDecodesDxt || face >= (ItIsCube ? HOST_CUBE_FACE_COUNT : 1) ||
        level < 0 || level >= LevelCount || LockTable[GetLevelIndex(face, level)])
    {
        return false;
    }
    // The count must match exactly, because UploadLevel works from the level's size and is given
    // no length.
    return byte_count == GetHostTextureLevelByteCount(*Format, GetHostLevelSize(Width, level),
                                                      GetHostLevelSize(Height, level));
}

void HOST_GL_TEXTURE::Fill(std::uint32_t face, std::int32_t level, const std::uint8_t *bytes)
{
    // Nothing is checked here, so CanFill must have accepted this level and byte count. The GL has
    // taken the bytes by the time the call returns, and the caller keeps ownership of them.
    UploadLevel(face, level, bytes);
    UploadTable[GetLevelIndex(face, level)] = true;
}
