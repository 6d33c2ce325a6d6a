// The device's textures, their level locks and fills, and the sampler stages.
#include "HOST/DEVICE/host_gl_device.h"

#include "HOST/DEVICE/host_gl_codes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// An unknown handle gives 0, the GL's name for no texture, and sets no error text.
GLuint HOST_GL_DEVICE::GetGlTextureName(HOST_TEXTURE_HANDLE texture) const
{
    const auto found = TextureTable.find(texture);
    return found != TextureTable.end() ? found->second->GetName() : 0;
}

bool HOST_GL_DEVICE::CreateTexture(std::int32_t width, std::int32_t height, std::int32_t level_count,
                                   std::uint32_t usage, std::uint32_t format, HOST_TEXTURE_HANDLE &texture)
{
    return CreateAnyTexture(false, width, height, level_count, usage, format, texture);
}

bool HOST_GL_DEVICE::CreateCubeTexture(std::int32_t edge, std::int32_t level_count, std::uint32_t usage,
                                       std::uint32_t format, HOST_TEXTURE_HANDLE &texture)
{
    return CreateAnyTexture(true, edge, edge, level_count, usage, format, texture);
}

// Makes both plain and cube textures; a cube passes its edge as width and height. The texture
// stays in a local owner until Create succeeds, so a failure destroys it and uses up no handle.
bool HOST_GL_DEVICE::CreateAnyTexture(bool it_is_cube, std::int32_t width, std::int32_t height,
                                      std::int32_t level_count, std::uint32_t usage, std::uint32_t format,
                                      HOST_TEXTURE_HANDLE &texture)
{
    texture = 0;
    if (!CheckLock())
    {
        return false;
    }
    std::unique_ptr<HOST_GL_TEXTURE> gl_texture(new HOST_GL_TEXTURE);
    std::string error_text;
    if (!gl_texture->Create(it_is_cube, width, height, level_count, usage, format, ItDecodesDxt, error_text))
    {
        return Fail(error_text);
    }
    // Textures and surfaces draw their handles from the same counter, so a number given to one is
    // not given to the other.
    texture = NextHandle++;
    TextureTable[texture] = std::move(gl_texture);
    return true;
}

// Everything that refers to the texture goes before the texture itself: first its surfaces, then
// its sampler stages, and last the table entry, whose erasure destroys the object.
bool HOST_GL_DEVICE::ReleaseTexture(HOST_TEXTURE_HANDLE texture)
{
    if (!CheckLock() || FindTexture(texture) == nullptr)
    {
        return false;
    }
    // The handles are gathered first because ReleaseSurface erases from SurfaceTable, which would
    // break a loop still walking it.
    std::vector<HOST_SURFACE_HANDLE> surface_array;
    for (const auto &entry : SurfaceTable)
    {
        if (entry.second.Texture == texture)
        {
            surface_array.push_back(entry.first);
        }
    }
    for (const HOST_SURFACE_HANDLE surface : surface_array)
    {
        ReleaseSurface(surface);
    }
    // A texture may sit on several stages at once, so the loop does not stop at the first.
    // SetTexture unbinds it and clears the stage's stored handle.
    for (std::uint32_t stage = 0; stage < HOST_TEXTURE_STAGE_COUNT; ++stage)
    {
        if (StageTextureTable[stage] == texture)
        {
            SetTexture(stage, 0);
        }
    }
    TextureTable.erase(texture);
    return true;
}

std::int32_t HOST_GL_DEVICE::GetTextureLevelCount(HOST_TEXTURE_HANDLE texture) const
{
    const auto found = TextureTable.find(texture);
    return found != TextureTable.end() ? found->second->GetLevelCount() : 0;
}

bool HOST_GL_DEVICE::LockTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                                      void *&bytes, std::uint32_t &byte_count)
{
    HOST_GL_TEXTURE *gl_texture = CheckLock() ? FindTexture(texture) : nullptr;
    std::string error_text;
    if (gl_texture == nullptr)
    {
        return false;
    }
    // Lock fills error_text when it fails, and only then does the || go on to Fail, which takes
    // that text over.
    return gl_texture->Lock(face, level, bytes, byte_count, error_text) || Fail(error_text);
}

