#include "HOST/TEST/host_test_window_events.h"

#include "HOST/WINDOW/host_sdl_window.h"

bool PushHostCloseButtonEvents(HOST_WINDOW *window)
{
    SDL_Event close_event = {};
    close_event.type = SDL_WINDOWEVENT;
    close_event.window.event = SDL_WINDOWEVENT_CLOSE;
    close_event.window.windowID = SDL_GetWindowID(GetHostSdlWindow(window));
    SDL_Event quit_event = {};
    quit_event.type = SDL_QUIT;
    return close_event.window.windowID != 0 && SDL_PushEvent(&close_event) == 1 &&
           SDL_PushEvent(&quit_event) == 1;
}

std::string GetHostWindowTitle(const HOST_WINDOW *window)
{
    const char *title = window != nullptr ? SDL_GetWindowTitle(GetHostSdlWindow(window)) : nullptr;
    return title != nullptr ? title : "";
}
