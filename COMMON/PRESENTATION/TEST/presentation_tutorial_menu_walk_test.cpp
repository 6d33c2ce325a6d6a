// The tutorial menu and the lessons menu walked on the keyboard in the game itself, on the run
// folder's data.

#include "COMMON/EXECUTION/LESSON/game_lesson.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/PRESENTATION/PANEL/game_lessons_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/game_bout_harness.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"
#include "COMMON/PRESENTATION/game_turn_based_manager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// Plays three scripted walks through the tutorial and lessons menus by key press and checks the
// panel, selected line, kept settings and sounds along the way. Each test hands one action table
// to PlayMenuActions inside a death test, so the game runs in a child process, judged by its exit
// code and its closing count of actions. The entries of a table build on one another: a line
// checked late depends on each earlier key press. The played sounds are shared state that a check
// consumes, so entries also drain them to give the next check a known start. The explained bout's
// walk also keeps its own state between calls, to bow once in each salute.
typedef std::vector<std::string> SOUNDS;

// The shown screen of the type on the line, with the sounds since the last check.
template <typename PANEL>
bool IsShownOnLine(GAME_APPLICATION &application, INT32 line_index, const SOUNDS &sounds)
{
    const GAME_MENU_SEQUENCE &sequence = *application.GetMenuSequence();
    const auto *panel = dynamic_cast<const PANEL *>(sequence.GetCurrentPanel());
    // The sounds come last on purpose: && stops at the first failed condition, so they are not
    // taken while the panel is still another one, hidden, switching or on another line. Moved
    // earlier, a failed look would use up sounds that a later look needs. The list must match
    // exactly, in order and with nothing extra.
    return sequence.GetPanelIndex() == PANEL::PANEL_INDEX && !sequence.IsSwitchPending() &&
           panel != nullptr && panel->IsShown() && panel->GetSelectedLineIndex() == line_index &&
           TakePlayedSounds() == sounds;
}

INT32 GetMenuSetting(GAME_APPLICATION &application, const char *name)
{
    // NO_SETTING is handed over as the fallback for a name without a value. The menu sequence is
    // dereferenced unchecked, so it must exist.
    return application.GetMenuSequence()->GetSetting(PRIMITIVE_NAME(name), GAME_MENU_SEQUENCE::NO_SETTING);
}

const MENU_ACTION TUTORIAL_ACTION_TABLE[] = {
    {"the main menu", 0, nullptr, [](GAME_APPLICATION &) { TakePlayedSounds(); }},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the tutorial", DOWN_KEY,
     [](GAME_APPLICATION &application) { return GetMainMenu(application)->GetSelectionIndex() == 3; },
     [](GAME_APPLICATION &) { TakePlayedSounds(); }},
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
         // Validating keeps the line it was pressed on, 0 here, and records the tutorial menu as
         // the one to return to. The later back steps compare against these two values.
         return IsShownOnLine<GAME_LESSONS_MENU_PANEL>(application, 0, SOUNDS{"interface_validate"}) &&
                GetMenuSetting(application, "TutorialSelectedLineIndex") == 0 &&
                GetMenuSetting(application, "ReturnMenuIndex") == GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX;
     },
     nullptr},
    {"down a lesson", DOWN_KEY, nullptr, [](GAME_APPLICATION &) { TakePlayedSounds(); }},
    {"back to the tutorial menu, the lesson's line unkept", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         return IsShownOnLine<GAME_TUTORIAL_MENU_PANEL>(application, 0, SOUNDS{"interface_back"}) &&
                GetMenuSetting(application, "LessonSelectedLineIndex") == 0;
     },
     nullptr},
    {"down to the practice", DOWN_KEY, nullptr, [](GAME_APPLICATION &) { TakePlayedSounds(); }},
    {"back to the main menu on the tutorial's line, its music again", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         return application.GetMenuSequence()->GetPanelIndex() == GAME_MAIN_MENU_PANEL::PANEL_INDEX &&
                GetMainMenu(application) != nullptr && GetMainMenu(application)->GetSelectionIndex() == 3 &&
                TakePlayedSounds() == SOUNDS{"interface_back", "main_menu_music"} &&
                GetMenuSetting(application, "TutorialSelectedLineIndex") == 0 &&
                GetMenuSetting(application, "ReturnMenuIndex") == GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX;
     },
     nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to quit", DOWN_KEY, nullptr, nullptr},
    {"validate on quit", RETURN_KEY, nullptr, nullptr},
    {"left to yes", LEFT_KEY, nullptr, nullptr},
    {"yes quits", RETURN_KEY, nullptr, nullptr},
};

