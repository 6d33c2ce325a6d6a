/*
 * Clears the default framebuffer and swaps the window with direct GL calls, ending in glFinish so
 * that a timer around the call covers the finished work and not just its queuing.
 */
#include "HOST/BENCH/host_bench_bare_frame.h"

#include "HOST/WINDOW/host_sdl_window.h"

#include <epoxy/gl.h>

void ClearAndSwapBareHostWindow(HOST_WINDOW *window, std::uint32_t color)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                 float(color & 0xFF) / 255.0f, 0.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SDL_GL_SwapWindow(GetHostSdlWindow(window));
    glFinish();
}

void FinishHostDrawing()
{
    glFinish();
}
