/*
 * Drives a two-player button-prompt duel through its public calls and checks scores, cues, HUD
 * display, computer player and lesson sequences. The fixture builds a world of rules text, seeded
 * randomness, pair-state chart, HUD and combat, and StartDuel puts a fresh duel into it. Tests
 * then plant a prompt on a player's cue, feed input through OnButton or the combat's parameter
 * table, and advance time with Update, often by zero seconds so that time-driven changes stay out
 * of the result. The singletons and the cue's static delay are shared by the whole process, so
 * TearDown has to put them back.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/game_hud_test_layout.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
typedef GAME_ROLLING_VISUAL_CUE CUE;

// Speed is 50 so that it differs from the constructed default of 100 and shows that the rules were
// read. Wrong and Multiplier equal their defaults, so the test with absent keys is the one that
// tells them apart. Level 2 has a deviation of zero, which makes each draw equal the mean and the
// computer's presses predictable; level 3 has a real deviation to check the random draw.
const char *const ROLLING_RULES = "define\n"
                                  "    ROLLING_MINIGAMES_Timing\n"
                                  "        Speed = 50.0\n"
                                  "        SpeedIncrease = 2.0\n"
                                  "        EventDuration = 0.6\n"
                                  "        EventDelay = 0.4\n"
                                  "    ROLLING_MINIGAMES_Point\n"
                                  "        Wrong = 10.0\n"
                                  "        Multiplier = 20.0\n"
                                  "    ROLLING_MINIGAMES_AI_Lvl2\n"
                                  "        AIChoiceMeanValue = 0.3\n"
                                  "        AIChoiceSigmaValue = 0.0\n"
                                  "    ROLLING_MINIGAMES_AI_Lvl3\n"
                                  "        AIChoiceMeanValue = 0.5\n"
                                  "        AIChoiceSigmaValue = 0.25\n";

// A duel that records the sounds it plays instead of playing them.
class RECORDING_DUEL : public GAME_ROLLING_MINI_GAME
{
public:
    using GAME_ROLLING_MINI_GAME::GAME_ROLLING_MINI_GAME;

    // Name and volume of each sound in the order played. The list belongs to one duel, so a new
    // StartDuel begins with an empty one.
    std::vector<std::pair<std::string, REAL32>> Sounds;

protected:
    void PlaySound(const PRIMITIVE_NAME &name, REAL32 volume) override
    {
        Sounds.emplace_back(name.GetNameCharacters(), volume);
    }
};

// The duel's world: the rules file, a seeded random generator, a pair-state chart holding the
// hold-down state as its current state, and a running application whose level has a combat.
class GameRollingMiniGame : public INFORMATION_TEST
{
protected:
    // The order matters: the chart's current state, the application and the HUD are in place
    // before the combat and any duel are built, because the combat is constructed on the HUD and
    // the duel picks up the current pair state.
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        WriteRules(ROLLING_RULES);
        Randomizer.Install();
        // The seed is set after the test generator is installed, so that it applies to the
        // generator the duel draws from and each test sees the same prompts.
        SetRandomSeed(1234);
        // This delay is a static of the cue class, so the old value is kept for TearDown. The
        // fixed 0.1 becomes part of every generated prompt's duration, as in 30 / 51 + 0.1.
        PreviousAnticipationDelay = CUE::AnticipationDelay;
        CUE::AnticipationDelay = 0.1f;

        GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
        GroundState = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().FindOrAddState(
            PRIMITIVE_NAME("P_ONE_ADAKA_JIME_PLAYING"));
        // An arbitrary index that is easy to recognise; the duel must hand it to both cues when it
        // starts.
        GroundState->TechniqueIndex = 17;
        GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().SetCurrentState(GroundState);

        PreviousApplication = GAME_APPLICATION::SetInstance(&Application);
        HudLayout = std::make_unique<GAME_HUD_TEST_LAYOUT>(Files);
        GAME_HUD_PANEL::ReplaceInstance(GAME_HUD_TEST_LAYOUT::MakeSetUpHud().Get());
        Combat = new GAME_COMBAT(GAME_HUD_PANEL::GetInstance(), Application, nullptr, nullptr,
                                 PRIMITIVE_TIME(240.0f));
        Application.GetLevel().SetCurrentCombat(Combat.Get());
        Combat->SetLevel(&Application.GetLevel());
    }
    void TearDown() override
    {
        // The duel and the bout go before the HUD they show on.
        Duel = nullptr;
        GAME_APPLICATION::SetInstance(PreviousApplication);
        // The level lets go of the combat before the fixture drops its own reference, so the level
        // is not left pointing at a combat that may be gone.
        Application.GetLevel().SetCurrentCombat(nullptr);
        Combat = nullptr;
        GAME_HUD_PANEL::RemoveInstance();
        GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
        CUE::AnticipationDelay = PreviousAnticipationDelay;
        Randomizer.Restore();
        HudLayout.reset();
        INFORMATION_TEST::TearDown();
    }

    // Makes and starts a duel held by player 0.
    RECORDING_DUEL &StartDuel()
    {
        // The new duel is built before the assignment releases the previous one. Tests call this
        // again in mid-test to get zero scores, no cool-down and an empty sound list without
        // rebuilding the world.
        Duel = new RECORDING_DUEL(*Combat);
        Duel->Start(0, 0, Combat.Get());
        return *Duel;
    }
    // The player's cue of the duel, one of the HUD's.
    CUE &Cue(INT32 player) { return static_cast<CUE &>(*Duel->GetCue(player)); }
    // Puts a prompt first on the player's cue, in its window and still accepting a press.
    CUE::ELEMENT &ActivePrompt(INT32 player, INT32 code, REAL32 timing_ratio, bool it_accepts = true)
    {
        CUE &cue = Cue(player);
        // Clearing first makes the new prompt element 0, the one a press is judged against. It
        // also drops any filler prompts, so FillCue has to come after this call, not before.
        cue.Clear();
        cue.AddElement(1.0f, 0.5f, code, 0);
        CUE::ELEMENT &element = cue.GetElement(0);
        // The ratio is what the score is computed from: 0 is perfect timing and pays the full
        // multiplier, and larger values pay less.
        element.BestTime = timing_ratio;
        element.SetFlag(CUE::ACTIVE_WINDOW_BIT, true);
        element.SetFlag(CUE::ACCEPTS_PRESS_BIT, it_accepts);
        return element;
    }
    // Fills the player's cue up to four prompts, so that no step adds one.
    void FillCue(INT32 player)
    {
        // Fillers go behind whatever is already on the cue, so an active prompt stays first. A
        // full cue also means that no new prompt is generated, which keeps a held button from
        // pressing again.
        while (Cue(player).GetElementCount() < 4)
            Cue(player).AddElement(1.0f, 0.5f, 9, 0);
    }
    GAME_COMBAT_PARAMETER_TABLE &Table() { return Combat->GetParameterTable(); }

    GAME_APPLICATION Application;
    GAME_APPLICATION *PreviousApplication = nullptr;
    COUNTED_REF_TO_<GAME_COMBAT> Combat;
    COUNTED_REF_TO_<RECORDING_DUEL> Duel;
    // Not owned: the chart holds the state, so the pointer is good until TearDown removes the
    // chart.
    GAME_JUDOKA_PAIR_STATE *GroundState = nullptr;

private:
    MATH_TEST_RANDOMIZER Randomizer;
    std::unique_ptr<GAME_HUD_TEST_LAYOUT> HudLayout;
    REAL32 PreviousAnticipationDelay = 0.0f;
};
} // namespace

// The bar and both display values are made non-zero beforehand, so the zeros can come only from
// the constructor. Speed is still 100 although the rules say 50, because the timing rules are read
// by Start and not by construction.
TEST_F(GameRollingMiniGame, ConstructionTakesTheDefaultsAndZeroesTheBars)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    hud.FindProgressBar(PRIMITIVE_NAME("PROGRESSBAR_SCORE_BAR_PLAYER_TWO"))->SetProgress(40.0f);
    Combat->SetDisplayValue(2, 7.0f);
    Combat->SetDisplayValue(3, 9.0f);
    Duel = new RECORDING_DUEL(*Combat);
    EXPECT_EQ(hud.FindProgressBar(PRIMITIVE_NAME("PROGRESSBAR_SCORE_BAR_PLAYER_TWO"))->Progress, 0.0f);
    EXPECT_EQ(Combat->GetDisplayValue(2), 0.0f);
    EXPECT_EQ(Combat->GetDisplayValue(3), 0.0f);
    EXPECT_EQ(Duel->GetMultiplier(), 20.0f);
    EXPECT_EQ(Duel->GetWrong(), 10.0f);
    EXPECT_EQ(Duel->GetSpeed(), 100.0f);
    EXPECT_EQ(Duel->GetSpeedIncrease(), 0.0f);
    EXPECT_EQ(Duel->GetWinMargin(), 100.0f);
    EXPECT_EQ(Duel->GetGroundState(), GroundState);
    EXPECT_FALSE(Duel->IsRunning());
    EXPECT_EQ(Duel->GetWinnerIndex(), -1);
}

// The stray prompt on cue 5 must be gone after the start. The two cues run at the same speed in
// opposite directions, -50 and 50. Duration and delay are kept multiplied by the speed: 0.6 * 50 =
// 30 and 0.4 * 50 = 20, to be divided by the current speed when a prompt is made.
TEST_F(GameRollingMiniGame, BeginTakesCuesTwoAndFiveAndReadsTheRules)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    hud.GetRollingVisualCue(5).AddElement(1.0f, 1.0f, 3, 0);
    StartDuel();
    EXPECT_TRUE(Duel->IsRunning());
    EXPECT_EQ(Duel->GetCue(0), &hud.GetRollingVisualCue(2));
    EXPECT_EQ(Duel->GetCue(1), &hud.GetRollingVisualCue(5));
    EXPECT_EQ(Cue(1).GetElementCount(), 0);
    EXPECT_EQ(Cue(0).GetCurrentSpeed(), -50.0f);
    EXPECT_EQ(Cue(1).GetCurrentSpeed(), 50.0f);
    EXPECT_EQ(Cue(0).GetTechniqueIndex(), 17);
    EXPECT_EQ(Cue(1).GetTechniqueIndex(), 17);
    for (INT32 index = 0; index < GAME_HUD_PANEL::ROLLING_CUE_COUNT; ++index)
        EXPECT_EQ(hud.IsRollingCueShown(index), index == 2 || index == 5) << index;
    EXPECT_FLOAT_EQ(Duel->GetPromptDuration(), 30.0f);
    EXPECT_FLOAT_EQ(Duel->GetPromptDelay(), 20.0f);
    EXPECT_EQ(Duel->GetSpeedIncrease(), 2.0f);
    EXPECT_EQ(Duel->GetWrong(), 10.0f);
    EXPECT_EQ(Duel->GetMultiplier(), 20.0f);
}

// A missing Speed reads as zero, which is rejected with a warning, so 100 stays and the duration
// becomes 0.5 * 100 = 50. The missing Wrong, Multiplier and EventDelay give no warning, hence
// exactly one text.
TEST_F(GameRollingMiniGame, AbsentKeysGiveZeroButASpeedThatIsNotPositiveKeepsTheDefault)
{
    WriteRules("define\n    ROLLING_MINIGAMES_Timing\n        EventDuration = 0.5\n");
    // Must exist before the duel starts, since the warning is raised while the rules are read.
    TEST_DIAGNOSTICS diagnostics;
    StartDuel();
    EXPECT_EQ(Duel->GetSpeed(), 100.0f);
    EXPECT_FLOAT_EQ(Duel->GetPromptDuration(), 50.0f);
    EXPECT_EQ(Duel->GetWrong(), 0.0f);
    EXPECT_EQ(Duel->GetMultiplier(), 0.0f);
    const std::vector<std::string> warnings = diagnostics.GetTexts(DIAGNOSTIC_KIND::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ROLLING_MINIGAMES_Timing\\Speed"), std::string::npos);
}

TEST_F(GameRollingMiniGame, PromptsShortenWithTheSpeedAndNeverRepeatACode)
{
    StartDuel();
    // The speed rises before the prompts are made: 50 + 2 * 0.5 = 51, and that is the divisor
    // expected below. One step adds one prompt to each cue.
    Duel->Update(Table(), 0.5f);
    ASSERT_EQ(Cue(0).GetElementCount(), 1);
    ASSERT_EQ(Cue(1).GetElementCount(), 1);
    const CUE::ELEMENT &prompt = Cue(0).GetElement(0);
    EXPECT_FLOAT_EQ(prompt.Duration, 30.0f / 51.0f + 0.1f);
    EXPECT_FLOAT_EQ(prompt.Delay, 20.0f / 51.0f);
    EXPECT_EQ(prompt.Code, Duel->GetLastGeneratedCode(0));

    const std::set<INT32> button_codes = {1, 2, 3, 7, 8, 9, 10};
    std::set<INT32> drawn;
    // Zero is not a button code, so the first draw is unrestricted. Codes 4, 5 and 6 are not drawn
    // at random, though the duel accepts them when a prompt carries them.
    INT32 previous = 0;
    for (INT32 draw = 0; draw < 500; ++draw)
    {
        const INT32 code = GAME_ROLLING_MINI_GAME::DrawPromptCode(previous);
        ASSERT_EQ(button_codes.count(code), 1u) << code;
        ASSERT_NE(code, previous);
        drawn.insert(code);
        previous = code;
    }
    EXPECT_EQ(drawn, button_codes);
}

// The score is the multiplier times the square of one minus the ratio: for 0.3 it is 20 * 0.7 *
// 0.7 = 9.8. The pair 0.49 and 0.5 pins the border between grades 2 and 1. Codes 4, 5 and 6 are
// answered by buttons 1, 3 and 2.
TEST_F(GameRollingMiniGame, ARightPressScoresByItsTiming)
{
    struct CASE
    {
        INT32 Code, Pressed;
        REAL32 Ratio, Score;
        INT32 Grade;
    } cases[] = {
        {2, 2, 0.1f, 16.2f, 3}, {2, 2, 0.3f, 9.8f, 2}, {2, 2, 0.6f, 3.2f, 1},
        {4, 1, 0.0f, 20.0f, 3}, {5, 3, 0.5f, 5.0f, 1}, {6, 2, 0.49f, 5.202f, 2},
    };
    for (const CASE &test_case : cases)
    {
        // Each case needs its own duel, because the cool-down of 0.1 after a press would swallow
        // the next one and the scores would add up.
        StartDuel();
        ActivePrompt(0, test_case.Code, test_case.Ratio);
        Duel->OnButton(0, test_case.Pressed);
        EXPECT_NEAR(Duel->GetScore(0), test_case.Score, 1e-4f) << test_case.Ratio;
        EXPECT_EQ(Duel->GetScore(1), 0.0f);
        EXPECT_EQ(Duel->GetGrade(0), test_case.Grade) << test_case.Ratio;
        const CUE::ELEMENT &element = Cue(0).GetElement(0);
        EXPECT_EQ(element.GhostDuration, 0.1f);
        EXPECT_TRUE(element.ItIsAnswered);
        EXPECT_EQ(Duel->GetCoolDown().GetSecondCount(), 0.1f);
        EXPECT_EQ(Duel->GetDisplayTimer(0).GetSecondCount(), 0.5f);
    }
}

// A wrong press gives the opponent the flat Wrong value whatever the timing, removes the prompt
// with an explosion and starts a cool-down of 0.2, twice that of a right press.
TEST_F(GameRollingMiniGame, AWrongPressPaysTheOpponentAndTheCoolDownIgnoresPresses)
{
    StartDuel();
    ActivePrompt(1, 2, 0.1f);
    Duel->OnButton(1, 3);
    EXPECT_EQ(Duel->GetScore(0), 10.0f);
    EXPECT_EQ(Duel->GetScore(1), 0.0f);
    EXPECT_EQ(Duel->GetGrade(1), 0);
    EXPECT_EQ(Cue(1).GetElementCount(), 0);
    EXPECT_EQ(Cue(1).GetExplosionCount(), 1);
    EXPECT_EQ(Duel->GetCoolDown().GetSecondCount(), 0.2f);

    // Inside the cool-down neither a right nor a wrong press counts.
    ActivePrompt(1, 2, 0.1f);
    Duel->OnButton(1, 2);
    Duel->OnButton(1, 7);
    EXPECT_EQ(Duel->GetScore(0), 10.0f);
    EXPECT_EQ(Duel->GetScore(1), 0.0f);
    EXPECT_EQ(Cue(1).GetElementCount(), 1);

    // A prompt that no longer accepts a press takes even the right button as wrong; a prompt
    // outside its window takes nothing.
    StartDuel();
    ActivePrompt(0, 2, 0.1f, false);
    Duel->OnButton(0, 2);
    EXPECT_EQ(Duel->GetScore(1), 10.0f);
    StartDuel();
    ActivePrompt(0, 2, 0.1f).SetFlag(CUE::ACTIVE_WINDOW_BIT, false);
    Duel->OnButton(0, 3);
    EXPECT_EQ(Duel->GetScore(1), 0.0f);
    EXPECT_EQ(Cue(0).GetElementCount(), 1);
}

// A held button counts as one press until a new prompt is generated for that player. The score can
// be compared across the 0.2 step because decay needs both scores above zero, and player two has
// none.
TEST_F(GameRollingMiniGame, AHeldButtonPressesAgainOnlyAfterTheNextPrompt)
{
    StartDuel();
    ActivePrompt(0, 2, 0.1f);
    FillCue(0);
    FillCue(1);
    Table().GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(true);
    Table().GetProperty(GAME_COMBAT_PARAMETER_PlayerOneArm).SetBoolean(true);
    Duel->Update(Table(), 0.0f);
    EXPECT_NEAR(Duel->GetScore(0), 16.2f, 1e-4f) << "the leg goes before the arm";
    EXPECT_EQ(Duel->GetLastButtonCode(0), 2);

    // Past the cool-down, with the cue full, the held leg presses nothing.
    Duel->Update(Table(), 0.2f);
    ActivePrompt(0, 2, 0.1f);
    FillCue(0);
    Duel->Update(Table(), 0.0f);
    EXPECT_NEAR(Duel->GetScore(0), 16.2f, 1e-4f);

    // Once a new prompt is generated, the held leg presses again.
    ActivePrompt(0, 2, 0.1f);
    Duel->Update(Table(), 0.0f);
    EXPECT_NEAR(Duel->GetScore(0), 32.4f, 1e-4f);
}

// A prompt is finished when its active window goes from open to closed between two steps, so the
// test flips the flag by hand around Update. Player one's finished prompt is the trigger, and each
// player who did not answer then gives the opponent 10, which leaves both at 10. Sequence kind 2
// is a lesson and charges nothing.
TEST_F(GameRollingMiniGame, MissesCountPlayerZerosFinishedPromptsForBothPlayers)
{
    struct CASE
    {
        INT32 SequenceKind;
        REAL32 Penalty;
    } cases[] = {{GAME_LEVEL::NO_COMBAT_KIND, 10.0f}, {0, 10.0f}, {2, 0.0f}};
    for (const CASE &test_case : cases)
    {
        Application.GetLevel().SetSequenceCombatKind(test_case.SequenceKind);
        StartDuel();
        // Player two's finished prompt does not count.
        Duel->Update(Table(), 0.0f);
        Cue(1).GetElement(0).SetFlag(CUE::ACTIVE_WINDOW_BIT, true);
        Duel->Update(Table(), 0.0f);
        Cue(1).GetElement(0).SetFlag(CUE::ACTIVE_WINDOW_BIT, false);
        Duel->Update(Table(), 0.0f);
        EXPECT_EQ(Duel->GetFinishedPromptCount(), 0);
        EXPECT_EQ(Duel->GetScore(0), 0.0f);
        // The prompts that fill the strips as the duel starts show no miss.
        for (INT32 player = 0; player < 2; ++player)
            EXPECT_LE(Duel->GetDisplayTimer(player).GetSecondCount(), 0.0f) << test_case.SequenceKind;

        // Player one's does, and both missing players pay.
        Cue(1).Clear();
        ActivePrompt(0, 2, 0.1f);
        Duel->Update(Table(), 0.5f);
        EXPECT_GT(Duel->GetTimeSinceLastPrompt().GetSecondCount(), 0.0f);
        Cue(0).GetElement(0).SetFlag(CUE::ACTIVE_WINDOW_BIT, false);
        // A step of zero seconds matters here: both scores become positive, and a longer step
        // could let them decay away from exactly 10.
        Duel->Update(Table(), 0.0f);
        EXPECT_EQ(Duel->GetFinishedPromptCount(), 1);
        EXPECT_EQ(Duel->GetTimeSinceLastPrompt().GetSecondCount(), 0.0f);
        EXPECT_EQ(Duel->GetScore(0), test_case.Penalty) << test_case.SequenceKind;
        EXPECT_EQ(Duel->GetScore(1), test_case.Penalty) << test_case.SequenceKind;
        // Each missing player's grade shows a miss, outside lessons.
        for (INT32 player = 0; player < 2; ++player)
            if (test_case.Penalty > 0.0f)
            {
                EXPECT_EQ(Duel->GetDisplayTimer(player).GetSecondCount(), 0.5f) << test_case.SequenceKind;
                EXPECT_EQ(Duel->GetGrade(player), GAME_ROLLING_MINI_GAME::GRADE_MISS);
            }
            else
                EXPECT_LE(Duel->GetDisplayTimer(player).GetSecondCount(), 0.0f);
    }
}

// Pausing must stop the speed, the prompts, the buttons and the prompt timer alike. After the
// pause one second brings the speed to 50 + 2 * 1 = 52, so the paused second was not saved up.
TEST_F(GameRollingMiniGame, NothingHappensWhileTheCombatIsPaused)
{
    StartDuel();
    Combat->SetPaused(true);
    Table().GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(true);
    Duel->Update(Table(), 1.0f);
    EXPECT_EQ(Cue(0).GetElementCount(), 0);
    EXPECT_EQ(Duel->GetSpeed(), 50.0f);
    EXPECT_EQ(Duel->GetLastButtonCode(0), 0);
    EXPECT_EQ(Duel->GetTimeSinceLastPrompt().GetSecondCount(), 0.0f);
    Combat->SetPaused(false);
    Duel->Update(Table(), 1.0f);
    EXPECT_EQ(Duel->GetSpeed(), 52.0f);
    EXPECT_EQ(Cue(0).GetElementCount(), 1);
}

// Both scores lose half the larger score per second. The first half second takes 0.5 * 30 * 0.5 =
// 7.5 from each; the second takes 5.625, which would push 2.5 below zero, so it stops at 0. With
// one score at zero the decay ends, and 16.875 stays.
TEST_F(GameRollingMiniGame, BothPositiveScoresDecayByHalfTheLargerOne)
{
    StartDuel();
    FillCue(0);
    FillCue(1);
    Duel->SetScore(0, 30.0f);
    Duel->SetScore(1, 10.0f);
    Duel->Update(Table(), 0.5f);
    EXPECT_FLOAT_EQ(Duel->GetScore(0), 22.5f);
    EXPECT_FLOAT_EQ(Duel->GetScore(1), 2.5f);
    Duel->Update(Table(), 0.5f);
    EXPECT_FLOAT_EQ(Duel->GetScore(0), 16.875f);
    EXPECT_EQ(Duel->GetScore(1), 0.0f);
    Duel->Update(Table(), 0.5f);
    EXPECT_FLOAT_EQ(Duel->GetScore(0), 16.875f);
}

// The lead has to exceed the margin of 100, so exactly 100 does not win. Once the duel is finished
// any lead above zero is enough for HasWon, but the stored winner no longer changes.
TEST_F(GameRollingMiniGame, ALeadAboveTheMarginWinsAndFinishingComparesWithZero)
{
    StartDuel();
    Duel->SetScore(0, 100.0f);
    EXPECT_FALSE(Duel->HasWon(0));
    Duel->SetScore(0, 100.5f);
    EXPECT_TRUE(Duel->HasWon(0));
    Duel->SetScore(0, 0.0f);
    Duel->SetScore(1, 100.5f);
    FillCue(0);
    FillCue(1);
    // Hidden by hand, like the cues that Start hides, to show that finishing brings all of them
    // back and not just the duel's two.
    GAME_HUD_PANEL::GetInstance().SetRollingCueShown(0, false);
    Duel->Update(Table(), 0.0f);
    EXPECT_EQ(Duel->GetWinnerIndex(), 1);
    EXPECT_FALSE(Duel->IsRunning());
    EXPECT_EQ(Duel->GetMatch(), nullptr);
    EXPECT_EQ(Cue(0).GetElementCount(), 0);
    for (INT32 index = 0; index < GAME_HUD_PANEL::ROLLING_CUE_COUNT; ++index)
        EXPECT_TRUE(GAME_HUD_PANEL::GetInstance().IsRollingCueShown(index)) << index;

    // A finished duel names any leader; a second Finish keeps the winner.
    Duel->SetScore(0, 0.5f);
    Duel->SetScore(1, 0.0f);
    EXPECT_TRUE(Duel->HasWon(0));
    Duel->Finish();
    EXPECT_EQ(Duel->GetWinnerIndex(), 1);

    // Finishing at the end of the time names the leader, or nobody.
    StartDuel();
    Duel->SetScore(1, 3.0f);
    Duel->Finish();
    EXPECT_EQ(Duel->GetWinnerIndex(), 1);
    StartDuel();
    Duel->Finish();
    EXPECT_EQ(Duel->GetWinnerIndex(), -1);
}

// GetAIButton answers with a button code, or 0 for no press, and draws a new target each time it
// presses. Level 2 has no deviation, so the new target is 0.3 again, which is how the test sees
// that a draw took place.
TEST_F(GameRollingMiniGame, TheComputerPressesWhenItsTargetIsReached)
{
    StartDuel();
    Duel->SetAIControlled(true, 2);
    EXPECT_TRUE(Duel->IsAIControlled());
    EXPECT_FLOAT_EQ(Duel->GetAIMean(), 0.3f);
    EXPECT_FLOAT_EQ(Duel->GetAITarget(), 0.3f);

    ActivePrompt(1, 5, 0.5f);
    EXPECT_EQ(Duel->GetAIButton(), 0) << "0.3 is not above 0.45";
    ActivePrompt(1, 5, 0.3f);
    Duel->SetAITarget(0.7f);
    EXPECT_EQ(Duel->GetAIButton(), 3) << "code 5 expects the hip";
    EXPECT_FLOAT_EQ(Duel->GetAITarget(), 0.3f) << "drawn again";
    ActivePrompt(1, 5, 0.3f).SetFlag(CUE::ACTIVE_WINDOW_BIT, false);
    EXPECT_EQ(Duel->GetAIButton(), 0);

    // A target outside 0 to 1 makes the computer press button 1 even though the prompt's window is
    // closed and code 5 expects button 3. This is how a random draw can turn into a mistake.
    for (REAL32 target : {-0.1f, 1.5f})
    {
        Duel->SetAITarget(target);
        EXPECT_EQ(Duel->GetAIButton(), 1) << target;
        EXPECT_FLOAT_EQ(Duel->GetAITarget(), 0.3f) << target;
    }

    // Through the step: the computer's press is handled as player two's.
    ActivePrompt(1, 7, 0.1f);
    FillCue(0);
    FillCue(1);
    Duel->Update(Table(), 0.0f);
    EXPECT_EQ(Duel->GetLastButtonCode(1), 7);
    EXPECT_NEAR(Duel->GetScore(1), 16.2f, 1e-4f);
    EXPECT_EQ(Duel->GetAIButton(), 0) << "already pressed";

    // The draw is the mean plus the deviation times a Gaussian value.
    MATH_RANDOMIZER::GetInstance()->SetSeed(77);
    Duel->SetAILevel(3);
    MATH_RANDOMIZER reference;
    reference.SetSeed(77);
    EXPECT_FLOAT_EQ(Duel->GetAITarget(), reference.GetGaussianRandomReal(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(Duel->GetAIDeviation(), 0.25f);
}

// A press hides the text and leaves the grade pending; the next UpdateDisplay shows it and plays
// its sound. The first case uses a wrong button, so it shows a miss in spite of its good ratio.
TEST_F(GameRollingMiniGame, TheDisplayShowsEachGradeOnceWithItsSound)
{
    struct CASE
    {
        REAL32 Ratio;
        INT32 Pressed;
        const char *Label;
        const char *Sound;
        REAL32 Volume;
    } cases[] = {
        {0.1f, 3, "Minigame_event_miss", "interface_back", 0.2f},
        {0.6f, 2, "Minigame_event_bad", "timing_bad", 1.0f},
        {0.3f, 2, "Minigame_event_average", "timing_great", 1.0f},
        {0.1f, 2, "Minigame_event_good", "timing_perfect", 1.0f},
    };
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    DISPLAY_TEXT_BOX &text = *hud.FindTextBox(PRIMITIVE_NAME("TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_ONE"));
    for (const CASE &test_case : cases)
    {
        StartDuel();
        text.ItIsVisible = true;
        MATH_VECTOR_2 top_left, bottom_right;
        text.GetLocalPixelRectangle(top_left, bottom_right);
        ActivePrompt(0, 2, test_case.Ratio);
        Duel->OnButton(0, test_case.Pressed);
        EXPECT_FALSE(text.ItIsVisible);
        Duel->UpdateDisplay(hud);
        // The second call shows that the sound is not repeated while the same grade is on display.
        Duel->UpdateDisplay(hud);
        EXPECT_TRUE(text.ItIsVisible);
        EXPECT_TRUE(text.TextLabel == PRIMITIVE_NAME(test_case.Label)) << text.TextLabel.GetNameCharacters();
        ASSERT_EQ(Duel->Sounds.size(), 1u) << test_case.Label;
        EXPECT_EQ(Duel->Sounds[0].first, test_case.Sound);
        EXPECT_EQ(Duel->Sounds[0].second, test_case.Volume);
        MATH_VECTOR_2 new_top_left, new_bottom_right;
        text.GetLocalPixelRectangle(new_top_left, new_bottom_right);
        EXPECT_FLOAT_EQ(new_top_left.X, top_left.X);
        EXPECT_FLOAT_EQ(new_bottom_right.X, bottom_right.X);
        // Showing the text moves it vertically to a band of 50 pixels centred on 300, while its
        // left and right edges stay where they were.
        EXPECT_NEAR(new_top_left.Y, 275.0f, 1e-3f);
        EXPECT_NEAR(new_bottom_right.Y, 325.0f, 1e-3f);
    }
    // One second outlasts the display timer of 0.5, so the next UpdateDisplay hides the text.
    Duel->Update(Table(), 1.0f);
    Duel->UpdateDisplay(hud);
    EXPECT_FALSE(text.ItIsVisible);
}

// Progress is the score over the margin times the bar's count: 30 / 100 * 200 = 60. The combat's
// display value follows it and also keeps the change from the last update, 80 - 60 = 20.
TEST_F(GameRollingMiniGame, TheBarsShowTheScoresOverTheMarginOutsideLessons)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    DISPLAY_PROGRESS_BAR &bar = *hud.FindProgressBar(PRIMITIVE_NAME("PROGRESSBAR_SCORE_BAR_PLAYER_TWO"));
    bar.ProgressCount = 200.0f;
    // A bar of 200 pixels from x 100.
    bar.SetScreenRectangle(MATH_VECTOR_2(100.0f, 200.0f), MATH_VECTOR_2(300.0f, 220.0f));
    bar.UpdateLayout();
    bar.GetLocalPixelRectangle(bar.TopLeft, bar.BottomRight);
    StartDuel();
    Duel->SetScore(1, 30.0f);
    Duel->UpdateDisplay(hud);
    EXPECT_FLOAT_EQ(bar.Progress, 60.0f);
    EXPECT_FLOAT_EQ(Combat->GetDisplayValue(3), 60.0f);
    Duel->SetScore(1, 40.0f);
    Duel->UpdateDisplay(hud);
    EXPECT_FLOAT_EQ(Combat->GetDisplayValue(3), 80.0f);
    EXPECT_FLOAT_EQ(Combat->GetDisplayValueChange(3), 20.0f);
    // Progress itself is not limited and becomes 300, but the drawn rectangle ends at the bar's
    // right edge, x 300 on a width of 640.
    Duel->SetScore(1, 150.0f);
    Duel->UpdateDisplay(hud);
    EXPECT_FLOAT_EQ(bar.LocalToWorldBoundingRectangle.Value.Maximum.X, 300.0f / 640.0f)
        << "a score past the margin fills the bar";

    Application.GetLevel().SetSequenceCombatKind(2);
    Duel->SetScore(1, 10.0f);
    Duel->UpdateDisplay(hud);
    EXPECT_FLOAT_EQ(bar.Progress, 300.0f) << "lessons leave the bars";
}

// The three arrays run in parallel, one entry per prompt. Each step takes the next entry for
// player one, and the third step wraps back to the first, so the codes are 4, 7, 4 and the
// position ends at 1 while the issued count goes on to 3. The technique index 17 from the ground
// state is replaced by 38 on both cues.
TEST_F(GameRollingMiniGame, ALessonSequenceFeedsPlayerOneAndWraps)
{
    StartDuel();
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> codes;
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> durations, delays;
    codes.AppendItem(4).AppendItem(7);
    durations.AppendItem(PRIMITIVE_TIME(1.0f)).AppendItem(PRIMITIVE_TIME(2.0f));
    delays.AppendItem(PRIMITIVE_TIME(0.5f)).AppendItem(PRIMITIVE_TIME(0.25f));
    Duel->SetSequence(codes, durations, delays, 3);
    EXPECT_TRUE(Duel->IsInSequenceMode());
    EXPECT_EQ(Duel->GetSequenceValue(), 3);
    for (INT32 step = 0; step < 3; ++step)
        Duel->Update(Table(), 0.0f);
    const CUE &cue = Cue(0);
    ASSERT_EQ(cue.GetElementCount(), 3);
    const INT32 expected_codes[] = {4, 7, 4};
    for (INT32 index = 0; index < 3; ++index)
        EXPECT_EQ(const_cast<CUE &>(cue).GetElement(index).Code, expected_codes[index]) << index;
    EXPECT_EQ(const_cast<CUE &>(cue).GetElement(1).Duration, 2.0f);
    EXPECT_EQ(const_cast<CUE &>(cue).GetElement(1).Delay, 0.25f);
    EXPECT_EQ(Duel->GetIssuedPromptCount(), 3);
    EXPECT_EQ(Duel->GetSequencePosition(), 1);
    EXPECT_EQ(Duel->GetLastGeneratedCode(0), 4);
    EXPECT_EQ(cue.GetTechniqueIndex(), 38);
    EXPECT_EQ(Cue(1).GetTechniqueIndex(), 38);
    EXPECT_EQ(Cue(1).GetElementCount(), 3) << "player two keeps random prompts";

    // End drops the sequence as well as the prompts, so a later duel does not continue the lesson.
    Duel->End();
    EXPECT_FALSE(Duel->IsInSequenceMode());
    EXPECT_EQ(Duel->GetSequenceLength(), 0);
    EXPECT_EQ(Cue(0).GetElementCount(), 0);
}
