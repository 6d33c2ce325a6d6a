#pragma once

#include "HOST/INPUT/host_keyboard.h"

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <vector>

// The keyboard over SDL: an event watch sees every key event as SDL queues it, whoever takes
// it from the queue, and keeps the key state and, while acquired, a buffer of events.
// Repeats of a held key are not events.
class HOST_SDL_KEYBOARD : public HOST_KEYBOARD
{
public:
    // A keyboard whose buffer holds buffer_size events; Open starts it.
    explicit HOST_SDL_KEYBOARD(std::int32_t buffer_size);
    // Stops watching and closes what Open opened.
    ~HOST_SDL_KEYBOARD() override;

    // Opens SDL's event subsystem and starts watching; false when SDL refuses.
    bool Open();

    std::int32_t Acquire() override;
    std::int32_t ReadEvents(HOST_KEY_EVENT *events, std::int32_t capacity, std::int32_t &count) override;
    std::int32_t ReadState(std::uint8_t *state) override;

private:
    // The event watch: takes the key events.
    static int WatchEvent(void *keyboard, SDL_Event *event);
    // Keeps the key's state, and buffers the event while acquired.
    void TakeKeyEvent(const SDL_KeyboardEvent &event);

    std::mutex Mutex;
    std::vector<HOST_KEY_EVENT> EventBuffer;
    std::int32_t BufferSize;
    bool ItHasOverflowed = false;
    bool ItIsAcquired = false;
    bool ItIsOpen = false;
    std::uint8_t KeyState[HOST_KEY_CODE_COUNT] = {};
};
