// The practice of each motion of the graph, played on the keyboard from the main menu: as its
// performer the training menu shows the motion's command, and its keys, the last one pressed in
// the last tenth of the entry's window, throw; as the resister the computer partner attacks along
// the motion's path and the answer's keys, pressed as its window opens, counter or dodge it.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 BACK = GAME_JOYPAD::BACK_BUTTON;
constexpr INT32 START = GAME_JOYPAD::START_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 RIGHT = GAME_JOYPAD::MENU_RIGHT_BUTTON;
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

// One motion practised: its training index, whether the player resists it, the letters of the
// player's command (A arm, B hip, C leg, U up, D down, L left, R right), the pair's states in which each
// letter is pressed, and the throw, counter or dodge the last press leads to.
struct PRACTICE
{
    INT32 Motion;
    bool ItIsResisted;
    const char *Letters;
    std::vector<const char *> States;
    const char *Throw;
};

// The game button of a command's letter.
INT32 GetLetterButton(char letter)
{
    switch (letter)
    {
    case 'A':
        return GAME_JOYPAD::ARMS_BUTTON;
    case 'B':
        return GAME_JOYPAD::HIPS_BUTTON;
    case 'C':
        return GAME_JOYPAD::LEGS_BUTTON;
    case 'U':
        return GAME_JOYPAD::FORWARD_BUTTON;
    case 'D':
        return GAME_JOYPAD::BACKWARD_BUTTON;
    case 'L':
        return GAME_JOYPAD::LEFT_BUTTON;
    case 'R':
        return GAME_JOYPAD::RIGHT_BUTTON;
    default:
        return 0;
    }
}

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
    // A direction on the choice turns it to resist, which shows the answer's command.
    const auto perform_command = std::make_shared<std::string>();
    steps.push_back({"the choice, on perform",
                     []
                     { return IsInterfaceShown(PRACTICE_MENU) && !IsControlVisible(PRACTICE_MENU, "TEXT_PANEL_NEXT"); },
                     practice.ItIsResisted ? RIGHT : VALIDATE, 50,
                     [perform_command](GAME_BOUT_LOG &log)
                     {
                         *perform_command = GetShownText(PRACTICE_MENU, "TEXT_PRISE_COMMAND");
                         log.FactTable["command"] = *perform_command;
                     }});
    if (practice.ItIsResisted)
        steps.push_back({"the choice, on resist",
                         [perform_command]
                         {
                             return IsInterfaceShown(PRACTICE_MENU) &&
                                    GetShownText(PRACTICE_MENU, "TEXT_PRISE_COMMAND") != *perform_command;
                         },
                         VALIDATE, 50,
                         [](GAME_BOUT_LOG &log)
                         { log.FactTable["command"] = GetShownText(PRACTICE_MENU, "TEXT_PRISE_COMMAND"); }});
    steps.push_back({"the practice's pair holding", [] { return IsFighting("HOLDING"); }, 0, 600});
    const std::string throw_state = practice.Throw;
    const std::string letters = practice.Letters;
    for (size_t index = 0; index < letters.size(); ++index)
    {
        const std::string state = practice.States[index];
        const bool it_is_last = index + 1 == letters.size();
        const bool it_is_resisted = practice.ItIsResisted;
        // The last press: in the window's last tenth, or for an answer as the window opens, before
        // the partner finishes.
        steps.push_back({"the press of " + std::string(1, letters[index]) + " in " + state,
                         [state, throw_state, it_is_last, it_is_resisted]
                         {
                             return IsFighting(state.c_str()) &&
                                    (!it_is_last ||
                                     GetNextPressTiming(throw_state.c_str()) >= (it_is_resisted ? 0.0f : 0.9f));
                         },
                         GetLetterButton(letters[index]), it_is_resisted ? 600 : 100});
    }
    const std::vector<GAME_PLAY_STEP> practice_steps = {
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

// Each motion of the graph practised by the command the training menu shows: as its performer
// the set-up, the entry and the finish in the last tenth of the entry's window; as the resister
// the answer as the partner's attempt opens its window.
TEST(TrainingPractice, EachThrowIsPerformedByTheCommandTheMenuShows)
{
    const PRACTICE practices[] = {
        {28, false, "BB", {"HOLDING", "P_ONE_HIP_ENTRY"}, "P_ONE_O_GOSHI"},
        {14, false, "AA", {"HOLDING", "P_ONE_HAND_ENTRY"}, "P_ONE_IPPON_SEOI_NAGE_STANDING"},
        {32, false, "CC", {"HOLDING", "P_ONE_FOOT_ENTRY"}, "P_ONE_O_SOTO_GARI"},
        // The hand throws and their answer, sukui nage, the arm inside the partner's window.
        {14, true, "A", {"P_TWO_HAND_ENTRY"}, "P_ONE_SUKI_NAGE"},
        {15, false, "AD", {"HOLDING", "P_ONE_HAND_ENTRY"}, "P_ONE_IPPON_SEOI_NAGE_KNEELING"},
        {15, true, "A", {"P_TWO_HAND_ENTRY"}, "P_ONE_SUKI_NAGE"},
        {27, false, "UAA", {"HOLDING", "P_ONE_PUSHING", "P_ONE_HAND_ENTRY_AFTER_PUSH"},
         "P_ONE_MOROTE_SEIO_NAGE_STANDING"},
        {27, true, "A", {"P_TWO_HAND_ENTRY_AFTER_PUSH"}, "P_ONE_SUKI_NAGE"},
        {41, false, "UAD", {"HOLDING", "P_ONE_PUSHING", "P_ONE_HAND_ENTRY_AFTER_PUSH"}, "P_ONE_SEOI_OTOSHI"},
        {41, true, "A", {"P_TWO_HAND_ENTRY_AFTER_PUSH"}, "P_ONE_SUKI_NAGE"},
    };
    for (const PRACTICE &practice : practices)
    {
        SCOPED_TRACE(std::string(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(practice.Motion)) +
                     (practice.ItIsResisted ? " resisted" : " performed"));
        // The glyphs the game draws for the command's letters, read in the game.
        const std::string letters = practice.Letters;
        const GAME_BOUT_LOG log = PlayGame(MakePracticeSteps(practice),
                                           [letters](GAME_BOUT_LOG &log)
                                           {
                                               if (log.FactTable.count("glyphs") != 0)
                                                   return;
                                               std::string glyphs;
                                               for (const char letter : letters)
                                                   glyphs += GetUtf8Text(GetButtonGlyphText(
                                                                 GetButtonCodeForSequenceCharacter(letter))) +
                                                             "  ";
                                               log.FactTable["glyphs"] = glyphs;
                                           });
        ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
            << "steps done " << GetNotedFact(log, "steps done") << "\n"
            << log.ToText();
        EXPECT_EQ(GetNotedFact(log, "result"), "0");
        // The command shows each letter's glyph in turn: the set-up, the entry and the finish, or
        // the answer.
        EXPECT_EQ(GetNotedFact(log, "command"), GetNotedFact(log, "glyphs"));
        EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    }
}
