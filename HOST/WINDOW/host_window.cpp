/*
 * Wraps SDL windows as host windows and turns SDL's event queue into host events. Creating a
 * window opens the video subsystem and ties a host record to the SDL window, through which later
 * events find the record; destroying it gives both back. Peek and Wait look for a posted quit
 * first, then take SDL events and drop them until one translates. The quit request is an atomic
 * flag and not a queued event, so the X11 error handler can set it from inside Xlib, and it is
 * answered even when video is closed.
 */
#include "HOST/WINDOW/host_window.h"

#include "HOST/WINDOW/host_sdl_window.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

struct HOST_WINDOW
{
    SDL_Window *Window;
    // The size asked for at creation; later resizing leaves it alone, and GetHostGlDrawableSize
    // answers with it on the offscreen driver.
    int CreationWidth;
    int CreationHeight;
};

namespace
{
// Set by PostHostQuit and cleared by the Peek or Wait that takes it; two posts before one take
// give a single QUIT.
std::atomic<bool> QuitIsPosted{false};

// The SDL event type that stands for the program's private message, registered once.
Uint32 GetPrivateEventType()
{
    static const Uint32 event_type = SDL_RegisterEvents(1);
    return event_type;
}

// The host window of an SDL window identifier; null when it is gone.
HOST_WINDOW *FindWindow(Uint32 window_identifier)
{
    // Events carry an identifier and not a pointer, so one still queued after its window was
    // destroyed gives null here instead of a dangling record.
    SDL_Window *window = SDL_GetWindowFromID(window_identifier);
    return window ? static_cast<HOST_WINDOW *>(SDL_GetWindowData(window, "host")) : nullptr;
}

// On false the event may already have its Kind filled in, so callers use it only after true.
bool TranslateWindowEvent(const SDL_WindowEvent &window_event, HOST_WINDOW_EVENT &event)
{
    switch (window_event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        event.Kind = HOST_WINDOW_EVENT_CLOSE;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        event.Kind = HOST_WINDOW_EVENT_FOCUS_GAINED;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        event.Kind = HOST_WINDOW_EVENT_FOCUS_LOST;
        break;
    case SDL_WINDOWEVENT_SHOWN:
        event.Kind = HOST_WINDOW_EVENT_SHOWN;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        event.Kind = HOST_WINDOW_EVENT_HIDDEN;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        event.Kind = HOST_WINDOW_EVENT_MINIMIZED;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        event.Kind = HOST_WINDOW_EVENT_RESTORED;
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        event.Kind = HOST_WINDOW_EVENT_MAXIMIZED;
        break;
    // SDL sends this for size changes made by the user and by the program alike, so SDL's separate
    // RESIZED event is left to the default case.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        event.Kind = HOST_WINDOW_EVENT_SIZE_CHANGED;
        event.Width = window_event.data1;
        event.Height = window_event.data2;
        break;
    default:
        return false;
    }
    event.Window = FindWindow(window_event.windowID);
    return event.Window != nullptr;
}

// Turns an SDL event into a host event; false for the events that are not handed over.
// Frees what SDL gave with the event.
bool TranslateEvent(SDL_Event &sdl_event, HOST_WINDOW_EVENT &event)
{
    // The caller's event may be reused, and nothing from an earlier one, such as a file path, may
    // remain.
    event = HOST_WINDOW_EVENT();
    if (sdl_event.type == SDL_WINDOWEVENT)
    {
        return TranslateWindowEvent(sdl_event.window, event);
    }
    if (sdl_event.type == SDL_DROPFILE || sdl_event.type == SDL_DROPTEXT)
    {
        // Dropped text also arrives in drop.file: it is not handed over but must still be freed.
        // The null test protects the string assignment below.
        const bool it_is_file = sdl_event.type == SDL_DROPFILE && sdl_event.drop.file != nullptr;
        if (it_is_file)
        {
            event.Kind = HOST_WINDOW_EVENT_FILE_DROPPED;
            event.Window = FindWindow(sdl_event.drop.windowID);
            // The string copies the path, so SDL's buffer can be freed right after.
            event.FilePath = sdl_event.drop.file;
        }
        SDL_free(sdl_event.drop.file);
        return it_is_file;
    }
    if (sdl_event.type == SDL_QUIT)
    {
        event.Kind = HOST_WINDOW_EVENT_QUIT;
        return true;
    }
    if (sdl_event.type == GetPrivateEventType() && sdl_event.user.code == HOST_WINDOW_PRIVATE_MESSAGE)
    {
        event.Kind = HOST_WINDOW_EVENT_PRIVATE;
        // Undoes the packing of PostHostPrivateEvent: -1 was widened to a pointer-sized -1, and
        // narrowing it gives -1 again.
        event.First = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(sdl_event.user.data1));
        event.Second = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(sdl_event.user.data2));
        return true;
    }
    return false;
}

