// The in-bout HUD on its layout: scores, round marks, timing grades, the fade, the timed message,
// lens flares and highlights, the cue area, the window bars and the demo caption.

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_technique_score_manager.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/game_hud_test_layout.h"
#include "COMMON/PRESENTATION/game_glowing_element.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The grade limits at 20, 40, 60, 80 and 95 percent, treatment durations of a second and the
// thresholds of level 2.
const char *const HUD_RULES = "define\n"
                              "    ComputeScore\n"
                              "        MessageQualityThresholdPercentageBad = 20.0\n"
                              "        MessageQualityThresholdPercentageGood = 40.0\n"
                              "        MessageQualityThresholdPercentageGreat = 60.0\n"
                              "        MessageQualityThresholdPercentageSuperb = 80.0\n"
                              "        MessageQualityThresholdPercentagePerfect = 95.0\n"
                              "        TechnicalScoreTreatmentDuration = 1.0\n"
                              "        StaminaScoreTreatmentDuration = 1.0\n"
                              "        Level2\n"
                              "            YukoQualityThreshold = 10.0\n"
                              "            WazaAriQualityThreshold = 20.0\n"
                              "            IpponQualityThreshold = 30.0\n"
                              "            MaximumScoreInProgressBar = 40.0\n";

// The HUD takes its texts as FOREIGN_TEXT, so plain literals go through PRIMITIVE_TEXT first.
FOREIGN_TEXT WideHudText(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(PRIMITIVE_TEXT(characters));
    return text;
}

// The way back to plain characters lets the tests compare with ordinary literals and print
// readable text when a comparison fails.
std::string NarrowHudText(const FOREIGN_TEXT &text)
{
    PRIMITIVE_TEXT narrow;
    text.CopyToText(narrow);
    return narrow.GetCharacters();
}

// A HUD set up on the game's layout with the rules above; the frame clock, when there is one,
// takes each step as the HUD's own.
class GameHudPanel : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        WriteRules(HUD_RULES);
        // The advisor is a singleton that remembers the events it was told. Removing it here and
        // in TearDown keeps one test's events out of the next.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Layout = std::make_unique<GAME_HUD_TEST_LAYOUT>(Files);
        Hud = GAME_HUD_TEST_LAYOUT::MakeSetUpHud();
        // There may be no main frame clock, so its step is saved, set and restored only behind
        // this check.
        if (VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock())
            SavedClockStep = clock->TimeStep;
    }
    void TearDown() override
    {
        if (VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock())
            clock->TimeStep = SavedClockStep;
        // The HUD goes before the layout it was set up on, the reverse of the order in SetUp.
        Hud = nullptr;
        Layout.reset();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        INFORMATION_TEST::TearDown();
    }

    // One frame of the seconds.
    void Step(REAL32 seconds)
    {
        // The global clock and the argument of Update get the same step, so code reading either
        // one sees the same time pass.
        if (VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock())
            clock->TimeStep = PRIMITIVE_TIME(seconds);
        Hud->Update(PRIMITIVE_TIME(seconds));
    }
    DISPLAY_TEXT_BOX &Text(const char *name)
    {
        // A missing box is reported with EXPECT, since ASSERT cannot be used in a function that
        // returns a value. The shared empty box then lets the test run on without a null
        // dereference.
        DISPLAY_TEXT_BOX *text = Hud->FindTextBox(PRIMITIVE_NAME(name));
        EXPECT_NE(text, nullptr) << name;
        static DISPLAY_TEXT_BOX none;
        return text != nullptr ? *text : none;
    }
    std::string TextOf(const char *name) { return NarrowHudText(Text(name).LiteralText); }
    // The centre of the control, in pixels.
    static MATH_VECTOR_2 CentreOf(const DISPLAY_CONTROL &control)
    {
        MATH_VECTOR_2 top_left, bottom_right;
        // Tests compare positions in screen pixels, so the centre is the midpoint of the rectangle
        // the HUD reports and not the control's own layout values.
        GAME_HUD_PANEL::GetScreenRectangle(control, top_left, bottom_right);
        return MATH_VECTOR_2(0.5f * (top_left.X + bottom_right.X), 0.5f * (top_left.Y + bottom_right.Y));
    }

    std::unique_ptr<GAME_HUD_TEST_LAYOUT> Layout;
    COUNTED_REF_TO_<GAME_HUD_PANEL> Hud;
    PRIMITIVE_TIME SavedClockStep;
};
} // namespace

