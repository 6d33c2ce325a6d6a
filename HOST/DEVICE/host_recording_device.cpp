#include "HOST/DEVICE/host_recording_device.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

HOST_RECORDING_DEVICE::HOST_RECORDING_DEVICE(const HOST_PRESENTATION &presentation)
    : BackBufferWidth(presentation.BackBufferWidth), BackBufferHeight(presentation.BackBufferHeight)
{
    State.SetDefaults(BackBufferWidth, BackBufferHeight);
}

void HOST_RECORDING_DEVICE::Write(const char *format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    LineArray.push_back(line);
}

void HOST_RECORDING_DEVICE::Enter()
{
    Mutex.lock();
    Write("Enter");
}

void HOST_RECORDING_DEVICE::Leave()
{
    Write("Leave");
    Mutex.unlock();
}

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
    const std::size_t needed_byte_count = std::size_t(BackBufferWidth) * std::size_t(BackBufferHeight) * 4;
    if (byte_count < needed_byte_count)
    {
        return Fail("the read-back needs more room");
    }
    std::memset(bytes, 0, needed_byte_count);
    return true;
}

bool HOST_RECORDING_DEVICE::SetViewport(const HOST_VIEWPORT &viewport)
{
    Write("SetViewport %u %u %u %u %g %g", viewport.X, viewport.Y, viewport.Width, viewport.Height,
          double(viewport.MinZ), double(viewport.MaxZ));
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
    if (!HOST_DEVICE_STATE::ItAcceptsRenderState(state, value))
    {
        return Fail("the render state cannot take the value");
    }
    State.RenderStateTable[state] = value;
    return true;
}

std::uint32_t HOST_RECORDING_DEVICE::GetRenderState(std::uint32_t state) const
{
    return state < HOST_RENDER_STATE_COUNT ? State.RenderStateTable[state] : 0;
}

bool HOST_RECORDING_DEVICE::SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value)
{
    Write("SetTextureStageState %u %u %u", stage, type, value);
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
    HOST_MATRIX *transform = State.FindTransform(kind);
    if (transform == nullptr)
    {
        return Fail("the transform is not kept");
    }
    *transform = matrix;
    return true;
}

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
