#pragma once

#include "HOST/DEVICE/host_gl_adapter.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <string>
#include <vector>

// How the demonstration bout is watched; the defaults are diza_watch_bout's.
struct GAME_WATCH_SETTINGS
{
    // The most frames run; none below 1.
    long FrameLimit = -1;
    // Makes the screen's device; null for one that records and draws nothing.
    GRAPHIC_DEVICE_FACTORY DeviceFactory = &CreateHostGlDevice;
    // Frames are paced to real time.
    bool ItKeepsRealTime = true;
    // The seed of the demonstration's draws (arena, pair, the computer's choices); 0 for a new
    // one each time.
    UINT32 Seed = 0;
};

// How the watch ended.
struct GAME_WATCH_RESULT
{
    // The errors reported, "<stage>: <text>" each.
    std::vector<std::string> Errors;
    // True when the demonstration was over: its closing salute done and the scene faded out.
    bool ItHasEnded = false;
};

// The demonstration bout played in a window on the run folder's data, as the game draws it, for a
// person to watch (diza_watch_bout): the data mounted as the game mounts it, the window's events
// handed to the screen, frames of GAME_BOUT_STAGE::FRAME_SECONDS. It ends when the demonstration
// is over, when the window closes or after the frame limit. A broken install stops it before the
// window opens, with the error naming the file.
GAME_WATCH_RESULT WatchDemonstrationBout(const GAME_WATCH_SETTINGS &settings);

// The program diza_watch_bout, `diza_watch_bout [--frames N]`, run in the run folder: watches the
// demonstration with the default settings and N as the frame limit, failures printed on the
// standard error after the program's name. Answers the exit code: 0 when nothing failed, 1 after
// a failure, 2 for options it does not know.
int RunWatchBoutProgram(int argument_count, char **argument_table);
