#pragma once

#include <cstdint>
#include <string>

// The program's window. Its handle is a plain pointer, so that pointer-sized application
// handles can hold it.
struct HOST_WINDOW;

// What happened to the window or the program.
enum HOST_WINDOW_EVENT_KIND
{
    HOST_WINDOW_EVENT_NONE,
    HOST_WINDOW_EVENT_CLOSE,        // the user asks to close the window
    HOST_WINDOW_EVENT_FOCUS_GAINED, // the window takes the keyboard focus
    HOST_WINDOW_EVENT_FOCUS_LOST,   // the window loses the keyboard focus
    HOST_WINDOW_EVENT_SHOWN,
    HOST_WINDOW_EVENT_HIDDEN,
    HOST_WINDOW_EVENT_MINIMIZED,
    HOST_WINDOW_EVENT_RESTORED,
    HOST_WINDOW_EVENT_MAXIMIZED,
    HOST_WINDOW_EVENT_SIZE_CHANGED, // Width and Height hold the new client size
    HOST_WINDOW_EVENT_FILE_DROPPED, // FilePath holds the full path of one dropped file
    HOST_WINDOW_EVENT_QUIT,         // the program must end
    HOST_WINDOW_EVENT_PRIVATE       // the program's own message; First and Second hold its integers
};

// One event, as Peek and Wait hand it over.
struct HOST_WINDOW_EVENT
{
    HOST_WINDOW_EVENT_KIND Kind = HOST_WINDOW_EVENT_NONE;
    HOST_WINDOW *Window = nullptr; // the window concerned; null for QUIT and PRIVATE
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t First = 0;
    std::int32_t Second = 0;
    std::string FilePath;
};

// The program's own message number that private events stand for.
constexpr std::uint32_t HOST_WINDOW_PRIVATE_MESSAGE = 0x8100;

// Free operations on the window and the display. Keyboard, mouse and pad events are not
// handed over here: the input layer watches them itself.

// Opens a window of the client size at (0, 0) with the title and the class name (X11's window
// class): shown, resizable, able to carry the device's OpenGL context, accepting dropped
// files. Null when it cannot, GetHostWindowErrorText then says why.
HOST_WINDOW *CreateHostWindow(const char *title, const char *class_name, std::int32_t width,
                              std::int32_t height);
// Closes the window; nothing for null.
void DestroyHostWindow(HOST_WINDOW *window);
// What a window on X11 does when the display reports a failed request, as when another program
// destroys the window: the program is asked to quit (a QUIT event follows), as when the window's
// close button is pressed, instead of Xlib's default, which ends the program at once with 1.
// Answers 0, as Xlib asks. Set as the display's error handler when a window opens on X11; the
// errors that closing such a window still brings are taken as it closes.
int HandleHostDisplayError(void *display, void *error);
// Why the last window or display operation failed.
const char *GetHostWindowErrorText();

// Gives the size of the window's drawing area in pixels.
void GetHostWindowClientSize(const HOST_WINDOW *window, std::int32_t &width, std::int32_t &height);
// Sets the size of the window's drawing area in pixels.
void SetHostWindowClientSize(HOST_WINDOW *window, std::int32_t width, std::int32_t height);
// True while the window is shown.
bool IsHostWindowVisible(const HOST_WINDOW *window);
// True while the window is minimised.
bool IsHostWindowMinimized(const HOST_WINDOW *window);
// True while the window is worth drawing: shown and not minimised.
bool IsHostWindowDrawable(const HOST_WINDOW *window);
// True while the window has the keyboard focus.
bool HasHostWindowFocus(const HOST_WINDOW *window);
// Raises the window and gives it the keyboard focus.
void FocusHostWindow(HOST_WINDOW *window);
// Gives the window its caption and frame, or takes them away.
void SetHostWindowBordered(HOST_WINDOW *window, bool it_is_bordered);
// True while the window has its caption and frame.
bool IsHostWindowBordered(const HOST_WINDOW *window);
// Maximises the window.
void MaximizeHostWindow(HOST_WINDOW *window);
// Gives a maximised or minimised window its former size and place.
void RestoreHostWindow(HOST_WINDOW *window);

// Takes the next window or program event when one is waiting; never waits. Takes at most one
// event; false when none was waiting.
bool PeekHostWindowEvent(HOST_WINDOW_EVENT &event);
// Waits for the next window or program event and takes it; false only when no window is open
// to wait on.
bool WaitHostWindowEvent(HOST_WINDOW_EVENT &event);
// Asks the program to end: the next Peek or Wait answers QUIT, once.
void PostHostQuit();
// Queues a private event with the two integers; false when no window is open.
bool PostHostPrivateEvent(std::int32_t first, std::int32_t second);

// Gives the window the picture as its icon: width x height pixels of four bytes (blue, green,
// red, alpha), rows of the pitch in bytes from the top; false when the window takes none.
bool SetHostWindowIcon(HOST_WINDOW *window, std::int32_t width, std::int32_t height, std::int32_t pitch,
                       const void *pixels);

// Shows or hides the mouse cursor over the window's drawing area.
void ShowHostCursor(bool it_is_shown);
// True while the cursor is shown.
bool IsHostCursorShown();

// True while the screen saver may start.
bool IsHostScreenSaverEnabled();
// Keeps the screen saver from starting.
void DisableHostScreenSaver();
// Lets the screen saver start again.
void EnableHostScreenSaver();
