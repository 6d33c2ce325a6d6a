// The practice of each throw of the graph as its performer, played on the keyboard from the main
// menu: the training menu shows the motion's command, and its keys, the finish pressed in the
// last tenth of the entry's window, throw.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 BACK = GAME_JOYPAD::BACK_BUTTON;
constexpr INT32 START = GAME_JOYPAD::START_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON;

constexpr const char *MAIN_MENU = "game_start_menu";
constexpr const char *MAIN_MENU_LIST = "LISTBOX_START_MENU";
constexpr const char *TUTORIAL_MENU = "game_tutorial_selection_menu";
constexpr const char *PRACTICE_MENU = "game_tutorial_practice_menu";
constexpr const char *MENU_LIST = "LISTBOX_OPTIONS_MENU";
constexpr const char *PAUSE_MENU = "game_pause_menu";
constexpr const char *PAUSE_LIST = "LISTBOX_PAUSE_MENU";
constexpr const char *MESSAGE_BOX = "game_message_box";
// The main menu's line of the tutorial, and the tutorial menu's line of the practice.
constexpr INT32 TUTORIAL_LINE = 3;
constexpr INT32 PRACTICE_LINE = 1;
// The pause menu's line that leaves the arena.
constexpr INT32 LEAVE_LINE = 2;

// One motion practised: its training index, the key of its family, the entry the first press
// leads to and the throw the second press finishes.
struct PRACTICE
{
    INT32 Motion;
    INT32 Button;
    // The letter of the button in a command: A arm, B hip, C leg.
    char Letter;
    const char *Entry;
    const char *Throw;
};

bool IsMainMenuOnLine(INT32 line)
{
    return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU) &&
           GetSelectedLine(MAIN_MENU, MAIN_MENU_LIST) == line;
}

// The text of the selected line of a shown list, "" without one.
std::string GetSelectedText(const char *interface_name, const char *control_name)
{
    const std::vector<std::string> lines = GetShownLines(interface_name, control_name);
    const INT32 line = GetSelectedLine(interface_name, control_name);
    return line >= 0 && line < INT32(lines.size()) ? lines[size_t(line)] : "";
}

bool IsMotionSelected(INT32 motion)
{
    return IsInterfaceShown(PRACTICE_MENU) &&
           GetSelectedText(PRACTICE_MENU, MENU_LIST) ==
               GetUtf8Text(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(motion));
}

bool IsFighting(const char *pair_state)
{
    return GetBoutStateName() == "OPPONENTS_FIGHTING_STATE" && GetBoutPairStateName() == pair_state;
}

