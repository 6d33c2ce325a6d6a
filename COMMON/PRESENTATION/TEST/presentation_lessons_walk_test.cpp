// The eight lessons played on the keyboard in one run of the game, from the main menu through the
// tutorial and the lessons menu: each lesson to its end, "next" on its end-of-lesson controls
// leading to the following one. The player reads what the HUD shows: the lesson's texts, and the
// pair's state and the timing of a press as the advisory bar shows them.

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "HOST/TEST/host_test_window_events.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the unity build puts the file beside other walks.
namespace lessons_walk
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 BACK = GAME_JOYPAD::BACK_BUTTON;
constexpr INT32 START = GAME_JOYPAD::START_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON;
constexpr INT32 UP = GAME_JOYPAD::MENU_UP_BUTTON;
constexpr INT32 HIPS = GAME_JOYPAD::HIPS_BUTTON;
constexpr INT32 ARMS = GAME_JOYPAD::ARMS_BUTTON;

constexpr const char *MAIN_MENU = "game_start_menu";
constexpr const char *MAIN_MENU_LIST = "LISTBOX_START_MENU";
constexpr const char *OPTIONS = "game_options_menu";
constexpr const char *LANGUAGES = "game_options_language_menu";
constexpr const char *TUTORIAL_MENU = "game_tutorial_selection_menu";
constexpr const char *LESSONS_MENU = "game_tutorial_learning_menu";
constexpr const char *MENU_LIST = "LISTBOX_OPTIONS_MENU";
constexpr const char *PAUSE_MENU = "game_pause_menu";
constexpr const char *PAUSE_LIST = "LISTBOX_PAUSE_MENU";
constexpr const char *MESSAGE_BOX = "game_message_box";
constexpr const char *DESCRIPTION = "TEXT_LESSON_DESCRIPTION";
constexpr const char *SUBTITLE = "TEXT_SUBTITLE";
constexpr const char *HUD = "game_hud_panel";
constexpr const char *CLOCK = "TEXT_TIME_DYN";
constexpr const char *CLOCK_FRAME = "PANEL_SCORE_BACKGROUND";
// The main menu's lines of the tutorial and the options; the pause menu's line that leaves the
// arena.
constexpr INT32 TUTORIAL_LINE = 3;
constexpr INT32 OPTIONS_LINE = 4;
constexpr INT32 LEAVE_LINE = 2;
// The frames a Continue step's text is shown before the player presses: the step ignores a press
// in its first 0.55 s, 14 frames.
constexpr INT32 READING_FRAMES = 18;
// Player one's strip of the hold-down's duel.
constexpr INT32 DUEL_CUE = 2;
// The frames the player waits once the pair holds before his first key.
constexpr INT32 SETTLING_FRAMES = 10;

// The French and English texts of each row of DATA/TEXT/tutorial.tsv, "\n" read as a line break.
struct TUTORIAL_TEXTS
{
    std::string French;
    std::string English;
};

std::string ReadCell(const std::string &cell)
{
    std::string text;
    for (size_t index = 0; index < cell.size(); ++index)
    {
        if (cell[index] == '\\' && index + 1 < cell.size() && cell[index + 1] == 'n')
        {
            text += '\n';
            ++index;
        }
        else
            text += cell[index];
    }
    return text;
}

const std::map<std::string, TUTORIAL_TEXTS> &GetTutorialRows()
{
    static const std::map<std::string, TUTORIAL_TEXTS> rows = []
    {
        std::map<std::string, TUTORIAL_TEXTS> table;
        std::ifstream file(std::string(DIZA_SOURCE_DIR) + "/DATA/TEXT/tutorial.tsv");
        std::string line;
        std::getline(file, line);
        while (std::getline(file, line))
        {
            std::vector<std::string> cells;
            std::istringstream stream(line);
            for (std::string cell; std::getline(stream, cell, '\t');)
                cells.push_back(cell);
            if (cells.size() >= 3 && !cells[0].empty() && cells[0][0] != '#')
                table[cells[0]] = {ReadCell(cells[1]), ReadCell(cells[2])};
        }
        return table;
    }();
    return rows;
}

std::string GetFrench(const std::string &label)
{
    const auto found = GetTutorialRows().find(label);
    return found == GetTutorialRows().end() ? "(no row " + label + ")" : found->second.French;
}

// The text on one line, its line breaks written "/": the play's facts come back a line each.
std::string GetOneLine(std::string text)
{
    for (char &character : text)
        if (character == '\n')
            character = '/';
    return text;
}

