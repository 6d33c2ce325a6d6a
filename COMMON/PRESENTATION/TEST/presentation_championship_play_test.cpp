// The championship and the career played from the main menu with the keyboard alone, as a person
// plays them: a championship won in its arena, bout after bout, to the gold medal; and a career
// judoka named, his first competition won, saved, and loaded again once the game has started
// anew.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_manage_profile_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_career_play.h"
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char *CHAMPIONSHIP_OPTIONS = "game_championship_options_menu";
// The frames a whole championship may take, its bouts, results and podium.
constexpr INT32 CHAMPIONSHIP_FRAMES = 20000;

// The texture a shown interface's panel shows, "" when it is not shown.
std::string GetShownPicture(const char *interface_name, const char *control_name)
{
    const DISPLAY_USER_INTERFACE *user_interface =
        DISPLAY_USER_INTERFACE::FindShownUserInterface(PRIMITIVE_TEXT(interface_name));
    const auto *panel = user_interface != nullptr
                            ? dynamic_cast<const DISPLAY_PANEL *>(
                                  user_interface->FindControlByName(PRIMITIVE_TEXT(control_name)))
                            : nullptr;
    return panel != nullptr && panel->ItIsVisible ? panel->TextureName.GetCharacters() : "";
}

// Notes whether the HUD shows both players' score rows while a bout fights, each time it
// changes: "shown", or "shown|hidden|..." when a bout fights without them.
void NoteScoreRows(GAME_BOUT_LOG &log, const std::string &bout = "")
{
    if (GetBoutStateName() != "OPPONENTS_FIGHTING_STATE")
        return;
    bool it_is_shown = true;
    for (const char *control :
         {"TEXT_SCORE_P1_KOKA", "TEXT_SCORE_P2_KOKA", "PANEL_SCORE_P1", "PANEL_SCORE_P2"})
        it_is_shown = it_is_shown && IsControlVisible("game_hud_panel", control);
    std::string &rows = log.FactTable[bout.empty() ? "score rows" : bout + " score rows"];
    const std::string now = it_is_shown ? "shown" : "hidden";
    const size_t last = rows.rfind('|');
    if (rows.empty() || rows.substr(last == std::string::npos ? 0 : last + 1) != now)
        rows += (rows.empty() ? "" : "|") + now;
}

// From the main menu to the championship's choice of judoka, which is validated.
std::vector<GAME_PLAY_STEP> MakeChampionshipEntrySteps()
{
    return {
        {"the main menu", [] { return IsMainMenuShownOn(0); }, GAME_JOYPAD::MENU_DOWN_BUTTON, 50},
        {"the main menu on the championship", [] { return IsMainMenuShownOn(1); },
         GAME_JOYPAD::VALIDATE_BUTTON, 50},
        {"the championship's judoka selection", [] { return GetShownPanel() == 4; },
         GAME_JOYPAD::VALIDATE_BUTTON, 50},
    };
}

// Notes the HUD's message each time it shows a bout's result.
void NoteBoutResults(GAME_BOUT_LOG &log)
{
    const std::string text = GetHudText("TEXT_MESSAGE");
    std::string &last = log.FactTable["last hud message"];
    if (text == last)
        return;
    last = text;
    for (const char *label : {"MatchYouWin", "MatchYouLoose", "CompetitionYouWin", "CompetitionYouLoose"})
        if (text == GetFrenchLabel(label))
        {
            std::string &results = log.FactTable["bout results"];
            results += (results.empty() ? "" : "|") + text;
        }
}

// The captions of the championship's rounds, in their order.
const char *const ROUND_CAPTIONS[] = {"First Round", "Quarter Final", "Semifinal", "Final"};

