// The practice of each motion of the graph, played on the keyboard from the main menu: the
// training menu shows the motion's command, and its keys, the last one pressed in the last tenth
// of its window, throw, the HUD naming the technique; as the resister the computer partner
// attacks along the motion's path and the answer's keys, the last in the last tenth of the
// answer's window, counter or dodge it. A run of the program plays several practices, back
// through the pause menu to the training menu.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_combat_training_technique_index.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 BACK = GAME_JOYPAD::BACK_BUTTON;
constexpr INT32 START = GAME_JOYPAD::START_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 RIGHT = GAME_JOYPAD::MENU_RIGHT_BUTTON;
constexpr INT32 UP = GAME_JOYPAD::MENU_UP_BUTTON;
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

// One motion practised: its training identifier, whether the player resists it, the letters of
// the player's command (A arm, B hip, C leg, U up, D down, L left, R right; two letters in
// brackets pressed together), the pair's states in which each press is made, and the throw,
// counter or dodge the last press leads to; where the partner answers between two presses, the
// state each press leads to.
struct PRACTICE
{
    const char *Identifier;
    bool ItIsResisted;
    const char *Letters;
    std::vector<const char *> States;
    const char *Throw;
    std::vector<const char *> Targets = {};
};

// The presses of a command's letters: one letter, or the two in brackets pressed together.
std::vector<std::string> GetPresses(const char *letters)
{
    std::vector<std::string> presses;
    for (const char *letter = letters; *letter != '\0'; ++letter)
        if (*letter == '(')
        {
            const char *end = std::strchr(letter, ')');
            presses.emplace_back(letter + 1, end != nullptr ? end : letter + 1);
            letter = end != nullptr ? end : letter;
        }
        else
            presses.emplace_back(1, *letter);
    return presses;
}

// The frames the player waits once the pair holds before his first key: a key pressed in the
// fight's first frames goes unread.
constexpr INT32 SETTLING_FRAMES = 10;