bool TakePostedQuit(HOST_WINDOW_EVENT &event)
{
    // Reading and clearing are one step, so a quit posted from another thread at this moment is
    // either taken now or left for the next call.
    if (!QuitIsPosted.exchange(false))
    {
        return false;
    }
    event = HOST_WINDOW_EVENT();
    event.Kind = HOST_WINDOW_EVENT_QUIT;
    return true;
}

bool VideoIsOpen()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Xlib's handler setter and its sync, reached in the X11 library SDL loaded; the types stay
// opaque here.
typedef int (*DISPLAY_ERROR_HANDLER)(void *display, void *error);
typedef DISPLAY_ERROR_HANDLER (*DISPLAY_ERROR_HANDLER_SETTER)(DISPLAY_ERROR_HANDLER handler);
typedef int (*DISPLAY_SYNC)(void *display, int it_discards_events);

// The display that reported an error, until the window goes.
std::atomic<void *> ErrorDisplay{nullptr};

void *FindX11Function(const char *name)
{
    // RTLD_NOLOAD gives a handle only when the library is already in the process; otherwise the
    // lookup falls back to the symbols visible to the whole program.
    void *library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    void *function = dlsym(library != nullptr ? library : RTLD_DEFAULT, name);
    // This drops only the reference dlopen just added; SDL's own keeps the library loaded and the
    // function found valid.
    if (library != nullptr)
        dlclose(library);
    return function;
}

DISPLAY_ERROR_HANDLER_SETTER FindDisplayErrorHandlerSetter()
{
    return reinterpret_cast<DISPLAY_ERROR_HANDLER_SETTER>(FindX11Function("XSetErrorHandler"));
}

// After a window gone from a display that reported errors: the errors of the window's own
// destruction are taken now, while the handler is there, and not when the display closes, after
// SDL has put back Xlib's default handler, which would end the program with 1.
void TakeDisplayErrors()
{
    // Null means no error was reported, and then there is nothing to sync.
    void *display = ErrorDisplay.exchange(nullptr);
    const DISPLAY_SYNC sync = reinterpret_cast<DISPLAY_SYNC>(FindX11Function("XSync"));
    if (display == nullptr || sync == nullptr)
        return;
    // Each error taken by the sync posts a quit through HandleHostDisplayError. The flag is saved
    // and put back, so a quit posted earlier stays and one caused by this closing does not.
    const bool it_was_posted = QuitIsPosted;
    // XSync returns once the server has handled all requests sent so far, with their errors passed
    // to the handler; 0 keeps the queued events.
    sync(display, 0);
    // The program already quits; the next window is not to.
    QuitIsPosted = it_was_posted;
}

// On X11, a window destroyed by another program (or any other failed request about it) is
// reported as an error, whose default handler ends the program at once with 1: the program is
// asked to quit instead.
void WatchDisplayErrors()
{
    const char *driver_name = SDL_GetCurrentVideoDriver();
    if (driver_name == nullptr || std::strcmp(driver_name, "x11") != 0)
        return;
    // Xlib has one such handler for the whole process, so this replaces the one set before. If the
    // setter is not found, that one stays.
    if (const DISPLAY_ERROR_HANDLER_SETTER set_handler = FindDisplayErrorHandlerSetter())
        set_handler(&HandleHostDisplayError);
}

} // namespace

// Runs inside Xlib, where a handler must not make requests on the display, so it only stores the
// display for TakeDisplayErrors and sets the quit flag.
int HandleHostDisplayError(void *display, void *)
{
    if (display != nullptr)
        ErrorDisplay = display;
    PostHostQuit();
    return 0;
}

