/*
 * Runs one judo bout, from its start through each step to its end. Start links the bout to the
 * pair and the pair's state chart, builds the camera, referee and scoring helpers and resets the
 * bout; Stop takes the helpers down again. In between, Update lets the controllers fill
 * ParameterTable, processes the bout's own state chart, and then moves the pair, whose chart is
 * updated with that same table. Techniques, penalties and messages end up in Score and on the HUD.
 * HudView and Services must be set before Start and Update run.
 */
#include "COMMON/EXECUTION/game_combat.h"

#include "COMMON/EXECUTION/game_combat_states.h"

#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_mini_game.h"
#include "COMMON/EXECUTION/game_player_judoka_controller.h"
#include "COMMON/EXECUTION/game_rolling_cue_difficulty_level.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <bit>
#include <cmath>
#include <cstdio>

REAL32 GAME_COMBAT::MaxSalutingTime = 5.0f;
REAL32 GAME_COMBAT::RedZoneTime = 5.0f;
// In seconds, like the counters it is compared with. UpdateNonCombativity uses it twice: as the
// limit a player's counter may not pass and as the amount added at once for a long free movement.
REAL32 GAME_COMBAT::NonCombativityTime = 500.0f;
REAL32 GAME_COMBAT::FadeOutTime = 0.5f;
REAL32 GAME_COMBAT::FadeInTime = 1.0f;

using namespace game_combat_states;

namespace
{
// The pair motion of each per-player motion, and player one's and player two's channel names.
const struct
{
    // GetPlayerMotionChannel uses the motion's number as the row, so the rows must keep the order
    // of the PLAYER_MOTION values. A row out of place would play the wrong motion without an
    // error.
    const char *PairMotionName;
    const char *ChannelNameTable[2];
} PlayerMotionTable[GAME_COMBAT::PLAYER_MOTION_Count] = {
    {"judokas_saluting_main_motion", {"judoka_1_saluting_main_motion", "judoka_2_saluting_main_motion"}},
    {"judokas_waiting_for_engaging_main_motion",
     {"judoka_1_waiting_for_engaging_main_motion", "judoka_2_waiting_for_engaging_main_motion"}},
    {"judokas_saluting_penalty_main_motion",
     {"judoka_1_saluting_penalty_main_motion", "judoka_2_saluting_penalty_main_motion"}},
    {"judokas_winning_main_motion", {"judoka_1_winning_main_motion", "judoka_2_winning_main_motion"}},
    {"judokas_losing_main_motion", {"judoka_1_losing_main_motion", "judoka_2_losing_main_motion"}}};

// Player one's stick: his turning and pushing parameters.
constexpr INT32 PLAYER_ONE_STICK_PARAMETER_COUNT = 4;
// UpdateControllers saves these values before the controllers write and puts them back afterwards.
// Both helpers walk this one list, so a saved value returns to the parameter it came from.
constexpr INT32 PLAYER_ONE_STICK_PARAMETERS[PLAYER_ONE_STICK_PARAMETER_COUNT] = {
    GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise, GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise,
    GAME_COMBAT_PARAMETER_PlayerOneIsPushing, GAME_COMBAT_PARAMETER_PlayerOneIsPulling};

// Reads player one's stick parameters from the table.
void ReadPlayerOneStick(GAME_COMBAT_PARAMETER_TABLE &table, bool (&values)[PLAYER_ONE_STICK_PARAMETER_COUNT])
{
    for (INT32 index = 0; index < PLAYER_ONE_STICK_PARAMETER_COUNT; ++index)
        values[index] = table.GetProperty(PLAYER_ONE_STICK_PARAMETERS[index]).GetBoolean();
}

// Writes the values back into player one's stick parameters, as booleans.
void WritePlayerOneStick(GAME_COMBAT_PARAMETER_TABLE &table,
                         const bool (&values)[PLAYER_ONE_STICK_PARAMETER_COUNT])
{
    for (INT32 index = 0; index < PLAYER_ONE_STICK_PARAMETER_COUNT; ++index)
        table.GetProperty(PLAYER_ONE_STICK_PARAMETERS[index]).SetBoolean(values[index]);
}

// A joint press (two or three attack buttons in one step) is rarely struck in one step by a hand:
// a lone press of one of its buttons waits this long for the others before it counts alone.
constexpr REAL32 JOINT_PRESS_TIME = 0.1f;
// The attack buttons as bits, by their offset from the player's leg parameter: leg, hip, arm.
constexpr INT32 ATTACK_BUTTON_COUNT = 3;

// The attack buttons of the player's pressed-alone parameters, as bits.
INT32 ReadAttackPresses(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index)
{
    // Bit 0 is the leg, bit 1 the hip and bit 2 the arm, so leg and arm together give 1 + 4 = 5.
    // This relies on the three parameters following each other in that order, and on player two's
    // lying one stride further.
    INT32 mask = 0;
    for (INT32 button = 0; button < ATTACK_BUTTON_COUNT; ++button)
        if (table
                .GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg + button +
                             player_index * GAME_COMBAT_PARAMETER_PlayerStride)
                .GetBoolean())
            mask |= 1 << button;
    return mask;
}

// Writes all three buttons, the unset ones as false. A mask of 0 therefore takes this step's
// presses out of the table, which is how JoinAttackPresses withholds them.
void WriteAttackPresses(GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index, INT32 mask)
{
    for (INT32 button = 0; button < ATTACK_BUTTON_COUNT; ++button)
        table
            .GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg + button +
                         player_index * GAME_COMBAT_PARAMETER_PlayerStride)
            .SetBoolean((mask & (1 << button)) != 0);
}

// Tells whether a transition out of the state asks the player for a joint press that the mask
// covers whole (it_is_whole) or of which the mask holds a part.
bool HasJointPress(const GAME_JUDOKA_PAIR_STATE &state, INT32 player_index, INT32 mask, bool it_is_whole)
{
    // Each transition is judged by itself: the buttons of two transitions never add up to one
    // joint press. A transition that asks for fewer than two buttons is passed over, so a state
    // with only single presses gives false for every mask.
    for (INT32 index = 0; index < state.GetTransitionCount(); ++index)
    {
        PRIMITIVE_TEXT letters[2];
        state.GetTransition(index)->AppendCueLetters(letters[0], letters[1]);
        const PRIMITIVE_TEXT &own = letters[player_index];
        // The letters' arms, legs and hips bits turned into leg, hip and arm.
        const INT32 asked = GetAttackButtonMask(own.GetCharacters(), own.GetCharacterCount());
        // The letters' mask has arms in bit 0, legs in bit 1 and hips in bit 2, while the presses
        // have leg, hip, arm. Arms and legs, asked = 3, become 1 + 4 = 5. A press mask of 1 then
        // holds a part of it, and only a mask with both bits, such as 5, covers it whole.
        const INT32 joint =
            ((asked & 2) != 0 ? 1 : 0) | ((asked & 4) != 0 ? 2 : 0) | ((asked & 1) != 0 ? 4 : 0);
        if (std::popcount(UINT32(joint)) >= 2 &&
            (it_is_whole ? (joint & mask) == joint : (joint & mask) != 0))
            return true;
    }
    return false;
}

} // namespace

META_DEFINE_CLASS_BUILDER(GAME_COMBAT)

void GAME_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT", sizeof(GAME_COMBAT), META_OBJECT::GetStaticMetaType());
}