// The training menu's line of the motion, -1 for an unknown identifier.
INT32 GetTrainingMotion(const std::string &identifier)
{
    for (INT32 motion = 0; motion < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++motion)
        if (identifier == GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(motion))
            return motion;
    return -1;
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

// The steps from the training menu on one line to the practice on another: along the list the
// shorter way (it wraps), the last line validated. The first wait may be long: the menu comes back
// after a practice.
void AddMotionChoice(std::vector<GAME_PLAY_STEP> &steps, INT32 from, INT32 to, INT32 first_frame_limit)
{
    const INT32 count = GAME_COMBAT_TRAINING_TECHNIQUE_COUNT;
    const INT32 downwards = ((to - from) % count + count) % count;
    const bool it_goes_down = downwards * 2 <= count;
    const INT32 distance = it_goes_down ? downwards : count - downwards;
    for (INT32 moved = 0; moved <= distance; ++moved)
    {
        const INT32 line = ((from + (it_goes_down ? moved : -moved)) % count + count) % count;
        steps.push_back(
            {"the training menu on motion " + std::to_string(line), [line] { return IsMotionSelected(line); },
             moved < distance ? (it_goes_down ? DOWN : UP) : VALIDATE, moved == 0 ? first_frame_limit : 100});
    }
}

// The text over the practice that names its keys, "" while it is hidden.
std::string GetShownPracticeKeys()
{
    if (!GAME_HUD_PANEL::HasInstance())
        return "";
    const DISPLAY_TEXT_BOX *text_box =
        GAME_HUD_PANEL::GetInstance().FindTextBox(PRIMITIVE_TEXT("TEXT_LESSON_DESCRIPTION"));
    return text_box != nullptr && text_box->ItIsVisible ? GetHudText("TEXT_LESSON_DESCRIPTION") : "";
}

// The keys of a command by the captions of one player's keyboard, as a practice names them: the
// presses separated by ", ", a joint press's keys joined by " + " (arms, hips, legs).
std::string GetCommandKeys(const char *letters)
{
    const auto caption = [](char letter) -> std::string
    {
        switch (letter)
        {
        case 'A':
            return "Num 7";
        case 'B':
            return "Num 4";
        case 'C':
            return "Num 1";
        case 'U':
            return "W";
        case 'D':
            return "S";
        case 'R':
            return "D";
        case 'L':
            return "A";
        default:
            return "?";
        }
    };
    std::string keys;
    for (std::string press : GetPresses(letters))
    {
        std::sort(press.begin(), press.end());
        keys += keys.empty() ? "" : ", ";
        for (size_t letter = 0; letter < press.size(); ++letter)
            keys += (letter == 0 ? "" : " + ") + caption(press[letter]);
    }
    return keys;
}

// The steps of one practice, from the training menu's choice of perform or resist back to the
// training menu; its command noted as "command <index>".
void AddPracticeSteps(std::vector<GAME_PLAY_STEP> &steps, const PRACTICE &practice, size_t index)
{
    const std::string name =
        std::string(practice.Identifier) + (practice.ItIsResisted ? " resisted" : " performed");
    const std::string command_fact = "command " + std::to_string(index);
    // A direction on the choice turns it to resist, which shows the answer's command (which may
    // read as the performer's: sukui nage's answer to ippon seoi nage is arm twice too).
    steps.push_back({name + ": the choice, on perform",
                     []
                     {
                         return IsInterfaceShown(PRACTICE_MENU) &&
                                !IsControlVisible(PRACTICE_MENU, "TEXT_PANEL_NEXT") &&
                                IsControlInFocusColor(PRACTICE_MENU, "TEXT_PANEL_PERFORM");
                     },
                     practice.ItIsResisted ? RIGHT : VALIDATE, 50,
                     [command_fact](GAME_BOUT_LOG &log)
                     { log.FactTable[command_fact] = GetShownText(PRACTICE_MENU, "TEXT_PRISE_COMMAND"); }});
    if (practice.ItIsResisted)
        steps.push_back({name + ": the choice, on resist",
                         [] {
                             return IsInterfaceShown(PRACTICE_MENU) &&
                                    IsControlInFocusColor(PRACTICE_MENU, "TEXT_PANEL_RESIST");
                         },
                         VALIDATE, 50,
                         [command_fact](GAME_BOUT_LOG &log) {
                             log.FactTable[command_fact] = GetShownText(PRACTICE_MENU, "TEXT_PRISE_COMMAND");
                         }});
    const auto holding_frame = std::make_shared<INT32>(0);
    const std::string keys_fact = "keys " + std::to_string(index);
    steps.push_back({name + ": the pair holding", [] { return IsFighting("HOLDING"); }, 0, 600,
                     [holding_frame, keys_fact](GAME_BOUT_LOG &log)
                     {
                         *holding_frame = GetPlayFrame();
                         log.FactTable[keys_fact] = GetShownPracticeKeys();
                     }});
    const std::string throw_state = practice.Throw;
    const std::vector<std::string> letters = GetPresses(practice.Letters);
    for (size_t press = 0; press < letters.size(); ++press)
    {
        const std::string state = practice.States[press];
        const std::string target = !practice.Targets.empty()    ? practice.Targets[press]
                                   : press + 1 < letters.size() ? practice.States[press + 1]
                                                                : throw_state;
        // Out of the hold a moment after the fight starts; in a move or an attempt in the last
        // tenth of the window of the transition the key takes. For an answer that beats the
        // partner, who finishes at eight tenths of his. Not on the state's first frame, which
        // reports the time of the motion before it (late in a window when an answer led there).
        const auto first_frame = std::make_shared<INT32>(-1);
        steps.push_back({name + ": the press of " + letters[press] + " in " + state,
                         [state, target, holding_frame, first_frame]
                         {
                             if (!IsFighting(state.c_str()))
                             {
                                 *first_frame = -1;
                                 return false;
                             }
                             if (*first_frame < 0)
                                 *first_frame = GetPlayFrame();
                             return state == "HOLDING" ? GetPlayFrame() > *holding_frame + SETTLING_FRAMES
                                                       : GetPlayFrame() > *first_frame &&
                                                             GetNextPressTiming(target.c_str()) >= 0.9f;
                         },
                         GetLetterButton(letters[press][0]),
                         press == 0 ? 600 : 100,
                         {},
                         letters[press].size() > 1 ? GetLetterButton(letters[press][1]) : 0});
    }
    // The performer's advisory bar names the technique practised.
    const std::string technique_fact = "technique shown " + std::to_string(index);
    steps.push_back({name + ": the throw", [throw_state] { return GetBoutPairStateName() == throw_state; }, 0,
                     100,
                     [technique_fact, keys_fact, it_is_resisted = practice.ItIsResisted](GAME_BOUT_LOG &log)
                     {
                         log.FactTable[keys_fact + " at the throw"] = GetShownPracticeKeys();
                         if (!it_is_resisted)
                             log.FactTable[technique_fact] = GetHudTechniqueText(0);
                     }});
    // After a ground technique the duel runs its course first.
    steps.push_back({name + ": the pair holding again", [] { return IsFighting("HOLDING"); }, START, 1500});
    // The pause menu opens on its first line the first time, then on the line last chosen.
    if (index == 0)
    {
        steps.push_back({name + ": the pause menu", [] { return IsInterfaceShown(PAUSE_MENU); }, DOWN, 100});
        steps.push_back({name + ": the pause menu's second line",
                         [] { return GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == 1; }, DOWN, 50});
    }
    const std::vector<GAME_PLAY_STEP> leaving_steps = {
        {name + ": the pause menu on leaving",
         [] { return IsInterfaceShown(PAUSE_MENU) && GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == LEAVE_LINE; },
         VALIDATE, 100},
        {name + ": the question to leave", [] { return IsInterfaceShown(MESSAGE_BOX); }, LEFT, 100},
        {name + ": yes to leave", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE,
         50},
    };
    steps.insert(steps.end(), leaving_steps.begin(), leaving_steps.end());
}

// The steps of a run of practices: from the main menu to the training menu, each practice in
// turn, and back to the main menu to quit.
std::vector<GAME_PLAY_STEP> MakePracticeRunSteps(const std::vector<PRACTICE> &practices)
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
    // The training menu opens on its first line and comes back on the line practised.
    INT32 line = 0;
    for (size_t index = 0; index < practices.size(); ++index)
    {
        const INT32 motion = GetTrainingMotion(practices[index].Identifier);
        AddMotionChoice(steps, line, motion, index == 0 ? 100 : 600);
        AddPracticeSteps(steps, practices[index], index);
        line = motion;
    }
    const std::vector<GAME_PLAY_STEP> quitting_steps = {
        {"the training menu again", [line] { return IsMotionSelected(line); }, BACK, 600},
        {"the tutorial menu again", [] { return IsInterfaceShown(TUTORIAL_MENU); }, BACK, 100},
        {"the main menu again", [] { return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU); }, BACK,
         100},
    };
    steps.insert(steps.end(), quitting_steps.begin(), quitting_steps.end());
    const std::vector<GAME_PLAY_STEP> answer = MakeQuitAnswerSteps();
    steps.insert(steps.end(), answer.begin(), answer.end());
    return steps;
}

