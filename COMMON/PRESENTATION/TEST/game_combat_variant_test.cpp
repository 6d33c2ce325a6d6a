/*
 * Checks how a plain combat and its one-player, two-player, demo and tutorial kinds differ: which
 * transitions a practised technique marks, which controllers a start creates, and when a finishing
 * exchange gives way to the fade. A shared fixture writes small technique files and a roster, then
 * builds the chart, HUD, dojo and pair that the tests hand to each combat. The chart and the HUD
 * outlive a single combat call, so bits, cues and lit bars set by one call are still there for the
 * next. The tests therefore plant leftovers on purpose and look for what a call clears, keeps or
 * refuses to touch.
 */
#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/EXECUTION/game_demo_combat.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_one_player_combat.h"
#include "COMMON/EXECUTION/game_player_judoka_controller.h"
#include "COMMON/EXECUTION/game_tutorial_combat.h"
#include "COMMON/EXECUTION/game_two_player_combat.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{
typedef GAME_JUDOKA_PAIR_STATE_TEST_GRAPH GRAPH;

// The training technique O_GOSHI and its technique.
const INT32 O_GOSHI_TRAINING = 28;

// A kind whose pad 0 buttons the test presses.
template <class BASE> class PRESSED : public BASE
{
public:
    using BASE::BASE;
    // Answers for the hardware, so the result does not depend on a pad being plugged in. Pad 1 is
    // reported absent.
    bool IsPadPresent(INT32 pad_index) override { return pad_index == 0; }
    // A button counts as just pressed for as long as it stays in the set. There is no edge
    // detection, so a test that runs several updates would press it again in each one.
    bool IsButtonJustPressed(INT32 pad_index, INT32 button_index) override
    {
        return pad_index == 0 && Pressed.count(button_index) != 0;
    }
    // Gives the name the state function reports, with its class in front, which lets a test tell
    // an override from the base state. The "this->" is needed because the base is a template
    // parameter and its members are not found otherwise.
    std::string GetName() const { return this->GetStateName(this->GetCurrentState()); }
    // Empty at first, so no button is pressed until a test fills it.
    std::set<INT32> Pressed;
};

// A tutorial whose finishing state runs as a lesson's (no skip, the bars kept).
class LESSON_FINISHING : public PRESSED<GAME_TUTORIAL_COMBAT>
{
public:
    using PRESSED<GAME_TUTORIAL_COMBAT>::PRESSED;
    // Becoming the base class's finishing state lands here through the virtual call. The string is
    // the name GetName returns, so the tests can see that this version ran and not the tutorial's.
    REACTIVE_STATE OPPONENTS_FINISHING_ANIMATION(REACTIVE_BASE_EVENT &event) override
    {
        return RunLessonFinishing(event, "LESSON_FINISHING::OPPONENTS_FINISHING_ANIMATION", false);
    }
};

// A controller that counts its per-step updates.
class COUNTING_CONTROLLER : public GAME_JUDOKA_CONTROLLER
{
public:
    // Ignores the elapsed time and does nothing else, so the count is exactly the number of calls
    // a combat made.
    void Update(const PRIMITIVE_TIME &) override { ++UpdateCount; }
    INT32 UpdateCount = 0;
};

