#pragma once

#include "HOST/INPUT/host_input_codes.h"
#include "WORLD/COMMON/INPUT/input_device.h"

class HOST_KEYBOARD;

// The keyboard: one byte per key code for the current and the previous update, bit 7 set while
// the key is down, and one button per key code. Key events are read buffered and applied in
// order, so a key pressed and released within one update reads released. Codes 0xF0, 0xF1 and
// 0xF2 hold either Alt, either Control and either Shift.
class INPUT_KEYBOARD : public INPUT_DEVICE
{
public:
    static constexpr INT32 BUTTON_COUNT = HOST_KEY_CODE_COUNT;
    // Events read at most per update; more make the keyboard read its whole state instead.
    static constexpr INT32 EVENT_BUFFER_SIZE = 10;
    static constexpr INT32 EITHER_ALT_CODE = 0xF0;
    static constexpr INT32 EITHER_CONTROL_CODE = 0xF1;
    static constexpr INT32 EITHER_SHIFT_CODE = 0xF2;

    // Both states zero, no buttons, not connected.
    INPUT_KEYBOARD();
    // Lets the layer's keyboard go.
    ~INPUT_KEYBOARD() override;

    // Writes or reads the current state (256 bytes), then the previous state (256 bytes).
    void Replay(META_STREAM &stream) override;
    // True once Create has made the layer's keyboard.
    bool IsConnected() const override { return HostKeyboard != nullptr; }
    // Zeroes both states, makes the 256 buttons, then makes the layer's keyboard with a buffer of
    // 10 events and acquires it; answers the first failure, else the acquisition's answer.
    INT32 Create(HOST_INPUT &device_layer, void *window) override;
    // Sets the unchanged flag; unless replaying or not connected, keeps the current state as the
    // previous one, applies the buffered events (the whole state after an overflow, a new
    // acquisition after a failure), fills the combined codes and clears the flag when the
    // state changed.
    void Update() override;
    // Writes the key's button: 1 while bit 7 of its byte is set, else 0, from both states.
    void EvaluateButton(INT32 key_code) override
    {
        if (IsButtonIndex(key_code))
            WriteKey(key_code);
    }

    // GetButton without the detour through the button: evaluates the key's button and
    // answers it.
    INPUT_BUTTON *GetKeyButton(INT32 key_code)
    {
        if (!HasButton(key_code))
            return GetButton(key_code);
        WriteKey(key_code);
        return &GetStoredButton(key_code);
    }

    // Returns the current key state, 256 bytes.
    const UINT8 *GetCurrentState() const { return CurrentState; }
    // Returns the previous key state, 256 bytes.
    const UINT8 *GetPreviousState() const { return PreviousState; }

    META_DECLARE_CLASS()

private:
    // Writes the key's button from both states; the key code names a button.
    void WriteKey(INT32 key_code)
    {
        // Bit 7 as a number, without a branch that random keys would mispredict.
        WriteButtonValue(GetStoredButton(key_code), REAL32(CurrentState[key_code] >> 7),
                         REAL32(PreviousState[key_code] >> 7));
    }
    // Applies the buffered events to the current state, or reads the whole state after an
    // overflow; acquires the keyboard again after a failed read.
    void ReadKeyboard();
    // Fills the codes of either Alt, either Control and either Shift.
    void FillCombinedCodes();

    UINT8 CurrentState[BUTTON_COUNT];
    UINT8 PreviousState[BUTTON_COUNT];
    HOST_KEYBOARD *HostKeyboard;
};