TEST_F(GameHudPanel, TheScoreShowsTheCountsAndASevenOnThePenaltyLevelsTextOnly)
{
    // The order of the names is the order of the levels: the index equals the number of penalties
    // less one.
    const char *const penalty_names[4] = {"TEXT_PENALTY_P1_SHIDO", "TEXT_PENALTY_P1_CHUI",
                                          "TEXT_PENALTY_P1_KEIKOKU", "TEXT_PENALTY_P1_HONSOKUMAKE"};
    // Penalties given, and the text that carries the mark (-1 none).
    const struct
    {
        INT32 Penalties;
        INT32 Marked;
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}};
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(test_case.Penalties);
        GAME_JUDOKA_SCORE score;
        for (INT32 penalty = 0; penalty < test_case.Penalties; ++penalty)
            score.AddPenalty(0, 0);
        score.AddWazaAri(0);
        Hud->ShowScore(score);
        // All four texts are checked each time because the mark moves up and does not pile up:
        // with three penalties only the third text holds the 7. A fifth penalty leaves it on the
        // fourth.
        for (INT32 index = 0; index < 4; ++index)
            EXPECT_EQ(TextOf(penalty_names[index]), index == test_case.Marked ? "7" : "")
                << penalty_names[index];
        EXPECT_EQ(TextOf("TEXT_PENALTY_P2_SHIDO"), "");
        // The expected counts are read from the score object, so the test states only that the HUD
        // shows what the score holds, whatever a penalty does to the other player's counts.
        EXPECT_EQ(TextOf("TEXT_SCORE_P1_WAZA_ARI"), std::to_string(score.GetWazaAriCount(0)));
        EXPECT_EQ(TextOf("TEXT_SCORE_P2_KOKA"), std::to_string(score.GetKokaCount(1)));
        EXPECT_EQ(TextOf("TEXT_SCORE_P2_YUKO"), std::to_string(score.GetYukoCount(1)));
    }
    // A new bout empties them all.
    Hud->SetPlayerNames(WideHudText("Ann"), WideHudText("Bob"));
    // A reset leaves the texts empty and does not write zeros, and it clears the player names
    // along with the counts.
    Hud->ResetScores();
    EXPECT_EQ(TextOf("TEXT_SCORE_P1_WAZA_ARI"), "");
    EXPECT_EQ(TextOf("TEXT_PENALTY_P1_HONSOKUMAKE"), "");
    EXPECT_EQ(TextOf("TEXT_PLAYER_ONE_DYN"), "");
}

TEST_F(GameHudPanel, RoundMarksShowTheRoundsWonThenTheRoundsToWin)
{
    // Each round won is a 9 and each round still needed an 8, where the need is half the round
    // count rounded down plus one. Five rounds need three, so one win gives 988; three rounds need
    // two, so three wins give 999 with no 8 left.
    const struct
    {
        INT32 RoundCount, Won;
        const char *Marks;
    } cases[] = {{3, 1, "98"}, {1, 0, "8"}, {3, 0, "88"}, {3, 2, "99"}, {3, 3, "999"}, {5, 1, "988"}};
    Hud->SetRoundTextsVisible(true);
    for (const auto &test_case : cases)
    {
        Hud->SetRoundCount(test_case.RoundCount);
        Hud->SetRoundsWon(test_case.Won, 0);
        Hud->UpdateRoundTexts();
        EXPECT_EQ(TextOf("TEXT_ROUND_P1"), test_case.Marks) << test_case.RoundCount << " " << test_case.Won;
    }
    // Hidden round texts are left as they are.
    Hud->SetRoundTextsVisible(false);
    EXPECT_FALSE(Text("TEXT_ROUND_P1").ItIsVisible);
    Hud->SetRoundsWon(0, 0);
    Hud->UpdateRoundTexts();
    // With no rounds won out of five a refresh would have written 888, so the old 988 shows that
    // the hidden text was skipped.
    EXPECT_EQ(TextOf("TEXT_ROUND_P1"), "988");
}

TEST_F(GameHudPanel, ATimingIsGradedByTheLimitsItExceeds)
{
    const RASTER_RGBA_REAL_PIXEL white(1.0f, 1.0f, 1.0f, 1.0f);
    const RASTER_RGBA_REAL_PIXEL orange(1.0f, 0.5f, 0.0f, 1.0f);
    const struct
    {
        const char *Name;
        INT32 Kind;
        // The quality is a fraction while the rules give percentages, so 0.2 stands exactly at the
        // bad limit of 20. A limit has to be exceeded: 0.8 still gets size 45, and 0.95 gets 55
        // without being a perfect.
        REAL32 Quality;
        REAL32 TargetSize;
        bool ItIsOrange, ItIsPerfect, ItIsPoor;
    } cases[] = {{"awful", 1, 0.0f, 30.0f, false, false, true},
                 {"at the bad limit", 1, 0.2f, 30.0f, false, false, true},
                 {"bad", 1, 0.21f, 30.0f, false, false, true},
                 {"good", 1, 0.41f, 40.0f, false, false, false},
                 {"great at the superb limit", 1, 0.8f, 45.0f, false, false, false},
                 {"superb at the perfect limit", 1, 0.95f, 55.0f, true, false, false},
                 {"perfect", 1, 0.96f, 70.0f, true, true, false},
                 {"a miss", 15, 0.99f, 30.0f, false, false, true},
                 {"a negative quality", 1, -0.5f, 30.0f, false, false, true}};
    GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // The last grade runs out first.
        Step(2.0f);
        EXPECT_FALSE(Hud->IsPerfectShown(1));
        // Without this reset an event raised by an earlier row would still count as having
        // occurred and hide a missing one.
        advisor.Reset();
        Hud->ShowTimingGrade(test_case.Kind, test_case.Quality, 1);
        const GAME_HUD_PANEL::GRADE_ANIMATION &animation = Hud->GetGradeAnimation(1);
        EXPECT_EQ(animation.TargetSize, test_case.TargetSize);
        // The text starts at size 10 for any grade; only the size it grows to depends on the
        // grade.
        EXPECT_EQ(animation.Size, 10.0f);
        EXPECT_EQ(animation.Color, test_case.ItIsOrange ? orange : white);
        EXPECT_EQ(animation.Timer, 1.5f);
        EXPECT_EQ(Hud->IsPerfectShown(1), test_case.ItIsPerfect);
        // Event 11 goes with a perfect and event 12 with the three lowest grades, a miss and a
        // negative quality. Size 40 and up without a perfect raises neither.
        EXPECT_EQ(advisor.HasEventOccurred(11, 1), test_case.ItIsPerfect);
        EXPECT_EQ(advisor.HasEventOccurred(12, 1), test_case.ItIsPoor);
        EXPECT_FALSE(advisor.HasEventOccurred(12, 0));
        ASSERT_NE(Hud->GetTimingGradeText(1), nullptr);
        EXPECT_TRUE(Hud->GetTimingGradeText(1)->ItIsVisible);
    }
    // The text grows towards its size and fades over the display time, then goes.
    Hud->ShowTimingGrade(1, 1.0f, 1);
    Step(0.75f);
    // A perfect grows from 10 to 70 in 1.5 seconds, that is 40 a second, so it stands at 40 after
    // 0.75 seconds. The second step uses up the timer and hides the text.
    EXPECT_FLOAT_EQ(Hud->GetGradeAnimation(1).Size, 10.0f + 60.0f / 1.5f * 0.75f);
    EXPECT_TRUE(Hud->IsPerfectShown(1));
    Step(0.75f);
    EXPECT_FALSE(Hud->GetTimingGradeText(1)->ItIsVisible);
    EXPECT_FALSE(Hud->IsPerfectShown(1));
}