void GAME_COMBAT::RegisterMetaMembers(META_TYPE &type)
{
    // The table holds the addresses of the static members, so a value written through the meta
    // type changes the timing for every bout. A new timing needs a row here to be reachable by
    // name.
    const struct
    {
        const char *Name;
        REAL32 *Value;
    } timings[] = {{"MaxSalutingTime", &MaxSalutingTime},
                   {"RedZoneTime", &RedZoneTime},
                   {"NonCombativityTime", &NonCombativityTime},
                   {"FadeOutTime", &FadeOutTime},
                   {"FadeInTime", &FadeInTime}};
    for (const auto &timing : timings)
        type.AddStaticAttribute(timing.Name, timing.Value, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                                META_ATTRIBUTE_StaticField | META_ATTRIBUTE_PersistentField);
}

// Leaves HudView and Services null and the links to dojo, pair and level empty. Start, Stop and
// Update use the HUD without a test, so a bout made this way must be given both before it runs.
// The other constructor builds on this one and sets them.
GAME_COMBAT::GAME_COMBAT()
    : REACTIVE_STATE_CHART(false), PlayerPenalty{NONE, NONE}, DangerZoneTime(), NonCombativityCounter(),
      ItHasRunningClock(true), ItIsSaluting(false), ItHasMiniGameRequest(false), ItShowsMessage(false),
      ItAcceptsInput(true), ItUpdatesControllers(true), ItTakesPlayerOneStick(true), ScoreLevel(NONE),
      ScoringPlayer(0), AggressivenessCount(0), DefensivenessCount(0), ScoreCount(0),
      CounterTechniqueCount(0), AIStrengthOverride(-1), SaluteStage{0, 0}, ItShowsSalutePrompt(false),
      ItHasPlayedLastBeep(false), NextBeepSecond(11), ItIsFighting(false), ItHasShownWinner(false),
      ItSkipsCameraPath(true), MiniGamePlayer(-1), ItIsDebugMiniGame(false), DebugPlayer(0),
      DebugDifficulty(0), DebugArtificialIntelligenceSkill(0), JudokaIndices{-1, -1}, ItRefreshesDebug(false),
      HudView(nullptr), Services(nullptr), ItHasLimitedDuration(false), ItIsPaused(false),
      ItIsFinished(false), DisplayValueTable(), DisplayValueChangeTable(), TimingKind{0, 0}, TimingQuality{}
{
}

GAME_COMBAT::GAME_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                         GAME_JUDOKA_PAIR *pair, const PRIMITIVE_TIME &duration)
    : GAME_COMBAT()
{
    HudView = &hud_view;
    Services = &services;
    Dojo = dojo;
    JudokaPair = pair;
    Duration = duration;
    // A duration equal to UNLIMITED_DURATION or above it counts as no limit.
    ItHasLimitedDuration = duration < PRIMITIVE_TIME(UNLIMITED_DURATION);
    ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(-1);
    // The forced winner is shared by all scores, not held by this bout's Score. Clearing it keeps
    // a winner forced earlier from deciding this bout.
    GAME_JUDOKA_SCORE::SetForcedWinner(-1);
    GAME_HUD_VIEW &hud = *HudView;
    hud.SetTimeVisible(false);
    AnimatedScore = &hud.GetAnimatedScore();
    hud.SetAdvisoryBarsActive(true);
    hud.SetAdvisoryBarAnimationRunning(true);
    hud.ShowScore(Score);
    // The advisor is a single shared instance, so events noted during an earlier bout are dropped
    // here.
    GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().Reset();
    hud.UpdateRoundTexts();
}

GAME_COMBAT::~GAME_COMBAT()
{
    // A current state is the sign that the bout's chart was started. A bout that never reached
    // Start has none and must not be finalized.
    if (!GetCurrentState().IsNull())
        Finalize();
    // The chart and the pair outlive a bout made on the stack: their links to it go with it.
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    // The link is cut only while it still points here. If another bout has already taken the chart
    // in its own Start, that bout keeps it; the same test guards the pair below.
    if (chart != nullptr && chart->GetCombat() == this)
        chart->SetCombat(nullptr);
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    if (pair != nullptr && pair->GetCombat() == this)
        pair->SetCombat(nullptr);
}

// The change has to be taken before the old value is overwritten: going from 3 to 5 stores a
// change of 2, and setting 5 again stores 0.
void GAME_COMBAT::SetDisplayValue(INT32 index, REAL32 value)
{
    DisplayValueChangeTable[index] = value - DisplayValueTable[index];
    DisplayValueTable[index] = value;
}

// Clears the change as well. SetDisplayValue with 0 would instead report the drop from the old
// value as a change.
void GAME_COMBAT::ResetDisplayValue(INT32 index)
{
    DisplayValueTable[index] = 0.0f;
    DisplayValueChangeTable[index] = 0.0f;
}

void GAME_COMBAT::SetPlayerController(INT32 player_index, GAME_JUDOKA_CONTROLLER *controller)
{
    PlayerControllers[player_index] = controller;
}

// The referee gets the bout's HUD here, so HudView should be set before this call. Null is
// accepted and leaves the bout without a referee, which the other methods test for.
void GAME_COMBAT::SetReferee(GAME_REFEREE *referee)
{
    Referee = referee;
    if (referee != nullptr)
        referee->SetHudView(HudView);
}

void GAME_COMBAT::SetLevel(GAME_LEVEL *level)
{
    Level = level;
}

GAME_LEVEL *GAME_COMBAT::GetLevel() const
{
    return Level.Get();
}

// Without a level the answer is NO_COMBAT_KIND, so IsLessonRunning is false and the bout follows
// the rules of an ordinary one.
INT32 GAME_COMBAT::GetSequenceCombatKind() const
{
    const GAME_LEVEL *level = Level.Get();
    return level != nullptr ? level->GetSequenceCombatKind() : GAME_LEVEL::NO_COMBAT_KIND;
}

bool GAME_COMBAT::IsLessonRunning() const
{
    return GetSequenceCombatKind() == GAME_LEVEL::LESSON_COMBAT_KIND;
}

bool GAME_COMBAT::IsSequenceOfType(const char *type_name) const
{
    const GAME_LEVEL *level = Level.Get();
    return level != nullptr && level->GetSequenceTypeName() == PRIMITIVE_NAME(type_name);
}

INT32 GAME_COMBAT::GetAIStrength() const
{
    const GAME_LEVEL *level = Level.Get();
    return level != nullptr ? level->GetAIStrength() : 0;
}

// Start, stop and a new bout --------------------------------------------------------------

void GAME_COMBAT::Start()
{
    // A chart set beforehand is kept; otherwise the shared instance is used. The chart learns of
    // the bout before SetUpPairStateChart works on it, and the helpers below are built before
    // ResetForNewBout enters the first pair state.
    if (PairStateChart.Get() == nullptr)
        PairStateChart = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    chart->SetCombat(this);
    if (JudokaPair.IsValid())
    {
        JudokaPair->SetCombat(this);
        SetUpPairStateChart(*chart, *JudokaPair.Get());
    }

    Camera = new GAME_CAMERA;
    // Pushes the bout's camera onto the current render target. Stop pops one camera for it, so the
    // two calls have to stay paired.
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().PushCamera(Camera->GetPerspectiveCamera());
    CameraController = new GAME_CAMERA_CONTROLLER(Camera.Get());
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    CameraController->SetJudokaPair(pair, pair != nullptr ? pair->MotionBlender.Get() : nullptr);
    CameraController->SetReferee(Referee.Get());
    CameraController->SetArea(
        GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-20.0f, -20.0f), MATH_VECTOR_2(20.0f, 20.0f)));
    CameraController->SetCombat(this);
    RefereeController = new GAME_REFEREE_CONTROLLER;
    RefereeController->Referee = Referee.Get();
    RefereeController->JudokaPair = pair;
    // The referee is given a square of 16 by 16 units about the origin, well inside the 40 by 40
    // that the camera controller gets.
    RefereeController->Area =
        MATH_RANGE_OF_<MATH_VECTOR_2>(MATH_VECTOR_2(-8.0f, -8.0f), MATH_VECTOR_2(8.0f, 8.0f));
    RefereeController->Camera = Camera.Get();

    SetCurrentState(&GAME_COMBAT::DEFAULT_STATE);
    REACTIVE_STATE_CHART::Initialize();
    HudView->SetDemoTextVisible(false);
    TechniqueScoreManager = new GAME_TECHNIQUE_SCORE_MANAGER;
    TechniqueScoreManager->JudokaPair = pair;
    TechniqueScoreManager->SetHudView(HudView);
    // The chart holds a link to the manager that this bout creates. Stop clears the link before it
    // releases the manager.
    chart->TechniqueScoreManager = TechniqueScoreManager.Get();
    ResetForNewBout();
    // The reset empties the HUD's texts, the round's caption the bout has just begun with too: it
    // shows again for its time, which a bout without the camera's flight would otherwise wait out
    // behind an empty message.
    if (!CompetitionText.IsEmpty())
        HudView->ShowTimedMessage(CompetitionText, PRIMITIVE_TIME(2.0f));
}

