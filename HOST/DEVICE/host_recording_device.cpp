/*
 * Stands in for a drawing device in tests: calls become lines of text instead of pixels. Methods
 * that change or draw something append their line through Write whether or not the arguments pass,
 * so refused calls show up too; const getters, ArmLostDeviceTest and GetUniformLocation write
 * none. States, textures, buffers and programs are kept in memory, so that later calls can read
 * them back or be checked against them, but no draw consults them. Handles for all kinds of object
 * come from the one counter NextHandle. Only Enter and Leave touch the mutex, so threads sharing
 * the device bracket their calls with them.
 */
#include "HOST/DEVICE/host_recording_device.h"

#include "HOST/DEVICE/host_adapter_identifier.h"
#include "HOST/DEVICE/host_device_codes.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace
{
// The number of vertices a draw of the kind and primitive count reads.
std::uint32_t GetVertexCount(std::uint32_t kind, std::uint32_t primitive_count)
{
    // Strips and fans share vertices between neighbours, so each primitive adds one vertex to a
    // fixed start: 4 triangles read 12 vertices as a list but 6 as a strip or fan.
    switch (kind)
    {
    case HOST_PRIMITIVE_LINE_LIST:
        return primitive_count * 2;
    case HOST_PRIMITIVE_LINE_STRIP:
        return primitive_count + 1;
    case HOST_PRIMITIVE_TRIANGLE_LIST:
        return primitive_count * 3;
    case HOST_PRIMITIVE_TRIANGLE_STRIP:
    case HOST_PRIMITIVE_TRIANGLE_FAN:
        return primitive_count + 2;
    // A kind not named above counts one vertex per primitive, as a point list does.
    default:
        return primitive_count;
    }
}
} // namespace

HOST_RECORDING_DEVICE::HOST_RECORDING_DEVICE(const HOST_PRESENTATION &presentation)
    : BackBufferWidth(presentation.BackBufferWidth), BackBufferHeight(presentation.BackBufferHeight)
{
    // The defaults depend on the back-buffer size, so both members have to be set first; Reset
    // keeps the same order.
    State.SetDefaults(BackBufferWidth, BackBufferHeight);
}

// Formats in two passes, so that a line may have any length: the first vsnprintf has no buffer and
// only returns the length, the second fills a string of that size. The printf attribute on the
// declaration counts the hidden this as argument 1, which is why it names 2 and 3.
void HOST_RECORDING_DEVICE::Write(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Reading through a va_list uses it up, so the measuring pass gets a copy and the original
    // stays whole for the second pass.
    va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string line(std::size_t(length > 0 ? length : 0), '\0');
    // The size passed is one more than the string's because vsnprintf also writes the closing
    // null, which lands on the string's own terminator. A negative length, which means a format
    // error, was taken as 0 and leaves an empty line.
    std::vsnprintf(line.data(), line.size() + 1, format, arguments);
    va_end(arguments);
    LineArray.push_back(line);
}

void HOST_RECORDING_DEVICE::Enter()
{
    Mutex.lock();
    // Written once the lock is held, just as Leave writes before letting go, so that both lines
    // are appended under the mutex.
    Write("Enter");
}

void HOST_RECORDING_DEVICE::Leave()
{
    Write("Leave");
    Mutex.unlock();
}

// Uses up the lost answers first and only then reports the waiting reset. After
// ArmLostDeviceTest(2) the answers are lost, lost, then not reset on each call until Reset, and OK
// from there on.
std::int32_t HOST_RECORDING_DEVICE::TestCooperativeLevel()
{
    std::int32_t answer = HOST_DEVICE_OK;
    if (LostAnswerCount > 0)
    {
        --LostAnswerCount;
        answer = HOST_DEVICE_LOST;
    }
    else if (ItWaitsForReset)
    {
        answer = HOST_DEVICE_NOT_RESET;
    }
    Write("TestCooperativeLevel -> 0x%08x", unsigned(answer));
    return answer;
}

// Arms the loss without writing a line. A count of 0 skips the lost answers, so the next test
// already says that the device waits for Reset.
void HOST_RECORDING_DEVICE::ArmLostDeviceTest(std::int32_t lost_answer_count)
{
    LostAnswerCount = lost_answer_count;
    ItWaitsForReset = true;
}