TEST_F(GameHudPanel, AFadeOutCoversTheScreenAndStaysAFadeInUncoversItAndHidesThePanel)
{
    DISPLAY_PANEL &panel = *Hud->GetFadePanel();
    EXPECT_FALSE(panel.ItIsVisible);
    Hud->FadeOut(PRIMITIVE_TIME(0.5f));
    EXPECT_TRUE(panel.ItIsVisible);
    EXPECT_EQ(panel.PanelColor.Alpha, 0.0f);
    Step(0.25f);
    // The alpha is the share of the duration that has passed: 0.25 of 0.5 seconds gives half
    // cover.
    EXPECT_FLOAT_EQ(panel.PanelColor.Alpha, 0.5f);
    EXPECT_TRUE(Hud->IsFading());
    Step(0.25f);
    EXPECT_FLOAT_EQ(panel.PanelColor.Alpha, 1.0f);
    // The end of the fade and the visibility of the panel are separate: the fade is over, yet the
    // panel has to stay to keep the screen covered.
    EXPECT_FALSE(Hud->IsFading());
    EXPECT_TRUE(panel.ItIsVisible) << "the covered screen stays covered";
    Step(1.0f);
    EXPECT_TRUE(panel.ItIsVisible);

    Hud->FadeIn(PRIMITIVE_TIME(0.5f));
    EXPECT_FLOAT_EQ(panel.PanelColor.Alpha, 1.0f) << "a fade-in starts covered";
    Step(0.5f);
    EXPECT_FLOAT_EQ(panel.PanelColor.Alpha, 0.0f);
    EXPECT_FALSE(panel.ItIsVisible);
    // The fade level ends at 1 here although the alpha is 0, so it measures how far the fade has
    // run and not how much is covered.
    EXPECT_EQ(Hud->GetFadeLevel(), 1.0f);

    // A duration of zero must not be divided by; the fade goes straight to its end state, full
    // cover.
    Hud->FadeOut(PRIMITIVE_TIME(0.0f));
    EXPECT_FALSE(Hud->IsFading()) << "no duration ends at once";
    EXPECT_EQ(panel.PanelColor.Alpha, 1.0f);
}

TEST_F(GameHudPanel, ATimedMessageClearsOnceItsStepsAddUpToItsTime)
{
    Hud->ShowTimedMessage(WideHudText("Hajime"), PRIMITIVE_TIME(2.0f));
    EXPECT_EQ(TextOf("TEXT_MESSAGE"), "Hajime");
    EXPECT_TRUE(Hud->ShowsOwnMessage());
    // Three steps of 0.5 make 1.5 seconds, short of the 2. The fourth lands exactly on the time,
    // and reaching it is enough to clear the text.
    for (INT32 frame = 0; frame < 3; ++frame)
        Step(0.5f);
    EXPECT_EQ(TextOf("TEXT_MESSAGE"), "Hajime");
    Step(0.5f);
    EXPECT_EQ(TextOf("TEXT_MESSAGE"), "");
    EXPECT_FALSE(Hud->ShowsOwnMessage());
}

