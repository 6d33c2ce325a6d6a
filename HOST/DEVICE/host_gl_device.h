#pragma once

#include "HOST/DEVICE/host_device_state.h"
#include "HOST/DEVICE/host_gl_texture.h"
#include "HOST/WINDOW/host_sdl_window.h"

#include <epoxy/gl.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

// The device over an OpenGL 3.3 core context (HOST/DEVICE/host_gl_adapter.h makes it). The back
// buffer is the window's default framebuffer while their sizes agree, else a framebuffer of
// the device's that Present stretches into the window.
class HOST_GL_DEVICE : public HOST_DEVICE
{
public:
    // Takes over the context, current on the calling thread, which does not hold the lock. DXT
    // levels are decoded on the processor when it_decodes_dxt is set.
    HOST_GL_DEVICE(HOST_WINDOW *window, SDL_GLContext context, bool it_decodes_dxt);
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
    bool CreateTexture(std::int32_t width, std::int32_t height, std::int32_t level_count, std::uint32_t usage,
                       std::uint32_t format, HOST_TEXTURE_HANDLE &texture) override;
    bool CreateCubeTexture(std::int32_t edge, std::int32_t level_count, std::uint32_t usage,
                           std::uint32_t format, HOST_TEXTURE_HANDLE &texture) override;
    bool ReleaseTexture(HOST_TEXTURE_HANDLE texture) override;
    std::int32_t GetTextureLevelCount(HOST_TEXTURE_HANDLE texture) const override;
    bool LockTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level, void *&bytes,
                          std::uint32_t &byte_count) override;
    bool UnlockTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level) override;
    bool SetTexture(std::uint32_t stage, HOST_TEXTURE_HANDLE texture) override;
    bool SetSamplerState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) override;
    std::uint32_t GetSamplerState(std::uint32_t stage, std::uint32_t type) const override;
    bool GetTextureSurface(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                           HOST_SURFACE_HANDLE &surface) override;
    bool CreateDepthStencilSurface(std::int32_t width, std::int32_t height, std::uint32_t format,
                                   HOST_SURFACE_HANDLE &surface) override;
    bool ReleaseSurface(HOST_SURFACE_HANDLE surface) override;
    HOST_SURFACE_HANDLE GetRenderTarget() const override;
    bool SetRenderTarget(HOST_SURFACE_HANDLE surface) override;
    HOST_SURFACE_HANDLE GetDepthStencilSurface() const override;
    bool SetDepthStencilSurface(HOST_SURFACE_HANDLE surface) override;
    bool ColorFill(HOST_SURFACE_HANDLE surface, std::uint32_t color) override;
    bool ReadSurface(HOST_SURFACE_HANDLE surface, void *bytes, std::size_t byte_count) override;
    bool SetRenderState(std::uint32_t state, std::uint32_t value) override;
    std::uint32_t GetRenderState(std::uint32_t state) const override;
    bool SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) override;
    std::uint32_t GetTextureStageState(std::uint32_t stage, std::uint32_t type) const override;
    bool SetTransform(std::uint32_t kind, const HOST_MATRIX &matrix) override;
    bool GetTransform(std::uint32_t kind, HOST_MATRIX &matrix) const override;

    // The GL name of a texture; 0 for no texture.
    GLuint GetGlTextureName(HOST_TEXTURE_HANDLE texture) const;

private:
    // A surface: a level and face of a texture, or a renderbuffer.
    struct SURFACE
    {
        HOST_TEXTURE_HANDLE Texture;
        std::uint32_t Face;
        std::int32_t Level;
        GLuint Renderbuffer;
        const HOST_TEXTURE_FORMAT *Format;
        std::int32_t Width;
        std::int32_t Height;
    };

    // True when the calling thread holds the device lock; else keeps the failure.
    bool CheckLock();
    // Switches the window's mode and sizes the back buffer as the presentation says.
    bool ApplyPresentation(const HOST_PRESENTATION &presentation);
    // Makes or drops the device's own back buffer so that it has the size.
    bool SizeBackBuffer(std::int32_t width, std::int32_t height);
    void DeleteBackBuffer();
    // Makes the back buffer the render target.
    void TargetBackBuffer();
    bool CreateAnyTexture(bool it_is_cube, std::int32_t width, std::int32_t height, std::int32_t level_count,
                          std::uint32_t usage, std::uint32_t format, HOST_TEXTURE_HANDLE &texture);
    // The texture of a handle; null, with the failure kept, for none.
    HOST_GL_TEXTURE *FindTexture(HOST_TEXTURE_HANDLE texture);
    // The surface of a handle (not the back buffer's); null, with the failure kept, for none.
    const SURFACE *FindSurface(HOST_SURFACE_HANDLE surface);
    // Attaches a surface to the bound framebuffer.
    void AttachSurface(GLenum attachment, const SURFACE &surface);
    // The framebuffer of a colour and a depth surface, made on first use; false when the GL
    // calls it incomplete.
    bool GetFramebuffer(HOST_SURFACE_HANDLE color_surface, HOST_SURFACE_HANDLE depth_surface,
                        GLuint &framebuffer);
    // Deletes the framebuffers made with a surface (every one for 0).
    void DeleteFramebuffers(HOST_SURFACE_HANDLE surface);
    // Binds the framebuffer of the render target and depth surface, covers it with viewport and
    // scissor rectangle.
    bool TargetSurfaces(HOST_SURFACE_HANDLE color_surface, HOST_SURFACE_HANDLE depth_surface);
    // Makes the sampler objects of the stages with their default states.
    void CreateSamplers();
    void ApplySamplerState(std::uint32_t stage, std::uint32_t type);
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

    bool ItDecodesDxt;
    std::uint32_t NextHandle = 16;
    std::unordered_map<HOST_TEXTURE_HANDLE, std::unique_ptr<HOST_GL_TEXTURE>> TextureTable;
    std::unordered_map<HOST_SURFACE_HANDLE, SURFACE> SurfaceTable;
    std::map<std::pair<HOST_SURFACE_HANDLE, HOST_SURFACE_HANDLE>, GLuint> FramebufferTable;
    GLuint SurfaceDepthRenderbuffer = 0; // the back buffer's depth for surfaces drawn with it
    HOST_SURFACE_HANDLE RenderTargetSurface = HOST_BACK_BUFFER_SURFACE;
    HOST_SURFACE_HANDLE DepthSurface = HOST_BACK_BUFFER_DEPTH_SURFACE;
    HOST_TEXTURE_HANDLE StageTextureTable[HOST_TEXTURE_STAGE_COUNT] = {};
    GLenum StageTargetTable[HOST_TEXTURE_STAGE_COUNT] = {};
    GLuint SamplerTable[HOST_TEXTURE_STAGE_COUNT] = {};
    std::uint32_t SamplerStateTable[HOST_TEXTURE_STAGE_COUNT][HOST_SAMPLER_STATE_COUNT] = {};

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