// Prepares a chart that outlives the bout, so whatever an earlier bout or training left in its
// states and transitions has to be overwritten here. The states' per-bout values are reset before
// Converge works from the two judokas' configurations.
void GAME_COMBAT::SetUpPairStateChart(GAME_JUDOKA_PAIR_STATE_CHART &chart, GAME_JUDOKA_PAIR &pair)
{
    pair.AttachChart(chart);
    chart.Reset(ParameterTable);
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
        chart.GetState(index)->ResetPerBoutValues();
    GAME_JUDOKA_CONFIGURATION *const judoka_table[2] = {pair.JudokaConfigurations[0].Get(),
                                                        pair.JudokaConfigurations[1].Get()};
    // Converge takes both configurations together. With only one judoka configured it is skipped
    // and the states keep their reset values.
    if (judoka_table[0] != nullptr && judoka_table[1] != nullptr)
        chart.Converge(judoka_table);
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        for (INT32 transition = 0; transition < state.GetTransitionCount(); ++transition)
        {
            // A technique training switches the visual cue off on all transitions but those of its
            // paths. Both bits are switched on again for each transition, so a bout after a
            // training starts with the full graph.
            state.GetTransition(transition)
                ->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
            state.GetTransition(transition)->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
        }
    }
    if (!pair.MotionBlender.IsNull())
        chart.PreloadMotions(*pair.MotionBlender);
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().ApplyZoneLengths();
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
        chart.GetState(index)->SetDodgeZoneLengths();
    chart.MarkCounterChains();
}

void GAME_COMBAT::Stop()
{
    if (AnimatedScore.IsValid())
        AnimatedScore->Hide();
    // Remembered before the camera is released, because PopCamera must run only if Start pushed
    // one. A second Stop finds no camera and leaves the render target's stack alone.
    const bool it_had_camera = !Camera.IsNull();
    Camera = nullptr;
    CameraController = nullptr;
    if (it_had_camera)
        GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().PopCamera();
    RefereeController = nullptr;
    if (GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get())
        chart->TechniqueScoreManager = nullptr;
    TechniqueScoreManager = nullptr;
    // The controllers go with the bout's end, so they have to be created or set again before the
    // next Start if the players are to act.
    for (COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> &controller : PlayerControllers)
        controller = nullptr;
    AnimatedScore.Reset();
    HudView->ResetScores();
}

// Puts the pair, the per-player counters, the pair state and the screen back to the beginning of a
// bout. Score and the technique counts are left as they are, which lets them run on over several
// rounds. It also works without a pair, a referee or a chart.
void GAME_COMBAT::ResetForNewBout()
{
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    if (pair != nullptr && pair->GetRootNode() != nullptr)
    {
        pair->SetPose(pair->Pose);
        // The half turn about Y is set after the pose, so the pair begins each bout with the same
        // facing whatever rotation it had at the end of the last one.
        MATH_ROTATION half_turn;
        half_turn.SetYRotation(MATH_PI);
        pair->SetRotation(half_turn);
    }
    // Names the engaging motion although the waiting motion is played just below. UpdatePairMotion
    // compares the name with the channel in PairChannel and changes over by itself, but not during
    // a salute, when it returns before that test.
    PairMotionName = PRIMITIVE_NAME("judokas_engaging_main_motion");
    // A press still waiting for its partner at the end of the last bout would otherwise be joined
    // to the first press of this one.
    for (INT32 &held : HeldAttackPresses)
        held = 0;
    GAME_JUDOKA_PAIR_MOTION_BLENDER *blender = pair != nullptr ? pair->MotionBlender.Get() : nullptr;
    if (blender != nullptr)
        PlayPairMotion(blender->GetChannel(PRIMITIVE_NAME("judokas_waiting_main_motion")), 0);
    if (Referee.IsValid())
        Referee->ItShowsResult = false;
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    for (INT32 player = 0; player < 2; ++player)
    {
        DangerZoneTime[player] = 0.0f;
        NonCombativityCounter[player] = 0.0f;
        PlayerPenalty[player] = NONE;
        TimingKind[player] = 0;
    }
    // In a lesson the clock stands still: Update does not advance the chart's StateTime and
    // UpdatePairMotion does not update the pair chart.
    ItHasRunningClock = !IsLessonRunning();
    ItHasMiniGameRequest = false;
    if (chart != nullptr)
    {
        chart->ItRequestsMiniGame = false;
        // The mini-game request is withdrawn before the entry into HOLDING. Settling and the last
        // transition are cleared after it, since CountTechniqueEntries and AwardScore read
        // CurrentTransition and would take an old dodge for one of this bout.
        chart->EnterStateByName(PRIMITIVE_NAME("HOLDING"), ParameterTable);
        chart->ItIsSettling = false;
        chart->CurrentTransition = nullptr;
    }
    HudView->FadeIn(PRIMITIVE_TIME(2.5f));
    ResetScreen();
}

void GAME_COMBAT::ResetScreen()
{
    // The reset empties every text; the names, the score and the rounds of the bout stay shown.
    GAME_HUD_VIEW &hud = *HudView;
    // Must come first, because it would wipe the names, score and round texts that the next lines
    // put back.
    hud.ResetScores();
    hud.SetPlayerNames(Score.GetPlayerName(0), Score.GetPlayerName(1));
    hud.ShowScore(Score);
    hud.UpdateRoundTexts();
}

// The per-step update -----------------------------------------------------------------------

