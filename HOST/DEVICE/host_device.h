#pragma once

#include "HOST/DEVICE/host_device_codes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>

// How the device presents: the back buffer and the window mode.
struct HOST_PRESENTATION
{
    std::int32_t BackBufferWidth = 0;  // 0: the window's client width (windowed only)
    std::int32_t BackBufferHeight = 0; // 0: the window's client height (windowed only)
    std::uint32_t BackBufferFormat = HOST_FORMAT_A8R8G8B8;
    std::uint32_t DepthStencilFormat = HOST_FORMAT_D24S8;
    bool ItIsFullScreen = false;
    std::int32_t RefreshRate = 0; // full screen only, in Hz; 0 for the display's choice
};

// The part of the render target drawn into; rows count from the target's top row.
struct HOST_VIEWPORT
{
    std::uint32_t X;
    std::uint32_t Y;
    std::uint32_t Width;
    std::uint32_t Height;
    float MinZ;
    float MaxZ;
};

// A rectangle of pixels, right and bottom excluded; rows count from the target's top row.
struct HOST_RECTANGLE
{
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;
};

// A 4 x 4 matrix of rows (Value[row * 4 + column]) for row vectors: v' = v * M.
struct HOST_MATRIX
{
    float Value[16];
};

// What identifies the display adapter (host_adapter_identifier.h).
struct HOST_ADAPTER_IDENTIFIER;

// A texture of the device; 0 names none.
typedef std::uint32_t HOST_TEXTURE_HANDLE;
// A surface drawn into: a level of a render-target or depth texture, a depth-stencil surface,
// or the back buffer's; 0 names none.
typedef std::uint32_t HOST_SURFACE_HANDLE;

// A vertex or index buffer of the device; 0 names none.
typedef std::uint32_t HOST_BUFFER_HANDLE;
// A vertex declaration of the device; 0 names none.
typedef std::uint32_t HOST_DECLARATION_HANDLE;
// A GLSL program of the device; 0 names the built-in flat-colour program.
typedef std::uint32_t HOST_PROGRAM_HANDLE;

// One element of a vertex declaration.
struct HOST_VERTEX_ELEMENT
{
    std::uint16_t Stream;
    std::uint16_t Offset; // bytes from the start of the stream's vertex
    std::uint8_t Type;    // HOST_VERTEX_ types
    std::uint8_t Usage;   // HOST_VERTEX_ usages
    std::uint8_t UsageIndex;
};

// The back buffer's colour and depth-stencil surfaces, which live as long as the device.
constexpr HOST_SURFACE_HANDLE HOST_BACK_BUFFER_SURFACE = 1;
constexpr HOST_SURFACE_HANDLE HOST_BACK_BUFFER_DEPTH_SURFACE = 2;

struct HOST_DEVICE_LIFE;

// The 3D device the graphic system draws through, in its own vocabulary: the format, state and
// comparison codes are the numbers of HOST/DEVICE/host_device_codes.h. Every call answers
// whether it succeeded; GetErrorText says why the last one failed.
//
// The device lock: one thread at a time uses the device, between its Enter and Leave, which
// nest. Drawing, clearing, presenting and reading back need the lock; Reset and the
// destructor take it themselves.
class HOST_DEVICE
{
public:
    HOST_DEVICE();
    HOST_DEVICE(const HOST_DEVICE &) = delete;
    HOST_DEVICE &operator=(const HOST_DEVICE &) = delete;
    virtual ~HOST_DEVICE();

    // Why the last call that failed failed.
    const char *GetErrorText() const;
    // The device's life (host_device_life.h), which ends as the device is destroyed, with every
    // resource it made.
    const HOST_DEVICE_LIFE &GetLife() const { return *Life; }

    // Takes the device lock, waiting while another thread holds it; the thread's outermost
    // Enter makes the device usable on it.
    virtual void Enter() = 0;
    // Gives back one Enter of this thread; the outermost releases the device from the thread.
    virtual void Leave() = 0;

    // HOST_DEVICE_OK while the device can draw, HOST_DEVICE_LOST while it cannot,
    // HOST_DEVICE_NOT_RESET once it waits for a Reset.
    virtual std::int32_t TestCooperativeLevel() = 0;
    // Test hook: the next count tests answer LOST, the following ones NOT_RESET until Reset.
    virtual void ArmLostDeviceTest(std::int32_t lost_answer_count) = 0;
    // Sizes the back buffer and switches full screen as the presentation says; render states,
    // viewport and scissor rectangle go back to their defaults; every resource survives.
    virtual bool Reset(const HOST_PRESENTATION &presentation) = 0;
    // Gives the back buffer's size in pixels.
    virtual void GetBackBufferSize(std::int32_t &width, std::int32_t &height) const = 0;
    // Identifies the adapter the device runs on.
    virtual void GetAdapterIdentifier(HOST_ADAPTER_IDENTIFIER &identifier) const = 0;