// Notes what the screen shows as each bout begins, after the one before: the round's caption on
// the HUD's message ("round captions", each once as it shows), and the names on the HUD as the
// opening salute starts ("bout names", "<player one>/<player two>" a bout, "|"-separated).
void NoteBoutStarts(GAME_BOUT_LOG &log)
{
    const std::string message = IsControlVisible("game_hud_panel", "TEXT_MESSAGE")
                                    ? GetShownText("game_hud_panel", "TEXT_MESSAGE")
                                    : "";
    std::string &last_caption = log.FactTable["last caption"];
    for (const char *label : ROUND_CAPTIONS)
        if (message == GetFrenchLabel(label) && message != last_caption)
        {
            last_caption = message;
            std::string &captions = log.FactTable["round captions"];
            captions += (captions.empty() ? "" : "|") + message;
        }
    const std::string state = GetBoutStateName();
    std::string &last_state = log.FactTable["last bout state"];
    if (state == "OPPONENTS_SALUTING_LONG_STATE" && last_state != state)
    {
        std::string &names = log.FactTable["bout names"];
        names += (names.empty() ? "" : "|") + GetShownText("game_hud_panel", "TEXT_PLAYER_ONE_DYN") + "/" +
                 GetShownText("game_hud_panel", "TEXT_PLAYER_TWO_DYN");
    }
    last_state = state;
}
} // namespace

// Panel 4, then 5 on its first arena, the championship's: four bouts won by throws, the podium
// with place 1, the gold medal and the first place's words, then back to the choice of judoka.
TEST(WholeGame, AChampionshipIsWonInItsArenaThroughFourBoutsToTheGoldMedal)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    const auto player = std::make_shared<GAME_SCRIPTED_PLAYER>(false);
    std::vector<GAME_PLAY_STEP> steps = MakeChampionshipEntrySteps();
    const std::vector<GAME_PLAY_STEP> championship_steps = {
        {"the championship's options",
         [] { return GetShownPanel() == 5 && IsInterfaceShown(CHAMPIONSHIP_OPTIONS); },
         GAME_JOYPAD::VALIDATE_BUTTON, 50,
         [](GAME_BOUT_LOG &log)
         {
             log.FactTable["options"] = "";
             for (const std::string &line : GetShownLines(CHAMPIONSHIP_OPTIONS, "LISTBOX_OPTIONS_MENU"))
                 log.FactTable["options"] += line + "|";
             log.FactTable["dojo picture"] = GetShownPicture(CHAMPIONSHIP_OPTIONS, "PANEL_DOJO_PICTURE");
         }},
        {"the choice of judoka after the championship",
         [player] { return GetShownPanel() == 4 || player->IsStuck(); }, GAME_JOYPAD::BACK_BUTTON,
         CHAMPIONSHIP_FRAMES},
    };
    steps.insert(steps.end(), championship_steps.begin(), championship_steps.end());
    AppendQuittingSteps(steps, 1);
    const GAME_BOUT_LOG log = PlayGame(steps,
                                       [player](GAME_BOUT_LOG &log)
                                       {
                                           NoteBoutResults(log);
                                           NoteBoutStarts(log);
                                           NoteScoreRows(log);
                                           player->PlayFrame(log);
                                       });
    ASSERT_EQ(GetNotedFact(log, "stuck"), "(none)") << log.ToText();
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());

    // The options on the championship's arena, its picture beside them.
    EXPECT_NE(GetNotedFact(log, "options").find(GetFrenchLabel("DOJO_1")), std::string::npos)
        << GetNotedFact(log, "options");
    EXPECT_EQ(GetNotedFact(log, "dojo picture"), "quickplay_menu_championship_dojo_locked");
    // The championship in that arena: its four bouts won, the three rounds' words and the final's.
    EXPECT_EQ(GetNotedFact(log, "arenas"), "-1:championship");
    EXPECT_EQ(GetNotedFact(log, "bouts"), "-1/0:won -1/1:won -1/2:won -1/3:won");
    const std::string won = GetFrenchLabel("MatchYouWin");
    EXPECT_EQ(GetNotedFact(log, "bout results"),
              won + "|" + won + "|" + won + "|" + GetFrenchLabel("CompetitionYouWin"));
    // Between the bouts: each bout begins with its round's caption on the HUD, and the next
    // opponent, a new one each time, named beside player one.
    std::string captions;
    for (const char *label : ROUND_CAPTIONS)
        captions += (captions.empty() ? "" : "|") + GetFrenchLabel(label);
    EXPECT_EQ(GetNotedFact(log, "round captions"), captions);
    std::vector<std::string> bouts;
    std::stringstream bout_names(GetNotedFact(log, "bout names"));
    for (std::string bout; std::getline(bout_names, bout, '|');)
        bouts.push_back(bout);
    ASSERT_EQ(bouts.size(), 4u) << GetNotedFact(log, "bout names");
    std::set<std::string> opponents;
    for (const std::string &bout : bouts)
    {
        const size_t slash = bout.find('/');
        ASSERT_NE(slash, std::string::npos) << bout;
        EXPECT_EQ(bout.substr(0, slash), bouts[0].substr(0, bouts[0].find('/')));
        EXPECT_NE(bout.substr(slash + 1), "");
        EXPECT_NE(bout.substr(slash + 1), bout.substr(0, slash));
        opponents.insert(bout.substr(slash + 1));
    }
    EXPECT_EQ(opponents.size(), 4u) << GetNotedFact(log, "bout names");
    // Every bout fights with both players' score rows on the HUD.
    EXPECT_EQ(GetNotedFact(log, "score rows"), "shown");
    // The podium: place 1, the gold medal and its words.
    EXPECT_EQ(GetNotedFact(log, "podiums"),
              "-1:1:ui_medal_gold:" + GetFrenchLabel("TOURNAMENT_RANK_MESSAGE_1"));
    EXPECT_EQ(log.PanelArray.front(), 1);
    EXPECT_EQ(log.PanelArray.back(), 1);
}

