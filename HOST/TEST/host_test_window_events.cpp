/*
 * Puts synthetic SDL events on SDL's queue and reads a window's title back, so that a test can act
 * on a window without a person. The events are picked up later by whatever polls the queue.
 */
#include "HOST/TEST/host_test_window_events.h"

#include "HOST/INPUT/host_sdl_key_code.h"
#include "HOST/WINDOW/host_sdl_window.h"

bool PushHostCloseButtonEvents(HOST_WINDOW *window)
{
    SDL_Event close_event = {};
    close_event.type = SDL_WINDOWEVENT;
    close_event.window.event = SDL_WINDOWEVENT_CLOSE;
    close_event.window.windowID = SDL_GetWindowID(GetHostSdlWindow(window));
    SDL_Event quit_event = {};
    quit_event.type = SDL_QUIT;
    // SDL gives ID 0 for a window it does not know, and then nothing is queued. The quit event is
    // pushed after the close event has been accepted, which keeps their order.
    return close_event.window.windowID != 0 && SDL_PushEvent(&close_event) == 1 &&
           SDL_PushEvent(&quit_event) == 1;
}

std::string GetHostWindowTitle(const HOST_WINDOW *window)
{
    const char *title = window != nullptr ? SDL_GetWindowTitle(GetHostSdlWindow(window)) : nullptr;
    return title != nullptr ? title : "";
}

bool PushHostKeyEvent(std::uint8_t key_code, bool it_is_down)
{
    // Refused before the search, since a scancode that maps to 0 would otherwise match.
    if (key_code == 0)
        return false;
    // The lowest matching scancode wins when several share a key code.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    {
        if (GetHostKeyCode(SDL_Scancode(scancode)) != key_code)
            continue;
        SDL_Event event = {};
        event.type = it_is_down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = it_is_down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_Scancode(scancode);
        event.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(scancode));
        return SDL_PushEvent(&event) == 1;
    }
    return false;
}