bool HOST_RECORDING_DEVICE::Reset(const HOST_PRESENTATION &presentation)
{
    Write("Reset %d %d %u %u %d %d", presentation.BackBufferWidth, presentation.BackBufferHeight,
          presentation.BackBufferFormat, presentation.DepthStencilFormat, presentation.ItIsFullScreen ? 1 : 0,
          presentation.RefreshRate);
    BackBufferWidth = presentation.BackBufferWidth;
    BackBufferHeight = presentation.BackBufferHeight;
    // The states go back to the defaults for the new size, and an armed loss is called off.
    // Textures, buffers, programs, sampler states and the chosen surfaces stay as they were.
    State.SetDefaults(BackBufferWidth, BackBufferHeight);
    LostAnswerCount = 0;
    ItWaitsForReset = false;
    return true;
}

void HOST_RECORDING_DEVICE::GetBackBufferSize(std::int32_t &width, std::int32_t &height) const
{
    width = BackBufferWidth;
    height = BackBufferHeight;
}

void HOST_RECORDING_DEVICE::GetAdapterIdentifier(HOST_ADAPTER_IDENTIFIER &identifier) const
{
    identifier = HOST_ADAPTER_IDENTIFIER{{0, 0, 0, 0}, "recording"};
}

bool HOST_RECORDING_DEVICE::BeginScene()
{
    Write("BeginScene");
    return true;
}

bool HOST_RECORDING_DEVICE::EndScene()
{
    Write("EndScene");
    return true;
}

bool HOST_RECORDING_DEVICE::Present()
{
    Write("Present");
    return true;
}

bool HOST_RECORDING_DEVICE::Clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil)
{
    Write("Clear %u 0x%08x %g %u", flags, color, double(z), stencil);
    return true;
}

bool HOST_RECORDING_DEVICE::ReadBackBuffer(void *bytes, std::size_t byte_count)
{
    Write("ReadBackBuffer");
    // Four bytes per pixel, so 640 by 480 needs 1,228,800 bytes. The sides are converted first so
    // that the product is worked out in std::size_t and not in int.
    const std::size_t needed_byte_count = std::size_t(BackBufferWidth) * std::size_t(BackBufferHeight) * 4;
    if (byte_count < needed_byte_count)
    {
        return Fail("the read-back needs more room");
    }
    // Only the needed bytes are blackened; the rest of a larger buffer is left alone.
    std::memset(bytes, 0, needed_byte_count);
    return true;
}

bool HOST_RECORDING_DEVICE::SetViewport(const HOST_VIEWPORT &viewport)
{
    Write("SetViewport %u %u %u %u %g %g", viewport.X, viewport.Y, viewport.Width, viewport.Height,
          double(viewport.MinZ), double(viewport.MaxZ));
    // Kept as given, with no check against the back buffer, so GetViewport returns just what was
    // set. The scissor rectangle is treated the same way.
    State.Viewport = viewport;
    return true;
}

void HOST_RECORDING_DEVICE::GetViewport(HOST_VIEWPORT &viewport) const
{
    viewport = State.Viewport;
}

bool HOST_RECORDING_DEVICE::SetScissorRectangle(const HOST_RECTANGLE &rectangle)
{
    Write("SetScissorRectangle %d %d %d %d", rectangle.Left, rectangle.Top, rectangle.Right,
          rectangle.Bottom);
    State.ScissorRectangle = rectangle;
    return true;
}

void HOST_RECORDING_DEVICE::GetScissorRectangle(HOST_RECTANGLE &rectangle) const
{
    rectangle = State.ScissorRectangle;
}

bool HOST_RECORDING_DEVICE::SetRenderState(std::uint32_t state, std::uint32_t value)
{
    Write("SetRenderState %u %u", state, value);
    // The state is tested before it is used as an index, and a refused value leaves the table as
    // it was.
    if (!HOST_DEVICE_STATE::ItAcceptsRenderState(state, value))
    {
        return Fail("the render state cannot take the value");
    }
    State.RenderStateTable[state] = value;
    return true;
}