    // Opens the scene; false when one is open already.
    virtual bool BeginScene() = 0;
    // Closes the scene; false when none is open.
    virtual bool EndScene() = 0;
    // Shows the back buffer; its content is undefined afterwards.
    virtual bool Present() = 0;
    // Clears the viewport (cut by the scissor rectangle while that test is on): the colour
    // (0xAARRGGBB), depth and stencil as the HOST_CLEAR_ flags say, whatever the write masks.
    virtual bool Clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil) = 0;
    // Copies the back buffer before Present: B, G, R, A bytes per pixel, row 0 the bottom row
    // of the screen; byte_count must hold width x height x 4.
    virtual bool ReadBackBuffer(void *bytes, std::size_t byte_count) = 0;

    // Sets the viewport; false when it leaves the render target.
    virtual bool SetViewport(const HOST_VIEWPORT &viewport) = 0;
    // Gives the viewport.
    virtual void GetViewport(HOST_VIEWPORT &viewport) const = 0;
    // Sets the scissor rectangle, used while HOST_RENDER_STATE_SCISSOR_TEST_ENABLE is on.
    virtual bool SetScissorRectangle(const HOST_RECTANGLE &rectangle) = 0;
    // Gives the scissor rectangle.
    virtual void GetScissorRectangle(HOST_RECTANGLE &rectangle) const = 0;
    // Creates a texture of the size with levels (0: a full chain down to 1 x 1) of the format.
    // A HOST_USAGE_MANAGED texture is filled through level locks; a render-target or depth one
    // has one level, drawn into through its surface. Needs the lock; false, and nothing made,
    // when the GL cannot take the size, format or level count.
    virtual bool CreateTexture(std::int32_t width, std::int32_t height, std::int32_t level_count,
                               std::uint32_t usage, std::uint32_t format, HOST_TEXTURE_HANDLE &texture) = 0;
    // Creates a cube texture of six square faces, as CreateTexture does.
    virtual bool CreateCubeTexture(std::int32_t edge, std::int32_t level_count, std::uint32_t usage,
                                   std::uint32_t format, HOST_TEXTURE_HANDLE &texture) = 0;
    // Releases a texture with its surfaces; a stage it is bound to is left empty. Needs the lock.
    virtual bool ReleaseTexture(HOST_TEXTURE_HANDLE texture) = 0;
    // The number of levels of a texture; 0 for no texture.
    virtual std::int32_t GetTextureLevelCount(HOST_TEXTURE_HANDLE texture) const = 0;
    // Locks a level of a managed texture (face 0, or a cube face): bytes points to the level's
    // bytes, tightly packed, row 0 first (the top row, v = 0), which the caller may change until
    // the unlock. They hold the level as last uploaded, or anything before the first upload.
    virtual bool LockTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                                  void *&bytes, std::uint32_t &byte_count) = 0;
    // Uploads a locked level unchanged and unlocks it. Needs the lock.
    virtual bool UnlockTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level) = 0;
    // Fills a managed level with the bytes, laid out as a lock gives them, from the level's start:
    // a lock, one copy and the unlock. False when the level cannot be locked or the bytes are
    // more than it holds. Needs the lock.
    virtual bool FillTextureLevel(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                                  const void *bytes, std::uint32_t byte_count)
    {
        void *level_bytes = nullptr;
        std::uint32_t level_byte_count = 0;
        if (!LockTextureLevel(texture, face, level, level_bytes, level_byte_count))
        {
            return false;
        }
        const bool it_fits = byte_count <= level_byte_count;
        if (it_fits)
        {
            std::memcpy(level_bytes, bytes, byte_count);
        }
        return UnlockTextureLevel(texture, face, level) && it_fits;
    }
    // Binds a texture to a sampler stage; 0 leaves the stage empty.
    virtual bool SetTexture(std::uint32_t stage, HOST_TEXTURE_HANDLE texture) = 0;
    // Sets a sampler state of a stage (HOST_SAMPLER_); false for a value it cannot take.
    virtual bool SetSamplerState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) = 0;
    // Gives a sampler state of a stage; 0 for an unknown one.
    virtual std::uint32_t GetSamplerState(std::uint32_t stage, std::uint32_t type) const = 0;

    // Gives the surface of a level (and cube face) of a render-target or depth texture; the
    // GL's framebuffer completeness is checked here.
    virtual bool GetTextureSurface(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                                   HOST_SURFACE_HANDLE &surface) = 0;
    // Creates a depth-stencil surface that is no texture. Needs the lock.
    virtual bool CreateDepthStencilSurface(std::int32_t width, std::int32_t height, std::uint32_t format,
                                           HOST_SURFACE_HANDLE &surface) = 0;
    // Releases a surface; a render target or depth surface in use goes back to the back
    // buffer's. The back buffer's surfaces stay. Needs the lock.
    virtual bool ReleaseSurface(HOST_SURFACE_HANDLE surface) = 0;
    // The colour surface drawn into (render target 0).
    virtual HOST_SURFACE_HANDLE GetRenderTarget() const = 0;
    // Draws into a colour surface from now on; viewport and scissor rectangle cover it whole.
    virtual bool SetRenderTarget(HOST_SURFACE_HANDLE surface) = 0;
    // The depth-stencil surface drawn into.
    virtual HOST_SURFACE_HANDLE GetDepthStencilSurface() const = 0;
    // Uses a depth-stencil surface from now on (0: none). With the back buffer as render target
    // and a depth surface of a texture, no colour buffer is drawn into: the depth surface is the
    // target, and viewport and scissor rectangle cover it whole.
    virtual bool SetDepthStencilSurface(HOST_SURFACE_HANDLE surface) = 0;
    // Fills a colour surface whole with the colour (0xAARRGGBB), whatever the render states.
    virtual bool ColorFill(HOST_SURFACE_HANDLE surface, std::uint32_t color) = 0;
    // Copies a colour surface of a texture in its format, row 0 (Direct3D's top) first;
    // byte_count must hold all of it.
    virtual bool ReadSurface(HOST_SURFACE_HANDLE surface, void *bytes, std::size_t byte_count) = 0;

    // Creates a vertex buffer of the bytes; a dynamic one keeps a copy in memory that serves
    // read-only locks and survives Reset. Needs the lock.
    virtual bool CreateVertexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                                    HOST_BUFFER_HANDLE &buffer) = 0;
    // Creates a buffer of 16-bit indices, as CreateVertexBuffer does.
    virtual bool CreateIndexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                                   HOST_BUFFER_HANDLE &buffer) = 0;
    // Locks byte_count bytes (0: to the end) from the offset: bytes points to them until the
    // unlock, holding what the buffer holds. Flags 0 or HOST_LOCK_READ_ONLY. Needs the lock.
    virtual bool LockBuffer(HOST_BUFFER_HANDLE buffer, std::uint32_t offset, std::uint32_t byte_count,
                            std::uint32_t flags, void *&bytes) = 0;
    // Uploads what a lock changed, unless it was read-only, and unlocks. Needs the lock.
    virtual bool UnlockBuffer(HOST_BUFFER_HANDLE buffer) = 0;
    // Releases a buffer; a stream or the indices it is set to are left empty. Needs the lock.
    virtual bool ReleaseBuffer(HOST_BUFFER_HANDLE buffer) = 0;
    // Creates a vertex declaration of up to 28 elements in 2 streams; false for a type, usage or
    // location (more than 16 attributes) the device cannot take.
    virtual bool CreateVertexDeclaration(const HOST_VERTEX_ELEMENT *elements, std::uint32_t element_count,
                                         HOST_DECLARATION_HANDLE &declaration) = 0;
    // Releases a vertex declaration.
    virtual bool ReleaseVertexDeclaration(HOST_DECLARATION_HANDLE declaration) = 0;
    // Uses a vertex declaration for the draws.
    virtual bool SetVertexDeclaration(HOST_DECLARATION_HANDLE declaration) = 0;
    // Reads a stream's vertices from a buffer, from the offset, stride bytes apart.
    virtual bool SetStreamSource(std::uint32_t stream, HOST_BUFFER_HANDLE buffer, std::uint32_t offset,
                                 std::uint32_t stride) = 0;
    // Reads the indices of indexed draws from an index buffer.
    virtual bool SetIndices(HOST_BUFFER_HANDLE buffer) = 0;

    // Makes a program of GLSL 330 stage bodies (no #version line). The vertex stage writes
    // gl_Position in clip space (x and y as Direct3D's, depth from -w near to w far, as the
    // engine's projections give it) and may write FogFactor (1 no fog, 0 all fog); the
    // fragment stage writes FragmentColor. Attributes are named Position, Normal, Color0,
    // Color1, Tangent, BlendIndices, BlendWeight and TexCoord0 to TexCoord8. With no vertex
    // body, a built-in one for the declaration of each draw multiplies Position by World, View
    // and Projection and passes TexCoord (the first texture coordinates) and Color (the first
    // colour) on. Samplers take the units 0, 1, ... in declaration order. False, with the name
    // and the GL's log in the error text, when the GL refuses it. Needs the lock.
    virtual bool CreateProgram(const char *name, const char *vertex_source, const char *fragment_source,
                               HOST_PROGRAM_HANDLE &program) = 0;
    // Releases a program. Needs the lock.
    virtual bool ReleaseProgram(HOST_PROGRAM_HANDLE program) = 0;
    // Uses a program for the draws; 0 the flat-colour one (positions by the transforms, colour
    // the texture factor).
    virtual bool SetProgram(HOST_PROGRAM_HANDLE program) = 0;
    // The location of a uniform of a program; -1 when the program has no such uniform.
    virtual std::int32_t GetUniformLocation(HOST_PROGRAM_HANDLE program, const char *name) = 0;
    // Sets a float, vector or matrix uniform (or array) of a program from count floats; matrices
    // go unchanged, so that M * v in GLSL is Direct3D's v * M. Nothing for location -1.
    virtual bool SetUniformFloats(HOST_PROGRAM_HANDLE program, std::int32_t location, const float *values,
                                  std::uint32_t count) = 0;
    // Sets an integer or boolean uniform (or array) of a program from count integers.
    virtual bool SetUniformIntegers(HOST_PROGRAM_HANDLE program, std::int32_t location,
                                    const std::int32_t *values, std::uint32_t count) = 0;

    // Draws primitive_count primitives of the kind from the streams, from the start vertex; 0
    // primitives draw nothing.
    virtual bool DrawPrimitive(std::uint32_t kind, std::uint32_t start_vertex,
                               std::uint32_t primitive_count) = 0;
    // Draws indexed primitives: indices from start_index, each added to base_vertex.
    virtual bool DrawIndexedPrimitive(std::uint32_t kind, std::int32_t base_vertex,
                                      std::uint32_t minimum_index, std::uint32_t vertex_count,
                                      std::uint32_t start_index, std::uint32_t primitive_count) = 0;
    // Draws primitives from vertices in the caller's memory (stream 0's layout); the streams
    // set stay as they were.
    virtual bool DrawPrimitiveUser(std::uint32_t kind, std::uint32_t primitive_count, const void *vertices,
                                   std::uint32_t stride) = 0;
    // Draws indexed primitives from indices (HOST_FORMAT_INDEX16 or 32) and vertices in the
    // caller's memory; the streams and indices set stay as they were.
    virtual bool DrawIndexedPrimitiveUser(std::uint32_t kind, std::uint32_t minimum_index,
                                          std::uint32_t vertex_count, std::uint32_t primitive_count,
                                          const void *indices, std::uint32_t index_format,
                                          const void *vertices, std::uint32_t stride) = 0;

    // Sets a render state; false for an unknown state or a value it cannot take.
    virtual bool SetRenderState(std::uint32_t state, std::uint32_t value) = 0;
    // Gives a render state's value; 0 for an unknown state.
    virtual std::uint32_t GetRenderState(std::uint32_t state) const = 0;
    // Sets a texture stage state, kept for the drawing side's programs.
    virtual bool SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) = 0;
    // Gives a texture stage state's value; 0 for an unknown one.
    virtual std::uint32_t GetTextureStageState(std::uint32_t stage, std::uint32_t type) const = 0;
    // Sets the world, view or projection matrix, kept for the drawing side's programs.
    virtual bool SetTransform(std::uint32_t kind, const HOST_MATRIX &matrix) = 0;
    // Gives the world, view or projection matrix; false for another kind.
    virtual bool GetTransform(std::uint32_t kind, HOST_MATRIX &matrix) const = 0;

protected:
    // Keeps the reason of a failure and answers false.
    bool Fail(const std::string &text);

private:
    // Out of line, so that readers of this header need no <string>.
    std::string *ErrorText;
    HOST_DEVICE_LIFE *Life;
};
