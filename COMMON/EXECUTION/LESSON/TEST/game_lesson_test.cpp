/*
 * Checks how a lesson script becomes steps: a test loads a text, then compares the types and
 * fields of the built steps with what the text says. The fixture's Load writes the text to a file
 * and runs the real loader on it, and Get fetches a step by index and checks its type. Tests that
 * use Get assert the step count first, so that their indices are in range. Failing scripts are
 * judged by the diagnostics they report and by the empty lesson they leave.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_grammar.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_state_chart_sequence.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_active_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_animated_score.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_audio.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_block_input.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_change_state.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_continue.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_explode_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_fade_in.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_fade_out.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_grouper.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_interface.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_loop.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_mini_game.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_judoka.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_judoka_at_percentage.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_minigame_at_percentage.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_play_state_chart_technique.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_score.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_sequence.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set_quality.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set_stamina.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_shido.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_swap_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_text.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_wait.h"
#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A lesson read from a text written as "lesson_01.txt"; the file goes with the test.
class GameLessonTest : public testing::Test
{
protected:
    // The grammars need the ready-made rules, which a run of the module table may release.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // The pending error outlives the fixture, so it is cleared here lest it fail the next test's
    // check.
    void TearDown() override { ClearPendingError(); }

    // Loads the text as the first lesson, acting on the combat.
    void Load(const std::string &text, GAME_COMBAT *combat = nullptr)
    {
        Files.Write(GetLessonFileName(0).GetCharacters(), text);
        Lesson->Load(GetLessonFileName(0), combat);
        // Holds for refused scripts too: the loader reports its error and then clears it.
        EXPECT_FALSE(IsErrorPending());
    }
    // The step of the index as the type, failing when it is another.
    template <typename STEP> STEP &Get(INT32 index)
    {
        // Only EXPECT fits here, since gtest's ASSERT macros need a function returning void;
        // callers therefore assert the step count before asking for an index.
        EXPECT_LT(index, Lesson->GetStepCount());
        GAME_LESSON_STEP *step = index < Lesson->GetStepCount() ? Lesson->GetStep(index) : nullptr;
        EXPECT_TRUE(step != nullptr && step->GetMetaType() == STEP::GetStaticMetaType()) << "step " << index;
        return *static_cast<STEP *>(step);
    }

    INFORMATION_TEST_FILES Files;
    // Declared after Files and thus destroyed before it; gtest builds a new fixture, hence a new
    // lesson, for each test.
    COUNTED_REF_TO_<GAME_LESSON> Lesson{new GAME_LESSON};
};

// The step's type name.
std::string GetTypeName(const GAME_LESSON_STEP *step)
{
    // A null step reads as "none", so a comparison fails with a readable name instead of a crash.
    return step != nullptr ? step->GetMetaType()->GetName().GetCharacters() : "none";
}
} // namespace

// Goes through the script in file order, so the index given to Get is the place of the step after
// "Lesson", from 0. Every fraction compared, such as 2.5 or 0.75, is exact in binary, which is why
// plain equality is enough.
TEST_F(GameLessonTest, EveryStepRuleBuildsItsStepWithTheFilesValues)
{
    Load("-- the whole set\n"
         "Lesson\n"
         "Text Label LESSON_1_TEXT_1 Duration 2.5 ItIsInterruptible true\n"
         "Audio Name lesson_1_intro ItIsSubtitled true SubtitleDuration 4.0 ItIsInterruptible true\n"
         "Pause ItPauses true\n"
         "PauseAtAnimationPercentage P_ONE_O_GOSHI 0.5\n"
         "PauseMiniGameAtPercentage 2 0.25\n"
         "Technique 1 Name 8 Counter true TargetQuality 3 FailureSound lesson_fail FailureMessage "
         "LESSON_FAILED\n"
         "State Name 3\n"
         "Wait Duration 1.5\n"
         "Continue Label PRESS_A InterruptButton 54\n"
         "AdvisoryBars false\n"
         "ActiveAdvisoryBar true false true false false true\n"
         "ExplodeActiveAdvisoryBar 4 2\n"
         "SwapAdvisoryBar 5 1\n"
         "FadeToBlack Duration 0.5\n"
         "FadeToImage Duration 2.0\n"
         "InterfaceControl Label ALL Visible true Highlight false\n"
         "ShowScore AnimatedMode 2 Value -1.5E+1 WinnerIndex 1\n"
         "HideScore\n"
         "Shido Player 1 Level 2\n"
         "Score Player 0 Level 3\n"
         "BlockInput true\n"
         "SetStamina Player 1 Level 40.0\n"
         "SetQuality Player 0 Level 0.75\n"
         "MiniGame LimitActionCount 3 Input Duration 1.0 Delay 0.5 Action 2 Input Duration 2.0 Delay 0.25 "
         "Action 4\n");
    ASSERT_EQ(Lesson->GetStepCount(), 24);
    const GAME_LESSON_STEP_TEXT &text = Get<GAME_LESSON_STEP_TEXT>(0);
    EXPECT_STREQ(text.Label.GetNameCharacters(), "LESSON_1_TEXT_1");
    EXPECT_EQ(text.Duration.GetSecondCount(), 2.5f);
    EXPECT_TRUE(text.ItIsInterruptible);
    const GAME_LESSON_STEP_AUDIO &audio = Get<GAME_LESSON_STEP_AUDIO>(1);
    EXPECT_STREQ(audio.SoundName.GetCharacters(), "lesson_1_intro");
    EXPECT_STREQ(audio.SoundKey.GetNameCharacters(), "lesson_1_intro");
    EXPECT_TRUE(audio.ItIsSubtitled);
    EXPECT_TRUE(audio.ItIsInterruptible);
    EXPECT_EQ(audio.SubtitleDuration, 4.0f);
    EXPECT_TRUE(Get<GAME_LESSON_STEP_PAUSE_JUDOKA>(2).ItPauses);
    EXPECT_STREQ(Get<GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE>(3).StateName.GetNameCharacters(),
                 "P_ONE_O_GOSHI");
    EXPECT_EQ(Get<GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE>(3).Fraction, 0.5f);
    EXPECT_EQ(Get<GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE>(4).ActionNumber, 2);
    EXPECT_EQ(Get<GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE>(4).Progress, 0.25f);
    const GAME_LESSON_STATE_CHART_SEQUENCE &technique = Get<GAME_LESSON_STATE_CHART_SEQUENCE>(5);
    // The leading 1 is the advisory bar; the 8 after Name is not the path itself but a number that
    // the lesson technique table turns into 42.
    EXPECT_EQ(technique.AdvisoryBarIndex, 1);
    EXPECT_EQ(technique.TechniquePathIndex, 42);
    EXPECT_TRUE(technique.ItIsCounter);
    EXPECT_STREQ(technique.FailureSoundName.GetCharacters(), "lesson_fail");
    EXPECT_STREQ(technique.FailureMessageLabel.GetCharacters(), "LESSON_FAILED");
    EXPECT_EQ(Get<GAME_LESSON_STEP_CHANGE_STATE>(6).StateIndex, 3);
    EXPECT_EQ(Get<GAME_LESSON_STEP_WAIT>(7).Duration.GetSecondCount(), 1.5f);
    EXPECT_STREQ(Get<GAME_LESSON_STEP_CONTINUE>(8).Label.GetNameCharacters(), "PRESS_A");
    EXPECT_EQ(Get<GAME_LESSON_STEP_CONTINUE>(8).ButtonIndex, 54);
    EXPECT_FALSE(Get<GAME_LESSON_STEP_ADVISORY_BARS>(9).ItShows);
    const bool active[6] = {true, false, true, false, false, true};
    for (INT32 bar = 0; bar < 6; ++bar)
        EXPECT_EQ(Get<GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS>(10).ActiveFlagArray[bar], active[bar]) << bar;
    EXPECT_EQ(Get<GAME_LESSON_STEP_EXPLODE_ADVISORY_BARS>(11).BarIndex, 4);
    EXPECT_EQ(Get<GAME_LESSON_STEP_EXPLODE_ADVISORY_BARS>(11).Way, 2);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SWAP_ADVISORY_BARS>(12).FirstBarIndex, 5);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SWAP_ADVISORY_BARS>(12).SecondBarIndex, 1);
    // FadeToBlack builds the fade-out step and FadeToImage the fade-in step.
    EXPECT_EQ(Get<GAME_LESSON_STEP_FADE_OUT>(13).Duration.GetSecondCount(), 0.5f);
    EXPECT_EQ(Get<GAME_LESSON_STEP_FADE_IN>(14).Duration.GetSecondCount(), 2.0f);
    EXPECT_STREQ(Get<GAME_LESSON_STEP_INTERFACE>(15).ControlName.GetCharacters(), "ALL");
    EXPECT_TRUE(Get<GAME_LESSON_STEP_INTERFACE>(15).ItIsVisible);
    EXPECT_FALSE(Get<GAME_LESSON_STEP_INTERFACE>(15).ItIsHighlighted);
    // ShowScore and HideScore build the same step type, told apart by ItShows.
    const GAME_LESSON_STEP_ANIMATED_SCORE &shown = Get<GAME_LESSON_STEP_ANIMATED_SCORE>(16);
    EXPECT_TRUE(shown.ItShows);
    EXPECT_EQ(shown.Mode, 2);
    // -1.5E+1 is -1.5 times 10, so a sign and an exponent are both read.
    EXPECT_EQ(shown.Value, -15.0f);
    EXPECT_EQ(shown.WinnerIndex, 1);
    EXPECT_FALSE(Get<GAME_LESSON_STEP_ANIMATED_SCORE>(17).ItShows);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SHIDO>(18).PlayerIndex, 1);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SHIDO>(18).PenaltyCount, 2);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SCORE>(19).PlayerIndex, 0);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SCORE>(19).ScoreKind, 3);
    // The field has the opposite sense of the keyword: "BlockInput true" gives ItAllowsInput
    // false.
    EXPECT_FALSE(Get<GAME_LESSON_STEP_BLOCK_INPUT>(20).ItAllowsInput);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SET_STAMINA>(21).PlayerIndex, 1);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SET_STAMINA>(21).Stamina, 40.0f);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SET_QUALITY>(22).PlayerIndex, 0);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SET_QUALITY>(22).Quality, 0.75f);
    const GAME_LESSON_STEP_MINI_GAME &mini_game = Get<GAME_LESSON_STEP_MINI_GAME>(23);
    EXPECT_EQ(mini_game.ActionLimit, 3);
    ASSERT_EQ(mini_game.ActionArray.GetItemCount(), 2);
    // Each Input adds one item to three parallel arrays, so index 1 is the second entry: duration
    // 2.0, delay 0.25, action 4.
    EXPECT_EQ(mini_game.ActionArray[1], 4);
    EXPECT_EQ(mini_game.InputTimeArray[1].GetSecondCount(), 2.0f);
    EXPECT_EQ(mini_game.DelayArray[0].GetSecondCount(), 0.5f);
    EXPECT_EQ(Lesson->GetCurrentStepIndex(), 0);
    EXPECT_FALSE(Lesson->IsFinished());
}

TEST_F(GameLessonTest, AbsentParametersKeepTheirDefaults)
{
    // Two lines hold eight steps: keywords separate steps, line breaks do not. Technique has no
    // parameters here, since the "Name 0" after State belongs to State.
    Load("Lesson Text Label X Audio Name a Technique State Name 0 Wait Duration -1.0 ShowScore\n"
         "  AnimatedMode 0 WinnerIndex 0 Shido Player 0 Level 0 MiniGame LimitActionCount 0\n");
    ASSERT_EQ(Lesson->GetStepCount(), 8);
    // -1.0 is the default of an absent Duration, while the Wait below gets the same value from the
    // script.
    EXPECT_EQ(Get<GAME_LESSON_STEP_TEXT>(0).Duration.GetSecondCount(), -1.0f);
    EXPECT_FALSE(Get<GAME_LESSON_STEP_TEXT>(0).ItIsInterruptible);
    EXPECT_FALSE(Get<GAME_LESSON_STEP_AUDIO>(1).ItIsSubtitled);
    EXPECT_EQ(Get<GAME_LESSON_STEP_AUDIO>(1).SubtitleDuration, 0.0f);
    const GAME_LESSON_STATE_CHART_SEQUENCE &technique = Get<GAME_LESSON_STATE_CHART_SEQUENCE>(2);
    EXPECT_EQ(technique.AdvisoryBarIndex, -1);
    EXPECT_EQ(technique.TechniquePathIndex, -1);
    EXPECT_FALSE(technique.ItIsCounter);
    EXPECT_EQ(technique.FailureSoundName.GetCharacterCount(), 0);
    EXPECT_EQ(Get<GAME_LESSON_STEP_CHANGE_STATE>(3).StateIndex, 0);
    EXPECT_EQ(Get<GAME_LESSON_STEP_WAIT>(4).Duration.GetSecondCount(), -1.0f);
    EXPECT_EQ(Get<GAME_LESSON_STEP_ANIMATED_SCORE>(5).Value, 0.0f) << "no Value";
    EXPECT_EQ(Get<GAME_LESSON_STEP_SHIDO>(6).PenaltyCount, 0);
    EXPECT_EQ(Get<GAME_LESSON_STEP_MINI_GAME>(7).ActionArray.GetItemCount(), 0);

    // The defaults of the steps the factory fills from nothing.
    EXPECT_EQ(GAME_LESSON_STEP_CHANGE_STATE().StateIndex, NO_INDEX);
    EXPECT_EQ(GAME_LESSON_STEP_CONTINUE().ButtonIndex, NO_INDEX);
    EXPECT_TRUE(GAME_LESSON_STEP_ADVISORY_BARS().ItShows);
    EXPECT_EQ(GAME_LESSON_STEP_FADE_OUT().Duration.GetSecondCount(), 1.0f);
    EXPECT_EQ(GAME_LESSON_STEP_SCORE().PlayerIndex, -1);
    EXPECT_EQ(GAME_LESSON_STEP_SCORE().ScoreKind, 5);
    EXPECT_EQ(GAME_LESSON_STEP_SET_STAMINA().Stamina, 100.0f);
    EXPECT_EQ(GAME_LESSON_STEP_SET_QUALITY().PlayerIndex, -1);
}

// "Pause" begins two longer keywords. If it were matched first, PauseMiniGameAtPercentage would
// leave "MiniGameAtPercentage" unread and the script would not parse, so the longer keywords must
// win.
TEST_F(GameLessonTest, KeywordPrefixesReachTheirOwnRules)
{
    Load("Lesson\nPauseMiniGameAtPercentage 1 0.5\nPause ItPauses false\nPauseAtAnimationPercentage HOLDING "
         "0.9\n"
         "ShowScore -- a comment between the keywords\n  AnimatedMode 1 WinnerIndex 0\nScore Player 1 Level "
         "9\n");
    ASSERT_EQ(Lesson->GetStepCount(), 5);
    EXPECT_EQ(GetTypeName(Lesson->GetStep(0)), "GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE");
    EXPECT_EQ(GetTypeName(Lesson->GetStep(1)), "GAME_LESSON_STEP_PAUSE_JUDOKA");
    EXPECT_EQ(GetTypeName(Lesson->GetStep(2)), "GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE");
    // The comment ends at its line feed, so AnimatedMode on the next line still belongs to
    // ShowScore.
    EXPECT_EQ(Get<GAME_LESSON_STEP_ANIMATED_SCORE>(3).Mode, 1);
    EXPECT_EQ(Get<GAME_LESSON_STEP_SCORE>(4).ScoreKind, 9);
}

// The lesson counts outer steps only: the group and the two loops make 3. A loop takes one step
// and has no End of its own, so repeating several needs a Sequence, which is what the End closes.
TEST_F(GameLessonTest, GroupsSequencesAndLoopsHoldTheirInnerSteps)
{
    Load("Lesson\n"
         "Group FinishedIfAny true\n"
         "    -- either one\n"
         "    Wait Duration 3.0\n\n"
         "    Continue Label GO InterruptButton 54\n"
         "End\n"
         "Loop 3 Sequence Text Label A Wait Duration 1.0 End\n"
         "Loop 0 Wait Duration 1.0\n");
    ASSERT_EQ(Lesson->GetStepCount(), 3);
    const GAME_LESSON_STEP_GROUPER &group = Get<GAME_LESSON_STEP_GROUPER>(0);
    EXPECT_TRUE(group.ItIsFinishedIfAnyIsFinished);
    ASSERT_EQ(group.StepArray.GetItemCount(), 2);
    EXPECT_EQ(GetTypeName(group.StepArray[0].Get()), "GAME_LESSON_STEP_WAIT");
    EXPECT_EQ(GetTypeName(group.StepArray[1].Get()), "GAME_LESSON_STEP_CONTINUE");
    const GAME_LESSON_STEP_LOOP &loop = Get<GAME_LESSON_STEP_LOOP>(1);
    EXPECT_EQ(loop.RepeatCount, 3);
    ASSERT_EQ(GetTypeName(loop.Step.Get()), "GAME_LESSON_STEP_SEQUENCE");
    // The type name asserted above makes this cast valid.
    const GAME_LESSON_STEP_SEQUENCE &sequence = static_cast<const GAME_LESSON_STEP_SEQUENCE &>(*loop.Step);
    ASSERT_EQ(sequence.StepArray.GetItemCount(), 2);
    EXPECT_EQ(GetTypeName(sequence.StepArray[0].Get()), "GAME_LESSON_STEP_TEXT");
    // A repeat count of 0 keeps the loop and its inner step.
    EXPECT_EQ(Get<GAME_LESSON_STEP_LOOP>(2).RepeatCount, 0);
    EXPECT_EQ(GetTypeName(Get<GAME_LESSON_STEP_LOOP>(2).Step.Get()), "GAME_LESSON_STEP_WAIT");
}

TEST_F(GameLessonTest, TheTechniqueNumberGoesThroughTheLessonTechniqueTable)
{
    // Each pair is the number in the script and the path index expected from it. Number 37 gives
    // index 0, so 0 is a real path and it is -1 that means none; 40 still has a path, while 41 and
    // the far larger 99999999 give -1.
    const INT32 cases[][2] = {{0, 6}, {8, 42}, {37, 0}, {40, 17}, {41, -1}, {99999999, -1}};
    for (const auto &test_case : cases)
    {
        // Reloading the same lesson replaces its step, so the count stays 1.
        Load("Lesson Technique Name " + std::to_string(test_case[0]) + "\n");
        ASSERT_EQ(Lesson->GetStepCount(), 1) << test_case[0];
        EXPECT_EQ(Get<GAME_LESSON_STATE_CHART_SEQUENCE>(0).TechniquePathIndex, test_case[1]) << test_case[0];
    }
    // A negative number also gives -1; it is passed straight to the function rather than through a
    // script.
    EXPECT_EQ(GAME_LESSON_GRAMMAR::GetTechniquePathIndex(-1), -1);
}

TEST_F(GameLessonTest, PlayedTransitionsAreFoundByNameInTheCombatsGraph)
{
    // This local is destroyed when the test body ends, before the fixture's Lesson, hence the
    // Reset as the last statement.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    // The script names transitions as in GUARD_TO_P_ONE_GRIP, so the names are set before the load
    // looks them up.
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
        chart.GetState(index)->SetTransitionNames();
    COUNTED_REF_TO_<GAME_COMBAT> combat(new GAME_COMBAT);
    combat->SetPairStateChart(&chart);
    TEST_DIAGNOSTICS diagnostics;
    // The names before the two bars make up the path; the one after them becomes the additional
    // transition.
    Load("Lesson PlayStateChartTechnique GUARD_TO_P_ONE_GRIP,, P_ONE_GRIP_TO_P_ONE_O_GOSHI || "
         "HOLDING_TO_P_ONE_ARM_LOCK\n"
         "PlayStateChartTechnique GUARD_TO_HOLDING, NO_SUCH_TRANSITION\n",
         combat.Get());
    ASSERT_EQ(Lesson->GetStepCount(), 2);
    const GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE &step =
        Get<GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE>(0);
    ASSERT_EQ(step.Path.GetTransitionCount(), 2) << "the empty name is skipped";
    EXPECT_EQ(step.Path.GetTransition(0),
              chart.FindTransitionBetween(PRIMITIVE_NAME("GUARD"), PRIMITIVE_NAME("P_ONE_GRIP")));
    EXPECT_EQ(step.Path.GetTransition(1),
              chart.FindTransitionBetween(PRIMITIVE_NAME("P_ONE_GRIP"), PRIMITIVE_NAME("P_ONE_O_GOSHI")));
    EXPECT_EQ(step.AdditionalTransition.Get(),
              chart.FindTransitionBetween(PRIMITIVE_NAME("HOLDING"), PRIMITIVE_NAME("P_ONE_ARM_LOCK")));
    EXPECT_EQ(step.Chart.Get(), &chart);
    EXPECT_EQ(step.Combat.Get(), combat.Get());
    // A name the graph lacks is reported and left out.
    const GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE &partial =
        Get<GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE>(1);
    // An unknown name costs only its own place in the path: GUARD_TO_HOLDING stays and the lesson
    // keeps both steps.
    ASSERT_EQ(partial.Path.GetTransitionCount(), 1);
    EXPECT_NE(partial.Path.GetTransition(0), nullptr);
    EXPECT_NE(diagnostics.GetJoinedTexts("|").find("NO_SUCH_TRANSITION"), std::string::npos);
    // The steps' links go before the graph's transitions.
    Lesson.Reset();
}

TEST_F(GameLessonTest, BadFilesAreReportedAndGiveNoSteps)
{
    const struct
    {
        const char *Name, *Text;
        INT32 Line;
    } cases[] = {
        {"a duration without point", "Lesson\nWait Duration 1.0\nText Label A Duration 2\n", 3},
        {"no Lesson keyword", "Wait Duration 1.0\n", 1},
        {"a group without End", "Lesson\nGroup\n  Wait Duration 1.0\n", 2},
        {"ten transitions",
         "Lesson\nWait Duration 1.0\nPlayStateChartTechnique A,B,C,D,E,F,G,H,I || K\n"
         "PlayStateChartTechnique A,B,C,D,E,F,G,H,I,J\n",
         4},
        {"a comment without its line feed inside a step", "Lesson Wait -- x", 1},
        {"a step cut short", "Lesson\nActiveAdvisoryBar true true", 2},
    };
    for (const auto &test_case : cases)
    {
        // A new collector for each case, so the count of one error below belongs to that case
        // alone.
        TEST_DIAGNOSTICS diagnostics;
        // The step added first shows that a failed load also drops the steps the lesson already
        // had.
        Lesson->AddStep(new GAME_LESSON_STEP_WAIT);
        Load(test_case.Text);
        EXPECT_EQ(Lesson->GetStepCount(), 0) << test_case.Name;
        ASSERT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 1) << test_case.Name;
        const TEST_DIAGNOSTIC &error = diagnostics.GetDiagnostics().back();
        EXPECT_EQ(error.SourcePath, "lesson_01.txt") << test_case.Name;
        EXPECT_EQ(error.Line, test_case.Line) << test_case.Name;
    }
    TEST_DIAGNOSTICS diagnostics;
    // Called directly, because the fixture's Load would write the file first.
    Lesson->Load("lesson_99.txt", nullptr);
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Lesson->GetStepCount(), 0);
    // The loader uses this text when the preprocessor fails without leaving a pending error.
    EXPECT_NE(diagnostics.GetJoinedTexts("|").find("file not found"), std::string::npos);
}

TEST_F(GameLessonTest, ThePreprocessorRunsFirst)
{
    Files.Write("lesson_steps.txt", "Wait Duration 4.0\n");
    Load("#define LONG 8.0\nLesson\n#if 0\nHideScore\n#endif\nWait Duration LONG\n#include "
         "\"lesson_steps.txt\"\n");
    // HideScore sits between #if 0 and #endif and is gone before parsing, so two steps remain: the
    // Wait with LONG replaced by 8.0 and the one from the included file.
    ASSERT_EQ(Lesson->GetStepCount(), 2);
    EXPECT_EQ(Get<GAME_LESSON_STEP_WAIT>(0).Duration.GetSecondCount(), 8.0f);
    EXPECT_EQ(Get<GAME_LESSON_STEP_WAIT>(1).Duration.GetSecondCount(), 4.0f);
}

TEST_F(GameLessonTest, EveryRuleButSkipSkipsWithSkipAndLessonIsTheStartRule)
{
    const GAME_LESSON_GRAMMAR grammar;
    // Pins the number of rules, so adding or removing one means changing 63 here.
    ASSERT_EQ(grammar.GetRuleCount(), 63);
    EXPECT_EQ(grammar.GetRule(0), &grammar.Skip);
    // Skip has no skip parser, since skipping before its own items would call it again without
    // end; the loop below therefore begins at rule 1.
    EXPECT_EQ(grammar.Skip.GetSkipParser(), nullptr);
    for (INT32 index = 1; index < grammar.GetRuleCount(); ++index)
        EXPECT_EQ(grammar.GetRule(index)->GetSkipParser(), &grammar.Skip) << index;
    EXPECT_EQ(grammar.GetRule(1), &grammar.Step);
    // The start rule is not the first one, so it has to be checked apart from the rule order.
    EXPECT_EQ(grammar.GetStartRule(), &grammar.Lesson);
}
