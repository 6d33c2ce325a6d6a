/*
 * Adds up mouse motion and wheel turns from an SDL event watch between reads, and answers cursor
 * and window questions from SDL. The watch and ReadState share the sums and buttons under one
 * mutex, because SDL calls the watch on the thread that queues the event. Open registers the
 * watch; sums grow only after Acquire, while buttons are kept from Open on. The cursor and window
 * calls use none of that state and ask SDL afresh.
 */
#include "HOST/INPUT/host_sdl_mouse.h"

#include "HOST/WINDOW/host_sdl_window.h"

#include <algorithm>
#include <cstring>

namespace
{
// The state byte of an SDL button: left 0, right 1, middle 2, then the others in order;
// HOST_MOUSE_BUTTON_COUNT for a button without one.
std::int32_t GetButtonIndex(Uint8 sdl_button)
{
    switch (sdl_button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // SDL numbers the side buttons from SDL_BUTTON_X1, so that one gives 3 and the next gives
        // 4. The upper bound keeps the index below HOST_MOUSE_BUTTON_COUNT.
        return sdl_button >= SDL_BUTTON_X1 && sdl_button < SDL_BUTTON_X1 + HOST_MOUSE_BUTTON_COUNT - 3
                   ? sdl_button - SDL_BUTTON_X1 + 3
                   : HOST_MOUSE_BUTTON_COUNT;
    }
}

// Adds without overflowing: movements stick at the ends of the 32-bit range.
std::int32_t AddMovement(std::int32_t sum, std::int64_t movement)
{
    // The sum is taken in 64 bits, so INT32_MAX plus 5 is clamped to INT32_MAX instead of
    // wrapping.
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(sum) + movement, INT32_MIN, INT32_MAX));
}
} // namespace

HOST_SDL_MOUSE::~HOST_SDL_MOUSE()
{
    if (!ItIsOpen)
        return;
    // The watch holds a pointer to this object, so it goes before the members do.
    SDL_DelEventWatch(WatchEvent, this);
    CloseHostSdlSubsystems(SDL_INIT_EVENTS);
}

bool HOST_SDL_MOUSE::Open()
{
    if (!OpenHostSdlSubsystems(SDL_INIT_EVENTS))
        return false;
    ItIsOpen = true;
    SDL_AddEventWatch(WatchEvent, this);
    return true;
}

std::int32_t HOST_SDL_MOUSE::Acquire()
{
    const std::lock_guard<std::mutex> lock(Mutex);
    ItIsAcquired = true;
    return HOST_INPUT_OK;
}

std::int32_t HOST_SDL_MOUSE::ReadState(std::uint8_t *state)
{
    const std::lock_guard<std::mutex> lock(Mutex);
    if (!ItIsAcquired)
        return HOST_INPUT_NOT_ACQUIRED;
    PutHostInputWord(state + HOST_MOUSE_X_OFFSET, XMovement);
    PutHostInputWord(state + HOST_MOUSE_Y_OFFSET, YMovement);
    PutHostInputWord(state + HOST_MOUSE_WHEEL_OFFSET, WheelMovement);
    std::memcpy(state + HOST_MOUSE_BUTTON_OFFSET, ButtonState, sizeof(ButtonState));
    // Movements are relative: each read takes what has gathered since the last one and starts
    // again from zero. Buttons are levels and stay as they are.
    XMovement = 0;
    YMovement = 0;
    WheelMovement = 0;
    return HOST_INPUT_OK;
}

void HOST_SDL_MOUSE::GetCursorPosition(const HOST_WINDOW *window, std::int32_t &x, std::int32_t &y)
{
    x = 0;
    y = 0;
    SDL_Window *sdl_window = GetHostSdlWindow(window);
    if (sdl_window == nullptr)
        return;
    int screen_x = 0, screen_y = 0, window_x = 0, window_y = 0;
    // Subtracting the window's corner gives window coordinates, which go negative to the left of
    // it or above it: a cursor at 90 with the window at 100 yields -10.
    SDL_GetGlobalMouseState(&screen_x, &screen_y);
    SDL_GetWindowPosition(sdl_window, &window_x, &window_y);
    x = screen_x - window_x;
    y = screen_y - window_y;
}

