#pragma once

#include "WORLD/COMMON/INPUT/input_reference.h"

// A button of a device: the device works its values out from its raw states.
class INPUT_DEVICE_BUTTON : public INPUT_BUTTON
{
public:
    // The device that computes the button, which it keeps alive, and the button's index in
    // the device's table.
    INPUT_DEVICE_REF Device;
    INT32 Index;

    // A button of no device, index 0.
    INPUT_DEVICE_BUTTON();
    // The button of the index of the device.
    INPUT_DEVICE_BUTTON(INPUT_DEVICE *device, INT32 index);
    // Releases the device.
    ~INPUT_DEVICE_BUTTON() override;

    // Has the device write the value and the previous value; nothing once detached.
    void Evaluate() override;
    // Lets the device go when it is the one given; the button then keeps its last values.
    void Detach(const INPUT_DEVICE *device);

    META_DECLARE_CLASS()
};
