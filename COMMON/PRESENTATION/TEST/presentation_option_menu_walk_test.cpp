// The options walked on the keyboard in the game itself, on the run folder's data.

#include "COMMON/PRESENTATION/PANEL/game_keyboard_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// Walks the options screens with tapped keys in a child process and checks the shown screen, the
// selected line and the sounds at the steps that have a check. PlayMenuActions goes through the
// table one step at a time, each step starting from the screen and line the one before it left, so
// the order of the rows matters. The checks share one running list of started sounds:
// TakePlayedSounds hands out what came since it was last called, so a step without a check leaves
// its sounds to the next check that takes them.
typedef std::vector<std::string> SOUNDS;

// Tells whether the screen of the index is the one shown, and the sounds since the last check
// are those given.
bool IsShownWithSounds(GAME_APPLICATION &application, INT32 panel_index, const SOUNDS &sounds)
{
    const GAME_MENU_SEQUENCE &sequence = *application.GetMenuSequence();
    const GAME_PANEL *panel = sequence.GetCurrentPanel();
    // The sounds are taken last: when the screen is wrong, the && stops before TakePlayedSounds
    // and they stay in the list for the next check.
    return sequence.GetPanelIndex() == panel_index && !sequence.IsSwitchPending() && panel != nullptr &&
           panel->IsShown() && TakePlayedSounds() == sounds;
}

INT32 GetOptionsLine(GAME_APPLICATION &application)
{
    const auto *options =
        dynamic_cast<const GAME_OPTIONS_MENU_PANEL *>(application.GetMenuSequence()->GetCurrentPanel());
    return options != nullptr ? options->GetSelectedLineIndex() : -1;
}

// Each row here is a keyed step of four frames; key 0 just lets them pass. Adding or removing a
// row also changes the counts the test expects.
const MENU_ACTION OPTIONS_ACTION_TABLE[] = {
    {"the main menu and its music", 0,
     [](GAME_APPLICATION &application)
     { return IsShownWithSounds(application, GAME_MAIN_MENU_PANEL::PANEL_INDEX, SOUNDS{"main_menu_music"}); },
     nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the options", DOWN_KEY,
     [](GAME_APPLICATION &application)
     {
         return GetMainMenu(application)->GetSelectionIndex() == 4 &&
                TakePlayedSounds() == SOUNDS(4, "interface_list_box_change");
     },
     nullptr},
    {"the options on their first line, the music stopped", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         return IsShownWithSounds(application, GAME_OPTIONS_MENU_PANEL::PANEL_INDEX,
                                  SOUNDS{"interface_validate"}) &&
                GetOptionsLine(application) == 0 && !IsMusicPlaying();
     },
     nullptr},
    {"down to the keyboard", DOWN_KEY,
     [](GAME_APPLICATION &application) {
         return GetOptionsLine(application) == 1 && TakePlayedSounds() == SOUNDS{"interface_list_box_change"};
     },
     nullptr},
    {"the keyboard's picture", RETURN_KEY,
     [](GAME_APPLICATION &application) {
         return IsShownWithSounds(application, GAME_KEYBOARD_PANEL::PANEL_INDEX,
                                  SOUNDS{"interface_validate"});
     },
     nullptr},
    {"back to the options on the keyboard's line", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         return IsShownWithSounds(application, GAME_OPTIONS_MENU_PANEL::PANEL_INDEX,
                                  SOUNDS{"interface_back"}) &&
                GetOptionsLine(application) == 1;
     },
     nullptr},
    {"back to the main menu on the options' line, its music again", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         // The sounds are compared in order, the back sound before the music. The screen is
         // checked first because GetMainMenu gives null on another one.
         return IsShownWithSounds(application, GAME_MAIN_MENU_PANEL::PANEL_INDEX,
                                  SOUNDS{"interface_back", "main_menu_music"}) &&
                GetMainMenu(application)->GetSelectionIndex() == 4 && IsMusicPlaying();
     },
     nullptr},
    {"down to quit", DOWN_KEY, nullptr, nullptr},
    {"validate on quit", RETURN_KEY, nullptr, nullptr},
    {"left to yes", LEFT_KEY, nullptr, nullptr},
    {"yes quits", RETURN_KEY, nullptr, nullptr},
};
} // namespace

// From the main menu to the options, the keyboard's picture and back by the back key, each
// screen with its sounds, the music stopped by the options and started again by the main menu.
TEST(GameOptionsWalk, TheOptionsLeadToTheKeyboardAndBackToTheMainMenu)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The last tap quits before its step is counted, hence 13 of 14. The closing $ lets no failed
    // action's name follow.
    EXPECT_EXIT(PlayMenuActions(OPTIONS_ACTION_TABLE, INT32(std::size(OPTIONS_ACTION_TABLE))),
                testing::ExitedWithCode(0), "result 0, 13 of 14 actions\n$");
}
