// Two players on one keyboard, as two people play: player two joins on the judoka selection with
// his own keys, both bow with their hip keys, and the bout is left from the pause menu.

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace two_player_play
{
// Plays one scripted game from the main menu through a two-player bout and back out to the quit
// question, then checks what was noted on the way. The script is a list of steps, each pairing a
// condition to wait for with a button, the key table it is pressed from, a frame limit and an
// optional note. Its order matters, since each press brings up the screen or state that the next
// step awaits. Notes and conditions share a frame number through a shared pointer, and the notes
// leave their findings in the log's fact table, which the test reads once the play is over.
constexpr INT32 ALONE = GAME_INPUT::PLAYER_ALONE_TABLE;
constexpr INT32 ONE = GAME_INPUT::PLAYER_ONE_TABLE;
constexpr INT32 TWO = GAME_INPUT::PLAYER_TWO_TABLE;
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 HIPS = GAME_JOYPAD::HIPS_BUTTON;
constexpr const char *MAIN_MENU = "game_start_menu";
constexpr const char *SELECTION = "game_quickplay_judoka_selection_menu";
constexpr const char *PAUSE_MENU = "game_pause_menu";
constexpr const char *MESSAGE_BOX = "game_message_box";

bool IsMainMenuUp()
{
    return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU);
}

std::function<bool()> IsPauseLine(INT32 line)
{
    return [line]
    { return IsInterfaceShown(PAUSE_MENU) && GetSelectedLine(PAUSE_MENU, "LISTBOX_PAUSE_MENU") == line; };
}

// Both penalty marks of a player, shido first.
std::string GetPenaltyMarks(INT32 player)
{
    // The four levels' texts are joined without a separator, so an empty result means that none of
    // them holds any text. Player 0 reads the controls named P1, player 1 those named P2.
    std::string marks;
    for (const char *level : {"SHIDO", "CHUI", "KEIKOKU", "HONSOKUMAKE"})
        marks += GetHudText(("TEXT_PENALTY_P" + std::to_string(player + 1) + "_" + level).c_str());
    return marks;
}