bool HOST_GL_DEVICE::UnlockTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level)
{
    HOST_GL_TEXTURE *gl_texture = CheckLock() ? FindTexture(texture) : nullptr;
    std::string error_text;
    if (gl_texture == nullptr)
    {
        return false;
    }
    return gl_texture->Unlock(face, level, error_text) || Fail(error_text);
}

// Fills a level directly when the texture allows it, and otherwise leaves the work to the base
// class.
bool HOST_GL_DEVICE::FillTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                                      const void *bytes, std::uint32_t byte_count)
{
    HOST_GL_TEXTURE *gl_texture = CheckLock() ? FindTexture(texture) : nullptr;
    if (gl_texture == nullptr)
    {
        return false;
    }
    // Fill is not given byte_count, so CanFill is the only check of the size on the direct way and
    // must come first.
    if (!gl_texture->CanFill(face, level, byte_count))
    {
        return HOST_DEVICE::FillTextureLevel(texture, face, level, bytes, byte_count);
    }
    gl_texture->Fill(face, level, static_cast<const std::uint8_t *>(bytes));
    return true;
}

// Puts a texture on a sampler stage; handle 0 empties the stage. A bad stage or unknown handle
// leaves the stage as it was. The stage's texture unit stays the active one afterwards.
bool HOST_GL_DEVICE::SetTexture(std::uint32_t stage, HOST_TEXTURE_HANDLE texture)
{
    if (!CheckLock())
    {
        return false;
    }
    if (stage >= HOST_TEXTURE_STAGE_COUNT)
    {
        return Fail(FormatText("sampler stage %ld does not exist", long(stage), 0));
    }
    const HOST_GL_TEXTURE *gl_texture = texture != 0 ? FindTexture(texture) : nullptr;
    if (texture != 0 && gl_texture == nullptr)
    {
        return false;
    }
    glActiveTexture(GL_TEXTURE0 + stage);
    const GLenum target = gl_texture ? gl_texture->GetTarget() : 0;
    // A GL unit keeps a separate binding for each target. When a cube follows a plain texture, the
    // plain one would stay bound beside it, so the old target is emptied first. With the same
    // target the new binding simply replaces the old, and with texture 0 the target is 0, so the
    // old one is emptied too.
    if (StageTargetTable[stage] != 0 && StageTargetTable[stage] != target)
    {
        glBindTexture(StageTargetTable[stage], 0);
    }
    if (gl_texture != nullptr)
    {
        glBindTexture(target, gl_texture->GetName());
    }
    StageTargetTable[stage] = target;
    StageTextureTable[stage] = texture;
    return true;
}

// Gives each stage a sampler object with the default states. The names are made only once, so a
// second call keeps them and just resets the states.
void HOST_GL_DEVICE::CreateSamplers()
{
    if (SamplerTable[0] == 0)
    {
        glGenSamplers(GLsizei(HOST_TEXTURE_STAGE_COUNT), SamplerTable);
    }
    for (std::uint32_t stage = 0; stage < HOST_TEXTURE_STAGE_COUNT; ++stage)
    {
        std::uint32_t *table = SamplerStateTable[stage];
        // Zero stands for no bias and no depth comparison, and as a compare function it becomes
        // GL_LEQUAL in ApplySamplerState.
        std::fill(table, table + HOST_SAMPLER_STATE_COUNT, 0u);
        table[HOST_SAMPLER_U_TILING] = table[HOST_SAMPLER_V_TILING] = table[HOST_SAMPLER_W_TILING] =
            HOST_TILING_REPEAT;
        table[HOST_SAMPLER_MAGNIFICATION_FILTER] = table[HOST_SAMPLER_MINIFICATION_FILTER] =
            HOST_FILTER_LINEAR;
        // Each state is sent, so that the GL's samplers and SamplerStateTable agree from the
        // start.
        for (std::uint32_t type = 0; type < HOST_SAMPLER_STATE_COUNT; ++type)
        {
            ApplySamplerState(stage, type);
        }
        // A bound sampler object overrides the filter and wrap parameters of whatever texture is
        // on the unit.
        glBindSampler(stage, SamplerTable[stage]);
    }
}