void GAME_COMBAT::Update(const PRIMITIVE_TIME &step)
{
    // Each step runs in a fixed order: the pair chart's clock, the players' input, the bout's own
    // states, the zones, the pair, and only then the camera and the referee. Those two thus work
    // with the pair's place of this step and not of the last.
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (ItHasRunningClock && chart != nullptr)
        chart->StateTime += step;
    UpdateControllers(step);
    UPDATE_EVENT event(step);
    Process(event);
    RunApplicationStep();
    // Taken over once per step, before UpdatePairMotion updates the pair chart. A mini-game that
    // the chart asks for there is noticed by the bout on the following step.
    ItHasMiniGameRequest = chart != nullptr && chart->ItRequestsMiniGame;
    const INT32 state_type = GetCurrentStateType(chart);
    // Time near the edge counts only while the opponents really fight. During a throw, a score or
    // a requested mini-game neither danger time nor an outside penalty can arise.
    if (IsInState(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE) &&
        state_type != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw &&
        state_type != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Score && !ItHasMiniGameRequest)
        UpdateDangerZone(step);
    UpdatePairMotion(step);
    if (!CameraController.IsNull())
        CameraController->Update(step);
    UpdateReferee(step);
    // Has to follow UpdatePairMotion, as it reads the change of state that the pair chart has made
    // in this step.
    CountTechniqueEntries();
    if (chart != nullptr && chart->GetCurrentState() != nullptr)
        PairStateName = chart->GetCurrentState()->GetName();
    if (ItShowsMessage)
    {
        // A message whose time has run down to exactly zero is hidden too: shown for 2 seconds,
        // with steps of 0.5, it goes on the fourth step.
        MessageTime -= step;
        if (!(MessageTime > PRIMITIVE_TIME(0.0f)))
            HideMessage();
    }
    GAME_HUD_VIEW &hud = *HudView;
    // A message of the HUD's own is not overwritten. Otherwise both texts are handed over on each
    // step, so a text emptied by ClearMessageTexts also disappears from the screen without a
    // further call.
    if (!hud.ShowsOwnMessage())
    {
        hud.SetRefereeMessage(RefereeMessage);
        hud.SetMessage(MessageTitle);
    }
}

void GAME_COMBAT::RunApplicationStep()
{
    Services->CheckPauseRequest();
}

void GAME_COMBAT::UpdatePairMotion(const PRIMITIVE_TIME &step)
{
    // Moves the pair and, outside a salute, keeps its motion channel in line with PairMotionName
    // and updates the pair chart. A paused bout or one without a pair does nothing here, so the
    // pair chart rests as well.
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    if (ItIsPaused || pair == nullptr)
        return;
    // These defaults stand for no movement: a zero translation and a turn of 0 about Z. They
    // remain in force when the pair is held still for a salute channel.
    MATH_VECTOR_3 translation_velocity(0.0f, 0.0f, 0.0f);
    MATH_VECTOR_4 rotation_velocity(0.0f, 0.0f, 1.0f, 0.0f);
    // During a salute the pair moves by its velocities; otherwise it is held still while a
    // salute channel lives.
    if (ItIsSaluting || (!SaluteChannels[0].IsValid() && !SaluteChannels[1].IsValid()))
    {
        translation_velocity = pair->GroundTranslationVelocity.GetValue();
        rotation_velocity = pair->GroundRotationVelocity.GetValue();
        // X, Y and Z give the axis and W the turn. The axis (0, 2, 0) with W 0.5 becomes (0, 1, 0)
        // with W still 0.5, so the length of the axis does not alter the turn.
        MATH_VECTOR_3 axis(rotation_velocity.X, rotation_velocity.Y, rotation_velocity.Z);
        // A turn about a zero axis would scale the pair's rotation: no axis, no turn.
        const bool it_has_axis = axis.Normalize();
        rotation_velocity = MATH_VECTOR_4(axis.X, axis.Y, axis.Z, it_has_axis ? rotation_velocity.W : 0.0f);
    }
    pair->Move(step.GetSecondCount(), translation_velocity, rotation_velocity);
    // A saluting pair has moved by now, but its main motion, the motion parameters and the pair
    // chart stay untouched until the salute is over.
    if (ItIsSaluting)
        return;

    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    GAME_JUDOKA_PAIR_MOTION_BLENDER *blender = pair->MotionBlender.Get();
    if (blender != nullptr)
    {
        // The blender's channel of the name, not the name of the motion it holds, tells whether
        // the pair channel plays the pair motion.
        VARIABLE_MOTION_CHANNEL *channel = PairChannel.Get();
        GAME_JUDOKA_PAIR_MOTION_BLENDER::CHANNEL_REF named_channel;
        if (channel == nullptr || !blender->FindChannel(named_channel, PairMotionName) ||
            named_channel.Get() != channel)
        {
            // Reached when there is no pair channel yet, when the blender has none of that name,
            // or when a new PairMotionName was set. Changing the name is therefore enough to start
            // another pair motion, here with 5 frames instead of the 0 used at the bout's start.
            channel = &blender->GetChannel(PairMotionName);
            PairChannel = channel;
            PlayPairMotion(*channel, 5);
        }
        const REAL32 time = channel->Time.GetSecondCount();
        const REAL32 duration = channel->GetDuration().GetSecondCount();
        // The motion parameters are written before the pair chart updates, so its transitions see
        // the time of this step.
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(time);
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionDuration).SetReal(duration);
        // Despite the name this is a fraction and not a number out of a hundred: 1.5 seconds of a
        // 6 second motion give 0.25.
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(time / duration);
    }
    if (ItHasRunningClock && chart != nullptr)
        chart->Update(ParameterTable, step);
    // The qualities keep their values for as long as a mini-game is being played.
    if (!IsInState(&GAME_COMBAT::PLAYING_MINI_GAME_STATE) && !TechniqueScoreManager.IsNull())
        TechniqueScoreManager->DecayQualities(step);
}

void GAME_COMBAT::ReleaseSaluteChannels()
{
    // The influence fades over 0.24 seconds, but the links are dropped at once. UpdatePairMotion
    // then no longer holds the pair still, so it can move while the salute is still fading out.
    for (COUNTED_LINK_TO_<VARIABLE_MOTION_CHANNEL> &salute_channel : SaluteChannels)
    {
        if (salute_channel.IsValid())
            salute_channel->SetInfluence(0.0f, PRIMITIVE_TIME(0.24f));
        salute_channel = nullptr;
    }
}

void GAME_COMBAT::PlayPairMotion(VARIABLE_MOTION_CHANNEL &channel, INT32 frame_count)
{
    if (JudokaPair.IsValid())
        JudokaPair->PlayMotion(channel, frame_count, false);
}

void GAME_COMBAT::UpdateReferee(const PRIMITIVE_TIME &step)
{
    if (!Referee.IsValid() || RefereeController.IsNull())
        return;
    // The controller first works out where the referee should stand and look. In the other order
    // he would follow the points of the previous step.
    RefereeController->Update(step);
    Referee->Follow(step, RefereeController->TargetPoint, RefereeController->LookAtPoint);
}

// Turns the controllers' decisions into parameters for the pair chart. With either flag off,
// nothing is written and the table keeps the values of the last step, pressed buttons included;
// ResetPlayerInputs is there to clear them.
void GAME_COMBAT::UpdateControllers(const PRIMITIVE_TIME &step)
{
    if (!ItUpdatesControllers || !ItAcceptsInput)
        return;
    // Both controllers update before either writes its parameters, so what one player writes in
    // this step cannot influence the update of the other.
    for (COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> &controller : PlayerControllers)
        if (!controller.IsNull())
            controller->Update(step);
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    // The reset lies between updating and writing: in a free state the controllers write what
    // remains after it, not what the update has just gathered.
    if (GetCurrentStateType(chart) == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free)
        for (COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> &controller : PlayerControllers)
            if (!controller.IsNull())
                controller->Reset();
    // While the match does not take player one's stick, the controllers cannot change it.
    bool stick_values[PLAYER_ONE_STICK_PARAMETER_COUNT] = {};
    if (!ItTakesPlayerOneStick)
        ReadPlayerOneStick(ParameterTable, stick_values);
    for (COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> &controller : PlayerControllers)
        if (!controller.IsNull())
            controller->WriteParameters(ParameterTable, step);
    // Needs the presses the controllers have just written, and must be done before the pair chart
    // reads the table later in the step.
    JoinAttackPresses(step);
    if (!ItTakesPlayerOneStick)
        WritePlayerOneStick(ParameterTable, stick_values);
    if (chart != nullptr)
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_TimeInState)
            .SetReal(chart->StateTime.GetSecondCount());
}

