/*
 * Reads one game controller through SDL and lays its state out as the fixed byte block of the
 * input codes. Open comes first, then Acquire, and then a Poll before each ReadState: Poll
 * refreshes SDL's values and notices an unplugged controller. ItIsAcquired gates both, and once
 * Poll clears it, both fail until Acquire succeeds again.
 */
#include "HOST/INPUT/host_sdl_joystick.h"

#include "HOST/WINDOW/host_sdl_window.h"

#include <algorithm>
#include <cstring>

namespace
{
// The direction-pad entry of an SDL hat position.
std::uint32_t GetDirection(Uint8 hat)
{
    switch (hat)
    {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    // Covers the centred hat and any combination of bits that is not one of the eight directions.
    default:
        return HOST_JOYSTICK_CENTRED;
    }
}
} // namespace

HOST_SDL_JOYSTICK::~HOST_SDL_JOYSTICK()
{
    // The controller is closed before the subsystem it belongs to. Both checks let an object whose
    // Open failed be deleted.
    if (Joystick != nullptr)
        SDL_JoystickClose(Joystick);
    if (ItIsOpen)
        CloseHostSdlSubsystems(SDL_INIT_JOYSTICK);
}

bool HOST_SDL_JOYSTICK::Open(int device_index)
{
    // The joystick takes its own count on the subsystem, so it keeps working after the input layer
    // is destroyed.
    if (!OpenHostSdlSubsystems(SDL_INIT_JOYSTICK))
        return false;
    ItIsOpen = true;
    Joystick = SDL_JoystickOpen(device_index);
    if (Joystick == nullptr)
        return false;
    const char *name = SDL_JoystickName(Joystick);
    ProductName = name != nullptr ? name : "";
    return true;
}

std::int32_t HOST_SDL_JOYSTICK::SetAxisRange(std::int32_t minimum, std::int32_t maximum)
{
    // ScaleAxis relies on a positive span; a refused range leaves the previous one in force.
    if (minimum >= maximum)
        return HOST_INPUT_FAILED;
    AxisMinimum = minimum;
    AxisMaximum = maximum;
    return HOST_INPUT_OK;
}

std::int32_t HOST_SDL_JOYSTICK::Acquire()
{
    ItIsAcquired = SDL_JoystickGetAttached(Joystick) == SDL_TRUE;
    return ItIsAcquired ? HOST_INPUT_OK : HOST_INPUT_LOST;
}

std::int32_t HOST_SDL_JOYSTICK::Poll()
{
    if (!ItIsAcquired)
        return HOST_INPUT_NOT_ACQUIRED;
    SDL_JoystickUpdate();
    if (SDL_JoystickGetAttached(Joystick) != SDL_TRUE)
    {
        ItIsAcquired = false;
        return HOST_INPUT_LOST;
    }
    return HOST_INPUT_OK;
}

std::int32_t HOST_SDL_JOYSTICK::ReadState(std::uint8_t *state)
{
    if (!ItIsAcquired)
        return HOST_INPUT_NOT_ACQUIRED;
    // Buttons and axes that the controller lacks stay 0, even when 0 is not the middle of the axis
    // range.
    std::memset(state, 0, HOST_JOYSTICK_STATE_BYTE_COUNT);
    const int axis_count = std::min(SDL_JoystickNumAxes(Joystick), int(HOST_JOYSTICK_AXIS_COUNT));
    for (int axis = 0; axis < axis_count; ++axis)
        PutHostInputWord(state + HOST_JOYSTICK_AXIS_OFFSET + 4 * axis,
                         ScaleAxis(SDL_JoystickGetAxis(Joystick, axis)));
    for (std::int32_t direction = 0; direction < HOST_JOYSTICK_DIRECTION_COUNT; ++direction)
    {
        // Only the first hat is reported; the other entries are centred, since 0 would mean up.
        const std::uint32_t entry = direction == 0 && SDL_JoystickNumHats(Joystick) > 0
                                        ? GetDirection(SDL_JoystickGetHat(Joystick, 0))
                                        : HOST_JOYSTICK_CENTRED;
        PutHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET + 4 * direction, std::int32_t(entry));
    }
    const int button_count = std::min(SDL_JoystickNumButtons(Joystick), int(HOST_JOYSTICK_BUTTON_COUNT));
    for (int button = 0; button < button_count; ++button)
    {
        if (SDL_JoystickGetButton(Joystick, button) != 0)
            state[HOST_JOYSTICK_BUTTON_OFFSET + button] = HOST_JOYSTICK_BUTTON_DOWN;
    }
    return HOST_INPUT_OK;
}

std::int32_t HOST_SDL_JOYSTICK::ScaleAxis(Sint16 value) const
{
    // From -32768..32767 to the range, rounded to the nearest.
    const std::int64_t span = std::int64_t(AxisMaximum) - AxisMinimum;
    // Adding half the divisor rounds to the nearest, and 64 bits hold the product for any range.
    // For 0..1000, the value -32768 gives 0, 0 gives 65601535 / 131070 = 500, and 32767 gives
    // 1000.
    const std::int64_t offset = (2 * (std::int64_t(value) + 32768) * span + 65535) / (2 * 65535);
    return std::int32_t(AxisMinimum + offset);
}
