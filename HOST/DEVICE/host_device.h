#pragma once

#include "HOST/DEVICE/host_device_codes.h"

#include <cstddef>
#include <cstdint>
#include <string>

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

// What identifies the display adapter.
struct HOST_ADAPTER_IDENTIFIER
{
    std::uint32_t DeviceIdentifier[4];
    std::string Description;
};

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
    virtual ~HOST_DEVICE() = default;

    // Why the last call that failed failed.
    const char *GetErrorText() const { return ErrorText.c_str(); }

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
    bool Fail(const std::string &text)
    {
        ErrorText = text;
        return false;
    }

private:
    std::string ErrorText;
};
