#include "HOST/DEVICE/host_gl_device.h"

#include "HOST/DEVICE/host_gl_adapter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
GLenum GetGlComparison(std::uint32_t comparison)
{
    static const GLenum table[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return table[comparison - HOST_COMPARE_NEVER];
}

GLenum GetGlBlendFactor(std::uint32_t factor)
{
    static const GLenum table[] = {GL_ZERO,      GL_ONE,
                                   GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                   GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return table[factor - HOST_BLEND_ZERO];
}

GLenum GetGlBlendEquation(std::uint32_t operation)
{
    static const GLenum table[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    return table[operation - HOST_BLEND_OPERATION_ADD];
}

GLenum GetGlStencilOperation(std::uint32_t operation)
{
    static const GLenum table[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                   GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return table[operation - HOST_STENCIL_KEEP];
}

GLenum GetGlPolygonMode(std::uint32_t fill_mode)
{
    static const GLenum table[] = {GL_POINT, GL_LINE, GL_FILL};
    return table[fill_mode - HOST_FILL_POINT];
}

void EnableGl(GLenum capability, bool it_is_enabled)
{
    if (it_is_enabled)
    {
        glEnable(capability);
    }
    else
    {
        glDisable(capability);
    }
}

// The rectangle common to two; empty (right <= left or bottom <= top) when they do not meet.
HOST_RECTANGLE IntersectRectangles(const HOST_RECTANGLE &first, const HOST_RECTANGLE &second)
{
    return HOST_RECTANGLE{std::max(first.Left, second.Left), std::max(first.Top, second.Top),
                          std::min(first.Right, second.Right), std::min(first.Bottom, second.Bottom)};
}

std::string FormatText(const char *format, long first, long second)
{
    char text[160];
    std::snprintf(text, sizeof(text), format, first, second);
    return text;
}
} // namespace

HOST_GL_DEVICE::HOST_GL_DEVICE(HOST_WINDOW *window, SDL_GLContext context, bool it_decodes_dxt)
    : Window(window), Context(context), ItDecodesDxt(it_decodes_dxt)
{
    const GLubyte *renderer = glGetString(GL_RENDERER);
    RendererName = renderer ? reinterpret_cast<const char *>(renderer) : "";
}

HOST_GL_DEVICE::~HOST_GL_DEVICE()
{
    Enter();
    DeleteFramebuffers(0);
    for (const auto &entry : SurfaceTable)
    {
        if (entry.second.Renderbuffer != 0)
        {
            glDeleteRenderbuffers(1, &entry.second.Renderbuffer);
        }
    }
    SurfaceTable.clear();
    TextureTable.clear();
    ProgramTable.clear();
    FlatColorProgram.reset();
    for (const auto &entry : VertexArrayTable)
    {
        glDeleteVertexArrays(1, &entry.second);
    }
    for (const auto &entry : BufferTable)
    {
        glDeleteBuffers(1, &entry.second.Name);
    }
    const GLuint streaming_buffers[2] = {StreamingVertexBuffer, StreamingIndexBuffer};
    glDeleteBuffers(2, streaming_buffers);
    if (SamplerTable[0] != 0)
    {
        glDeleteSamplers(GLsizei(HOST_TEXTURE_STAGE_COUNT), SamplerTable);
    }
    DeleteBackBuffer();
    Leave();
    SDL_GL_DeleteContext(Context);
}

bool HOST_GL_DEVICE::Start(const HOST_PRESENTATION &presentation)
{
    Enter();
    CreateSamplers();
    const bool it_started = ApplyPresentation(presentation);
    Leave();
    return it_started;
}

void HOST_GL_DEVICE::Enter()
{
    Mutex.lock();
    if (LockDepth++ == 0)
    {
        LockOwner = std::this_thread::get_id();
        SDL_GL_MakeCurrent(GetHostSdlWindow(Window), Context);
    }
}

void HOST_GL_DEVICE::Leave()
{
    if (LockOwner.load() != std::this_thread::get_id())
    {
        return;
    }
    if (--LockDepth == 0)
    {
        SDL_GL_MakeCurrent(GetHostSdlWindow(Window), nullptr);
        LockOwner = std::thread::id();
    }
    Mutex.unlock();
}

bool HOST_GL_DEVICE::CheckLock()
{
    return LockOwner.load() == std::this_thread::get_id() ||
           Fail("the calling thread does not hold the device lock");
}

std::int32_t HOST_GL_DEVICE::TestCooperativeLevel()
{
    std::int32_t count = LostAnswerCount.load();
    while (count > 0)
    {
        if (LostAnswerCount.compare_exchange_weak(count, count - 1))
        {
            return HOST_DEVICE_LOST;
        }
    }
    return ItWaitsForReset ? HOST_DEVICE_NOT_RESET : HOST_DEVICE_OK;
}

void HOST_GL_DEVICE::ArmLostDeviceTest(std::int32_t lost_answer_count)
{
    LostAnswerCount = lost_answer_count;
    ItWaitsForReset = true;
}

bool HOST_GL_DEVICE::Reset(const HOST_PRESENTATION &presentation)
{
    Enter();
    const bool it_was_reset = ApplyPresentation(presentation);
    if (it_was_reset)
    {
        LostAnswerCount = 0;
        ItWaitsForReset = false;
    }
    Leave();
    return it_was_reset;
}

bool HOST_GL_DEVICE::ApplyPresentation(const HOST_PRESENTATION &presentation)
{
    if (presentation.BackBufferFormat != HOST_FORMAT_A8R8G8B8 ||
        presentation.DepthStencilFormat != HOST_FORMAT_D24S8)
    {
        return Fail(FormatText("back buffer format %ld with depth format %ld cannot be made",
                               long(presentation.BackBufferFormat), long(presentation.DepthStencilFormat)));
    }
    std::int32_t width = presentation.BackBufferWidth;
    std::int32_t height = presentation.BackBufferHeight;
    SDL_Window *sdl_window = GetHostSdlWindow(Window);
    if (presentation.ItIsFullScreen)
    {
        if (width <= 0 || height <= 0)
        {
            return Fail("a full-screen back buffer needs its size");
        }
        SDL_DisplayMode wanted_mode{0, width, height, presentation.RefreshRate, nullptr};
        SDL_DisplayMode mode;
        if (SDL_GetClosestDisplayMode(0, &wanted_mode, &mode) == nullptr ||
            SDL_SetWindowDisplayMode(sdl_window, &mode) != 0 ||
            SDL_SetWindowFullscreen(sdl_window, SDL_WINDOW_FULLSCREEN) != 0)
        {
            return Fail(std::string("the display refuses full screen: ") + SDL_GetError());
        }
    }
    else if (ItIsFullScreen && SDL_SetWindowFullscreen(sdl_window, 0) != 0)
    {
        return Fail(std::string("the display refuses to leave full screen: ") + SDL_GetError());
    }
    ItIsFullScreen = presentation.ItIsFullScreen;
    if (width == 0 && height == 0)
    {
        GetHostWindowClientSize(Window, width, height);
    }
    if (width <= 0 || height <= 0)
    {
        return Fail(FormatText("a back buffer of %ld x %ld cannot be made", width, height));
    }
    DeleteFramebuffers(0);
    if (SurfaceDepthRenderbuffer != 0)
    {
        glDeleteRenderbuffers(1, &SurfaceDepthRenderbuffer);
        SurfaceDepthRenderbuffer = 0;
    }
    if (!SizeBackBuffer(width, height))
    {
        return false;
    }
    TargetBackBuffer();
    State.SetDefaults(TargetWidth, TargetHeight);
    ApplyAllStates();
    for (std::uint32_t stage = 0; stage < HOST_TEXTURE_STAGE_COUNT; ++stage)
    {
        SetTexture(stage, 0);
    }
    CreateSamplers();
    return true;
}

bool HOST_GL_DEVICE::SizeBackBuffer(std::int32_t width, std::int32_t height)
{
    int drawable_width = 0, drawable_height = 0;
    GetHostGlDrawableSize(Window, drawable_width, drawable_height);
    DeleteBackBuffer();
    BackBufferWidth = width;
    BackBufferHeight = height;
    if (width == drawable_width && height == drawable_height)
    {
        return true;
    }
    glGenRenderbuffers(1, &BackColorRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, BackColorRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &BackDepthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, BackDepthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &BackFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, BackFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, BackColorRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              BackDepthRenderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        DeleteBackBuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return Fail(FormatText("the GL cannot make a back buffer of %ld x %ld", width, height));
    }
    return true;
}

void HOST_GL_DEVICE::DeleteBackBuffer()
{
    if (BackFramebuffer == 0)
    {
        return;
    }
    glDeleteFramebuffers(1, &BackFramebuffer);
    glDeleteRenderbuffers(1, &BackColorRenderbuffer);
    glDeleteRenderbuffers(1, &BackDepthRenderbuffer);
    BackFramebuffer = BackColorRenderbuffer = BackDepthRenderbuffer = 0;
}

void HOST_GL_DEVICE::TargetBackBuffer()
{
    RenderTargetSurface = HOST_BACK_BUFFER_SURFACE;
    DepthSurface = HOST_BACK_BUFFER_DEPTH_SURFACE;
    TargetFramebuffer = BackFramebuffer;
    TargetWidth = BackBufferWidth;
    TargetHeight = BackBufferHeight;
    ItTargetsSurface = false;
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
}

void HOST_GL_DEVICE::GetBackBufferSize(std::int32_t &width, std::int32_t &height) const
{
    width = BackBufferWidth;
    height = BackBufferHeight;
}

void HOST_GL_DEVICE::GetAdapterIdentifier(HOST_ADAPTER_IDENTIFIER &identifier) const
{
    identifier = HOST_ADAPTER_IDENTIFIER{{0, 0, 0, 0}, RendererName};
}

bool HOST_GL_DEVICE::BeginScene()
{
    if (ItIsInScene)
    {
        return Fail("a scene is open already");
    }
    ItIsInScene = true;
    return true;
}

bool HOST_GL_DEVICE::EndScene()
{
    if (!ItIsInScene)
    {
        return Fail("no scene is open");
    }
    ItIsInScene = false;
    return true;
}

namespace
{
std::atomic<HOST_PRESENT_OBSERVER> PresentObserver{nullptr};
std::atomic<std::thread::id> DrawSkippingThread;

// True when the calling thread's draws are dropped.
bool IsDrawSkipped()
{
    return DrawSkippingThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}
} // namespace

std::thread::id SkipHostDrawsOnThread(std::thread::id thread)
{
    return DrawSkippingThread.exchange(thread);
}

HOST_PRESENT_OBSERVER ObserveHostPresents(HOST_PRESENT_OBSERVER observer)
{
    return PresentObserver.exchange(observer);
}

bool HOST_GL_DEVICE::Present()
{
    if (!CheckLock())
    {
        return false;
    }
    if (const HOST_PRESENT_OBSERVER observer = PresentObserver.load())
        observer(*this);
    if (BackFramebuffer != 0)
    {
        int drawable_width = 0, drawable_height = 0;
        GetHostGlDrawableSize(Window, drawable_width, drawable_height);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, BackFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, BackBufferWidth, BackBufferHeight, 0, 0, drawable_width, drawable_height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
        ApplyScissor();
    }
    SDL_GL_SwapWindow(GetHostSdlWindow(Window));
    return true;
}

bool HOST_GL_DEVICE::Clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil)
{
    if (!CheckLock())
    {
        return false;
    }
    if ((flags & ~(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL)) != 0)
    {
        return Fail(FormatText("clear flags 0x%lx are not known", long(flags), 0));
    }
    const HOST_VIEWPORT &viewport = State.Viewport;
    HOST_RECTANGLE rectangle{std::int32_t(viewport.X), std::int32_t(viewport.Y),
                             std::int32_t(viewport.X + viewport.Width),
                             std::int32_t(viewport.Y + viewport.Height)};
    if (State.RenderStateTable[HOST_RENDER_STATE_SCISSOR_TEST_ENABLE] != 0)
    {
        rectangle = IntersectRectangles(rectangle, State.ScissorRectangle);
    }
    if (rectangle.Right <= rectangle.Left || rectangle.Bottom <= rectangle.Top || flags == 0)
    {
        return true;
    }
    glEnable(GL_SCISSOR_TEST);
    SetGlScissor(rectangle);
    GLbitfield buffer_bits = 0;
    if ((flags & HOST_CLEAR_TARGET) != 0)
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                     float(color & 0xFF) / 255.0f, float(color >> 24) / 255.0f);
        buffer_bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & HOST_CLEAR_Z) != 0)
    {
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        buffer_bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & HOST_CLEAR_STENCIL) != 0)
    {
        glStencilMask(0xFF);
        glClearStencil(GLint(stencil & 0xFF));
        buffer_bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(buffer_bits);
    ApplyRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE);
    ApplyRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE);
    ApplyRenderState(HOST_RENDER_STATE_STENCIL_WRITE_MASK);
    ApplyRenderState(HOST_RENDER_STATE_SCISSOR_TEST_ENABLE);
    return true;
}

