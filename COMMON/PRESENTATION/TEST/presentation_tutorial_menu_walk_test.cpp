// The tutorial menu and the lessons menu walked on the keyboard in the game itself, on the run
// folder's data.

#include "COMMON/PRESENTATION/PANEL/game_menu_panels.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panels.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> SOUNDS;

// The sounds started since the last call.
SOUNDS TakeSounds()
{
    static size_t taken_count = 0;
    const SOUNDS &played = GetPlayedSounds();
    const SOUNDS sounds(played.begin() + std::ptrdiff_t(taken_count), played.end());
    taken_count = played.size();
    return sounds;
}

// The shown screen of the type on the line, with the sounds since the last check.
template <typename PANEL>
bool IsShownOnLine(GAME_APPLICATION &application, INT32 line_index, const SOUNDS &sounds)
{
    const GAME_MENU_SEQUENCE &sequence = *application.GetMenuSequence();
    const auto *panel = dynamic_cast<const PANEL *>(sequence.GetCurrentPanel());
    return sequence.GetPanelIndex() == PANEL::PANEL_INDEX && !sequence.IsSwitchPending() &&
           panel != nullptr && panel->IsShown() && panel->GetSelectedLineIndex() == line_index &&
           TakeSounds() == sounds;
}

INT32 GetSetting(GAME_APPLICATION &application, const char *name)
{
    return application.GetMenuSequence()->GetSetting(PRIMITIVE_NAME(name), GAME_MENU_SEQUENCE::NO_SETTING);
}

const MENU_ACTION TUTORIAL_ACTION_TABLE[] = {
    {"the main menu", 0, nullptr, [](GAME_APPLICATION &) { TakeSounds(); }},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the tutorial", DOWN_KEY,
     [](GAME_APPLICATION &application) { return GetMainMenu(application)->GetSelectionIndex() == 3; },
     [](GAME_APPLICATION &) { TakeSounds(); }},
    {"the tutorial menu on its first line, the music stopped", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         return IsShownOnLine<GAME_TUTORIAL_MENU_PANEL>(application, 0, SOUNDS{"interface_validate"}) &&
                !IsMusicPlaying();
     },
     nullptr},
    {"the lessons menu on its first line", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         return IsShownOnLine<GAME_LESSONS_MENU_PANEL>(application, 0, SOUNDS{"interface_validate"}) &&
                GetSetting(application, "TutorialSelectedLineIndex") == 0 &&
                GetSetting(application, "ReturnMenuIndex") == GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX;
     },
     nullptr},
    {"down a lesson", DOWN_KEY, nullptr, [](GAME_APPLICATION &) { TakeSounds(); }},
    {"back to the tutorial menu, the lesson's line unkept", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         return IsShownOnLine<GAME_TUTORIAL_MENU_PANEL>(application, 0, SOUNDS{"interface_back"}) &&
                GetSetting(application, "LessonSelectedLineIndex") == 0;
     },
     nullptr},
    {"down to the practice", DOWN_KEY, nullptr, [](GAME_APPLICATION &) { TakeSounds(); }},
    {"back to the main menu on the tutorial's line, its music again", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         return application.GetMenuSequence()->GetPanelIndex() == GAME_MAIN_MENU_PANEL::PANEL_INDEX &&
                GetMainMenu(application) != nullptr && GetMainMenu(application)->GetSelectionIndex() == 3 &&
                TakeSounds() == SOUNDS{"interface_back", "main_menu_music"} &&
                GetSetting(application, "TutorialSelectedLineIndex") == 0 &&
                GetSetting(application, "ReturnMenuIndex") == GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX;
     },
     nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to quit", DOWN_KEY, nullptr, nullptr},
    {"validate on quit", RETURN_KEY, nullptr, nullptr},
    {"left to yes", LEFT_KEY, nullptr, nullptr},
    {"yes quits", RETURN_KEY, nullptr, nullptr},
};
} // namespace

// From the main menu to the tutorial menu, the lessons and back by the back key: back keeps no
// line of the screen it leaves, the return to the tutorial menu is kept all the same.
TEST(GameTutorialWalk, TheTutorialLeadsToTheLessonsAndBackToTheMainMenu)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(PlayMenuActions(TUTORIAL_ACTION_TABLE, INT32(std::size(TUTORIAL_ACTION_TABLE))),
                testing::ExitedWithCode(0), "result 0, 14 of 15 actions\n$");
}