std::vector<GAME_PLAY_STEP> MakePracticeSteps(const PRACTICE &practice)
{
    std::vector<GAME_PLAY_STEP> steps = {
        {"the main menu", [] { return IsMainMenuOnLine(0); }, DOWN, 100},
        {"the main menu's second line", [] { return IsMainMenuOnLine(1); }, DOWN, 50},
        {"the main menu's third line", [] { return IsMainMenuOnLine(2); }, DOWN, 50},
        {"the main menu on the tutorial", [] { return IsMainMenuOnLine(TUTORIAL_LINE); }, VALIDATE, 50},
        {"the tutorial menu", [] { return IsInterfaceShown(TUTORIAL_MENU); }, DOWN, 100},
        {"the tutorial menu on the practice",
         [] {
             return IsInterfaceShown(TUTORIAL_MENU) &&
                    GetSelectedLine(TUTORIAL_MENU, MENU_LIST) == PRACTICE_LINE;
         },
         VALIDATE, 50},
    };
    for (INT32 motion = 0; motion <= practice.Motion; ++motion)
        steps.push_back({"the training menu on motion " + std::to_string(motion),
                         [motion] { return IsMotionSelected(motion); },
                         motion < practice.Motion ? DOWN : VALIDATE, 100});
    const std::string entry = practice.Entry;
    const std::string throw_state = practice.Throw;
    const std::vector<GAME_PLAY_STEP> practice_steps = {
        {"the choice, on perform",
         []
         { return IsInterfaceShown(PRACTICE_MENU) && !IsControlVisible(PRACTICE_MENU, "TEXT_PANEL_NEXT"); },
         VALIDATE, 50,
         [](GAME_BOUT_LOG &log)
         { log.FactTable["command"] = GetShownText(PRACTICE_MENU, "TEXT_PRISE_COMMAND"); }},
        {"the practice's pair holding", [] { return IsFighting("HOLDING"); }, practice.Button, 600},
        {"the entry's last tenth",
         [entry, throw_state]
         { return IsFighting(entry.c_str()) && GetNextPressTiming(throw_state.c_str()) >= 0.9f; },
         practice.Button, 100},
        {"the throw", [throw_state] { return GetBoutPairStateName() == throw_state; }, 0, 100},
        {"the pair holding again", [] { return IsFighting("HOLDING"); }, START, 600},
        {"the pause menu", [] { return IsInterfaceShown(PAUSE_MENU); }, DOWN, 100},
        {"the pause menu's second line", [] { return GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == 1; }, DOWN,
         50},
        {"the pause menu on leaving", [] { return GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == LEAVE_LINE; },
         VALIDATE, 50},
        {"the question to leave", [] { return IsInterfaceShown(MESSAGE_BOX); }, LEFT, 100},
        {"yes to leave", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50},
        {"the training menu again", [practice] { return IsMotionSelected(practice.Motion); }, BACK, 600},
        {"the tutorial menu again", [] { return IsInterfaceShown(TUTORIAL_MENU); }, BACK, 100},
        {"the main menu again", [] { return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU); }, BACK,
         100},
        {"the quit question",
         [] { return IsInterfaceShown(MESSAGE_BOX) && !GetShownText(MESSAGE_BOX, "TEXT_MESSAGE").empty(); },
         LEFT, 50},
        {"yes to quit", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50},
    };
    steps.insert(steps.end(), practice_steps.begin(), practice_steps.end());
    return steps;
}
} // namespace

// Each throw of the graph, practised as its performer by the command the training menu shows:
// the family button, then the same button in the last tenth of the entry's window.
TEST(TrainingPractice, EachThrowIsPerformedByTheCommandTheMenuShows)
{
    const PRACTICE practices[] = {
        {28, GAME_JOYPAD::HIPS_BUTTON, 'B', "P_ONE_HIP_ENTRY", "P_ONE_O_GOSHI"},
        {14, GAME_JOYPAD::ARMS_BUTTON, 'A', "P_ONE_HAND_ENTRY", "P_ONE_IPPON_SEOI_NAGE_STANDING"},
        {32, GAME_JOYPAD::LEGS_BUTTON, 'C', "P_ONE_FOOT_ENTRY", "P_ONE_O_SOTO_GARI"},
    };
    for (const PRACTICE &practice : practices)
    {
        SCOPED_TRACE(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(practice.Motion));
        // The glyph the game draws for the family's button, read in the game.
        const GAME_BOUT_LOG log = PlayGame(MakePracticeSteps(practice),
                                           [practice](GAME_BOUT_LOG &log)
                                           {
                                               if (log.FactTable.count("glyph") == 0)
                                                   log.FactTable["glyph"] = GetUtf8Text(GetButtonGlyphText(
                                                       GetButtonCodeForSequenceCharacter(practice.Letter)));
                                           });
        ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
            << "steps done " << GetNotedFact(log, "steps done") << "\n"
            << log.ToText();
        EXPECT_EQ(GetNotedFact(log, "result"), "0");
        // The command shows the family's button twice: the entry, then its main throw.
        const std::string button_glyph = GetNotedFact(log, "glyph");
        EXPECT_EQ(GetNotedFact(log, "command"), button_glyph + "  " + button_glyph + "  ");
        EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    }
}