std::uint32_t HOST_RECORDING_DEVICE::GetRenderState(std::uint32_t state) const
{
    // A state past the table reads as 0, which a caller cannot tell from a stored 0.
    return state < HOST_RENDER_STATE_COUNT ? State.RenderStateTable[state] : 0;
}

bool HOST_RECORDING_DEVICE::SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value)
{
    Write("SetTextureStageState %u %u %u", stage, type, value);
    // Both numbers index the table, so both are tested. The getter answers 0 for the same pairs
    // that are refused here.
    if (stage >= HOST_TEXTURE_STAGE_COUNT || type >= HOST_TEXTURE_STAGE_STATE_COUNT)
    {
        return Fail("the texture stage state does not exist");
    }
    State.TextureStageStateTable[stage][type] = value;
    return true;
}

std::uint32_t HOST_RECORDING_DEVICE::GetTextureStageState(std::uint32_t stage, std::uint32_t type) const
{
    return stage < HOST_TEXTURE_STAGE_COUNT && type < HOST_TEXTURE_STAGE_STATE_COUNT
               ? State.TextureStageStateTable[stage][type]
               : 0;
}

bool HOST_RECORDING_DEVICE::SetTransform(std::uint32_t kind, const HOST_MATRIX &matrix)
{
    Write("SetTransform %u", kind);
    // Points at the matrix inside State, so the assignment below changes the kept state itself.
    // Null means a kind that State does not keep.
    HOST_MATRIX *transform = State.FindTransform(kind);
    if (transform == nullptr)
    {
        return Fail("the transform is not kept");
    }
    *transform = matrix;
    return true;
}

// Returns false without calling Fail when the kind is not kept, and then leaves matrix as the
// caller had it.
bool HOST_RECORDING_DEVICE::GetTransform(std::uint32_t kind, HOST_MATRIX &matrix) const
{
    const HOST_MATRIX *transform = State.FindTransform(kind);
    if (transform == nullptr)
    {
        return false;
    }
    matrix = *transform;
    return true;
}

// Checks the request, makes an entry under a new handle and only then writes the line, so that the
// line can show the handle, or 0 for a refused request. No level bytes are set aside here;
// LockTextureLevel does that.
bool HOST_RECORDING_DEVICE::CreateTexture(std::int32_t width, std::int32_t height, std::int32_t level_count,
                                          std::uint32_t usage, std::uint32_t format,
                                          HOST_TEXTURE_HANDLE &texture)
{
    texture = 0;
    const HOST_TEXTURE_FORMAT *texture_format = FindHostTextureFormat(format);
    // A level count of 0 asks for the full chain, and a larger count may not exceed that chain: a
    // 256 by 64 texture accepts 0 to 9.
    const bool it_is_valid = texture_format != nullptr && width > 0 && height > 0 && level_count >= 0 &&
                             level_count <= GetHostFullChainLevelCount(width, height);
    if (it_is_valid)
    {
        texture = NextHandle++;
        TEXTURE &entry = TextureTable[texture];
        entry.Width = width;
        entry.Height = height;
        // Only a managed texture gets a chain; with another usage one level is kept whatever was
        // asked for. A managed 256 by 64 texture asked for with 0 levels gets 9.
        entry.LevelCount = usage != HOST_USAGE_MANAGED ? 1
                           : level_count == 0          ? GetHostFullChainLevelCount(width, height)
                                                       : level_count;
        entry.FaceCount = 1;
        entry.Format = texture_format;
    }
    Write("CreateTexture %d %d %d %u %u -> %u", width, height, level_count, usage, format, texture);
    // The || runs Fail only for a refused request, and Fail's result is then the answer. The
    // release and unlock methods for textures, buffers and programs use the same form.
    return it_is_valid || Fail("the texture cannot be made");
}