void GAME_COMBAT::JoinAttackPresses(const PRIMITIVE_TIME &step)
{
    // The state whose transitions read this step's presses: none while the pair moves on.
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    // Holds back a lone attack press while the current state has a joint press that it could
    // belong to. The press is taken out of the table, kept in HeldAttackPresses, and written back
    // with its partners or when its time is out.
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    // If the chart is about to go to another state, the current state's transitions no longer
    // matter. Treating the state as missing sends a held press out at once.
    if (chart != nullptr && chart->NextState.Get() != nullptr && chart->NextState.Get() != state)
        state = nullptr;
    for (INT32 player = 0; player < 2; ++player)
    {
        INT32 &held = HeldAttackPresses[player];
        const INT32 pressed = ReadAttackPresses(ParameterTable, player);
        // Only a player's hand is joined: the computer presses its joint presses in one step.
        if (dynamic_cast<GAME_PLAYER_JUDOKA_CONTROLLER *>(PlayerControllers[player].Get()) == nullptr ||
            state == nullptr)
        {
            // A press held from earlier steps is given back and not lost when the state goes or
            // the controller is replaced by the computer's.
            if (held != 0)
                WriteAttackPresses(ParameterTable, player, held | pressed);
            held = 0;
            continue;
        }
        const INT32 joined = held | pressed;
        if (pressed == 0 && held == 0)
            continue;
        // The time starts at 0 in the step of the first press. With steps of 0.04 seconds it runs
        // 0, 0.04, 0.08, 0.12, so a press left alone counts on the third step after it was made.
        if (held == 0)
            HeldAttackTime[player] = 0.0f;
        else
            HeldAttackTime[player] += step.GetSecondCount();
        // A whole joint press, or a press that no joint press waits for, counts now; so does the
        // held press once its time is out.
        if (HasJointPress(*state, player, joined, true) || !HasJointPress(*state, player, joined, false) ||
            HeldAttackTime[player] >= JOINT_PRESS_TIME)
        {
            // With nothing held, the table already contains exactly these presses and needs no
            // writing.
            if (held != 0)
                WriteAttackPresses(ParameterTable, player, joined);
            held = 0;
            continue;
        }
        // If a transition asks for leg and arm, a leg press gives mask 1, is kept here and cleared
        // from the table. An arm press in a later step makes 1 + 4 = 5, which is whole, and both
        // buttons then appear in the table in the same step.
        held = joined;
        WriteAttackPresses(ParameterTable, player, 0);
    }
}

// Zones and passivity -----------------------------------------------------------------------

MATH_VECTOR_3 GAME_COMBAT::GetPlayerCenter(INT32 player_index) const
{
    return player_index == 0 ? JudokaPair->GetPlayerTwoCenter() : JudokaPair->GetPlayerOneCenter();
}

void GAME_COMBAT::ShowDangerMessage(INT32 player_index)
{
    // Sets the texts directly, without ItShowsMessage or a time. The warning therefore does not
    // run out by itself: it stays until UpdateDangerZone clears it on the player's return or
    // another message replaces it.
    const FOREIGN_TEXT &name = Score.GetPlayerName(player_index);
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    // Without a translation system the title keeps its former text, while the name below is still
    // updated.
    if (system != nullptr)
        MessageTitle =
            system->GetTranslationWithArgument(PRIMITIVE_NAME("danger"), FOREIGN_ARGUMENT("player", name));
    MessageSubtitle.CopyFrom(name);
}

// Works in two passes: the first measures both players' positions and times, the second gives
// penalties. A player's danger time is one unbroken stay, as stepping back inside sets it to 0.
void GAME_COMBAT::UpdateDangerZone(const PRIMITIVE_TIME &step)
{
    const GAME_DOJO *dojo = Dojo.Get();
    if (dojo == nullptr || !JudokaPair.IsValid())
        return;
    MATH_VECTOR_3 positions[2];
    for (INT32 player = 0; player < 2; ++player)
    {
        positions[player] = GetPlayerCenter(player);
        if (!dojo->Configuration.IsInsideOuterAreaWithMargin(positions[player]))
        {
            DangerZoneTime[player] += step.GetSecondCount();
            ShowDangerMessage(player);
        }
        else if (DangerZoneTime[player] > 0.0f)
        {
            // Cleared only on the step of the return. Doing so on each step inside would also wipe
            // messages that have nothing to do with the zone.
            ClearMessageTexts();
            DangerZoneTime[player] = 0.0f;
        }
    }
    // With both players in danger, the message names the one who has been there longer; at equal
    // times it names player index 1.
    if (DangerZoneTime[0] > 0.0f && DangerZoneTime[1] > 0.0f)
        ShowDangerMessage(DangerZoneTime[0] > DangerZoneTime[1] ? 0 : 1);
    for (INT32 player = 0; player < 2; ++player)
    {
        if (DangerZoneTime[player] > DANGER_ZONE_TIME)
            PlayerPenalty[player] = PENALTY_DANGER_ZONE;
        // Being fully outside replaces a danger zone penalty set just above. Only one player can
        // receive it: if both leave in the same step, index 0 is handled first and index 1 is then
        // passed over.
        if (!dojo->Configuration.IsInsideOuterArea(positions[player]) &&
            PlayerPenalty[1 - player] != PENALTY_OUTSIDE)
            PlayerPenalty[player] = PENALTY_OUTSIDE;
    }
}

void GAME_COMBAT::UpdateNonCombativity(const PRIMITIVE_TIME &step)
{
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    const INT32 state_type = state != nullptr ? state->GetStateType() : -1;
    // In these states only the leading side's counter is set to 0, and the other's merely stands
    // still for the step. In all other states both counters grow.
    if (state_type >= GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing &&
        state_type <= GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Last)
        NonCombativityCounter[state->ItIsPlayerOne ? 0 : 1] = 0.0f;
    else
        for (REAL32 &counter : NonCombativityCounter)
            counter += step.GetSecondCount();
    // After more than 5 seconds of free movement, the player with the higher counter is pushed
    // over the limit: counters of 12 and 9 become 512 and 9 against the default limit of 500. At
    // equal counters it is index 1.
    if (chart != nullptr && chart->StateTime > PRIMITIVE_TIME(5.0f) &&
        state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_FreeMovement)
        NonCombativityCounter[NonCombativityCounter[0] > NonCombativityCounter[1] ? 0 : 1] +=
            NonCombativityTime;
    // A lesson still lets the counters run but never turns them into a penalty.
    if (IsLessonRunning())
        return;
    for (INT32 player = 0; player < 2; ++player)
    {
        // The penalty goes to one side at a time: while the opponent's is still set, this player
        // gets none.
        if (NonCombativityCounter[player] > NonCombativityTime &&
            PlayerPenalty[1 - player] != PENALTY_NON_COMBATIVITY)
        {
            PlayerPenalty[player] = PENALTY_NON_COMBATIVITY;
            GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(NON_COMBATIVITY_EVENT, player);
        }
    }
}

