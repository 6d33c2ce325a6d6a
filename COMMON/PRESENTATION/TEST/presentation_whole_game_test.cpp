// The whole game played from its start to quitting, with the keyboard alone, as a person plays
// it: the splash pictures, the main menu, a quick-play bout won by a hold-down after a lower
// score, back to the main menu, and quit; and a walk through every screen the main menu opens.

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 BACK = GAME_JOYPAD::BACK_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON;
constexpr INT32 HIPS = GAME_JOYPAD::HIPS_BUTTON;
constexpr INT32 ARMS = GAME_JOYPAD::ARMS_BUTTON;
// Player one's duel strip among the HUD's rolling cues.
constexpr INT32 PLAYER_ONE_DUEL_CUE = 2;

// The interfaces the play reads.
constexpr const char *MAIN_MENU = "game_start_menu";
constexpr const char *MAIN_MENU_LIST = "LISTBOX_START_MENU";
constexpr const char *HUD = "game_hud_panel";
constexpr const char *MESSAGE_BOX = "game_message_box";
constexpr const char *OPTIONS = "game_quickplay_options_menu";
constexpr const char *SELECTION = "game_quickplay_judoka_selection_menu";

// The labels of the main menu's lines, in order.
const char *const MAIN_MENU_LABELS[] = {"MenuQuickPlay", "MenuChampionship", "MenuCareer",
                                        "MenuTutorial",  "OPTIONS",          "QUIT"};

std::string Join(const std::vector<std::string> &texts)
{
    std::string joined;
    for (const std::string &text : texts)
        joined += (joined.empty() ? "" : "|") + text;
    return joined;
}

bool IsWhite(const GAME_PLAY_PIXEL &pixel)
{
    return pixel.Red > 200 && pixel.Green > 200 && pixel.Blue > 200;
}

// A lit text of the menus: white, or the gold of a selected line.
bool IsBrightText(const GAME_PLAY_PIXEL &pixel)
{
    return pixel.Red > 180 && pixel.Green > 150;
}

// The white judogi, lit: light and nearly grey.
bool IsWhiteJudogi(const GAME_PLAY_PIXEL &pixel)
{
    return pixel.Red > 150 && pixel.Green > 150 && pixel.Blue > 150 && std::abs(pixel.Red - pixel.Blue) < 40;
}

// The blue judogi, lit: blue well above red and green.
bool IsBlueJudogi(const GAME_PLAY_PIXEL &pixel)
{
    return pixel.Blue > 60 && pixel.Blue > pixel.Red + 40 && pixel.Blue > pixel.Green + 25;
}

// Notes the pixels of a shown control's rectangle that pass the test.
void NoteControlPixels(GAME_BOUT_LOG &log, const char *fact, const char *interface_name,
                       const char *control_name, bool (*test)(const GAME_PLAY_PIXEL &))
{
    INT32 left = 0, top = 0, right = 0, bottom = 0;
    if (!GetControlPixelRectangle(interface_name, control_name, left, top, right, bottom))
        return;
    log.FactTable[fact] = std::to_string(CountPixels(ReadFramePixels(), left, top, right, bottom, test));
}

bool IsMainMenuUp()
{
    return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU) && GetPlayingMusic() == "main_menu_music";
}

