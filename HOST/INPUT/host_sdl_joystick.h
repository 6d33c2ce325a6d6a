#pragma once

#include "HOST/INPUT/host_joystick.h"

#include <SDL.h>

#include <string>

// A game controller over SDL's joystick API: raw axes scaled to the axis range, hat 0 as the
// first direction pad, raw button numbers.
class HOST_SDL_JOYSTICK : public HOST_JOYSTICK
{
public:
    // Closes the controller and what Open opened.
    ~HOST_SDL_JOYSTICK() override;

    // Opens SDL's joystick subsystem and the controller of the device index; false when SDL
    // refuses.
    bool Open(int device_index);

    const char *GetProductName() const override { return ProductName.c_str(); }
    std::int32_t SetAxisRange(std::int32_t minimum, std::int32_t maximum) override;
    std::int32_t Acquire() override;
    std::int32_t Poll() override;
    std::int32_t ReadState(std::uint8_t *state) override;

private:
    // Returns SDL's axis value scaled from its full travel to the axis range.
    std::int32_t ScaleAxis(Sint16 value) const;

    SDL_Joystick *Joystick = nullptr;
    std::string ProductName;
    std::int32_t AxisMinimum = -32768;
    std::int32_t AxisMaximum = 32767;
    bool ItIsAcquired = false;
    bool ItIsOpen = false;
};
