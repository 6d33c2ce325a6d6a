// The options' technique menu and language options walked with the keyboard alone from the main
// menu, as a person plays: the technique menu lists the techniques with a command and returns to
// the options; choosing English, then Dutch, makes the menus built after read in that language.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 BACK = GAME_JOYPAD::BACK_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 UP = GAME_JOYPAD::MENU_UP_BUTTON;
constexpr INT32 DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON;

constexpr const char *MAIN_MENU = "game_start_menu";
constexpr const char *MAIN_MENU_LIST = "LISTBOX_START_MENU";
constexpr const char *OPTIONS = "game_options_menu";
constexpr const char *LANGUAGES = "game_options_language_menu";
constexpr const char *TECHNIQUES = "game_technique_menu";
constexpr const char *LIST = "LISTBOX_OPTIONS_MENU";
constexpr const char *MESSAGE_BOX = "game_message_box";

constexpr INT32 MAIN_MENU_PANEL = 1;
constexpr INT32 OPTIONS_PANEL = 17;
constexpr INT32 LANGUAGE_PANEL = 18;
constexpr INT32 TECHNIQUE_PANEL = 22;

// The labels of the lines, in order.
const std::vector<std::string> MAIN_MENU_LABELS = {"MenuQuickPlay", "MenuChampionship", "MenuCareer",
                                                   "MenuTutorial",  "OPTIONS",          "QUIT"};
const std::vector<std::string> OPTIONS_LABELS = {"OptionsJoypad", "OptionsKeyboard", "TechniquesTitle",
                                                 "LanguageTitle", "BACK"};
const std::vector<std::string> LANGUAGE_LABELS = {"LanguageFrench", "LanguageEnglish", "LanguageDutch"};

// The texts of the labels in the language.
std::vector<std::string> GetTexts(const std::vector<std::string> &labels, const std::string &language)
{
    std::vector<std::string> texts;
    for (const std::string &label : labels)
        texts.push_back(GetLabelInLanguage(label, language));
    return texts;
}

std::string Join(const std::vector<std::string> &texts)
{
    std::string joined;
    for (const std::string &text : texts)
        joined += (joined.empty() ? "" : "|") + text;
    return joined;
}

// The screen of the panel index and interface shown with its list's line selected.
std::function<bool()> IsOnLine(INT32 panel_index, const char *interface_name, const char *list_name,
                               INT32 line)
{
    return [=]
    {
        return GetShownPanel() == panel_index && IsInterfaceShown(interface_name) &&
               GetSelectedLine(interface_name, list_name) == line;
    };
}

// Notes the title and the lines of the shown screen under the name.
std::function<void(GAME_BOUT_LOG &)> NoteScreen(const std::string &name, const char *interface_name,
                                                const char *list_name)
{
    return [=](GAME_BOUT_LOG &log)
    {
        log.FactTable[name + " title"] = GetShownText(interface_name, "TEXT_TITLE");
        log.FactTable[name + " lines"] = Join(GetShownLines(interface_name, list_name));
    };
}

// The main menu to the options, on the line given, from the main menu's first line.
std::vector<GAME_PLAY_STEP> MakeStepsToOptions()
{
    std::vector<GAME_PLAY_STEP> steps;
    for (INT32 line = 0; line < 4; ++line)
        steps.push_back({"the main menu at line " + std::to_string(line),
                         IsOnLine(MAIN_MENU_PANEL, MAIN_MENU, MAIN_MENU_LIST, line), DOWN, 100});
    steps.push_back({"the main menu's options line", IsOnLine(MAIN_MENU_PANEL, MAIN_MENU, MAIN_MENU_LIST, 4),
                     VALIDATE, 100});
    return steps;
}

// The quit question from the main menu's options line, noted, and yes.
std::vector<GAME_PLAY_STEP> MakeQuitSteps(const std::string &name)
{
    return {
        {name, IsOnLine(MAIN_MENU_PANEL, MAIN_MENU, MAIN_MENU_LIST, 4), DOWN, 100,
         NoteScreen(name, MAIN_MENU, MAIN_MENU_LIST)},
        {"the main menu's quit line", IsOnLine(MAIN_MENU_PANEL, MAIN_MENU, MAIN_MENU_LIST, 5), VALIDATE, 100},
        {"the quit question",
         [] { return IsInterfaceShown(MESSAGE_BOX) && !GetShownText(MESSAGE_BOX, "TEXT_MESSAGE").empty(); },
         LEFT, 50,
         [](GAME_BOUT_LOG &log)
         { log.FactTable["quit question"] = GetShownText(MESSAGE_BOX, "TEXT_MESSAGE"); }},
        {"yes marked", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50},
    };
}

void ExpectPlayedThrough(const GAME_BOUT_LOG &log)
{
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    // No file, control or label missing.
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
}
} // namespace

