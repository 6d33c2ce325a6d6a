#include "HOST/INPUT/host_input.h"

#include "HOST/INPUT/host_sdl_keyboard.h"
#include "HOST/INPUT/host_sdl_mouse.h"
#include "HOST/WINDOW/host_sdl_window.h"

namespace
{
// The input layer over SDL: it holds SDL's event subsystem open while it lives.
class HOST_SDL_INPUT : public HOST_INPUT
{
public:
    ~HOST_SDL_INPUT() override
    {
        if (ItIsOpen)
            CloseHostSdlSubsystems(SDL_INIT_EVENTS);
    }

    // Opens SDL's event subsystem; false when SDL refuses.
    bool Open()
    {
        ItIsOpen = OpenHostSdlSubsystems(SDL_INIT_EVENTS);
        return ItIsOpen;
    }

    std::int32_t CreateKeyboard(std::int32_t buffer_size, HOST_KEYBOARD *&keyboard) override
    {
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

private:
    bool ItIsOpen = false;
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