void NoteQuitQuestion(GAME_BOUT_LOG &log)
{
    log.FactTable["quit question"] = GetShownText(MESSAGE_BOX, "TEXT_MESSAGE");
    log.FactTable["quit marks"] = std::string(IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON") ? "yes" : "") +
                                  (IsControlVisible(MESSAGE_BOX, "TEXT_NO_BUTTON") ? "no" : "");
}

// The HUD's message on screen: its panel shown and its text box visible with words.
bool IsPromptShown()
{
    return IsControlVisible(HUD, "TEXT_MESSAGE") && !GetShownText(HUD, "TEXT_MESSAGE").empty();
}

// What the script reads across frames of the bout.
struct BOUT_WATCH
{
    std::vector<std::string> Times;
    std::string OptionsLine;
    bool ItHasDueled = false;
    INT32 PressedPromptCount = 0;
};

// The duel's prompts the play answers at most: the duel is won well before.
constexpr INT32 DUEL_PROMPT_LIMIT = 30;

// The game button of player one's first duel prompt when it is still to be answered and at the
// marker, the best moment of its window; 0 otherwise.
INT32 GetDuelPromptButton()
{
    if (GetBoutStateName() != "PLAYING_MINI_GAME_STATE" || !GAME_HUD_PANEL::HasInstance())
        return 0;
    const GAME_HUD_VIEW::ROLLING_CUE::ELEMENT *element =
        GAME_HUD_PANEL::GetInstance().GetRollingVisualCue(PLAYER_ONE_DUEL_CUE).GetFirstElement();
    if (element == nullptr || element->ItIsAnswered ||
        !element->HasFlag(GAME_HUD_VIEW::ROLLING_CUE::ACTIVE_WINDOW_BIT) ||
        !element->HasFlag(GAME_HUD_VIEW::ROLLING_CUE::ACCEPTS_PRESS_BIT) || element->BestTime > 0.05f)
        return 0;
    for (const char letter : std::string("ABCUDLR"))
        if (GetButtonCodeForSequenceCharacter(letter) == element->Code)
            return GetLetterButton(letter);
    return 0;
}

// Quick play from the main menu: a bout in which the hip throw pressed early scores a koka, then
// the hold-down, its duel won by its prompts; back to the main menu and quit.
std::vector<GAME_PLAY_STEP> MakeQuickPlaySteps(const std::shared_ptr<BOUT_WATCH> &watch)
{
    const auto is_fighting = [watch]
    {
        if (GetBoutStateName() != "OPPONENTS_FIGHTING_STATE")
            return false;
        const std::string time = GetShownText(HUD, "TEXT_TIME_DYN");
        if (watch->Times.empty() || watch->Times.back() != time)
            watch->Times.push_back(time);
        return true;
    };
    std::vector<GAME_PLAY_STEP> steps = {
        {"the main menu with its music", &IsMainMenuUp, VALIDATE, 50,
         [](GAME_BOUT_LOG &log)
         {
             log.FactTable["main menu lines"] = Join(GetShownLines(MAIN_MENU, MAIN_MENU_LIST));
             log.FactTable["main menu line"] = std::to_string(GetSelectedLine(MAIN_MENU, MAIN_MENU_LIST));
             NoteControlPixels(log, "main menu glyph pixels", MAIN_MENU, MAIN_MENU_LIST, &IsBrightText);
         },
         0, 0, 0, true},
        {"the judoka selection", [] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); }, VALIDATE,
         50,
         [](GAME_BOUT_LOG &log)
         {
             log.FactTable["chosen names"] = GetShownText(SELECTION, "TEXT_SELECTED_PLAYER_1") + "|" +
                                             GetShownText(SELECTION, "TEXT_SELECTED_PLAYER_2");
         }},
        {"player one chosen", [] { return IsControlVisible(SELECTION, "TEXT_PLAYER1_VALID"); }, VALIDATE, 50},
        {"the quick-play options", [] { return GetShownPanel() == 3 && IsInterfaceShown(OPTIONS); }, LEFT, 50,
         [watch](GAME_BOUT_LOG &)
         { watch->OptionsLine = Join(GetShownLines(OPTIONS, "LISTBOX_OPTIONS_MENU")); }},
        {"one round",
         [watch] { return Join(GetShownLines(OPTIONS, "LISTBOX_OPTIONS_MENU")) != watch->OptionsLine; },
         VALIDATE, 50},
        // The bow waits for its prompt, read on the HUD with the names while the fighters salute.
        {"the opening salute",
         [] { return GetBoutStateName().find("SALUTING") != std::string::npos && IsPromptShown(); }, HIPS,
         400,
         [](GAME_BOUT_LOG &log)
         {
             log.FactTable["opening salute prompt"] =
                 GetShownText(HUD, "TEXT_MESSAGE") + "|" + GetShownText(HUD, "TEXT_REFEREE_MESSAGE");
             log.FactTable["salute names"] =
                 GetShownText(HUD, "TEXT_PLAYER_ONE_DYN") + "|" + GetShownText(HUD, "TEXT_PLAYER_TWO_DYN");
         }},
        {"the fighting pair holding",
         [is_fighting] { return is_fighting() && GetBoutPairStateName() == "HOLDING"; }, HIPS, 600,
         [](GAME_BOUT_LOG &log)
         {
             log.FactTable["hud shown"] = IsInterfaceShown(HUD) ? "yes" : "no";
             log.FactTable["hud names"] =
                 GetShownText(HUD, "TEXT_PLAYER_ONE_DYN") + "|" + GetShownText(HUD, "TEXT_PLAYER_TWO_DYN");
             log.FactTable["round marks"] =
                 GetShownText(HUD, "TEXT_ROUND_P1") + "|" + GetShownText(HUD, "TEXT_ROUND_P2");
             const std::vector<GAME_PLAY_PIXEL> pixels = ReadFramePixels();
             log.FactTable["white judogi pixels"] =
                 std::to_string(CountPixels(pixels, 213, 0, 427, 480, &IsWhiteJudogi));
             log.FactTable["blue judogi pixels"] =
                 std::to_string(CountPixels(pixels, 213, 0, 427, 480, &IsBlueJudogi));
             NoteControlPixels(log, "time glyph pixels", HUD, "TEXT_TIME_DYN", &IsWhite);
         },
         0, 0, 0, true},
        // The hip throw pressed as its window opens, far from its best moment: a lower score, and
        // the bout goes on.
        {"the hip throw's first moment",
         [is_fighting]
         {
             return is_fighting() && GetBoutPairStateName() == "P_ONE_HIP_ENTRY" &&
                    GetNextPressTiming("P_ONE_O_GOSHI") >= 0.0f;
         },
         HIPS, 100},
        {"the referee's lower score",
         []
         {
             const std::string call = GetHudText("TEXT_REFEREE_MESSAGE");
             return call == GetFrenchLabel("Waza Ari") || call == GetFrenchLabel("Yuko") ||
                    call == GetFrenchLabel("Koka");
         },
         0, 300,
         [](GAME_BOUT_LOG &log) { log.FactTable["first call"] = GetHudText("TEXT_REFEREE_MESSAGE"); }},
        // The hold-down: hips and arms together in the hold, then the arm as the choke's window
        // reaches its best.
        {"the fighting pair holding again",
         [is_fighting] { return is_fighting() && GetBoutPairStateName() == "HOLDING"; },
         HIPS,
         600,
         {},
         ARMS},
        {"the choke's best moment",
         [is_fighting]
         {
             return is_fighting() && GetBoutPairStateName() == "P_ONE_ADAKA_JIME_ATTEMPT" &&
                    GetNextPressTiming("P_ONE_ADAKA_JIME_PLAYING") >= 1.0f;
         },
         ARMS, 100},
    };
    // The duel: each of player one's prompts pressed as it reaches the marker, until the duel ends.
    for (INT32 prompt = 0; prompt < DUEL_PROMPT_LIMIT; ++prompt)
        steps.push_back({"the duel's prompt " + std::to_string(prompt + 1),
                         [watch]
                         {
                             if (GetBoutStateName() == "PLAYING_MINI_GAME_STATE")
                                 watch->ItHasDueled = true;
                             return GetDuelPromptButton() != 0 ||
                                    (watch->ItHasDueled && GetBoutStateName() != "PLAYING_MINI_GAME_STATE");
                         },
                         0,
                         300,
                         {},
                         0,
                         0,
                         0,
                         false,
                         [watch]
                         {
                             const INT32 button = GetDuelPromptButton();
                             watch->PressedPromptCount += button != 0;
                             return std::pair<INT32, INT32>(button, 0);
                         }});
    steps.insert(
        steps.end(),
        {
            {"the ippon by the hold-down",
             []
             {
                 return GetHudText("TEXT_MESSAGE") == GetFrenchLabel("IPPONBYLOCK") &&
                        GetHudText("TEXT_REFEREE_MESSAGE") == GetFrenchLabel("Ippon");
             },
             0, 300,
             [watch](GAME_BOUT_LOG &log)
             {
                 log.FactTable["ippon score"] = GetHudText("TEXT_SCORE_P1_IPPON");
                 log.FactTable["koka score"] = GetHudText("TEXT_SCORE_P1_KOKA");
                 log.FactTable["hud times"] = Join(watch->Times);
                 log.FactTable["pressed prompts"] = std::to_string(watch->PressedPromptCount);
             }},
            // The closing salute waits for the bow, the prompt naming its key on the HUD's message, on
            // screen.
            {"the closing salute",
             [] { return GetBoutStateName().find("SALUTING") != std::string::npos && IsPromptShown(); }, HIPS,
             600,
             [](GAME_BOUT_LOG &log)
             {
                 log.FactTable["closing salute prompt"] =
                     GetShownText(HUD, "TEXT_MESSAGE") + "|" + GetShownText(HUD, "TEXT_REFEREE_MESSAGE");
             }},
            {"the quick-play options after the bout",
             [] { return GetShownPanel() == 3 && IsInterfaceShown(OPTIONS); }, BACK, 600},
            {"the judoka selection again", [] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); },
             BACK, 50},
            {"the main menu again", &IsMainMenuUp, BACK, 50,
             [](GAME_BOUT_LOG &log) {
                 log.FactTable["main menu line again"] =
                     std::to_string(GetSelectedLine(MAIN_MENU, MAIN_MENU_LIST));
             }},
            {"the quit question", &IsQuitAsked, LEFT, 50, &NoteQuitQuestion},
            {"yes marked", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50},
        });
    return steps;
}

