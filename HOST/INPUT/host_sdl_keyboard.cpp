/*
 * Feeds key changes from an SDL event watch into a state table and a bounded buffer that the owner
 * reads. SDL calls the watch on whichever thread queues an event, so one mutex guards the data
 * that both sides touch. Open must succeed before events arrive, and reads answer
 * HOST_INPUT_NOT_ACQUIRED until Acquire.
 */
#include "HOST/INPUT/host_sdl_keyboard.h"

#include "HOST/INPUT/host_sdl_key_code.h"
#include "HOST/WINDOW/host_sdl_window.h"

#include <algorithm>
#include <cstring>

HOST_SDL_KEYBOARD::HOST_SDL_KEYBOARD(std::int32_t buffer_size) : BufferSize(std::max(buffer_size, 0))
{
    EventBuffer.reserve(size_t(BufferSize));
}

HOST_SDL_KEYBOARD::~HOST_SDL_KEYBOARD()
{
    if (!ItIsOpen)
        return;
    // SDL holds a bare pointer to this object, so the watch is removed while the members still
    // exist.
    SDL_DelEventWatch(WatchEvent, this);
    CloseHostSdlSubsystems(SDL_INIT_EVENTS);
}

bool HOST_SDL_KEYBOARD::Open()
{
    if (!OpenHostSdlSubsystems(SDL_INIT_EVENTS))
        return false;
    ItIsOpen = true;
    SDL_AddEventWatch(WatchEvent, this);
    return true;
}

std::int32_t HOST_SDL_KEYBOARD::Acquire()
{
    const std::lock_guard<std::mutex> lock(Mutex);
    ItIsAcquired = true;
    return HOST_INPUT_OK;
}

std::int32_t HOST_SDL_KEYBOARD::ReadEvents(HOST_KEY_EVENT *events, std::int32_t capacity, std::int32_t &count)
{
    count = 0;
    const std::lock_guard<std::mutex> lock(Mutex);
    if (!ItIsAcquired)
        return HOST_INPUT_NOT_ACQUIRED;
    count = std::min(std::max(capacity, 0), std::int32_t(EventBuffer.size()));
    // The oldest events go first and the rest stay: with 5 buffered and a capacity of 3, the next
    // call finds 2.
    std::copy(EventBuffer.begin(), EventBuffer.begin() + count, events);
    EventBuffer.erase(EventBuffer.begin(), EventBuffer.begin() + count);
    // An overflow is reported once, by the first read after it, along with events that did fit.
    const bool it_has_overflowed = ItHasOverflowed;
    ItHasOverflowed = false;
    return it_has_overflowed ? HOST_INPUT_BUFFER_OVERFLOW : HOST_INPUT_OK;
}

std::int32_t HOST_SDL_KEYBOARD::ReadState(std::uint8_t *state)
{
    const std::lock_guard<std::mutex> lock(Mutex);
    if (!ItIsAcquired)
        return HOST_INPUT_NOT_ACQUIRED;
    std::memcpy(state, KeyState, sizeof(KeyState));
    return HOST_INPUT_OK;
}

int HOST_SDL_KEYBOARD::WatchEvent(void *keyboard, SDL_Event *event)
{
    if ((event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) && event->key.repeat == 0)
        static_cast<HOST_SDL_KEYBOARD *>(keyboard)->TakeKeyEvent(event->key);
    return 0;
}

void HOST_SDL_KEYBOARD::TakeKeyEvent(const SDL_KeyboardEvent &event)
{
    const std::uint8_t key_code = GetHostKeyCode(event.keysym.scancode);
    if (key_code == 0)
        return;
    const std::uint8_t data = event.type == SDL_KEYDOWN ? HOST_KEY_DOWN : 0;
    const std::lock_guard<std::mutex> lock(Mutex);
    // The state follows the key even before Acquire, so the first ReadState shows keys already
    // held.
    KeyState[key_code] = data;
    if (!ItIsAcquired)
        return;
    // A full buffer drops the newest event; KeyState has the change all the same.
    if (std::int32_t(EventBuffer.size()) < BufferSize)
        EventBuffer.push_back(HOST_KEY_EVENT{key_code, data});
    else
        ItHasOverflowed = true;
}