// Makes a square texture through CreateTexture and then turns it into a cube by raising the face
// count. That works afterwards because the level table is not sized until the first lock.
bool HOST_RECORDING_DEVICE::CreateCubeTexture(std::int32_t edge, std::int32_t level_count,
                                              std::uint32_t usage, std::uint32_t format,
                                              HOST_TEXTURE_HANDLE &texture)
{
    const std::size_t line_count = LineArray.size();
    const bool it_was_made = CreateTexture(edge, edge, level_count, usage, format, texture);
    if (it_was_made)
    {
        TextureTable[texture].FaceCount = 6;
    }
    // Drops what the inner CreateTexture wrote, so that the recording shows a single
    // CreateCubeTexture line for this call, on failure as well.
    LineArray.resize(line_count);
    Write("CreateCubeTexture %d %d %u %u -> %u", edge, level_count, usage, format, texture);
    return it_was_made;
}

bool HOST_RECORDING_DEVICE::ReleaseTexture(HOST_TEXTURE_HANDLE texture)
{
    Write("ReleaseTexture %u", texture);
    // The texture's surfaces leave the table first, so that no entry goes on naming a released
    // texture. The loop continues from the iterator that erase returns, because the erased one may
    // not be advanced.
    for (auto entry = SurfaceTable.begin(); entry != SurfaceTable.end();)
    {
        entry = entry->second == texture ? SurfaceTable.erase(entry) : std::next(entry);
    }
    return TextureTable.erase(texture) == 1 || Fail("the texture does not exist");
}

std::int32_t HOST_RECORDING_DEVICE::GetTextureLevelCount(HOST_TEXTURE_HANDLE texture) const
{
    const auto found = TextureTable.find(texture);
    return found != TextureTable.end() ? found->second.LevelCount : 0;
}

// Hands out a pointer into the level's own vector, which is zeroed when it is first locked. Later
// locks resize it to the size it already has, so contents and address last until the texture is
// released.
bool HOST_RECORDING_DEVICE::LockTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face,
                                             std::int32_t level, void *&bytes, std::uint32_t &byte_count)
{
    Write("LockTextureLevel %u %u %d", texture, face, level);
    const auto found = TextureTable.find(texture);
    if (found == TextureTable.end() || face >= found->second.FaceCount || level < 0 ||
        level >= found->second.LevelCount)
    {
        return Fail("the level does not exist");
    }
    TEXTURE &entry = found->second;
    entry.LevelTable.resize(std::size_t(entry.FaceCount) * std::size_t(entry.LevelCount));
    // The levels of one face lie together: in a cube with 4 levels, face 2 level 1 is entry 2 * 4
    // + 1 = 9 of 24.
    std::vector<std::uint8_t> &level_bytes = entry.LevelTable[face * std::uint32_t(entry.LevelCount) + level];
    byte_count = GetHostTextureLevelByteCount(*entry.Format, GetHostLevelSize(entry.Width, level),
                                              GetHostLevelSize(entry.Height, level));
    level_bytes.resize(byte_count);
    bytes = level_bytes.data();
    return true;
}

bool HOST_RECORDING_DEVICE::UnlockTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face,
                                               std::int32_t level)
{
    Write("UnlockTextureLevel %u %u %d", texture, face, level);
    // Only the texture is looked up; the face and level go into the line and are not tested.
    return TextureTable.count(texture) == 1 || Fail("the texture does not exist");
}

bool HOST_RECORDING_DEVICE::SetTexture(std::uint32_t stage, HOST_TEXTURE_HANDLE texture)
{
    Write("SetTexture %u %u", stage, texture);
    // The binding is not stored anywhere but in the line, and the handle is not looked up, so 0
    // passes as well.
    return stage < HOST_TEXTURE_STAGE_COUNT || Fail("the stage does not exist");
}

bool HOST_RECORDING_DEVICE::SetSamplerState(std::uint32_t stage, std::uint32_t type, std::uint32_t value)
{
    Write("SetSamplerState %u %u %u", stage, type, value);
    if (stage >= HOST_TEXTURE_STAGE_COUNT || type >= HOST_SAMPLER_STATE_COUNT)
    {
        return Fail("the sampler state does not exist");
    }
    SamplerStateTable[stage][type] = value;
    return true;
}

std::uint32_t HOST_RECORDING_DEVICE::GetSamplerState(std::uint32_t stage, std::uint32_t type) const
{
    return stage < HOST_TEXTURE_STAGE_COUNT && type < HOST_SAMPLER_STATE_COUNT
               ? SamplerStateTable[stage][type]
               : 0;
}