bool HOST_GL_DEVICE::ReadBackBuffer(void *bytes, std::size_t byte_count)
{
    if (!CheckLock())
    {
        return false;
    }
    if (byte_count < std::size_t(BackBufferWidth) * std::size_t(BackBufferHeight) * 4)
    {
        return Fail(
            FormatText("a read-back of %ld x %ld pixels needs more room", BackBufferWidth, BackBufferHeight));
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, BackFramebuffer);
    glReadBuffer(BackFramebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, BackBufferWidth, BackBufferHeight, GL_BGRA, GL_UNSIGNED_BYTE, bytes);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, TargetFramebuffer);
    return true;
}

bool HOST_GL_DEVICE::SetViewport(const HOST_VIEWPORT &viewport)
{
    if (!CheckLock())
    {
        return false;
    }
    if (std::uint64_t(viewport.X) + viewport.Width > std::uint64_t(TargetWidth) ||
        std::uint64_t(viewport.Y) + viewport.Height > std::uint64_t(TargetHeight) || viewport.Width == 0 ||
        viewport.Height == 0)
    {
        return Fail(
            FormatText("the viewport leaves the render target of %ld x %ld", TargetWidth, TargetHeight));
    }
    State.Viewport = viewport;
    ApplyViewport();
    return true;
}

void HOST_GL_DEVICE::GetViewport(HOST_VIEWPORT &viewport) const
{
    viewport = State.Viewport;
}

bool HOST_GL_DEVICE::SetScissorRectangle(const HOST_RECTANGLE &rectangle)
{
    if (!CheckLock())
    {
        return false;
    }
    if (rectangle.Left < 0 || rectangle.Top < 0 || rectangle.Right < rectangle.Left ||
        rectangle.Bottom < rectangle.Top)
    {
        return Fail("the scissor rectangle is turned inside out");
    }
    State.ScissorRectangle = rectangle;
    ApplyScissor();
    return true;
}

void HOST_GL_DEVICE::GetScissorRectangle(HOST_RECTANGLE &rectangle) const
{
    rectangle = State.ScissorRectangle;
}

bool HOST_GL_DEVICE::SetRenderState(std::uint32_t state, std::uint32_t value)
{
    if (!CheckLock())
    {
        return false;
    }
    if (!HOST_DEVICE_STATE::ItAcceptsRenderState(state, value))
    {
        return Fail(FormatText("render state %ld cannot take the value %ld", long(state), long(value)));
    }
    State.RenderStateTable[state] = value;
    ApplyRenderState(state);
    return true;
}

std::uint32_t HOST_GL_DEVICE::GetRenderState(std::uint32_t state) const
{
    return state < HOST_RENDER_STATE_COUNT ? State.RenderStateTable[state] : 0;
}

bool HOST_GL_DEVICE::SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value)
{
    if (stage >= HOST_TEXTURE_STAGE_COUNT || type >= HOST_TEXTURE_STAGE_STATE_COUNT)
    {
        return Fail(FormatText("texture stage %ld has no state %ld", long(stage), long(type)));
    }
    State.TextureStageStateTable[stage][type] = value;
    return true;
}

std::uint32_t HOST_GL_DEVICE::GetTextureStageState(std::uint32_t stage, std::uint32_t type) const
{
    return stage < HOST_TEXTURE_STAGE_COUNT && type < HOST_TEXTURE_STAGE_STATE_COUNT
               ? State.TextureStageStateTable[stage][type]
               : 0;
}