// The caption of the key one player presses for the logical button, as
// DATA/CONFIG/keyboard_configuration.txt and DATA/TEXT/key_caps.tsv give it.
std::string GetKeyCaption(INT32 button)
{
    static const std::map<INT32, std::string> key_names = {{VALIDATE, "MenuA"},
                                                           {BACK, "MenuB"},
                                                           {GAME_JOYPAD::MENU_X_BUTTON, "MenuX"},
                                                           {GAME_JOYPAD::MENU_Y_BUTTON, "MenuY"},
                                                           {GAME_JOYPAD::HIPS_BUTTON, "Hips"},
                                                           {GAME_JOYPAD::ARMS_BUTTON, "Arms"},
                                                           {GAME_JOYPAD::LEGS_BUTTON, "Legs"},
                                                           {GAME_JOYPAD::FORWARD_BUTTON, "Forward"},
                                                           {GAME_JOYPAD::BACKWARD_BUTTON, "Backward"},
                                                           {GAME_JOYPAD::LEFT_BUTTON, "Left"},
                                                           {GAME_JOYPAD::RIGHT_BUTTON, "Right"}};
    static const std::map<std::string, std::string> captions = []
    {
        std::map<std::string, std::string> codes;
        std::ifstream configuration(std::string(DIZA_SOURCE_DIR) + "/DATA/CONFIG/keyboard_configuration.txt");
        bool it_is_player_alone = false;
        for (std::string line; std::getline(configuration, line);)
        {
            line = line.substr(0, line.find("--"));
            std::istringstream words(line);
            std::string name, equal, code;
            if (!(words >> name))
                continue;
            if (!(words >> equal >> code) || equal != "=")
                it_is_player_alone = name == "PlayerAlone";
            else if (it_is_player_alone)
                codes[name] = code;
        }
        std::map<std::string, std::string> code_captions;
        std::ifstream key_caps(std::string(DIZA_SOURCE_DIR) + "/DATA/TEXT/key_caps.tsv");
        for (std::string line; std::getline(key_caps, line);)
            if (const size_t tab = line.find('\t'); tab != std::string::npos)
                code_captions[line.substr(0, tab)] = line.substr(tab + 1);
        std::map<std::string, std::string> table;
        for (const auto &[name, code] : codes)
            table[name] = code_captions[code];
        return table;
    }();
    const auto name = key_names.find(button);
    const auto caption = name == key_names.end() ? captions.end() : captions.find(name->second);
    return caption == captions.end() ? "(no key of button " + std::to_string(button) + ")" : caption->second;
}

// Tells whether the text names the key's caption as a word of its own ("A" is not named by
// "Appuyez").
bool NamesKey(const std::string &text, const std::string &caption)
{
    const auto is_word_character = [](char character)
    { return std::isalnum(static_cast<unsigned char>(character)) != 0; };
    for (size_t at = text.find(caption); at != std::string::npos; at = text.find(caption, at + 1))
        if ((at == 0 || !is_word_character(text[at - 1])) &&
            (at + caption.size() == text.size() || !is_word_character(text[at + caption.size()])))
            return true;
    return false;
}

// Expects the label's French and English texts to name the key of each button.
void ExpectKeysNamed(const std::string &label, const std::vector<INT32> &buttons)
{
    const auto found = GetTutorialRows().find(label);
    ASSERT_NE(found, GetTutorialRows().end()) << label;
    for (const INT32 button : buttons)
        for (const std::string &text : {found->second.French, found->second.English})
            EXPECT_TRUE(NamesKey(text, GetKeyCaption(button)))
                << label << " does not name " << GetKeyCaption(button) << ": " << text;
}

std::vector<INT32> GetLetterButtons(const std::string &letters)
{
    std::vector<INT32> buttons;
    for (const char letter : letters)
        buttons.push_back(GetLetterButton(letter));
    return buttons;
}

// The French subtitle lines of the voice, in order.
std::vector<std::string> GetSubtitleLines(const std::string &resource, bool it_is_english = false)
{
    std::vector<std::string> lines;
    for (INT32 line = 0;; ++line)
    {
        const auto found = GetTutorialRows().find(resource + "_" + std::to_string(line));
        if (found == GetTutorialRows().end())
            return lines;
        lines.push_back(it_is_english ? found->second.English : found->second.French);
    }
}

// The voices of the lesson files, in the order of the lessons and of their Audio steps.
std::vector<std::string> GetLessonVoices()
{
    std::vector<std::string> voices;
    for (INT32 lesson = 1; lesson <= 8; ++lesson)
    {
        std::ifstream file(std::string(DIZA_SOURCE_DIR) + "/DATA/LESSON/lesson_0" + std::to_string(lesson) +
                           ".txt");
        std::string line;
        while (std::getline(file, line))
        {
            std::istringstream words(line);
            std::string keyword, name, resource;
            if (words >> keyword >> name >> resource && keyword == "Audio" && name == "Name")
                voices.push_back(resource);
        }
    }
    return voices;
}

bool IsMainMenuOnLine(INT32 line)
{
    return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU) &&
           GetSelectedLine(MAIN_MENU, MAIN_MENU_LIST) == line;
}

bool IsOnLine(const char *interface_name, INT32 line)
{
    return IsInterfaceShown(interface_name) && GetSelectedLine(interface_name, MENU_LIST) == line;
}

bool IsFighting(const char *pair_state)
{
    return GetBoutStateName() == "OPPONENTS_FIGHTING_STATE" && GetBoutPairStateName() == pair_state;
}

// Tells whether the lesson's description shows the label's French text.
bool IsDescriptionShown(const std::string &label)
{
    return IsControlVisible(nullptr, DESCRIPTION) && GetShownText(nullptr, DESCRIPTION) == GetFrench(label);
}

// Tells whether the first prompt of player one's duel strip is the letter's button, still to be
// answered and at the marker, the best moment of its window.
bool IsDuelPromptAtMarker(char letter)
{
    if (!GAME_HUD_PANEL::HasInstance())
        return false;
    GAME_HUD_VIEW::ROLLING_CUE &cue = GAME_HUD_PANEL::GetInstance().GetRollingVisualCue(DUEL_CUE);
    const GAME_HUD_VIEW::ROLLING_CUE::ELEMENT *element = cue.GetFirstElement();
    return element != nullptr && !element->ItIsAnswered &&
           element->HasFlag(GAME_HUD_VIEW::ROLLING_CUE::ACTIVE_WINDOW_BIT) &&
           element->Code == GetButtonCodeForSequenceCharacter(letter) && element->BestTime <= 0.05f;
}