// Each successful call makes a new handle, even for the same face and level. The table keeps just
// the owning texture; the face and level appear only in the line.
bool HOST_RECORDING_DEVICE::GetTextureSurface(HOST_TEXTURE_HANDLE texture, std::uint32_t face,
                                              std::int32_t level, HOST_SURFACE_HANDLE &surface)
{
    surface = 0;
    if (TextureTable.count(texture) == 1)
    {
        surface = NextHandle++;
        SurfaceTable[surface] = texture;
    }
    Write("GetTextureSurface %u %u %d -> %u", texture, face, level, surface);
    return surface != 0 || Fail("the texture does not exist");
}

bool HOST_RECORDING_DEVICE::CreateDepthStencilSurface(std::int32_t width, std::int32_t height,
                                                      std::uint32_t format, HOST_SURFACE_HANDLE &surface)
{
    surface = NextHandle++;
    // 0 marks a surface that no texture owns; it cannot be mistaken for a texture here, as handles
    // start at 16.
    SurfaceTable[surface] = 0;
    Write("CreateDepthStencilSurface %d %d %u -> %u", width, height, format, surface);
    return true;
}

// A released surface that is still chosen gives way to the back buffer's own, so that the getters
// do not return the released handle after this call. An unknown handle is not an error.
bool HOST_RECORDING_DEVICE::ReleaseSurface(HOST_SURFACE_HANDLE surface)
{
    Write("ReleaseSurface %u", surface);
    if (RenderTargetSurface == surface)
    {
        RenderTargetSurface = HOST_BACK_BUFFER_SURFACE;
    }
    if (DepthSurface == surface)
    {
        DepthSurface = HOST_BACK_BUFFER_DEPTH_SURFACE;
    }
    SurfaceTable.erase(surface);
    return true;
}

HOST_SURFACE_HANDLE HOST_RECORDING_DEVICE::GetRenderTarget() const
{
    return RenderTargetSurface;
}

bool HOST_RECORDING_DEVICE::SetRenderTarget(HOST_SURFACE_HANDLE surface)
{
    Write("SetRenderTarget %u", surface);
    RenderTargetSurface = surface;
    return true;
}

HOST_SURFACE_HANDLE HOST_RECORDING_DEVICE::GetDepthStencilSurface() const
{
    return DepthSurface;
}

bool HOST_RECORDING_DEVICE::SetDepthStencilSurface(HOST_SURFACE_HANDLE surface)
{
    Write("SetDepthStencilSurface %u", surface);
    DepthSurface = surface;
    return true;
}

bool HOST_RECORDING_DEVICE::ColorFill(HOST_SURFACE_HANDLE surface, std::uint32_t color)
{
    Write("ColorFill %u 0x%08x", surface, color);
    return true;
}

bool HOST_RECORDING_DEVICE::ReadSurface(HOST_SURFACE_HANDLE surface, void *bytes, std::size_t byte_count)
{
    Write("ReadSurface %u", surface);
    // Fills as many bytes as the caller names; the surface table holds no sizes to compare with.
    std::memset(bytes, 0, byte_count);
    return true;
}

// Buffers start zeroed. Vertex and index buffers share BufferTable, so locking and releasing treat
// them alike, and it_is_dynamic goes no further than the line.
bool HOST_RECORDING_DEVICE::CreateVertexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                                               HOST_BUFFER_HANDLE &buffer)
{
    buffer = NextHandle++;
    BufferTable[buffer].resize(byte_count);
    Write("CreateVertexBuffer %u %d -> %u", byte_count, it_is_dynamic ? 1 : 0, buffer);
    return true;
}

bool HOST_RECORDING_DEVICE::CreateIndexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                                              HOST_BUFFER_HANDLE &buffer)
{
    buffer = NextHandle++;
    BufferTable[buffer].resize(byte_count);
    Write("CreateIndexBuffer %u %d -> %u", byte_count, it_is_dynamic ? 1 : 0, buffer);
    return true;
}