// Keeps the statistics of player index 0 only. ItHasChanged limits the count to the step in which
// the pair state changes, so a state that lasts many steps is counted once.
void GAME_COMBAT::CountTechniqueEntries()
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (chart == nullptr || !chart->ItHasChanged)
        return;
    const GAME_JUDOKA_PAIR_STATE *state = chart->GetCurrentState();
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = chart->CurrentTransition.Get();
    const bool it_is_dodge = transition != nullptr && transition->ItIsDodge();
    if (state != nullptr && state->GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing &&
        state->GetLeadingJudokaIndex() == 0)
    {
        // Reaching a finishing state by way of a dodge counts as defence, by any other way as
        // attack.
        if (it_is_dodge)
            ++DefensivenessCount;
        else
            ++AggressivenessCount;
    }
    const GAME_JUDOKA_PAIR_STATE *target = transition != nullptr ? transition->GetTargetState() : nullptr;
    // Counted apart from the test above, so a single dodge into a finishing state led by index 0
    // raises both DefensivenessCount and this counter.
    if (it_is_dodge && target != nullptr && target->GetLeadingJudokaIndex() == 0)
        ++CounterTechniqueCount;
}

// Messages, penalties and scores ------------------------------------------------------------

void GAME_COMBAT::ShowMessage(const FOREIGN_TEXT &title, const FOREIGN_TEXT &referee_message,
                              const FOREIGN_TEXT &subtitle, const PRIMITIVE_TIME &time)
{
    // The referee's text goes to the HUD at once, while the title follows when Update next hands
    // it over. A message already showing is replaced, and the time starts afresh.
    ItShowsMessage = true;
    MessageTitle.CopyFrom(title);
    RefereeMessage.CopyFrom(referee_message);
    MessageSubtitle.CopyFrom(subtitle);
    HudView->SetRefereeMessage(RefereeMessage);
    MessageTime = time;
}

void GAME_COMBAT::HideMessage()
{
    // Without this test, a call with no timed message showing would erase the danger warning,
    // which uses the same texts.
    if (!ItShowsMessage)
        return;
    ItShowsMessage = false;
    ClearMessageTexts();
    HudView->SetRefereeMessage(FOREIGN_TEXT::GetEmptyText());
    MessageTime = PRIMITIVE_TIME(0.0f);
}

// Touches the texts only. The flag and the time belong to ShowMessage and HideMessage, as
// UpdateDangerZone also uses this method for its untimed warning.
void GAME_COMBAT::ClearMessageTexts()
{
    EmptyText(MessageTitle);
    EmptyText(RefereeMessage);
    EmptyText(MessageSubtitle);
}

void GAME_COMBAT::SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name)
{
    // The names are kept in the score; the HUD receives them when ResetScreen runs. A change
    // during the bout is not shown on its own.
    Score.SetPlayerName(0, player_one_name);
    Score.SetPlayerName(1, player_two_name);
}

void GAME_COMBAT::GivePenalty(INT32 code, INT32 player_index)
{
    // The penalty is added before the texts are fetched, so the level text already includes it.
    Score.AddPenalty(code, player_index);
    const FOREIGN_TEXT level_text = Score.GetPenaltyLevelText(player_index);
    const FOREIGN_TEXT description = Score.GetPenaltyText(code, player_index);
    HudView->ShowScore(Score);
    ShowMessage(description, level_text, Score.GetPlayerName(player_index), PRIMITIVE_TIME(2.0f));
    if (Referee.IsValid())
        Referee->ShowPenalty(code, player_index);
}

void GAME_COMBAT::ResetPlayerInputs()
{
    const INT32 boolean_offsets[] = {GAME_COMBAT_PARAMETER_PlayerOneLeg,
                                     GAME_COMBAT_PARAMETER_PlayerOneHip,
                                     GAME_COMBAT_PARAMETER_PlayerOneArm,
                                     GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise,
                                     GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise,
                                     GAME_COMBAT_PARAMETER_PlayerOneIsPushing,
                                     GAME_COMBAT_PARAMETER_PlayerOneIsPulling,
                                     GAME_COMBAT_PARAMETER_PlayerOneUp,
                                     GAME_COMBAT_PARAMETER_PlayerOneDown,
                                     GAME_COMBAT_PARAMETER_PlayerOneLeft,
                                     GAME_COMBAT_PARAMETER_PlayerOneRight};
    for (INT32 player = 0; player < 2; ++player)
    {
        // The offsets are those of player one, and adding the stride leads to the same input of
        // player two. His leg, for example, is PlayerOneLeg + PlayerStride.
        const INT32 base = player * GAME_COMBAT_PARAMETER_PlayerStride;
        for (const INT32 offset : boolean_offsets)
            ParameterTable.GetProperty(base + offset).SetBoolean(false);
        // The stick axes are real numbers and so cannot be part of the list of booleans above.
        ParameterTable.GetProperty(base + GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis).SetReal(0.0f);
        ParameterTable.GetProperty(base + GAME_COMBAT_PARAMETER_PlayerOneLegStickYAxis).SetReal(0.0f);
    }
}

// Finds out who scored and how much, from the last technique state of the pair chart; AwardScore
// then uses the result. While a mini-game is requested, the previous level and player stay in
// place.
void GAME_COMBAT::ComputeTechniqueScore()
{
    if (ItHasMiniGameRequest)
        return;
    // Cleared before the checks, so that leaving early ends with NONE and not with the level of
    // the technique before.
    ScoreLevel = NONE;
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    const GAME_JUDOKA_PAIR_STATE *scored_state = chart != nullptr ? chart->LastTechniqueState.Get() : nullptr;
    if (scored_state == nullptr || TechniqueScoreManager.IsNull())
        return;
    ScoringPlayer = scored_state->GetLeadingJudokaIndex();
    // The winner must be known to the manager before it computes the score.
    TechniqueScoreManager->WinnerIndex = ScoringPlayer;
    TechniqueScoreManager->ComputeScore();
    ScoreLevel = TechniqueScoreManager->ScoreLevel;
}

// Books the result of ComputeTechniqueScore with the referee, the score, the advisor and the HUD.
// Each call books it again, so it should be called once per technique. A requested mini-game
// defers the whole award.
void GAME_COMBAT::AwardScore()
{
    if (ItHasMiniGameRequest)
        return;
    static const char *const words[4] = {"Koka", "Yuko", "Waza Ari", "Ippon"};
    // Both tables are indexed by the level, so the event is 7 less the level: a Koka, level 0,
    // reports 7 and an Ippon, level 3, reports 4.
    static const INT32 advisor_events[4] = {7, 6, 5, 4};
    const bool it_has_level = ScoreLevel >= 0 && ScoreLevel < 4;
    if (it_has_level)
    {
        RefereeMessage = Translate(words[ScoreLevel]);
        GAME_REFEREE *referee = Referee.Get();
        switch (ScoreLevel)
        {
        case 0:
            if (referee != nullptr)
                referee->GiveKoka(ScoringPlayer);
            Score.AddKoka(ScoringPlayer);
            break;
        case 1:
            if (referee != nullptr)
                referee->GiveYuko(ScoringPlayer);
            Score.AddYuko(ScoringPlayer);
            break;
        case 2:
            if (referee != nullptr)
                referee->GiveWazaAri(ScoringPlayer);
            Score.AddWazaAri(ScoringPlayer);
            break;
        // Only level 3 can arrive here, because it_has_level has already ruled out everything
        // outside 0 to 3.
        default:
            if (referee != nullptr)
                referee->GiveIppon(ScoringPlayer);
            Score.AddIppon(ScoringPlayer);
            break;
        }
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(advisor_events[ScoreLevel],
                                                                     ScoringPlayer);
    }
    GAME_HUD_VIEW &hud = *HudView;
    hud.SetRefereeMessage(RefereeMessage);
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (ScoringPlayer == 0 && chart != nullptr)
    {
        const GAME_JUDOKA_PAIR_STATE *scored_state = chart->LastTechniqueState.Get();
        if (scored_state != nullptr)
        {
            // The lists name a technique once however often it succeeds, whereas ScoreCount below
            // rises with each success that did not come from a dodge.
            AppendOnce(ScoredTechniques, scored_state->TechniqueIndex);
            if (ScoreLevel == 3)
                AppendOnce(IpponTechniques, scored_state->TechniqueIndex);
        }
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = chart->CurrentTransition.Get();
        if (transition == nullptr || !transition->ItIsDodge())
            ++ScoreCount;
    }
    hud.ShowScore(Score);
}

