#pragma once

#include "HOST/DEVICE/host_device_state.h"
#include "HOST/WINDOW/host_sdl_window.h"

#include <epoxy/gl.h>

#include <atomic>
#include <mutex>
#include <thread>

// The device over an OpenGL 3.3 core context (HOST/DEVICE/host_gl_adapter.h makes it). The back
// buffer is the window's default framebuffer while their sizes agree, else a framebuffer of
// the device's that Present stretches into the window.
class HOST_GL_DEVICE : public HOST_DEVICE
{
public:
    // Takes over the context, current on the calling thread, which does not hold the lock.
    HOST_GL_DEVICE(HOST_WINDOW *window, SDL_GLContext context);
    // Deletes every GL object and the context.
    ~HOST_GL_DEVICE() override;

    // Sizes the back buffer and sets every state for the first time; false when it cannot.
    bool Start(const HOST_PRESENTATION &presentation);

    void Enter() override;
    void Leave() override;
    std::int32_t TestCooperativeLevel() override;
    void ArmLostDeviceTest(std::int32_t lost_answer_count) override;
    bool Reset(const HOST_PRESENTATION &presentation) override;
    void GetBackBufferSize(std::int32_t &width, std::int32_t &height) const override;
    void GetAdapterIdentifier(HOST_ADAPTER_IDENTIFIER &identifier) const override;
    bool BeginScene() override;
    bool EndScene() override;
    bool Present() override;
    bool Clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil) override;
    bool ReadBackBuffer(void *bytes, std::size_t byte_count) override;
    bool SetViewport(const HOST_VIEWPORT &viewport) override;
    void GetViewport(HOST_VIEWPORT &viewport) const override;
    bool SetScissorRectangle(const HOST_RECTANGLE &rectangle) override;
    void GetScissorRectangle(HOST_RECTANGLE &rectangle) const override;
    bool SetRenderState(std::uint32_t state, std::uint32_t value) override;
    std::uint32_t GetRenderState(std::uint32_t state) const override;
    bool SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) override;
    std::uint32_t GetTextureStageState(std::uint32_t stage, std::uint32_t type) const override;
    bool SetTransform(std::uint32_t kind, const HOST_MATRIX &matrix) override;
    bool GetTransform(std::uint32_t kind, HOST_MATRIX &matrix) const override;

private:
    // True when the calling thread holds the device lock; else keeps the failure.
    bool CheckLock();
    // Switches the window's mode and sizes the back buffer as the presentation says.
    bool ApplyPresentation(const HOST_PRESENTATION &presentation);
    // Makes or drops the device's own back buffer so that it has the size.
    bool SizeBackBuffer(std::int32_t width, std::int32_t height);
    void DeleteBackBuffer();
    // Makes the back buffer the render target.
    void TargetBackBuffer();
    // Sends every state to the GL.
    void ApplyAllStates();
    // Sends one render state to the GL.
    void ApplyRenderState(std::uint32_t state);
    void ApplyCullMode();
    void ApplyViewport();
    void ApplyScissor();
    // Sets the GL scissor box to a rectangle of the render target.
    void SetGlScissor(const HOST_RECTANGLE &rectangle);

    HOST_WINDOW *Window;
    SDL_GLContext Context;
    std::recursive_mutex Mutex;
    std::int32_t LockDepth = 0;
    std::atomic<std::thread::id> LockOwner;

    std::int32_t BackBufferWidth = 0;
    std::int32_t BackBufferHeight = 0;
    GLuint BackFramebuffer = 0; // 0 while the default framebuffer is the back buffer
    GLuint BackColorRenderbuffer = 0;
    GLuint BackDepthRenderbuffer = 0;
    bool ItIsFullScreen = false;

    // The render target: its framebuffer, size, and whether it is a surface (rows from the
    // top stored first) rather than the back buffer.
    GLuint TargetFramebuffer = 0;
    std::int32_t TargetWidth = 0;
    std::int32_t TargetHeight = 0;
    bool ItTargetsSurface = false;

    std::atomic<std::int32_t> LostAnswerCount{0};
    std::atomic<bool> ItWaitsForReset{false};
    bool ItIsInScene = false;
    std::string RendererName;
    HOST_DEVICE_STATE State;
};