// The small pair-state graph of GAME_JUDOKA_PAIR_STATE_TEST_GRAPH with O_GOSHI's training paths
// (attacker: GUARD, P_ONE_GRIP, P_ONE_O_GOSHI answered by HOLDING, P_TWO_ARM_LOCK; defender:
// GUARD, P_ONE_GRIP and its dodge), a roster, a running application and a HUD of the test's own.
class GameCombatVariant : public INFORMATION_TEST
{
protected:
    // The order matters: files first, then the removal of singletons, then the objects that use
    // them. An instance built before the files were written would not reflect them.
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        // The computer opponents draw their delays.
        Randomizer.Install();
        // A fixed seed makes the drawn delays the same in each run.
        SetRandomSeed(81);
        // A line names a technique and the states of its path, and neighbouring states give the
        // transitions. GUARD, P_ONE_GRIP, P_ONE_O_GOSHI yields GUARD>P_ONE_GRIP and
        // P_ONE_GRIP>P_ONE_O_GOSHI, the two the attacker's test expects to be trained.
        Files.Write("training_mode_perform_ai_technique_configuration.txt",
                    "O_GOSHI: GUARD, P_ONE_GRIP, P_ONE_O_GOSHI\n");
        // The answer to the throw, HOLDING>P_TWO_ARM_LOCK. It shows its cue during the attacker's
        // practice but does not carry the training bit.
        Files.Write("training_mode_perform_advisory_bars_technique_configuration.txt",
                    "O_GOSHI: HOLDING, P_TWO_ARM_LOCK\n");
        // The defender's path stops at the grip. The dodge that follows is not listed here, yet
        // the defender's test expects P_ONE_GRIP>DODGED to be trained as well.
        Files.Write("training_mode_resist_ai_technique_configuration.txt", "O_GOSHI: GUARD, P_ONE_GRIP\n");
        Files.Write("training_mode_resist_advisory_bars_technique_configuration.txt",
                    "O_GOSHI: GUARD, P_ONE_GRIP\n");
        std::string roster;
        // Nine entries, indices 0 to 8, cover the judoka indices used below, the highest being 6.
        for (INT32 index = 0; index < 9; ++index)
            roster += "First Judoka" + std::to_string(index) + " FRA\n";
        Files.Write("roster.txt", roster);
        // Drops the roster, technique table and advisor that an earlier test may have left, so
        // that this test does not work with values from other files.
        ClearPredefinedJudokaRoster();
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        // The graph is held for the whole test, and Chart is a plain pointer that the fixture does
        // not own. The graph goes in TearDown, after the pair and the singletons.
        Graph = std::make_unique<GRAPH>();
        Chart = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
        // The same panel is installed as the singleton and passed to each combat, so what a combat
        // changes is what the tests read through Hud.
        Hud = new GAME_HUD_PANEL;
        GAME_HUD_PANEL::ReplaceInstance(Hud.Get());
        // The previous application is kept because Application is a member of this fixture and
        // must not stay installed after it is destroyed.
        PreviousApplication = GAME_APPLICATION::SetInstance(&Application);
        Dojo = new GAME_DOJO;
        Pair = new GAME_JUDOKA_PAIR(nullptr, nullptr);
    }
    // Takes things down roughly in reverse: the level lets go of its combat first, then the
    // previous application returns, then the pair goes before the singletons and the graph. The
    // base fixture comes last.
    void TearDown() override
    {
        // MakeTutorial registers its combat with the level, and the test's own reference has
        // already ended by now, so the level must not keep it as current.
        Application.GetLevel().SetCurrentCombat(nullptr);
        GAME_APPLICATION::SetInstance(PreviousApplication);
        Pair = nullptr;
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        ClearPredefinedJudokaRoster();
        Graph.reset();
        Randomizer.Restore();
        INFORMATION_TEST::TearDown();
    }

    static GAME_JUDOKA_PAIR_STATE_TRANSITION &Transition(const char *from, const char *to)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = GRAPH::Transition(from, to);
        EXPECT_NE(transition, nullptr) << from << ">" << to;
        return *transition;
    }
    // The names of the transitions carrying the bit, "FROM>TO" joined by blanks in chart order.
    std::string TransitionsWith(INT32 bit) const
    {
        // Walks the states and their transitions in index order, so an expected string depends on
        // the order in which the graph was built. An empty string means that no transition carries
        // the bit.
        std::string names;
        for (INT32 state_index = 0; state_index < Chart->GetStateCount(); ++state_index)
        {
            const GAME_JUDOKA_PAIR_STATE &state = *Chart->GetState(state_index);
            for (INT32 index = 0; index < state.GetTransitionCount(); ++index)
                if (state.GetTransition(index)->HasBit(bit))
                    names += std::string(names.empty() ? "" : " ") + state.GetName().GetNameCharacters() +
                             ">" +
                             state.GetTransition(index)->GetTargetState()->GetName().GetNameCharacters();
        }
        return names;
    }
    // Stops at the first transition without the bit. A chart without transitions would also give
    // true.
    bool EveryTransitionHas(INT32 bit) const
    {
        for (INT32 state_index = 0; state_index < Chart->GetStateCount(); ++state_index)
        {
            const GAME_JUDOKA_PAIR_STATE &state = *Chart->GetState(state_index);
            for (INT32 index = 0; index < state.GetTransitionCount(); ++index)
                if (!state.GetTransition(index)->HasBit(bit))
                    return false;
        }
        return true;
    }
    // Builds a tutorial of the given kind, ready for Start but not started. Judoka index 4 for
    // player 1 later appears as the profile "judoka4", and the last constructor argument, 1, as
    // the computer's level. The tutorial also becomes the level's current combat, replacing the
    // one from an earlier call.
    template <class COMBAT> COUNTED_REF_TO_<COMBAT> MakeTutorial()
    {
        COUNTED_REF_TO_<COMBAT> tutorial(
            new COMBAT(*Hud, Application, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(86400.0f), 1));
        tutorial->SetPairStateChart(Chart);
        tutorial->JudokaIndices[1] = 4;
        tutorial->SetLevel(&Application.GetLevel());
        Application.GetLevel().SetCurrentCombat(tutorial.Get());
        return tutorial;
    }
    // Writes the motion's position and length straight into the combat's parameters, so a test can
    // choose how much motion is left: 1.75 of 2.0 leaves a quarter of a second.
    void SetMotion(GAME_COMBAT &combat, REAL32 time, REAL32 duration)
    {
        combat.GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(time);
        combat.GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionDuration).SetReal(duration);
    }

    TEST_DIAGNOSTICS Diagnostics;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET RenderTarget;
    MATH_TEST_RANDOMIZER Randomizer;
    std::unique_ptr<GRAPH> Graph;
    GAME_JUDOKA_PAIR_STATE_CHART *Chart = nullptr;
    COUNTED_REF_TO_<GAME_HUD_PANEL> Hud;
    // Declared after Hud and before Dojo and Pair. Members are destroyed in reverse order, so the
    // application goes while the panel still exists.
    GAME_APPLICATION Application;
    GAME_APPLICATION *PreviousApplication = nullptr;
    COUNTED_REF_TO_<GAME_DOJO> Dojo;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> Pair;
};
} // namespace

