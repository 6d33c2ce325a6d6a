#pragma once

#include "WORLD/COMMON/INPUT/input_device_button.h"

class INPUT_JOYPAD;

// A button of a game pad: the same as any device button, but its evaluation goes straight to
// the pad without the call through the device's table of operations.
class INPUT_JOYPAD_BUTTON final : public INPUT_DEVICE_BUTTON
{
public:
    // The button of the index of the pad.
    INPUT_JOYPAD_BUTTON(INPUT_JOYPAD *pad, INT32 index);

    // Has the pad write the value and the previous value; nothing once detached.
    void Evaluate() override;

    META_DECLARE_CLASS()
};
