#pragma once

#include "HOST/DEVICE/host_gl_adapter.h"

#include <cstdlib>

// Tests run on SDL's offscreen driver unless the environment names another: they draw real
// pixels without a display, and no message box waits for a person.
inline void UseOffscreenVideoForTests()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}