TEST_F(GameHudPanel, LensFlaresSitOnTheirBarsAndFlashOneAfterTheOther)
{
    // Flares that belong to the same bar share one centre, as 4 and 5, 6 and 7 or 8 and 9 do.
    const struct
    {
        INT32 Flare;
        REAL32 X, Y;
    } centres[] = {{0, 260.0f, 340.0f}, {4, 260.0f, 410.0f}, {5, 260.0f, 410.0f}, {6, 380.0f, 340.0f},
                   {7, 380.0f, 340.0f}, {8, 380.0f, 375.0f}, {9, 380.0f, 375.0f}, {11, 380.0f, 410.0f}};
    for (const auto &centre : centres)
    {
        EXPECT_EQ(Hud->GetLensFlareCentre(centre.Flare), MATH_VECTOR_2(centre.X, centre.Y)) << centre.Flare;
        EXPECT_FALSE(Hud->GetLensFlare(centre.Flare)->ItIsVisible);
    }
    // Flashing bar 3 starts flares 6 and 7 together. A negative timer serves as the delay of the
    // second, which stays transparent until it has climbed to zero.
    Hud->FlashBar(3);
    EXPECT_EQ(Hud->GetLensFlareTimer(6), 0.0f);
    EXPECT_FLOAT_EQ(Hud->GetLensFlareTimer(7), -0.16f);
    EXPECT_TRUE(Hud->GetHighlight(3)->ItIsVisible);
    Step(0.1f);
    // A flare brightens for 0.33 seconds and then fades at 1.5151515 a second. At 0.1 seconds that
    // gives 0.1 / 0.33, about 0.303; at 0.5 seconds it gives 1 less 0.17 times the rate, about
    // 0.742.
    EXPECT_NEAR(Hud->GetLensFlare(6)->PanelColor.Alpha, 0.3030303f, 1e-5f);
    EXPECT_NEAR(CentreOf(*Hud->GetLensFlare(6)).X, 380.0f, 1e-3f);
    EXPECT_EQ(Hud->GetLensFlare(7)->PanelColor.Alpha, 0.0f) << "the second waits its turn";
    EXPECT_FLOAT_EQ(Hud->GetHighlightValue(3), 0.85f);
    Step(0.4f);
    EXPECT_NEAR(Hud->GetLensFlare(6)->PanelColor.Alpha, 1.0f - 1.5151515f * (0.5f - 0.33f), 1e-5f);
    Step(0.2f);
    EXPECT_FALSE(Hud->GetHighlight(3)->ItIsVisible) << "a highlight falls 1.5 a second";
    // After 0.7 seconds the highlight would be at 1 - 1.05, below zero. It is hidden instead, and
    // its value goes back to 1.
    EXPECT_EQ(Hud->GetHighlightValue(3), 1.0f);
    // A flare goes once its timer has run a second; the second one 0.16 s after the first.
    INT32 frames = 0;
    // The frame limit keeps the loop from running forever if the flare never goes out.
    while (Hud->GetLensFlare(6)->ItIsVisible && frames < 20)
    {
        Step(0.05f);
        ++frames;
    }
    // The tolerance covers one frame of 0.05 seconds, since the first flare can only end on a
    // frame boundary.
    EXPECT_NEAR(Hud->GetLensFlareTimer(7), 0.84f, 0.06f);
    EXPECT_TRUE(Hud->GetLensFlare(7)->ItIsVisible);
    for (INT32 frame = 0; frame < 4; ++frame)
        Step(0.05f);
    EXPECT_FALSE(Hud->GetLensFlare(7)->ItIsVisible);
}

TEST_F(GameHudPanel, TheCueAreaShowsWhenCuesAreDisplayedEnabledAndTheHudNotHidden)
{
    const struct
    {
        bool ItIsHidden, ItDisplaysCues, ItIsEnabled;
        bool ItShowsArea, ItShowsScoreBars;
    } cases[] = {{false, true, true, true, true},
                 {true, true, true, false, false},
                 {false, false, true, false, true},
                 {false, true, false, false, false}};
    DISPLAY_PROGRESS_BAR &score_bar =
        *Hud->FindProgressBar(PRIMITIVE_NAME("PROGRESSBAR_SCORE_BAR_PLAYER_ONE"));
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << test_case.ItIsHidden << test_case.ItDisplaysCues << test_case.ItIsEnabled);
        // Each row first puts everything on and shows a perfect, so there is something to drop and
        // no setting is carried over from the row before.
        Hud->SetHidden(false);
        Hud->SetCuesEnabled(true);
        Hud->SetVisualCuesDisplayed(true);
        Hud->ShowTimingGrade(1, 1.0f, 0);
        Hud->SetHidden(test_case.ItIsHidden);
        Hud->SetVisualCuesDisplayed(test_case.ItDisplaysCues);
        Hud->SetCuesEnabled(test_case.ItIsEnabled);
        EXPECT_EQ(Hud->IsCueAreaShown(), test_case.ItShowsArea);
        EXPECT_EQ(Hud->GetTechniqueText(0)->ItIsVisible, test_case.ItShowsArea);
        // The score bars do not simply follow the cue area: with the cues enabled but not
        // displayed the area goes and the bars stay, while disabling the cues or hiding the HUD
        // removes both.
        EXPECT_EQ(score_bar.ItIsVisible, test_case.ItShowsScoreBars);
        EXPECT_EQ(Hud->IsPerfectShown(0), test_case.ItShowsArea) << "a hidden area drops the grades";
    }
}

TEST_F(GameHudPanel, AHeldAnimationHoldsTheCuesPromptsWhereTheyAre)
{
    // A prompt of the duel's cue on the shown HUD moves towards its mark while the animation
    // runs, and stays where it is while it is held.
    Hud->Show();
    GAME_HUD_VIEW::ROLLING_CUE &cue = Hud->GetRollingVisualCue(2);
    cue.AddElement(1.2f, 0.4f, 3, 0);
    // The starting time is read from the cue and not assumed to equal the 1.2 passed in, so only
    // the change per step is tested.
    const REAL32 first_time = cue.GetFirstElement()->BestTime;
    Step(0.1f);
    const REAL32 moved_time = cue.GetFirstElement()->BestTime;
    EXPECT_NEAR(moved_time, first_time - 0.1f, 1e-4f);
    Hud->SetAdvisoryBarAnimationRunning(false);
    // Ten steps of 0.1 make a whole second, and the exact comparison afterwards allows no drift at
    // all.
    for (INT32 frame = 0; frame < 10; ++frame)
        Step(0.1f);
    EXPECT_EQ(cue.GetFirstElement()->BestTime, moved_time);
    Hud->SetAdvisoryBarAnimationRunning(true);
    Step(0.1f);
    // The prompt goes on from where it was held: it loses the 0.1 of this step and does not catch
    // up on the second that passed meanwhile.
    EXPECT_NEAR(cue.GetFirstElement()->BestTime, moved_time - 0.1f, 1e-4f);
    cue.Clear();
}