// Gets one judoka's half of a motion made for both. For the winning motion and player index 1,
// that is the channel "judoka_2_winning_main_motion", taken as part 2 of
// "judokas_winning_main_motion". Null means a wrong index, which also raises an error, or no pair
// or blender.
VARIABLE_MOTION_CHANNEL *GAME_COMBAT::GetPlayerMotionChannel(INT32 motion, INT32 player_index)
{
    if (motion < 0 || motion >= PLAYER_MOTION_Count || player_index < 0 || player_index > 1)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "no such per-player motion");
        return nullptr;
    }
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    if (pair == nullptr || pair->MotionBlender.IsNull())
        return nullptr;
    return pair->MotionBlender->GetPartChannel(
        PRIMITIVE_NAME(PlayerMotionTable[motion].ChannelNameTable[player_index]),
        PRIMITIVE_NAME(PlayerMotionTable[motion].PairMotionName), player_index + 1,
        motion == PLAYER_MOTION_WaitingForEngaging);
}

// Takes the influence away at once, unlike ReleaseSaluteChannels, which lets it fade. It suits a
// change where another motion follows directly.
void GAME_COMBAT::SilenceSaluteChannel(INT32 player_index)
{
    VARIABLE_MOTION_CHANNEL *channel = SaluteChannels[player_index].Get();
    if (channel != nullptr)
        channel->SetInfluence(0.0f, PRIMITIVE_TIME(0.0f));
    SaluteChannels[player_index].Reset();
}

VARIABLE_MOTION_CHANNEL *GAME_COMBAT::StartPlayerMotion(INT32 motion, INT32 player_index)
{
    // The new channel is fetched before the old one is silenced, so a failure leaves the running
    // motion as it was. The caller gets the channel back to set it going, since its influence is
    // not raised here.
    VARIABLE_MOTION_CHANNEL *channel = GetPlayerMotionChannel(motion, player_index);
    if (channel == nullptr)
        return nullptr;
    SilenceSaluteChannel(player_index);
    SaluteChannels[player_index] = channel;
    return channel;
}

// An index other than 0 or 1 means no winner and silences both players. With winner 1, player 0
// gets the losing motion and player 1 the winning one.
void GAME_COMBAT::SetWinnerChannels(INT32 winner_index)
{
    if (winner_index != 0 && winner_index != 1)
    {
        SilenceSaluteChannel(0);
        SilenceSaluteChannel(1);
        return;
    }
    // Both channels are fetched before either old one is silenced. Unlike in StartPlayerMotion, a
    // channel that cannot be had still ends the old motion and leaves that player's link empty.
    VARIABLE_MOTION_CHANNEL *channels[2];
    for (INT32 player = 0; player < 2; ++player)
        channels[player] = GetPlayerMotionChannel(
            player == winner_index ? PLAYER_MOTION_Winning : PLAYER_MOTION_Losing, player);
    for (INT32 player = 0; player < 2; ++player)
    {
        SilenceSaluteChannel(player);
        SaluteChannels[player] = channels[player];
    }
}

void GAME_COMBAT::SetScoringLevel(INT32 level)
{
    // The manager exists only between Start and Stop. A call outside that span still sets the
    // level on the HUD but loads no thresholds, so the level has to be set again after Start.
    if (!TechniqueScoreManager.IsNull())
        TechniqueScoreManager->LoadThresholds(level);
    if (AnimatedScore.IsValid())
        AnimatedScore->SetLevel(level);
    HudView->SetScoreLevel(level);
}

void GAME_COMBAT::StartTechniqueTraining(INT32 training_technique, bool it_is_defender, INT32 highlight_index)
{
    ApplyTechniqueTraining(training_technique, it_is_defender, highlight_index, true);
}

void GAME_COMBAT::EndTechniqueTraining()
{
    // Index -1 stands for no technique: the cues come back on all transitions and the animated
    // score is enabled again. The pair stays in its present state instead of returning to HOLDING.
    ApplyTechniqueTraining(-1, false, -1, false);
}

void GAME_COMBAT::ApplyTechniqueTraining(INT32 training_technique, bool it_is_defender, INT32 highlight_index,
                                         bool it_restarts_in_holding)
{
    // Rebuilds the pair graph for practising one technique, or for none with -1. The order
    // matters: first the traces of the last training are removed, then weights are set and
    // converged, then the paths are marked, and the filtered tables are filled from the result.
    if (training_technique < -1 || training_technique >= GAME_COMBAT_TRAINING_TECHNIQUE_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "no such training technique");
        return;
    }
    // A training can be set up before Start has run, so the chart is fetched here in the same way.
    if (PairStateChart.Get() == nullptr)
        PairStateChart = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE_CHART &chart = *PairStateChart.Get();
    GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    GAME_HUD_VIEW &hud = *HudView;
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    GAME_JUDOKA_CONFIGURATION *const judoka_table[2] = {
        pair != nullptr ? pair->JudokaConfigurations[0].Get() : nullptr,
        pair != nullptr ? pair->JudokaConfigurations[1].Get() : nullptr};
    const INT32 state_count = chart.GetStateCount();

    ResetScreen();
    for (INT32 index = 0; index < state_count; ++index)
        chart.GetState(index)->ResetPerBoutValues();
    // The training paths name the states of the graph singleton, which keeps them.
    GAME_JUDOKA_PAIR_STATE_CHART &training_chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    training_chart.ReadTrainingPaths();
    training_chart.ApplyZoneLengths();
    for (INT32 index = 0; index < state_count; ++index)
        chart.GetState(index)->SetDodgeZoneLengths();
    // Weights of the technique trained before would otherwise flow into Converge along with the
    // new ones.
    for (GAME_JUDOKA_CONFIGURATION *judoka : judoka_table)
        if (judoka != nullptr)
            judoka->ClearTechniqueWeights();
    // All cues go off first, so that later only the transitions on the two training paths show
    // theirs. Done after the paths are marked, this would erase them.
    for (INT32 index = 0; index < state_count; ++index)
        chart.GetState(index)->SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue,
                                                   false);

    const bool it_has_technique = training_technique >= 0;
    if (AnimatedScore.IsValid())
        AnimatedScore->SetEnabled(!it_has_technique);
    GAME_JUDOKA_PAIR_STATE_PATH technique_path;
    GAME_JUDOKA_PAIR_STATE_PATH answer_path;
    GAME_COMBAT_TECHNIQUE_INDEX technique = GAME_COMBAT_TECHNIQUE_INDEX_None;
    if (it_has_technique)
    {
        // The attacker's technique and answer paths are kinds 0 and 1, the defender's are 2 and 3.
        technique_path = training_chart.GetTrainingPath(it_is_defender ? 2 : 0, training_technique);
        answer_path = training_chart.GetTrainingPath(it_is_defender ? 3 : 1, training_technique);
        technique = GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(training_technique);
        // Player index 0 gets ten times the opponent's values, both for performing and for
        // resisting the technique. They must be in the table before Converge is called.
        table.SetPerformForTechniqueForPlayer(technique, 0, 10.0f);
        table.SetResistForTechniqueForPlayer(technique, 0, 10.0f);
        table.SetPerformForTechniqueForPlayer(technique, 1, 1.0f);
        table.SetResistForTechniqueForPlayer(technique, 1, 1.0f);
    }
    if (judoka_table[0] != nullptr && judoka_table[1] != nullptr)
        chart.Converge(judoka_table);
    if (it_has_technique)
    {
        // The technique path is marked as training and given a difficulty and a target technique.
        // The answer path only shows its cues.
        technique_path.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining, true);
        technique_path.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
        answer_path.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
        technique_path.SetDifficultyLevel(GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Medium);
        technique_path.SetTargetTechniqueIndex(technique);
    }
    for (INT32 index = 0; index < state_count; ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        // Comes after Converge, so these fixed values replace in every state whatever was worked
        // out for the two players.
        state.SetPerformResist(0, 10.0f, 10.0f);
        state.SetPerformResist(1, 1.0f, 1.0f);
        state.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    }
    // The two bars of a pair lie three apart: an index of 2 lights bars 2 and 5. Zero or less
    // leaves the bars as they are.
    if (highlight_index > 0)
    {
        hud.ResetAdvisoryBars();
        hud.LightAdvisoryBar(highlight_index);
        hud.LightAdvisoryBar(highlight_index + 3);
    }
    for (INT32 index = 0; index < state_count; ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        if (!it_has_technique)
            state.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
        // Filled once the state's transition bits and its perform and resist values are final; a
        // bit changed later would need the tables filled again.
        state.FillFilteredTables();
    }
    if (it_restarts_in_holding)
        chart.EnterStateByName(PRIMITIVE_NAME("HOLDING"), ParameterTable);
    chart.MarkCounterChains();
    // Marks the state to which the last transition of the answer path leads. A path without
    // transitions marks nothing.
    const INT32 answer_count = answer_path.GetTransitionCount();
    GAME_JUDOKA_PAIR_STATE_TRANSITION *last_answer =
        answer_count > 0 ? answer_path.GetTransition(answer_count - 1) : nullptr;
    if (last_answer != nullptr && last_answer->GetTargetState() != nullptr)
        last_answer->GetTargetState()->ItIsMarked = 1;
}