// The steps of one lesson, appended in the order the player meets them.
class LESSON_STEPS
{
public:
    explicit LESSON_STEPS(std::vector<GAME_PLAY_STEP> &steps) : Steps(steps) {}

    // The label's text shown long enough to be read, then the key. A fact named is noted when
    // the text has been read: the pair's states up to then.
    void AfterText(const std::string &label, INT32 button, INT32 frame_limit = 1500,
                   const std::string &state_fact = "")
    {
        ExpectKeysNamed(label, {button});
        const auto first_frame = std::make_shared<INT32>(-1);
        Steps.push_back({"the text " + label,
                         [label, first_frame]
                         {
                             if (!IsDescriptionShown(label))
                             {
                                 *first_frame = -1;
                                 return false;
                             }
                             if (*first_frame < 0)
                                 *first_frame = GetPlayFrame();
                             return GetPlayFrame() >= *first_frame + READING_FRAMES;
                         },
                         button, frame_limit,
                         [state_fact](GAME_BOUT_LOG &log)
                         {
                             if (!state_fact.empty())
                                 log.FactTable[state_fact] = log.FactTable["pair states"];
                         }});
    }
    // A move out of the hold while the label's text asks for it.
    void Move(const std::string &label, char letter)
    {
        ExpectKeysNamed(label, {GetLetterButton(letter)});
        const auto first_frame = std::make_shared<INT32>(-1);
        Steps.push_back({"the move " + std::string(1, letter) + " that " + label + " asks for",
                         [label, first_frame]
                         {
                             if (!IsDescriptionShown(label) || !IsFighting("HOLDING"))
                                 return false;
                             if (*first_frame < 0)
                                 *first_frame = GetPlayFrame();
                             return GetPlayFrame() >= *first_frame + SETTLING_FRAMES;
                         },
                         GetLetterButton(letter), 1500});
    }
    // The command's keys, each in its pair state: out of the hold a moment after it holds,
    // in a move or an attempt once the window of the transition it takes to the next state or
    // the target has run to the timing given (by default its last tenth); then the pair in the
    // target, the throw playing on once the lesson's try has ended. The window is read from the
    // state's second frame on: in its first the motion time is still the previous motion's.
    void Command(const std::string &letters, const std::vector<std::string> &states,
                 const std::string &target, REAL32 timing = 0.9f, const std::string &keys_label = "")
    {
        if (!keys_label.empty())
        {
            // The keys the try asks for stay on screen through it.
            ExpectKeysNamed(keys_label, GetLetterButtons(letters));
            Steps.push_back(
                {"the keys " + keys_label, [keys_label] { return IsDescriptionShown(keys_label); }, 0, 1500});
        }
        for (size_t index = 0; index < letters.size(); ++index)
        {
            const std::string state = states[index];
            const std::string next = index + 1 < letters.size() ? states[index + 1] : target;
            const auto first_frame = std::make_shared<INT32>(-1);
            Steps.push_back(
                {"the press of " + std::string(1, letters[index]) + " in " + state + " towards " + next,
                 [state, next, first_frame, timing]
                 {
                     if (!IsFighting(state.c_str()))
                     {
                         *first_frame = -1;
                         return false;
                     }
                     if (*first_frame < 0)
                         *first_frame = GetPlayFrame();
                     if (state != "HOLDING")
                         return GetPlayFrame() > *first_frame && GetNextPressTiming(next.c_str()) >= timing;
                     return GetPlayFrame() >= *first_frame + SETTLING_FRAMES;
                 },
                 GetLetterButton(letters[index]), index == 0 ? 1500 : 800});
        }
        Steps.push_back(
            {"the pair in " + target, [target] { return GetBoutPairStateName() == target; }, 0, 100});
    }
    // The text that says the try is done.
    void Done()
    {
        Steps.push_back(
            {"the try's end said", [] { return IsDescriptionShown("LESSON_STEP_DONE"); }, 0, 300});
    }
    // The end of the lesson: its controls shown, "next" pressed, or the pause menu opened after
    // the last lesson walked.
    void Next(INT32 lesson, INT32 last_lesson)
    {
        Steps.push_back({"the end of lesson " + std::to_string(lesson),
                         [] { return IsControlVisible(nullptr, "TEXT_LESSON_NEXT"); },
                         lesson < last_lesson ? VALIDATE : START, 2500,
                         [](GAME_BOUT_LOG &log)
                         {
                             std::string &shown = log.FactTable["lesson controls"];
                             shown.clear();
                             for (const char *control : {"TEXT_LESSON_PREVIOUS", "TEXT_LESSON_REPLAY",
                                                         "TEXT_LESSON_NEXT", "TEXT_LESSON_QUIT"})
                                 shown += GetShownText(nullptr, control) + " | ";
                         }});
    }

private:
    std::vector<GAME_PLAY_STEP> &Steps;
};