TEST_F(GameHudPanel, NoMoreThanFortyEightWindowBarsAreHandedOutBetweenTwoClears)
{
    for (INT32 index = 0; index < GAME_HUD_PANEL::TIMING_INTERVAL_COUNT; ++index)
        ASSERT_TRUE(
            Hud->AddTimingInterval(MATH_VECTOR_2(1.0f, 2.0f), MATH_VECTOR_2(0.0f, 0.0f), 1, 1.0f, 0.5f));
    // The request beyond the capacity is refused with false and leaves the count at 48; the bars
    // already handed out are not reused until the clear.
    EXPECT_FALSE(Hud->AddTimingInterval(MATH_VECTOR_2(1.0f, 2.0f), MATH_VECTOR_2(0.0f, 0.0f), 1, 1.0f, 0.5f));
    EXPECT_EQ(Hud->GetTimingIntervalCount(), 48);
    Hud->ClearTimingIntervals();
    EXPECT_EQ(Hud->GetTimingIntervalCount(), 0);
    EXPECT_TRUE(Hud->AddTimingInterval(MATH_VECTOR_2(1.0f, 2.0f), MATH_VECTOR_2(0.0f, 0.0f), 1, 1.0f, 0.5f));
}

TEST_F(GameHudPanel, TheDemoCaptionBlinksWhiteAndOrangeEveryEightTenths)
{
    DISPLAY_TEXT_BOX &demo = Text("TEXT_DEMO");
    Hud->SetDemoTextVisible(true);
    EXPECT_TRUE(demo.ItIsVisible);
    EXPECT_EQ(demo.FontColor, RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f));
    Step(0.4f);
    // Halfway through a blink the colour is the mean of white (1, 1, 1) and orange (1, 0.5, 0).
    // The same mean comes again 0.8 seconds later on the way back.
    EXPECT_EQ(demo.FontColor, RASTER_RGBA_REAL_PIXEL(1.0f, 0.75f, 0.5f, 1.0f));
    Step(0.4f);
    EXPECT_EQ(demo.FontColor, RASTER_RGBA_REAL_PIXEL(1.0f, 0.5f, 0.0f, 1.0f)) << "the colours swap";
    Step(0.4f);
    EXPECT_EQ(demo.FontColor, RASTER_RGBA_REAL_PIXEL(1.0f, 0.75f, 0.5f, 1.0f));
    Hud->SetDemoTextVisible(false);
    EXPECT_FALSE(demo.ItIsVisible);
}

// The button effects ---------------------------------------------------------------------------

TEST_F(GameHudPanel, APlainBurstPlaysItsElevenFramesAtFullSizeAFadingOneShrinksInAFifth)
{
    GAME_BUTTON_EXPLOSION_MANAGER &manager = Hud->GetExplosionManager();
    EXPECT_EQ(manager.GetFreeCount(), 100);
    Hud->StartExplosion(MATH_VECTOR_2(100.0f, 200.0f));
    ASSERT_EQ(manager.GetActiveCount(), 1);
    GAME_BUTTON_EXPLOSION &plain = manager.GetActiveExplosion(0);
    MATH_VECTOR_2 top_left, bottom_right;
    GAME_HUD_PANEL::GetScreenRectangle(*plain.Panel, top_left, bottom_right);
    // The burst is centred on its point and measures 128 by 64 pixels: left is 100 - 64 = 36 and
    // bottom is 200 + 32 = 232.
    EXPECT_NEAR(top_left.X, 36.0f, 1e-3f);
    EXPECT_NEAR(bottom_right.Y, 232.0f, 1e-3f);
    EXPECT_TRUE(plain.Panel->ItIsVisible);
    // At 25 frames a second 0.4 seconds is frame index 10, the eleventh and last picture, so the
    // burst is still active. A further 0.04 seconds takes it past the end.
    manager.Update(PRIMITIVE_TIME(0.4f));
    EXPECT_EQ(manager.GetActiveCount(), 1);
    EXPECT_EQ(plain.GetScale(), 1.0f);
    manager.Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(manager.GetActiveCount(), 0) << "11 frames at 25 a second";
    EXPECT_FALSE(plain.Panel->ItIsVisible);
    EXPECT_EQ(manager.GetFreeCount(), 100);

    Hud->StartFadingExplosion(MATH_VECTOR_2(100.0f, 200.0f));
    GAME_BUTTON_EXPLOSION &fading = manager.GetActiveExplosion(0);
    manager.Update(PRIMITIVE_TIME(0.1f));
    // Half of the 0.2 seconds leaves half the scale, which makes the width 64 instead of 128.
    EXPECT_FLOAT_EQ(fading.GetScale(), 0.5f);
    GAME_HUD_PANEL::GetScreenRectangle(*fading.Panel, top_left, bottom_right);
    EXPECT_NEAR(bottom_right.X - top_left.X, 64.0f, 1e-3f);
    manager.Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(manager.GetActiveCount(), 0);
}

