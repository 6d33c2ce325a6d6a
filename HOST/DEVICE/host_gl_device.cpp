// The device's life: creation, the lock, lost device and reset, the back buffer, scenes, present,
// clears and read-back.
#include "HOST/DEVICE/host_gl_device.h"

#include "HOST/DEVICE/host_adapter_identifier.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_sdl_window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace
{
// The rectangle common to two; empty (right <= left or bottom <= top) when they do not meet.
HOST_RECTANGLE IntersectRectangles(const HOST_RECTANGLE &first, const HOST_RECTANGLE &second)
{
    // Spans 0 to 100 and 60 to 200 give 60 to 100; spans 0 to 50 and 60 to 200 give 60 to 50, the
    // reversed form that Clear takes as empty.
    return HOST_RECTANGLE{std::max(first.Left, second.Left), std::max(first.Top, second.Top),
                          std::min(first.Right, second.Right), std::min(first.Bottom, second.Bottom)};
}

// Shared by every device of the process, and atomic because it may be exchanged on one thread
// while another presents.
std::atomic<HOST_PRESENT_OBSERVER> PresentObserver{nullptr};
} // namespace

std::string HOST_GL_DEVICE::FormatText(const char *format, long first, long second)
{
    // Longer texts are cut to 159 characters and the terminator. A format that uses one number
    // simply ignores the second.
    char text[160];
    std::snprintf(text, sizeof(text), format, first, second);
    return text;
}

HOST_GL_DEVICE::HOST_GL_DEVICE(HOST_WINDOW *window, SDL_GLContext context, bool it_decodes_dxt)
    : Window(window), Context(context), ItDecodesDxt(it_decodes_dxt)
{
    // Needs the context current, as the constructor requires. A null answer becomes an empty name,
    // since a string cannot be built from null.
    const GLubyte *renderer = glGetString(GL_RENDERER);
    RendererName = renderer ? reinterpret_cast<const char *>(renderer) : "";
}

HOST_GL_DEVICE::~HOST_GL_DEVICE()
{
    // GL names can only be deleted while their context is current, so the lock is held until the
    // last of them is gone.
    Enter();
    DeleteFramebuffers(0);
    for (const auto &entry : SurfaceTable)
    {
        // A surface without a renderbuffer is a level of a texture and has no GL object of its own
        // to delete here.
        if (entry.second.Renderbuffer != 0)
        {
            glDeleteRenderbuffers(1, &entry.second.Renderbuffer);
        }
    }
    // The tables are emptied here and not left to the members' own destruction, which would run
    // after the context is deleted.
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
    // Either name may still be 0 if it was never made; glDeleteBuffers ignores zeros.
    const GLuint streaming_buffers[2] = {StreamingVertexBuffer, StreamingIndexBuffer};
    glDeleteBuffers(2, streaming_buffers);
    if (SamplerTable[0] != 0)
    {
        glDeleteSamplers(GLsizei(HOST_TEXTURE_STAGE_COUNT), SamplerTable);
    }
    DeleteBackBuffer();
    Leave();
    // Comes after Leave, which has made the context no longer current on this thread.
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
    // The mutex is recursive, so nested calls on one thread only raise LockDepth; the outermost
    // one alone makes the context current. LockDepth is touched only while the mutex is held.
    Mutex.lock();
    if (LockDepth++ == 0)
    {
        LockOwner = std::this_thread::get_id();
        SDL_GL_MakeCurrent(GetHostSdlWindow(Window), Context);
    }
}

