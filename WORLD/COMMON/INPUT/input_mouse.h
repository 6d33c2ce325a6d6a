#pragma once

#include "HOST/INPUT/host_input_codes.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "WORLD/COMMON/INPUT/input_device.h"

class HOST_MOUSE;

// The mouse: its current and previous 20-byte states (X, Y and wheel movements of the read,
// then 8 button bytes) and 11 buttons: 0 to 7 the mouse buttons, 1 only for a byte of exactly
// 0x80, then 8, 9 and 10 the X, Y and wheel movements. It may keep the cursor inside the
// application window.
class INPUT_MOUSE : public INPUT_DEVICE
{
public:
    static constexpr INT32 BUTTON_COUNT = 11;
    static constexpr INT32 X_MOVEMENT_BUTTON = 8;
    static constexpr INT32 Y_MOVEMENT_BUTTON = 9;
    static constexpr INT32 WHEEL_MOVEMENT_BUTTON = 10;
    // What clipping takes off the window's screen rectangle at each side, in pixels.
    static constexpr INT32 CLIPPING_SIDE_MARGIN = 4;
    static constexpr INT32 CLIPPING_TOP_MARGIN = 30;

    // Both states zero, no buttons, not connected; clipping the cursor when asked.
    explicit INPUT_MOUSE(bool it_clips_cursor = false);
    // Lets the layer's mouse go.
    ~INPUT_MOUSE() override;

    // Writes or reads the current state (20 bytes), then the previous state (20 bytes).
    void Replay(META_STREAM &stream) override;
    // True once Create has made the layer's mouse.
    bool IsConnected() const override { return HostMouse != nullptr; }
    // Zeroes both states, makes the 11 buttons, then makes the layer's mouse and acquires it,
    // whatever the acquisition answers; answers the failure to make it, else HOST_INPUT_OK.
    INT32 Create(HOST_INPUT &device_layer, void *window) override;
    // Sets the unchanged flag, clips the cursor when clipping is on; unless replaying, keeps the
    // current state as the previous one, zeroes it and reads it, acquiring the mouse again
    // after a failed read. The states are not compared.
    void Update() override;
    // Writes the button of the index from both states.
    void EvaluateButton(INT32 index) override;
    // Stops keeping the cursor inside the window, and sets it free.
    virtual void SwitchClippingOff();
    // Returns the cursor position in the client coordinates of the application window; (0, 0)
    // without window or mouse.
    virtual MATH_VECTOR_2 GetCursorPosition();

    // True while the cursor is kept inside the window.
    bool ItClipsCursor() const { return ItIsClipping; }
    // Returns the current state, 20 bytes.
    const UINT8 *GetCurrentState() const { return CurrentState; }
    // Returns the previous state, 20 bytes.
    const UINT8 *GetPreviousState() const { return PreviousState; }
    // Zeroes the current state, as after the window regained the focus.
    void ClearCurrentState();

    META_DECLARE_CLASS()

private:
    // Keeps the cursor inside the application window's screen rectangle, shrunk by the margins.
    void ClipCursor();
    // Returns the value of the button of the index in the state.
    static REAL32 GetStateValue(const UINT8 *state, INT32 index);

    UINT8 CurrentState[HOST_MOUSE_STATE_BYTE_COUNT];
    UINT8 PreviousState[HOST_MOUSE_STATE_BYTE_COUNT];
    bool ItIsClipping;
    HOST_MOUSE *HostMouse;
};
