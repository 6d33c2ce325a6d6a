#pragma once

#include "HOST/INPUT/host_input_codes.h"

// An attached game controller as the input layer hands it over: its raw state of axes,
// direction pads and buttons (HOST/INPUT/host_input_codes.h), read after a poll.
class HOST_JOYSTICK
{
public:
    virtual ~HOST_JOYSTICK() = default;

    // Returns the controller's product name.
    virtual const char *GetProductName() const = 0;
    // Sets the range every axis word is scaled to, from the controller's full travel.
    virtual std::int32_t SetAxisRange(std::int32_t minimum, std::int32_t maximum) = 0;
    // Starts, or starts again, the delivery of the state; a failure once the controller is
    // unplugged.
    virtual std::int32_t Acquire() = 0;
    // Brings the state up to date; a failure when the controller is not acquired or was lost.
    virtual std::int32_t Poll() = 0;
    // Reads HOST_JOYSTICK_STATE_BYTE_COUNT bytes of state; a failure when the controller is not
    // acquired or was lost.
    virtual std::int32_t ReadState(std::uint8_t *state) = 0;
};
