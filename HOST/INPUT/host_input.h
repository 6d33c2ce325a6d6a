#pragma once

#include "HOST/INPUT/host_joystick.h"
#include "HOST/INPUT/host_keyboard.h"
#include "HOST/INPUT/host_mouse.h"

// The input layer: it makes the keyboard, the mouse and the joysticks of the attached game
// controllers. A device it made lives on its own and keeps working after the layer is
// destroyed; its owner destroys it with delete.
class HOST_INPUT
{
public:
    virtual ~HOST_INPUT() = default;

    // Makes the keyboard, which buffers up to buffer_size events between reads, not acquired
    // yet. HOST_INPUT_OK with the keyboard, or a failure with null.
    virtual std::int32_t CreateKeyboard(std::int32_t buffer_size, HOST_KEYBOARD *&keyboard) = 0;
    // Makes the mouse, not acquired yet. HOST_INPUT_OK with the mouse, or a failure with null.
    virtual std::int32_t CreateMouse(HOST_MOUSE *&mouse) = 0;
    // Returns the number of attached game controllers.
    virtual std::int32_t GetJoystickCount() = 0;
    // Opens the attached game controller of the index, counted from 0 in the platform's order,
    // not acquired yet. HOST_INPUT_OK with the joystick, or a failure with null.
    virtual std::int32_t CreateJoystick(std::int32_t index, HOST_JOYSTICK *&joystick) = 0;
};

// Opens the input layer over SDL, which it shares with the window through SDL's counted
// initialisation; it sees the events of every window whoever takes them from SDL's queue, and
// the game controllers through SDL's joystick API (raw axes, hats and button numbers, in the
// background too). Null with a failure when SDL refuses its events; without SDL's joysticks
// there is no controller.
HOST_INPUT *CreateHostInput(std::int32_t &result);