namespace
{
// The steps that bow in the opening salute, note the score rows once the bout fights, and leave
// it from the pause menu, yes answered to the question.
void AppendBoutLeftFromThePause(std::vector<GAME_PLAY_STEP> &steps, const std::string &bout,
                                bool it_is_first_pause)
{
    const auto pause_line_is = [](INT32 line)
    {
        return [line]
        {
            return IsInterfaceShown("game_pause_menu") &&
                   GetSelectedLine("game_pause_menu", "LISTBOX_PAUSE_MENU") == line;
        };
    };
    steps.insert(
        steps.end(),
        {
            {bout + ": the opening salute",
             [] { return GetBoutStateName().find("SALUTING") != std::string::npos; },
             GAME_JOYPAD::HIPS_BUTTON, 600},
            {bout + ": the fight", [] { return GetBoutStateName() == "OPPONENTS_FIGHTING_STATE"; },
             GAME_JOYPAD::START_BUTTON, 600, [bout](GAME_BOUT_LOG &log) { NoteScoreRows(log, bout); }},
        });
    // The pause menu opens on its first line the first time, then on the line last chosen.
    if (it_is_first_pause)
        steps.insert(
            steps.end(),
            {{bout + ": the pause menu", pause_line_is(0), GAME_JOYPAD::MENU_DOWN_BUTTON, 100},
             {bout + ": the pause menu's second line", pause_line_is(1), GAME_JOYPAD::MENU_DOWN_BUTTON, 50}});
    steps.insert(
        steps.end(),
        {
            {bout + ": leave the bout", pause_line_is(2), GAME_JOYPAD::VALIDATE_BUTTON, 50},
            {bout + ": the question to leave", [] { return IsInterfaceShown("game_message_box"); },
             GAME_JOYPAD::MENU_LEFT_BUTTON, 50},
            {bout + ": yes to leave", [] { return IsControlVisible("game_message_box", "TEXT_YES_BUTTON"); },
             GAME_JOYPAD::VALIDATE_BUTTON, 50},
        });
}
} // namespace

// A championship's first bout left from the pause menu, the championship given up; then a
// quick-play bout: both fight with both players' score rows on the HUD.
TEST(WholeGame, AQuickPlayBoutAfterAChampionshipLeftFightsWithItsScoreRows)
{
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    std::vector<GAME_PLAY_STEP> steps = MakeChampionshipEntrySteps();
    steps.push_back({"the championship's options",
                     [] { return GetShownPanel() == 5 && IsInterfaceShown(CHAMPIONSHIP_OPTIONS); },
                     GAME_JOYPAD::VALIDATE_BUTTON, 50});
    AppendBoutLeftFromThePause(steps, "championship", true);
    steps.insert(
        steps.end(),
        {
            {"the championship's judoka selection again", [] { return GetShownPanel() == 4; },
             GAME_JOYPAD::BACK_BUTTON, 600},
            {"the main menu on the championship again", [] { return IsMainMenuShownOn(1); },
             GAME_JOYPAD::MENU_UP_BUTTON, 100},
            {"the main menu on quick play", [] { return IsMainMenuShownOn(0); }, GAME_JOYPAD::VALIDATE_BUTTON,
             50},
            {"the quick-play judoka selection", [] { return GetShownPanel() == 2; },
             GAME_JOYPAD::VALIDATE_BUTTON, 50},
            {"player one chosen",
             [] { return IsControlVisible("game_quickplay_judoka_selection_menu", "TEXT_PLAYER1_VALID"); },
             GAME_JOYPAD::VALIDATE_BUTTON, 50},
            {"the quick-play options", [] { return GetShownPanel() == 3; }, GAME_JOYPAD::VALIDATE_BUTTON, 50},
        });
    AppendBoutLeftFromThePause(steps, "quick play", false);
    steps.push_back({"the quick-play judoka selection after the bout", [] { return GetShownPanel() == 2; },
                     GAME_JOYPAD::BACK_BUTTON, 600});
    AppendQuittingSteps(steps, 0);
    const GAME_BOUT_LOG log = PlayGame(steps);
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    EXPECT_EQ(GetNotedFact(log, "championship score rows"), "shown");
    EXPECT_EQ(GetNotedFact(log, "quick play score rows"), "shown");
}

