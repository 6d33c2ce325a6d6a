#pragma once

#include "HOST/WINDOW/host_window.h"

#include <cstdint>
#include <string>

// What a test does to a program's window as a person would, through SDL's own events.

// Queues what SDL sends when the window manager's close button of a program's last window is
// pressed: the window's close event, then the quit event. False when SDL refuses them.
bool PushHostCloseButtonEvents(HOST_WINDOW *window);
// Queues what SDL sends when a key is pressed (it_is_down) or let go: the key event of the
// scancode whose key code (HOST/INPUT/host_input_codes.h) is the one given. False for a code
// of no key, or when SDL refuses the event.
bool PushHostKeyEvent(std::uint8_t key_code, bool it_is_down);
// The title the window shows.
std::string GetHostWindowTitle(const HOST_WINDOW *window);
