#pragma once

#include <cstdint>

struct HOST_WINDOW;

// A mode of the display.
struct HOST_DISPLAY_MODE
{
    std::int32_t Width;
    std::int32_t Height;
    std::int32_t BitsPerPixel; // a format of four bytes per pixel counts as 32
    std::int32_t RefreshRate;  // in Hz, 0 when unknown
};

// Results of ApplyHostDisplayMode.
constexpr std::int32_t HOST_DISPLAY_CHANGE_DONE = 0;
constexpr std::int32_t HOST_DISPLAY_CHANGE_FAILED = -1;
constexpr std::int32_t HOST_DISPLAY_CHANGE_BAD_MODE = -2;

// The number of modes of the primary display; 0 when the display cannot be asked.
std::int32_t GetHostDisplayModeCount();
// Gives a mode of the primary display by index; false when there is no such mode.
bool GetHostDisplayMode(std::int32_t index, HOST_DISPLAY_MODE &mode);
// Gives the mode of the primary display's desktop; false when it cannot be asked.
bool GetHostDesktopDisplayMode(HOST_DISPLAY_MODE &mode);
// Makes the window full screen in the mode of the primary display of that width, height,
// depth and refresh rate: DONE, BAD_MODE when the display has no such mode (nothing changes),
// FAILED when the display refuses it.
std::int32_t ApplyHostDisplayMode(HOST_WINDOW *window, const HOST_DISPLAY_MODE &mode);
// Gives the window back to the desktop in the desktop's mode; false when the display refuses.
bool RestoreHostDesktopMode(HOST_WINDOW *window);
