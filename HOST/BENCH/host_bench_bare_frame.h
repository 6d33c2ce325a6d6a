#pragma once

#include "HOST/WINDOW/host_window.h"

#include <cstdint>

// The bare GL frame the engine's frame is measured against, for the benchmarks above HOST/.
// Both need the window's GL context current (the device lock held).

// Clears the window's framebuffer (colour to the 0x00RRGGBB colour, depth 1, stencil 0) with the
// bare GL calls, swaps it and waits for the GL to finish.
void ClearAndSwapBareHostWindow(HOST_WINDOW *window, std::uint32_t color);
// Waits for the GL to finish everything sent.
void FinishHostDrawing();