bool HOST_GL_DEVICE::SetTransform(std::uint32_t kind, const HOST_MATRIX &matrix)
{
    HOST_MATRIX *transform = State.FindTransform(kind);
    if (transform == nullptr)
    {
        return Fail(FormatText("transform %ld is not kept", long(kind), 0));
    }
    *transform = matrix;
    return true;
}

bool HOST_GL_DEVICE::GetTransform(std::uint32_t kind, HOST_MATRIX &matrix) const
{
    const HOST_MATRIX *transform = State.FindTransform(kind);
    if (transform == nullptr)
    {
        return false;
    }
    matrix = *transform;
    return true;
}

void HOST_GL_DEVICE::ApplyAllStates()
{
    static const std::uint32_t applied_state_table[] = {
        HOST_RENDER_STATE_Z_ENABLE,           HOST_RENDER_STATE_Z_WRITE_ENABLE,
        HOST_RENDER_STATE_Z_FUNCTION,         HOST_RENDER_STATE_FILL_MODE,
        HOST_RENDER_STATE_CULL_MODE,          HOST_RENDER_STATE_ALPHA_BLEND_ENABLE,
        HOST_RENDER_STATE_SOURCE_BLEND,       HOST_RENDER_STATE_BLEND_OPERATION,
        HOST_RENDER_STATE_COLOR_WRITE_ENABLE, HOST_RENDER_STATE_STENCIL_ENABLE,
        HOST_RENDER_STATE_STENCIL_FAIL,       HOST_RENDER_STATE_STENCIL_FUNCTION,
        HOST_RENDER_STATE_STENCIL_WRITE_MASK, HOST_RENDER_STATE_SCISSOR_TEST_ENABLE,
        HOST_RENDER_STATE_DEPTH_BIAS};
    for (const std::uint32_t state : applied_state_table)
    {
        ApplyRenderState(state);
    }
    ApplyViewport();
}

void HOST_GL_DEVICE::ApplyRenderState(std::uint32_t state)
{
    const std::uint32_t *table = State.RenderStateTable;
    const std::uint32_t value = table[state];
    switch (state)
    {
    case HOST_RENDER_STATE_Z_ENABLE:
        EnableGl(GL_DEPTH_TEST, value != 0);
        break;
    case HOST_RENDER_STATE_Z_WRITE_ENABLE:
        glDepthMask(value != 0 ? GL_TRUE : GL_FALSE);
        break;
    case HOST_RENDER_STATE_Z_FUNCTION:
        glDepthFunc(GetGlComparison(value));
        break;
    case HOST_RENDER_STATE_FILL_MODE:
        glPolygonMode(GL_FRONT_AND_BACK, GetGlPolygonMode(value));
        break;
    case HOST_RENDER_STATE_CULL_MODE:
        ApplyCullMode();
        break;
    case HOST_RENDER_STATE_ALPHA_BLEND_ENABLE:
        EnableGl(GL_BLEND, value != 0);
        break;
    case HOST_RENDER_STATE_SOURCE_BLEND:
    case HOST_RENDER_STATE_DESTINATION_BLEND:
        glBlendFunc(GetGlBlendFactor(table[HOST_RENDER_STATE_SOURCE_BLEND]),
                    GetGlBlendFactor(table[HOST_RENDER_STATE_DESTINATION_BLEND]));
        break;
    case HOST_RENDER_STATE_BLEND_OPERATION:
        glBlendEquation(GetGlBlendEquation(value));
        break;
    case HOST_RENDER_STATE_COLOR_WRITE_ENABLE:
        glColorMask((value & HOST_COLOR_WRITE_RED) != 0, (value & HOST_COLOR_WRITE_GREEN) != 0,
                    (value & HOST_COLOR_WRITE_BLUE) != 0, (value & HOST_COLOR_WRITE_ALPHA) != 0);
        break;
    case HOST_RENDER_STATE_STENCIL_ENABLE:
        EnableGl(GL_STENCIL_TEST, value != 0);
        break;
    case HOST_RENDER_STATE_STENCIL_FAIL:
    case HOST_RENDER_STATE_STENCIL_Z_FAIL:
    case HOST_RENDER_STATE_STENCIL_PASS:
        glStencilOp(GetGlStencilOperation(table[HOST_RENDER_STATE_STENCIL_FAIL]),
                    GetGlStencilOperation(table[HOST_RENDER_STATE_STENCIL_Z_FAIL]),
                    GetGlStencilOperation(table[HOST_RENDER_STATE_STENCIL_PASS]));
        break;
    case HOST_RENDER_STATE_STENCIL_FUNCTION:
    case HOST_RENDER_STATE_STENCIL_REFERENCE:
    case HOST_RENDER_STATE_STENCIL_MASK:
        glStencilFunc(GetGlComparison(table[HOST_RENDER_STATE_STENCIL_FUNCTION]),
                      GLint(table[HOST_RENDER_STATE_STENCIL_REFERENCE] & 0xFF),
                      GLuint(table[HOST_RENDER_STATE_STENCIL_MASK]));
        break;
    case HOST_RENDER_STATE_STENCIL_WRITE_MASK:
        glStencilMask(GLuint(value));
        break;
    case HOST_RENDER_STATE_SCISSOR_TEST_ENABLE:
        EnableGl(GL_SCISSOR_TEST, value != 0);
        ApplyScissor();
        break;
    case HOST_RENDER_STATE_DEPTH_BIAS:
    {
        // The bias is in depth units; the GL's units are steps of the 24-bit depth buffer.
        const float bias = State.GetRenderStateFloat(HOST_RENDER_STATE_DEPTH_BIAS);
        glPolygonOffset(0.0f, bias * 16777216.0f);
        EnableGl(GL_POLYGON_OFFSET_FILL, bias != 0.0f);
        EnableGl(GL_POLYGON_OFFSET_LINE, bias != 0.0f);
        EnableGl(GL_POLYGON_OFFSET_POINT, bias != 0.0f);
        break;
    }
    default:
        break;
    }
}

void HOST_GL_DEVICE::ApplyCullMode()
{
    const std::uint32_t cull_mode = State.RenderStateTable[HOST_RENDER_STATE_CULL_MODE];
    EnableGl(GL_CULL_FACE, cull_mode != HOST_CULL_NONE);
    // The GL's window has its rows upwards as the screen shows them: its clockwise triangles
    // are the screen's. A surface stores its top row first, so its windings are the other way.
    glFrontFace(GL_CCW);
    const bool it_culls_clockwise = (cull_mode == HOST_CULL_CLOCKWISE) != ItTargetsSurface;
    glCullFace(it_culls_clockwise ? GL_BACK : GL_FRONT);
}

void HOST_GL_DEVICE::ApplyViewport()
{
    const HOST_VIEWPORT &viewport = State.Viewport;
    const GLint y = ItTargetsSurface ? GLint(viewport.Y) : GLint(TargetHeight - viewport.Y - viewport.Height);
    glViewport(GLint(viewport.X), y, GLsizei(viewport.Width), GLsizei(viewport.Height));
    glDepthRange(viewport.MinZ, viewport.MaxZ);
}

void HOST_GL_DEVICE::ApplyScissor()
{
    SetGlScissor(State.ScissorRectangle);
}

void HOST_GL_DEVICE::SetGlScissor(const HOST_RECTANGLE &rectangle)
{
    const GLsizei height = rectangle.Bottom - rectangle.Top;
    const GLint y = ItTargetsSurface ? rectangle.Top : TargetHeight - rectangle.Bottom;
    glScissor(rectangle.Left, y, rectangle.Right - rectangle.Left, height);
}

GLuint HOST_GL_DEVICE::GetGlTextureName(HOST_TEXTURE_HANDLE texture) const
{
    const auto found = TextureTable.find(texture);
    return found != TextureTable.end() ? found->second->GetName() : 0;
}

HOST_GL_TEXTURE *HOST_GL_DEVICE::FindTexture(HOST_TEXTURE_HANDLE texture)
{
    const auto found = TextureTable.find(texture);
    if (found == TextureTable.end())
    {
        Fail(FormatText("texture %ld does not exist", long(texture), 0));
        return nullptr;
    }
    return found->second.get();
}