TEST_F(GameHudPanel, AnEmptyPoolSkipsTheBurst)
{
    // The pool holds 100 bursts, so the last of these calls finds it empty and has no effect.
    // Resetting the rolling elements then brings all the active bursts back.
    for (INT32 index = 0; index < 101; ++index)
        Hud->StartExplosion(MATH_VECTOR_2(10.0f, 10.0f));
    EXPECT_EQ(Hud->GetExplosionManager().GetActiveCount(), 100);
    EXPECT_EQ(Hud->GetExplosionManager().GetFreeCount(), 0);
    Hud->ResetRollingElements();
    EXPECT_EQ(Hud->GetExplosionManager().GetFreeCount(), 100);
}

TEST_F(GameHudPanel, TheGlowingCursorIsPlacedAroundItsPointAndTakesOnlyAnAlpha)
{
    COUNTED_REF_TO_<GAME_GLOWING_ELEMENT> element(new GAME_GLOWING_ELEMENT);
    element->Initialize(*Hud);
    element->PlaceCentred(MATH_VECTOR_2(50.0f, 60.0f), 0.0f);
    MATH_VECTOR_2 top_left, bottom_right;
    GAME_HUD_PANEL::GetScreenRectangle(*element->CursorPanel, top_left, bottom_right);
    EXPECT_NEAR(bottom_right.Y - top_left.Y, 0.0f, 1e-3f);
    EXPECT_EQ(element->Height, 0.0f);
    GAME_HUD_PANEL::GetScreenRectangle(*element->GlowPanel, top_left, bottom_right);
    // The glow keeps 10 pixels of height around a cursor that has none, so the two panels have to
    // be measured separately.
    EXPECT_NEAR(bottom_right.Y - top_left.Y, 10.0f, 1e-3f);
    EXPECT_NEAR(bottom_right.X - top_left.X, 24.0f, 1e-3f);
    element->PlaceCentred(MATH_VECTOR_2(50.0f, 60.0f), 1.0f);
    EXPECT_EQ(element->Height, 32.0f);
    // The colour passed in differs from both panels in red, green and blue, so the check shows
    // that only the 0.4 is taken over: the cursor stays orange and the glow white.
    element->SetAlpha(RASTER_RGBA_REAL_PIXEL(0.2f, 0.9f, 0.3f, 0.4f));
    EXPECT_EQ(element->CursorPanel->PanelColor, RASTER_RGBA_REAL_PIXEL(1.0f, 0.5f, 0.0f, 0.4f));
    EXPECT_EQ(element->GlowPanel->PanelColor, RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 0.4f));
}

TEST_F(GameHudPanel, AFadingGlyphFadesThenGoesBackToItsPool)
{
    GAME_ANIMATED_BUTTON_MANAGER &manager = Hud->GetAnimatedButtonManager();
    const struct
    {
        REAL32 Duration;
        INT32 FramesToGo;
    } cases[] = {{0.0f, 1}, {0.2f, 2}};
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(test_case.Duration);
        GAME_ROLLING_VISUAL_CUE_ELEMENT element;
        // The code is the same number the glyph is taken with on the next line, so the element and
        // its glyph agree.
        element.Code = 3;
        element.DisplayPanel = Hud->TakeDisplayPanel(3);
        ASSERT_FALSE(element.DisplayPanel.IsNull());
        DISPLAY_TEXT_BOX &glyph = *element.DisplayPanel;
        Hud->FadeOutElement(element, PRIMITIVE_TIME(test_case.Duration));
        EXPECT_TRUE(element.Fading);
        // The element gives up its own reference, as a cue dropping the prompt would. The glyph
        // has to finish its fade without it.
        element.DisplayPanel = nullptr;
        INT32 frames = 0;
        while (manager.GetFadingElementCount() != 0 && frames < 10)
        {
            manager.Update(PRIMITIVE_TIME(0.1f));
            ++frames;
            // Visibility is checked only while the fade is running, because the update that ends
            // it also hides the glyph.
            if (manager.GetFadingElementCount() != 0)
            {
                EXPECT_TRUE(glyph.ItIsVisible);
            }
        }
        EXPECT_EQ(frames, test_case.FramesToGo);
        EXPECT_FALSE(glyph.ItIsVisible);
    }
    // Every glyph came back: the pool hands out all fifteen.
    INT32 taken = 0;
    std::vector<DISPLAY_TEXT_BOX_REF> glyphs;
    // The vector keeps each glyph taken, so none can return to the pool during the count. The loop
    // allows one more than the capacity of fifteen: a glyph lost in the fades gives a smaller
    // count, a glyph too many a larger one.
    while (taken < 16 && !(glyphs.emplace_back(Hud->TakeDisplayPanel(3))).IsNull())
        ++taken;
    EXPECT_EQ(taken, GAME_ROLLING_BUTTON_DISPENSER::CAPACITY);
    EXPECT_TRUE(Hud->TakeDisplayPanel(0).IsNull());
}

// The score displays ---------------------------------------------------------------------------