// The pause menu opened in a lesson on the line it opens on (the line chosen when it was last
// shown), and the arena left by its third line.
std::vector<GAME_PLAY_STEP> MakeLeavingSteps(INT32 opening_line)
{
    // The menu read a moment before the first key, as a person reads it.
    const auto first_frame = std::make_shared<INT32>(-1);
    std::vector<GAME_PLAY_STEP> steps = {{"the pause menu",
                                          [first_frame, opening_line]
                                          {
                                              if (!IsInterfaceShown(PAUSE_MENU) ||
                                                  GetSelectedLine(PAUSE_MENU, PAUSE_LIST) != opening_line)
                                                  return false;
                                              if (*first_frame < 0)
                                                  *first_frame = GetPlayFrame();
                                              return GetPlayFrame() >= *first_frame + READING_FRAMES;
                                          },
                                          opening_line < LEAVE_LINE ? DOWN : VALIDATE, 100}};
    for (INT32 line = opening_line + 1; line <= LEAVE_LINE; ++line)
        steps.push_back({"the pause menu's line " + std::to_string(line),
                         [line] { return GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == line; },
                         line < LEAVE_LINE ? DOWN : VALIDATE, 50});
    steps.push_back({"the question to leave", [] { return IsInterfaceShown(MESSAGE_BOX); }, LEFT, 100});
    steps.push_back(
        {"yes to leave", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50});
    return steps;
}

std::vector<GAME_PLAY_STEP> AppendEnglishLessonSteps(std::vector<GAME_PLAY_STEP> &steps);