void HOST_SDL_MOUSE::GetWindowRectangle(const HOST_WINDOW *window, HOST_SCREEN_RECTANGLE &rectangle)
{
    rectangle = HOST_SCREEN_RECTANGLE{0, 0, 0, 0};
    SDL_Window *sdl_window = GetHostSdlWindow(window);
    if (sdl_window == nullptr)
        return;
    int x = 0, y = 0, width = 0, height = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(sdl_window, &x, &y);
    SDL_GetWindowSize(sdl_window, &width, &height);
    // Drivers that know no frame leave the sizes at 0.
    if (SDL_GetWindowBordersSize(sdl_window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    // SDL's position and size leave out the frame, so it is added on all four sides. With x 100,
    // width 640 and side borders of 8, the rectangle runs from 92 to 748.
    rectangle = HOST_SCREEN_RECTANGLE{x - left, y - top, x + width + right, y + height + bottom};
}

void HOST_SDL_MOUSE::ClipCursor(HOST_WINDOW *window, const HOST_SCREEN_RECTANGLE *rectangle)
{
    SDL_Window *sdl_window = GetHostSdlWindow(window);
    if (sdl_window == nullptr)
        return;
    // A null rectangle lifts the confinement.
    if (rectangle == nullptr)
    {
        SDL_SetWindowMouseRect(sdl_window, nullptr);
        return;
    }
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(sdl_window, &x, &y);
    SDL_GetWindowSize(sdl_window, &width, &height);
    const SDL_Rect client_area{0, 0, width, height};
    // SDL confines the cursor in window coordinates, so a left edge at 150 with the window at 100
    // becomes 50.
    const SDL_Rect wanted{rectangle->Left - x, rectangle->Top - y, rectangle->Right - rectangle->Left,
                          rectangle->Bottom - rectangle->Top};
    SDL_Rect clip;
    // Only the part inside the client area is used; a rectangle that is empty or misses the area
    // frees the cursor instead.
    if (SDL_IntersectRect(&client_area, &wanted, &clip) == SDL_TRUE)
        SDL_SetWindowMouseRect(sdl_window, &clip);
    else
        SDL_SetWindowMouseRect(sdl_window, nullptr);
}

int HOST_SDL_MOUSE::WatchEvent(void *mouse, SDL_Event *event)
{
    if (event->type == SDL_MOUSEMOTION || event->type == SDL_MOUSEBUTTONDOWN ||
        event->type == SDL_MOUSEBUTTONUP || event->type == SDL_MOUSEWHEEL)
        static_cast<HOST_SDL_MOUSE *>(mouse)->TakeEvent(*event);
    return 0;
}

void HOST_SDL_MOUSE::TakeEvent(const SDL_Event &event)
{
    const std::lock_guard<std::mutex> lock(Mutex);
    // Buttons are kept before Acquire as well, so the first read knows which are already held.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
    {
        const std::int32_t index = GetButtonIndex(event.button.button);
        if (index < HOST_MOUSE_BUTTON_COUNT)
            ButtonState[index] = event.type == SDL_MOUSEBUTTONDOWN ? HOST_MOUSE_BUTTON_DOWN : 0;
        return;
    }
    if (!ItIsAcquired)
        return;
    if (event.type == SDL_MOUSEMOTION)
    {
        XMovement = AddMovement(XMovement, event.motion.xrel);
        YMovement = AddMovement(YMovement, event.motion.yrel);
        return;
    }
    // A flipped wheel reports its turns with the opposite sign, so the sign is turned back. The
    // 64-bit count keeps the negation and the product from overflowing before AddMovement clamps
    // the sum.
    const std::int64_t notch_count = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                         ? -std::int64_t(event.wheel.y)
                                         : std::int64_t(event.wheel.y);
    WheelMovement = AddMovement(WheelMovement, notch_count * HOST_MOUSE_WHEEL_NOTCH);
}