TEST_F(GameHudPanel, TheGradeOfATotalStaysBelowAThresholdItEquals)
{
    const GAME_SCORE_THRESHOLDS thresholds = GAME_SCORE_THRESHOLDS::Read(2);
    EXPECT_EQ(thresholds.Yuko, 10.0f) << "read from \"Level2\"";
    EXPECT_EQ(thresholds.Maximum, 40.0f);
    EXPECT_EQ(GAME_SCORE_THRESHOLDS::Read(1).Ippon, 0.0f) << "an absent key reads 0";
    // A total above zero is worth at least grade 1, and each threshold it exceeds adds one: 10
    // stays at 1 while 10.5 gives 2. Zero and negative totals give 0.
    const struct
    {
        REAL32 Total;
        INT32 Grade;
    } cases[] = {{-1.0f, 0}, {0.0f, 0},  {5.0f, 1},  {10.0f, 1}, {10.5f, 2},
                 {20.0f, 2}, {25.0f, 3}, {30.0f, 3}, {31.0f, 4}};
    for (const auto &test_case : cases)
        EXPECT_EQ(thresholds.GetGrade(test_case.Total), test_case.Grade) << test_case.Total;
}

TEST_F(GameHudPanel, TheScoreBarsAreColouredAndMarkedOnTheirMovingEdges)
{
    GAME_SCORE_PROGRESS_BARS &bars = Hud->GetScoreProgressBars();
    ASSERT_FALSE(bars.PlayerTwoBar.IsNull());
    EXPECT_EQ(bars.PlayerTwoBar->PanelColor,
              RASTER_RGBA_REAL_PIXEL(52.0f / 255.0f, 106.0f / 255.0f, 157.0f / 255.0f, 1.0f));
    EXPECT_EQ(bars.PlayerOneDelimiters[1]->PanelColor.Alpha, 0.7f);
    Hud->SetScoreLevel(2);
    // These are the level 2 thresholds of the rules text at the top; the two have to be changed
    // together.
    const REAL32 thresholds[3] = {10.0f, 20.0f, 30.0f};
    for (INT32 index = 0; index < 3; ++index)
    {
        const MATH_VECTOR_2 centre = CentreOf(*bars.PlayerTwoDelimiters[index]);
        // The expected place is where the bar's moving edge would be at that value, so the marks
        // are tied to the bar's own geometry and not to fixed pixels.
        const MATH_VECTOR_2 edge =
            GAME_SCORE_THRESHOLDS::GetMovingEdge(*bars.PlayerTwoBar, thresholds[index]);
        EXPECT_NEAR(centre.X, edge.X, 1e-3f) << index;
        EXPECT_NEAR(centre.Y, edge.Y, 1e-3f) << index;
    }
    Hud->SetScoreProgress(20.0f, 40.0f);
    EXPECT_EQ(bars.PlayerOneBar->Progress, 20.0f);
    EXPECT_EQ(bars.PlayerTwoBar->ProgressCount, 40.0f);
}

TEST_F(GameHudPanel, TheComputationCancelsTheScoresThenDrainsTheTechnicalScoreAtRatesFixedOnce)
{
    GAME_ANIMATED_SCORE &score = Hud->GetHudAnimatedScore();
    score.SetLevel(2);
    COUNTED_REF_TO_<GAME_TECHNIQUE_SCORE_MANAGER> manager(new GAME_TECHNIQUE_SCORE_MANAGER);
    manager->Quality[0] = 100.0f;
    manager->Quality[1] = 50.0f;
    // The link to the HUD is what lets the bars show the manager's qualities while they fall, as
    // checked below.
    manager->SetHudView(Hud.Get());
    // The score manager carries out what each frame of the display asks of its qualities.
    const auto update = [&](REAL32 seconds)
    { manager->TakeScoreDisplayRequest(score.Update(PRIMITIVE_TIME(seconds), manager->Quality, 1)); };
    score.Start(WideHudText("O GOSHI"), 4.0f, 0.0f, 0, 1);
    EXPECT_TRUE(score.TitleText->ItIsVisible);
    update(0.0f);
    EXPECT_EQ(manager->Quality[0], 100.0f) << "a zero step changes nothing";
    update(0.25f);
    // Both qualities fall at 80 a second, so 0.25 seconds takes 20 from each. The next 0.5 seconds
    // would take 40 from the remaining 30 of the second, which stops at 0; stage 0 goes on because
    // the first still has 40.
    EXPECT_EQ(manager->Quality[0], 80.0f);
    EXPECT_EQ(manager->Quality[1], 30.0f);
    EXPECT_EQ(Hud->GetScoreProgress(1), 30.0f) << "the bars follow";
    update(0.5f);
    EXPECT_EQ(manager->Quality[1], 0.0f);
    EXPECT_EQ(score.GetStage(), 0);
    update(0.5f);
    EXPECT_EQ(score.GetStage(), 1);
    EXPECT_FLOAT_EQ(score.TechnicalRate, 2.0f) << "4 over a second in steps of 0.5";
    // A step of 0.1 still adds the full 2, because the rate is an amount per frame fixed when
    // stage 0 ended and is not scaled by later steps.
    update(0.1f);
    EXPECT_FLOAT_EQ(score.Total, 2.0f) << "the rate stays that of the frame that ended stage 0";
    update(0.1f);
    EXPECT_EQ(score.GetStage(), 3) << "no stamina part";
    EXPECT_EQ(score.Total, 4.0f);
    // The closing waits half a second, then the computation ends.
    update(0.25f);
    // The two steps add up to exactly half a second and the stage is still 3; the computation ends
    // only on the frame after.
    update(0.25f);
    EXPECT_EQ(score.GetStage(), 3);
    update(0.1f);
    EXPECT_TRUE(score.IsFinished());
    score.Hide();
    EXPECT_FALSE(score.TitleText->ItIsVisible);
}