TEST_F(GameCombatVariant, TrainingATechniqueMarksItsPathsAndFreesNothingElse)
{
    // The base class is used directly, without judoka indices, so the values checked below come
    // from the training call alone.
    GAME_COMBAT combat(*Hud, Application, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(86400.0f));
    combat.SetPairStateChart(Chart);
    // Leftovers of an earlier practice, which the reset clears.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &stale = Transition("GUARD", "HOLDING");
    // GUARD>HOLDING is on neither the technique's path nor its answer. If the reset missed it, it
    // would turn up in the transition lists below.
    stale.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining, true);
    stale.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
    stale.DifficultyLevel = 2;
    // Bar 2 is not one of the two bars this practice lights, so it must be dark again at the end.
    Hud->LightAdvisoryBar(2);

    combat.StartTechniqueTraining(O_GOSHI_TRAINING, false, 1);
    ASSERT_FALSE(IsErrorPending());
    // The training index, 28, and the technique's index in the table are separate numberings. The
    // states are tagged with the table's index, so the test converts before it compares.
    const INT32 technique =
        GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(O_GOSHI_TRAINING);
    ASSERT_GE(technique, 0);
    EXPECT_EQ(TransitionsWith(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining),
              "GUARD>P_ONE_GRIP P_ONE_GRIP>P_ONE_O_GOSHI");
    EXPECT_EQ(TransitionsWith(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue),
              "GUARD>P_ONE_GRIP P_ONE_GRIP>P_ONE_O_GOSHI HOLDING>P_TWO_ARM_LOCK")
        << "the technique's path and its answer show their cues, nothing else";
    // Practice does not forbid the other transitions. It sets the technique apart through the
    // training and cue bits, while the allowed bit stays on everywhere.
    EXPECT_TRUE(EveryTransitionHas(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed));
    EXPECT_EQ(Transition("P_ONE_GRIP", "P_ONE_O_GOSHI").DifficultyLevel, 1);
    EXPECT_EQ(Transition("HOLDING", "P_TWO_ARM_LOCK").DifficultyLevel, -1) << "the answer keeps no level";
    EXPECT_EQ(stale.DifficultyLevel, -1);
    EXPECT_EQ(GRAPH::State("P_ONE_GRIP").TechniqueIndex, technique);
    EXPECT_EQ(GRAPH::State("P_ONE_O_GOSHI").TechniqueIndex, technique);
    EXPECT_EQ(Transition("P_ONE_GRIP", "DODGED").GetZoneLength(), 4);
    // Both ways out of GUARD get 1.0 in the two entries, though only the one to P_ONE_GRIP is
    // trained.
    for (const char *target : {"P_ONE_GRIP", "HOLDING"})
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = Transition("GUARD", target);
        EXPECT_EQ(transition.Properties.PerformResist[0], 1.0f) << target;
        EXPECT_EQ(transition.Properties.PerformResist[1], 1.0f) << target;
    }
    // The mark goes on the last state of the answer, P_TWO_ARM_LOCK, and not on the last state of
    // the technique's own path.
    EXPECT_EQ(GRAPH::State("P_TWO_ARM_LOCK").ItIsMarked, 1) << "the end of the answer";
    EXPECT_EQ(GRAPH::State("P_ONE_O_GOSHI").ItIsMarked, 0);
    // The pair is put in HOLDING even though the practised path begins at GUARD.
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("HOLDING")));
    // Without judoka records nothing converges over the technique's values.
    GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    // For the practised technique player 0 gets 10 both to perform and to resist, against 1 for
    // player 1.
    EXPECT_EQ(table.GetPerformForTechniqueForPlayer(technique, 0), 10.0f);
    EXPECT_EQ(table.GetResistForTechniqueForPlayer(technique, 0), 10.0f);
    EXPECT_EQ(table.GetPerformForTechniqueForPlayer(technique, 1), 1.0f);
    EXPECT_EQ(table.GetResistForTechniqueForPlayer(technique, 1), 1.0f);
    EXPECT_FALSE(Hud->GetHudAnimatedScore().IsEnabled());
    // Checks each bar in both directions: 1 and 4 must be lit, and the others, the planted bar 2
    // among them, must not be.
    for (INT32 bar = 0; bar < GAME_HUD_PANEL::ADVISORY_BAR_COUNT; ++bar)
        EXPECT_EQ(Hud->IsAdvisoryBarLit(bar), bar == 1 || bar == 4) << bar;
}

