/*
 * Runs lesson steps, whole lessons and the lesson bout frame by frame over a small state graph,
 * and checks what they leave in the combat, the score, the HUD and the graph. The fixture builds a
 * started bout whose sounds, buttons, pair motion and referee are replaced, so a test decides what
 * happens between two updates. Many single steps go through Run, which counts the frames to their
 * end; lessons are driven by GAME_LESSON or by the bout's own Update. SetUp installs global
 * instances that TearDown takes out again, so the order in both matters.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_state_chart_sequence.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_active_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_animated_score.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_audio.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_block_input.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_change_state.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_continue.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_explode_advisory_bars.h"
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
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set_quality.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set_stamina.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_shido.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_swap_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_text.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_wait.h"
#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/EXECUTION/TEST/game_referee_test_support.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_player_judoka_controller.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/game_hud_test_layout.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// A step that ends after a number of updates and counts its calls.
class COUNTING_STEP : public GAME_LESSON_STEP
{
public:
    explicit COUNTING_STEP(INT32 frame_count) : FrameCount(frame_count) {}
    // A count of 0 is finished right after Start, before an update, since 0 >= 0. A count of 2
    // takes two updates, and with -1 the first condition fails whatever UpdateCount is.
    bool IsFinished() override { return FrameCount >= 0 && UpdateCount >= FrameCount; }
    // UpdateCount begins again so that a restarted step takes its full time, while StartCount and
    // FinishCount add up over restarts, which lets a test tell a second run from the first.
    void Start() override
    {
        ++StartCount;
        UpdateCount = 0;
    }
    void Finish() override { ++FinishCount; }
    void Update(const PRIMITIVE_TIME &) override { ++UpdateCount; }

    // Updates it takes; negative never ends.
    INT32 FrameCount;
    INT32 StartCount = 0;
    INT32 UpdateCount = 0;
    INT32 FinishCount = 0;
};

// An audio step whose sound the test plays: its length and whether it has finished.
class TEST_AUDIO_STEP : public GAME_LESSON_STEP_AUDIO
{
public:
    // Counts the call in place of playing a sound, so the base class's timing can be run with a
    // length and an end that the test picks.
    void PlaySound() override { ++PlayCount; }
    void StopSound() override { ++StopCount; }
    bool IsSoundFinished() const override { return ItHasFinished; }
    PRIMITIVE_TIME GetSoundLength() const override { return PRIMITIVE_TIME(Length); }

    // Seconds, read through GetSoundLength. The audio test sets 6.0 before Start, because Start
    // takes the subtitle duration from it.
    REAL32 Length = 0.0f;
    bool ItHasFinished = false;
    INT32 PlayCount = 0;
    INT32 StopCount = 0;
};

// A HUD whose fading the test sets.
class LESSON_HUD : public GAME_HUD_PANEL
{
public:
    // UpdateFade, GetFadeTarget and IsFadeAtRest keep working on the HUD's real fade, so a test
    // can say here that a fade runs or has ended without advancing the real one.
    bool IsFading() const override { return ItIsFading; }
    bool ItIsFading = false;
};

// An application that counts its loading screens and leave requests.
class LESSON_APPLICATION : public GAME_APPLICATION
{
public:
    // Counting in place of acting keeps the application as it is, so a test can go on after a
    // restart or a request to leave.
    void StartLoadingScreen(bool, const PRIMITIVE_TEXT &) override { ++LoadingScreenCount; }
    void AskLeaveArena(INT32) override { ++LeaveCount; }
    INT32 LoadingScreenCount = 0;
    INT32 LeaveCount = 0;
};

// A lesson bout whose pad 0 the test presses, that records its sounds and technique trainings.
class TEST_LESSON_COMBAT : public GAME_LESSON_COMBAT
{
public:
    using GAME_LESSON_COMBAT::GAME_LESSON_COMBAT;

    // Names are kept in playing order, duplicates included, so a test can see that a sound was
    // played twice.
    void PlaySound(const PRIMITIVE_NAME &name) override { Sounds.push_back(name.GetNameCharacters()); }
    bool IsPadPresent(INT32 pad_index) override { return pad_index == 0; }
    // Reading does not empty Pressed: a button stays just pressed in each update until the test
    // clears the set, so tests clear it before an update that must see no press.
    bool IsButtonJustPressed(INT32 pad_index, INT32 button_index) override
    {
        return pad_index == 0 && Pressed.count(button_index) != 0;
    }
    // Does nothing, so the motion percentage stays where a test put it until a step changes it.
    void UpdatePairMotion(const PRIMITIVE_TIME &) override {}
    void UpdateReferee(const PRIMITIVE_TIME &) override {}
    // Adds a row of three values for a start, with the defender flag as 0 or 1.
    // EndTechniqueTraining adds a row with the single value -1, so the two can't be confused.
    void StartTechniqueTraining(INT32 technique, bool it_is_defender, INT32 highlight_index) override
    {
        Trainings.push_back({technique, it_is_defender ? 1 : 0, highlight_index});
    }
    // Recorded as the end of a practice, which keeps the pair's state.
    void EndTechniqueTraining() override { Trainings.push_back({-1}); }
    // The state's name has its class in front, such as GAME_COMBAT::OPPONENTS_FIGHTING_STATE, and
    // the prefix shows whether the lesson's own state or the general one runs.
    std::string GetName() const { return GetStateName(GetCurrentState()); }

    std::vector<std::string> Sounds;
    std::set<INT32> Pressed;
    std::vector<std::vector<INT32>> Trainings;
};

// Both character types hold 16-bit units, so the characters are reread in place without
// conversion. No length goes with the pointer, so the text ends at its first null character.
FOREIGN_TEXT MakeText(const std::u16string &text)
{
    return FOREIGN_TEXT(reinterpret_cast<const UINT16 *>(text.c_str()));
}

// A started lesson bout over the test graph (current state "GUARD"), the current combat of a
// running application whose sequence is a lesson, with a HUD of the test's own.
class GameLessonRun : public INFORMATION_TEST
{
protected:
    // Builds in order of need: rules and layout files before the HUD that loads them, the graph
    // before the chart is fetched, the application before the bout that becomes its level's
    // current combat. GUARD is set last, after Start, so that tests begin from a known state
    // whatever Start did.
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        Randomizer.Install();
        WriteRules("define\n    ROLLING_MINIGAMES_Timing\n        Speed = 50.0\n        Duration = 2.0\n");
        // Has to come before Hud->Setup, which reads the layout from the test's folder and uses
        // the fresh font pool for its texts.
        HudLayout = std::make_unique<GAME_HUD_TEST_LAYOUT>(Files);
        Hud = new LESSON_HUD;
        Hud->Setup();
        GAME_HUD_PANEL::ReplaceInstance(Hud.Get());
        // Drops instances an earlier test may have left, so that no texts or advice from there
        // reach this one.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        GAME_LESSON_DICTIONARY::RemoveInstance();
        Graph = std::make_unique<GAME_JUDOKA_PAIR_STATE_TEST_GRAPH>();
        Chart = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
        // The application is a member of the fixture and dies with it, so the instance that was
        // there is kept for TearDown to put back.
        PreviousApplication = GAME_APPLICATION::SetInstance(&Application);
        Application.GetLevel().SetSequenceCombatKind(GAME_LEVEL::LESSON_COMBAT_KIND);
        Dojo = new GAME_DOJO;
        Pair = new GAME_JUDOKA_PAIR(nullptr, nullptr);
        Referee = new QUIET_REFEREE;
        Combat = new TEST_LESSON_COMBAT(*Hud, Application, Dojo.Get(), Pair.Get(), Referee.Get(),
                                        PRIMITIVE_TIME(240.0f), 1);
        Combat->SetPairStateChart(Chart);
        Application.GetLevel().SetCurrentCombat(Combat.Get());
        Combat->Start();
        Chart->SetCurrentState(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("GUARD"));
    }
    // The bout is stopped and unhooked from the level before its reference is dropped, since the
    // level would otherwise still name it as current. The HUD goes before its layout, whose
    // destructor swaps the font pool back.
    void TearDown() override
    {
        Combat->Stop();
        Application.GetLevel().SetCurrentCombat(nullptr);
        Application.GetLevel().SetSequenceCombatKind(GAME_LEVEL::NO_COMBAT_KIND);
        Combat = nullptr;
        GAME_APPLICATION::SetInstance(PreviousApplication);
        Graph.reset();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Pair = nullptr;
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
        GAME_LESSON_DICTIONARY::RemoveInstance();
        Randomizer.Restore();
        GAME_HUD_PANEL::RemoveInstance();
        Hud = nullptr;
        HudLayout.reset();
        INFORMATION_TEST::TearDown();
    }

    // Adds the "[label]\ntext\n" entries to the lesson dictionary.
    static void AddLessonTexts(const std::u16string &entries)
    {
        GAME_LESSON_DICTIONARY::GetInstance().LoadText(MakeText(entries), "test");
    }
    static std::u16string TextOf(const char *text_box_name)
    {
        // The box is looked up by name and used without a check, so the name has to be one from
        // the HUD's layout. The text can be read while the box is hidden; IsShown tells that
        // apart.
        return GetString(
            GAME_HUD_PANEL::GetInstance().FindTextBox(PRIMITIVE_NAME(text_box_name))->LiteralText);
    }
    static bool IsShown(const char *text_box_name)
    {
        return GAME_HUD_PANEL::GetInstance().FindTextBox(PRIMITIVE_NAME(text_box_name))->ItIsVisible;
    }
    // Writes the motion's progress that steps compare with their limits. Since UpdatePairMotion
    // does nothing here, a test can place the progress just below or just above a limit.
    void SetPercentage(REAL32 value)
    {
        Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(value);
    }
    REAL32 GetPercentage() const
    {
        return Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal();
    }
    // Starts the step, then updates it until it ends or the frames run out; answers the frames
    // taken (frame_count + 1 when it never ended).
    INT32 Run(GAME_LESSON_STEP &step, INT32 frame_count, REAL32 seconds = 0.1f)
    {
        // Set here too, so a step made without a Combat can be passed in. A step driven by hand
        // needs it set before Start.
        step.Combat = Combat.Get();
        step.Start();
        // IsFinished is asked after an update, so the smallest answer is 1, also for a step that
        // is finished at Start. Finish is not called: a test that checks its effect calls it
        // itself, and a second Run on the same step is a restart.
        for (INT32 frame = 1; frame <= frame_count; ++frame)
        {
            step.Update(PRIMITIVE_TIME(seconds));
            if (step.IsFinished())
                return frame;
        }
        return frame_count + 1;
    }

    // Catches the messages logged during a test; the button sequence test reads the unrecognized
    // characters from it.
    TEST_DIAGNOSTICS Diagnostics;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET RenderTarget;
    COUNTED_REF_TO_<LESSON_HUD> Hud;
    LESSON_APPLICATION Application;
    GAME_APPLICATION *PreviousApplication = nullptr;
    MATH_TEST_RANDOMIZER Randomizer;
    std::unique_ptr<GAME_HUD_TEST_LAYOUT> HudLayout;
    std::unique_ptr<GAME_JUDOKA_PAIR_STATE_TEST_GRAPH> Graph;
    GAME_JUDOKA_PAIR_STATE_CHART *Chart = nullptr;
    COUNTED_REF_TO_<GAME_DOJO> Dojo;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> Pair;
    COUNTED_REF_TO_<QUIET_REFEREE> Referee;
    COUNTED_REF_TO_<TEST_LESSON_COMBAT> Combat;
};

typedef GAME_JUDOKA_PAIR_STATE_TEST_GRAPH GRAPH;
} // namespace

// Steps of 0, 0 and 2 updates show two rules: an update ends at most one step, even if the next is
// finished as soon as it starts, and after the last step the lesson stays unfinished until the
// HUD's fade rests.
TEST_F(GameLessonRun, OneStepEndsPerFrameAndTheLessonWaitsForTheFadeToRest)
{
    COUNTED_REF_TO_<GAME_LESSON> lesson(new GAME_LESSON);
    lesson->SetCombat(Combat.Get());
    // The lesson and this list hold the same steps, so the counters can be read after the lesson
    // has run or stopped them.
    std::vector<COUNTED_REF_TO_<COUNTING_STEP>> steps;
    for (INT32 frames : {0, 0, 2})
    {
        steps.emplace_back(new COUNTING_STEP(frames));
        lesson->AddStep(steps.back().Get());
    }
    // Gives Restart a score to clear; without it the zero below would prove nothing.
    Combat->GetScore().AddKoka(0);
    lesson->Restart();
    EXPECT_EQ(Combat->GetScore().GetKokaCount(0), 0) << "a restart resets the score";
    EXPECT_EQ(steps[0]->StartCount, 1);
    EXPECT_EQ(steps[1]->StartCount, 0);
    lesson->Update(PRIMITIVE_TIME(0.1f));
    // The second step ends at once too, but only in the next frame.
    EXPECT_EQ(lesson->GetCurrentStepIndex(), 1);
    EXPECT_EQ(steps[0]->FinishCount, 1);
    EXPECT_EQ(steps[1]->StartCount, 1);
    // The first update finished step 0 and started step 1 without updating it.
    EXPECT_EQ(steps[1]->UpdateCount, 0);
    lesson->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(lesson->GetCurrentStepIndex(), 2);
    // A fade of one second runs from here: the lesson waits for it.
    Hud->FadeOut(PRIMITIVE_TIME(1.0f));
    // Two updates bring the last step to its count of 2 and the index to 3, one past the end. The
    // third finds no step left and is held by the fade.
    for (INT32 frame = 0; frame < 3; ++frame)
        lesson->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(lesson->GetCurrentStepIndex(), 3);
    EXPECT_FALSE(lesson->IsFinished());
    // 0.6 of the fade's 1.0 second leaves it running. The 0.4 below brings it to its end, and the
    // update after that finishes the lesson.
    Hud->UpdateFade(PRIMITIVE_TIME(0.6f));
    lesson->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(lesson->IsFinished());
    Hud->UpdateFade(PRIMITIVE_TIME(0.4f));
    EXPECT_TRUE(Hud->IsFadeAtRest());
    lesson->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(lesson->IsFinished());
    // A finished lesson finishes nothing more; a restart replays the same steps.
    lesson->FinishSteps();
    EXPECT_EQ(steps[2]->FinishCount, 1);
    lesson->Restart();
    EXPECT_FALSE(lesson->IsFinished());
    EXPECT_EQ(steps[0]->StartCount, 2);
    // Stopped half-way, every step is finished, also those never started.
    lesson->FinishSteps();
    // The 2 is one finish from the complete run and one from this stop. Steps 1 and 2 were not
    // started since the restart, so Finish has to cope with a step that is not running.
    for (const COUNTED_REF_TO_<COUNTING_STEP> &step : steps)
        EXPECT_EQ(step->FinishCount, 2);
    EXPECT_EQ(lesson->GetCurrentStepIndex(), 0);
    // A lesson without steps finishes at once.
    COUNTED_REF_TO_<GAME_LESSON> empty(new GAME_LESSON);
    empty->SetCombat(Combat.Get());
    empty->Restart();
    empty->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(empty->IsFinished());
}

// Time is counted in quarters of a second, which a float holds exactly, so rounding can't shift
// the frame counts.
TEST_F(GameLessonRun, TextsAndWaitsEndAfterAPositiveDurationOnly)
{
    AddLessonTexts(u"[HELLO]\nhello there\n");
    const struct
    {
        REAL32 Duration;
        // The duration has to be exceeded: 0.25 is just equalled after frame 1 and passed at 0.5
        // in frame 2, and 1.0 is passed at 1.25 in frame 5. 41 is Run's 40 frames plus one, its
        // answer for a step that did not end.
        INT32 Frames;
    } cases[] = {{0.25f, 2}, {1.0f, 5}, {0.0f, 41}, {-1.0f, 41}};
    for (const auto &test_case : cases)
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP_WAIT> wait(new GAME_LESSON_STEP_WAIT);
        wait->Combat = Combat.Get();
        wait->Duration = PRIMITIVE_TIME(test_case.Duration);
        EXPECT_EQ(Run(*wait, 40, 0.25f), test_case.Frames) << test_case.Duration;
        COUNTED_REF_TO_<GAME_LESSON_STEP_TEXT> text(new GAME_LESSON_STEP_TEXT);
        text->Combat = Combat.Get();
        text->Duration = PRIMITIVE_TIME(test_case.Duration);
        text->Label = PRIMITIVE_NAME("HELLO");
        EXPECT_EQ(Run(*text, 40, 0.25f), test_case.Frames) << test_case.Duration;
        EXPECT_EQ(TextOf("TEXT_LESSON_DESCRIPTION"), u"hello there");
        EXPECT_TRUE(IsShown("TEXT_LESSON_DESCRIPTION"));
        // Run does not call Finish, so the text is still shown up to here; hiding the box is
        // Finish's work.
        text->Finish();
        EXPECT_FALSE(IsShown("TEXT_LESSON_DESCRIPTION"));
        // A restart runs the same time again.
        EXPECT_EQ(Run(*wait, 40, 0.25f), test_case.Frames) << test_case.Duration;
    }
    // A label the dictionary lacks shows the empty text.
    COUNTED_REF_TO_<GAME_LESSON_STEP_TEXT> unknown(new GAME_LESSON_STEP_TEXT);
    unknown->Combat = Combat.Get();
    unknown->Label = PRIMITIVE_NAME("NOT_THERE");
    // The box still holds the text of the cases above, so an empty text shows that Start overwrote
    // it.
    unknown->Start();
    EXPECT_EQ(TextOf("TEXT_LESSON_DESCRIPTION"), u"");
}

TEST_F(GameLessonRun, ContinueIgnoresPressesInItsFirstMoments)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP_CONTINUE> step(new GAME_LESSON_STEP_CONTINUE);
    step->Combat = Combat.Get();
    step->ButtonIndex = GAME_JOYPAD::VALIDATE_BUTTON;
    step->Start();
    // Kept in the set through five updates, the press is refused up to 0.5 seconds after Start.
    // The same button is accepted in the update at 0.8 seconds; the two updates between cover no
    // press and another button.
    Combat->Pressed.insert(GAME_JOYPAD::VALIDATE_BUTTON);
    for (INT32 frame = 0; frame < 5; ++frame)
    {
        step->Update(PRIMITIVE_TIME(0.1f));
        EXPECT_FALSE(step->IsFinished()) << "0." << frame + 1 << " s";
    }
    Combat->Pressed.clear();
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(step->IsFinished()) << "no press";
    Combat->Pressed.insert(GAME_JOYPAD::BACK_BUTTON);
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(step->IsFinished()) << "another button";
    // BACK stays pressed with it: a second button does not keep the awaited one from counting.
    Combat->Pressed.insert(GAME_JOYPAD::VALIDATE_BUTTON);
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(step->IsFinished());
}

TEST_F(GameLessonRun, GroupsSequencesAndLoopsRunTheirInnerSteps)
{
    // A group ends with all its steps, or with the first with the flag; empty, at once.
    for (const bool it_is_finished_if_any : {false, true})
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP_GROUPER> group(new GAME_LESSON_STEP_GROUPER);
        group->Combat = Combat.Get();
        group->ItIsFinishedIfAnyIsFinished = it_is_finished_if_any;
        // Both settings have to end an empty group. A plain search for a finished step would find
        // none and wait for ever under the rule of the first finished one.
        EXPECT_EQ(Run(*group, 5), 1) << "empty";
        // No Duration is given, and such a wait does not end by itself, as the 21 frames below
        // show.
        COUNTED_REF_TO_<GAME_LESSON_STEP_WAIT> endless(new GAME_LESSON_STEP_WAIT);
        endless->Combat = Combat.Get();
        COUNTED_REF_TO_<COUNTING_STEP> short_step(new COUNTING_STEP(3));
        short_step->Combat = Combat.Get();
        group->StepArray.AppendItem(COUNTED_REF_TO_<GAME_LESSON_STEP>(endless.Get()));
        group->StepArray.AppendItem(COUNTED_REF_TO_<GAME_LESSON_STEP>(short_step.Get()));
        // With the flag the counting step ends the group in frame 3. Without it the endless wait
        // holds the group, and Run answers 20 + 1.
        EXPECT_EQ(Run(*group, 20), it_is_finished_if_any ? 3 : 21);
        group->Finish();
        // Reaching its count did not finish the inner step a first time: the group leaves that to
        // its own Finish, so the count is 1 and not 2.
        EXPECT_EQ(short_step->FinishCount, 1);
    }

    // A sequence runs one step after the other, one ending per frame; its Finish reaches all.
    COUNTED_REF_TO_<GAME_LESSON_STEP_SEQUENCE> sequence(new GAME_LESSON_STEP_SEQUENCE);
    sequence->Combat = Combat.Get();
    std::vector<COUNTED_REF_TO_<COUNTING_STEP>> inner;
    // One step ends at once, one after two updates and one not at all. The third holds the
    // sequence open, so that Finish meets a running step.
    for (INT32 frames : {0, 2, -1})
    {
        inner.emplace_back(new COUNTING_STEP(frames));
        sequence->StepArray.AppendItem(COUNTED_REF_TO_<GAME_LESSON_STEP>(inner.back().Get()));
    }
    sequence->Start();
    // The first two steps need at least 1 + 2 updates, so after four the third is the current one.
    for (INT32 frame = 0; frame < 4; ++frame)
        sequence->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(sequence->CurrentIndex, 2);
    EXPECT_EQ(inner[2]->StartCount, 1);
    EXPECT_FALSE(sequence->IsFinished());
    sequence->Finish();
    // Finished once when the sequence moved on and once more by Finish, which does not skip the
    // steps already done. The running third step gets its single call here.
    EXPECT_EQ(inner[0]->FinishCount, 2);
    EXPECT_EQ(inner[2]->FinishCount, 1);
    EXPECT_EQ(sequence->CurrentIndex, 0);
    COUNTED_REF_TO_<GAME_LESSON_STEP_SEQUENCE> unstarted(new GAME_LESSON_STEP_SEQUENCE);
    unstarted->Combat = Combat.Get();
    COUNTED_REF_TO_<COUNTING_STEP> never_started(new COUNTING_STEP(1));
    never_started->Combat = Combat.Get();
    unstarted->StepArray.AppendItem(COUNTED_REF_TO_<GAME_LESSON_STEP>(new COUNTING_STEP(-1)));
    unstarted->StepArray.AppendItem(COUNTED_REF_TO_<GAME_LESSON_STEP>(never_started.Get()));
    unstarted->Start();
    unstarted->Finish();
    // Finish is passed on to a step whose Start was not called, so a step's Finish must not rely
    // on its Start.
    EXPECT_EQ(never_started->StartCount, 0);
    EXPECT_EQ(never_started->FinishCount, 1);

    // A loop takes one frame per pass even when its step ends at once; 0 passes end at once.
    const struct
    {
        INT32 RepeatCount;
        // A step that ends at once still uses up one frame per pass, so 1 and 3 passes take 1 and
        // 3 frames. 0 passes need the one frame that Run takes before its first check.
        INT32 Frames;
    } loops[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto &test_case : loops)
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP_LOOP> loop(new GAME_LESSON_STEP_LOOP);
        loop->Combat = Combat.Get();
        COUNTED_REF_TO_<COUNTING_STEP> step(new COUNTING_STEP(0));
        step->Combat = Combat.Get();
        loop->Step = step.Get();
        loop->RepeatCount = test_case.RepeatCount;
        EXPECT_EQ(Run(*loop, 10), test_case.Frames) << test_case.RepeatCount;
        EXPECT_EQ(step->FinishCount, test_case.RepeatCount);
        // The loop starts its inner step before it looks at the passes, so 0 passes still give one
        // start: max(0, 1) = 1, against max(3, 1) = 3.
        EXPECT_EQ(step->StartCount, std::max(test_case.RepeatCount, 1));
        loop->Finish();
        // The last pass already finished the inner step, and a loop that has ended must not finish
        // it a second time.
        EXPECT_EQ(step->FinishCount, test_case.RepeatCount) << "nothing left to finish";
    }
    COUNTED_REF_TO_<GAME_LESSON_STEP_LOOP> stopped(new GAME_LESSON_STEP_LOOP);
    stopped->Combat = Combat.Get();
    COUNTED_REF_TO_<COUNTING_STEP> endless(new COUNTING_STEP(-1));
    endless->Combat = Combat.Get();
    stopped->Step = endless.Get();
    stopped->RepeatCount = 2;
    // The first pass does not end, so Run answers 3 + 1 and the loop is stopped with its inner
    // step running. Its Finish has to pass on the one call that is still due.
    EXPECT_EQ(Run(*stopped, 3), 4);
    stopped->Finish();
    EXPECT_EQ(endless->FinishCount, 1);
}

// Pausing writes two places, the combat's pause and the HUD's bar animation. Both have to change
// together, or the prompts would run on beside fighters that stand still.
TEST_F(GameLessonRun, PauseStepsHoldTheFightersAndTheBars)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP_PAUSE_JUDOKA> pause(new GAME_LESSON_STEP_PAUSE_JUDOKA);
    pause->Combat = Combat.Get();
    pause->Combat = Combat.Get();
    pause->ItPauses = true;
    EXPECT_EQ(Run(*pause, 3), 1);
    EXPECT_TRUE(Combat->IsPaused());
    EXPECT_FALSE(Hud->IsAdvisoryBarAnimationRunning());
    pause->ItPauses = false;
    EXPECT_EQ(Run(*pause, 3), 1);
    EXPECT_FALSE(Combat->IsPaused());
    EXPECT_TRUE(Hud->IsAdvisoryBarAnimationRunning());

    // At a fraction of the named state's motion only.
    COUNTED_REF_TO_<GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE> at(
        new GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE);
    at->Combat = Combat.Get();
    at->StateName = PRIMITIVE_NAME("P_ONE_GRIP");
    at->Fraction = 0.5f;
    at->Start();
    // 0.8 is above the fraction, but the pair is still in GUARD, so the state's name has to be
    // compared as well as the progress.
    SetPercentage(0.8f);
    at->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(at->IsFinished()) << "another state";
    Chart->SetCurrentState(&GRAPH::State("P_ONE_GRIP"));
    // Reaching the limit is not enough: 0.5 waits and 0.51 ends the step.
    SetPercentage(0.5f);
    at->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(at->IsFinished()) << "not above the fraction";
    SetPercentage(0.51f);
    at->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(at->IsFinished());
    EXPECT_TRUE(Combat->IsPaused());
    EXPECT_FALSE(Hud->IsAdvisoryBarAnimationRunning());
    // The pair still stands in the named state at 0.51, yet Start takes the earlier result back
    // and leaves the decision to the next update.
    at->Start();
    EXPECT_FALSE(at->IsFinished()) << "a restart waits again";
}

TEST_F(GameLessonRun, MiniGameStepsScriptTheDuelAndPauseItsActions)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP_MINI_GAME> step(new GAME_LESSON_STEP_MINI_GAME);
    step->Combat = Combat.Get();
    // The three arrays go by the same index and are filled together: entry 0 is action 2 with
    // times of 1.0 and 0.5 seconds, entry 1 is action 4 with the same times.
    for (INT32 action : {2, 4})
    {
        step->ActionArray.AppendItem(action);
        step->InputTimeArray.AppendItem(PRIMITIVE_TIME(1.0f));
        step->DelayArray.AppendItem(PRIMITIVE_TIME(0.5f));
    }
    step->ActionLimit = 3;
    // A winner left from an earlier duel would pass for this one's result, so Start has to put
    // back -1.
    Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(1);
    step->Start();
    EXPECT_EQ(Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).GetInteger(),
              -1);
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(step->IsFinished()) << "no duel runs";
    // State 6 is the playing of the mini game, which brings the duel the step has been waiting
    // for.
    Combat->ForceState(6);
    GAME_ROLLING_MINI_GAME *duel = Combat->GetRollingMiniGame();
    ASSERT_NE(duel, nullptr);
    // An element from before the script, so that the emptying checked below has something to
    // remove.
    duel->GetCue(0)->AddElement(1.0f, 0.0f, 1, 0);
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(step->IsFinished());
    EXPECT_TRUE(duel->IsInSequenceMode());
    EXPECT_EQ(duel->GetSequenceLength(), 2);
    // This is the ActionLimit of 3 handed to the duel, not the number of actions, which is 2.
    EXPECT_EQ(duel->GetSequenceValue(), 3);
    EXPECT_EQ(duel->GetCue(0)->GetElementCount(), 0) << "the cues were emptied";

    // The pause waits for the action (from 1) and its progress.
    COUNTED_REF_TO_<GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE> pause(
        new GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE);
    pause->Combat = Combat.Get();
    pause->ActionNumber = 2;
    pause->Progress = 0.0f;
    pause->Start();
    pause->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(pause->IsFinished()) << "still at the first action";
    // Action 1 is the current one, so from here the progress decides: 1000 is out of reach, and
    // the -1 further down lies below whatever progress the duel has.
    pause->ActionNumber = 1;
    pause->Progress = 1000.0f;
    pause->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(pause->IsFinished()) << "not that far in the action";
    pause->Progress = -1.0f;
    pause->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(pause->IsFinished());
    EXPECT_TRUE(Combat->IsPaused());
    EXPECT_FALSE(Hud->IsAdvisoryBarAnimationRunning());
    // Leaving the duel's state ends the duel, which holds the bout.
    Combat->ForceState(3);
}

TEST_F(GameLessonRun, HudStepsDriveFadesBarsControlsAndTheScoreDisplay)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP_FADE_OUT> fade(new GAME_LESSON_STEP_FADE_OUT);
    fade->Combat = Combat.Get();
    fade->Duration = PRIMITIVE_TIME(0.25f);
    // Run's frames are 0.1 seconds: 0.2 is still short of 0.25 and 0.3 is past it, so the third
    // ends the step.
    EXPECT_EQ(Run(*fade, 10), 3);
    EXPECT_EQ(Hud->GetFadeDuration().GetSecondCount(), 0.25f);
    EXPECT_EQ(Hud->GetFadeTarget(), 0.0f) << "fading out";

    COUNTED_REF_TO_<GAME_LESSON_STEP_ADVISORY_BARS> bars(new GAME_LESSON_STEP_ADVISORY_BARS);
    bars->Combat = Combat.Get();
    bars->ItShows = false;
    EXPECT_EQ(Run(*bars, 3), 1);
    EXPECT_FALSE(Hud->AreAdvisoryBarsShown());

    // Lit beforehand so that the loop below also shows bar 1 going dark: the flags set the state
    // of the whole row, not just of the bars to light.
    Hud->LightAdvisoryBar(1);
    COUNTED_REF_TO_<GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS> active(new GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS);
    active->Combat = Combat.Get();
    active->ActiveFlagArray[0] = active->ActiveFlagArray[4] = true;
    EXPECT_EQ(Run(*active, 3), 1);
    for (INT32 bar = 0; bar < GAME_HUD_PANEL::ROLLING_CUE_COUNT; ++bar)
        EXPECT_EQ(Hud->IsAdvisoryBarLit(bar), bar == 0 || bar == 4) << bar;

    // Ways 0 and 1 explode the bar's elements, way 2 fades them; the bar is emptied in all.
    for (const INT32 way : {0, 1, 2})
    {
        GAME_ROLLING_VISUAL_CUE &cue = Hud->GetRollingVisualCue(3);
        // The three rounds use the same bar. Explosions left from the way before have to go, or
        // way 1 would count four in place of two.
        cue.Reset();
        cue.AddElement(1.0f, 0.0f, 1, 0);
        cue.AddElement(1.0f, 0.0f, 2, 0);
        // The number of elements with a glyph is read from the cue and not assumed, and it is read
        // before the step runs, since the bar is empty afterwards.
        const INT32 glyph_count =
            INT32(cue.GetElementGlyph(0) != nullptr) + INT32(cue.GetElementGlyph(1) != nullptr);
        // The manager may hold fading elements from before, so the check below uses the
        // difference.
        const INT32 fading_count = Hud->GetAnimatedButtonManager().GetFadingElementCount();
        COUNTED_REF_TO_<GAME_LESSON_STEP_EXPLODE_ADVISORY_BARS> explode(
            new GAME_LESSON_STEP_EXPLODE_ADVISORY_BARS);
        explode->BarIndex = 3;
        explode->Way = way;
        EXPECT_EQ(Run(*explode, 3), 1);
        EXPECT_EQ(cue.GetExplosionCount(), way == 2 ? 0 : 2) << way;
        EXPECT_EQ(cue.GetElementCount(), 0) << way;
        EXPECT_EQ(Hud->GetAnimatedButtonManager().GetFadingElementCount() - fading_count,
                  way == 2 ? glyph_count : 0)
            << way;
    }

    // Addresses are compared because the swap exchanges the cue objects themselves: after it bar 0
    // answers with the object that bar 4 had, and the other way round.
    GAME_ROLLING_VISUAL_CUE *first = &Hud->GetRollingVisualCue(0);
    GAME_ROLLING_VISUAL_CUE *fifth = &Hud->GetRollingVisualCue(4);
    // The slot's value moves with the bar: 5 is set on slot 0 and read from slot 4 after the swap.
    Hud->SetTechniqueSlot(0, 5);
    COUNTED_REF_TO_<GAME_LESSON_STEP_SWAP_ADVISORY_BARS> swap(new GAME_LESSON_STEP_SWAP_ADVISORY_BARS);
    swap->Combat = Combat.Get();
    swap->FirstBarIndex = 0;
    swap->SecondBarIndex = 4;
    EXPECT_EQ(Run(*swap, 3), 1);
    EXPECT_EQ(&Hud->GetRollingVisualCue(0), fifth);
    EXPECT_EQ(&Hud->GetRollingVisualCue(4), first);
    EXPECT_FALSE(Hud->IsTechniqueSlotDirty(0));
    EXPECT_EQ(Hud->GetTechniqueSlot(4), 5);
    EXPECT_TRUE(Hud->IsAdvisoryBarLit(0)) << "the lights go with the bars";

    COUNTED_REF_TO_<GAME_LESSON_STEP_INTERFACE> all(new GAME_LESSON_STEP_INTERFACE);
    all->Combat = Combat.Get();
    // ALL is a word the step takes for the whole score area, not the name of one control.
    all->ControlName = PRIMITIVE_TEXT("ALL");
    all->ItIsVisible = true;
    EXPECT_EQ(Run(*all, 3), 1);
    // The score area's first and last controls, its texts and its advisory-bar targets.
    for (const char *control :
         {"PANEL_SCORE_BACKGROUND_LEFT", "PANEL_PLAYER_TWO_SCORE_DELIMITER_2", "TEXT_PLAYER_ONE_DYN",
          "TEXT_SCORE_P2_KOKA", "PANEL_AB_TARGET_P1_00", "PANEL_AB_TARGET_P2_02"})
    {
        const PRIMITIVE_NAME name(control);
        EXPECT_TRUE(Hud->IsControlShown(name)) << control;
        EXPECT_FALSE(Hud->IsControlHighlighted(name)) << control;
    }
    COUNTED_REF_TO_<GAME_LESSON_STEP_INTERFACE> one(new GAME_LESSON_STEP_INTERFACE);
    one->Combat = Combat.Get();
    one->ControlName = PRIMITIVE_TEXT("PANEL_SCORE_P1");
    // One step sets both the visibility and the highlight. ItIsVisible is not set here, so the
    // control is lit and hidden by the same step, while PANEL_SCORE_P2 stays shown from the step
    // before.
    one->ItIsHighlighted = true;
    EXPECT_EQ(Run(*one, 3), 1);
    EXPECT_FALSE(Hud->IsControlShown(PRIMITIVE_NAME("PANEL_SCORE_P1")));
    EXPECT_TRUE(Hud->IsControlHighlighted(PRIMITIVE_NAME("PANEL_SCORE_P1")));
    EXPECT_TRUE(Hud->IsControlShown(PRIMITIVE_NAME("PANEL_SCORE_P2")));
}

TEST_F(GameLessonRun, TheScoreDisplayEndsByItsMode)
{
    // The HUD holds one display for the whole test, so the stage reached in one case is still
    // there when the next one starts.
    GAME_ANIMATED_SCORE &display = Hud->GetHudAnimatedScore();
    // Without treatment durations a stage runs in one frame: mode 1 ends once the technical part
    // is in, mode 2 once the stamina part is; mode 0 shows its total until the next step.
    const struct
    {
        bool ItShows;
        INT32 Mode;
        // Mode 0 gives 41, Run's answer for a step that outlasts its 40 frames; the others let go
        // of the lesson in their first frame.
        INT32 Frames;
        INT32 Stage;
    } cases[] = {{true, 0, 41, 4}, {true, 1, 1, 3}, {true, 2, 1, 3}, {false, 1, 1, 4}};
    for (const auto &test_case : cases)
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP_ANIMATED_SCORE> step(new GAME_LESSON_STEP_ANIMATED_SCORE);
        step->Combat = Combat.Get();
        step->Combat = Combat.Get();
        step->ItShows = test_case.ItShows;
        step->Mode = test_case.Mode;
        step->Value = 12.0f;
        step->WinnerIndex = 1;
        EXPECT_EQ(Run(*step, 40, 0.25f), test_case.Frames) << test_case.Mode;
        EXPECT_EQ(display.GetStage(), test_case.Stage) << test_case.Mode;
        // The checks below are about a score being shown; the hiding case is done once its frames
        // and its stage are right.
        if (!test_case.ItShows)
            continue;
        // The winner's index reaches the score manager unchanged, while the display numbers the
        // same winner's side 0.
        EXPECT_EQ(Combat->GetTechniqueScoreManager()->WinnerIndex, 1);
        EXPECT_EQ(display.PlayerIndex, 0) << "the winner's side";
        if (test_case.Mode == 0)
        {
            EXPECT_EQ(display.Total, 12.0f);
        }
        if (test_case.Mode == 2)
        {
            EXPECT_EQ(display.StaminaScore, 12.0f);
        }
    }
}

TEST_F(GameLessonRun, ScoreStepsSetTheMatchScore)
{
    GAME_JUDOKA_SCORE &score = Combat->GetScore();
    const struct
    {
        INT32 Player;
        INT32 Kind;
        INT32 Koka, Yuko, WazaAri, Ippon;
    } cases[] = {{1, 0, 1, 0, 0, 0}, {1, 1, 1, 1, 0, 0}, {1, 2, 1, 1, 1, 0},
                 {1, 3, 1, 1, 1, 1}, {1, 5, 0, 0, 0, 0}, {1, -1, 0, 0, 0, 0}};
    // The score is carried from case to case. Kinds 0 to 3 add a koka, a yuko, a waza-ari and an
    // ippon in turn, so the fourth row has one of each; kinds 5 and -1 are none of these and leave
    // the score at zero. Reordering the rows would change the expected numbers.
    for (const auto &test_case : cases)
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP_SCORE> step(new GAME_LESSON_STEP_SCORE);
        step->Combat = Combat.Get();
        step->PlayerIndex = test_case.Player;
        step->ScoreKind = test_case.Kind;
        EXPECT_EQ(Run(*step, 3), 1);
        EXPECT_EQ(score.GetKokaCount(1), test_case.Koka) << test_case.Kind;
        EXPECT_EQ(score.GetYukoCount(1), test_case.Yuko) << test_case.Kind;
        EXPECT_EQ(score.GetWazaAriCount(1), test_case.WazaAri) << test_case.Kind;
        EXPECT_EQ(score.GetIpponCount(1), test_case.Ippon) << test_case.Kind;
        EXPECT_EQ(Hud->GetShownScore().GetKokaCount(1), test_case.Koka) << "the HUD follows";
    }
    // Gives the shido step a koka to clear, since a zero could not be told from an untouched score
    // otherwise.
    score.AddKoka(0);
    COUNTED_REF_TO_<GAME_LESSON_STEP_SHIDO> shido(new GAME_LESSON_STEP_SHIDO);
    shido->Combat = Combat.Get();
    shido->PlayerIndex = 0;
    shido->PenaltyCount = 2;
    EXPECT_EQ(Run(*shido, 3), 1);
    EXPECT_EQ(score.GetKokaCount(0), 0) << "the score was reset first";
    EXPECT_EQ(score.GetPenaltyCount(0), 2);
    // Two penalties for fighter 0 are worth one yuko to fighter 1.
    EXPECT_EQ(score.GetYukoCount(1), 1) << "with their consequences for the opponent";
    EXPECT_EQ(Hud->GetShownScore().GetPenaltyCount(0), 2);
}

TEST_F(GameLessonRun, SettingStepsActOnTheRunningCombat)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP_BLOCK_INPUT> block(new GAME_LESSON_STEP_BLOCK_INPUT);
    block->Combat = Combat.Get();
    block->ItAllowsInput = false;
    EXPECT_EQ(Run(*block, 3), 1);
    EXPECT_FALSE(Combat->ItAcceptsInput);

    const struct
    {
        INT32 Player;
        // The fighter whose stamina changes: 0 for player 0, and 1 for the other numbers tried, so
        // 7 acts on fighter 1 too.
        INT32 Changed;
    } staminas[] = {{0, 0}, {1, 1}, {7, 1}};
    for (const auto &test_case : staminas)
    {
        // Both are set back before a case, so that a change left from the case before can't pass
        // for one made by this step.
        Pair->Stamina[0] = Pair->Stamina[1] = 100.0f;
        COUNTED_REF_TO_<GAME_LESSON_STEP_SET_STAMINA> step(new GAME_LESSON_STEP_SET_STAMINA);
        step->Combat = Combat.Get();
        step->PlayerIndex = test_case.Player;
        step->Stamina = 40.0f;
        EXPECT_EQ(Run(*step, 3), 1);
        EXPECT_EQ(Pair->Stamina[test_case.Changed], 40.0f) << test_case.Player;
        EXPECT_EQ(Pair->Stamina[1 - test_case.Changed], 100.0f) << test_case.Player;
    }

    GAME_TECHNIQUE_SCORE_MANAGER &manager = *Combat->GetTechniqueScoreManager();
    manager.Quality[0] = manager.Quality[1] = 0.5f;
    // Here 2 and -1 must change nothing, unlike the stamina step, which takes 7 for fighter 1. The
    // values are checked after the loop, so an index that spilled over to fighter 0 would show as
    // 0.9 in place of 0.5.
    for (const INT32 player : {1, 2, -1})
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP_SET_QUALITY> step(new GAME_LESSON_STEP_SET_QUALITY);
        step->Combat = Combat.Get();
        step->PlayerIndex = player;
        step->Quality = 0.9f;
        EXPECT_EQ(Run(*step, 3), 1);
    }
    EXPECT_EQ(manager.Quality[0], 0.5f);
    EXPECT_EQ(manager.Quality[1], 0.9f);
    // The HUD's progress has to agree with the manager for both fighters, also for the one whose
    // quality no step set.
    EXPECT_EQ(Hud->GetScoreProgress(0), 0.5f);
    EXPECT_EQ(Hud->GetScoreProgress(1), 0.9f);
}

TEST_F(GameLessonRun, ChangeStateForcesTheMatchStateAndLetsTheFightersGo)
{
    // The position in the list is the step's StateIndex, so the order must be kept: index 3, for
    // one, is the fighting state.
    const char *const names[8] = {"DEFAULT_STATE",
                                  "TUTORIAL_SALUTING_SHORT_STATE",
                                  "TUTORIAL_SALUTING_LONG_STATE",
                                  "OPPONENTS_FIGHTING_STATE",
                                  "FADE_IN_STATE",
                                  "FADE_OUT_STATE",
                                  "PLAYING_MINI_GAME_STATE",
                                  "TUTORIAL_ENGAGING_COMBAT_STATE"};
    for (INT32 index = 0; index < 8; ++index)
    {
        // Each round starts from the fighting state and paused, so the change and the unpausing
        // are both shown anew for the index.
        Combat->ForceState(3);
        Combat->SetPaused(true);
        COUNTED_REF_TO_<GAME_LESSON_STEP_CHANGE_STATE> step(new GAME_LESSON_STEP_CHANGE_STATE);
        step->Combat = Combat.Get();
        step->Combat = Combat.Get();
        step->StateIndex = index;
        EXPECT_EQ(Run(*step, 3), 1);
        EXPECT_EQ(Combat->GetName(), std::string("GAME_COMBAT::") + names[index]);
        EXPECT_FALSE(Combat->IsPaused());
    }
    Combat->ForceState(3);
    COUNTED_REF_TO_<GAME_LESSON_STEP_CHANGE_STATE> other(new GAME_LESSON_STEP_CHANGE_STATE);
    other->Combat = Combat.Get();
    other->Combat = Combat.Get();
    // One past the last index: the step still ends in one frame, but the bout stays in the state
    // it was forced into.
    other->StateIndex = 8;
    EXPECT_EQ(Run(*other, 3), 1);
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_FIGHTING_STATE");
}

TEST_F(GameLessonRun, TechniqueStepsTrainAndReportFailedAttempts)
{
    AddLessonTexts(u"[TRY_AGAIN]\nonce more\n");
    COUNTED_REF_TO_<GAME_LESSON_STATE_CHART_SEQUENCE> step(new GAME_LESSON_STATE_CHART_SEQUENCE);
    step->Combat = Combat.Get();
    step->TechniquePathIndex = 42;
    step->AdvisoryBarIndex = 1;
    step->FailureSoundName = PRIMITIVE_TEXT("lesson_fail");
    step->FailureMessageLabel = PRIMITIVE_TEXT("TRY_AGAIN");
    step->Start();
    ASSERT_EQ(Combat->Trainings.size(), 1u);
    // Technique 42, not as defender, with 1 to highlight: the path index and the bar index are
    // passed on as they are.
    EXPECT_EQ(Combat->Trainings[0], (std::vector<INT32>{42, 0, 1}));
    EXPECT_TRUE(
        Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed).GetBoolean());

    // Validate lets the player act and hides the description.
    Combat->ItAcceptsInput = false;
    // Input is off and the box below is made visible before the update, so both changes have to
    // come from this press.
    Combat->Pressed.insert(GAME_JOYPAD::VALIDATE_BUTTON);
    Hud->FindTextBox(PRIMITIVE_NAME("TEXT_LESSON_DESCRIPTION"))->ItIsVisible = true;
    step->Update(PRIMITIVE_TIME(0.1f));
    Combat->Pressed.clear();
    EXPECT_TRUE(Combat->ItAcceptsInput);
    EXPECT_FALSE(IsShown("TEXT_LESSON_DESCRIPTION"));

    // From a type-6 state back to a type-0 state the attempt failed.
    GRAPH::State("P_ONE_GRIP").SetStateType(6);
    // The step compares the state's type with the one it met in the update before, so a change
    // needs an update on either side. Entering the grip is no failure yet and plays nothing.
    Chart->SetCurrentState(&GRAPH::State("P_ONE_GRIP"));
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(Combat->Sounds.empty());
    Chart->SetCurrentState(&GRAPH::State("GUARD"));
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(Combat->Sounds, std::vector<std::string>{"lesson_fail"});
    // A failure shuts the input again, so the player has to press validate before the next try.
    EXPECT_FALSE(Combat->ItAcceptsInput);
    EXPECT_EQ(TextOf("TEXT_LESSON_DESCRIPTION"), u"once more");
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(Combat->Sounds.size(), 1u) << "only on the change";
    EXPECT_FALSE(step->IsFinished());
    // A timed attempt (type 7) whose window runs out back to the hold failed too; a type-4 move
    // back to the hold did not.
    for (const INT32 type : {7, 4})
    {
        // The type is changed on the same grip state, so the attempts differ in nothing but their
        // type.
        GRAPH::State("P_ONE_GRIP").SetStateType(type);
        Chart->SetCurrentState(&GRAPH::State("P_ONE_GRIP"));
        step->Update(PRIMITIVE_TIME(0.1f));
        Chart->SetCurrentState(&GRAPH::State("GUARD"));
        step->Update(PRIMITIVE_TIME(0.1f));
    }
    // The second entry comes from type 7; type 4 added none.
    EXPECT_EQ(Combat->Sounds, (std::vector<std::string>{"lesson_fail", "lesson_fail"}));
    // The P_ONE_GRIP rows of the table below count on type 6.
    GRAPH::State("P_ONE_GRIP").SetStateType(6);

    // It ends on player one's type-8 state, or with the counter flag on types 6 and 8.
    const struct
    {
        const char *State;
        bool ItIsCounter;
        bool ItIsFinished;
    } cases[] = {{"P_ONE_O_GOSHI", false, true}, {"P_TWO_O_GOSHI", false, false},
                 {"P_TWO_O_GOSHI", true, true},  {"P_ONE_GRIP", false, false},
                 {"P_ONE_GRIP", true, true},     {"GUARD", true, false}};
    for (const auto &test_case : cases)
    {
        step->ItIsCounter = test_case.ItIsCounter;
        Chart->SetCurrentState(&GRAPH::State(test_case.State));
        // IsFinished reads the chart as it stands, so no update is needed between the cases.
        EXPECT_EQ(step->IsFinished(), test_case.ItIsFinished) << test_case.State << test_case.ItIsCounter;
    }
    // The try's throw ends the step and plays on: the practice ends where the pair stands.
    Chart->SetCurrentState(&GRAPH::State("P_ONE_O_GOSHI"));
    // Finish ends the practice without putting the pair into another state, or the throw would be
    // cut off as soon as it succeeded.
    step->Finish();
    EXPECT_EQ(Combat->Trainings.back(), (std::vector<INT32>{-1}));
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("P_ONE_O_GOSHI")));
    EXPECT_TRUE(IsShown("TEXT_TRAINING_SEQUENCE"));
}

TEST_F(GameLessonRun, PlayedTransitionsAreForcedOneByOneOnTheGraph)
{
    // The path leads from GUARD over the grip to the throw. The arm lock is the step's additional
    // transition, and the last one belongs to neither, which shows what the step does to the rest
    // of the graph.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *grip = GRAPH::Transition("GUARD", "P_ONE_GRIP");
    GAME_JUDOKA_PAIR_STATE_TRANSITION *throw_ = GRAPH::Transition("P_ONE_GRIP", "P_ONE_O_GOSHI");
    GAME_JUDOKA_PAIR_STATE_TRANSITION *lock = GRAPH::Transition("HOLDING", "P_ONE_ARM_LOCK");
    GAME_JUDOKA_PAIR_STATE_TRANSITION *other = GRAPH::Transition("GUARD", "P_TWO_GRIP");
    // Forbidden beforehand, so that the checks after Start show both effects on a transition
    // outside the path: it is allowed again, but its visual cue is taken away.
    other->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, false);
    COUNTED_REF_TO_<GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE> step(
        new GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE);
    step->Path.AppendTransition(grip);
    step->Path.AppendTransition(throw_);
    step->AdditionalTransition = lock;
    step->Chart = Chart;
    step->Combat = Combat.Get();
    step->Start();
    EXPECT_TRUE(grip->ItDisplayVisualCue());
    EXPECT_TRUE(throw_->ItDisplayVisualCue());
    EXPECT_TRUE(lock->ItDisplayVisualCue());
    EXPECT_FALSE(other->ItDisplayVisualCue());
    EXPECT_TRUE(other->ItIsAllowed());
    // Start itself moves the pair to HOLDING. The test then puts it on GUARD, where the first
    // transition of the path begins.
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("HOLDING")));
    Chart->SetCurrentState(&GRAPH::State("GUARD"));

    // Nothing is played until the motion is past 0.95.
    SetPercentage(0.95f);
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("GUARD")));
    GAME_ROLLING_VISUAL_CUE &cue = Hud->GetRollingVisualCue(0);
    // A prompt on bar 0, for the forced transition to turn into a ghost.
    cue.AddElement(0.7f, 0.0f, 1, 0);
    SetPercentage(0.96f);
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("P_ONE_GRIP")));
    EXPECT_EQ(Chart->CurrentTransition.Get(), grip);
    // The transition starts a new motion, so the progress goes back to 0. Left at 0.96, it would
    // let the next update force the throw at once.
    EXPECT_EQ(GetPercentage(), 0.0f);
    EXPECT_GT(cue.GetElement(0).GhostDuration, 0.0f) << "the bar's prompt becomes a ghost";
    EXPECT_FALSE(step->IsFinished());
    SetPercentage(0.99f);
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("P_ONE_O_GOSHI")));
    // Both transitions are used up, but the end waits until the throw's own motion is past 0.95,
    // which the 0.97 below brings.
    EXPECT_FALSE(step->IsFinished()) << "the last motion plays first";
    SetPercentage(0.97f);
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("P_ONE_O_GOSHI")));
    EXPECT_TRUE(step->IsFinished());
    step->Finish();
    EXPECT_TRUE(other->ItDisplayVisualCue());
    EXPECT_TRUE(grip->ItDisplayVisualCue()) << "every transition shows its cue again";
    // Finish puts the pair back into HOLDING, the state Start chose as well.
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("HOLDING")));

    // In the duel's state type the path ends without the motion.
    step->Start();
    // 2 is past both transitions, as if they had been played. With the progress at 0, the type of
    // the state set below is what ends the step.
    step->NextTransitionIndex = 2;
    SetPercentage(0.0f);
    Chart->SetCurrentState(&GRAPH::State("P_ONE_ARM_LOCK"));
    EXPECT_TRUE(step->IsFinished());
    step->Finish();
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("P_ONE_ARM_LOCK"))) << "the duel goes on";
    EXPECT_TRUE(other->ItDisplayVisualCue());
    step.Reset();
}

TEST_F(GameLessonRun, AudioStepsSpreadTheirSubtitlesOverTheSound)
{
    // Lines until the first empty one: the third is never reached.
    AddLessonTexts(u"[talk_0]\nfirst\n[talk_1]\nsecond\n[talk_2]\nthird\n[gap_0]\nonly\n[gap_2]\nlost\n");
    // A label is the sound's name, an underscore and a number from 0. The texts have no gap_1, so
    // the search stops there and gap_2 is not collected.
    COUNTED_REF_TO_<TEST_AUDIO_STEP> gap(new TEST_AUDIO_STEP);
    gap->Combat = Combat.Get();
    gap->SoundName = PRIMITIVE_TEXT("gap");
    gap->CollectSubtitles();
    ASSERT_EQ(gap->SubtitleArray.GetItemCount(), 1);
    EXPECT_EQ(GetString(gap->SubtitleArray[0]), u"only");
    // A sound without lines leaves the array empty. The step is used again at the end of the test,
    // where it ends together with its sound.
    COUNTED_REF_TO_<TEST_AUDIO_STEP> silent(new TEST_AUDIO_STEP);
    silent->Combat = Combat.Get();
    silent->SoundName = PRIMITIVE_TEXT("none");
    silent->CollectSubtitles();
    EXPECT_EQ(silent->SubtitleArray.GetItemCount(), 0);

    // Duration 0: the sound's 6 seconds, 2 seconds a line; the last stays to the end.
    COUNTED_REF_TO_<TEST_AUDIO_STEP> step(new TEST_AUDIO_STEP);
    step->Combat = Combat.Get();
    step->SoundName = PRIMITIVE_TEXT("talk");
    step->CollectSubtitles();
    ASSERT_EQ(step->SubtitleArray.GetItemCount(), 3);
    step->Length = 6.0f;
    step->Start();
    EXPECT_EQ(step->PlayCount, 1);
    // Start replaced the duration of 0 by the sound's length and left it in the field, so the
    // second run further down has to set its own value.
    EXPECT_EQ(step->SubtitleDuration, 6.0f);
    const struct
    {
        REAL32 Step;
        const char16_t *Line;
    } frames[] = {{0.5f, u"first"}, {1.25f, u"first"}, {0.5f, u"second"}, {2.0f, u"third"}, {3.0f, u"third"}};
    for (const auto &frame : frames)
    {
        step->Update(PRIMITIVE_TIME(frame.Step));
        EXPECT_EQ(TextOf("TEXT_SUBTITLE"), frame.Line) << step->Elapsed.GetSecondCount();
        EXPECT_TRUE(IsShown("TEXT_SUBTITLE"));
        EXPECT_FALSE(step->IsFinished()) << "the sound plays";
    }
    // At 7.25 seconds the 6 of the subtitles are already over, so the sound alone was holding the
    // step. Its end finishes the step and hides the line.
    step->ItHasFinished = true;
    step->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(IsShown("TEXT_SUBTITLE"));
    EXPECT_TRUE(step->IsFinished());
    step->Finish();
    // Finish stops the sound also when it has already ended by itself.
    EXPECT_EQ(step->StopCount, 1);

    // A sound that ends early still waits for its subtitle time, its lines shown each in its
    // turn until then; without lines it ends with it.
    step->SubtitleDuration = 1.5f;
    // ItHasFinished is still true from above, so this run begins with a sound that is over. 1.5
    // seconds for three lines give 0.5 each: 0.25 falls in the first, 0.75 in the second, 1.25 in
    // the third, and 1.75 is past the end.
    step->Start();
    step->Update(PRIMITIVE_TIME(0.25f));
    EXPECT_FALSE(step->IsFinished());
    EXPECT_EQ(TextOf("TEXT_SUBTITLE"), u"first");
    step->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_FALSE(step->IsFinished());
    EXPECT_EQ(TextOf("TEXT_SUBTITLE"), u"second");
    EXPECT_TRUE(IsShown("TEXT_SUBTITLE")) << "the sound has ended, the line has its time";
    step->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_EQ(TextOf("TEXT_SUBTITLE"), u"third");
    EXPECT_TRUE(IsShown("TEXT_SUBTITLE"));
    step->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_TRUE(step->IsFinished());
    EXPECT_FALSE(IsShown("TEXT_SUBTITLE"));
    silent->ItHasFinished = true;
    EXPECT_EQ(Run(*silent, 3), 1);
}

TEST_F(GameLessonRun, ButtonSequenceStepsShowTheirGlyphs)
{
    // Of the four characters, X and the dash are reported and dropped. The step goes on with the
    // two actions that remain.
    COUNTED_REF_TO_<GAME_LESSON_STEP_SET> set(new GAME_LESSON_STEP_SET(PRIMITIVE_TEXT("aX-u")));
    set->Combat = Combat.Get();
    ASSERT_EQ(set->ActionArray.GetItemCount(), 2);
    EXPECT_EQ(set->ActionArray[0], GAME_COMBAT_PLAYER_ACTION_Arm);
    EXPECT_EQ(set->ActionArray[1], GAME_COMBAT_PLAYER_ACTION_Up);
    const std::string log = Diagnostics.GetJoinedTexts("|");
    EXPECT_NE(log.find("Unrecognized sequence character : X"), std::string::npos) << log;
    EXPECT_NE(log.find("Unrecognized sequence character : -"), std::string::npos) << log;
    set->Start();
    // One glyph code per action, in the order of the text: 377 for the arm and 373 for up.
    EXPECT_EQ(TextOf("TEXT_LESSON_SEQUENCE_ONE"), (std::u16string{377, 373}));
    EXPECT_TRUE(IsShown("TEXT_LESSON_SEQUENCE_ONE"));
    set->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_FALSE(set->IsFinished()) << "no action read from a text is ever 0";
    // An action of None is what Update marks as done, so the test writes one by hand. The Left
    // appended below needs its own entry in DoneFlagArray, since the two arrays go by the same
    // index.
    set->ActionArray[1] = GAME_COMBAT_PLAYER_ACTION_None;
    set->ActionArray.AppendItem(GAME_COMBAT_PLAYER_ACTION_Left);
    set->DoneFlagArray.AppendItem(true);
    set->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(set->DoneFlagArray[1]);
    // None has no glyph, and a done action shows the glyph 32 codes further on: 364 for Left
    // becomes 396. The arm is still open and keeps 377.
    EXPECT_EQ(TextOf("TEXT_LESSON_SEQUENCE_ONE"), (std::u16string{377, 364 + 32}));
    set->Finish();
    EXPECT_FALSE(IsShown("TEXT_LESSON_SEQUENCE_ONE"));

    const struct
    {
        const char *Text;
        // Upper and lower case give the same glyph, so each code stands twice. The empty text has
        // no action to wait for and is finished right after Start.
        std::u16string Glyphs;
    } cases[] = {{"AaCcBbUuDdRrLl", {377, 377, 353, 353, 376, 376, 373, 373, 356, 356, 370, 370, 364, 364}},
                 {"", {}}};
    for (const auto &test_case : cases)
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP_SET> step(new GAME_LESSON_STEP_SET(PRIMITIVE_TEXT(test_case.Text)));
        step->Combat = Combat.Get();
        step->Start();
        EXPECT_EQ(TextOf("TEXT_LESSON_SEQUENCE_ONE"), test_case.Glyphs) << test_case.Text;
        EXPECT_EQ(step->IsFinished(), test_case.Glyphs.empty()) << test_case.Text;
    }
}

TEST_F(GameLessonRun, TheLessonBoutIsSetUpForTraining)
{
    EXPECT_STREQ(Combat->GetMetaType()->GetName().GetCharacters(), "GAME_LESSON_COMBAT");
    EXPECT_EQ(Combat->LessonValueArray.GetItemCount(), 8);
    EXPECT_EQ(Combat->LessonFlagArray.GetItemCount(), 8);
    EXPECT_EQ(Combat->AILevel, 1);
    ASSERT_NE(Pair->JudokaConfigurations[1].Get(), nullptr);
    GAME_COMPUTER_JUDOKA_CONTROLLER *computer = Combat->GetComputerController();
    ASSERT_NE(computer, nullptr);
    EXPECT_TRUE(computer->ItIsInTrainingMode);
    EXPECT_EQ(computer->Level, 1);

    // A reset lets the fighters go and sends the computer back to waiting without aim.
    Combat->SetPaused(true);
    // Gives the computer an aim and a moving state, so that the reset has both to undo.
    computer->TargetState = &GRAPH::State("P_ONE_GRIP");
    computer->Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE);
    Combat->ResetForNewBout();
    EXPECT_FALSE(Combat->IsPaused());
    EXPECT_EQ(computer->TargetState.Get(), nullptr);
    EXPECT_TRUE(computer->IsInState(&GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE));

    // Player two always bows, player one with pad 0's hips button.
    EXPECT_TRUE(Combat->GAME_LESSON_COMBAT::IsSalutePressed(1));
    // The call names the class, which picks its own rule without an override, while the button
    // that rule asks for still comes from the test's Pressed.
    EXPECT_FALSE(Combat->GAME_LESSON_COMBAT::IsSalutePressed(0));
    Combat->Pressed = {GAME_JOYPAD::HIPS_BUTTON};
    EXPECT_TRUE(Combat->GAME_LESSON_COMBAT::IsSalutePressed(0));
    Combat->Pressed.clear();

    // The lesson's own finishing and score states.
    Combat->Become(&GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION);
    // Become was given the general state, but the lesson bout runs its own version of it, as the
    // class in the name shows.
    EXPECT_EQ(Combat->GetName(), "GAME_LESSON_COMBAT::OPPONENTS_FINISHING_ANIMATION");
    Combat->Become(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
    EXPECT_EQ(Combat->GetName(), "GAME_LESSON_COMBAT::REFEREE_SHOWING_SCORE_STATE");
    // One update is enough: the lesson's score state goes straight on to the fade before the
    // salute.
    Combat->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::FADE_OUT_SALUTING_STATE");
}

TEST_F(GameLessonRun, TheLessonBoutActivatesItsSoundBanks)
{
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    ASSERT_NE(audio, nullptr);
    AUDIO_SOUND_POOL &pool = audio->SoundPool;
    // The pool belongs to the audio system and may hold banks already, so the added ones are
    // reached by their offset from here: 0 is other, 1 is tutorial and 2 is combat_traditional.
    const INT32 first_added = pool.Banks.GetItemCount();
    for (const char *name : {"other", "tutorial", "combat_traditional"})
    {
        COUNTED_REF_TO_<AUDIO_SOUND_BANK> bank(new AUDIO_SOUND_BANK);
        bank->Name = PRIMITIVE_NAME(name);
        pool.Banks.AppendItem(bank);
    }
    // Another bank is active first, so the checks show that the bout turns it off as well as
    // turning its own two on.
    pool.ActivateBank(first_added);
    {
        // Making the bout is what switches the banks. Its reference ends at the brace, and the
        // checks after it read what stays in the pool.
        COUNTED_REF_TO_<TEST_LESSON_COMBAT> combat(new TEST_LESSON_COMBAT(
            *Hud, Application, Dojo.Get(), Pair.Get(), Referee.Get(), PRIMITIVE_TIME(240.0f), 0));
    }
    EXPECT_FALSE(pool.Banks[first_added]->ItIsActive);
    EXPECT_TRUE(pool.Banks[first_added + 1]->ItIsActive);
    EXPECT_TRUE(pool.Banks[first_added + 2]->ItIsActive);
    // The pool outlives the test, so the added banks are deactivated and then cut off, or later
    // tests would find them there.
    for (INT32 index = first_added; index < pool.Banks.GetItemCount(); ++index)
        pool.DeactivateBank(index);
    pool.Banks.SetItemCount(first_added);
}

TEST_F(GameLessonRun, LessonChoicesAreClampedAndRestartAfterTheFade)
{
    const struct
    {
        INT32 From;
        INT32 Button;
        // The index after the press, kept within 0 to 7: validate at 7 stays at 7 and back at 0
        // stays at 0. From 3, validate goes to 4, back goes to 2, and menu Y replays 3.
        INT32 To;
    } cases[] = {{7, GAME_JOYPAD::VALIDATE_BUTTON, 7},
                 {0, GAME_JOYPAD::BACK_BUTTON, 0},
                 {3, GAME_JOYPAD::VALIDATE_BUTTON, 4},
                 {3, GAME_JOYPAD::BACK_BUTTON, 2},
                 {3, GAME_JOYPAD::MENU_Y_BUTTON, 3}};
    // A lesson without file finishes at once, when the fade has ended; the choice is offered
    // from the next step.
    const auto finish_lesson = [this]()
    {
        // A fade-in of no length leaves the fade at rest, without which the lesson would not
        // finish. The first update finishes the lesson and the second offers the choices; the
        // answer is taken between the two.
        Hud->FadeIn(PRIMITIVE_TIME());
        Combat->Update(PRIMITIVE_TIME(0.1f));
        const bool it_is_finished = Combat->GetLesson()->IsFinished();
        Combat->Update(PRIMITIVE_TIME(0.1f));
        return it_is_finished;
    };
    for (const auto &test_case : cases)
    {
        Combat->LessonIndex = test_case.From;
        Combat->StartLesson();
        ASSERT_TRUE(finish_lesson());
        EXPECT_TRUE(Hud->IsControlShown(PRIMITIVE_NAME("TEXT_LESSON_NEXT")));
        Combat->Pressed = {test_case.Button};
        // From here the HUD reports a running fade until the test says otherwise, and the bout
        // holds the restart back for that time.
        Hud->ItIsFading = true;
        Combat->Update(PRIMITIVE_TIME(0.1f));
        // Cleared at once, since a press left in the set would still be there for the next update.
        Combat->Pressed.clear();
        EXPECT_EQ(Combat->LessonIndex, test_case.To) << test_case.From << " " << test_case.Button;
        EXPECT_TRUE(Combat->ItHasRestartPending);
        EXPECT_EQ(Hud->GetFadeDuration().GetSecondCount(), 1.5f);
        EXPECT_EQ(Hud->GetFadeTarget(), 0.0f) << "fading out";
        EXPECT_FALSE(Hud->IsControlShown(PRIMITIVE_NAME("TEXT_LESSON_NEXT")));
        Combat->Update(PRIMITIVE_TIME(0.1f));
        EXPECT_TRUE(Combat->ItHasRestartPending) << "the fade still runs";
        EXPECT_FALSE(Hud->IsControlShown(PRIMITIVE_NAME("TEXT_LESSON_NEXT")));
        Hud->ItIsFading = false;
        // Taken just before the update that restarts, so the difference of one is the loading
        // screen of that restart.
        const INT32 screens = Application.LoadingScreenCount;
        Combat->Update(PRIMITIVE_TIME(0.1f));
        EXPECT_FALSE(Combat->ItHasRestartPending);
        EXPECT_EQ(Application.LoadingScreenCount, screens + 1);
    }
    // One choice a step, validate first; menu X leaves the arena.
    ASSERT_TRUE(finish_lesson());
    // With three buttons at once validate wins and moves 5 to 6. Menu X is not carried out, so the
    // leave count stays 0.
    Combat->Pressed = {GAME_JOYPAD::BACK_BUTTON, GAME_JOYPAD::VALIDATE_BUTTON, GAME_JOYPAD::MENU_X_BUTTON};
    Combat->LessonIndex = 5;
    Combat->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(Combat->LessonIndex, 6);
    EXPECT_EQ(Application.LeaveCount, 0);
    Combat->Pressed.clear();
    // The HUD reports no running fade, so this update carries out the pending restart and gives a
    // new lesson to finish before the next choice.
    Combat->Update(PRIMITIVE_TIME(0.1f));
    ASSERT_TRUE(finish_lesson());
    Combat->Pressed = {GAME_JOYPAD::MENU_X_BUTTON};
    Combat->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(Application.LeaveCount, 1);
    EXPECT_EQ(Combat->LessonIndex, 6);
}

// The next lesson starts fighting, its clock running so that the pair's graph moves and the HUD's
// cues moving, whatever state the bout of the lesson before was in.
TEST_F(GameLessonRun, ANewLessonFightsWithItsClockRunningFromAnyState)
{
    Files.Write(GetLessonFileName(0).GetCharacters(), "Lesson\nWait Duration 0.5\n");
    Combat->StartLesson();
    // Fighting, fading out and engaging, by the indexes that the test of the state changes lists.
    for (const INT32 state : {3, 5, 7})
    {
        Combat->ForceState(state);
        // The clock, the input, the pause and the cues are all put the wrong way round first, so
        // none of the checks can pass by a value left from before.
        Combat->ItHasRunningClock = false;
        Combat->ItAcceptsInput = false;
        Combat->SetPaused(true);
        Hud->SetAdvisoryBarAnimationRunning(false);
        Combat->StartLesson();
        EXPECT_EQ(Combat->GetName(), "GAME_COMBAT::OPPONENTS_FIGHTING_STATE") << state;
        EXPECT_TRUE(Combat->ItHasRunningClock) << state;
        EXPECT_TRUE(Combat->ItAcceptsInput) << state;
        EXPECT_FALSE(Combat->IsPaused()) << state;
        EXPECT_TRUE(Hud->IsAdvisoryBarAnimationRunning()) << state << ": the cues move again";
    }
}

TEST_F(GameLessonRun, AFixtureLessonRunsToItsEndInALessonBout)
{
    AddLessonTexts(u"[WELCOME]\nwelcome\n");
    // Three steps in the text form of a lesson: a text for 0.25 seconds, a score of level 2 for
    // player 0, which is a waza-ari, and a wait of 0.15 seconds.
    Files.Write(GetLessonFileName(2).GetCharacters(), "Lesson\n"
                                                      "Text Label WELCOME Duration 0.25\n"
                                                      "Score Player 0 Level 2\n"
                                                      "Wait Duration 0.15\n");
    Combat->LessonIndex = 2;
    Combat->StartLesson();
    // The bout's fade-in is over: the lesson waits for the fade to rest.
    Hud->UpdateFade(PRIMITIVE_TIME(3.0f));
    ASSERT_EQ(Combat->GetLesson()->GetStepCount(), 3);
    EXPECT_EQ(TextOf("TEXT_LESSON_DESCRIPTION"), u"welcome");
    EXPECT_FALSE(Hud->IsControlShown(PRIMITIVE_NAME("PANEL_SCORE_P1")));
    INT32 frames = 0;
    // The limit of 50 keeps a lesson that does not end from hanging the test; the count below
    // would then fail.
    while (!Combat->GetLesson()->IsFinished() && frames < 50)
    {
        Combat->Update(PRIMITIVE_TIME(0.1f));
        ++frames;
    }
    // Three frames of 0.1 seconds pass the text's 0.25, one takes the score, two pass the wait's
    // 0.15, and a last one finds no step left and finishes the lesson: 3 + 1 + 2 + 1 = 7.
    EXPECT_EQ(frames, 7);
    EXPECT_FALSE(IsShown("TEXT_LESSON_DESCRIPTION"));
    EXPECT_EQ(Combat->GetScore().GetWazaAriCount(0), 1);
    EXPECT_FALSE(Hud->IsControlShown(PRIMITIVE_NAME("TEXT_LESSON_QUIT")));
    // The choices come one update after the lesson has finished, not in the same one.
    Combat->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_TRUE(Hud->IsControlShown(PRIMITIVE_NAME("TEXT_LESSON_QUIT")));
    // Replaying restarts the same lesson from its first step.
    Combat->Pressed = {GAME_JOYPAD::MENU_Y_BUTTON};
    Combat->Update(PRIMITIVE_TIME(0.1f));
    Combat->Pressed.clear();
    // The update before took the choice and asked for the restart. This one carries it out, since
    // the HUD reports no running fade.
    Combat->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(Combat->LessonIndex, 2);
    EXPECT_FALSE(Combat->GetLesson()->IsFinished());
    // The waza-ari of the first run is gone, since a restart resets the score.
    EXPECT_EQ(Combat->GetScore().GetWazaAriCount(0), 0);
    EXPECT_EQ(TextOf("TEXT_LESSON_DESCRIPTION"), u"welcome");
}
