#pragma once

#include "HOST/DEVICE/host_device_state.h"
#include "HOST/DEVICE/host_gl_program.h"
#include "HOST/DEVICE/host_gl_texture.h"

#include <epoxy/gl.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

struct HOST_WINDOW;

// The device over an OpenGL 3.3 core context (HOST/DEVICE/host_gl_adapter.h makes it). The back
// buffer is the window's default framebuffer while their sizes agree, else a framebuffer of
// the device's that Present stretches into the window. Its sources, by concern: host_gl_device.cpp
// (lock, reset, back buffer, scenes, clears), then _states, _textures, _surfaces, _buffers,
// _programs and _draws.
class HOST_GL_DEVICE : public HOST_DEVICE
{
public:
    // Takes over the context, current on the calling thread, which does not hold the lock. DXT
    // levels are decoded on the processor when it_decodes_dxt is set.
    HOST_GL_DEVICE(HOST_WINDOW *window, void *context, bool it_decodes_dxt);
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
    // A whole level goes to the GL straight from the bytes; anything else as a lock does.
    bool FillTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                          const void *bytes, std::uint32_t byte_count) override;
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
    bool CreateVertexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                            HOST_BUFFER_HANDLE &buffer) override;
    bool CreateIndexBuffer(std::uint32_t byte_count, bool it_is_dynamic, HOST_BUFFER_HANDLE &buffer) override;
    bool LockBuffer(HOST_BUFFER_HANDLE buffer, std::uint32_t offset, std::uint32_t byte_count,
                    std::uint32_t flags, void *&bytes) override;
    bool UnlockBuffer(HOST_BUFFER_HANDLE buffer) override;
    bool ReleaseBuffer(HOST_BUFFER_HANDLE buffer) override;
    bool CreateVertexDeclaration(const HOST_VERTEX_ELEMENT *elements, std::uint32_t element_count,
                                 HOST_DECLARATION_HANDLE &declaration) override;
    bool ReleaseVertexDeclaration(HOST_DECLARATION_HANDLE declaration) override;
    bool SetVertexDeclaration(HOST_DECLARATION_HANDLE declaration) override;
    bool SetStreamSource(std::uint32_t stream, HOST_BUFFER_HANDLE buffer, std::uint32_t offset,
                         std::uint32_t stride) override;
    bool SetIndices(HOST_BUFFER_HANDLE buffer) override;
    bool CreateProgram(const char *name, const char *vertex_source, const char *fragment_source,
                       HOST_PROGRAM_HANDLE &program) override;
    bool ReleaseProgram(HOST_PROGRAM_HANDLE program) override;
    bool SetProgram(HOST_PROGRAM_HANDLE program) override;
    std::int32_t GetUniformLocation(HOST_PROGRAM_HANDLE program, const char *name) override;
    bool SetUniformFloats(HOST_PROGRAM_HANDLE program, std::int32_t location, const float *values,
                          std::uint32_t count) override;
    bool SetUniformIntegers(HOST_PROGRAM_HANDLE program, std::int32_t location, const std::int32_t *values,
                            std::uint32_t count) override;
    bool DrawPrimitive(std::uint32_t kind, std::uint32_t start_vertex,
                       std::uint32_t primitive_count) override;
    bool DrawIndexedPrimitive(std::uint32_t kind, std::int32_t base_vertex, std::uint32_t minimum_index,
                              std::uint32_t vertex_count, std::uint32_t start_index,
                              std::uint32_t primitive_count) override;
    bool DrawPrimitiveUser(std::uint32_t kind, std::uint32_t primitive_count, const void *vertices,
                           std::uint32_t stride) override;
    bool DrawIndexedPrimitiveUser(std::uint32_t kind, std::uint32_t minimum_index, std::uint32_t vertex_count,
                                  std::uint32_t primitive_count, const void *indices,
                                  std::uint32_t index_format, const void *vertices,
                                  std::uint32_t stride) override;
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

    // A vertex or index buffer: its GL buffer, and the copy in memory of a dynamic one.
    struct BUFFER
    {
        GLuint Name;
        bool ItHoldsIndices;
        bool ItIsDynamic;
        std::uint32_t ByteCount;
        std::vector<std::uint8_t> Copy;
        bool ItIsLocked;
        std::uint32_t LockOffset;
        std::uint32_t LockByteCount;
        std::uint32_t LockFlags;
        std::vector<std::uint8_t> LockBytes; // a static buffer's locked bytes
    };

    // A vertex declaration: its elements with their attribute locations.
    struct DECLARATION
    {
        std::vector<HOST_VERTEX_ELEMENT> ElementTable;
        std::vector<GLuint> LocationTable;
        HOST_GL_ATTRIBUTE_SET Attributes;
    };

    // What a vertex array object is made of: a declaration and the GL buffers, offsets and
    // strides of the streams and indices it reads.
    struct VERTEX_ARRAY_KEY
    {
        HOST_DECLARATION_HANDLE Declaration;
        GLuint StreamBuffer[HOST_VERTEX_STREAM_COUNT];
        std::uint32_t StreamOffset[HOST_VERTEX_STREAM_COUNT];
        std::uint32_t StreamStride[HOST_VERTEX_STREAM_COUNT];
        GLuint IndexBuffer;

        bool operator<(const VERTEX_ARRAY_KEY &other) const;
    };

    // The text of a failure, its format given two numbers.
    static std::string FormatText(const char *format, long first, long second);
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
    // The entry of a handle in one of the device's tables; null, with "<kind> <handle> does not
    // exist" kept as the failure, for none.
    template <typename TABLE>
    typename TABLE::mapped_type *FindEntry(TABLE &table, std::uint32_t handle, const char *kind)
    {
        const auto found = table.find(handle);
        if (found != table.end())
            return &found->second;
        Fail(std::string(kind) + " " + std::to_string(handle) + " does not exist");
        return nullptr;
    }
    // The texture of a handle; null, with the failure kept, for none.
    HOST_GL_TEXTURE *FindTexture(HOST_TEXTURE_HANDLE texture)
    {
        const std::unique_ptr<HOST_GL_TEXTURE> *entry = FindEntry(TextureTable, texture, "texture");
        return entry != nullptr ? entry->get() : nullptr;
    }
    // The surface of a handle (not the back buffer's); null, with the failure kept, for none.
    const SURFACE *FindSurface(HOST_SURFACE_HANDLE surface)
    {
        return FindEntry(SurfaceTable, surface, "surface");
    }
    // The program of a handle; null, with the failure kept, for none.
    HOST_GL_PROGRAM *FindProgram(HOST_PROGRAM_HANDLE program)
    {
        const std::unique_ptr<HOST_GL_PROGRAM> *entry = FindEntry(ProgramTable, program, "program");
        return entry != nullptr ? entry->get() : nullptr;
    }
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
    bool CreateBuffer(std::uint32_t byte_count, bool it_is_dynamic, bool it_holds_indices,
                      HOST_BUFFER_HANDLE &buffer);
    // The buffer of a handle; null, with the failure kept, for none.
    BUFFER *FindBuffer(HOST_BUFFER_HANDLE buffer) { return FindEntry(BufferTable, buffer, "buffer"); }
    // Deletes the vertex array objects that read a GL buffer or a declaration.
    void DeleteVertexArrays(GLuint buffer_name, HOST_DECLARATION_HANDLE declaration);
    // Binds the vertex array object of the key, made on first use.
    void BindVertexArray(const VERTEX_ARRAY_KEY &key);
    // The key of the streams and indices set.
    VERTEX_ARRAY_KEY GetStreamKey() const;
    // Makes the program of the draws current with its uniforms; false with the reason.
    bool PrepareDraw(std::uint32_t kind, std::uint32_t primitive_count, GLenum &mode, GLsizei &vertex_count);
    // True when every stream the declaration reads holds the vertices first to last; else
    // keeps the failure.
    bool CheckVertexRange(std::int64_t first_vertex, std::int64_t last_vertex);
    // Writes bytes into a streaming buffer, orphaning its former storage.
    void StreamBytes(GLuint buffer, const void *bytes, std::size_t byte_count);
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
    void *Context; // SDL_GLContext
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
    std::unordered_map<HOST_BUFFER_HANDLE, BUFFER> BufferTable;
    std::unordered_map<HOST_DECLARATION_HANDLE, DECLARATION> DeclarationTable;
    std::unordered_map<HOST_PROGRAM_HANDLE, std::unique_ptr<HOST_GL_PROGRAM>> ProgramTable;
    std::map<VERTEX_ARRAY_KEY, GLuint> VertexArrayTable;
    std::unique_ptr<HOST_GL_PROGRAM> FlatColorProgram;
    HOST_DECLARATION_HANDLE CurrentDeclaration = 0;
    HOST_PROGRAM_HANDLE CurrentProgram = 0;
    HOST_BUFFER_HANDLE StreamBufferTable[HOST_VERTEX_STREAM_COUNT] = {};
    std::uint32_t StreamOffsetTable[HOST_VERTEX_STREAM_COUNT] = {};
    std::uint32_t StreamStrideTable[HOST_VERTEX_STREAM_COUNT] = {};
    HOST_BUFFER_HANDLE IndexBuffer = 0;
    GLuint StreamingVertexBuffer = 0; // user-memory draws' vertices
    GLuint StreamingIndexBuffer = 0;  // user-memory draws' indices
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