namespace
{
GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *GetCareerHub()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? dynamic_cast<GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *>(
                                        application->GetMenuSequence()->GetCurrentPanel())
                                  : nullptr;
}

bool IsOnSaveSlots(INT32 mode)
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    const auto *slots = application != nullptr ? dynamic_cast<GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL *>(
                                                     application->GetMenuSequence()->GetCurrentPanel())
                                               : nullptr;
    return slots != nullptr && slots->GetMode() == mode && slots->GetSelectedSlot() == 0 &&
           slots->GetState() == GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::STATE_Idle;
}

// What the hub shows of the career judoka, and what his record holds.
void NoteCareer(GAME_BOUT_LOG &log, const std::string &when)
{
    const GAME_JUDOKA_CONFIGURATION &judoka =
        GAME_APPLICATION::GetInstance()->GetProfile().GetCurrentJudoka();
    log.FactTable[when + " points text"] = GetShownText(nullptr, "TEXT_QUALIFICATION_POINT");
    log.FactTable[when + " first line's mark"] =
        GetShownPicture("game_championship_selection_menu", "PANEL_LOCK_0");
    log.FactTable[when + " record"] = "points " + std::to_string(judoka.Points) + " medal " +
                                      std::to_string(judoka.CompetitionMedalTable[0]) + " dan " +
                                      std::to_string(judoka.Dan) + " experience " +
                                      std::to_string(judoka.Experience);
}

} // namespace