// From the main menu to the first lesson, the lessons up to the last one each to its end and on
// to the next, then out of the last one's arena; English chosen in the options, lesson 1 again
// until its first subtitle; then out of the menus until the program ends.
std::vector<GAME_PLAY_STEP> MakeLessonSteps(INT32 last_lesson)
{
    std::vector<GAME_PLAY_STEP> steps = {
        {"the main menu", [] { return IsMainMenuOnLine(0); }, DOWN, 200},
        {"the main menu's second line", [] { return IsMainMenuOnLine(1); }, DOWN, 50},
        {"the main menu's third line", [] { return IsMainMenuOnLine(2); }, DOWN, 50},
        {"the main menu on the tutorial", [] { return IsMainMenuOnLine(TUTORIAL_LINE); }, VALIDATE, 50},
        {"the tutorial menu on the lessons",
         [] { return IsInterfaceShown(TUTORIAL_MENU) && GetSelectedLine(TUTORIAL_MENU, MENU_LIST) == 0; },
         VALIDATE, 100},
        {"the lessons menu on lesson 1",
         [] { return IsInterfaceShown(LESSONS_MENU) && GetSelectedLine(LESSONS_MENU, MENU_LIST) == 0; },
         VALIDATE, 100},
    };
    LESSON_STEPS lesson(steps);
    // 1: the bow asked for, the hold and the four moves.
    lesson.AfterText("LESSON_01_SALUTE", GAME_JOYPAD::HIPS_BUTTON);
    lesson.Done();
    lesson.AfterText("LESSON_01_READY", VALIDATE);
    lesson.Move("LESSON_01_PUSH", 'U');
    lesson.Move("LESSON_01_PULL", 'D');
    lesson.Move("LESSON_01_CLOCKWISE", 'R');
    lesson.Move("LESSON_01_COUNTERCLOCKWISE", 'L');
    lesson.Next(1, last_lesson);
    if (last_lesson == 1)
        return AppendEnglishLessonSteps(steps);

    // 2: o goshi, first let pass in its window, which fails, then thrown.
    lesson.AfterText("LESSON_02_YOUR_TURN", VALIDATE);
    steps.push_back({"the hold before the entry let pass", [] { return IsFighting("HOLDING"); }, 0, 1500});
    lesson.Command("B", {"HOLDING"}, "P_ONE_HIP_ENTRY", 0.9f, "LESSON_KEYS_HIPS_TWICE");
    lesson.AfterText("LESSON_02_MISSED", VALIDATE, 300);
    lesson.Command("BB", {"HOLDING", "P_ONE_HIP_ENTRY"}, "P_ONE_O_GOSHI");
    lesson.Done();
    lesson.Next(2, last_lesson);
    if (last_lesson == 2)
        return AppendEnglishLessonSteps(steps);

    // 3: timing and scores, o soto gari thrown.
    lesson.AfterText("LESSON_03_TIMING", VALIDATE);
    lesson.AfterText("LESSON_03_YOUR_TURN", VALIDATE);
    ExpectKeysNamed("LESSON_03_YOUR_TURN", GetLetterButtons("C"));
    lesson.Command("CC", {"HOLDING", "P_ONE_FOOT_ENTRY"}, "P_ONE_O_SOTO_GARI", 0.9f,
                   "LESSON_KEYS_LEGS_TWICE");
    lesson.Done();
    lesson.Next(3, last_lesson);
    if (last_lesson == 3)
        return AppendEnglishLessonSteps(steps);

    // 4: the families and the set-ups.
    lesson.AfterText("LESSON_04_TRY_LEG", VALIDATE);
    ExpectKeysNamed("LESSON_04_TRY_LEG", GetLetterButtons("C"));
    lesson.Command("CC", {"HOLDING", "P_ONE_FOOT_ENTRY"}, "P_ONE_O_SOTO_GARI", 0.9f,
                   "LESSON_KEYS_LEGS_TWICE");
    lesson.Done();
    lesson.AfterText("LESSON_04_TRY_TURN", VALIDATE);
    ExpectKeysNamed("LESSON_04_TRY_TURN", GetLetterButtons("RB"));
    lesson.Command("RBB", {"HOLDING", "P_ONE_TURNING_CLOCKWISE", "P_ONE_HIP_ENTRY_AFTER_CLOCKWISE"},
                   "P_ONE_KOSHI_GURUMA", 0.9f, "LESSON_KEYS_TURN_HIPS");
    lesson.Done();
    lesson.Next(4, last_lesson);
    if (last_lesson == 4)
        return AppendEnglishLessonSteps(steps);

    // 5: stamina and penalties.
    lesson.AfterText("LESSON_05_CLEAN", VALIDATE);
    lesson.Next(5, last_lesson);
    if (last_lesson == 5)
        return AppendEnglishLessonSteps(steps);

    // 6: the counter and the step round, in the partner's hip entry.
    lesson.AfterText("LESSON_06_TRY_COUNTER", VALIDATE);
    ExpectKeysNamed("LESSON_06_TRY_COUNTER", GetLetterButtons("C"));
    lesson.Command("CC", {"P_TWO_HIP_ENTRY", "P_ONE_TANI_OTOSHI_ATTEMPT"}, "P_ONE_TANI_OTOSHI", 0.9f,
                   "LESSON_KEYS_COUNTER");
    lesson.Done();
    lesson.AfterText("LESSON_06_TRY_DODGE", VALIDATE);
    ExpectKeysNamed("LESSON_06_TRY_DODGE", GetLetterButtons("L"));
    // The step round pressed late in its window: a dodge weighs the square of its timing against
    // the partner's attempt, which is strong in a try.
    lesson.Command("L", {"P_TWO_HIP_ENTRY"}, "P_ONE_DODGING_HIP", 0.95f, "LESSON_KEYS_DODGE");
    lesson.Done();
    // The throw after the step round, shown before its text (the pair's states noted then), then
    // tried: the partner's arm entry stepped round late in its window, the arm as he turns back,
    // the hip.
    lesson.AfterText("LESSON_06_TRY_AFTER_DODGE", VALIDATE, 1500,
                     "pair states until the throw after the step round");
    ExpectKeysNamed("LESSON_06_TRY_AFTER_DODGE", GetLetterButtons("LAB"));
    lesson.Command("LAB", {"P_TWO_HAND_ENTRY", "P_ONE_DODGING_HAND", "P_ONE_HAND_ENTRY_AFTER_DODGE"},
                   "P_ONE_HERI_SEOI_NAGE", 0.95f, "LESSON_KEYS_AFTER_DODGE");
    lesson.Done();
    lesson.Next(6, last_lesson);
    if (last_lesson == 6)
        return AppendEnglishLessonSteps(steps);

    // 7: the hold-down's duel, each prompt of the lesson's sequence pressed as its glyph reaches
    // the marker, the keys named by the text.
    ExpectKeysNamed("LESSON_07_PRESS", GetLetterButtons("BAC"));
    for (const char letter : std::string("BAC"))
        steps.push_back({"the duel's prompt " + std::string(1, letter),
                         [letter] { return IsDuelPromptAtMarker(letter); }, GetLetterButton(letter), 2500});
    // The arm lock tried, the pull and the hip as the partner comes in, into its duel, whose
    // prompts are pressed the same way; the referee's call then says how it ended, the lock won
    // or the partner out of it.
    lesson.AfterText("LESSON_07_TRY_ARMLOCK", VALIDATE);
    ExpectKeysNamed("LESSON_07_TRY_ARMLOCK", GetLetterButtons("DB"));
    lesson.Command("DB", {"HOLDING", "P_ONE_PULLING"}, "P_ONE_JUJI_KATAME_PLAYING", 0.9f,
                   "LESSON_KEYS_ARMLOCK");
    for (const char letter : std::string("ABC"))
        steps.push_back({"the arm lock's prompt " + std::string(1, letter),
                         [letter] { return IsDuelPromptAtMarker(letter); }, GetLetterButton(letter), 2500});
    steps.push_back({"the call of the arm lock's end",
                     []
                     {
                         const std::string state = GetBoutPairStateName();
                         const std::string call = GetShownText(nullptr, DESCRIPTION);
                         const bool it_is_won = state == "P_ONE_JUJI_KATAME_WINNING";
                         return IsControlVisible(nullptr, DESCRIPTION) &&
                                (it_is_won || state == "P_ONE_JUJI_KATAME_ESCAPED") &&
                                call == GetFrenchLabel(it_is_won ? "IPPONBYLOCK" : "TOKETA");
                     },
                     0, 500,
                     [](GAME_BOUT_LOG &log) { log.FactTable["arm lock's end"] = GetBoutPairStateName(); }});
    lesson.Next(7, last_lesson);
    if (last_lesson == 7)
        return AppendEnglishLessonSteps(steps);

    // 8: a free bout to a throw.
    lesson.AfterText("LESSON_08_FIGHT", VALIDATE);
    ExpectKeysNamed("LESSON_08_FIGHT", GetLetterButtons("B"));
    lesson.Command("BB", {"HOLDING", "P_ONE_HIP_ENTRY"}, "P_ONE_O_GOSHI", 0.9f, "LESSON_KEYS_HIPS_TWICE");
    lesson.Done();
    lesson.Next(8, last_lesson);
    return AppendEnglishLessonSteps(steps);
}