// The explained bout's screen on show, the manager no longer waiting to show it.
bool IsWelcomeShown(GAME_APPLICATION &application)
{
    // Each cast gives null for another type or a null source, so outside the explained bout the
    // chain ends in a null panel and the answer is false.
    const auto *sequence =
        dynamic_cast<const GAME_TURN_BASED_COMBAT_SEQUENCE *>(application.GetLevel().GetRunningSequence());
    const auto *manager = sequence != nullptr
                              ? dynamic_cast<const GAME_TURN_BASED_MANAGER *>(sequence->GetTurnBasedManager())
                              : nullptr;
    const auto *panel =
        manager != nullptr ? dynamic_cast<const GAME_TURN_BASED_HUD_PANEL *>(manager->GetHud()) : nullptr;
    // A panel that is not null implies a manager that is not null, so the panel test must stay
    // ahead of the two calls on the manager.
    return application.GetLevel().GetCurrentCombat() != nullptr && panel != nullptr && panel->IsShown() &&
           !manager->IsWaiting() && manager->GetMissingScreenCount() == 0;
}

// The player's bow in each salute, the hip key held two frames, until the bout fights: the
// explanations wait for the fight.
struct BOW_PLAY
{
    // Name of the last salute state answered with a bow; empty before the first.
    std::string BowedState;
    // Key currently down, 0 when none is.
    UINT8 HeldKey = 0;
} BowPlay;

// Called repeatedly until it returns true. In a new salute state one call presses the key, the
// next releases it, and further calls in that same state do nothing; a salute state of another
// name gets its own bow.
bool BowUntilTheBoutFights(GAME_APPLICATION &application)
{
    // The release goes before the state is read: if the fight begins while the key is down, this
    // call still lets it go and true comes one call later, so the key is not left held into the
    // fight.
    if (BowPlay.HeldKey != 0)
    {
        PushGameKey(BowPlay.HeldKey, false);
        BowPlay.HeldKey = 0;
        return false;
    }
    const std::string state = GetCombatStateName(application.GetLevel().GetCurrentCombat());
    if (state == "OPPONENTS_FIGHTING_STATE")
        return true;
    // Without the comparison with the bowed state, the key would be pressed again after each
    // release for as long as the salute lasts.
    if (state.find("SALUTING") != std::string::npos && state != BowPlay.BowedState)
    {
        // Looked up from the input table rather than written as a fixed key, so the bow follows
        // the key bound to the hips button.
        BowPlay.HeldKey = GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_ALONE_TABLE, GAME_JOYPAD::HIPS_BUTTON);
        PushGameKey(BowPlay.HeldKey, true);
        BowPlay.BowedState = state;
    }
    return false;
}