// The practices, one a line: the motion's identifier, whether the player resists it, the keys of
// its command, the pair's state of each press and what the last press leads to. A resisted
// motion's presses are the answer's, made in the partner's attempt.
const PRACTICE PRACTICE_TABLE[] = {
    // The hip throws; tani otoshi's attempt answers every hip entry, its drop throws.
    {"O_GOSHI", false, "BB", {"HOLDING", "P_ONE_HIP_ENTRY"}, "P_ONE_O_GOSHI"},
    {"O_GOSHI", true, "CC", {"P_TWO_HIP_ENTRY", "P_ONE_TANI_OTOSHI_ATTEMPT"}, "P_ONE_TANI_OTOSHI"},
    {"O_GOSHI_TWO",
     false,
     "UBB",
     {"HOLDING", "P_ONE_PUSHING", "P_ONE_HIP_ENTRY_AFTER_PUSH"},
     "P_ONE_O_GOSHI"},
    {"O_GOSHI_TWO",
     true,
     "CC",
     {"P_TWO_HIP_ENTRY_AFTER_PUSH", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"SODE_TSURI_KOMI_GOSHI",
     false,
     "UBA",
     {"HOLDING", "P_ONE_PUSHING", "P_ONE_HIP_ENTRY_AFTER_PUSH"},
     "P_ONE_SODE_TSURI_KOMI_GOSHI"},
    {"SODE_TSURI_KOMI_GOSHI",
     true,
     "CC",
     {"P_TWO_HIP_ENTRY_AFTER_PUSH", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"KOSHI_GURUMA",
     false,
     "RBB",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_HIP_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_KOSHI_GURUMA"},
    {"KOSHI_GURUMA",
     true,
     "CC",
     {"P_TWO_HIP_ENTRY_AFTER_CLOCKWISE", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"HARAI_GOSHI",
     false,
     "RBC",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_HIP_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_HARAI_GOSHI"},
    {"HARAI_GOSHI",
     true,
     "CC",
     {"P_TWO_HIP_ENTRY_AFTER_CLOCKWISE", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"UCHI_MATA", false, "BC", {"HOLDING", "P_ONE_HIP_ENTRY"}, "P_ONE_UCHI_MATA"},
    {"UCHI_MATA", true, "CC", {"P_TWO_HIP_ENTRY", "P_ONE_TANI_OTOSHI_ATTEMPT"}, "P_ONE_TANI_OTOSHI"},
    {"UCHI_MATA_TWO",
     false,
     "LBB",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_HIP_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_UCHI_MATA"},
    {"UCHI_MATA_TWO",
     true,
     "CC",
     {"P_TWO_HIP_ENTRY_AFTER_COUNTERCLOCKWISE", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"TANI_OTOSHI", false, "CC", {"P_TWO_HIP_ENTRY", "P_ONE_TANI_OTOSHI_ATTEMPT"}, "P_ONE_TANI_OTOSHI"},
    {"TANI_OTOSHI", true, "BL", {"HOLDING", "P_TWO_TANI_OTOSHI_ATTEMPT"}, "P_ONE_DODGING_SACRIFICE"},
    // The hand throws; sukui nage answers every hand entry, out of the hold through its attempt.
    {"IPPON_SEOI_NAGE_STANDING",
     false,
     "AA",
     {"HOLDING", "P_ONE_HAND_ENTRY"},
     "P_ONE_IPPON_SEOI_NAGE_STANDING"},
    {"IPPON_SEOI_NAGE_STANDING",
     true,
     "AA",
     {"P_TWO_HAND_ENTRY", "P_ONE_SUKI_NAGE_ATTEMPT"},
     "P_ONE_SUKI_NAGE"},
    {"IPPON_SEOI_NAGE_KNEELING",
     false,
     "AD",
     {"HOLDING", "P_ONE_HAND_ENTRY"},
     "P_ONE_IPPON_SEOI_NAGE_KNEELING"},
    {"IPPON_SEOI_NAGE_KNEELING",
     true,
     "AA",
     {"P_TWO_HAND_ENTRY", "P_ONE_SUKI_NAGE_ATTEMPT"},
     "P_ONE_SUKI_NAGE"},
    {"MOROTE_SEIO_NAGE_STANDING",
     false,
     "UAA",
     {"HOLDING", "P_ONE_PUSHING", "P_ONE_HAND_ENTRY_AFTER_PUSH"},
     "P_ONE_MOROTE_SEIO_NAGE_STANDING"},
    {"MOROTE_SEIO_NAGE_STANDING", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PUSH"}, "P_ONE_SUKI_NAGE"},
    {"SEOI_OTOSHI",
     false,
     "UAD",
     {"HOLDING", "P_ONE_PUSHING", "P_ONE_HAND_ENTRY_AFTER_PUSH"},
     "P_ONE_SEOI_OTOSHI"},
    {"SEOI_OTOSHI", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PUSH"}, "P_ONE_SUKI_NAGE"},
    // Sukui nage out of the partner's hand entry goes through its own attempt; as the resister the
    // player enters and steps round the partner's scoop.
    {"SUKI_NAGE", false, "AA", {"P_TWO_HAND_ENTRY", "P_ONE_SUKI_NAGE_ATTEMPT"}, "P_ONE_SUKI_NAGE"},
    {"SUKI_NAGE", true, "AL", {"HOLDING", "P_TWO_SUKI_NAGE_ATTEMPT"}, "P_ONE_DODGING_HAND"},
    // After the step round the partner's hand entry; as the resister the player enters and the
    // partner steps round it, then sukui nage answers his entry.
    {"HERI_SEOI_NAGE_AFTER_DODGE",
     false,
     "LAB",
     {"P_TWO_HAND_ENTRY", "P_ONE_DODGING_HAND", "P_ONE_HAND_ENTRY_AFTER_DODGE"},
     "P_ONE_HERI_SEOI_NAGE"},
    {"HERI_SEOI_NAGE_AFTER_DODGE",
     true,
     "AA",
     {"HOLDING", "P_TWO_HAND_ENTRY_AFTER_DODGE"},
     "P_ONE_SUKI_NAGE"},
    {"IPPON_SEOI_NAGE_KNEELING_AFTER_DODGE",
     false,
     "LAD",
     {"P_TWO_HAND_ENTRY", "P_ONE_DODGING_HAND", "P_ONE_HAND_ENTRY_AFTER_DODGE"},
     "P_ONE_IPPON_SEOI_NAGE_KNEELING"},
    {"IPPON_SEOI_NAGE_KNEELING_AFTER_DODGE",
     true,
     "AA",
     {"HOLDING", "P_TWO_HAND_ENTRY_AFTER_DODGE"},
     "P_ONE_SUKI_NAGE"},
    {"HERI_SEOI_NAGE_STANDING",
     false,
     "AB",
     {"HOLDING", "P_ONE_HAND_ENTRY"},
     "P_ONE_HERI_SEOI_NAGE_STANDING"},
    {"HERI_SEOI_NAGE_STANDING",
     true,
     "AA",
     {"P_TWO_HAND_ENTRY", "P_ONE_SUKI_NAGE_ATTEMPT"},
     "P_ONE_SUKI_NAGE"},
    {"TE_GURUMA_FOUR", false, "AU", {"HOLDING", "P_ONE_HAND_ENTRY"}, "P_ONE_TE_GURUMA"},
    {"TE_GURUMA_FOUR", true, "AA", {"P_TWO_HAND_ENTRY", "P_ONE_SUKI_NAGE_ATTEMPT"}, "P_ONE_SUKI_NAGE"},
    {"HERI_SEOI_NAGE",
     false,
     "UAB",
     {"HOLDING", "P_ONE_PUSHING", "P_ONE_HAND_ENTRY_AFTER_PUSH"},
     "P_ONE_HERI_SEOI_NAGE"},
    {"HERI_SEOI_NAGE", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PUSH"}, "P_ONE_SUKI_NAGE"},
    {"TAI_OTOSHI_FOUR",
     false,
     "UAC",
     {"HOLDING", "P_ONE_PUSHING", "P_ONE_HAND_ENTRY_AFTER_PUSH"},
     "P_ONE_TAI_OTOSHI"},
    {"TAI_OTOSHI_FOUR", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PUSH"}, "P_ONE_SUKI_NAGE"},
    // After the counterclockwise turn; komi tachi guruma answers the entry.
    {"KATA_GURUMA",
     false,
     "LAA",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_KATA_GURUMA"},
    {"KATA_GURUMA", true, "A", {"P_TWO_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_BAKA_GAKI"},
    {"TE_GURUMA_FIVE",
     false,
     "LAU",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_TE_GURUMA"},
    {"TE_GURUMA_FIVE", true, "A", {"P_TWO_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_BAKA_GAKI"},
    {"BAKA_GAKI", false, "A", {"P_TWO_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_BAKA_GAKI"},
    // After the clockwise turn; tai otoshi answers the entry.
    {"TAI_OTOSHI",
     false,
     "RAA",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_TAI_OTOSHI"},
    {"TAI_OTOSHI", true, "A", {"P_TWO_HAND_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_TAI_OTOSHI"},
    {"KATA_GURUMA_TWO",
     false,
     "RAB",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_KATA_GURUMA"},
    {"KATA_GURUMA_TWO", true, "A", {"P_TWO_HAND_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_TAI_OTOSHI"},
    {"TE_GURUMA_TWO",
     false,
     "RAU",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_TE_GURUMA"},
    {"TE_GURUMA_TWO", true, "A", {"P_TWO_HAND_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_TAI_OTOSHI"},
    {"TAI_OTOSHI_TWO", false, "A", {"P_TWO_HAND_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_TAI_OTOSHI"},
    // After the pull; te guruma from behind answers the entry.
    {"TE_GURUMA",
     false,
     "DAA",
     {"HOLDING", "P_ONE_PULLING", "P_ONE_HAND_ENTRY_AFTER_PULL"},
     "P_ONE_TE_GURUMA"},
    {"TE_GURUMA", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PULL"}, "P_ONE_TE_GURUMA"},
    {"TAI_OTOSHI_THREE",
     false,
     "DAC",
     {"HOLDING", "P_ONE_PULLING", "P_ONE_HAND_ENTRY_AFTER_PULL"},
     "P_ONE_TAI_OTOSHI"},
    {"TAI_OTOSHI_THREE", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PULL"}, "P_ONE_TE_GURUMA"},
    {"KATA_GURUMA_SUTEMI",
     false,
     "DAD",
     {"HOLDING", "P_ONE_PULLING", "P_ONE_HAND_ENTRY_AFTER_PULL"},
     "P_ONE_KATA_GURUMA"},
    {"KATA_GURUMA_SUTEMI", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PULL"}, "P_ONE_TE_GURUMA"},
    {"TE_GURUMA_THREE", false, "A", {"P_TWO_HAND_ENTRY_AFTER_PULL"}, "P_ONE_TE_GURUMA"},
    // The foot techniques; o soto gaeshi answers o soto gari.
    {"O_SOTO_GARI", false, "CC", {"HOLDING", "P_ONE_FOOT_ENTRY"}, "P_ONE_O_SOTO_GARI"},
    {"O_SOTO_GARI", true, "C", {"P_TWO_FOOT_ENTRY"}, "P_ONE_O_SOTO_GEISHI"},
    {"O_SOTO_GEISHI", false, "C", {"P_TWO_FOOT_ENTRY"}, "P_ONE_O_SOTO_GEISHI"},
    {"DE_ASHI_BARAI", false, "CL", {"HOLDING", "P_ONE_FOOT_ENTRY"}, "P_ONE_DE_ASHI_BARAI"},
    {"DE_ASHI_BARAI", true, "C", {"P_TWO_FOOT_ENTRY"}, "P_ONE_O_SOTO_GEISHI"},
    // The sacrifice throws out of the hand and hip entries; the entry's counter answers each.
    {"SUMI_GAESHI",
     false,
     "DAB",
     {"HOLDING", "P_ONE_PULLING", "P_ONE_HAND_ENTRY_AFTER_PULL"},
     "P_ONE_SUMI_GAESHI"},
    {"SUMI_GAESHI", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PULL"}, "P_ONE_TE_GURUMA"},
    {"YOKO_TOMOE_NAGE",
     false,
     "LBA",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_HIP_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_YOKO_TOMOE_NAGE"},
    {"YOKO_TOMOE_NAGE",
     true,
     "CC",
     {"P_TWO_HIP_ENTRY_AFTER_COUNTERCLOCKWISE", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"SOTO_MAKI_KOMI",
     false,
     "RAC",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_SOTO_MAKI_KOMI"},
    {"SOTO_MAKI_KOMI", true, "A", {"P_TWO_HAND_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_TAI_OTOSHI"},
    {"YOKO_GAKE",
     false,
     "LAC",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_YOKO_GAKE"},
    {"YOKO_GAKE", true, "A", {"P_TWO_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_BAKA_GAKI"},
    {"SUMI_GAESHI_INSIDE",
     false,
     "DAU",
     {"HOLDING", "P_ONE_PULLING", "P_ONE_HAND_ENTRY_AFTER_PULL"},
     "P_ONE_SUMI_GAESHI_INSIDE"},
    {"SUMI_GAESHI_INSIDE", true, "A", {"P_TWO_HAND_ENTRY_AFTER_PULL"}, "P_ONE_TE_GURUMA"},
    {"SOTO_MAKI_KOMI_TWO",
     false,
     "RBA",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_HIP_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_SOTO_MAKI_KOMI"},
    {"SOTO_MAKI_KOMI_TWO",
     true,
     "CC",
     {"P_TWO_HIP_ENTRY_AFTER_CLOCKWISE", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"SUKI_MAKI", false, "BD", {"HOLDING", "P_ONE_HIP_ENTRY"}, "P_ONE_SUKI_MAKI"},
    {"SUKI_MAKI", true, "CC", {"P_TWO_HIP_ENTRY", "P_ONE_TANI_OTOSHI_ATTEMPT"}, "P_ONE_TANI_OTOSHI"},
    {"YOKO_GAKE_SUKAICHI",
     false,
     "LAD",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_YOKO_GAKE_SUKAICHI"},
    {"YOKO_GAKE_SUKAICHI", true, "A", {"P_TWO_HAND_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_BAKA_GAKI"},
    // After the push and the counterclockwise turn; o uchi gari and o uchi barai answer the entries.
    {"SASAE_TSURI_KOMI_ASHI",
     false,
     "UCC",
     {"HOLDING", "P_ONE_PUSHING", "P_ONE_FOOT_ENTRY_AFTER_PUSH"},
     "P_ONE_SASAE_TSURI_KOMI_ASHI"},
    {"SASAE_TSURI_KOMI_ASHI", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_PUSH"}, "P_ONE_O_UCHI_GARI"},
    {"ASHI_GURUMA",
     false,
     "UCL",
     {"HOLDING", "P_ONE_PUSHING", "P_ONE_FOOT_ENTRY_AFTER_PUSH"},
     "P_ONE_ASHI_GURUMA"},
    {"ASHI_GURUMA", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_PUSH"}, "P_ONE_O_UCHI_GARI"},
    {"ASHI_GURUMA_TWO",
     false,
     "LCC",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_FOOT_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_ASHI_GURUMA"},
    {"ASHI_GURUMA_TWO", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_O_UCHI_BARAI"},
    {"OKURI_ASHI_BARAI_TWO",
     false,
     "LCL",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_FOOT_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_OKURI_ASHI_BARAI"},
    {"OKURI_ASHI_BARAI_TWO", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_O_UCHI_BARAI"},
    {"O_SOTO_GARI_FOUR",
     false,
     "LCR",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_FOOT_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_O_SOTO_GARI"},
    {"O_SOTO_GARI_FOUR", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_O_UCHI_BARAI"},
    // The sacrifice counters out of the partner's attempts; tani otoshi's attempt, then its drop.
    // As the resister the player enters and steps back from the partner's tani otoshi.
    {"URA_NAGE", false, "BB", {"P_TWO_HAND_ENTRY", "P_ONE_URA_NAGE_ATTEMPT"}, "P_ONE_URA_NAGE"},
    {"URA_NAGE", true, "AL", {"HOLDING", "P_TWO_URA_NAGE_ATTEMPT"}, "P_ONE_DODGING_HIP"},
    {"YOKO_GURUMA", false, "B", {"P_TWO_HIP_ENTRY"}, "P_ONE_YOKO_GURUMA"},
    {"TANI_OTOSHI_TWO",
     false,
     "CC",
     {"P_TWO_HAND_ENTRY_AFTER_PUSH", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"TANI_OTOSHI_TWO",
     true,
     "UAL",
     {"HOLDING", "P_ONE_PUSHING", "P_TWO_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_DODGING_SACRIFICE",
     {"P_ONE_PUSHING", "P_ONE_HAND_ENTRY_AFTER_PUSH", "P_ONE_DODGING_SACRIFICE"}},
    {"TANI_OTOSHI_THREE",
     false,
     "BC",
     {"P_TWO_HAND_ENTRY_AFTER_CLOCKWISE", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"TANI_OTOSHI_THREE",
     true,
     "RAL",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_TWO_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_DODGING_SACRIFICE",
     {"P_ONE_TURNING_CLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_CLOCKWISE", "P_ONE_DODGING_SACRIFICE"}},
    {"TANI_OTOSHI_FOUR",
     false,
     "CC",
     {"P_TWO_HAND_ENTRY_AFTER_COUNTERCLOCKWISE", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"TANI_OTOSHI_FOUR",
     true,
     "LAL",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE", "P_TWO_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_DODGING_SACRIFICE",
     {"P_ONE_TURNING_COUNTERCLOCKWISE", "P_ONE_HAND_ENTRY_AFTER_COUNTERCLOCKWISE",
      "P_ONE_DODGING_SACRIFICE"}},
    {"TANI_OTOSHI_FIVE",
     false,
     "BC",
     {"P_TWO_HAND_ENTRY_AFTER_PULL", "P_ONE_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_TANI_OTOSHI"},
    {"TANI_OTOSHI_FIVE",
     true,
     "DAL",
     {"HOLDING", "P_ONE_PULLING", "P_TWO_TANI_OTOSHI_ATTEMPT"},
     "P_ONE_DODGING_SACRIFICE",
     {"P_ONE_PULLING", "P_ONE_HAND_ENTRY_AFTER_PULL", "P_ONE_DODGING_SACRIFICE"}},
    {"TANI_OTOSHI_SIX", false, "BC", {"P_TWO_FOOT_ENTRY", "P_ONE_TANI_OTOSHI_ATTEMPT"}, "P_ONE_TANI_OTOSHI"},
    {"TANI_OTOSHI_SIX", true, "CL", {"HOLDING", "P_TWO_TANI_OTOSHI_ATTEMPT"}, "P_ONE_DODGING_SACRIFICE"},
    {"YOKO_TOMOE_NAGE_TWO", false, "B", {"P_TWO_HIP_ENTRY_AFTER_PUSH"}, "P_ONE_YOKO_TOMOE_NAGE"},
    {"KO_UCHI_GARI", false, "CR", {"HOLDING", "P_ONE_FOOT_ENTRY"}, "P_ONE_KO_UCHI_GARI"},
    {"KO_UCHI_GARI", true, "C", {"P_TWO_FOOT_ENTRY"}, "P_ONE_O_SOTO_GEISHI"},
    // After the pull; o soto gaeshi answers the entry too.
    {"O_SOTO_GARI_TWO",
     false,
     "DCC",
     {"HOLDING", "P_ONE_PULLING", "P_ONE_FOOT_ENTRY_AFTER_PULL"},
     "P_ONE_O_SOTO_GARI"},
    {"O_SOTO_GARI_TWO", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_PULL"}, "P_ONE_O_SOTO_GEISHI"},
    {"KO_UCHI_BARAI",
     false,
     "DCR",
     {"HOLDING", "P_ONE_PULLING", "P_ONE_FOOT_ENTRY_AFTER_PULL"},
     "P_ONE_KO_UCHI_BARAI"},
    {"KO_UCHI_BARAI", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_PULL"}, "P_ONE_O_SOTO_GEISHI"},
    // After the clockwise turn; o soto gaeshi answers the entry too.
    {"OKURI_ASHI_BARAI",
     false,
     "RCC",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_FOOT_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_OKURI_ASHI_BARAI"},
    {"OKURI_ASHI_BARAI", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_O_SOTO_GEISHI"},
    {"O_SOTO_GARI_THREE",
     false,
     "RCR",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_FOOT_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_O_SOTO_GARI"},
    {"O_SOTO_GARI_THREE", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_O_SOTO_GEISHI"},
    {"SASAE_TSURI_KOMI_ASHI_TWO",
     false,
     "RCL",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_FOOT_ENTRY_AFTER_CLOCKWISE"},
     "P_ONE_SASAE_TSURI_KOMI_ASHI"},
    {"SASAE_TSURI_KOMI_ASHI_TWO", true, "C", {"P_TWO_FOOT_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_O_SOTO_GEISHI"},
    // The strangle: out of the hold by hip and arm together, behind the partner after a turn,
    // after his failed shoulder or hip entry and after his sacrifice misses; the duel runs out
    // before the pair holds again.
    {"ADAKA_JIME_PLAYING",
     false,
     "(BA)A",
     {"HOLDING", "P_ONE_ADAKA_JIME_ATTEMPT"},
     "P_ONE_ADAKA_JIME_PLAYING"},
    {"ADAKA_JIME_PLAYING_TWO",
     false,
     "RD",
     {"HOLDING", "P_ONE_TURNING_CLOCKWISE"},
     "P_ONE_ADAKA_JIME_PLAYING"},
    {"ADAKA_JIME_PLAYING_THREE",
     false,
     "LD",
     {"HOLDING", "P_ONE_TURNING_COUNTERCLOCKWISE"},
     "P_ONE_ADAKA_JIME_PLAYING"},
    {"ADAKA_JIME_PLAYING_FOUR", false, "D", {"P_TWO_HAND_ENTRY"}, "P_ONE_ADAKA_JIME_PLAYING"},
    {"ADAKA_JIME_PLAYING_FIVE", false, "D", {"P_TWO_HIP_ENTRY"}, "P_ONE_ADAKA_JIME_PLAYING"},
    {"ADAKA_JIME_PLAYING_SIX",
     false,
     "D",
     {"P_TWO_HIP_ENTRY_AFTER_COUNTERCLOCKWISE"},
     "P_ONE_ADAKA_JIME_PLAYING"},
    // The foot answers out of the partner's attempts: ko soto gake against his hand entries, o uchi
    // gari and o uchi barai against his foot entries after the push and the counterclockwise turn.
    {"KO_SOTO_GAKE", false, "C", {"P_TWO_HAND_ENTRY"}, "P_ONE_KO_SOTO_GAKE"},
    {"KO_SOTO_GAKE_TWO", false, "C", {"P_TWO_HAND_ENTRY_AFTER_CLOCKWISE"}, "P_ONE_KO_SOTO_GAKE"},
    {"O_UCHI_GARI", false, "C", {"P_TWO_FOOT_ENTRY_AFTER_PUSH"}, "P_ONE_O_UCHI_GARI"},
    {"O_UCHI_BARAI", false, "C", {"P_TWO_FOOT_ENTRY_AFTER_COUNTERCLOCKWISE"}, "P_ONE_O_UCHI_BARAI"},
    // The arm lock: flying out of the pull, and after the partner's sumi gaeshi misses.
    {"JUJI_KATAME_PLAYING", false, "DB", {"HOLDING", "P_ONE_PULLING"}, "P_ONE_JUJI_KATAME_PLAYING"},
    {"JUJI_KATAME_PLAYING_TWO", false, "D", {"P_TWO_HAND_ENTRY_AFTER_PULL"}, "P_ONE_JUJI_KATAME_PLAYING"},
};

// The display name of the technique of a throw state, "P_ONE_" and the technique's identifier;
// "" when no technique has that identifier.
std::string GetThrowTechniqueName(const std::string &throw_state)
{
    const std::string prefix = "P_ONE_";
    if (throw_state.compare(0, prefix.size(), prefix) != 0)
        return "";
    const std::string identifier = throw_state.substr(prefix.size());
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
    {
        const GAME_COMBAT_TECHNIQUE_INDEX index = GAME_COMBAT_TECHNIQUE_INDEX(technique);
        if (identifier == GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(index))
            return GetUtf8Text(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(index));
    }
    return "";
}

// A practice's name: its identifier and "performed" or "resisted".
std::string GetPracticeName(const PRACTICE &practice)
{
    return std::string(practice.Identifier) + (practice.ItIsResisted ? "_resisted" : "_performed");
}

// The practices of the table played in one program run: the program's start and the way to the
// training menu are shared by several practices. A start costs about as much as two practices
// under the sanitizers; twelve a run leave eleven runs to spread over the shards.
constexpr size_t PRACTICES_PER_RUN = 12;

struct PRACTICE_RUN
{
    size_t First;
    size_t Count;
};

void PrintTo(const PRACTICE_RUN &run, std::ostream *out)
{
    *out << "practices " << run.First << " to " << run.First + run.Count - 1;
}

std::vector<PRACTICE_RUN> MakePracticeRuns()
{
    constexpr size_t practice_count = std::size(PRACTICE_TABLE);
    std::vector<PRACTICE_RUN> runs;
    for (size_t first = 0; first < practice_count; first += PRACTICES_PER_RUN)
        runs.push_back({first, std::min(PRACTICES_PER_RUN, practice_count - first)});
    return runs;
}

// A run's test name: its first and last practices.
std::string GetPracticeRunName(const testing::TestParamInfo<PRACTICE_RUN> &info)
{
    return GetPracticeName(PRACTICE_TABLE[info.param.First]) + "_to_" +
           GetPracticeName(PRACTICE_TABLE[info.param.First + info.param.Count - 1]);
}

class PRACTICE_TEST : public testing::TestWithParam<PRACTICE_RUN>
{
};
} // namespace

// Each motion practised by the command the training menu shows, from the main menu, the practices
// of a run one after the other: as its performer the set-up, the entry and the finish in the last
// tenth of the entry's window; as the resister the answer in the last tenth of its window in the
// partner's attempt.
TEST_P(PRACTICE_TEST, ReachesEachThrow)
{
    const std::vector<PRACTICE> practices(PRACTICE_TABLE + GetParam().First,
                                          PRACTICE_TABLE + GetParam().First + GetParam().Count);
    for (const PRACTICE &practice : practices)
        ASSERT_GE(GetTrainingMotion(practice.Identifier), 0) << practice.Identifier;
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    // The glyphs the game draws for each command's keys, read in the game.
    const GAME_BOUT_LOG log =
        PlayGame(MakePracticeRunSteps(practices),
                 [&practices](GAME_BOUT_LOG &log)
                 {
                     if (log.FactTable.count("glyphs 0") != 0)
                         return;
                     for (size_t index = 0; index < practices.size(); ++index)
                     {
                         std::string glyphs;
                         for (const std::string &press : GetPresses(practices[index].Letters))
                         {
                             // A joint press shows the one glyph of its buttons together.
                             glyphs += GetUtf8Text(GetButtonGlyphText(
                                           GetButtonCodeForLetters(press.c_str(), INT32(press.size())))) +
                                       "  ";
                         }
                         log.FactTable["glyphs " + std::to_string(index)] = glyphs;
                     }
                 });
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    // Each command shows each key's glyph in turn: the set-up, the entry and the finish, or the
    // answer.
    for (size_t index = 0; index < practices.size(); ++index)
        EXPECT_EQ(GetNotedFact(log, "command " + std::to_string(index)),
                  GetNotedFact(log, "glyphs " + std::to_string(index)))
            << GetPracticeName(practices[index]);
    // Over each practice a text names its keys in the player's words, from the hold to the throw.
    for (size_t index = 0; index < practices.size(); ++index)
    {
        const std::string keys = GetNotedFact(log, "keys " + std::to_string(index));
        const std::string expected = (practices[index].ItIsResisted ? "Quand il attaque : " : "À vous : ") +
                                     GetCommandKeys(practices[index].Letters) + ",";
        EXPECT_EQ(keys.rfind(expected, 0), 0u) << GetPracticeName(practices[index]) << ": " << keys;
        EXPECT_EQ(GetNotedFact(log, "keys " + std::to_string(index) + " at the throw"), keys)
            << GetPracticeName(practices[index]);
    }
    // At each performed throw the HUD names the throw's technique, with its keys where the row
    // names them (a technique taken from the computer's attempt).
    for (size_t index = 0; index < practices.size(); ++index)
    {
        if (practices[index].ItIsResisted)
            continue;
        const std::string expected = GetThrowTechniqueName(practices[index].Throw);
        EXPECT_NE(expected, "") << practices[index].Throw;
        const std::string shown = GetNotedFact(log, "technique shown " + std::to_string(index));
        EXPECT_TRUE(shown == expected || shown.rfind(expected + " : ", 0) == 0)
            << GetPracticeName(practices[index]) << ": " << shown;
    }
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(TrainingPractice, PRACTICE_TEST, testing::ValuesIn(MakePracticeRuns()),
                         GetPracticeRunName);