std::vector<GAME_PLAY_STEP> MakeTwoPlayerSteps()
{
    // Fills in what the steps have in common: 100 frames of waiting and no note unless given. The
    // key table has no default, so each step has to say whose keys it presses.
    const auto step = [](const std::string &awaited, std::function<bool()> is_seen, INT32 button, INT32 table,
                         INT32 frame_limit = 100, std::function<void(GAME_BOUT_LOG &)> note = {})
    {
        GAME_PLAY_STEP play_step{awaited, std::move(is_seen), button, frame_limit, std::move(note)};
        play_step.KeyTable = table;
        return play_step;
    };
    // Both bow a second and a half after the flight is skipped, as two people do, whether the
    // prompt is up yet or not.
    const auto skip_frame = std::make_shared<INT32>(0);
    // The shared number is by now the play frame at which the flight was skipped: skipped at frame
    // 200, the bow is due from frame 237, or as soon after that as the long salute is up.
    GAME_PLAY_STEP bow = step(
        "a second and a half into the salute",
        [skip_frame] {
            return GetBoutStateName() == "OPPONENTS_SALUTING_LONG_STATE" &&
                   GetPlayFrame() >= *skip_frame + 37;
        },
        HIPS, ONE, 400);
    // Player two's hip key goes in the same step as player one's, so neither bow has to wait for
    // the other.
    bow.JointButton = HIPS;
    bow.JointKeyTable = TWO;
    // The shared number has two uses here. It first counts the checks made during the flight,
    // passing on the 21st, within the limit of 40; the step's note then overwrites it with the
    // current play frame, which the bow step needs.
    return {
        step("the main menu", &IsMainMenuUp, VALIDATE, ALONE, 50),
        step(
            "the judoka selection", [] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); },
            GAME_JOYPAD::START_BUTTON, TWO, 50),
        step(
            "player two joined",
            [] { return IsControlVisible(SELECTION, "PANEL_PORTRAIT_PLAYER2_SELECTED"); }, VALIDATE, ONE, 50),
        step(
            "player one chosen", [] { return IsControlVisible(SELECTION, "TEXT_PLAYER1_VALID"); }, VALIDATE,
            TWO, 50),
        step(
            "the quick-play options", [] { return GetShownPanel() == 3; }, VALIDATE, ONE, 50),
        step(
            "the camera's flight", [] { return GetBoutStateName() == "ANIMATED_CAMERA_PATH_STATE"; }, 0, ONE,
            400),
        step(
            "the flight a moment on",
            [skip_frame] { return GetBoutStateName() == "ANIMATED_CAMERA_PATH_STATE" && ++*skip_frame > 20; },
            VALIDATE, ONE, 40, [skip_frame](GAME_BOUT_LOG &) { *skip_frame = GetPlayFrame(); }),
        bow,
        step(
            "the fight", [] { return GetBoutStateName() == "OPPONENTS_FIGHTING_STATE"; },
            GAME_JOYPAD::START_BUTTON, ONE, 400,
            [](GAME_BOUT_LOG &log)
            {
                log.FactTable["penalty marks"] = GetPenaltyMarks(0) + "|" + GetPenaltyMarks(1);
                log.FactTable["hud names"] =
                    GetHudText("TEXT_PLAYER_ONE_DYN") + "|" + GetHudText("TEXT_PLAYER_TWO_DYN");
            }),
        step("the pause menu", IsPauseLine(0), GAME_JOYPAD::MENU_DOWN_BUTTON, ONE),
        step("the pause menu's second line", IsPauseLine(1), GAME_JOYPAD::MENU_DOWN_BUTTON, ONE),
        step("leave the bout", IsPauseLine(2), VALIDATE, ONE),
        step(
            "the question to leave", [] { return IsInterfaceShown(MESSAGE_BOX); },
            GAME_JOYPAD::MENU_LEFT_BUTTON, ONE, 50),
        step(
            "yes to leave", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, ONE,
            50),
        step(
            "the judoka selection after the bout", [] { return GetShownPanel() == 2; }, 0, ONE, 600,
            [](GAME_BOUT_LOG &log)
            {
                // Read on arrival, before the back button leaves the selection, and from the same
                // portrait control that showed him joining.
                log.FactTable["player two after the bout"] =
                    IsControlVisible(SELECTION, "PANEL_PORTRAIT_PLAYER2_SELECTED") ? "joined" : "gone";
            }),
        step(
            "the selection a moment on", [] { return GetPlayFrame() % 10 == 0; }, GAME_JOYPAD::BACK_BUTTON,
            ONE, 20),
        step("the main menu again", &IsMainMenuUp, GAME_JOYPAD::BACK_BUTTON, ALONE, 100),
        step(
            "the quit question", [] { return IsInterfaceShown(MESSAGE_BOX); }, GAME_JOYPAD::MENU_LEFT_BUTTON,
            ALONE, 50),
        step(
            "yes marked", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, ALONE,
            50),
    };
}
} // namespace two_player_play

// Each player's hip key bows his own fighter: neither is penalised for a missed bow.
TEST(TwoPlayerPlay, EachPlayersHipKeyBowsHisFighterAndLeavingTheArenaKeepsBothPlayers)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    const GAME_BOUT_LOG log = PlayGame(two_player_play::MakeTwoPlayerSteps());
    // Stops the test here if a wait failed, because the facts checked below are noted by steps
    // that might not have been reached.
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    EXPECT_EQ(std::count(log.StateArray.begin(), log.StateArray.end(), "OPPONENTS_SALUTING_PENALTY_STATE"), 0)
        << log.ToText();
    // The bar alone means both players' marks were empty when the fight began; a mark of player
    // two's would follow it, one of player one's would precede it.
    EXPECT_EQ(GetNotedFact(log, "penalty marks"), "|");
    // Back on the selection the second player is still in, as he joined.
    EXPECT_EQ(GetNotedFact(log, "player two after the bout"), "joined");
}
