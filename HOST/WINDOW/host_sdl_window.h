#pragma once

#include "HOST/WINDOW/host_window.h"

#include <SDL.h>

// What the other host modules need of the window's SDL side. Nothing above HOST/ includes it.

// The SDL window behind a host window.
SDL_Window *GetHostSdlWindow(const HOST_WINDOW *window);
// Opens SDL subsystems through SDL's counted initialisation; false when SDL refuses.
bool OpenHostSdlSubsystems(Uint32 subsystem_flags);
// Closes subsystems opened by OpenHostSdlSubsystems, once for each opening.
void CloseHostSdlSubsystems(Uint32 subsystem_flags);
