// Plays the demonstration bout on the run folder's data in a window, as the game draws it, for a
// person to watch: `diza_watch_bout [--frames N]`, run in the run folder. It ends when the
// demonstration is over, when the window closes or after N frames; 0 when nothing failed.

#include "COMMON/EXECUTION/game_demo_combat_sequence.h"
#include "COMMON/PRESENTATION/game_bout_stage.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_window.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// Plays the bout; answers the errors reported.
std::vector<std::string> PlayBout(long frame_limit)
{
    std::vector<std::string> errors;
    GAME_BOUT_SETUP setup = GAME_BOUT_SETUP::FromRunFolder();
    setup.DeviceFactory = &CreateHostGlDevice;
    GAME_BOUT_STAGE stage(setup);
    stage.OpenData(errors);
    stage.ReadStartUpData(std::random_device()(), errors);
    stage.MakeApplication(errors);
    COUNTED_REF_TO_<GAME_DEMO_COMBAT_SEQUENCE> mode(new GAME_DEMO_COMBAT_SEQUENCE);
    stage.Start(*mode, errors);
    const auto frame_length = std::chrono::duration<double>(GAME_BOUT_STAGE::FRAME_SECONDS);
    auto next_frame = std::chrono::steady_clock::now();
    for (long frame = 0; frame != frame_limit && !stage.IsFinished(); ++frame)
    {
        if (!TakeWindowEvents(stage.GetApplication().GetScreen()))
            break;
        stage.Step(errors);
        stage.Draw();
        next_frame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame_length);
        std::this_thread::sleep_until(next_frame);
    }
    return errors;
}
} // namespace

int main(int argument_count, char **argument_table)
{
    long frame_limit = -1;
    if (!ReadOptions(argument_count, argument_table, frame_limit))
    {
        std::fprintf(stderr, "usage: %s [--frames N]\n", argument_table[0]);
        return 2;
    }
    const std::vector<std::string> errors = PlayBout(frame_limit);
    for (const std::string &text : errors)
        std::fprintf(stderr, "diza_watch_bout: %s\n", text.c_str());
    return errors.empty() ? 0 : 1;
}