const HOST_GL_DEVICE::SURFACE *HOST_GL_DEVICE::FindSurface(HOST_SURFACE_HANDLE surface)
{
    const auto found = SurfaceTable.find(surface);
    if (found == SurfaceTable.end())
    {
        Fail(FormatText("surface %ld does not exist", long(surface), 0));
        return nullptr;
    }
    return &found->second;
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
    texture = NextHandle++;
    TextureTable[texture] = std::move(gl_texture);
    return true;
}

bool HOST_GL_DEVICE::ReleaseTexture(HOST_TEXTURE_HANDLE texture)
{
    if (!CheckLock() || FindTexture(texture) == nullptr)
    {
        return false;
    }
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

bool HOST_GL_DEVICE::FillTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                                      const void *bytes, std::uint32_t byte_count)
{
    HOST_GL_TEXTURE *gl_texture = CheckLock() ? FindTexture(texture) : nullptr;
    if (gl_texture == nullptr)
    {
        return false;
    }
    if (!gl_texture->CanFill(face, level, byte_count))
    {
        return HOST_DEVICE::FillTextureLevel(texture, face, level, bytes, byte_count);
    }
    gl_texture->Fill(face, level, static_cast<const std::uint8_t *>(bytes));
    return true;
}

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

void HOST_GL_DEVICE::CreateSamplers()
{
    if (SamplerTable[0] == 0)
    {
        glGenSamplers(GLsizei(HOST_TEXTURE_STAGE_COUNT), SamplerTable);
    }
    for (std::uint32_t stage = 0; stage < HOST_TEXTURE_STAGE_COUNT; ++stage)
    {
        std::uint32_t *table = SamplerStateTable[stage];
        std::fill(table, table + HOST_SAMPLER_STATE_COUNT, 0u);
        table[HOST_SAMPLER_U_TILING] = table[HOST_SAMPLER_V_TILING] = table[HOST_SAMPLER_W_TILING] =
            HOST_TILING_REPEAT;
        table[HOST_SAMPLER_MAGNIFICATION_FILTER] = table[HOST_SAMPLER_MINIFICATION_FILTER] =
            HOST_FILTER_LINEAR;
        for (std::uint32_t type = 0; type < HOST_SAMPLER_STATE_COUNT; ++type)
        {
            ApplySamplerState(stage, type);
        }
        glBindSampler(stage, SamplerTable[stage]);
    }
}

bool HOST_GL_DEVICE::SetSamplerState(std::uint32_t stage, std::uint32_t type, std::uint32_t value)
{
    if (!CheckLock())
    {
        return false;
    }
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

std::uint32_t HOST_GL_DEVICE::GetSamplerState(std::uint32_t stage, std::uint32_t type) const
{
    return stage < HOST_TEXTURE_STAGE_COUNT && type < HOST_SAMPLER_STATE_COUNT
               ? SamplerStateTable[stage][type]
               : 0;
}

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
        glSamplerParameteri(sampler, wrap_table[type - HOST_SAMPLER_U_TILING],
                            value == HOST_TILING_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        break;
    case HOST_SAMPLER_MAGNIFICATION_FILTER:
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    case HOST_SAMPLER_MINIFICATION_FILTER:
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                            value == HOST_FILTER_LINEAR_NEAREST_MIPMAP  ? GL_LINEAR_MIPMAP_NEAREST
                            : value == HOST_FILTER_LINEAR_LINEAR_MIPMAP ? GL_LINEAR_MIPMAP_LINEAR
                                                                        : GL_LINEAR);
        break;
    case HOST_SAMPLER_MIPMAP_BIAS:
    {
        float bias;
        std::memcpy(&bias, &value, sizeof(bias));
        glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, bias);
        break;
    }
    case HOST_SAMPLER_COMPARE_MODE:
        glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE,
                            value != 0 ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        break;
    case HOST_SAMPLER_COMPARE_FUNCTION:
        glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC,
                            value == 0 ? GL_LEQUAL : GLint(GetGlComparison(value)));
        break;
    default:
        break;
    }
}

bool HOST_GL_DEVICE::GetTextureSurface(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                                       HOST_SURFACE_HANDLE &surface)
{
    surface = 0;
    const HOST_GL_TEXTURE *gl_texture = CheckLock() ? FindTexture(texture) : nullptr;
    if (gl_texture == nullptr)
    {
        return false;
    }
    if (gl_texture->GetUsage() == HOST_USAGE_MANAGED ||
        face >= (gl_texture->IsCube() ? HOST_CUBE_FACE_COUNT : 1) || level != 0)
    {
        return Fail("only level 0 of a render-target or depth texture has a surface");
    }
    for (const auto &entry : SurfaceTable)
    {
        if (entry.second.Texture == texture && entry.second.Face == face)
        {
            surface = entry.first;
            return true;
        }
    }
    const HOST_SURFACE_HANDLE handle = NextHandle++;
    SurfaceTable[handle] = SURFACE{
        texture, face, level, 0, &gl_texture->GetFormat(), gl_texture->GetWidth(), gl_texture->GetHeight()};
    GLuint framebuffer = 0;
    const bool it_is_depth = gl_texture->GetFormat().ItIsDepth;
    const bool it_is_complete = it_is_depth ? GetFramebuffer(HOST_BACK_BUFFER_SURFACE, handle, framebuffer)
                                            : GetFramebuffer(handle, 0, framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
    if (!it_is_complete)
    {
        DeleteFramebuffers(handle);
        SurfaceTable.erase(handle);
        return false;
    }
    surface = handle;
    return true;
}

bool HOST_GL_DEVICE::CreateDepthStencilSurface(std::int32_t width, std::int32_t height, std::uint32_t format,
                                               HOST_SURFACE_HANDLE &surface)
{
    surface = 0;
    if (!CheckLock())
    {
        return false;
    }
    const HOST_TEXTURE_FORMAT *texture_format = FindHostTextureFormat(format);
    GLint largest_size = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest_size);
    if (texture_format == nullptr || !texture_format->ItIsDepth || width <= 0 || height <= 0 ||
        width > largest_size || height > largest_size)
    {
        return Fail(FormatText("a depth surface of %ld x %ld cannot be made in that format", width, height));
    }
    const GLenum internal_format = format == HOST_FORMAT_D24S8   ? GL_DEPTH24_STENCIL8
                                   : format == HOST_FORMAT_D24X8 ? GL_DEPTH_COMPONENT24
                                                                 : GL_DEPTH_COMPONENT16;
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, internal_format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    surface = NextHandle++;
    SurfaceTable[surface] = SURFACE{0, 0, 0, renderbuffer, texture_format, width, height};
    return true;
}

bool HOST_GL_DEVICE::ReleaseSurface(HOST_SURFACE_HANDLE surface)
{
    if (!CheckLock())
    {
        return false;
    }
    if (surface == HOST_BACK_BUFFER_SURFACE || surface == HOST_BACK_BUFFER_DEPTH_SURFACE)
    {
        return true;
    }
    const SURFACE *found = FindSurface(surface);
    if (found == nullptr)
    {
        return false;
    }
    const GLuint renderbuffer = found->Renderbuffer;
    if (RenderTargetSurface == surface || DepthSurface == surface)
    {
        TargetSurfaces(RenderTargetSurface == surface ? HOST_BACK_BUFFER_SURFACE : RenderTargetSurface,
                       DepthSurface == surface ? HOST_BACK_BUFFER_DEPTH_SURFACE : DepthSurface);
    }
    DeleteFramebuffers(surface);
    if (renderbuffer != 0)
    {
        glDeleteRenderbuffers(1, &renderbuffer);
    }
    SurfaceTable.erase(surface);
    return true;
}

HOST_SURFACE_HANDLE HOST_GL_DEVICE::GetRenderTarget() const
{
    return RenderTargetSurface;
}

HOST_SURFACE_HANDLE HOST_GL_DEVICE::GetDepthStencilSurface() const
{
    return DepthSurface;
}

