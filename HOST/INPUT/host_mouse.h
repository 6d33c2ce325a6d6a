#pragma once

#include "HOST/INPUT/host_input_codes.h"
#include "HOST/WINDOW/host_window.h"

// The mouse as the input layer hands it over: its movements and buttons, and the system cursor
// over a window.
class HOST_MOUSE
{
public:
    virtual ~HOST_MOUSE() = default;

    // Starts, or starts again, the delivery of movements and buttons; HOST_INPUT_OK when it did.
    virtual std::int32_t Acquire() = 0;
    // Reads HOST_MOUSE_STATE_BYTE_COUNT bytes: the movements since the last read, which start
    // again from 0, and the buttons. A failure when the mouse is not acquired or was lost.
    virtual std::int32_t ReadState(std::uint8_t *state) = 0;

    // Gives the cursor position in the window's client coordinates; (0, 0) for no window.
    virtual void GetCursorPosition(const HOST_WINDOW *window, std::int32_t &x, std::int32_t &y) = 0;
    // Gives the window's rectangle on the screen, its frame included.
    virtual void GetWindowRectangle(const HOST_WINDOW *window, HOST_SCREEN_RECTANGLE &rectangle) = 0;
    // Keeps the cursor inside the part of the screen rectangle that covers the window's client
    // area while the window has the focus; a null rectangle, or one that misses the client
    // area, sets the cursor free.
    virtual void ClipCursor(HOST_WINDOW *window, const HOST_SCREEN_RECTANGLE *rectangle) = 0;
};