void HOST_GL_DEVICE::Leave()
{
    // A thread that does not own the lock gets no effect, since unlocking a mutex it does not hold
    // would be undefined. LockOwner is atomic because this test runs without the mutex.
    if (LockOwner.load() != std::this_thread::get_id())
    {
        return;
    }
    if (--LockDepth == 0)
    {
        // The context is released before the mutex: it can be current on one thread at a time, and
        // the next owner makes it current as soon as it gets in. The default identifier then
        // matches no running thread.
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
        // Takes one lost answer per call, even when several threads ask at once; a failed exchange
        // reloads count and tries again. Armed with 2, the calls answer lost, lost, then not reset
        // until Reset succeeds, then OK.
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
    // A failed reset leaves both values alone, so TestCooperativeLevel goes on reporting that the
    // device waits.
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
    // Refused before the window or any GL object is touched, so the former presentation stays in
    // force.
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
        // The zero format leaves the pixel format open for SDL to choose.
        SDL_DisplayMode wanted_mode{0, width, height, presentation.RefreshRate, nullptr};
        SDL_DisplayMode mode;
        // The mode is set before the switch so that the window enters full screen with it. The
        // closest mode may be larger than the size asked for; the back buffer keeps the asked size
        // and Present stretches it.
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
    // Recorded only once the switch has worked, as the next windowed presentation uses it to
    // decide whether there is full screen to leave.
    ItIsFullScreen = presentation.ItIsFullScreen;
    // Only two zeros stand for the client size; 0 x 480 is refused by the check below.
    if (width == 0 && height == 0)
    {
        GetHostWindowClientSize(Window, width, height);
    }
    if (width <= 0 || height <= 0)
    {
        return Fail(FormatText("a back buffer of %ld x %ld cannot be made", width, height));
    }
    // Framebuffers go before the depth renderbuffer that may be attached to them, and both go
    // because their size followed the former back buffer.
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
    // The target comes first because the default state is built from TargetWidth and TargetHeight;
    // only then can the states be sent.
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
    // Dropping the former buffer first leaves BackFramebuffer at 0, which already means the
    // window's own framebuffer when the sizes agree.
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
    // On refusal the partly made objects are deleted and the default framebuffer is bound, so no
    // half-built back buffer stays in use.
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
    // The framebuffer and its two renderbuffers are made and deleted together, so this one name
    // tells whether any exist.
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
    // A BackFramebuffer of 0 binds the window's default framebuffer, so both kinds of back buffer
    // take the same path.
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
    // Scenes do not nest, and opening one does no GL work; the flag only keeps BeginScene and
    // EndScene paired.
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
    // Loaded once into a local, so a change of observer on another thread cannot fall between the
    // test and the call.
    if (const HOST_PRESENT_OBSERVER observer = PresentObserver.load())
        observer(*this);
    // A frame whose draws are dropped is never seen.
    if (AreHostDrawsSkipped())
        return true;
    // A blit obeys the scissor test, which would cut the stretched frame, so the test is off
    // meanwhile. A 640 x 480 buffer in a 1280 x 960 window is doubled each way. The target binding
    // and scissor are put back afterwards for the draws that follow.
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
    // glClear ignores the viewport but obeys the scissor box, so the viewport is turned into a
    // box, narrowed by the device's scissor rectangle when that test is on.
    HOST_RECTANGLE rectangle{std::int32_t(viewport.X), std::int32_t(viewport.Y),
                             std::int32_t(viewport.X + viewport.Width),
                             std::int32_t(viewport.Y + viewport.Height)};
    if (State.RenderStateTable[HOST_RENDER_STATE_SCISSOR_TEST_ENABLE] != 0)
    {
        rectangle = IntersectRectangles(rectangle, State.ScissorRectangle);
    }
    // Nothing to clear counts as success, and returning here leaves the GL state untouched.
    if (rectangle.Right <= rectangle.Left || rectangle.Bottom <= rectangle.Top || flags == 0 ||
        AreHostDrawsSkipped())
    {
        return true;
    }
    glEnable(GL_SCISSOR_TEST);
    SetGlScissor(rectangle);
    GLbitfield buffer_bits = 0;
    if ((flags & HOST_CLEAR_TARGET) != 0)
    {
        // Write masks limit glClear too, so each buffer's mask is opened before it is cleared,
        // whatever the render states say.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The color is packed as alpha, red, green, blue from the top byte down: 0x80FF0000 gives
        // red 1.0, green and blue 0, alpha 128 / 255, about 0.5.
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
        // Stencil has 8 bits, so only the low byte counts: 0x1FF clears to 0xFF.
        glClearStencil(GLint(stencil & 0xFF));
        buffer_bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(buffer_bits);
    // Sends the device's own masks and scissor test again, since the clear overrode them in the GL
    // without changing State.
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
    // Four bytes per pixel, so 640 x 480 needs 1,228,800. The product is taken in size_t to keep
    // large sizes from overflowing 32 bits.
    if (byte_count < std::size_t(BackBufferWidth) * std::size_t(BackBufferHeight) * 4)
    {
        return Fail(
            FormatText("a read-back of %ld x %ld pixels needs more room", BackBufferWidth, BackBufferHeight));
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, BackFramebuffer);
    // The color buffer goes by a different name in a made framebuffer than in the window's default
    // one.
    glReadBuffer(BackFramebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Each pixel arrives as blue, green, red, alpha bytes. Rows of four-byte pixels always meet
    // the pack alignment of 4, so they follow each other without padding.
    glReadPixels(0, 0, BackBufferWidth, BackBufferHeight, GL_BGRA, GL_UNSIGNED_BYTE, bytes);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, TargetFramebuffer);
    return true;
}