bool HOST_RECORDING_DEVICE::LockBuffer(HOST_BUFFER_HANDLE buffer, std::uint32_t offset,
                                       std::uint32_t byte_count, std::uint32_t flags, void *&bytes)
{
    Write("LockBuffer %u %u %u %u", buffer, offset, byte_count, flags);
    const auto found = BufferTable.find(buffer);
    // Testing the offset first keeps size - offset from wrapping, and subtracting avoids a 32-bit
    // sum that could wrap: 16 + 0xFFFFFFF8 would come out as 8. In a 100-byte buffer, offset 40
    // allows up to 60 bytes.
    if (found == BufferTable.end() || offset > found->second.size() ||
        byte_count > found->second.size() - offset)
    {
        return Fail("the bytes cannot be locked");
    }
    // The vector is not resized after creation, so the pointer holds until ReleaseBuffer. The
    // flags are recorded and have no effect.
    bytes = found->second.data() + offset;
    return true;
}

bool HOST_RECORDING_DEVICE::UnlockBuffer(HOST_BUFFER_HANDLE buffer)
{
    Write("UnlockBuffer %u", buffer);
    return BufferTable.count(buffer) == 1 || Fail("the buffer does not exist");
}

bool HOST_RECORDING_DEVICE::ReleaseBuffer(HOST_BUFFER_HANDLE buffer)
{
    Write("ReleaseBuffer %u", buffer);
    return BufferTable.erase(buffer) == 1 || Fail("the buffer does not exist");
}

// Writes each element into the line as Stream:Offset:Type:Usage:UsageIndex. Nothing else is
// stored, so the handle is just a number, and setting or releasing a declaration checks nothing.
bool HOST_RECORDING_DEVICE::CreateVertexDeclaration(const HOST_VERTEX_ELEMENT *elements,
                                                    std::uint32_t element_count,
                                                    HOST_DECLARATION_HANDLE &declaration)
{
    declaration = NextHandle++;
    std::string line = "CreateVertexDeclaration";
    for (std::uint32_t index = 0; index < element_count; ++index)
    {
        // Five numbers of up to 10 digits, 5 separators and the closing null need 56 bytes, so 64
        // hold any element.
        char element[64];
        std::snprintf(element, sizeof(element), " %u:%u:%u:%u:%u", unsigned(elements[index].Stream),
                      unsigned(elements[index].Offset), unsigned(elements[index].Type),
                      unsigned(elements[index].Usage), unsigned(elements[index].UsageIndex));
        line += element;
    }
    Write("%s -> %u", line.c_str(), declaration);
    return true;
}

bool HOST_RECORDING_DEVICE::ReleaseVertexDeclaration(HOST_DECLARATION_HANDLE declaration)
{
    Write("ReleaseVertexDeclaration %u", declaration);
    return true;
}

bool HOST_RECORDING_DEVICE::SetVertexDeclaration(HOST_DECLARATION_HANDLE declaration)
{
    Write("SetVertexDeclaration %u", declaration);
    return true;
}

bool HOST_RECORDING_DEVICE::SetStreamSource(std::uint32_t stream, HOST_BUFFER_HANDLE buffer,
                                            std::uint32_t offset, std::uint32_t stride)
{
    Write("SetStreamSource %u %u %u %u", stream, buffer, offset, stride);
    return true;
}

bool HOST_RECORDING_DEVICE::SetIndices(HOST_BUFFER_HANDLE buffer)
{
    Write("SetIndices %u", buffer);
    return true;
}

bool HOST_RECORDING_DEVICE::CreateProgram(const char *name, const char *vertex_source,
                                          const char *fragment_source, HOST_PROGRAM_HANDLE &program)
{
    program = NextHandle++;
    // The [] creates an empty name list for the handle, by which GetUniformLocation and
    // ReleaseProgram know the program. Neither source text is used.
    ProgramTable[program];
    Write("CreateProgram %s -> %u", name, program);
    return true;
}

bool HOST_RECORDING_DEVICE::ReleaseProgram(HOST_PROGRAM_HANDLE program)
{
    Write("ReleaseProgram %u", program);
    return ProgramTable.erase(program) == 1 || Fail("the program does not exist");
}

bool HOST_RECORDING_DEVICE::SetProgram(HOST_PROGRAM_HANDLE program)
{
    Write("SetProgram %u", program);
    return true;
}

