/*
 * Shows a message box, or writes the message to standard error when no box can be shown. It takes
 * its own counted opening of the video subsystem for the call, so it works with or without a
 * window.
 */
#include "HOST/WINDOW/host_message_box.h"

#include "HOST/WINDOW/host_sdl_window.h"

#include <cstdio>
#include <cstring>

namespace
{
// True when the video driver shows nothing to a person.
bool DriverHasNoDisplay()
{
    const char *driver_name = SDL_GetCurrentVideoDriver();
    return driver_name == nullptr || std::strcmp(driver_name, "offscreen") == 0 ||
           std::strcmp(driver_name, "dummy") == 0;
}

void WriteToStandardError(const char *caption, const char *text)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
}
} // namespace

void ShowHostMessageBox(HOST_WINDOW *window, const char *caption, const char *text)
{
    if (!OpenHostSdlSubsystems(SDL_INIT_VIDEO))
    {
        WriteToStandardError(caption, text);
        return;
    }
    // The driver is known only once video is open; a null window gives a box without a parent.
    if (DriverHasNoDisplay() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, GetHostSdlWindow(window)) != 0)
    {
        WriteToStandardError(caption, text);
    }
    CloseHostSdlSubsystems(SDL_INIT_VIDEO);
}
