#pragma once

#include "HOST/WINDOW/host_window.h"

#include <SDL.h>

// What the other host modules need of the window's SDL side. Nothing above HOST/ includes it.

// The SDL window behind a host window.
SDL_Window *GetHostSdlWindow(const HOST_WINDOW *window);
// Gives the size of the default framebuffer of the window's GL surface. The offscreen driver's
// surface keeps the size the window was made with.
void GetHostGlDrawableSize(const HOST_WINDOW *window, int &width, int &height);
// Sets SDL's attributes of the GL context and framebuffer the device needs: 3.3 core, RGBA8,
// depth 24, stencil 8, double-buffered.
void SetHostGlContextAttributes();
// Opens SDL subsystems through SDL's counted initialisation; false when SDL refuses.
bool OpenHostSdlSubsystems(Uint32 subsystem_flags);
// Closes subsystems opened by OpenHostSdlSubsystems, once for each opening.
void CloseHostSdlSubsystems(Uint32 subsystem_flags);