// The options' third line opens the technique menu: its lines are the techniques' names, the
// selected one's command is shown, and back returns to the options on that line; the menu opens
// again on the technique left.
TEST(LanguageWalk, TheOptionsLeadToTheTechniqueMenuAndBack)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    std::vector<GAME_PLAY_STEP> steps = MakeStepsToOptions();
    const std::vector<GAME_PLAY_STEP> rest = {
        {"the options on their first line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 0), DOWN, 100},
        {"the options' keyboard line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 1), DOWN, 100},
        {"the options' techniques line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 2), VALIDATE, 100,
         NoteScreen("options", OPTIONS, LIST)},
        {"the technique menu", IsOnLine(TECHNIQUE_PANEL, TECHNIQUES, LIST, 0), DOWN, 100,
         [](GAME_BOUT_LOG &log)
         {
             NoteScreen("techniques", TECHNIQUES, LIST)(log);
             log.FactTable["first command"] = GetShownText(TECHNIQUES, "TEXT_PRISE_COMMAND");
             std::vector<std::string> names;
             for (INT32 technique = 0; technique < 15; ++technique)
                 names.push_back(GetUtf8Text(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
                     GAME_COMBAT_TECHNIQUE_INDEX(technique))));
             log.FactTable["technique names"] = Join(names);
             // The commands of the first two techniques' motions.
             for (INT32 technique = 0; technique < 2; ++technique)
                 log.FactTable["table command " + std::to_string(technique)] =
                     GetUtf8Text(GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetPerformCommandText(
                         GAME_TECHNIQUE_MENU_PANEL::GetTechniqueMotion(technique)));
         }},
        {"the technique menu's second technique", IsOnLine(TECHNIQUE_PANEL, TECHNIQUES, LIST, 1), BACK, 100,
         [](GAME_BOUT_LOG &log)
         { log.FactTable["second command"] = GetShownText(TECHNIQUES, "TEXT_PRISE_COMMAND"); }},
        {"the options again on the techniques line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 2), VALIDATE,
         100},
        {"the technique menu again on the second technique", IsOnLine(TECHNIQUE_PANEL, TECHNIQUES, LIST, 1),
         BACK, 100,
         [](GAME_BOUT_LOG &log)
         { log.FactTable["command again"] = GetShownText(TECHNIQUES, "TEXT_PRISE_COMMAND"); }},
        {"the options once more", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 2), BACK, 100},
        {"the main menu again", IsOnLine(MAIN_MENU_PANEL, MAIN_MENU, MAIN_MENU_LIST, 4), DOWN, 100},
        {"the main menu's quit line", IsOnLine(MAIN_MENU_PANEL, MAIN_MENU, MAIN_MENU_LIST, 5), VALIDATE, 100},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    const std::vector<GAME_PLAY_STEP> answer = MakeQuitAnswerSteps();
    steps.insert(steps.end(), answer.begin(), answer.end());
    const GAME_BOUT_LOG log = PlayGame(steps);
    ExpectPlayedThrough(log);
    EXPECT_EQ(log.PanelArray,
              (std::vector<INT32>{MAIN_MENU_PANEL, OPTIONS_PANEL, TECHNIQUE_PANEL, OPTIONS_PANEL,
                                  TECHNIQUE_PANEL, OPTIONS_PANEL, MAIN_MENU_PANEL}));
    EXPECT_EQ(GetNotedFact(log, "options lines"), Join(GetTexts(OPTIONS_LABELS, "french")));
    EXPECT_EQ(GetNotedFact(log, "techniques title"), GetLabelInLanguage("TechniquesTitle", "french"));
    EXPECT_EQ(GetNotedFact(log, "techniques lines"), GetNotedFact(log, "technique names"));
    EXPECT_EQ(GetNotedFact(log, "first command"), GetNotedFact(log, "table command 0"));
    EXPECT_EQ(GetNotedFact(log, "second command"), GetNotedFact(log, "table command 1"));
    EXPECT_NE(GetNotedFact(log, "second command"), "");
    EXPECT_NE(GetNotedFact(log, "second command"), GetNotedFact(log, "first command"));
    // The technique menu comes back on the technique left, lit and shown.
    EXPECT_EQ(GetNotedFact(log, "command again"), GetNotedFact(log, "second command"));
    EXPECT_EQ(GetNotedFact(log, "sounds until the options again on the techniques line"), "interface_back");
}