// The sounds' samples in the order given, each after the one before.
bool HasInOrder(const std::vector<std::string> &sounds, const std::vector<std::string> &wanted)
{
    auto position = sounds.begin();
    for (const std::string &sample : wanted)
    {
        position = std::find(position, sounds.end(), sample);
        if (position == sounds.end())
            return false;
        ++position;
    }
    return true;
}
} // namespace

TEST(WholeGame, AQuickPlayBoutIsWonByIpponFromTheMainMenuToQuitting)
{
    // The frames are drawn only for the steps that read them.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    GAME_BOUT_LOG logs[2];
    for (GAME_BOUT_LOG &log : logs)
    {
        // The first play draws the splash and the loading screen it checks; the second leaves them
        // undrawn and plays the same.
        std::optional<GAME_PLAY_DRAWN_SPLASH> drawn_splash;
        std::optional<GAME_PLAY_DRAWN_LOADING_SCREEN> drawn_loading_screen;
        if (&log == &logs[0])
        {
            drawn_splash.emplace();
            drawn_loading_screen.emplace();
        }
        log = PlayGame(
            MakeQuickPlaySteps(std::make_shared<BOUT_WATCH>()),
            [](GAME_BOUT_LOG &log)
            {
                // The HUD's message lines on screen, each time they change to words.
                for (const char *control : {"TEXT_MESSAGE", "TEXT_REFEREE_MESSAGE"})
                {
                    std::string &texts = log.FactTable[std::string("hud ") + control];
                    const std::string text =
                        IsControlVisible(HUD, control) ? GetShownText(HUD, control) : std::string();
                    const size_t last = texts.rfind('|');
                    if (!text.empty() && texts.substr(last == std::string::npos ? 0 : last + 1) != text)
                        texts += (texts.empty() ? "" : "|") + text;
                }
                // Each timing grade as it comes up, with its player.
                for (INT32 player = 0; player < 2; ++player)
                {
                    const std::string grade = GetShownTimingGrade(player);
                    std::string &shown = log.FactTable["grade shown " + std::to_string(player)];
                    if (!grade.empty() && shown != grade)
                    {
                        std::string &grades = log.FactTable["timing grades"];
                        grades += (grades.empty() ? "" : "|") + std::to_string(player + 1) + ":" + grade;
                    }
                    shown = grade;
                }
                // Player one's duel grades as they come up.
                const std::string duel_grade =
                    IsControlVisible(HUD, "TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_ONE")
                        ? GetShownText(HUD, "TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_ONE")
                        : std::string();
                std::string &shown_duel_grade = log.FactTable["duel grade shown"];
                if (!duel_grade.empty() && shown_duel_grade != duel_grade)
                {
                    std::string &grades = log.FactTable["duel grades"];
                    grades += (grades.empty() ? "" : "|") + duel_grade;
                }
                shown_duel_grade = duel_grade;
            });
    }
    const GAME_BOUT_LOG &log = logs[0];
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());

    // The splash pictures, then black.
    EXPECT_EQ(GetNotedFact(log, "splash"), "bumper1 bumper_vantor");
    EXPECT_EQ(GetNotedFact(log, "last splash frame"), "black");

    // The main menu in French, drawn, line 0 selected, its music.
    std::vector<std::string> french_lines;
    for (const char *label : MAIN_MENU_LABELS)
        french_lines.push_back(GetFrenchLabel(label));
    EXPECT_EQ(GetNotedFact(log, "main menu lines"), Join(french_lines));
    EXPECT_EQ(GetNotedFact(log, "main menu line"), "0");
    EXPECT_GT(std::stoi(GetNotedFact(log, "main menu glyph pixels")), 500);

    // The selection's two validations, then the bout behind the loading screen.
    EXPECT_EQ(GetNotedFact(log, "sounds until player one chosen"), "interface_new_challenger");
    EXPECT_EQ(GetNotedFact(log, "sounds until the quick-play options"), "interface_validate");
    // (The loading screen's picture is read back in the arenas' walk.)
    EXPECT_GT(std::stoi(GetNotedFact(log, "loading frames")) +
                  std::stoi(GetNotedFact(log, "other loading frames")),
              0);

    // The HUD: the names chosen, one mark a round, the time counting down from five minutes.
    const std::string names = GetNotedFact(log, "chosen names");
    EXPECT_EQ(GetNotedFact(log, "hud shown"), "yes");
    EXPECT_EQ(GetNotedFact(log, "hud names"), names);
    EXPECT_NE(names.find('|'), 0u);
    EXPECT_NE(names.back(), '|');
    EXPECT_EQ(GetNotedFact(log, "round marks"), "8|8");
    EXPECT_EQ(GetNotedFact(log, "hud times").rfind("5:00|4:59", 0), 0u) << GetNotedFact(log, "hud times");
    EXPECT_GT(std::stoi(GetNotedFact(log, "white judogi pixels")), 200);
    EXPECT_GT(std::stoi(GetNotedFact(log, "blue judogi pixels")), 200);
    EXPECT_GT(std::stoi(GetNotedFact(log, "time glyph pixels")), 30);

    // The hip throw pressed as its window opened: its grade on player one's side and a koka; then
    // the hold-down, its entry pressed at its best, and its duel won by the prompts pressed at the
    // marker, each graded as it came: the ippon, called by the referee.
    EXPECT_EQ(GetNotedFact(log, "first call"), GetFrenchLabel("Koka"));
    EXPECT_EQ(GetNotedFact(log, "koka score"), "1");
    EXPECT_EQ(GetNotedFact(log, "ippon score"), "1");
    EXPECT_EQ(GetNotedFact(log, "timing grades"),
              "1:" + GetFrenchLabel("timing_awful") + "|1:" + GetFrenchLabel("timing_perfect"));
    const INT32 pressed_prompts = std::stoi(GetNotedFact(log, "pressed prompts"));
    EXPECT_GE(pressed_prompts, 5);
    // The duel's grade on screen, and the sound of the entry's grade and of each press at its best
    // but the last, which wins the duel and ends it.
    EXPECT_EQ(GetNotedFact(log, "duel grades"), GetFrenchLabel("timing_good"));
    EXPECT_EQ(std::count(log.SoundArray.begin(), log.SoundArray.end(), "timing_perfect"), pressed_prompts)
        << Join(log.SoundArray);
    EXPECT_EQ(GetNotedFact(log, "hud TEXT_REFEREE_MESSAGE"),
              GetFrenchLabel("salute") + "|Hajime|" + GetFrenchLabel("Koka") + "|Hajime|" +
                  GetFrenchLabel("Ippon") + "|" + GetFrenchLabel("salute"));
    const std::string messages = GetNotedFact(log, "hud TEXT_MESSAGE");
    const size_t hold_down = messages.find(GetFrenchLabel("OSAEKOMI"));
    const size_t ippon = messages.find(GetFrenchLabel("IPPONBYLOCK"));
    const size_t won = messages.find(GetFrenchLabel("MatchYouWin"));
    EXPECT_TRUE(hold_down < ippon && ippon < won && won != std::string::npos) << messages;
    // Both salutes' prompts name the bow's key, read on screen with the names.
    EXPECT_EQ(GetNotedFact(log, "opening salute prompt"),
              GetFrenchLabel("salute_key_arcade") + "|" + GetFrenchLabel("salute"));
    EXPECT_EQ(GetNotedFact(log, "salute names"), names);
    EXPECT_EQ(GetNotedFact(log, "closing salute prompt"),
              GetFrenchLabel("salute_key_arcade") + "|" + GetFrenchLabel("salute"));
    // Back to the main menu on its first line, its music again; the quit question in French with
    // "No" marked.
    EXPECT_EQ(GetNotedFact(log, "main menu line again"), "0");
    EXPECT_EQ(GetNotedFact(log, "quit question"), GetFrenchLabel("QuitGame"));
    EXPECT_EQ(GetNotedFact(log, "quit marks"), "no");
    EXPECT_TRUE(HasInOrder(log.SoundArray, {"main_menu_music", "combat_traditional_hajime",
                                            "combat_traditional_ippon", "main_menu_music"}))
        << Join(log.SoundArray);

    // The screens, and the bout's states.
    EXPECT_EQ(log.PanelArray, (std::vector<INT32>{1, 2, 3, 28, 3, 2, 1}));
    // The bout from the camera's flight to its end: the opening salute, the fight, the throw's
    // score, the fight again, the hold-down's duel and its score, the winner, the closing salute.
    EXPECT_EQ(
        log.StateArray,
        (std::vector<std::string>{
            "ANIMATED_CAMERA_PATH_STATE", "OPPONENTS_SALUTING_LONG_STATE", "OPPONENTS_ENGAGING_COMBAT_STATE",
            "OPPONENTS_FIGHTING_STATE", "OPPONENTS_FINISHING_ANIMATION", "REFEREE_SHOWING_SCORE_STATE",
            "REFEREE_GIVING_SCORE_STATE", "OPPONENTS_SALUTING_SHORT_STATE", "HAJIME_STATE",
            "OPPONENTS_FIGHTING_STATE", "PLAYING_MINI_GAME_STATE", "REFEREE_SHOWING_SCORE_STATE",
            "REFEREE_GIVING_SCORE_STATE", "REFEREE_SHOWING_WINNER_STATE", "REFEREE_SHOWING_WINNER_MAIN_STATE",
            "REFEREE_SHOWING_WINNER_OUT_STATE", "OPPONENTS_SALUTING_OUT_STATE", "END_STATE"}));

    // The same play again, its splash and loading screen undrawn: the same screens, states and
    // sounds, and no loading frame.
    EXPECT_EQ(logs[1].PanelArray, log.PanelArray);
    EXPECT_EQ(logs[1].StateArray, log.StateArray);
    EXPECT_EQ(logs[1].SoundArray, log.SoundArray);
    EXPECT_EQ(GetNotedFact(logs[1], "loading frames") + " " + GetNotedFact(logs[1], "other loading frames"),
              "0 0");
}