// Out of the lesson whose end shows, English chosen in the options, lesson 1 again until its
// first subtitle shows in English; then out of the arena and the menus until the program ends.
std::vector<GAME_PLAY_STEP> AppendEnglishLessonSteps(std::vector<GAME_PLAY_STEP> &steps)
{
    const std::vector<GAME_PLAY_STEP> leave = MakeLeavingSteps(0);
    steps.insert(steps.end(), leave.begin(), leave.end());

    // English chosen in the options, lesson 1 again: its first subtitle in English.
    const std::vector<GAME_PLAY_STEP> english = {
        {"the lessons menu again", [] { return IsInterfaceShown(LESSONS_MENU); }, BACK, 600},
        {"the tutorial menu again", [] { return IsInterfaceShown(TUTORIAL_MENU); }, BACK, 100},
        {"the main menu on the tutorial", [] { return IsMainMenuOnLine(TUTORIAL_LINE); }, DOWN, 100},
        {"the main menu on the options", [] { return IsMainMenuOnLine(OPTIONS_LINE); }, VALIDATE, 50},
        {"the options", [] { return IsOnLine(OPTIONS, 0); }, DOWN, 100},
        {"the options' second line", [] { return IsOnLine(OPTIONS, 1); }, DOWN, 50},
        {"the options' third line", [] { return IsOnLine(OPTIONS, 2); }, DOWN, 50},
        {"the options' language line", [] { return IsOnLine(OPTIONS, 3); }, VALIDATE, 50},
        {"the languages on French", [] { return IsOnLine(LANGUAGES, 0); }, DOWN, 100},
        {"the languages on English", [] { return IsOnLine(LANGUAGES, 1); }, VALIDATE, 50},
        {"the options in English", [] { return IsOnLine(OPTIONS, 3); }, BACK, 100},
        {"the main menu in English on the options", [] { return IsMainMenuOnLine(OPTIONS_LINE); }, UP, 100},
        {"the main menu in English on the tutorial", [] { return IsMainMenuOnLine(TUTORIAL_LINE); }, VALIDATE,
         50},
        {"the tutorial menu in English", [] { return IsOnLine(TUTORIAL_MENU, 0); }, VALIDATE, 100},
        {"the lessons menu in English", [] { return IsOnLine(LESSONS_MENU, 0); }, VALIDATE, 100},
        {"lesson 1's first subtitle in English",
         [] { return GetShownText(nullptr, SUBTITLE) == GetSubtitleLines("lesson_01_welcome", true)[0]; },
         START, 1000},
    };
    steps.insert(steps.end(), english.begin(), english.end());
    const std::vector<GAME_PLAY_STEP> leave_again = MakeLeavingSteps(LEAVE_LINE);
    steps.insert(steps.end(), leave_again.begin(), leave_again.end());
    const std::vector<GAME_PLAY_STEP> quit = {
        {"the lessons menu in English again", [] { return IsInterfaceShown(LESSONS_MENU); }, BACK, 600},
        {"the tutorial menu in English again", [] { return IsInterfaceShown(TUTORIAL_MENU); }, BACK, 100},
        {"the main menu in English again", [] { return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU); },
         BACK, 100},
    };
    steps.insert(steps.end(), quit.begin(), quit.end());
    const std::vector<GAME_PLAY_STEP> answer = MakeQuitAnswerSteps();
    steps.insert(steps.end(), answer.begin(), answer.end());
    return steps;
}

// The voices of the lesson files up to the last lesson, in the order of the lessons and of their
// Audio steps.
std::vector<std::string> GetLessonVoices(INT32 last_lesson)
{
    std::vector<std::string> voices;
    for (const std::string &voice : GetLessonVoices())
        if (std::stoi(voice.substr(7, 2)) <= last_lesson)
            voices.push_back(voice);
    return voices;
}

// Walks the lessons up to the last one and lesson 1 again in English: each runs to its end, its
// voices started and their French subtitles shown line by line; the try let pass in lesson 2
// shows its failure message and plays its failure sound; once English is chosen, lesson 1 shows
// its English subtitles over the same voice.
void WalkLessons(INT32 last_lesson)
{
    const GAME_BOUT_LOG log =
        PlayGame(MakeLessonSteps(last_lesson),
                 [](GAME_BOUT_LOG &log)
                 {
                     // Every subtitle line the HUD's subtitle box is given, once each
                     // time it changes.
                     const std::string subtitle = GetOneLine(GetHudText(SUBTITLE));
                     std::string &shown = log.FactTable["subtitles"];
                     std::string &last = log.FactTable["last subtitle"];
                     if (!subtitle.empty() && subtitle != last)
                         shown += subtitle + " | ";
                     last = subtitle;
                     // The pair's states in turn, read when a wait runs out.
                     const std::string pair_state = GetBoutPairStateName();
                     std::string &last_state = log.FactTable["last pair state"];
                     if (pair_state != last_state)
                         log.FactTable["pair states"] += pair_state + " ";
                     last_state = pair_state;
                     // A clock's frame shown without its time, noted the
                     // first time with the pair's state.
                     if (IsInterfaceShown(HUD) && IsControlVisible(HUD, CLOCK_FRAME) &&
                         (!IsControlVisible(HUD, CLOCK) || GetShownText(HUD, CLOCK).empty()))
                         log.FactTable.emplace("empty clock", pair_state);
                 });
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    // No lesson counts its time down: no clock shows, and no frame of one stands empty.
    EXPECT_EQ(GetNotedFact(log, "empty clock"), "(none)");
    // The frames the play took, 0.04 s of the game's time each, for the test's report.
    testing::Test::RecordProperty("frames", GetNotedFact(log, "frames"));

    // Each voice started, in the lessons' order, then lesson 1's first again in English; read as
    // one line, which a failure shows whole.
    std::string voices;
    for (const std::string &sample : log.SoundArray)
        if (sample.compare(0, 7, "lesson_") == 0)
            voices += sample + " ";
    std::string expected_voices;
    for (const std::string &voice : GetLessonVoices(last_lesson))
        expected_voices += voice + " ";
    expected_voices += "lesson_01_welcome ";
    EXPECT_EQ(voices, expected_voices);
    // Each voice's French lines shown in turn on the subtitle line, then the first English one.
    std::string expected;
    for (const std::string &voice : GetLessonVoices(last_lesson))
        for (const std::string &line : GetSubtitleLines(voice))
            expected += GetOneLine(line) + " | ";
    expected += GetOneLine(GetSubtitleLines("lesson_01_welcome", true)[0]) + " | ";
    EXPECT_EQ(GetNotedFact(log, "subtitles"), expected);
    // The lesson's end names the key of each command as the lesson takes it: back the previous
    // lesson, menu Y the replay, validate the next, menu X the way out.
    std::string controls;
    for (const INT32 button : {BACK, GAME_JOYPAD::MENU_Y_BUTTON, VALIDATE, GAME_JOYPAD::MENU_X_BUTTON})
        controls += GetKeyCaption(button) + " ";
    std::string shown_keys;
    std::istringstream shown(GetNotedFact(log, "lesson controls"));
    for (std::string text; std::getline(shown, text, '|');)
        if (const size_t first = text.find_first_not_of(' '); first != std::string::npos)
            shown_keys += text.substr(first, text.find(' ', first) - first) + " ";
    EXPECT_EQ(shown_keys, controls) << GetNotedFact(log, "lesson controls");
    // The throw after the step round played whole before the player's try of it.
    if (last_lesson >= 6)
    {
        EXPECT_NE(GetNotedFact(log, "pair states until the throw after the step round")
                      .find("HOLDING P_TWO_HAND_ENTRY P_ONE_DODGING_HAND P_ONE_HAND_ENTRY_AFTER_DODGE "
                            "P_ONE_HERI_SEOI_NAGE "),
                  std::string::npos)
            << GetNotedFact(log, "pair states until the throw after the step round");
    }
    // The entry let pass: the failure sound, then the message the player read.
    EXPECT_NE(GetNotedFact(log, "sounds until the text LESSON_02_MISSED").find("tutorial_failure"),
              std::string::npos)
        << GetNotedFact(log, "sounds until the text LESSON_02_MISSED");
}