TEST_F(GameCombatVariant, TheDefenderTrainsTheResistPathsAndNoTechniqueShowsEveryCue)
{
    GAME_COMBAT combat(*Hud, Application, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(86400.0f));
    combat.SetPairStateChart(Chart);
    // The second argument picks the defender's side, so the resist files supply the path instead
    // of the perform files.
    combat.StartTechniqueTraining(O_GOSHI_TRAINING, true, 0);
    // GUARD>P_ONE_GRIP comes from the file, and P_ONE_GRIP>DODGED is added as the way out of the
    // attack. The throw itself, P_ONE_GRIP>P_ONE_O_GOSHI, is not trained on this side.
    EXPECT_EQ(TransitionsWith(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining),
              "GUARD>P_ONE_GRIP P_ONE_GRIP>DODGED");
    EXPECT_EQ(Transition("P_ONE_GRIP", "DODGED").DifficultyLevel, 3) << "a dodge";
    EXPECT_EQ(Transition("GUARD", "P_ONE_GRIP").DifficultyLevel, 1);
    // The dodge state is tagged with the general dodge index and not with the technique being
    // resisted.
    EXPECT_EQ(GRAPH::State("DODGED").TechniqueIndex, GAME_COMBAT_TECHNIQUE_INDEX_Dodge);
    EXPECT_EQ(GRAPH::State("DODGED").ItIsMarked, 1) << "the end of the defender's answer";

    // No technique: every transition shows its cue, none trains, the animated score is back.
    combat.StartTechniqueTraining(-1, false, 0);
    // The defender's practice is still in force when -1 is passed, so these checks show that its
    // training bits are removed and its limited cues widened to the whole chart.
    EXPECT_TRUE(EveryTransitionHas(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue));
    EXPECT_TRUE(EveryTransitionHas(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed));
    EXPECT_EQ(TransitionsWith(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining), "");
    EXPECT_TRUE(Hud->GetHudAnimatedScore().IsEnabled());

    // A training technique beyond the table is refused and changes nothing.
    Transition("GUARD", "HOLDING").SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining, true);
    // Valid training indices end at the count minus one, so this is the first one refused. The bit
    // just planted on GUARD>HOLDING is one that an accepted start clears, so finding it afterwards
    // shows that the refusal comes before the reset.
    combat.StartTechniqueTraining(GAME_COMBAT_TRAINING_TECHNIQUE_COUNT, false, 0);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_EQ(TransitionsWith(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining), "GUARD>HOLDING");
}