// Gives each new name the next index as its location: the first name asked for gets 0, the second
// 1, and asking again returns the same number. Any name is accepted for a known program; -1 means
// that the program is unknown.
std::int32_t HOST_RECORDING_DEVICE::GetUniformLocation(HOST_PROGRAM_HANDLE program, const char *name)
{
    const auto found = ProgramTable.find(program);
    if (found == ProgramTable.end())
    {
        return -1;
    }
    std::vector<std::string> &names = found->second;
    for (std::size_t index = 0; index < names.size(); ++index)
    {
        if (names[index] == name)
        {
            return std::int32_t(index);
        }
    }
    names.push_back(name);
    return std::int32_t(names.size() - 1);
}

// Each value brings its own leading space, so the format joins %d and %s without one: 1 and 0.5 at
// location 3 of program 20 give "SetUniformFloats 20 3 1 0.5". The %g rounds to six significant
// digits, so close values can look equal in the line.
bool HOST_RECORDING_DEVICE::SetUniformFloats(HOST_PROGRAM_HANDLE program, std::int32_t location,
                                             const float *values, std::uint32_t count)
{
    std::string line;
    for (std::uint32_t index = 0; index < count; ++index)
    {
        char value[32];
        std::snprintf(value, sizeof(value), " %g", double(values[index]));
        line += value;
    }
    Write("SetUniformFloats %u %d%s", program, location, line.c_str());
    return true;
}

bool HOST_RECORDING_DEVICE::SetUniformIntegers(HOST_PROGRAM_HANDLE program, std::int32_t location,
                                               const std::int32_t *values, std::uint32_t count)
{
    std::string line;
    for (std::uint32_t index = 0; index < count; ++index)
    {
        line += " " + std::to_string(values[index]);
    }
    Write("SetUniformIntegers %u %d%s", program, location, line.c_str());
    return true;
}

bool HOST_RECORDING_DEVICE::DrawPrimitive(std::uint32_t kind, std::uint32_t start_vertex,
                                          std::uint32_t primitive_count)
{
    Write("DrawPrimitive %u %u %u", kind, start_vertex, primitive_count);
    return true;
}

bool HOST_RECORDING_DEVICE::DrawIndexedPrimitive(std::uint32_t kind, std::int32_t base_vertex,
                                                 std::uint32_t minimum_index, std::uint32_t vertex_count,
                                                 std::uint32_t start_index, std::uint32_t primitive_count)
{
    Write("DrawIndexedPrimitive %u %d %u %u %u %u", kind, base_vertex, minimum_index, vertex_count,
          start_index, primitive_count);
    return true;
}

// Copies the vertices besides writing the line, so they can be checked after the caller's memory
// is gone. Two triangles as a list with stride 20 copy 6 * 20 = 120 bytes, and vertices must hold
// that many.
bool HOST_RECORDING_DEVICE::DrawPrimitiveUser(std::uint32_t kind, std::uint32_t primitive_count,
                                              const void *vertices, std::uint32_t stride)
{
    Write("DrawPrimitiveUser %u %u %u", kind, primitive_count, stride);
    const std::uint8_t *bytes = static_cast<const std::uint8_t *>(vertices);
    const std::size_t byte_count =
        bytes == nullptr ? 0 : std::size_t(GetVertexCount(kind, primitive_count)) * stride;
    // Null vertices add an empty entry, so that entries and DrawPrimitiveUser lines still match
    // one to one.
    UserVertexArray.emplace_back(bytes, bytes + byte_count);
    return true;
}

// Records only the numbers. The index and vertex pointers are unnamed and never read, and
// UserVertexArray does not grow.
bool HOST_RECORDING_DEVICE::DrawIndexedPrimitiveUser(std::uint32_t kind, std::uint32_t minimum_index,
                                                     std::uint32_t vertex_count,
                                                     std::uint32_t primitive_count, const void *,
                                                     std::uint32_t index_format, const void *,
                                                     std::uint32_t stride)
{
    Write("DrawIndexedPrimitiveUser %u %u %u %u %u %u", kind, minimum_index, vertex_count, primitive_count,
          index_format, stride);
    return true;
}