// The eight lessons one after the other, then lesson 1 in English.
TEST(GameLessonsWalk, TheEightLessonsPlayToTheirEndsOneAfterTheOther)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    WalkLessons(8);
}

// From the main menu straight to lesson 7, by the tutorial and the lessons menu.
std::vector<GAME_PLAY_STEP> MakeLessonSevenEntrySteps()
{
    std::vector<GAME_PLAY_STEP> steps = {
        {"the main menu", [] { return IsMainMenuOnLine(0); }, DOWN, 200},
        {"the main menu's second line", [] { return IsMainMenuOnLine(1); }, DOWN, 50},
        {"the main menu's third line", [] { return IsMainMenuOnLine(2); }, DOWN, 50},
        {"the main menu on the tutorial", [] { return IsMainMenuOnLine(TUTORIAL_LINE); }, VALIDATE, 50},
        {"the tutorial menu on the lessons", [] { return IsOnLine(TUTORIAL_MENU, 0); }, VALIDATE, 100},
    };
    for (INT32 line = 0; line < 6; ++line)
        steps.push_back({"the lessons menu on line " + std::to_string(line),
                         [line] { return IsOnLine(LESSONS_MENU, line); }, DOWN, 100});
    steps.push_back({"the lessons menu on lesson 7", [] { return IsOnLine(LESSONS_MENU, 6); }, VALIDATE, 50});
    return steps;
}

// From lesson 7's end, out of its arena and the menus until the program ends.
void AppendLessonSevenLeavingSteps(std::vector<GAME_PLAY_STEP> &steps)
{
    const std::vector<GAME_PLAY_STEP> leave = MakeLeavingSteps(0);
    steps.insert(steps.end(), leave.begin(), leave.end());
    const std::vector<GAME_PLAY_STEP> quit = {
        {"the lessons menu again", [] { return IsInterfaceShown(LESSONS_MENU); }, BACK, 600},
        {"the tutorial menu again", [] { return IsInterfaceShown(TUTORIAL_MENU); }, BACK, 100},
        {"the main menu again", [] { return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU); }, BACK,
         100},
    };
    steps.insert(steps.end(), quit.begin(), quit.end());
    const std::vector<GAME_PLAY_STEP> answer = MakeQuitAnswerSteps();
    steps.insert(steps.end(), answer.begin(), answer.end());
}

// Notes the pair's states as they change, blank-separated.
void NotePairStates(GAME_BOUT_LOG &log)
{
    const std::string pair_state = GetBoutPairStateName();
    std::string &last_state = log.FactTable["last pair state"];
    if (pair_state != last_state)
        log.FactTable["pair states"] += pair_state + " ";
    last_state = pair_state;
}

// Lesson 7 on from its last duel: its end, out of its arena and the menus, the program ending
// without a wait failed or an error, the pair's states noted as they change.
void PlayLessonSevenToItsEnd(LESSON_STEPS &lesson, std::vector<GAME_PLAY_STEP> &steps, GAME_BOUT_LOG &log)
{
    lesson.Next(7, 7);
    AppendLessonSevenLeavingSteps(steps);
    log = PlayGame(steps, &NotePairStates);
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
}

