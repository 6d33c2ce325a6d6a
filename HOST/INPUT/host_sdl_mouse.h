#pragma once

#include "HOST/INPUT/host_mouse.h"

#include <SDL.h>

#include <cstdint>
#include <mutex>

// The mouse over SDL: an event watch sees every mouse event as SDL queues it, whoever takes it
// from the queue; it keeps the buttons, and adds up the movements while acquired.
class HOST_SDL_MOUSE : public HOST_MOUSE
{
public:
    // Stops watching and closes what Open opened.
    ~HOST_SDL_MOUSE() override;

    // Opens SDL's event subsystem and starts watching; false when SDL refuses.
    bool Open();

    std::int32_t Acquire() override;
    std::int32_t ReadState(std::uint8_t *state) override;
    void GetCursorPosition(const HOST_WINDOW *window, std::int32_t &x, std::int32_t &y) override;
    void GetWindowRectangle(const HOST_WINDOW *window, HOST_SCREEN_RECTANGLE &rectangle) override;
    void ClipCursor(HOST_WINDOW *window, const HOST_SCREEN_RECTANGLE *rectangle) override;

private:
    // The event watch: takes the motion, button and wheel events.
    static int WatchEvent(void *mouse, SDL_Event *event);
    // Adds up a movement or keeps a button.
    void TakeEvent(const SDL_Event &event);

    std::mutex Mutex;
    std::int32_t XMovement = 0;
    std::int32_t YMovement = 0;
    std::int32_t WheelMovement = 0;
    std::uint8_t ButtonState[HOST_MOUSE_BUTTON_COUNT] = {};
    bool ItIsAcquired = false;
    bool ItIsOpen = false;
};