const MENU_ACTION TURN_BASED_ACTION_TABLE[] = {
    {"the main menu", 0, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the tutorial", DOWN_KEY, nullptr, nullptr},
    {"the tutorial menu", RETURN_KEY,
     [](GAME_APPLICATION &application)
     { return application.GetMenuSequence()->GetPanelIndex() == GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX; },
     nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the explained bout", DOWN_KEY, nullptr, nullptr},
    {"validate starts the turn-based bout, the return to the tutorial menu kept", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         return dynamic_cast<const GAME_TURN_BASED_COMBAT_SEQUENCE *>(
                    application.GetLevel().GetRunningSequence()) != nullptr &&
                application.GetMenuSequence()->GetCurrentPanel() == nullptr &&
                GetMenuSetting(application, "TutorialSelectedLineIndex") == 2 &&
                GetMenuSetting(application, "ReturnMenuIndex") == GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX;
     },
     nullptr},
    {"the bout's salute bowed with the hip key", 0, nullptr, nullptr, &BowUntilTheBoutFights},
    {"the turn-based bout fights and welcomes the player from its script", 0, &IsWelcomeShown,
     &CloseGameWindow, &IsWelcomeShown},
};

const MENU_ACTION LESSON_ACTION_TABLE[] = {
    {"the main menu", 0, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the tutorial", DOWN_KEY, nullptr, nullptr},
    {"the tutorial menu", RETURN_KEY,
     [](GAME_APPLICATION &application)
     { return application.GetMenuSequence()->GetPanelIndex() == GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX; },
     nullptr},
    {"the lessons", RETURN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the fifth lesson", DOWN_KEY, nullptr, nullptr},
    {"validate starts the lesson of the line, its file's steps loaded", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         const auto *lesson =
             dynamic_cast<const GAME_TUTORIAL *>(application.GetLevel().GetRunningSequence());
         const auto *combat =
             dynamic_cast<const GAME_LESSON_COMBAT *>(application.GetLevel().GetCurrentCombat());
         return lesson != nullptr && lesson->CombatKind == 2 && lesson->GetNumber() == 4 &&
                combat != nullptr && combat->GetLesson() != nullptr &&
                combat->GetLesson()->GetStepCount() > 0 &&
                application.GetMenuSequence()->GetCurrentPanel() == nullptr &&
                GetMenuSetting(application, "ReturnMenuIndex") == GAME_LESSONS_MENU_PANEL::PANEL_INDEX;
     },
     nullptr},
    {"the pause menu", SPACE_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to leaving the arena", DOWN_KEY, nullptr, nullptr},
    {"leave the arena", RETURN_KEY, nullptr, nullptr},
    {"left to yes", LEFT_KEY, nullptr, [](GAME_APPLICATION &) { TakePlayedSounds(); }},
    {"yes: leaving the lesson brings the lessons back on its line", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         // The sounds of leaving are not under test. They are dropped first because IsShownOnLine
         // compares with an empty list here and would fail on any left over.
         TakePlayedSounds();
         return application.GetLevel().GetRunningSequence() == nullptr &&
                IsShownOnLine<GAME_LESSONS_MENU_PANEL>(application, 4, SOUNDS{});
     },
     &CloseGameWindow},
};
} // namespace

// Line 2 of the tutorial menu starts the turn-based bout.
TEST(GameTutorialWalk, TheThirdTutorialLineStartsTheTurnBasedBout)
{
    // In this style the child runs the test program afresh up to this test, instead of carrying on
    // from a fork of the running one.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The statement has to end its process, as a plain return fails the test; the table's last
    // entry closes the window for that. The total in the expected text is written by hand while
    // the size passed in follows the table, so adding or removing an entry means changing the text
    // too.
    EXPECT_EXIT(PlayMenuActions(TURN_BASED_ACTION_TABLE, INT32(std::size(TURN_BASED_ACTION_TABLE)), 3000),
                testing::ExitedWithCode(0), "result 0, 10 of 10 actions\n$");
}

// A lesson started from the lessons menu runs the steps of its file; leaving it returns to the
// lessons on its line.
TEST(GameTutorialWalk, ALessonLeftReturnsToTheLessonsOnItsLine)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(PlayMenuActions(LESSON_ACTION_TABLE, INT32(std::size(LESSON_ACTION_TABLE)), 400),
                testing::ExitedWithCode(0), "result 0, 17 of 17 actions\n$");
}

// From the main menu to the tutorial menu, the lessons and back by the back key: back keeps no
// line of the screen it leaves, the return to the tutorial menu is kept all the same.
TEST(GameTutorialWalk, TheTutorialLeadsToTheLessonsAndBackToTheMainMenu)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // One action short of the table's 15: the last entry confirms quitting, which ends the game
    // itself, where the other two tables finish with CloseGameWindow.
    EXPECT_EXIT(PlayMenuActions(TUTORIAL_ACTION_TABLE, INT32(std::size(TUTORIAL_ACTION_TABLE))),
                testing::ExitedWithCode(0), "result 0, 14 of 15 actions\n$");
}
