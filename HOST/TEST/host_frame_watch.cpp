// Preloaded into a program (LD_PRELOAD) by the tests that run it as a process: notes who presents
// its frames, so that a test can wait for a frame of the program's main loop rather than for a
// time. Each run of frames presented by the same kind of thread adds one line to the file named
// by DIZA_FRAME_WATCH: "main" for the program's first thread, "other" for any other thread.

#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace
{
typedef void (*SWAP_FUNCTION)(SDL_Window *window);

// The kind of thread that presented the last frame: 0 none yet, 1 main, 2 other.
std::atomic<int> LastThreadKind{0};

void NoteFrame(bool it_is_the_main_thread)
{
    const int kind = it_is_the_main_thread ? 1 : 2;
    if (LastThreadKind.exchange(kind) == kind)
        return;
    const char *path = getenv("DIZA_FRAME_WATCH");
    if (path == nullptr)
        return;
    const int file = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    const char *line = it_is_the_main_thread ? "main\n" : "other\n";
    const ssize_t written = write(file, line, it_is_the_main_thread ? 5 : 6);
    (void)written;
    close(file);
}
} // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window *window)
{
    static const SWAP_FUNCTION swap = reinterpret_cast<SWAP_FUNCTION>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (swap != nullptr)
        swap(window);
    NoteFrame(gettid() == getpid());
}