// A new judoka named, the first competition won, saved into slot 0; the game quit, started again
// on its save file, the judoka loaded from the slot: the hub shows his points and his medal as
// before.
TEST(WholeGame, ACareerWithItsFirstCompetitionWonIsSavedAndLoadedAfterARestart)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    // The plays' child processes run this test again up to their play: the kept file's folder is
    // named after the token they inherit, so that both plays find it.
    const char *const token_name = "DIZA_BOUT_LOG_TOKEN";
    if (std::getenv(token_name) == nullptr)
        setenv(token_name, std::to_string(std::random_device()()).c_str(), 1);
    const std::filesystem::path kept_folder =
        std::filesystem::absolute(std::string("persistent_test_career_save_") + std::getenv(token_name));
    const GAME_PLAY_KEPT_FILE save_file = {PROGRAM_SAVE_FILE_PATH, (kept_folder / "diza.sav").string()};

    const auto player = std::make_shared<GAME_SCRIPTED_PLAYER>(true, std::vector<INT32>{0});
    std::vector<GAME_PLAY_STEP> first_steps = MakeCareerEntrySteps();
    AppendNewJudokaSteps(first_steps);
    first_steps.insert(
        first_steps.end(),
        {
            {"the hub after the first competition",
             [player]
             {
                 if (player->IsStuck())
                     return true;
                 const auto *hub = GetCareerHub();
                 return hub != nullptr && !GAME_APPLICATION::GetInstance()->GetMessagePanel().IsShown() &&
                        GAME_APPLICATION::GetInstance()
                                ->GetProfile()
                                .GetCurrentJudoka()
                                .CompetitionMedalTable[0] != 0;
             },
             GAME_JOYPAD::MENU_Y_BUTTON, CHAMPIONSHIP_FRAMES,
             [](GAME_BOUT_LOG &log) { NoteCareer(log, "saved"); }},
            {"the save slots", [] { return IsOnSaveSlots(GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::MODE_Save); },
             GAME_JOYPAD::VALIDATE_BUTTON, 100},
            {"the save's success",
             []
             {
                 // Not the message while it writes, which takes no answer: the one after.
                 GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
                 return application->GetLongOperation() != nullptr &&
                        application->GetMessagePanel().IsShown() &&
                        application->GetMessagePanel().GetMessageKind() != 0;
             },
             GAME_JOYPAD::VALIDATE_BUTTON, 200,
             [](GAME_BOUT_LOG &log)
             { log.FactTable["save message"] = GetShownText("game_message_box", "TEXT_MESSAGE"); }},
            {"the hub after the save", [] { return GetCareerHub() != nullptr; }, GAME_JOYPAD::BACK_BUTTON,
             200},
        });
    AppendLeavingTheCareerSteps(first_steps, false);
    const GAME_BOUT_LOG saved = PlayGame(
        first_steps, [player](GAME_BOUT_LOG &log) { player->PlayFrame(log); }, save_file);
    ASSERT_EQ(GetNotedFact(saved, "stuck"), "(none)") << saved.ToText();
    ASSERT_EQ(GetNotedFact(saved, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(saved, "steps done") << "\n"
        << saved.ToText();
    EXPECT_EQ(GetNotedFact(saved, "result"), "0");
    EXPECT_EQ(saved.ErrorArray, std::vector<std::string>());
    EXPECT_EQ(GetNotedFact(saved, "bouts"), "0/0:won 0/1:won 0/2:won 0/3:won");
    EXPECT_EQ(GetNotedFact(saved, "podiums"),
              "0:1:ui_medal_gold:" + GetFrenchLabel("TOURNAMENT_RANK_MESSAGE_1"));
    ASSERT_TRUE(std::filesystem::exists(kept_folder / "diza.sav"));

    std::vector<GAME_PLAY_STEP> second_steps = MakeCareerEntrySteps();
    second_steps.insert(
        second_steps.end(),
        {
            {"the presentation on a fresh judoka", [] { return GetShownPanel() == 6; },
             GAME_JOYPAD::MENU_X_BUTTON, 50,
             [](GAME_BOUT_LOG &log) { log.FactTable["load key frame"] = std::to_string(GetPlayFrame()); }},
            {"the slots to load from",
             [] { return IsOnSaveSlots(GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::MODE_Load); },
             GAME_JOYPAD::VALIDATE_BUTTON, 200,
             [](GAME_BOUT_LOG &log)
             {
                 log.FactTable["load list seconds"] =
                     std::to_string(REAL64(GetPlayFrame() - std::stoi(log.FactTable["load key frame"])) *
                                    REAL64(PROGRAM_FRAME_NANOSECONDS) / 1e9);
             }},
            {"the presentation of the loaded judoka", [] { return GetShownPanel() == 6; },
             GAME_JOYPAD::VALIDATE_BUTTON, 200},
            {"the hub of the loaded judoka", [] { return GetCareerHub() != nullptr; },
             GAME_JOYPAD::BACK_BUTTON, 100, [](GAME_BOUT_LOG &log) { NoteCareer(log, "loaded"); }},
        });
    AppendLeavingTheCareerSteps(second_steps, true);
    const GAME_BOUT_LOG loaded = PlayGame(second_steps, {}, save_file);
    ASSERT_EQ(GetNotedFact(loaded, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(loaded, "steps done") << "\n"
        << loaded.ToText();
    EXPECT_EQ(GetNotedFact(loaded, "result"), "0");
    EXPECT_EQ(loaded.ErrorArray, std::vector<std::string>());
    // The load key opens the slots, the intact save read, well within two and a half seconds.
    EXPECT_LT(std::stod(GetNotedFact(loaded, "load list seconds")), 2.5)
        << GetNotedFact(loaded, "load list seconds");

    std::error_code error;
    std::filesystem::remove_all(kept_folder, error);
    // The gold of the first competition and its points, shown and held alike.
    EXPECT_EQ(GetNotedFact(saved, "saved first line's mark"), "ui_medal_gold");
    EXPECT_NE(GetNotedFact(saved, "saved points text"), "");
    for (const char *what : {" points text", " first line's mark", " record"})
        EXPECT_EQ(GetNotedFact(loaded, std::string("loaded") + what),
                  GetNotedFact(saved, std::string("saved") + what))
            << what;
}
