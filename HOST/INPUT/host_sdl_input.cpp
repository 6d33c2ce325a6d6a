/*
 * Makes the input devices on top of SDL and reports failures as result codes. CreateHostInput
 * opens the layer, which holds counted SDL subsystems until its destructor gives them back. Events
 * are required, while missing joysticks just make the controller count 0. Each device is built in
 * two steps, construction and then Open, and reaches the caller only when both succeed.
 */
#include "HOST/INPUT/host_input.h"

#include "HOST/INPUT/host_sdl_joystick.h"
#include "HOST/INPUT/host_sdl_keyboard.h"
#include "HOST/INPUT/host_sdl_mouse.h"
#include "HOST/WINDOW/host_sdl_window.h"

#include <algorithm>

namespace
{
// The input layer over SDL: it holds SDL's event subsystem, and its joystick subsystem when SDL
// has one, open while it lives.
class HOST_SDL_INPUT : public HOST_INPUT
{
public:
    ~HOST_SDL_INPUT() override
    {
        // Each flag records a successful open, so the counted closes match the opens even when
        // Open stopped early.
        if (JoysticksAreOpen)
            CloseHostSdlSubsystems(SDL_INIT_JOYSTICK);
        if (ItIsOpen)
            CloseHostSdlSubsystems(SDL_INIT_EVENTS);
    }

    // Opens SDL's event subsystem, then its joysticks, which read in the background too; false
    // when SDL refuses its events.
    bool Open()
    {
        ItIsOpen = OpenHostSdlSubsystems(SDL_INIT_EVENTS);
        if (!ItIsOpen)
            return false;
        // Set before the joystick subsystem opens, so that it applies from the start.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        JoysticksAreOpen = OpenHostSdlSubsystems(SDL_INIT_JOYSTICK);
        return true;
    }

    std::int32_t CreateKeyboard(std::int32_t buffer_size, HOST_KEYBOARD *&keyboard) override
    {
        // Cleared first, so every failure leaves the caller with null.
        keyboard = nullptr;
        HOST_SDL_KEYBOARD *sdl_keyboard = new HOST_SDL_KEYBOARD(buffer_size);
        if (!sdl_keyboard->Open())
        {
            delete sdl_keyboard;
            return HOST_INPUT_FAILED;
        }
        keyboard = sdl_keyboard;
        return HOST_INPUT_OK;
    }

    std::int32_t CreateMouse(HOST_MOUSE *&mouse) override
    {
        mouse = nullptr;
        HOST_SDL_MOUSE *sdl_mouse = new HOST_SDL_MOUSE;
        if (!sdl_mouse->Open())
        {
            delete sdl_mouse;
            return HOST_INPUT_FAILED;
        }
        mouse = sdl_mouse;
        return HOST_INPUT_OK;
    }

    std::int32_t GetJoystickCount() override
    {
        if (!JoysticksAreOpen)
            return 0;
        // SDL_NumJoysticks gives a negative number on an error, which counts as no controllers.
        return std::max(SDL_NumJoysticks(), 0);
    }

    std::int32_t CreateJoystick(std::int32_t index, HOST_JOYSTICK *&joystick) override
    {
        joystick = nullptr;
        // The count is 0 when the joysticks did not open, so this also refuses every index in that
        // case.
        if (index < 0 || index >= GetJoystickCount())
            return HOST_INPUT_FAILED;
        HOST_SDL_JOYSTICK *sdl_joystick = new HOST_SDL_JOYSTICK;
        if (!sdl_joystick->Open(index))
        {
            delete sdl_joystick;
            return HOST_INPUT_FAILED;
        }
        joystick = sdl_joystick;
        return HOST_INPUT_OK;
    }

private:
    bool ItIsOpen = false;
    bool JoysticksAreOpen = false;
};
} // namespace

HOST_INPUT *CreateHostInput(std::int32_t &result)
{
    HOST_SDL_INPUT *input = new HOST_SDL_INPUT;
    if (!input->Open())
    {
        delete input;
        result = HOST_INPUT_FAILED;
        return nullptr;
    }
    result = HOST_INPUT_OK;
    return input;
}