bool HOST_GL_DEVICE::SetRenderTarget(HOST_SURFACE_HANDLE surface)
{
    if (!CheckLock())
    {
        return false;
    }
    if (surface != HOST_BACK_BUFFER_SURFACE)
    {
        const SURFACE *found = FindSurface(surface);
        if (found == nullptr)
        {
            return false;
        }
        if (found->Format->ItIsDepth)
        {
            return Fail("a depth surface is no render target");
        }
    }
    return TargetSurfaces(surface, DepthSurface);
}

bool HOST_GL_DEVICE::SetDepthStencilSurface(HOST_SURFACE_HANDLE surface)
{
    if (!CheckLock())
    {
        return false;
    }
    if (surface != 0 && surface != HOST_BACK_BUFFER_DEPTH_SURFACE)
    {
        const SURFACE *found = FindSurface(surface);
        if (found == nullptr)
        {
            return false;
        }
        if (!found->Format->ItIsDepth)
        {
            return Fail("a colour surface is no depth surface");
        }
    }
    return TargetSurfaces(RenderTargetSurface, surface);
}

bool HOST_GL_DEVICE::TargetSurfaces(HOST_SURFACE_HANDLE color_surface, HOST_SURFACE_HANDLE depth_surface)
{
    GLuint framebuffer = 0;
    if (!GetFramebuffer(color_surface, depth_surface, framebuffer))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
        return false;
    }
    RenderTargetSurface = color_surface;
    DepthSurface = depth_surface;
    TargetFramebuffer = framebuffer;
    ItTargetsSurface = framebuffer != BackFramebuffer;
    TargetWidth = BackBufferWidth;
    TargetHeight = BackBufferHeight;
    const HOST_SURFACE_HANDLE sized_surface = color_surface != HOST_BACK_BUFFER_SURFACE ? color_surface
                                              : ItTargetsSurface                        ? depth_surface
                                                                                        : 0;
    if (sized_surface != 0)
    {
        const SURFACE &surface = SurfaceTable[sized_surface];
        TargetWidth = surface.Width;
        TargetHeight = surface.Height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
    State.Viewport = HOST_VIEWPORT{0, 0, std::uint32_t(TargetWidth), std::uint32_t(TargetHeight), 0.0f, 1.0f};
    State.ScissorRectangle = HOST_RECTANGLE{0, 0, TargetWidth, TargetHeight};
    ApplyViewport();
    ApplyScissor();
    ApplyCullMode();
    return true;
}

void HOST_GL_DEVICE::AttachSurface(GLenum attachment, const SURFACE &surface)
{
    if (surface.Renderbuffer != 0)
    {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface.Renderbuffer);
        return;
    }
    const HOST_GL_TEXTURE &texture = *TextureTable[surface.Texture];
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, texture.GetFaceTarget(surface.Face), texture.GetName(),
                           surface.Level);
}

