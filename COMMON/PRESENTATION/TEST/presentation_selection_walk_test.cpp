// Quick play chosen from the main menu on the keyboard, over the run folder's data: the judokas,
// the options, and the bout they start.

#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_quickplay_judoka_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_quickplay_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{
// Null when the current panel is of another kind or there is none. The rows that move and confirm
// judokas use the result without a test, so they depend on the earlier row that opened this
// screen.
const GAME_QUICKPLAY_JUDOKA_MENU_PANEL *GetJudokaSelection(GAME_APPLICATION &application)
{
    return dynamic_cast<const GAME_QUICKPLAY_JUDOKA_MENU_PANEL *>(
        application.GetMenuSequence()->GetCurrentPanel());
}

// Null in the same cases as above; the row that opens the options is the one that tests for it,
// ahead of the rows that change them.
GAME_QUICKPLAY_MENU_PANEL *GetOptions(GAME_APPLICATION &application)
{
    return dynamic_cast<GAME_QUICKPLAY_MENU_PANEL *>(application.GetMenuSequence()->GetCurrentPanel());
}

// The -1 handed over equals none of the fixed values that the checks below compare with.
INT32 GetSetting(GAME_APPLICATION &application, const char *name)
{
    return application.GetMenuSequence()->GetSetting(PRIMITIVE_NAME(name), -1);
}

// The running bout is quick play with the screens' choices: player one on judoka 3, the
// computer on 2, one round of five minutes in the championship hall, medium.
bool IsTheChosenBoutRunning(GAME_APPLICATION &application)
{
    const auto *sequence =
        dynamic_cast<const GAME_QUICKPLAY_COMBAT_SEQUENCE *>(application.GetLevel().GetRunningSequence());
    // The settings count judokas from one and the sequence from zero, so setting 3 must appear as
    // index 2 and setting 2 as index 1. Checking against both the setting and the fixed number
    // catches a wrong choice as well as a wrong handover. The round setting is an index too: 0
    // stands beside a round count of 1. AILevel is held against its setting alone. No panel may be
    // left open once the bout runs.
    return sequence != nullptr && application.GetMenuSequence()->GetCurrentPanel() == nullptr &&
           sequence->GetRoundCount() == 1 && sequence->CombatKind == 0 &&
           std::string(sequence->DojoName.GetCharacters()) == "championship" &&
           sequence->JudokaIndices[0] == GetSetting(application, "QuickplaySelectedPlayerOne") - 1 &&
           sequence->JudokaIndices[1] == GetSetting(application, "QuickplaySelectedPlayerTwo") - 1 &&
           sequence->JudokaIndices[0] == 2 && sequence->JudokaIndices[1] == 1 &&
           sequence->AILevel == GetSetting(application, "QuickplaySelectedDifficultyIndex") &&
           GetSetting(application, "QuickplaySelectedDojo") == 1 &&
           GetSetting(application, "QuickplaySelectedRoundCount") == 0 &&
           GetSetting(application, "ReturnMenuIndex") == GAME_QUICKPLAY_JUDOKA_MENU_PANEL::PANEL_INDEX;
}

// The rows form one walk and cannot be reordered, because each starts from the screen and
// selection the previous one left. Player one goes from index 2 to 3 with the right key, which is
// stored as setting 3, and the bout then carries index 2. A row without a check, such as the first
// step down, is covered by the next row's. Only the last row has a function in the fourth place,
// which pushes the close button's events to the application's window.
const MENU_ACTION QUICKPLAY_ACTION_TABLE[] = {
    {"the main menu on quick play", 0,
     [](GAME_APPLICATION &application)
     { return GetMainMenu(application) != nullptr && GetMainMenu(application)->GetSelectionIndex() == 0; },
     nullptr},
    {"validate opens the judoka selection", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         // The selection is fetched once and tested for null before use, as this is the row in
         // which the screen first appears.
         const auto *selection = GetJudokaSelection(application);
         return selection != nullptr && selection->GetPlayerOneIndex() == 2 &&
                !selection->IsSecondPlayerActive();
     },
     nullptr},
    {"right moves player one", RIGHT_KEY,
     [](GAME_APPLICATION &application) { return GetJudokaSelection(application)->GetPlayerOneIndex() == 3; },
     nullptr},
    {"validate confirms player one", RETURN_KEY,
     [](GAME_APPLICATION &application) { return GetJudokaSelection(application)->IsPlayerOneConfirmed(); },
     nullptr},
    {"left moves the computer's judoka", LEFT_KEY,
     [](GAME_APPLICATION &application) { return GetJudokaSelection(application)->GetPlayerTwoIndex() == 2; },
     nullptr},
    {"validate confirms it and opens the options", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         // The panel test comes first, so the settings are looked at only when the options have
         // replaced the judoka selection.
         return GetOptions(application) != nullptr &&
                GetSetting(application, "QuickplaySelectedPlayerOne") == 3 &&
                GetSetting(application, "QuickplaySelectedPlayerTwo") == 2;
     },
     nullptr},
    {"right: one round", RIGHT_KEY,
     [](GAME_APPLICATION &application) { return GetOptions(application)->GetRoundCountIndex() == 0; },
     nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the dojo", DOWN_KEY,
     [](GAME_APPLICATION &application) { return GetOptions(application)->GetSelectedLineIndex() == 2; },
     nullptr},
    {"right: the championship hall", RIGHT_KEY,
     [](GAME_APPLICATION &application) { return GetOptions(application)->GetDojoIndex() == 1; }, nullptr},
    {"validate starts the chosen bout", RETURN_KEY, &IsTheChosenBoutRunning,
     [](GAME_APPLICATION &)
     { PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle())); }},
};
} // namespace

// Main menu, judoka selection (player one, then the computer's judoka), options (one round, the
// championship hall), validate: the bout runs with what the screens chose.
TEST(SelectionWalk, QuickplayFromTheMainMenuStartsTheBoutTheScreensChose)
{
    // In this style the child process runs the test binary afresh up to the death test instead of
    // going on from a bare fork, which matters for a program that starts threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The pattern is searched for in the child's error output, and the $ demands that nothing
    // follows. The 11 is the number of rows in the table, so a row added or removed there has to
    // change this text too.
    EXPECT_EXIT(PlayMenuActions(QUICKPLAY_ACTION_TABLE, INT32(std::size(QUICKPLAY_ACTION_TABLE)), 400),
                testing::ExitedWithCode(0), "result 0, 11 of 11 actions\n$");
}