// Lesson 7 straight from the lessons menu, its two duels left without a press: the strangle's
// duel, then the arm lock tried by the keys its text names and its duel; each runs out to the
// partner's escape, called by the referee, and the lesson goes on to its end.
TEST(GameLessonsWalk, LessonSevensDuelsLeftUnansweredRunOutAndTheLessonEnds)
{
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    std::vector<GAME_PLAY_STEP> steps = MakeLessonSevenEntrySteps();
    steps.push_back(
        {"the strangle's duel", [] { return GetBoutStateName() == "PLAYING_MINI_GAME_STATE"; }, 0, 1500});
    LESSON_STEPS lesson(steps);
    lesson.AfterText("LESSON_07_TRY_ARMLOCK", VALIDATE, 2500, "pair states until the try");
    lesson.Command("DB", {"HOLDING", "P_ONE_PULLING"}, "P_ONE_JUJI_KATAME_PLAYING", 0.9f,
                   "LESSON_KEYS_ARMLOCK");
    steps.push_back({"the call of the arm lock's end",
                     []
                     {
                         return GetBoutPairStateName() == "P_ONE_JUJI_KATAME_ESCAPED" &&
                                IsControlVisible(nullptr, DESCRIPTION) &&
                                GetShownText(nullptr, DESCRIPTION) == GetFrenchLabel("TOKETA");
                     },
                     0, 1500});
    GAME_BOUT_LOG log;
    ASSERT_NO_FATAL_FAILURE(PlayLessonSevenToItsEnd(lesson, steps, log));
    // The strangle's duel ran out to the partner's escape before the try.
    EXPECT_NE(GetNotedFact(log, "pair states until the try")
                  .find("P_ONE_ADAKA_JIME_PLAYING P_ONE_ADAKA_JIME_ESCAPED"),
              std::string::npos)
        << GetNotedFact(log, "pair states until the try");
}

// Lesson 7 played the other ways a player may press: the pause menu opened and closed while the
// strangle's duel waits at its first prompt for the voice, the hips key then held down through the
// duel; in the arm lock's try, the hold-down just taught (hips and arms together) instead of the
// pull, into a duel of the player's own. Each duel runs out to the partner's escape; the escape
// from the player's own hold-down is called by the referee and ends the try, and the lesson goes
// on to its end (it used to wait for an arm lock no longer asked for, its duel's text on screen).
TEST(GameLessonsWalk, LessonSevensDuelsRunOutThroughThePauseAKeyHeldDownAndAHoldDownOfThePlayersOwn)
{
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    const UINT8 held_key = GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_ALONE_TABLE, GAME_JOYPAD::HIPS_BUTTON);
    std::vector<GAME_PLAY_STEP> steps = MakeLessonSevenEntrySteps();
    // The strangle's duel stops at its first prompt for the voice within its first second and a
    // half.
    constexpr INT32 DUEL_FRAMES_BEFORE_THE_PAUSE = 40;
    const auto duel_frames = std::make_shared<INT32>(0);
    const auto is_duel_over = []
    {
        const std::string state = GetBoutPairStateName();
        return GetBoutStateName() != "PLAYING_MINI_GAME_STATE" &&
               (state.find("_WINNING") != std::string::npos || state.find("_ESCAPED") != std::string::npos);
    };
    steps.insert(
        steps.end(),
        {
            {"the strangle's duel a moment in, as the voice explains it",
             [duel_frames]
             {
                 if (GetBoutStateName() != "PLAYING_MINI_GAME_STATE")
                     return false;
                 return ++*duel_frames >= DUEL_FRAMES_BEFORE_THE_PAUSE;
             },
             START, 1500},
            {"the pause menu in the duel, on going back to the bout",
             [] { return IsInterfaceShown(PAUSE_MENU) && GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == 0; },
             VALIDATE, 100},
            {"the duel again, the hips key held down",
             [] { return !IsInterfaceShown(PAUSE_MENU) && GetBoutStateName() == "PLAYING_MINI_GAME_STATE"; },
             0, 100, [held_key](GAME_BOUT_LOG &) { PushHostKeyEvent(held_key, true); }},
            {"the strangle's duel's end", is_duel_over, 0, 2500,
             [held_key](GAME_BOUT_LOG &log)
             {
                 PushHostKeyEvent(held_key, false);
                 log.FactTable["first duel's end"] = GetBoutPairStateName();
             }},
        });
    LESSON_STEPS lesson(steps);
    lesson.AfterText("LESSON_07_TRY_ARMLOCK", VALIDATE, 2500);
    steps.insert(
        steps.end(),
        {
            {"the hold in the try", [] { return IsFighting("HOLDING"); }, HIPS, 1500, {}, ARMS},
            {"the strangle's window in the try",
             [] {
                 return IsFighting("P_ONE_ADAKA_JIME_ATTEMPT") &&
                        GetNextPressTiming("P_ONE_ADAKA_JIME_PLAYING") >= 0.9f;
             },
             ARMS, 100},
            {"the player's own duel", [] { return GetBoutStateName() == "PLAYING_MINI_GAME_STATE"; }, 0, 300},
            {"the player's own duel's end", is_duel_over, 0, 1000,
             [](GAME_BOUT_LOG &log) { log.FactTable["own duel's end"] = GetBoutPairStateName(); }},
        });
    // The referee's call of its end, which ends the try.
    steps.push_back({"the call of the hold-down's end",
                     []
                     {
                         return IsControlVisible(nullptr, DESCRIPTION) &&
                                GetShownText(nullptr, DESCRIPTION) == GetFrenchLabel("TOKETA");
                     },
                     0, 500});
    GAME_BOUT_LOG log;
    ASSERT_NO_FATAL_FAILURE(PlayLessonSevenToItsEnd(lesson, steps, log));
    EXPECT_EQ(GetNotedFact(log, "first duel's end"), "P_ONE_ADAKA_JIME_ESCAPED");
    EXPECT_EQ(GetNotedFact(log, "own duel's end"), "P_ONE_ADAKA_JIME_ESCAPED");
}

} // namespace lessons_walk