bool HOST_GL_DEVICE::SetSamplerState(std::uint32_t stage, std::uint32_t type, std::uint32_t value)
{
    if (!CheckLock())
    {
        return false;
    }
    // The stage test is carried through each case and unknown types are refused, so both table
    // indices are in range once a value is accepted.
    bool it_is_accepted = stage < HOST_TEXTURE_STAGE_COUNT;
    switch (type)
    {
    case HOST_SAMPLER_U_TILING:
    case HOST_SAMPLER_V_TILING:
    case HOST_SAMPLER_W_TILING:
        it_is_accepted = it_is_accepted && value >= HOST_TILING_CLAMP && value <= HOST_TILING_REPEAT;
        break;
    case HOST_SAMPLER_MAGNIFICATION_FILTER:
    case HOST_SAMPLER_MINIFICATION_FILTER:
        it_is_accepted =
            it_is_accepted && value >= HOST_FILTER_LINEAR && value <= HOST_FILTER_LINEAR_LINEAR_MIPMAP;
        break;
    case HOST_SAMPLER_COMPARE_MODE:
        it_is_accepted = it_is_accepted && value <= 1;
        break;
    case HOST_SAMPLER_COMPARE_FUNCTION:
        it_is_accepted = it_is_accepted && value <= HOST_COMPARE_ALWAYS;
        break;
    // The bias is a float passed as its bits, so no range is checked.
    case HOST_SAMPLER_MIPMAP_BIAS:
        break;
    default:
        it_is_accepted = false;
    }
    if (!it_is_accepted)
    {
        return Fail(FormatText("sampler state %ld cannot take the value %ld", long(type), long(value)));
    }
    SamplerStateTable[stage][type] = value;
    ApplySamplerState(stage, type);
    return true;
}

// Gives the stored value, not the GL's. An unknown stage or type gives 0, which is also a valid
// value for some states.
std::uint32_t HOST_GL_DEVICE::GetSamplerState(std::uint32_t stage, std::uint32_t type) const
{
    return stage < HOST_TEXTURE_STAGE_COUNT && type < HOST_SAMPLER_STATE_COUNT
               ? SamplerStateTable[stage][type]
               : 0;
}

// Sends one stored state to the stage's sampler. It checks no range, so stage and type must be
// valid already.
void HOST_GL_DEVICE::ApplySamplerState(std::uint32_t stage, std::uint32_t type)
{
    const GLuint sampler = SamplerTable[stage];
    const std::uint32_t value = SamplerStateTable[stage][type];
    static const GLenum wrap_table[] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R};
    switch (type)
    {
    case HOST_SAMPLER_U_TILING:
    case HOST_SAMPLER_V_TILING:
    case HOST_SAMPLER_W_TILING:
        // The index relies on the U, V and W types being consecutive numbers in that order: V
        // minus U is 1, which picks GL_TEXTURE_WRAP_T.
        glSamplerParameteri(sampler, wrap_table[type - HOST_SAMPLER_U_TILING],
                            value == HOST_TILING_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        break;
    case HOST_SAMPLER_MAGNIFICATION_FILTER:
        // Magnification has no mipmaps in the GL, so each accepted filter value comes out as
        // GL_LINEAR.
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    case HOST_SAMPLER_MINIFICATION_FILTER:
        // Without a mipmap filter GL_LINEAR samples the base level alone, even if the texture has
        // more levels.
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                            value == HOST_FILTER_LINEAR_NEAREST_MIPMAP  ? GL_LINEAR_MIPMAP_NEAREST
                            : value == HOST_FILTER_LINEAR_LINEAR_MIPMAP ? GL_LINEAR_MIPMAP_LINEAR
                                                                        : GL_LINEAR);
        break;
    case HOST_SAMPLER_MIPMAP_BIAS:
    {
        float bias;
        // The bits are copied, not converted: 0xBF000000 becomes -0.5, where a cast would give a
        // huge number.
        std::memcpy(&bias, &value, sizeof(bias));
        glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, bias);
        break;
    }
    case HOST_SAMPLER_COMPARE_MODE:
        glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE,
                            value != 0 ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        break;
    case HOST_SAMPLER_COMPARE_FUNCTION:
        // 0 means that no function was chosen and takes the GL's own default, GL_LEQUAL.
        glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC,
                            value == 0 ? GL_LEQUAL : GLint(GetGlComparison(value)));
        break;
    default:
        break;
    }
}
