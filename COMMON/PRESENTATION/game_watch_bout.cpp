/*
 * Plays a demonstration bout as a command-line program. The options are read first, then a stage
 * is given its data, an application and a mode, in that order, before the loop takes window
 * events, steps and draws each frame. The stage's calls add their failures to one error list,
 * which is printed at the end and decides the exit code.
 */
#include "COMMON/PRESENTATION/game_watch_bout.h"

#include "COMMON/EXECUTION/game_demo_combat_sequence.h"
#include "COMMON/PRESENTATION/game_bout_stage.h"
#include "COMMON/PRESENTATION/presentation_console.h"
#include "HOST/WINDOW/host_window.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace
{
// Reads the options: "--frames N" with N at least 1; false for anything else.
bool ReadOptions(int argument_count, char **argument_table, long &frame_limit)
{
    for (int index = 1; index < argument_count; ++index)
    {
        if (std::strcmp(argument_table[index], "--frames") != 0 || index + 1 >= argument_count)
            return false;
        char *end = nullptr;
        frame_limit = std::strtol(argument_table[++index], &end, 10);
        // The whole argument must be a number: "12x" stops at the x and is refused, as are an
        // empty text and 0.
        if (end == argument_table[index] || *end != '\0' || frame_limit < 1)
            return false;
    }
    return true;
}

// Hands the window's events to the screen; false once the program is asked to end.
bool TakeWindowEvents(GRAPHIC_SCREEN *screen)
{
    HOST_WINDOW_EVENT event;
    while (PeekHostWindowEvent(event))
    {
        if (event.Kind == HOST_WINDOW_EVENT_QUIT)
            return false;
        if (screen != nullptr)
            screen->DispatchHostEvent(event);
    }
    return true;
}
} // namespace

GAME_WATCH_RESULT WatchDemonstrationBout(const GAME_WATCH_SETTINGS &settings)
{
    GAME_WATCH_RESULT result;
    std::vector<std::string> &errors = result.Errors;
    GAME_BOUT_SETUP setup = GAME_BOUT_SETUP::FromRunFolder();
    setup.DeviceFactory = settings.DeviceFactory;
    GAME_BOUT_STAGE stage(setup);
    stage.OpenData(errors);
    // Without its data nothing can run: the mount's error names the file.
    if (!errors.empty())
        return result;
    ReportSoundOff("diza_watch_bout");
    // A seed of 0 asks for a random one, so a repeatable run needs another value.
    stage.ReadStartUpData(settings.Seed != 0 ? settings.Seed : std::random_device()(), errors);
    stage.MakeApplication(errors);
    COUNTED_REF_TO_<GAME_DEMO_COMBAT_SEQUENCE> mode(new GAME_DEMO_COMBAT_SEQUENCE);
    stage.Start(*mode, errors);
    const auto frame_length = std::chrono::duration<double>(GAME_BOUT_STAGE::FRAME_SECONDS);
    auto next_frame = std::chrono::steady_clock::now();
    // The limit is tested for equality, so 0 runs no frame and a negative limit is never met by
    // the rising count.
    for (long frame = 0; frame != settings.FrameLimit && !stage.IsFinished(); ++frame)
    {
        if (!TakeWindowEvents(stage.GetApplication().GetScreen()))
            break;
        stage.Step(errors);
        stage.Draw();
        if (!settings.ItKeepsRealTime)
            continue;
        // The due time advances from the previous due time, not from now, so a late frame is made
        // up for. If frames lasted 20 ms and one took 30, the next would be due at 40, only 10 ms
        // later.
        next_frame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame_length);
        std::this_thread::sleep_until(next_frame);
    }
    result.ItHasEnded = stage.IsFinished();
    return result;
}

int RunWatchBoutProgram(int argument_count, char **argument_table)
{
    GAME_WATCH_SETTINGS settings;
    if (!ReadOptions(argument_count, argument_table, settings.FrameLimit))
    {
        std::fprintf(stderr, "usage: %s [--frames N]\n", argument_table[0]);
        return 2;
    }
    const DIAGNOSTIC_HOOK former_hook = ShowReportedErrors("diza_watch_bout");
    const GAME_WATCH_RESULT result = WatchDemonstrationBout(settings);
    SetDiagnosticHook(former_hook);
    for (const std::string &text : result.Errors)
        std::fprintf(stderr, "diza_watch_bout: %s\n", GetPlayerText(text.c_str()).c_str());
    // The exit code is 0 without errors, 1 with any, and 2 above for bad options.
    return result.Errors.empty() ? 0 : 1;
}
