#pragma once

struct HOST_WINDOW;
struct HOST_WINDOW_EVENT;

// Where the screen's message loop takes its events from and how it asks whether the window is
// worth drawing: the host window by default, a scripted sequence in tests.
struct GRAPHIC_SCREEN_MESSAGE_SOURCE
{
    // Takes the next event when one is waiting; never waits.
    bool (*Peek)(HOST_WINDOW_EVENT &event);
    // Waits for the next event and takes it; false when none can ever come.
    bool (*Wait)(HOST_WINDOW_EVENT &event);
    // True while the window is shown and not minimised.
    bool (*IsDrawable)(const HOST_WINDOW *window);
};
