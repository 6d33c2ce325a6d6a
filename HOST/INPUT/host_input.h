#pragma once

#include "HOST/INPUT/host_keyboard.h"
#include "HOST/INPUT/host_mouse.h"

// The input layer: it makes the keyboard and the mouse. A device it made lives on its own
// and keeps working after the layer is destroyed; its owner destroys it with delete.
class HOST_INPUT
{
public:
    virtual ~HOST_INPUT() = default;

    // Makes the keyboard, which buffers up to buffer_size events between reads, not acquired
    // yet. HOST_INPUT_OK with the keyboard, or a failure with null.
    virtual std::int32_t CreateKeyboard(std::int32_t buffer_size, HOST_KEYBOARD *&keyboard) = 0;
    // Makes the mouse, not acquired yet. HOST_INPUT_OK with the mouse, or a failure with null.
    virtual std::int32_t CreateMouse(HOST_MOUSE *&mouse) = 0;
};

// Opens the input layer over SDL, which it shares with the window through SDL's counted
// initialisation; it sees the events of every window whoever takes them from SDL's queue.
// Null with a failure when SDL refuses.
HOST_INPUT *CreateHostInput(std::int32_t &result);