TEST_F(GameHudPanel, TheStaminaStageAddsItsPartAndLightsTheGradeLabels)
{
    GAME_ANIMATED_SCORE &score = Hud->GetHudAnimatedScore();
    score.SetLevel(2);
    score.SetStaminaMultiplier(0.5f);
    score.StartStaminaStage(8.0f, 20.0f, 0);
    EXPECT_EQ(score.GetStage(), 2);
    EXPECT_EQ(score.Total, 8.0f);
    // The stamina score of 20 counts half, so 10 is to be added over one second. A step of 0.5
    // fixes the rate at 5 a frame, and the total goes from 8 to 13 and then 18.
    score.UpdateStaminaRate(PRIMITIVE_TIME(0.5f));
    score.UpdateStaminaStage();
    EXPECT_EQ(score.Total, 13.0f);
    EXPECT_EQ(score.GetStage(), 2);
    EXPECT_TRUE(score.AnimationBars[0]->ItIsVisible);
    EXPECT_FALSE(score.AnimationBars[1]->ItIsVisible);
    score.UpdateStaminaStage();
    EXPECT_EQ(score.GetStage(), 3);
    EXPECT_EQ(score.Total, 18.0f);
    const RASTER_RGBA_REAL_PIXEL lit(0.9f, 0.6f, 0.0f, 1.0f);
    const RASTER_RGBA_REAL_PIXEL grey(0.7f, 0.7f, 0.7f, 1.0f);
    // The final 18 exceeds the threshold of 10 but not that of 20, which is grade 2, so the first
    // two labels are lit.
    const RASTER_RGBA_REAL_PIXEL expected[4] = {lit, lit, grey, grey};
    for (INT32 index = 0; index < 4; ++index)
        EXPECT_EQ(score.GetGradeLabel(index)->FontColor, expected[index]) << index;
    // Without a treatment duration a stage takes one frame.
    score.TechnicalTreatmentDuration = 0.0f;
    // With no player given and no qualities passed there is nothing to cancel, so one frame ends
    // stage 0. The next adds the whole 5 and goes straight to stage 3, as there is no stamina
    // part.
    score.Start(FOREIGN_TEXT(), 5.0f, 0.0f, -1, 0);
    score.Update(PRIMITIVE_TIME(0.1f), nullptr, 0);
    EXPECT_EQ(score.GetStage(), 1);
    score.Update(PRIMITIVE_TIME(0.1f), nullptr, 0);
    EXPECT_EQ(score.GetStage(), 3);
    EXPECT_EQ(score.Total, 5.0f);
}

TEST_F(GameHudPanel, TheScoreAreaShowsAsAGroupAndALessonStartsWithItHighlighted)
{
    DISPLAY_CONTROL &target = *Hud->FindPanel(PRIMITIVE_TEXT("PANEL_AB_TARGET_P2_02"));
    DISPLAY_TEXT_BOX &score = Text("TEXT_SCORE_P1_KOKA");
    Hud->SetScoreAreaVisible(false, false);
    EXPECT_FALSE(target.ItIsVisible);
    EXPECT_FALSE(score.ItIsVisible);
    // The second argument controls the highlight apart from the visibility: false switches the box
    // to its non-focus colour.
    EXPECT_TRUE(score.UseNonFocusColor);
    Hud->SetScoreAreaAndTimeVisible(true);
    EXPECT_TRUE(score.ItIsVisible);
    EXPECT_TRUE(Text("TEXT_TIME_DYN").ItIsVisible);
    EXPECT_FALSE(target.ItIsVisible) << "the targets are not of the time's group";
    EXPECT_TRUE(score.UseNonFocusColor) << "visibility only";

    Hud->SetCuesEnabled(false);
    Hud->SetAdvisoryBarsActive(false);
    Hud->SetLessonControlsVisible(true);
    Text("TEXT_LESSON_DESCRIPTION").SetText(WideHudText("Avance"));
    // The cues, the advisory bars, the lesson texts and a running score are all put in the
    // opposite of the state a lesson needs, so each check below can only pass through
    // PrepareLesson.
    Hud->GetAnimatedScore().Start(FOREIGN_TEXT(), 1.0f, 0.0f, -1, 0);
    Hud->PrepareLesson();
    EXPECT_TRUE(target.ItIsVisible);
    EXPECT_FALSE(score.UseNonFocusColor);
    EXPECT_TRUE(Hud->AreAdvisoryBarsActive());
    EXPECT_FALSE(Text("TEXT_LESSON_QUIT").ItIsVisible);
    EXPECT_EQ(TextOf("TEXT_LESSON_DESCRIPTION"), "");
    EXPECT_TRUE(Hud->GetAnimatedScore().IsFinished()) << "the animated score is hidden";
    // The cue area also depends on the HUD not being hidden, so that condition is met first and
    // the next check is about the cues alone.
    Hud->SetHidden(false);
    EXPECT_TRUE(Hud->IsCueAreaShown()) << "the cues are enabled again";

    // What a lesson hid of the score area comes back with the next bout's sequence.
    Hud->SetControlShown(PRIMITIVE_NAME("PANEL_SCORE_P1"), false, false);
    Hud->SetScoreAreaVisible(false, false);
    // This has to undo both ways of hiding used above, the single control and the whole area, and
    // give the score its focus colour back.
    Hud->ShowForSequence();
    EXPECT_TRUE(Hud->FindPanel(PRIMITIVE_TEXT("PANEL_SCORE_P1"))->ItIsVisible);
    EXPECT_TRUE(score.ItIsVisible);
    EXPECT_FALSE(score.UseNonFocusColor);
}
