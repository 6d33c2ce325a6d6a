/*
 * Declares a HOST_DEVICE whose results are text and kept data, for tests to compare with what they
 * expect. A test runs drawing code against the device and reads GetLineArray, calling ClearLines
 * to cut off what came before. The private tables hold created objects by handle, so that locks
 * can be refused when the handle is unknown, while State and SamplerStateTable answer the state
 * getters. The memory handed out by the lock methods belongs to the device.
 */
#pragma once

#include "HOST/DEVICE/host_device_state.h"
#include "HOST/DEVICE/host_texture_format.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// A device that draws nothing and writes each call with its arguments as one line of text, so
// that tests can check the order of the calls. It keeps the states as a device does, answers
// the lost-device test as the GL device does, and reads back black.
class HOST_RECORDING_DEVICE : public HOST_DEVICE
{
public:
    // A device whose back buffer has the presentation's size.
    explicit HOST_RECORDING_DEVICE(const HOST_PRESENTATION &presentation);

    // The lines written so far, one per call.
    const std::vector<std::string> &GetLineArray() const { return LineArray; }
    // Forgets the lines written so far, and the vertices of the user-memory draws.
    void ClearLines()
    {
        // Both lists are emptied together so that the vertex entries keep matching the
        // DrawPrimitiveUser lines in order. Objects, states and NextHandle stay, so handle numbers
        // in later lines carry on from before.
        LineArray.clear();
        UserVertexArray.clear();
    }
    // The vertex bytes of each DrawPrimitiveUser so far, in order.
    const std::vector<std::vector<std::uint8_t>> &GetUserVertexArray() const { return UserVertexArray; }

    // Enter and Leave are paired on one thread, because Leave unlocks a mutex that the calling
    // thread must hold.
    void Enter() override;
    void Leave() override;
    // Not a plain query: each call may use up one lost answer, so an extra call moves the sequence
    // on.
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
    // On failure texture is set to 0. On success the entry lives until ReleaseTexture or the end
    // of the device.
    bool CreateTexture(std::int32_t width, std::int32_t height, std::int32_t level_count, std::uint32_t usage,
                       std::uint32_t format, HOST_TEXTURE_HANDLE &texture) override;
    bool CreateCubeTexture(std::int32_t edge, std::int32_t level_count, std::uint32_t usage,
                           std::uint32_t format, HOST_TEXTURE_HANDLE &texture) override;
    bool ReleaseTexture(HOST_TEXTURE_HANDLE texture) override;
    std::int32_t GetTextureLevelCount(HOST_TEXTURE_HANDLE texture) const override;
    // Sets bytes and byte_count only on success; on failure they keep the caller's values.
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
    bool CreateVertexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                            HOST_BUFFER_HANDLE &buffer) override;
    bool CreateIndexBuffer(std::uint32_t byte_count, bool it_is_dynamic, HOST_BUFFER_HANDLE &buffer) override;
    // On success bytes already includes the offset; on failure it is not changed.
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
    // Not const, because a name asked for the first time is added to the program's list.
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
    // The setters for render, stage and transform state change what the matching getter returns
    // and have no effect on draws.
    bool SetRenderState(std::uint32_t state, std::uint32_t value) override;
    std::uint32_t GetRenderState(std::uint32_t state) const override;
    bool SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) override;
    std::uint32_t GetTextureStageState(std::uint32_t stage, std::uint32_t type) const override;
    bool SetTransform(std::uint32_t kind, const HOST_MATRIX &matrix) override;
    bool GetTransform(std::uint32_t kind, HOST_MATRIX &matrix) const override;

private:
    // Writes a line made like printf.
    void Write(const char *format, ...) __attribute__((format(printf, 2, 3)));

    // A texture as the recording keeps it: its size, format and level bytes.
    struct TEXTURE
    {
        // Width and Height are those of level 0; the smaller levels are worked out from them with
        // GetHostLevelSize.
        std::int32_t Width;
        std::int32_t Height;
        // The count really kept, at least 1, after a request for 0 has been resolved.
        std::int32_t LevelCount;
        // 1 for a plain texture and 6 for a cube; a face number has to stay below it.
        std::uint32_t FaceCount;
        // Points into the fixed format table and is not owned. Entries are made only for a format
        // that was found, so it is not null.
        const HOST_TEXTURE_FORMAT *Format;
        // Empty until the first lock, then FaceCount * LevelCount entries, each of which gets its
        // bytes when that level is first locked.
        std::vector<std::vector<std::uint8_t>> LevelTable; // per face and level
    };

    // Recursive, so that a thread may call Enter again while inside, with one Leave for each
    // Enter.
    std::recursive_mutex Mutex;
    // Released numbers are not given out again. Handles appear in the recorded lines, so changing
    // the start value or the order of creation changes the text that tests see.
    std::uint32_t NextHandle = 16;
    // A map leaves its entries in place while others come and go, which keeps locked pointers good
    // when more textures are made.
    std::map<HOST_TEXTURE_HANDLE, TEXTURE> TextureTable;
    // Lets ReleaseTexture find the surfaces that were taken from a texture.
    std::map<HOST_SURFACE_HANDLE, HOST_TEXTURE_HANDLE> SurfaceTable; // 0 for a depth-stencil surface
    std::map<HOST_BUFFER_HANDLE, std::vector<std::uint8_t>> BufferTable;
    // Per program, the uniform names in the order their locations were asked.
    std::map<HOST_PROGRAM_HANDLE, std::vector<std::string>> ProgramTable;
    // Both chosen surfaces start as the back buffer's and return to it when ReleaseSurface gets
    // the chosen one.
    HOST_SURFACE_HANDLE RenderTargetSurface = HOST_BACK_BUFFER_SURFACE;
    HOST_SURFACE_HANDLE DepthSurface = HOST_BACK_BUFFER_DEPTH_SURFACE;
    // Kept apart from State, so the SetDefaults call in Reset does not touch it.
    std::uint32_t SamplerStateTable[HOST_TEXTURE_STAGE_COUNT][HOST_SAMPLER_STATE_COUNT] = {};
    std::vector<std::string> LineArray;
    std::vector<std::vector<std::uint8_t>> UserVertexArray;
    std::int32_t BackBufferWidth;
    std::int32_t BackBufferHeight;
    // Lost answers still to be given; while it is above 0 it hides ItWaitsForReset.
    std::int32_t LostAnswerCount = 0;
    // Set by ArmLostDeviceTest and cleared only by Reset.
    bool ItWaitsForReset = false;
    HOST_DEVICE_STATE State;
};