namespace
{
// A screen the walk opens and leaves: what it shows is noted under its panel index.
GAME_PLAY_STEP OpenScreen(INT32 panel_index, INT32 then_button)
{
    const std::string name = std::to_string(panel_index);
    return {"screen " + name, [panel_index] { return GetShownPanel() == panel_index; }, then_button, 100,
            [name](GAME_BOUT_LOG &log)
            {
                log.FactTable["title " + name] = GetShownText(nullptr, "TEXT_TITLE");
                log.FactTable["prompt " + name] = GetShownText(nullptr, "TEXT_PROMPT");
                std::string english;
                for (const std::string &text : GetAllShownTexts())
                    if (IsEnglishText(text))
                        english += text + "|";
                log.FactTable["english texts " + name] = english;
            }};
}

GAME_PLAY_STEP BackOnMainMenuAt(INT32 line, INT32 then_button)
{
    return {"the main menu at line " + std::to_string(line),
            [line] { return IsMainMenuUp() && GetSelectedLine(MAIN_MENU, MAIN_MENU_LIST) == line; },
            then_button, 100};
}
} // namespace

// Each line of the main menu opens its screen, and back comes back; the options open the pad's
// and the keyboard's screens, the technique menu and the language options. Every screen reads in French, and
// nothing is missing.
TEST(WholeGame, EachMainMenuLineOpensItsScreenAndBackReturns)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    std::vector<GAME_PLAY_STEP> steps = {
        BackOnMainMenuAt(0, DOWN),
        BackOnMainMenuAt(1, VALIDATE),
        OpenScreen(4, BACK),
        BackOnMainMenuAt(1, DOWN),
        BackOnMainMenuAt(2, VALIDATE),
        OpenScreen(6, BACK),
        BackOnMainMenuAt(2, DOWN),
        BackOnMainMenuAt(3, VALIDATE),
        OpenScreen(8, BACK),
        BackOnMainMenuAt(3, DOWN),
        BackOnMainMenuAt(4, VALIDATE),
        OpenScreen(17, VALIDATE),
        OpenScreen(26, BACK),
        {"the options again", [] { return GetShownPanel() == 17; }, DOWN, 100},
        {"the options' second line", [] { return GetSelectedLine(nullptr, "LISTBOX_OPTIONS_MENU") == 1; },
         VALIDATE, 100},
        OpenScreen(25, BACK),
        {"the options once more", [] { return GetShownPanel() == 17; }, DOWN, 100},
        {"the options' techniques line", [] { return GetSelectedLine(nullptr, "LISTBOX_OPTIONS_MENU") == 2; },
         VALIDATE, 100},
        OpenScreen(22, BACK),
        {"the options on the techniques line", [] { return GetShownPanel() == 17; }, DOWN, 100},
        {"the options' language line", [] { return GetSelectedLine(nullptr, "LISTBOX_OPTIONS_MENU") == 3; },
         VALIDATE, 100},
        OpenScreen(18, BACK),
        {"the options on the language line", [] { return GetShownPanel() == 17; }, BACK, 100},
        BackOnMainMenuAt(4, BACK),
    };
    const std::vector<GAME_PLAY_STEP> quit = MakeQuitAnswerSteps();
    steps.insert(steps.end(), quit.begin(), quit.end());
    const GAME_BOUT_LOG log = PlayGame(steps);
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.PanelArray,
              (std::vector<INT32>{1, 4, 1, 6, 1, 8, 1, 17, 26, 17, 25, 17, 22, 17, 18, 17, 1}));
    // The menus' titles, and every screen's prompt, in French; no English text anywhere.
    for (const char *screen : {"4", "6", "8", "17", "26", "25", "22", "18"})
    {
        SCOPED_TRACE(screen);
        const std::string title = GetNotedFact(log, std::string("title ") + screen);
        const std::string prompt = GetNotedFact(log, std::string("prompt ") + screen);
        EXPECT_TRUE(title.empty() || IsFrenchText(title)) << title;
        EXPECT_TRUE(IsFrenchText(prompt)) << prompt;
        EXPECT_EQ(GetNotedFact(log, std::string("english texts ") + screen), "");
    }
    for (const char *screen : {"4", "6", "8", "17", "22", "18"})
        EXPECT_NE(GetNotedFact(log, std::string("title ") + screen), "") << screen;
    // No file or control was missing.
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
}