// English chosen in the language options: the options and the main menu built after read in
// English; then Dutch: the options, the technique menu, the main menu and the quit question read
// in Dutch. The language options keep the line of the language chosen.
TEST(LanguageWalk, ALanguageChosenInTheOptionsChangesTheMenusTexts)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    std::vector<GAME_PLAY_STEP> steps = MakeStepsToOptions();
    const std::vector<GAME_PLAY_STEP> to_english = {
        {"the options on their first line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 0), DOWN, 100,
         NoteScreen("french options", OPTIONS, LIST)},
        {"the options' keyboard line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 1), DOWN, 100},
        {"the options' techniques line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 2), DOWN, 100},
        {"the options' language line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 3), VALIDATE, 100},
        {"the language options on French", IsOnLine(LANGUAGE_PANEL, LANGUAGES, LIST, 0), DOWN, 100,
         NoteScreen("languages", LANGUAGES, LIST)},
        {"English", IsOnLine(LANGUAGE_PANEL, LANGUAGES, LIST, 1), VALIDATE, 100},
        {"the options in English on the language line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 3), BACK, 100,
         NoteScreen("english options", OPTIONS, LIST)},
        {"the main menu in English", IsOnLine(MAIN_MENU_PANEL, MAIN_MENU, MAIN_MENU_LIST, 4), VALIDATE, 100,
         NoteScreen("english main menu", MAIN_MENU, MAIN_MENU_LIST)},
        {"the options again on the language line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 3), VALIDATE, 100},
        {"the language options on English", IsOnLine(LANGUAGE_PANEL, LANGUAGES, LIST, 1), DOWN, 100},
        {"Dutch", IsOnLine(LANGUAGE_PANEL, LANGUAGES, LIST, 2), VALIDATE, 100},
        {"the options in Dutch on the language line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 3), UP, 100,
         NoteScreen("dutch options", OPTIONS, LIST)},
        {"the options' techniques line in Dutch", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 2), VALIDATE, 100},
        {"the technique menu in Dutch", IsOnLine(TECHNIQUE_PANEL, TECHNIQUES, LIST, 0), BACK, 100,
         NoteScreen("dutch techniques", TECHNIQUES, LIST)},
        {"the options in Dutch on the techniques line", IsOnLine(OPTIONS_PANEL, OPTIONS, LIST, 2), BACK, 100},
    };
    steps.insert(steps.end(), to_english.begin(), to_english.end());
    const std::vector<GAME_PLAY_STEP> quit = MakeQuitSteps("dutch main menu");
    steps.insert(steps.end(), quit.begin(), quit.end());
    const GAME_BOUT_LOG log = PlayGame(steps);
    ExpectPlayedThrough(log);
    EXPECT_EQ(log.PanelArray,
              (std::vector<INT32>{MAIN_MENU_PANEL, OPTIONS_PANEL, LANGUAGE_PANEL, OPTIONS_PANEL,
                                  MAIN_MENU_PANEL, OPTIONS_PANEL, LANGUAGE_PANEL, OPTIONS_PANEL,
                                  TECHNIQUE_PANEL, OPTIONS_PANEL, MAIN_MENU_PANEL}));
    EXPECT_EQ(GetNotedFact(log, "sounds until the options in English on the language line"),
              "interface_validate");

    EXPECT_EQ(GetNotedFact(log, "languages lines"), Join(GetTexts(LANGUAGE_LABELS, "french")));
    EXPECT_EQ(GetNotedFact(log, "languages title"), GetLabelInLanguage("LanguageTitle", "french"));
    // Each language's texts, which differ from the others' (so a screen left in another
    // language fails).
    const struct
    {
        const char *Screen;
        const char *Language;
        const std::vector<std::string> &Labels;
        const char *TitleLabel;
    } screen_table[] = {
        {"french options", "french", OPTIONS_LABELS, "OPTIONS"},
        {"english options", "english", OPTIONS_LABELS, "OPTIONS"},
        {"english main menu", "english", MAIN_MENU_LABELS, "StartMenuTitle"},
        {"dutch options", "dutch", OPTIONS_LABELS, "OPTIONS"},
        {"dutch main menu", "dutch", MAIN_MENU_LABELS, "StartMenuTitle"},
    };
    for (const auto &screen : screen_table)
    {
        SCOPED_TRACE(screen.Screen);
        const std::string lines = Join(GetTexts(screen.Labels, screen.Language));
        EXPECT_EQ(GetNotedFact(log, std::string(screen.Screen) + " lines"), lines);
        EXPECT_EQ(GetNotedFact(log, std::string(screen.Screen) + " title"),
                  GetLabelInLanguage(screen.TitleLabel, screen.Language));
        for (const char *other : {"french", "english", "dutch"})
        {
            if (std::string(other) != screen.Language)
            {
                EXPECT_NE(Join(GetTexts(screen.Labels, other)), lines) << other;
            }
        }
    }
    EXPECT_EQ(GetNotedFact(log, "dutch techniques title"), GetLabelInLanguage("TechniquesTitle", "dutch"));
    EXPECT_NE(GetLabelInLanguage("TechniquesTitle", "dutch"),
              GetLabelInLanguage("TechniquesTitle", "french"));
    EXPECT_EQ(GetNotedFact(log, "quit question"), GetLabelInLanguage("QuitGame", "dutch"));
}