// Ending the practice in the throw it taught lifts the restriction as no technique does, and the
// throw plays on; starting a practice without a technique puts the pair back in the hold.
TEST_F(GameCombatVariant, EndingThePracticeLeavesThePairInItsThrow)
{
    GAME_COMBAT combat(*Hud, Application, Dojo.Get(), Pair.Get(), PRIMITIVE_TIME(86400.0f));
    combat.SetPairStateChart(Chart);
    // Two ways out of a practice, each with the state the pair must be in afterwards. The bits and
    // the score are expected to end up the same in both.
    const struct
    {
        bool ItEnds;
        const char *State;
    } cases[] = {{true, "P_ONE_O_GOSHI"}, {false, "HOLDING"}};
    for (const auto &test : cases)
    {
        // Started anew in each round, because the round before has lifted the practice.
        combat.StartTechniqueTraining(O_GOSHI_TRAINING, false, 1);
        // Puts the pair in the throw directly, without playing the path that leads to it.
        Chart->SetCurrentState(&GRAPH::State("P_ONE_O_GOSHI"));
        if (test.ItEnds)
            combat.EndTechniqueTraining();
        else
            combat.StartTechniqueTraining(-1, false, -1);
        // EndTechniqueTraining leaves the current state alone, while a start with -1 moves the
        // pair to HOLDING. This is the only result that differs between the two rounds.
        EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME(test.State))) << test.ItEnds;
        EXPECT_TRUE(EveryTransitionHas(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue))
            << test.ItEnds;
        EXPECT_TRUE(EveryTransitionHas(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed)) << test.ItEnds;
        EXPECT_EQ(TransitionsWith(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining), "") << test.ItEnds;
        EXPECT_TRUE(Hud->GetHudAnimatedScore().IsEnabled()) << test.ItEnds;
    }
}

TEST_F(GameCombatVariant, TheTutorialKeepsItsTechniqueAndNamesItOnOneAdvisoryBar)
{
    COUNTED_REF_TO_<PRESSED<GAME_TUTORIAL_COMBAT>> tutorial = MakeTutorial<PRESSED<GAME_TUTORIAL_COMBAT>>();
    // Start has not been called yet, so the bars, the animated score and the referee are already
    // off once the tutorial is made.
    EXPECT_FALSE(Hud->AreAdvisoryBarsActive());
    EXPECT_FALSE(Hud->GetHudAnimatedScore().IsEnabled());
    EXPECT_EQ(tutorial->GetReferee(), nullptr);
    const INT32 technique =
        GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(O_GOSHI_TRAINING);
    // The attacker's technique goes on bar 0 and the defender's on bar 3. The row with -1 follows
    // a defender row, so its technique of -1 and bar 0 show that the earlier values are replaced.
    const struct
    {
        INT32 Training;
        bool ItIsDefender;
        INT32 Technique;
        INT32 Bar;
    } cases[] = {
        {O_GOSHI_TRAINING, false, technique, 0}, {O_GOSHI_TRAINING, true, technique, 3}, {-1, false, -1, 0}};
    for (const auto &test : cases)
    {
        tutorial->StartTechniqueTraining(test.Training, test.ItIsDefender, 0);
        EXPECT_EQ(tutorial->TutorialTechnique, test.Technique) << test.Training;
        EXPECT_EQ(tutorial->TutorialBar, test.Bar) << test.ItIsDefender;
    }

    tutorial->StartTechniqueTraining(O_GOSHI_TRAINING, true, 0);
    // The 7 is a planted value that the call must overwrite. The flags are cleared after planting
    // it, so a dirty flag seen later comes from ShowTutorialTechnique.
    Hud->SetTechniqueSlot(3, 7);
    Hud->ClearTechniqueDirtyFlags();
    tutorial->ShowTutorialTechnique(*Hud);
    EXPECT_EQ(Hud->GetTechniqueSlot(3), technique);
    EXPECT_EQ(Hud->GetTechniqueSlot(0), -1);
    EXPECT_TRUE(Hud->IsTechniqueSlotDirty(3));
    EXPECT_FALSE(Hud->IsTechniqueSlotDirty(0)) << "bar 0 already named no technique";
    Hud->ClearTechniqueDirtyFlags();
    tutorial->ShowTutorialTechnique(*Hud);
    EXPECT_FALSE(Hud->IsTechniqueSlotDirty(3)) << "unchanged values are not marked again";

    // The HUD's update asks a tutorial sequence's combat for them while its cues are shown and
    // its bars run, as a lesson's set-up lets them.
    Hud->SetCombat(tutorial.Get());
    // The panel must be visible and its bars active before Update asks the combat for its
    // technique. The tutorial has switched the bars off, hence the call that turns them on below.
    Hud->SetHidden(false);
    EXPECT_FALSE(Hud->AreAdvisoryBarsActive()) << "the tutorial holds them";
    Hud->SetAdvisoryBarsActive(true);
    // Kind 2 leaves the planted 7 in place, while kinds 3 and 4 replace it with the technique. The
    // 7 is planted again in each round, otherwise kind 4 would pass on the value that kind 3 left
    // behind.
    for (const INT32 kind : {2, 3, 4})
    {
        Application.GetLevel().SetSequenceCombatKind(kind);
        Hud->SetTechniqueSlot(3, 7);
        Hud->Update(PRIMITIVE_TIME(0.04f));
        EXPECT_EQ(Hud->GetTechniqueSlot(3), kind == 2 ? 7 : technique) << kind;
    }
    // Puts the level back to no sequence and detaches the combat from the panel, which outlives
    // the tutorial's local reference.
    Application.GetLevel().SetSequenceCombatKind(GAME_LEVEL::NO_COMBAT_KIND);
    Hud->SetCombat(nullptr);
}

