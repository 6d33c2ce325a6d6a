#pragma once

#include <cstdlib>

// Tests run on SDL's offscreen driver unless the environment names another: they draw real
// pixels without a display, and no message box waits for a person.
inline void UseOffscreenVideoForTests()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// Keeps the GL driver's modules that are loaded now loaded for the rest of the test program.
// SDL loads and unloads the driver with every GL window; what the driver keeps for the life of
// the process would otherwise be reported as leaked, from an unloaded module that no
// suppression can name.
void KeepGlDriverLoaded();