bool HOST_GL_DEVICE::GetFramebuffer(HOST_SURFACE_HANDLE color_surface, HOST_SURFACE_HANDLE depth_surface,
                                    GLuint &framebuffer)
{
    if (color_surface == HOST_BACK_BUFFER_SURFACE &&
        (depth_surface == HOST_BACK_BUFFER_DEPTH_SURFACE || depth_surface == 0))
    {
        framebuffer = BackFramebuffer;
        return true;
    }
    const std::pair<HOST_SURFACE_HANDLE, HOST_SURFACE_HANDLE> key(color_surface, depth_surface);
    const auto found = FramebufferTable.find(key);
    if (found != FramebufferTable.end())
    {
        framebuffer = found->second;
        return true;
    }
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (color_surface != HOST_BACK_BUFFER_SURFACE)
    {
        AttachSurface(GL_COLOR_ATTACHMENT0, SurfaceTable[color_surface]);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    else
    {
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (depth_surface == HOST_BACK_BUFFER_DEPTH_SURFACE)
    {
        if (SurfaceDepthRenderbuffer == 0)
        {
            glGenRenderbuffers(1, &SurfaceDepthRenderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, SurfaceDepthRenderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, BackBufferWidth, BackBufferHeight);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  SurfaceDepthRenderbuffer);
    }
    else if (depth_surface != 0)
    {
        const SURFACE &surface = SurfaceTable[depth_surface];
        AttachSurface(surface.Format->ItHasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                      surface);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
        return Fail(FormatText("the GL calls the framebuffer of surfaces %ld and %ld incomplete",
                               long(color_surface), long(depth_surface)));
    }
    FramebufferTable[key] = framebuffer;
    return true;
}

void HOST_GL_DEVICE::DeleteFramebuffers(HOST_SURFACE_HANDLE surface)
{
    for (auto entry = FramebufferTable.begin(); entry != FramebufferTable.end();)
    {
        if (surface == 0 || entry->first.first == surface || entry->first.second == surface)
        {
            glDeleteFramebuffers(1, &entry->second);
            entry = FramebufferTable.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
}

bool HOST_GL_DEVICE::ColorFill(HOST_SURFACE_HANDLE surface, std::uint32_t color)
{
    if (!CheckLock())
    {
        return false;
    }
    if (surface != HOST_BACK_BUFFER_SURFACE)
    {
        const SURFACE *found = FindSurface(surface);
        if (found == nullptr)
        {
            return false;
        }
        if (found->Format->ItIsDepth)
        {
            return Fail("a depth surface has no colour to fill");
        }
    }
    GLuint framebuffer = 0;
    if (!GetFramebuffer(surface, 0, framebuffer))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLfloat rgba[4] = {float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                             float(color & 0xFF) / 255.0f, float(color >> 24) / 255.0f};
    glClearBufferfv(GL_COLOR, 0, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
    ApplyRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE);
    ApplyRenderState(HOST_RENDER_STATE_SCISSOR_TEST_ENABLE);
    return true;
}

bool HOST_GL_DEVICE::ReadSurface(HOST_SURFACE_HANDLE surface, void *bytes, std::size_t byte_count)
{
    const SURFACE *found = CheckLock() ? FindSurface(surface) : nullptr;
    if (found == nullptr)
    {
        return false;
    }
    if (found->Texture == 0 || found->Format->ItIsDepth)
    {
        return Fail("only a colour surface of a texture reads back");
    }
    if (byte_count < GetHostTextureLevelByteCount(*found->Format, found->Width, found->Height))
    {
        return Fail("the surface's read-back needs more room");
    }
    const HOST_GL_TEXTURE &texture = *TextureTable[found->Texture];
    GLuint framebuffer = 0;
    if (!GetFramebuffer(surface, 0, framebuffer))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, found->Width, found->Height, texture.GetGlFormat(), texture.GetGlType(), bytes);
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
    return true;
}

bool HOST_GL_DEVICE::VERTEX_ARRAY_KEY::operator<(const VERTEX_ARRAY_KEY &other) const
{
    return std::memcmp(this, &other, sizeof(VERTEX_ARRAY_KEY)) < 0;
}

bool HOST_GL_DEVICE::CreateVertexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                                        HOST_BUFFER_HANDLE &buffer)
{
    return CreateBuffer(byte_count, it_is_dynamic, false, buffer);
}

bool HOST_GL_DEVICE::CreateIndexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                                       HOST_BUFFER_HANDLE &buffer)
{
    return CreateBuffer(byte_count, it_is_dynamic, true, buffer);
}

bool HOST_GL_DEVICE::CreateBuffer(std::uint32_t byte_count, bool it_is_dynamic, bool it_holds_indices,
                                  HOST_BUFFER_HANDLE &buffer)
{
    buffer = 0;
    if (!CheckLock())
    {
        return false;
    }
    if (byte_count == 0)
    {
        return Fail("a buffer of no bytes cannot be made");
    }
    BUFFER entry{};
    entry.ItHoldsIndices = it_holds_indices;
    entry.ItIsDynamic = it_is_dynamic;
    entry.ByteCount = byte_count;
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGenBuffers(1, &entry.Name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, entry.Name);
    glBufferData(GL_COPY_WRITE_BUFFER, byte_count, nullptr, it_is_dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteBuffers(1, &entry.Name);
        return Fail(FormatText("the GL cannot hold a buffer of %ld bytes", long(byte_count), 0));
    }
    if (it_is_dynamic)
    {
        entry.Copy.assign(byte_count, 0);
    }
    buffer = NextHandle++;
    BufferTable[buffer] = std::move(entry);
    return true;
}

HOST_GL_DEVICE::BUFFER *HOST_GL_DEVICE::FindBuffer(HOST_BUFFER_HANDLE buffer)
{
    const auto found = BufferTable.find(buffer);
    if (found == BufferTable.end())
    {
        Fail(FormatText("buffer %ld does not exist", long(buffer), 0));
        return nullptr;
    }
    return &found->second;
}

bool HOST_GL_DEVICE::LockBuffer(HOST_BUFFER_HANDLE buffer, std::uint32_t offset, std::uint32_t byte_count,
                                std::uint32_t flags, void *&bytes)
{
    BUFFER *entry = CheckLock() ? FindBuffer(buffer) : nullptr;
    if (entry == nullptr)
    {
        return false;
    }
    if (byte_count == 0 && offset <= entry->ByteCount)
    {
        byte_count = entry->ByteCount - offset;
    }
    if (entry->ItIsLocked || (flags & ~HOST_LOCK_READ_ONLY) != 0 || offset > entry->ByteCount ||
        byte_count > entry->ByteCount - offset)
    {
        return Fail(FormatText("%ld bytes at %ld cannot be locked", long(byte_count), long(offset)));
    }
    entry->ItIsLocked = true;
    entry->LockOffset = offset;
    entry->LockByteCount = byte_count;
    entry->LockFlags = flags;
    if (entry->ItIsDynamic)
    {
        bytes = entry->Copy.data() + offset;
        return true;
    }
    entry->LockBytes.resize(byte_count);
    glBindBuffer(GL_COPY_READ_BUFFER, entry->Name);
    glGetBufferSubData(GL_COPY_READ_BUFFER, offset, byte_count, entry->LockBytes.data());
    bytes = entry->LockBytes.data();
    return true;
}

bool HOST_GL_DEVICE::UnlockBuffer(HOST_BUFFER_HANDLE buffer)
{
    BUFFER *entry = CheckLock() ? FindBuffer(buffer) : nullptr;
    if (entry == nullptr)
    {
        return false;
    }
    if (!entry->ItIsLocked)
    {
        return Fail("the buffer is not locked");
    }
    entry->ItIsLocked = false;
    if ((entry->LockFlags & HOST_LOCK_READ_ONLY) != 0 || entry->LockByteCount == 0)
    {
        return true;
    }
    const std::uint8_t *bytes =
        entry->ItIsDynamic ? entry->Copy.data() + entry->LockOffset : entry->LockBytes.data();
    glBindBuffer(GL_COPY_WRITE_BUFFER, entry->Name);
    glBufferSubData(GL_COPY_WRITE_BUFFER, entry->LockOffset, entry->LockByteCount, bytes);
    std::vector<std::uint8_t>().swap(entry->LockBytes);
    return true;
}

bool HOST_GL_DEVICE::ReleaseBuffer(HOST_BUFFER_HANDLE buffer)
{
    BUFFER *entry = CheckLock() ? FindBuffer(buffer) : nullptr;
    if (entry == nullptr)
    {
        return false;
    }
    for (std::uint32_t stream = 0; stream < HOST_VERTEX_STREAM_COUNT; ++stream)
    {
        if (StreamBufferTable[stream] == buffer)
        {
            StreamBufferTable[stream] = 0;
        }
    }
    if (IndexBuffer == buffer)
    {
        IndexBuffer = 0;
    }
    DeleteVertexArrays(entry->Name, 0);
    glDeleteBuffers(1, &entry->Name);
    BufferTable.erase(buffer);
    return true;
}

bool HOST_GL_DEVICE::CreateVertexDeclaration(const HOST_VERTEX_ELEMENT *elements, std::uint32_t element_count,
                                             HOST_DECLARATION_HANDLE &declaration)
{
    declaration = 0;
    if (element_count == 0 || element_count > HOST_VERTEX_ELEMENT_COUNT)
    {
        return Fail(FormatText("a declaration of %ld elements cannot be made", long(element_count), 0));
    }
    DECLARATION entry{};
    for (std::uint32_t index = 0; index < element_count; ++index)
    {
        const HOST_VERTEX_ELEMENT &element = elements[index];
        std::int32_t location = -1;
        switch (element.Usage)
        {
        case HOST_VERTEX_POSITION:
            location = element.UsageIndex == 0 ? 0 : -1;
            break;
        case HOST_VERTEX_NORMAL:
            location = element.UsageIndex == 0 ? 1 : -1;
            break;
        case HOST_VERTEX_USAGE_COLOR:
            location = element.UsageIndex < 2 ? 2 + element.UsageIndex : -1;
            break;
        case HOST_VERTEX_TANGENT:
            location = element.UsageIndex == 0 ? 4 : -1;
            break;
        case HOST_VERTEX_BLEND_INDICES:
            location = element.UsageIndex == 0 ? 5 : -1;
            break;
        case HOST_VERTEX_BLEND_WEIGHT:
            location = element.UsageIndex == 0 ? 6 : -1;
            break;
        case HOST_VERTEX_TEXCOORD:
            location = 7 + element.UsageIndex;
            break;
        default:
            break;
        }
        const bool it_is_known_type = element.Type <= HOST_VERTEX_SHORT4 || element.Type == HOST_VERTEX_DEC3N;
        if (location < 0 || location >= 16 || element.Stream >= HOST_VERTEX_STREAM_COUNT || !it_is_known_type)
        {
            return Fail(FormatText("element %ld (usage %ld) cannot be a vertex attribute", long(index),
                                   long(element.Usage)));
        }
        for (const GLuint taken : entry.LocationTable)
        {
            if (taken == GLuint(location))
            {
                return Fail(FormatText("element %ld repeats attribute %ld", long(index), location));
            }
        }
        entry.ElementTable.push_back(element);
        entry.LocationTable.push_back(GLuint(location));
        entry.Attributes.ItHasTexCoord0 = entry.Attributes.ItHasTexCoord0 || location == 7;
        entry.Attributes.ItHasColor0 = entry.Attributes.ItHasColor0 || location == 2;
    }
    declaration = NextHandle++;
    DeclarationTable[declaration] = std::move(entry);
    return true;
}

bool HOST_GL_DEVICE::ReleaseVertexDeclaration(HOST_DECLARATION_HANDLE declaration)
{
    if (!CheckLock())
    {
        return false;
    }
    if (DeclarationTable.erase(declaration) == 0)
    {
        return Fail(FormatText("declaration %ld does not exist", long(declaration), 0));
    }
    DeleteVertexArrays(0, declaration);
    if (CurrentDeclaration == declaration)
    {
        CurrentDeclaration = 0;
    }
    return true;
}

bool HOST_GL_DEVICE::SetVertexDeclaration(HOST_DECLARATION_HANDLE declaration)
{
    if (declaration != 0 && DeclarationTable.count(declaration) == 0)
    {
        return Fail(FormatText("declaration %ld does not exist", long(declaration), 0));
    }
    CurrentDeclaration = declaration;
    return true;
}

bool HOST_GL_DEVICE::SetStreamSource(std::uint32_t stream, HOST_BUFFER_HANDLE buffer, std::uint32_t offset,
                                     std::uint32_t stride)
{
    if (stream >= HOST_VERTEX_STREAM_COUNT || (buffer != 0 && FindBuffer(buffer) == nullptr))
    {
        return stream < HOST_VERTEX_STREAM_COUNT ? false : Fail("the stream does not exist");
    }
    StreamBufferTable[stream] = buffer;
    StreamOffsetTable[stream] = offset;
    StreamStrideTable[stream] = stride;
    return true;
}

bool HOST_GL_DEVICE::SetIndices(HOST_BUFFER_HANDLE buffer)
{
    const BUFFER *entry = buffer != 0 ? FindBuffer(buffer) : nullptr;
    if (buffer != 0 && (entry == nullptr || !entry->ItHoldsIndices))
    {
        return entry == nullptr ? false : Fail("a vertex buffer holds no indices");
    }
    IndexBuffer = buffer;
    return true;
}

HOST_GL_DEVICE::VERTEX_ARRAY_KEY HOST_GL_DEVICE::GetStreamKey() const
{
    VERTEX_ARRAY_KEY key;
    std::memset(&key, 0, sizeof(key));
    key.Declaration = CurrentDeclaration;
    for (std::uint32_t stream = 0; stream < HOST_VERTEX_STREAM_COUNT; ++stream)
    {
        const auto found = BufferTable.find(StreamBufferTable[stream]);
        key.StreamBuffer[stream] = found != BufferTable.end() ? found->second.Name : 0;
        key.StreamOffset[stream] = StreamOffsetTable[stream];
        key.StreamStride[stream] = StreamStrideTable[stream];
    }
    const auto found = BufferTable.find(IndexBuffer);
    key.IndexBuffer = found != BufferTable.end() ? found->second.Name : 0;
    return key;
}

void HOST_GL_DEVICE::BindVertexArray(const VERTEX_ARRAY_KEY &key)
{
    const auto found = VertexArrayTable.find(key);
    if (found != VertexArrayTable.end())
    {
        glBindVertexArray(found->second);
        return;
    }
    GLuint vertex_array = 0;
    glGenVertexArrays(1, &vertex_array);
    glBindVertexArray(vertex_array);
    const DECLARATION &declaration = DeclarationTable[key.Declaration];
    for (std::size_t index = 0; index < declaration.ElementTable.size(); ++index)
    {
        const HOST_VERTEX_ELEMENT &element = declaration.ElementTable[index];
        const GLuint location = declaration.LocationTable[index];
        glBindBuffer(GL_ARRAY_BUFFER, key.StreamBuffer[element.Stream]);
        const GLsizei stride = GLsizei(key.StreamStride[element.Stream]);
        const void *offset = reinterpret_cast<const void *>(std::uintptr_t(key.StreamOffset[element.Stream]) +
                                                            std::uintptr_t(element.Offset));
        glEnableVertexAttribArray(location);
        switch (element.Type)
        {
        case HOST_VERTEX_COLOR:
            glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset);
            break;
        case HOST_VERTEX_UBYTE4:
            glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset);
            break;
        case HOST_VERTEX_SHORT2:
        case HOST_VERTEX_SHORT4:
            glVertexAttribPointer(location, element.Type == HOST_VERTEX_SHORT2 ? 2 : 4, GL_SHORT, GL_FALSE,
                                  stride, offset);
            break;
        case HOST_VERTEX_DEC3N:
            glVertexAttribPointer(location, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, offset);
            break;
        default:
            glVertexAttribPointer(location, GLint(element.Type - HOST_VERTEX_FLOAT1 + 1), GL_FLOAT, GL_FALSE,
                                  stride, offset);
            break;
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, key.IndexBuffer);
    VertexArrayTable[key] = vertex_array;
}

