/*
 * Brings up SDL video, a window and a GL 3.3 core context and shows one black frame. The handles
 * stay in file-level variables for CloseBareHostWindow, which tests each one and so also cleans up
 * after an opening that stopped halfway.
 */
#include "HOST/BENCH/host_bench_bare_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace
{
SDL_Window *Window = nullptr;
SDL_GLContext Context = nullptr;
bool ItHasVideo = false;
} // namespace

bool OpenBareHostWindowAndPresent(std::int32_t width, std::int32_t height)
{
    ItHasVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ItHasVideo)
        return false;
    // SDL applies these attributes while making the window and its context, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                              SDL_WINDOW_OPENGL);
    Context = Window != nullptr ? SDL_GL_CreateContext(Window) : nullptr;
    if (Context == nullptr)
        return false;
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SDL_GL_SwapWindow(Window);
    glFinish();
    return true;
}

void CloseBareHostWindow()
{
    // The order reverses the opening: the context goes before its window, and the video subsystem
    // last.
    if (Context != nullptr)
        SDL_GL_DeleteContext(Context);
    if (Window != nullptr)
        SDL_DestroyWindow(Window);
    if (ItHasVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Context = nullptr;
    Window = nullptr;
    ItHasVideo = false;
}