TEST_F(GameCombatVariant, TheTutorialStartsAtTheMarksWithTrainingControllersAndNoPassivity)
{
    COUNTED_REF_TO_<PRESSED<GAME_TUTORIAL_COMBAT>> tutorial = MakeTutorial<PRESSED<GAME_TUTORIAL_COMBAT>>();
    // Start creates the controllers and enters the short salute, so the casts below are meaningful
    // only after it.
    tutorial->Start();
    EXPECT_EQ(tutorial->GetName(), "GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE");
    auto *player = dynamic_cast<GAME_PLAYER_JUDOKA_CONTROLLER *>(tutorial->GetPlayerController(0));
    auto *computer = dynamic_cast<GAME_COMPUTER_JUDOKA_CONTROLLER *>(tutorial->GetPlayerController(1));
    ASSERT_NE(player, nullptr);
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(player->GetPlayerIndex(), 0);
    EXPECT_EQ(computer->GetPlayerIndex(), 1);
    // Training mode sets this computer opponent apart from the one in a one-player bout, where the
    // flag is expected to be off. Its level and profile come from the values given in
    // MakeTutorial.
    EXPECT_TRUE(computer->ItIsInTrainingMode);
    EXPECT_EQ(computer->Level, 1);
    EXPECT_EQ(std::string(computer->ProfileName.GetCharacters()), "judoka4");

    // No passivity, however long the fighters stand.
    tutorial->NonCombativityCounter[0] = 1000.0f;
    // The counter keeps exactly 1000, so the ten seconds are not added, and no penalty follows
    // from it either.
    tutorial->UpdateNonCombativity(PRIMITIVE_TIME(10.0f));
    EXPECT_EQ(tutorial->PlayerPenalty[0], GAME_COMBAT::NONE);
    EXPECT_EQ(tutorial->NonCombativityCounter[0], 1000.0f);

    // Player two's controller gets one extra update, player one's none.
    COUNTED_REF_TO_<COUNTING_CONTROLLER> counters[2] = {
        COUNTED_REF_TO_<COUNTING_CONTROLLER>(new COUNTING_CONTROLLER),
        COUNTED_REF_TO_<COUNTING_CONTROLLER>(new COUNTING_CONTROLLER)};
    for (INT32 player_index = 0; player_index < 2; ++player_index)
        tutorial->SetPlayerController(player_index, counters[player_index].Get());
    // Set by hand because the bout is still in its salute after Start. The counting controllers
    // likewise go in after Start, which installs its own.
    tutorial->ItAcceptsInput = true;
    // A single update gives one call to player 0 and two to player 1: the regular one for each,
    // plus the extra one.
    tutorial->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(counters[0]->UpdateCount, 1);
    EXPECT_EQ(counters[1]->UpdateCount, 2);
    tutorial->Stop();
}