SDL_Window *GetHostSdlWindow(const HOST_WINDOW *window)
{
    // Null passes through, which lets callers without a window use the result as "no window".
    return window ? window->Window : nullptr;
}

void GetHostGlDrawableSize(const HOST_WINDOW *window, int &width, int &height)
{
    const char *driver_name = SDL_GetCurrentVideoDriver();
    if (driver_name != nullptr && std::strcmp(driver_name, "offscreen") == 0)
    {
        width = window->CreationWidth;
        height = window->CreationHeight;
        return;
    }
    SDL_GL_GetDrawableSize(window->Window, &width, &height);
}

// Some drivers choose the window's pixel format with these: they are set before the window is
// made, and again before the context is.
void SetHostGlContextAttributes()
{
    // Clears attributes set earlier by other code, so the result depends on this list alone.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    // SDL treats these sizes as minimums; the driver may give more bits.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool OpenHostSdlSubsystems(Uint32 subsystem_flags)
{
    return SDL_InitSubSystem(subsystem_flags) == 0;
}

void CloseHostSdlSubsystems(Uint32 subsystem_flags)
{
    SDL_QuitSubSystem(subsystem_flags);
}

HOST_WINDOW *CreateHostWindow(const char *title, const char *class_name, std::int32_t width,
                              std::int32_t height)
{
    // X11 and Wayland take the window class from the environment when the window is made.
    setenv("SDL_VIDEO_X11_WMCLASS", class_name, 1);
    // The last argument, 1, replaces a value already in the environment.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", class_name, 1);
    if (!OpenHostSdlSubsystems(SDL_INIT_VIDEO))
    {
        return nullptr;
    }
    SetHostGlContextAttributes();
    SDL_Window *sdl_window = SDL_CreateWindow(title, 0, 0, width, height,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (sdl_window == nullptr)
    {
        // Gives back the opening made above, so a failed creation leaves the count unchanged.
        CloseHostSdlSubsystems(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // Comes after the opening because it asks SDL for the current video driver.
    WatchDisplayErrors();
    HOST_WINDOW *window = new HOST_WINDOW{sdl_window, width, height};
    // FindWindow reads this entry. Events SDL queued during creation carry only the identifier, so
    // they find the record too when they are taken later.
    SDL_SetWindowData(sdl_window, "host", window);
    return window;
}

void DestroyHostWindow(HOST_WINDOW *window)
{
    if (window == nullptr)
    {
        return;
    }
    // The order matters: destroying the window may cause errors, which are taken while the display
    // is still open; closing the subsystem comes last, as it may close the display.
    SDL_DestroyWindow(window->Window);
    TakeDisplayErrors();
    delete window;
    CloseHostSdlSubsystems(SDL_INIT_VIDEO);
}

const char *GetHostWindowErrorText()
{
    return SDL_GetError();
}

void GetHostWindowClientSize(const HOST_WINDOW *window, std::int32_t &width, std::int32_t &height)
{
    int sdl_width = 0, sdl_height = 0;
    SDL_GetWindowSize(window->Window, &sdl_width, &sdl_height);
    width = sdl_width;
    height = sdl_height;
}

void SetHostWindowClientSize(HOST_WINDOW *window, std::int32_t width, std::int32_t height)
{
    SDL_SetWindowSize(window->Window, width, height);
}

bool IsHostWindowVisible(const HOST_WINDOW *window)
{
    return (SDL_GetWindowFlags(window->Window) & SDL_WINDOW_SHOWN) != 0;
}

bool IsHostWindowMinimized(const HOST_WINDOW *window)
{
    return (SDL_GetWindowFlags(window->Window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool IsHostWindowDrawable(const HOST_WINDOW *window)
{
    // SDL keeps the shown flag on a minimised window, so both tests are needed.
    return IsHostWindowVisible(window) && !IsHostWindowMinimized(window);
}

bool HasHostWindowFocus(const HOST_WINDOW *window)
{
    return (SDL_GetWindowFlags(window->Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void FocusHostWindow(HOST_WINDOW *window)
{
    SDL_RaiseWindow(window->Window);
    SDL_SetWindowInputFocus(window->Window);
}

void SetHostWindowBordered(HOST_WINDOW *window, bool it_is_bordered)
{
    SDL_SetWindowBordered(window->Window, it_is_bordered ? SDL_TRUE : SDL_FALSE);
}

bool IsHostWindowBordered(const HOST_WINDOW *window)
{
    // SDL stores the opposite flag, so a clear bit means bordered.
    return (SDL_GetWindowFlags(window->Window) & SDL_WINDOW_BORDERLESS) == 0;
}

void MaximizeHostWindow(HOST_WINDOW *window)
{
    SDL_MaximizeWindow(window->Window);
}

void RestoreHostWindow(HOST_WINDOW *window)
{
    SDL_RestoreWindow(window->Window);
}

bool PeekHostWindowEvent(HOST_WINDOW_EVENT &event)
{
    // A posted quit goes ahead of queued events and needs no open video.
    if (TakePostedQuit(event))
    {
        return true;
    }
    if (!VideoIsOpen())
    {
        return false;
    }
    SDL_Event sdl_event;
    // Events that do not translate are consumed: with two mouse moves queued before a focus
    // change, one call removes all three and returns the focus change.
    while (SDL_PollEvent(&sdl_event))
    {
        if (TranslateEvent(sdl_event, event))
        {
            return true;
        }
    }
    return false;
}

bool WaitHostWindowEvent(HOST_WINDOW_EVENT &event)
{
    if (TakePostedQuit(event))
    {
        return true;
    }
    if (!VideoIsOpen())
    {
        return false;
    }
    SDL_Event sdl_event;
    // SDL_WaitEvent answers 0 on an error, which ends the loop with false.
    while (SDL_WaitEvent(&sdl_event))
    {
        if (TranslateEvent(sdl_event, event))
        {
            return true;
        }
        // An ignored event still ends SDL's wait, so a quit posted meanwhile is noticed before
        // waiting again.
        if (TakePostedQuit(event))
        {
            return true;
        }
    }
    return false;
}

// The masks read a pixel as one 32-bit number. On a little-endian machine the bytes 10 20 30 FF
// (hex) form 0xFF302010: blue 10, green 20, red 30, alpha FF.
bool SetHostWindowIcon(HOST_WINDOW *window, std::int32_t width, std::int32_t height, std::int32_t pitch,
                       const void *pixels)
{
    SDL_Window *sdl_window = GetHostSdlWindow(window);
    // A row needs four bytes per pixel, so a width of 32 needs a pitch of at least 128; a larger
    // pitch means padded rows.
    if (sdl_window == nullptr || pixels == nullptr || width <= 0 || height <= 0 || pitch < width * 4)
        return false;
    // SDL only reads the pixels while the icon is set.
    SDL_Surface *surface = SDL_CreateRGBSurfaceFrom(const_cast<void *>(pixels), width, height, 32, pitch,
                                                    0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u);
    if (surface == nullptr)
        return false;
    SDL_SetWindowIcon(sdl_window, surface);
    // SDL made its own copy for the icon. Freeing the surface leaves the pixels alone, which still
    // belong to the caller.
    SDL_FreeSurface(surface);
    return true;
}

void PostHostQuit()
{
    QuitIsPosted = true;
}

bool PostHostPrivateEvent(std::int32_t first, std::int32_t second)
{
    if (!VideoIsOpen())
    {
        return false;
    }
    SDL_Event sdl_event{};
    sdl_event.type = GetPrivateEventType();
    sdl_event.user.code = HOST_WINDOW_PRIVATE_MESSAGE;
    // The integers travel inside the pointer fields themselves, so nothing is allocated or has to
    // be freed.
    sdl_event.user.data1 = reinterpret_cast<void *>(static_cast<std::intptr_t>(first));
    sdl_event.user.data2 = reinterpret_cast<void *>(static_cast<std::intptr_t>(second));
    // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // failure; only the first counts as success.
    return SDL_PushEvent(&sdl_event) == 1;
}

void ShowHostCursor(bool it_is_shown)
{
    SDL_ShowCursor(it_is_shown ? SDL_ENABLE : SDL_DISABLE);
}

bool IsHostCursorShown()
{
    // SDL_QUERY returns the current state without changing it.
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

bool IsHostScreenSaverEnabled()
{
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

void DisableHostScreenSaver()
{
    // SDL keeps one setting for the whole video subsystem, not one per window.
    SDL_DisableScreenSaver();
}

void EnableHostScreenSaver()
{
    SDL_EnableScreenSaver();
}