// Replaces any controller the player had. Without an input system the controller is made with a
// null joypad. Its type also matters to JoinAttackPresses, which holds back presses only for this
// kind of controller.
void GAME_COMBAT::CreatePlayerController(INT32 player_index)
{
    GAME_INPUT *input = GAME_INPUT::GetInstance();
    COUNTED_REF_TO_<GAME_PLAYER_JUDOKA_CONTROLLER> controller(
        new GAME_PLAYER_JUDOKA_CONTROLLER(input != nullptr ? input->GetPlayerJoypad(player_index) : nullptr));
    controller->SetPlayerIndex(player_index);
    PlayerControllers[player_index] = controller.Get();
}

// A judoka index outside the roster is allowed and gives an empty profile name. The controller is
// told of the bout before it takes the player's place.
void GAME_COMBAT::CreateComputerController(INT32 player_index, INT32 level, INT32 judoka_index,
                                           bool it_is_in_training_mode)
{
    // The opponent's profile files carry the roster judoka's file key.
    const PRIMITIVE_TEXT profile_name = judoka_index >= 0 && judoka_index < GetPredefinedJudokaCount()
                                            ? GetPredefinedJudokaFileKey(judoka_index)
                                            : PRIMITIVE_TEXT();
    COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> controller(
        new GAME_COMPUTER_JUDOKA_CONTROLLER(level, profile_name, judoka_index, player_index));
    controller->ItIsInTrainingMode = it_is_in_training_mode;
    controller->SetCombat(this);
    PlayerControllers[player_index] = controller.Get();
}

void GAME_COMBAT::TakePendingScore()
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    // Computes only while no level is known, so calling this on several steps does not replace a
    // level already found.
    if (ScoreLevel == NONE && chart != nullptr && chart->ItHasScore)
        ComputeTechniqueScore();
}

void GAME_COMBAT::UpdateStamina(const PRIMITIVE_TIME &step)
{
    if (JudokaPair.IsValid())
        JudokaPair->UpdateStamina(step.GetSecondCount(), ParameterTable);
}

void GAME_COMBAT::UpdateControllerAgain(INT32 player_index, const PRIMITIVE_TIME &step)
{
    // Gives one controller an extra update within the same step, under the same two flags as
    // UpdateControllers. It writes no parameters, so the effect reaches the table with the next
    // regular update.
    if (ItAcceptsInput && ItUpdatesControllers && !PlayerControllers[player_index].IsNull())
        PlayerControllers[player_index]->Update(step);
}

// There is one place per player, so a newer timing replaces one not yet taken. Kind 0 marks the
// place as empty and must not be used for a real timing.
void GAME_COMBAT::NoteTiming(INT32 player_index, INT32 kind, REAL32 quality)
{
    if (player_index < 0 || player_index > 1)
        return;
    TimingKind[player_index] = kind;
    TimingQuality[player_index] = quality;
}

// Hands out each noted timing once and empties the place. When it returns false, kind and quality
// keep the caller's values.
bool GAME_COMBAT::TakeTiming(INT32 player_index, INT32 &kind, REAL32 &quality)
{
    if (player_index < 0 || player_index > 1 || TimingKind[player_index] == 0)
        return false;
    kind = TimingKind[player_index];
    quality = TimingQuality[player_index];
    TimingKind[player_index] = 0;
    return true;
}

void GAME_COMBAT::OnModeEvent(INT32, bool)
{
}

bool GAME_COMBAT::IsSalutePressed(INT32)
{
    // Counts the salute as pressed for both players, so whoever asks goes on without waiting for a
    // button.
    return true;
}

bool GAME_COMBAT::IsSkipPressed()
{
    // Only the first pad can skip, and only while the controllers are being updated.
    return ItUpdatesControllers && IsPadPresent(0) && IsButtonJustPressed(0, VALIDATE_BUTTON);
}

bool GAME_COMBAT::IsPadPresent(INT32 pad_index)
{
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    return input != nullptr && input->HasPlayerJoypad(pad_index);
}

bool GAME_COMBAT::IsButtonJustPressed(INT32 pad_index, INT32 button_index)
{
    // No input system, no pad or no such button all read as not pressed, so callers need not test
    // for a pad first.
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    GAME_JOYPAD *pad = input != nullptr ? input->GetPlayerJoypad(pad_index) : nullptr;
    if (pad == nullptr)
        return false;
    const INPUT_BUTTON *button = pad->GetButton(button_index);
    return button != nullptr && button->IsJustPressed();
}

void GAME_COMBAT::PlaySound(const PRIMITIVE_NAME &name)
{
    AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance();
    // Without an audio system the sound is simply left out and the bout goes on.
    if (system != nullptr)
        system->PlaySound(name);
}

void GAME_COMBAT::ForceState(INT32 index)
{
    // Callers choose a state by its place in this list, 3 being the fight, so new states belong at
    // the end, with the bound below raised to match. An index outside 0 to 7 changes nothing.
    static const REACTIVE_STATE states[8] = {&GAME_COMBAT::DEFAULT_STATE,
                                             &GAME_COMBAT::TUTORIAL_SALUTING_SHORT_STATE,
                                             &GAME_COMBAT::TUTORIAL_SALUTING_LONG_STATE,
                                             &GAME_COMBAT::OPPONENTS_FIGHTING_STATE,
                                             &GAME_COMBAT::FADE_IN_STATE,
                                             &GAME_COMBAT::FADE_OUT_STATE,
                                             &GAME_COMBAT::PLAYING_MINI_GAME_STATE,
                                             &GAME_COMBAT::TUTORIAL_ENGAGING_COMBAT_STATE};
    if (index >= 0 && index < 8)
        Become(states[index]);
}
