#pragma once

#include "HOST/WINDOW/host_window.h"

#include <string>

// What a test does to a program's window as a person would, through SDL's own events.

// Queues what SDL sends when the window manager's close button of a program's last window is
// pressed: the window's close event, then the quit event. False when SDL refuses them.
bool PushHostCloseButtonEvents(HOST_WINDOW *window);
// The title the window shows.
std::string GetHostWindowTitle(const HOST_WINDOW *window);