namespace
{
constexpr const char *COUNTER_OPTION_LIST = "LISTBOX_OPTIONS_MENU";
constexpr const char *COUNTER_PAUSE_MENU = "game_pause_menu";
// The quick-play options' line of the difficulty.
constexpr INT32 COUNTER_DIFFICULTY_LINE = 3;
// The frames of the fight before player one attacks.
constexpr INT32 COUNTER_ATTACK_FRAMES = 10;

// What the counter's play reads across frames.
struct COUNTER_WATCH
{
    INT32 FightFrames = 0;
    std::string LastPairState;
};

// The quick-play options with the line selected, showing the label's French text.
std::function<bool()> IsOptionLineShowing(INT32 line, const char *label)
{
    return [line, label]
    {
        const std::vector<std::string> lines = GetShownLines(OPTIONS, COUNTER_OPTION_LIST);
        return GetShownPanel() == 3 && INT32(lines.size()) > line &&
               GetSelectedLine(OPTIONS, COUNTER_OPTION_LIST) == line &&
               lines[size_t(line)] == GetFrenchLabel(label);
    };
}

// Player two's four score marks on the HUD, koka first, blank-separated.
std::string GetPlayerTwoMarks()
{
    std::string marks;
    for (const char *control :
         {"TEXT_SCORE_P2_KOKA", "TEXT_SCORE_P2_YUKO", "TEXT_SCORE_P2_WAZA_ARI", "TEXT_SCORE_P2_IPPON"})
        marks += (marks.empty() ? "" : " ") + GetHudText(control);
    return marks;
}

// Quick play against the computer at difficulty Hard: player one's o goshi, entered with the hip
// key a moment into the fight and never finished, is answered by the computer's counter, which
// scores; the bout is then left from the pause menu and the game quit.
std::vector<GAME_PLAY_STEP> MakeCounteredSteps(const std::shared_ptr<COUNTER_WATCH> &watch)
{
    const auto is_fighting_in_hold = []
    { return GetBoutStateName() == "OPPONENTS_FIGHTING_STATE" && GetBoutPairStateName() == "HOLDING"; };
    const auto pause_line_is = [](INT32 line)
    {
        return [line]
        {
            return IsInterfaceShown(COUNTER_PAUSE_MENU) &&
                   GetSelectedLine(COUNTER_PAUSE_MENU, "LISTBOX_PAUSE_MENU") == line;
        };
    };
    std::vector<GAME_PLAY_STEP> steps = {
        {"the main menu", &IsMainMenuUp, VALIDATE, 50},
        {"the judoka selection", [] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); }, VALIDATE,
         50,
         [](GAME_BOUT_LOG &log)
         {
             log.FactTable["chosen names"] = GetShownText(SELECTION, "TEXT_SELECTED_PLAYER_1") + "|" +
                                             GetShownText(SELECTION, "TEXT_SELECTED_PLAYER_2");
         }},
        {"player one chosen", [] { return IsControlVisible(SELECTION, "TEXT_PLAYER1_VALID"); }, VALIDATE, 50},
        {"the quick-play options",
         [] { return GetShownPanel() == 3 && GetSelectedLine(OPTIONS, COUNTER_OPTION_LIST) == 0; }, DOWN, 50},
        {"the round's length", [] { return GetSelectedLine(OPTIONS, COUNTER_OPTION_LIST) == 1; }, DOWN, 50},
        {"the arena", [] { return GetSelectedLine(OPTIONS, COUNTER_OPTION_LIST) == 2; }, DOWN, 50},
        {"the difficulty medium", IsOptionLineShowing(COUNTER_DIFFICULTY_LINE, "Medium"),
         GAME_JOYPAD::MENU_RIGHT_BUTTON, 50},
        {"the difficulty hard", IsOptionLineShowing(COUNTER_DIFFICULTY_LINE, "Hard"), VALIDATE, 50},
        {"the opening salute", [] { return GetBoutStateName().find("SALUTING") != std::string::npos; }, HIPS,
         400},
        {"the fight a moment on",
         [watch, is_fighting_in_hold]
         { return is_fighting_in_hold() && ++watch->FightFrames > COUNTER_ATTACK_FRAMES; },
         HIPS, 600},
        {"player one's o goshi entry", [] { return GetBoutPairStateName() == "P_ONE_HIP_ENTRY"; }, 0, 50},
        {"the computer's answer", [] { return GetBoutPairStateName() != "P_ONE_HIP_ENTRY"; }, 0, 200,
         [](GAME_BOUT_LOG &log) { log.FactTable["answer"] = GetBoutPairStateName(); }},
        {"the referee's score",
         []
         {
             const std::string call = GetHudText("TEXT_REFEREE_MESSAGE");
             return call == GetFrenchLabel("Koka") || call == GetFrenchLabel("Yuko") ||
                    call == GetFrenchLabel("Waza Ari") || call == GetFrenchLabel("Ippon");
         },
         0, 400,
         [](GAME_BOUT_LOG &log)
         {
             log.FactTable["score call"] = GetHudText("TEXT_REFEREE_MESSAGE");
             log.FactTable["player two marks"] = GetPlayerTwoMarks();
         }},
        {"the fight again", is_fighting_in_hold, GAME_JOYPAD::START_BUTTON, 600},
        {"the pause menu", pause_line_is(0), DOWN, 100},
        {"the pause menu's second line", pause_line_is(1), DOWN, 50},
        {"leave the bout", pause_line_is(2), VALIDATE, 50},
        {"the question to leave", [] { return IsInterfaceShown(MESSAGE_BOX); }, LEFT, 50},
        {"yes to leave", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50},
        {"the judoka selection after the bout",
         [] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); }, BACK, 600},
        {"the main menu after the bout", &IsMainMenuUp, BACK, 100},
    };
    const std::vector<GAME_PLAY_STEP> quit = MakeQuitAnswerSteps();
    steps.insert(steps.end(), quit.begin(), quit.end());
    return steps;
}
} // namespace