void HOST_GL_DEVICE::DeleteVertexArrays(GLuint buffer_name, HOST_DECLARATION_HANDLE declaration)
{
    for (auto entry = VertexArrayTable.begin(); entry != VertexArrayTable.end();)
    {
        const VERTEX_ARRAY_KEY &key = entry->first;
        const bool it_uses_buffer =
            buffer_name != 0 && (key.StreamBuffer[0] == buffer_name || key.StreamBuffer[1] == buffer_name ||
                                 key.IndexBuffer == buffer_name);
        if (it_uses_buffer || (declaration != 0 && key.Declaration == declaration))
        {
            glDeleteVertexArrays(1, &entry->second);
            entry = VertexArrayTable.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
}

bool HOST_GL_DEVICE::CreateProgram(const char *name, const char *vertex_source, const char *fragment_source,
                                   HOST_PROGRAM_HANDLE &program)
{
    program = 0;
    if (!CheckLock())
    {
        return false;
    }
    std::unique_ptr<HOST_GL_PROGRAM> gl_program(new HOST_GL_PROGRAM);
    std::string error_text;
    const bool it_was_made = gl_program->Create(name, vertex_source, fragment_source, error_text);
    glUseProgram(0);
    if (!it_was_made)
    {
        return Fail(error_text);
    }
    program = NextHandle++;
    ProgramTable[program] = std::move(gl_program);
    return true;
}

bool HOST_GL_DEVICE::ReleaseProgram(HOST_PROGRAM_HANDLE program)
{
    if (!CheckLock())
    {
        return false;
    }
    if (ProgramTable.erase(program) == 0)
    {
        return Fail(FormatText("program %ld does not exist", long(program), 0));
    }
    if (CurrentProgram == program)
    {
        CurrentProgram = 0;
    }
    return true;
}

bool HOST_GL_DEVICE::SetProgram(HOST_PROGRAM_HANDLE program)
{
    if (program != 0 && ProgramTable.count(program) == 0)
    {
        return Fail(FormatText("program %ld does not exist", long(program), 0));
    }
    CurrentProgram = program;
    return true;
}

std::int32_t HOST_GL_DEVICE::GetUniformLocation(HOST_PROGRAM_HANDLE program, const char *name)
{
    const auto found = ProgramTable.find(program);
    return found != ProgramTable.end() ? found->second->FindUniform(name) : -1;
}

bool HOST_GL_DEVICE::SetUniformFloats(HOST_PROGRAM_HANDLE program, std::int32_t location, const float *values,
                                      std::uint32_t count)
{
    const auto found = ProgramTable.find(program);
    if (found == ProgramTable.end())
    {
        return Fail(FormatText("program %ld does not exist", long(program), 0));
    }
    return location == -1 || found->second->SetFloats(location, values, count) ||
           Fail(FormatText("uniform %ld cannot take %ld values", location, long(count)));
}

bool HOST_GL_DEVICE::SetUniformIntegers(HOST_PROGRAM_HANDLE program, std::int32_t location,
                                        const std::int32_t *values, std::uint32_t count)
{
    const auto found = ProgramTable.find(program);
    if (found == ProgramTable.end())
    {
        return Fail(FormatText("program %ld does not exist", long(program), 0));
    }
    return location == -1 || found->second->SetIntegers(location, values, count) ||
           Fail(FormatText("uniform %ld cannot take %ld values", location, long(count)));
}

bool HOST_GL_DEVICE::PrepareDraw(std::uint32_t kind, std::uint32_t primitive_count, GLenum &mode,
                                 GLsizei &vertex_count)
{
    static const GLenum mode_table[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                        GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    if (kind < HOST_PRIMITIVE_POINT_LIST || kind > HOST_PRIMITIVE_TRIANGLE_FAN)
    {
        return Fail(FormatText("primitive kind %ld is not known", long(kind), 0));
    }
    mode = mode_table[kind - HOST_PRIMITIVE_POINT_LIST];
    switch (kind)
    {
    case HOST_PRIMITIVE_POINT_LIST:
        vertex_count = GLsizei(primitive_count);
        break;
    case HOST_PRIMITIVE_LINE_LIST:
        vertex_count = GLsizei(primitive_count * 2);
        break;
    case HOST_PRIMITIVE_LINE_STRIP:
        vertex_count = GLsizei(primitive_count + 1);
        break;
    case HOST_PRIMITIVE_TRIANGLE_LIST:
        vertex_count = GLsizei(primitive_count * 3);
        break;
    default:
        vertex_count = GLsizei(primitive_count + 2);
        break;
    }
    const auto declaration = DeclarationTable.find(CurrentDeclaration);
    if (declaration == DeclarationTable.end())
    {
        return Fail("no vertex declaration is set");
    }
    HOST_GL_PROGRAM *program = nullptr;
    if (CurrentProgram != 0)
    {
        program = ProgramTable[CurrentProgram].get();
    }
    else
    {
        if (!FlatColorProgram)
        {
            std::string error_text;
            FlatColorProgram.reset(new HOST_GL_PROGRAM);
            if (!FlatColorProgram->Create("flat colour", nullptr,
                                          "uniform vec4 HostTextureFactor;\n"
                                          "void main() { FragmentColor = HostTextureFactor; }\n",
                                          error_text))
            {
                FlatColorProgram.reset();
                return Fail(error_text);
            }
        }
        program = FlatColorProgram.get();
    }
    const std::uint32_t *table = State.RenderStateTable;
    const auto unpack_color = [](std::uint32_t color, float(&rgba)[4])
    {
        rgba[0] = float((color >> 16) & 0xFF) / 255.0f;
        rgba[1] = float((color >> 8) & 0xFF) / 255.0f;
        rgba[2] = float(color & 0xFF) / 255.0f;
        rgba[3] = float(color >> 24) / 255.0f;
    };
    HOST_GL_DRAW_UNIFORMS draw_uniforms{};
    draw_uniforms.World = State.World.Value;
    draw_uniforms.View = State.View.Value;
    draw_uniforms.Projection = State.Projection.Value;
    draw_uniforms.SurfaceFlip = ItTargetsSurface ? -1.0f : 1.0f;
    draw_uniforms.AlphaFunction = table[HOST_RENDER_STATE_ALPHA_TEST_ENABLE] != 0
                                      ? std::int32_t(table[HOST_RENDER_STATE_ALPHA_FUNCTION])
                                      : 0;
    draw_uniforms.AlphaReference = float(table[HOST_RENDER_STATE_ALPHA_REFERENCE] & 0xFF);
    draw_uniforms.FogIsEnabled = table[HOST_RENDER_STATE_FOG_ENABLE] != 0 ? 1 : 0;
    unpack_color(table[HOST_RENDER_STATE_FOG_COLOR], draw_uniforms.FogColor);
    unpack_color(table[HOST_RENDER_STATE_TEXTURE_FACTOR], draw_uniforms.TextureFactor);
    std::string error_text;
    return program->Use(declaration->second.Attributes, draw_uniforms, error_text) || Fail(error_text);
}

bool HOST_GL_DEVICE::DrawPrimitive(std::uint32_t kind, std::uint32_t start_vertex,
                                   std::uint32_t primitive_count)
{
    GLenum mode = 0;
    GLsizei vertex_count = 0;
    if (!CheckLock() || primitive_count == 0)
    {
        return primitive_count == 0 && LockOwner.load() == std::this_thread::get_id();
    }
    if (!PrepareDraw(kind, primitive_count, mode, vertex_count) ||
        !CheckVertexRange(start_vertex, std::int64_t(start_vertex) + vertex_count - 1))
    {
        return false;
    }
    if (IsDrawSkipped())
    {
        return true;
    }
    BindVertexArray(GetStreamKey());
    glDrawArrays(mode, GLint(start_vertex), vertex_count);
    return true;
}

bool HOST_GL_DEVICE::DrawIndexedPrimitive(std::uint32_t kind, std::int32_t base_vertex,
                                          std::uint32_t minimum_index, std::uint32_t vertex_count,
                                          std::uint32_t start_index, std::uint32_t primitive_count)
{
    GLenum mode = 0;
    GLsizei index_count = 0;
    if (!CheckLock() || primitive_count == 0)
    {
        return primitive_count == 0 && LockOwner.load() == std::this_thread::get_id();
    }
    if (IndexBuffer == 0)
    {
        return Fail("no index buffer is set");
    }
    if (!PrepareDraw(kind, primitive_count, mode, index_count))
    {
        return false;
    }
    if ((std::uint64_t(start_index) + std::uint64_t(index_count)) * 2 > BufferTable[IndexBuffer].ByteCount)
    {
        return Fail("the draw reads indices past the end of the index buffer");
    }
    if (!CheckVertexRange(std::int64_t(base_vertex) + minimum_index,
                          std::int64_t(base_vertex) + minimum_index + std::int64_t(vertex_count) - 1))
    {
        return false;
    }
    if (IsDrawSkipped())
    {
        return true;
    }
    BindVertexArray(GetStreamKey());
    glDrawElementsBaseVertex(mode, index_count, GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void *>(std::uintptr_t(start_index) * 2), base_vertex);
    return true;
}

bool HOST_GL_DEVICE::CheckVertexRange(std::int64_t first_vertex, std::int64_t last_vertex)
{
    const DECLARATION &declaration = DeclarationTable[CurrentDeclaration];
    for (const HOST_VERTEX_ELEMENT &element : declaration.ElementTable)
    {
        static const std::uint32_t type_byte_count_table[] = {4, 8, 12, 16, 4, 4, 4, 8};
        const std::uint32_t element_byte_count =
            element.Type == HOST_VERTEX_DEC3N ? 4 : type_byte_count_table[element.Type];
        const auto found = BufferTable.find(StreamBufferTable[element.Stream]);
        if (found == BufferTable.end())
        {
            return Fail(FormatText("stream %ld has no buffer", long(element.Stream), 0));
        }
        const std::int64_t end = std::int64_t(StreamOffsetTable[element.Stream]) +
                                 last_vertex * std::int64_t(StreamStrideTable[element.Stream]) +
                                 element.Offset + element_byte_count;
        if (first_vertex < 0 || end > std::int64_t(found->second.ByteCount))
        {
            return Fail(FormatText("the draw reads past the end of stream %ld", long(element.Stream), 0));
        }
    }
    return true;
}

void HOST_GL_DEVICE::StreamBytes(GLuint buffer, const void *bytes, std::size_t byte_count)
{
    // New storage with the bytes in one call: a write into storage a queued draw still reads
    // would make the GL finish that draw first.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(byte_count), bytes, GL_STREAM_DRAW);
}

bool HOST_GL_DEVICE::DrawPrimitiveUser(std::uint32_t kind, std::uint32_t primitive_count,
                                       const void *vertices, std::uint32_t stride)
{
    GLenum mode = 0;
    GLsizei vertex_count = 0;
    if (!CheckLock() || primitive_count == 0)
    {
        return primitive_count == 0 && LockOwner.load() == std::this_thread::get_id();
    }
    if (!PrepareDraw(kind, primitive_count, mode, vertex_count))
    {
        return false;
    }
    if (IsDrawSkipped())
    {
        return true;
    }
    if (StreamingVertexBuffer == 0)
    {
        glGenBuffers(1, &StreamingVertexBuffer);
    }
    StreamBytes(StreamingVertexBuffer, vertices, std::size_t(vertex_count) * stride);
    VERTEX_ARRAY_KEY key;
    std::memset(&key, 0, sizeof(key));
    key.Declaration = CurrentDeclaration;
    key.StreamBuffer[0] = StreamingVertexBuffer;
    key.StreamStride[0] = stride;
    BindVertexArray(key);
    glDrawArrays(mode, 0, vertex_count);
    return true;
}

bool HOST_GL_DEVICE::DrawIndexedPrimitiveUser(std::uint32_t kind, std::uint32_t minimum_index,
                                              std::uint32_t vertex_count, std::uint32_t primitive_count,
                                              const void *indices, std::uint32_t index_format,
                                              const void *vertices, std::uint32_t stride)
{
    GLenum mode = 0;
    GLsizei index_count = 0;
    if (!CheckLock() || primitive_count == 0)
    {
        return primitive_count == 0 && LockOwner.load() == std::this_thread::get_id();
    }
    if (index_format != HOST_FORMAT_INDEX16 && index_format != HOST_FORMAT_INDEX32)
    {
        return Fail(FormatText("index format %ld is not known", long(index_format), 0));
    }
    if (!PrepareDraw(kind, primitive_count, mode, index_count))
    {
        return false;
    }
    if (IsDrawSkipped())
    {
        return true;
    }
    if (StreamingVertexBuffer == 0)
    {
        glGenBuffers(1, &StreamingVertexBuffer);
        glGenBuffers(1, &StreamingIndexBuffer);
    }
    else if (StreamingIndexBuffer == 0)
    {
        glGenBuffers(1, &StreamingIndexBuffer);
    }
    // The vertices below the minimum index are never read: only those from it on are copied.
    const std::size_t index_size = index_format == HOST_FORMAT_INDEX16 ? 2 : 4;
    const std::uint8_t *first_vertex =
        static_cast<const std::uint8_t *>(vertices) + std::size_t(minimum_index) * stride;
    StreamBytes(StreamingVertexBuffer, first_vertex, std::size_t(vertex_count) * stride);
    StreamBytes(StreamingIndexBuffer, indices, std::size_t(index_count) * index_size);
    VERTEX_ARRAY_KEY key;
    std::memset(&key, 0, sizeof(key));
    key.Declaration = CurrentDeclaration;
    key.StreamBuffer[0] = StreamingVertexBuffer;
    key.StreamStride[0] = stride;
    key.IndexBuffer = StreamingIndexBuffer;
    BindVertexArray(key);
    glDrawElementsBaseVertex(mode, index_count, index_size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             nullptr, -std::int32_t(minimum_index));
    return true;
}
