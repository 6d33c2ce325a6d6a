#include "HOST/DEVICE/host_gl_device.h"

#include <algorithm>
#include <cstdio>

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

HOST_GL_DEVICE::HOST_GL_DEVICE(HOST_WINDOW *window, SDL_GLContext context) : Window(window), Context(context)
{
    const GLubyte *renderer = glGetString(GL_RENDERER);
    RendererName = renderer ? reinterpret_cast<const char *>(renderer) : "";
}

HOST_GL_DEVICE::~HOST_GL_DEVICE()
{
    Enter();
    DeleteBackBuffer();
    Leave();
    SDL_GL_DeleteContext(Context);
}

bool HOST_GL_DEVICE::Start(const HOST_PRESENTATION &presentation)
{
    Enter();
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
    if (!SizeBackBuffer(width, height))
    {
        return false;
    }
    TargetBackBuffer();
    State.SetDefaults(TargetWidth, TargetHeight);
    ApplyAllStates();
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

bool HOST_GL_DEVICE::Present()
{
    if (!CheckLock())
    {
        return false;
    }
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
