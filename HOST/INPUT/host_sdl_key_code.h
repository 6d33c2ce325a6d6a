#pragma once

#include <SDL.h>

#include <cstdint>

// The key code of an SDL scancode (HOST/INPUT/host_input_codes.h); 0 for a key without one.
// One fixed table, so that recordings and key files stay valid whatever SDL's numbering.
std::uint8_t GetHostKeyCode(SDL_Scancode scancode);