TEST(WholeGame, AtDifficultyHardTheComputerCountersPlayerOnesOGoshiTheSameWayTwice)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    GAME_BOUT_LOG logs[2];
    for (GAME_BOUT_LOG &log : logs)
    {
        const std::shared_ptr<COUNTER_WATCH> watch = std::make_shared<COUNTER_WATCH>();
        log = PlayGame(MakeCounteredSteps(watch),
                       [watch](GAME_BOUT_LOG &log)
                       {
                           // The pair's states of the fight, each time they change.
                           const std::string state = GetBoutPairStateName();
                           if (GetBoutStateName().empty() || state.empty() || state == watch->LastPairState)
                               return;
                           watch->LastPairState = state;
                           std::string &states = log.FactTable["pair states"];
                           states += (states.empty() ? "" : " ") + state;
                       });
    }
    const GAME_BOUT_LOG &log = logs[0];
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    // The computer plays Mendarro, who weights tani otoshi and not the other counter of the hip
    // entry, yoko guruma: out of player one's o goshi entry he sinks into tani otoshi's attempt and
    // drops him with it, which the referee scores for him; the pair then holds again.
    const std::string names = GetNotedFact(log, "chosen names");
    EXPECT_EQ(names.substr(names.find('|') + 1), "MENDARRO") << names;
    EXPECT_EQ(GetNotedFact(log, "answer"), "P_TWO_TANI_OTOSHI_ATTEMPT");
    EXPECT_EQ(GetNotedFact(log, "pair states")
                  .rfind("HOLDING P_ONE_HIP_ENTRY P_TWO_TANI_OTOSHI_ATTEMPT P_TWO_TANI_OTOSHI HOLDING", 0),
              0u)
        << GetNotedFact(log, "pair states");
    EXPECT_NE(GetNotedFact(log, "player two marks").find_first_not_of("0 "), std::string::npos)
        << GetNotedFact(log, "player two marks");
    EXPECT_EQ(log.PanelArray, (std::vector<INT32>{1, 2, 3, 28, 2, 1}));

    // The same keys give the same bout; only the loading screen's frames follow the clock of the
    // machine.
    std::map<std::string, std::string> facts[2] = {log.FactTable, logs[1].FactTable};
    for (std::map<std::string, std::string> &table : facts)
        for (const char *clocked : {"loading frames", "other loading frames"})
            table.erase(clocked);
    EXPECT_EQ(facts[1], facts[0]);
    EXPECT_EQ(logs[1].PanelArray, log.PanelArray);
    EXPECT_EQ(logs[1].StateArray, log.StateArray);
    EXPECT_EQ(logs[1].SoundArray, log.SoundArray);
}
