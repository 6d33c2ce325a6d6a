#pragma once

#include "HOST/INPUT/host_input_codes.h"

// The keyboard as the input layer hands it over: buffered key events and the whole key state,
// both in key codes (HOST/INPUT/host_input_codes.h). Events and state come from every window
// of the program, and only while the keyboard is acquired.
class HOST_KEYBOARD
{
public:
    virtual ~HOST_KEYBOARD() = default;

    // Starts, or starts again, the delivery of events and state; HOST_INPUT_OK when it did.
    virtual std::int32_t Acquire() = 0;
    // Takes the oldest buffered events, at most capacity of them, oldest first; count says how
    // many. HOST_INPUT_BUFFER_OVERFLOW when events were lost since the last read (the state
    // stays right), a failure when the keyboard is not acquired or was lost.
    virtual std::int32_t ReadEvents(HOST_KEY_EVENT *events, std::int32_t capacity, std::int32_t &count) = 0;
    // Reads the state of every key, HOST_KEY_CODE_COUNT bytes: HOST_KEY_DOWN while the key is
    // down, else 0. A failure when the keyboard is not acquired or was lost.
    virtual std::int32_t ReadState(std::uint8_t *state) = 0;
};