TEST_F(GameCombatVariant, LessonAndTutorialExchangesEndInAFadeAndTheTutorialsOnASkipToo)
{
    // Each row runs one update from a fresh finishing state. The limit is five seconds, so 4.9
    // stays and 5.0 leaves. A motion of 2.0 seconds at 1.75 has 0.25 left and leaves, while at 1.7
    // it has 0.3 left and stays. With the motion at 0.0, only the time or a skip can end the
    // state. A lesson ignores the skip but keeps the time limit.
    const struct
    {
        const char *Name;
        bool ItIsTutorial;
        REAL32 Step;
        REAL32 MotionTime;
        bool ItSkips;
        bool ItLeaves;
    } cases[] = {
        {"time left", true, 4.9f, 0.0f, false, false},
        {"five seconds", true, 5.0f, 0.0f, false, true},
        {"a quarter second of motion", true, 0.1f, 1.75f, false, true},
        {"more motion", true, 0.1f, 1.7f, false, false},
        {"tutorial skip", true, 0.1f, 0.0f, true, true},
        {"lesson skip", false, 0.1f, 0.0f, true, false},
        {"lesson time", false, 5.0f, 0.0f, false, true},
    };
    for (const auto &test : cases)
    {
        // Both kinds are held through the tutorial type so that one loop body serves them. The
        // temporary from MakeTutorial lasts until the end of the full expression, so the new
        // reference has counted the object before the first one lets go.
        COUNTED_REF_TO_<PRESSED<GAME_TUTORIAL_COMBAT>> tutorial =
            test.ItIsTutorial
                ? MakeTutorial<PRESSED<GAME_TUTORIAL_COMBAT>>()
                : COUNTED_REF_TO_<PRESSED<GAME_TUTORIAL_COMBAT>>(MakeTutorial<LESSON_FINISHING>().Get());
        tutorial->Start();
        // Two different non-zero values show what entering the state does: a tutorial clears both,
        // a lesson leaves 5 and 7 as they are.
        tutorial->GetTechniqueScoreManager()->Quality[0] = 5.0f;
        tutorial->GetTechniqueScoreManager()->Quality[1] = 7.0f;
        // Switched on first, so that the check below sees the finishing state switch it off.
        tutorial->ItAcceptsInput = true;
        // The base class's state is named, but the virtual call picks the override of the actual
        // kind, as the expected names show.
        tutorial->Become(&GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION);
        const std::string finishing =
            std::string(test.ItIsTutorial ? "GAME_TUTORIAL_COMBAT" : "LESSON_FINISHING") +
            "::OPPONENTS_FINISHING_ANIMATION";
        EXPECT_EQ(tutorial->GetName(), finishing);
        EXPECT_FALSE(tutorial->ItHasRunningClock) << test.Name;
        EXPECT_FALSE(tutorial->ItAcceptsInput) << test.Name;
        EXPECT_EQ(tutorial->GetTechniqueScoreManager()->Quality[0], test.ItIsTutorial ? 0.0f : 5.0f)
            << test.Name;
        EXPECT_EQ(tutorial->GetTechniqueScoreManager()->Quality[1], test.ItIsTutorial ? 0.0f : 7.0f)
            << test.Name;
        SetMotion(*tutorial, test.MotionTime, 2.0f);
        if (test.ItSkips)
            tutorial->Pressed = {GAME_JOYPAD::VALIDATE_BUTTON};
        // The pair's motion step is not under test: the motion times stay as set.
        tutorial->SetPaused(true);
        tutorial->Update(PRIMITIVE_TIME(test.Step));
        EXPECT_EQ(tutorial->GetName(), test.ItLeaves ? "GAME_COMBAT::FADE_OUT_SALUTING_STATE" : finishing)
            << test.Name;
        tutorial->Stop();
    }

    // The tutorial's score state goes on to the fade at its first update.
    COUNTED_REF_TO_<PRESSED<GAME_TUTORIAL_COMBAT>> tutorial = MakeTutorial<PRESSED<GAME_TUTORIAL_COMBAT>>();
    tutorial->Start();
    tutorial->Become(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
    EXPECT_EQ(tutorial->GetName(), "GAME_TUTORIAL_COMBAT::REFEREE_SHOWING_SCORE_STATE");
    // The override keeps the base class's result state as its parent, although it has its own name
    // and leaves at once.
    EXPECT_EQ(std::string(
                  tutorial->GetStateName(tutorial->GetSuperState(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE))),
              "GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE");
    tutorial->SetPaused(true);
    // A tenth of a second is enough, so the tutorial spends no time showing a score.
    tutorial->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(tutorial->GetName(), "GAME_COMBAT::FADE_OUT_SALUTING_STATE");
    tutorial->Stop();
}

TEST_F(GameCombatVariant, EachKindStartsItsOwnControllers)
{
    // The combats below are local objects that are never made the level's current one.
    Application.GetLevel().SetCurrentCombat(nullptr);
    PRESSED<GAME_ONE_PLAYER_COMBAT> one(*Hud, Application, Dojo.Get(), Pair.Get(), nullptr,
                                        PRIMITIVE_TIME(240.0f), 2);
    one.SetPairStateChart(Chart);
    one.JudokaIndices[0] = 0;
    one.JudokaIndices[1] = 3;
    one.Start();
    ASSERT_NE(dynamic_cast<GAME_PLAYER_JUDOKA_CONTROLLER *>(one.GetPlayerController(0)), nullptr);
    auto *computer = dynamic_cast<GAME_COMPUTER_JUDOKA_CONTROLLER *>(one.GetPlayerController(1));
    ASSERT_NE(computer, nullptr);
    // The level is the last constructor argument, and the profile name comes from the index set
    // for player 1: 3 gives "judoka3".
    EXPECT_EQ(computer->Level, 2);
    EXPECT_EQ(std::string(computer->ProfileName.GetCharacters()), "judoka3");
    EXPECT_FALSE(computer->ItIsInTrainingMode);
    EXPECT_EQ(computer->GetCombat(), &one);
    // The hook makes the computer passive for player index 1 only.
    one.OnModeEvent(0, true);
    EXPECT_FALSE(computer->ItIsPassive);
    one.OnModeEvent(1, true);
    EXPECT_TRUE(computer->ItIsPassive);
    one.OnModeEvent(1, false);
    EXPECT_FALSE(computer->ItIsPassive);
    // A new bout sends the computer back to waiting for player two.
    computer->Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE);
    // The computer was moved to another state just before, so finding it waiting again is the work
    // of the reset and not its starting state.
    one.ResetForNewBout();
    EXPECT_EQ(std::string(computer->GetStateName(computer->GetCurrentState())),
              "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE");
    one.Stop();

    PRESSED<GAME_TWO_PLAYER_COMBAT> two(*Hud, Application, Dojo.Get(), Pair.Get(), nullptr,
                                        PRIMITIVE_TIME(240.0f));
    two.SetPairStateChart(Chart);
    two.Start();
    // Both sides are human here, and each controller must carry its own side's index, or the two
    // would act for the same player.
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        GAME_JUDOKA_CONTROLLER *controller = two.GetPlayerController(player_index);
        ASSERT_NE(dynamic_cast<GAME_PLAYER_JUDOKA_CONTROLLER *>(controller), nullptr) << player_index;
        EXPECT_EQ(controller->GetPlayerIndex(), player_index);
    }
    two.Stop();

    PRESSED<GAME_DEMO_COMBAT> demo(*Hud, Application, Dojo.Get(), Pair.Get(), nullptr, PRIMITIVE_TIME(240.0f),
                                   1);
    demo.SetPairStateChart(Chart);
    demo.JudokaIndices[0] = 5;
    demo.JudokaIndices[1] = 6;
    // The intro's camera path plays, as a sequence asks: the controllers run through it.
    demo.ItSkipsCameraPath = false;
    demo.Start();
    // The demo was given 240 seconds and still counts as unlimited, so the value passed in does
    // not become a time limit.
    EXPECT_FALSE(demo.HasLimitedDuration());
    EXPECT_FALSE(Hud->IsTimeVisible()) << "an untimed bout shows no time";
    EXPECT_TRUE(Hud->IsDemoTextVisible());
    EXPECT_FALSE(Hud->AreRoundTextsVisible());
    // Both sides are computer opponents, with a profile each: indices 5 and 6 give "judoka5" and
    // "judoka6".
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        auto *opponent =
            dynamic_cast<GAME_COMPUTER_JUDOKA_CONTROLLER *>(demo.GetPlayerController(player_index));
        ASSERT_NE(opponent, nullptr) << player_index;
        EXPECT_EQ(opponent->GetPlayerIndex(), player_index);
        EXPECT_EQ(std::string(opponent->ProfileName.GetCharacters()),
                  "judoka" + std::to_string(5 + player_index));
    }
    // Both controllers get their extra update.
    COUNTED_REF_TO_<COUNTING_CONTROLLER> counters[2] = {
        COUNTED_REF_TO_<COUNTING_CONTROLLER>(new COUNTING_CONTROLLER),
        COUNTED_REF_TO_<COUNTING_CONTROLLER>(new COUNTING_CONTROLLER)};
    // Replaced after Start, since the checks above need the controllers that Start made.
    for (INT32 player_index = 0; player_index < 2; ++player_index)
        demo.SetPlayerController(player_index, counters[player_index].Get());
    demo.ItAcceptsInput = true;
    demo.Update(PRIMITIVE_TIME(0.1f));
    // Two calls for each side in one update, unlike the tutorial, where only player 1 gets the
    // extra one.
    EXPECT_EQ(counters[0]->UpdateCount, 2);
    EXPECT_EQ(counters[1]->UpdateCount, 2);
    demo.Stop();
}
