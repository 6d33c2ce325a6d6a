// The demonstration as diza_watch_bout plays it, headless and unpaced on the run folder's data
// with the real models: after the deciding score it goes on through the result and the closing
// salute, and the watch ends once the scene has faded out.

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_watch_bout.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A seed whose demonstration is decided by a throw within the frame limit.
constexpr UINT32 SEED = 98;
// Five minutes of play.
constexpr long FRAME_LIMIT = 7500;

// The bout's states as drawn, each time it changed.
std::vector<std::string> StateArray;

void NoteState()
{
    const GAME_COMBAT *combat = GAME_APPLICATION::GetCurrentCombat();
    if (combat == nullptr)
        return;
    const std::string name = combat->GetStateName(combat->GetCurrentState());
    if (StateArray.empty() || StateArray.back() != name)
        StateArray.push_back(name);
}

// True when the states hold the names in this order, others between them.
bool HoldsInOrder(const std::vector<std::string> &states, const std::vector<std::string> &names)
{
    auto state = states.begin();
    for (const std::string &name : names)
    {
        state = std::find(state, states.end(), "GAME_COMBAT::" + name);
        if (state == states.end())
            return false;
    }
    return true;
}

// Watches the demonstration; exits with 0 when it ended without an error after the score, the
// winner, the closing salute and the fade out.
[[noreturn]] void WatchToTheEnd()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
    hooks.TakeSnapshot = &NoteState;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    GAME_WATCH_RESULT result;
    RunInCopyOfRunFolder(
        [&result]
        {
            GAME_WATCH_SETTINGS settings;
            settings.FrameLimit = FRAME_LIMIT;
            settings.DeviceFactory = nullptr;
            settings.ItKeepsRealTime = false;
            settings.Seed = SEED;
            result = WatchDemonstrationBout(settings);
            return 0;
        });
    for (const std::string &error : result.Errors)
        std::fprintf(stderr, "error: %s\n", error.c_str());
    for (const std::string &state : StateArray)
        std::fprintf(stderr, "%s\n", state.c_str());
    const bool it_goes_through = HoldsInOrder(
        StateArray, {"REFEREE_SHOWING_SCORE_STATE", "REFEREE_SHOWING_WINNER_MAIN_STATE",
                     "REFEREE_SHOWING_WINNER_OUT_STATE", "OPPONENTS_SALUTING_OUT_STATE", "END_STATE"});
    std::exit(result.ItHasEnded && result.Errors.empty() && it_goes_through && !StateArray.empty() &&
                      StateArray.back() == "GAME_COMBAT::END_STATE"
                  ? 0
                  : 1);
}
} // namespace

// The watch shuts every module down, so it runs in a child process.
TEST(WatchBout, TheDemonstrationGoesOnThroughTheResultAndTheClosingSaluteToItsEnd)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(WatchToTheEnd(), testing::ExitedWithCode(0), "");
}
