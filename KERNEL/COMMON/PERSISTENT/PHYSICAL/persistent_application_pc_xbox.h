#pragma once

// The process-wide values that tie the engine to its main window: the window's handle and two
// flags for a loss and a regain of the keyboard focus. All start null or false, are plain and
// unguarded, and are used on the main thread only. The application instance handle, stored by
// the entry point before anything else runs, is read with GetApplicationInstanceHandle
// (KERNEL/COMMON/PLATFORM/platform_entry_pc_xbox.h).

// Stores the main window's handle; the screen calls it right after creating the window.
void SetApplicationWindowHandle(void *window_handle);
// Returns the main window's handle; null before the screen created its window.
void *GetApplicationWindowHandle();
// Sets the focus-lost flag: the main window lost the focus to another window.
void SetApplicationFocusLost(bool it_is_lost);
// Returns the focus-lost flag.
bool IsApplicationFocusLost();
// Clears the focus-lost flag, then sets the focus-regained flag: true when the focus came back
// after a loss, false once the frame after it has run.
void SetApplicationFocusRegained(bool it_is_regained);
// Returns the focus-regained flag.
bool IsApplicationFocusRegained();
