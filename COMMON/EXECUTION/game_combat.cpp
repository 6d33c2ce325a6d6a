#include "COMMON/EXECUTION/game_combat.h"

#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_mini_game.h"
#include "COMMON/EXECUTION/game_player_judoka_controller.h"
#include "COMMON/EXECUTION/game_rolling_cue_difficulty_level.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_dojo.h"
#include "COMMON/PRESENTATION/game_level.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <cmath>
#include <cstdio>

REAL32 GAME_COMBAT::MaxSalutingTime = 5.0f;
REAL32 GAME_COMBAT::RedZoneTime = 5.0f;
REAL32 GAME_COMBAT::NonCombativityTime = 500.0f;
REAL32 GAME_COMBAT::FadeOutTime = 0.5f;
REAL32 GAME_COMBAT::FadeInTime = 1.0f;

namespace
{
// The pair-state types read here.
constexpr INT32 NEUTRAL_STATE_TYPE = 4;
constexpr INT32 TECHNIQUE_STATE_TYPE = 7;
constexpr INT32 ENDING_STATE_TYPE = 8;
constexpr INT32 GROUND_STATE_TYPE = 3;
// The tactical advisor's event of a non-combativity penalty.
constexpr INT32 NON_COMBATIVITY_EVENT = 0;

// Answers the reserved commands of a state that handles nothing else: its name, then its parent.
REACTIVE_STATE AnswerState(REACTIVE_BASE_EVENT &event, const char *name, REACTIVE_STATE parent)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName(name);
    return parent;
}

FOREIGN_TEXT Translate(const char *label)
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (system == nullptr)
        return FOREIGN_TEXT();
    return system->GetTranslation(PRIMITIVE_NAME(label));
}

// The state type of the chart's current state, -1 without one.
INT32 GetCurrentStateType(const GAME_JUDOKA_PAIR_STATE_CHART *chart)
{
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    return state != nullptr ? state->GetStateType() : -1;
}

// Appends the value unless the array holds it.
void AppendOnce(PRIMITIVE_ARRAY_OF_<INT32> &array, INT32 value)
{
    for (INT32 index = 0; index < array.GetItemCount(); ++index)
        if (array[index] == value)
            return;
    array.AppendItem(value);
}

// The pair motion of each per-player motion, and player one's and player two's channel names.
const struct
{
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

void EmptyText(FOREIGN_TEXT &text)
{
    text = FOREIGN_TEXT::GetEmptyText();
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_COMBAT)

void GAME_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT", sizeof(GAME_COMBAT), META_OBJECT::GetStaticMetaType());
}

void GAME_COMBAT::RegisterMetaMembers(META_TYPE &type)
{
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

GAME_COMBAT::GAME_COMBAT()
    : REACTIVE_STATE_CHART(false), PlayerPenalty{NONE, NONE}, DangerZoneTime(), NonCombativityCounter(),
      ItHasRunningClock(true), ItIsSaluting(false), ItHasMiniGameRequest(false), ItShowsMessage(false),
      ItAcceptsInput(true), ItUpdatesControllers(true), ItTakesPlayerOneStick(true), ScoreLevel(NONE),
      ScoringPlayer(0), AggressivenessCount(0), DefensivenessCount(0), ScoreCount(0),
      CounterTechniqueCount(0), AIStrengthOverride(-1), SaluteStage{0, 0}, ItShowsSalutePrompt(false),
      ItHasPlayedLastBeep(false), NextBeepSecond(11), ItIsFighting(false), ItHasShownWinner(false),
      ItSkipsCameraPath(true), MiniGamePlayer(-1), ItIsDebugMiniGame(false), DebugPlayer(0),
      DebugDifficulty(0), DebugArtificialIntelligenceSkill(0), JudokaIndices{-1, -1}, ItRefreshesDebug(false),
      ItHasLimitedDuration(false), ItIsPaused(false), ItIsFinished(false), DisplayValueTable(),
      DisplayValueChangeTable()
{
}

GAME_COMBAT::GAME_COMBAT(GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair, const PRIMITIVE_TIME &duration)
    : GAME_COMBAT()
{
    Dojo = dojo;
    JudokaPair = pair;
    Duration = duration;
    ItHasLimitedDuration = duration < PRIMITIVE_TIME(UNLIMITED_DURATION);
    ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(-1);
    GAME_JUDOKA_SCORE::SetForcedWinner(-1);
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    hud.SetBoutTimeShown(false);
    AnimatedScore = &hud.GetAnimatedScore();
    hud.SetRollingCuePanelEnabled(true);
    hud.ShowScore(Score);
    GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().Reset();
    hud.RefreshRoundTexts();
}

GAME_COMBAT::~GAME_COMBAT()
{
    if (!GetCurrentState().IsNull())
        Finalize();
}

void GAME_COMBAT::SetDisplayValue(INT32 index, REAL32 value)
{
    DisplayValueChangeTable[index] = value - DisplayValueTable[index];
    DisplayValueTable[index] = value;
}

void GAME_COMBAT::ResetDisplayValue(INT32 index)
{
    DisplayValueTable[index] = 0.0f;
    DisplayValueChangeTable[index] = 0.0f;
}

void GAME_COMBAT::SetPlayerController(INT32 player_index, GAME_JUDOKA_CONTROLLER *controller)
{
    PlayerControllers[player_index] = controller;
}

// States ------------------------------------------------------------------------------------

REACTIVE_STATE GAME_COMBAT::DEFAULT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Initialize)
    {
        SetCurrentState(&GAME_COMBAT::BEGIN_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::DEFAULT_STATE", &REACTIVE_STATE_CHART::Top);
}

// Start, stop and a new bout --------------------------------------------------------------

void GAME_COMBAT::Start()
{
    if (PairStateChart.Get() == nullptr)
        PairStateChart = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (JudokaPair.IsValid())
        SetUpPairStateChart(*chart, *JudokaPair.Get());

    Camera = new GAME_CAMERA;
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
    RefereeController->Area =
        MATH_RANGE_OF_<MATH_VECTOR_2>(MATH_VECTOR_2(-8.0f, -8.0f), MATH_VECTOR_2(8.0f, 8.0f));
    RefereeController->Camera = Camera.Get();

    SetCurrentState(&GAME_COMBAT::DEFAULT_STATE);
    REACTIVE_STATE_CHART::Initialize();
    GAME_HUD_PANEL::GetInstance().SetDemonstrationBannerShown(false);
    TechniqueScoreManager = new GAME_TECHNIQUE_SCORE_MANAGER;
    TechniqueScoreManager->JudokaPair = pair;
    chart->TechniqueScoreManager = TechniqueScoreManager.Get();
    ResetForNewBout();
}

void GAME_COMBAT::SetUpPairStateChart(GAME_JUDOKA_PAIR_STATE_CHART &chart, GAME_JUDOKA_PAIR &pair)
{
    pair.AttachChart(chart);
    chart.Reset(ParameterTable);
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
        chart.GetState(index)->ResetPerBoutValues();
    GAME_JUDOKA_CONFIGURATION *const judoka_table[2] = {pair.JudokaConfigurations[0].Get(),
                                                        pair.JudokaConfigurations[1].Get()};
    if (judoka_table[0] != nullptr && judoka_table[1] != nullptr)
        chart.Converge(judoka_table);
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        for (INT32 transition = 0; transition < state.GetTransitionCount(); ++transition)
        {
            state.GetTransition(transition)
                ->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
            state.GetTransition(transition)->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
        }
    }
    if (!pair.MotionBlender.IsNull())
        chart.PreloadMotions(*pair.MotionBlender);
    GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().ApplyZoneLengths();
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
        chart.GetState(index)->SetDodgeZoneLengths();
    chart.MarkCounterChains();
}

void GAME_COMBAT::Stop()
{
    if (AnimatedScore.IsValid())
        AnimatedScore->Finish();
    const bool it_had_camera = !Camera.IsNull();
    Camera = nullptr;
    CameraController = nullptr;
    if (it_had_camera)
        GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().PopCamera();
    RefereeController = nullptr;
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (chart != nullptr)
        chart->TechniqueScoreManager = nullptr;
    TechniqueScoreManager = nullptr;
    for (COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> &controller : PlayerControllers)
        controller = nullptr;
    AnimatedScore.Reset();
    GAME_HUD_PANEL::GetInstance().Reset();
}

void GAME_COMBAT::ResetForNewBout()
{
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    if (pair != nullptr && pair->GetRootNode() != nullptr)
    {
        pair->SetPose(pair->Pose);
        MATH_ROTATION half_turn;
        half_turn.SetYRotation(MATH_PI);
        pair->SetRotation(half_turn);
    }
    PairMotionName = PRIMITIVE_NAME("judokas_engaging_main_motion");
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
    }
    ItHasRunningClock = !GAME_APPLICATION::IsLessonRunning();
    ItHasMiniGameRequest = false;
    if (chart != nullptr)
    {
        chart->ItRequestsMiniGame = false;
        chart->EnterStateByName(PRIMITIVE_NAME("HOLDING"), ParameterTable);
        chart->ItIsSettling = false;
        chart->CurrentTransition = nullptr;
    }
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    hud.StartFadeIn(PRIMITIVE_TIME(2.5f));
    hud.Reset();
}

// The per-step update -----------------------------------------------------------------------

void GAME_COMBAT::Update(const PRIMITIVE_TIME &step)
{
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (ItHasRunningClock && chart != nullptr)
        chart->StateTime += step;
    UpdateControllers(step);
    UPDATE_EVENT event(step);
    Process(event);
    RunApplicationStep();
    ItHasMiniGameRequest = chart != nullptr && chart->ItRequestsMiniGame;
    const INT32 state_type = GetCurrentStateType(chart);
    if (IsInState(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE) && state_type != ENDING_STATE_TYPE &&
        state_type != GROUND_STATE_TYPE && !ItHasMiniGameRequest)
        UpdateDangerZone(step);
    UpdatePairMotion(step);
    if (!CameraController.IsNull())
        CameraController->Update(step);
    UpdateReferee(step);
    CountTechniqueEntries();
    if (chart != nullptr && chart->GetCurrentState() != nullptr)
        PairStateName = chart->GetCurrentState()->GetName();
    if (ItShowsMessage)
    {
        MessageTime -= step;
        if (!(MessageTime > PRIMITIVE_TIME(0.0f)))
            HideMessage();
    }
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    if (!hud.ShowsOwnMessage())
    {
        hud.SetRefereeMessage(RefereeMessage);
        hud.SetMessageText(MessageTitle);
    }
}

void GAME_COMBAT::RunApplicationStep()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application != nullptr)
        application->CheckPauseRequest();
}

void GAME_COMBAT::UpdatePairMotion(const PRIMITIVE_TIME &step)
{
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    if (ItIsPaused || pair == nullptr)
        return;
    MATH_VECTOR_3 translation_velocity(0.0f, 0.0f, 0.0f);
    MATH_VECTOR_4 rotation_velocity(0.0f, 0.0f, 1.0f, 0.0f);
    // During a salute the pair moves by its velocities; otherwise it is held still while a
    // salute channel lives.
    if (ItIsSaluting || (!SaluteChannels[0].IsValid() && !SaluteChannels[1].IsValid()))
    {
        translation_velocity = pair->GroundTranslationVelocity.GetValue();
        rotation_velocity = pair->GroundRotationVelocity.GetValue();
        MATH_VECTOR_3 axis(rotation_velocity.X, rotation_velocity.Y, rotation_velocity.Z);
        // A turn about a zero axis would scale the pair's rotation: no axis, no turn.
        const bool it_has_axis = axis.Normalize();
        rotation_velocity = MATH_VECTOR_4(axis.X, axis.Y, axis.Z, it_has_axis ? rotation_velocity.W : 0.0f);
    }
    pair->Move(step.GetSecondCount(), translation_velocity, rotation_velocity);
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
            channel = &blender->GetChannel(PairMotionName);
            PairChannel = channel;
            PlayPairMotion(*channel, 5);
        }
        const REAL32 time = channel->Time.GetSecondCount();
        const REAL32 duration = channel->GetDuration().GetSecondCount();
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(time);
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionDuration).SetReal(duration);
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(time / duration);
    }
    if (ItHasRunningClock && chart != nullptr)
        chart->Update(ParameterTable, step);
    if (!IsInState(&GAME_COMBAT::PLAYING_MINI_GAME_STATE) && !TechniqueScoreManager.IsNull())
        TechniqueScoreManager->DecayQualities(step);
}

void GAME_COMBAT::ReleaseSaluteChannels()
{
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
    RefereeController->Update(step);
    Referee->Follow(step, RefereeController->TargetPoint, RefereeController->LookAtPoint);
}

void GAME_COMBAT::UpdateControllers(const PRIMITIVE_TIME &step)
{
    if (!ItUpdatesControllers || !ItAcceptsInput)
        return;
    for (COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> &controller : PlayerControllers)
        if (!controller.IsNull())
            controller->Update(step);
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (GetCurrentStateType(chart) == 0)
        for (COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> &controller : PlayerControllers)
            if (!controller.IsNull())
                controller->Reset();
    const INT32 kept_indices[] = {GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise,
                                  GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise,
                                  GAME_COMBAT_PARAMETER_PlayerOneIsPushing,
                                  GAME_COMBAT_PARAMETER_PlayerOneIsPulling};
    bool kept_values[4] = {};
    if (!ItTakesPlayerOneStick)
        for (INT32 index = 0; index < 4; ++index)
            kept_values[index] = ParameterTable.GetProperty(kept_indices[index]).GetBoolean();
    for (COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> &controller : PlayerControllers)
        if (!controller.IsNull())
            controller->WriteParameters(ParameterTable, step);
    if (!ItTakesPlayerOneStick)
        for (INT32 index = 0; index < 4; ++index)
            ParameterTable.GetProperty(kept_indices[index]).SetBoolean(kept_values[index]);
    if (chart != nullptr)
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_TimeInState)
            .SetReal(chart->StateTime.GetSecondCount());
}

// Zones and passivity -----------------------------------------------------------------------

MATH_VECTOR_3 GAME_COMBAT::GetPlayerCenter(INT32 player_index) const
{
    return player_index == 0 ? JudokaPair->GetPlayerTwoCenter() : JudokaPair->GetPlayerOneCenter();
}

void GAME_COMBAT::ShowDangerMessage(INT32 player_index)
{
    const FOREIGN_TEXT &name = Score.GetPlayerName(player_index);
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (system != nullptr)
        MessageTitle =
            system->GetTranslationWithArgument(PRIMITIVE_NAME("danger"), FOREIGN_ARGUMENT("player", name));
    MessageSubtitle.CopyFrom(name);
}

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
            ClearMessageTexts();
            DangerZoneTime[player] = 0.0f;
        }
    }
    if (DangerZoneTime[0] > 0.0f && DangerZoneTime[1] > 0.0f)
        ShowDangerMessage(DangerZoneTime[0] > DangerZoneTime[1] ? 0 : 1);
    for (INT32 player = 0; player < 2; ++player)
    {
        if (DangerZoneTime[player] > DANGER_ZONE_TIME)
            PlayerPenalty[player] = PENALTY_DANGER_ZONE;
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
    if (state_type >= 7 && state_type <= 11)
        NonCombativityCounter[state->ItIsPlayerOne ? 0 : 1] = 0.0f;
    else
        for (REAL32 &counter : NonCombativityCounter)
            counter += step.GetSecondCount();
    if (chart != nullptr && chart->StateTime > PRIMITIVE_TIME(5.0f) && state_type == NEUTRAL_STATE_TYPE)
        NonCombativityCounter[NonCombativityCounter[0] > NonCombativityCounter[1] ? 0 : 1] +=
            NonCombativityTime;
    if (GAME_APPLICATION::IsLessonRunning())
        return;
    for (INT32 player = 0; player < 2; ++player)
    {
        if (NonCombativityCounter[player] > NonCombativityTime &&
            PlayerPenalty[1 - player] != PENALTY_NON_COMBATIVITY)
        {
            PlayerPenalty[player] = PENALTY_NON_COMBATIVITY;
            GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(NON_COMBATIVITY_EVENT, player);
        }
    }
}

void GAME_COMBAT::CountTechniqueEntries()
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (chart == nullptr || !chart->ItHasChanged)
        return;
    const GAME_JUDOKA_PAIR_STATE *state = chart->GetCurrentState();
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = chart->CurrentTransition.Get();
    const bool it_is_dodge = transition != nullptr && transition->ItIsDodge();
    if (state != nullptr && state->GetStateType() == TECHNIQUE_STATE_TYPE &&
        state->GetLeadingJudokaIndex() == 0)
    {
        if (it_is_dodge)
            ++DefensivenessCount;
        else
            ++AggressivenessCount;
    }
    const GAME_JUDOKA_PAIR_STATE *target = transition != nullptr ? transition->GetTargetState() : nullptr;
    if (it_is_dodge && target != nullptr && target->GetLeadingJudokaIndex() == 0)
        ++CounterTechniqueCount;
}

// Messages, penalties and scores ------------------------------------------------------------

void GAME_COMBAT::ShowMessage(const FOREIGN_TEXT &title, const FOREIGN_TEXT &referee_message,
                              const FOREIGN_TEXT &subtitle, const PRIMITIVE_TIME &time)
{
    ItShowsMessage = true;
    MessageTitle.CopyFrom(title);
    RefereeMessage.CopyFrom(referee_message);
    MessageSubtitle.CopyFrom(subtitle);
    GAME_HUD_PANEL::GetInstance().SetRefereeMessage(RefereeMessage);
    MessageTime = time;
}

void GAME_COMBAT::HideMessage()
{
    if (!ItShowsMessage)
        return;
    ItShowsMessage = false;
    ClearMessageTexts();
    GAME_HUD_PANEL::GetInstance().SetRefereeMessage(FOREIGN_TEXT::GetEmptyText());
    MessageTime = PRIMITIVE_TIME(0.0f);
}

void GAME_COMBAT::ClearMessageTexts()
{
    EmptyText(MessageTitle);
    EmptyText(RefereeMessage);
    EmptyText(MessageSubtitle);
}

void GAME_COMBAT::SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name)
{
    Score.SetPlayerName(0, player_one_name);
    Score.SetPlayerName(1, player_two_name);
}

void GAME_COMBAT::GivePenalty(INT32 code, INT32 player_index)
{
    Score.AddPenalty(code, player_index);
    const FOREIGN_TEXT level_text = Score.GetPenaltyLevelText(player_index);
    const FOREIGN_TEXT description = Score.GetPenaltyText(code, player_index);
    GAME_HUD_PANEL::GetInstance().ShowScore(Score);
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
        const INT32 base = player * GAME_COMBAT_PARAMETER_PlayerStride;
        for (const INT32 offset : boolean_offsets)
            ParameterTable.GetProperty(base + offset).SetBoolean(false);
        ParameterTable.GetProperty(base + GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis).SetReal(0.0f);
        ParameterTable.GetProperty(base + GAME_COMBAT_PARAMETER_PlayerOneLegStickYAxis).SetReal(0.0f);
    }
}

void GAME_COMBAT::ComputeTechniqueScore()
{
    if (ItHasMiniGameRequest)
        return;
    ScoreLevel = NONE;
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    const GAME_JUDOKA_PAIR_STATE *scored_state = chart != nullptr ? chart->LastTechniqueState.Get() : nullptr;
    if (scored_state == nullptr || TechniqueScoreManager.IsNull())
        return;
    ScoringPlayer = scored_state->GetLeadingJudokaIndex();
    TechniqueScoreManager->WinnerIndex = ScoringPlayer;
    TechniqueScoreManager->ComputeScore();
    ScoreLevel = TechniqueScoreManager->ScoreLevel;
}

void GAME_COMBAT::AwardScore()
{
    if (ItHasMiniGameRequest)
        return;
    static const char *const words[4] = {"Koka", "Yuko", "Waza Ari", "Ippon"};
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
        default:
            if (referee != nullptr)
                referee->GiveIppon(ScoringPlayer);
            Score.AddIppon(ScoringPlayer);
            break;
        }
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(advisor_events[ScoreLevel],
                                                                     ScoringPlayer);
    }
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    hud.SetRefereeMessage(RefereeMessage);
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (ScoringPlayer == 0 && chart != nullptr)
    {
        const GAME_JUDOKA_PAIR_STATE *scored_state = chart->LastTechniqueState.Get();
        if (scored_state != nullptr)
        {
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

void GAME_COMBAT::SilenceSaluteChannel(INT32 player_index)
{
    VARIABLE_MOTION_CHANNEL *channel = SaluteChannels[player_index].Get();
    if (channel != nullptr)
        channel->SetInfluence(0.0f, PRIMITIVE_TIME(0.0f));
    SaluteChannels[player_index].Reset();
}

VARIABLE_MOTION_CHANNEL *GAME_COMBAT::StartPlayerMotion(INT32 motion, INT32 player_index)
{
    VARIABLE_MOTION_CHANNEL *channel = GetPlayerMotionChannel(motion, player_index);
    if (channel == nullptr)
        return nullptr;
    SilenceSaluteChannel(player_index);
    SaluteChannels[player_index] = channel;
    return channel;
}

void GAME_COMBAT::SetWinnerChannels(INT32 winner_index)
{
    if (winner_index != 0 && winner_index != 1)
    {
        SilenceSaluteChannel(0);
        SilenceSaluteChannel(1);
        return;
    }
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
    if (!TechniqueScoreManager.IsNull())
        TechniqueScoreManager->LoadThresholds(level);
    if (AnimatedScore.IsValid())
        AnimatedScore->SetScoreLevel(level);
    GAME_HUD_PANEL::GetInstance().SetScoreLevel(level);
}

// The chart's states --------------------------------------------------------------------------

namespace
{
// The pair-state types the states read.
constexpr INT32 HOLDING_STATE_TYPE = 0;
constexpr INT32 MINI_GAME_STATE_TYPE = 9;
constexpr INT32 GROUND_TECHNIQUE_STATE_TYPE = 11;
// The tactical advisor's event of a duel won, and of each penalty code (-1 none).
constexpr INT32 MINI_GAME_EVENT = 16;
constexpr INT32 PENALTY_EVENTS[4] = {1, 0, 3, -1};
// The validate and the debugging screens' buttons.
constexpr INT32 VALIDATE_BUTTON = 54;
constexpr INT32 DEBUG_NEXT_BUTTON = 60;
constexpr INT32 DEBUG_UP_BUTTON = 31;
constexpr INT32 DEBUG_DOWN_BUTTON = 30;
constexpr INT32 DEBUG_PLAYER_BUTTONS[2] = {28, 27};
// The largest finite float: an equality's extension has no time limit.
constexpr REAL32 UNLIMITED_TIME = 3.4028235e38f;

bool IsUpdate(const REACTIVE_BASE_EVENT &event)
{
    return event.Command == REACTIVE_COMMAND_Process &&
           event.IsKindOf(GAME_COMBAT::UPDATE_EVENT::GetStaticClassTag());
}

const PRIMITIVE_TIME &GetStep(const REACTIVE_BASE_EVENT &event)
{
    return static_cast<const GAME_COMBAT::UPDATE_EVENT &>(event).Step;
}

FOREIGN_TEXT Untranslated(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(PRIMITIVE_TEXT(characters));
    return text;
}

bool IsSequenceOfType(const char *type_name)
{
    const GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr &&
           const_cast<GAME_APPLICATION *>(application)->GetLevel().GetSequenceTypeName() ==
               PRIMITIVE_NAME(type_name);
}

bool IsLesson()
{
    return GAME_APPLICATION::IsLessonRunning();
}

// Marks the fighting on the application, and its game step scaled or not.
void SetInFight(bool it_is_in_fight)
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application == nullptr)
        return;
    application->SetInFight(it_is_in_fight);
    application->SetTimeStepScaling(it_is_in_fight);
}

// Scales the application's game step or not.
void SetTimeStepScaling(bool it_scales)
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application != nullptr)
        application->SetTimeStepScaling(it_scales);
}
} // namespace

void GAME_COMBAT::StartTechniqueTraining(INT32 training_technique, bool it_is_defender, INT32 highlight_index)
{
    if (training_technique < -1 || training_technique >= GAME_COMBAT_TRAINING_TECHNIQUE_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "no such training technique");
        return;
    }
    if (PairStateChart.Get() == nullptr)
        PairStateChart = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE_CHART &chart = *PairStateChart.Get();
    GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    GAME_JUDOKA_CONFIGURATION *const judoka_table[2] = {
        pair != nullptr ? pair->JudokaConfigurations[0].Get() : nullptr,
        pair != nullptr ? pair->JudokaConfigurations[1].Get() : nullptr};
    const INT32 state_count = chart.GetStateCount();

    hud.Reset();
    for (INT32 index = 0; index < state_count; ++index)
        chart.GetState(index)->ResetPerBoutValues();
    table.ReadTrainingPaths();
    table.ApplyZoneLengths();
    for (INT32 index = 0; index < state_count; ++index)
        chart.GetState(index)->SetDodgeZoneLengths();
    for (GAME_JUDOKA_CONFIGURATION *judoka : judoka_table)
        if (judoka != nullptr)
            judoka->ClearTechniqueWeights();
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
        technique_path = table.GetTrainingPath(it_is_defender ? 2 : 0, training_technique);
        answer_path = table.GetTrainingPath(it_is_defender ? 3 : 1, training_technique);
        technique = GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(training_technique);
        table.SetPerformForTechniqueForPlayer(technique, 0, 10.0f);
        table.SetResistForTechniqueForPlayer(technique, 0, 10.0f);
        table.SetPerformForTechniqueForPlayer(technique, 1, 1.0f);
        table.SetResistForTechniqueForPlayer(technique, 1, 1.0f);
    }
    if (judoka_table[0] != nullptr && judoka_table[1] != nullptr)
        chart.Converge(judoka_table);
    if (it_has_technique)
    {
        technique_path.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining, true);
        technique_path.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
        answer_path.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
        technique_path.SetDifficultyLevel(GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Medium);
        technique_path.SetTargetTechniqueIndex(technique);
    }
    for (INT32 index = 0; index < state_count; ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(index);
        state.SetPerformResist(0, 10.0f, 10.0f);
        state.SetPerformResist(1, 1.0f, 1.0f);
        state.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    }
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
        state.FillFilteredTables();
    }
    chart.EnterStateByName(PRIMITIVE_NAME("HOLDING"), ParameterTable);
    chart.MarkCounterChains();
    const INT32 answer_count = answer_path.GetTransitionCount();
    GAME_JUDOKA_PAIR_STATE_TRANSITION *last_answer =
        answer_count > 0 ? answer_path.GetTransition(answer_count - 1) : nullptr;
    if (last_answer != nullptr && last_answer->GetTargetState() != nullptr)
        last_answer->GetTargetState()->ItIsMarked = 1;
}

void GAME_COMBAT::CreatePlayerController(INT32 player_index)
{
    GAME_INPUT *input = GAME_INPUT::GetInstance();
    COUNTED_REF_TO_<GAME_PLAYER_JUDOKA_CONTROLLER> controller(
        new GAME_PLAYER_JUDOKA_CONTROLLER(input != nullptr ? input->GetPlayerJoypad(player_index) : nullptr));
    controller->SetPlayerIndex(player_index);
    PlayerControllers[player_index] = controller.Get();
}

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

REACTIVE_STATE GAME_COMBAT::RunLessonFinishing(REACTIVE_BASE_EVENT &event, const char *state_name,
                                               bool it_is_tutorial)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItHasRunningClock = false;
        StateTimer = PRIMITIVE_TIME(5.0f);
        ItAcceptsInput = false;
        ResetPlayerInputs();
        HideMessage();
        if (!CameraController.IsNull())
            CameraController->SetEndOfTechniqueState(false);
        if (!RefereeController.IsNull())
            RefereeController->GoEndOfTechnique(false);
        if (it_is_tutorial && !TechniqueScoreManager.IsNull())
            TechniqueScoreManager->Quality[0] = TechniqueScoreManager->Quality[1] = 0.0f;
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        const REAL32 motion_left =
            ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionDuration).GetReal() -
            ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTime).GetReal();
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || motion_left <= FadeOutTime * 0.5f ||
            (it_is_tutorial && IsSkipPressed()))
            Become(&GAME_COMBAT::FADE_OUT_SALUTING_STATE);
        return nullptr;
    }
    return AnswerState(event, state_name, &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::RunLessonShowingScore(REACTIVE_BASE_EVENT &event, const char *state_name)
{
    if (IsUpdate(event))
    {
        Become(&GAME_COMBAT::FADE_OUT_SALUTING_STATE);
        return nullptr;
    }
    return AnswerState(event, state_name, &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
}

void GAME_COMBAT::TakePendingScore()
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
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
    if (ItAcceptsInput && ItUpdatesControllers && !PlayerControllers[player_index].IsNull())
        PlayerControllers[player_index]->Update(step);
}

void GAME_COMBAT::OnModeEvent(INT32, bool)
{
}

bool GAME_COMBAT::IsSalutePressed(INT32)
{
    return true;
}

bool GAME_COMBAT::IsSkipPressed()
{
    return ItUpdatesControllers && IsPadPresent(0) && IsButtonJustPressed(0, VALIDATE_BUTTON);
}

bool GAME_COMBAT::IsPadPresent(INT32 pad_index)
{
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    return input != nullptr && input->HasPlayerJoypad(pad_index);
}

bool GAME_COMBAT::IsButtonJustPressed(INT32 pad_index, INT32 button_index)
{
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
    if (system != nullptr)
        system->PlaySound(name);
}

void GAME_COMBAT::ForceState(INT32 index)
{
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

void GAME_COMBAT::StopFollowingJudokas()
{
    if (!CameraController.IsNull())
        CameraController->SetFollowJudokasState(false);
    if (!RefereeController.IsNull())
        RefereeController->GoFollowJudokas(false);
}

void GAME_COMBAT::PlayNamedPairMotion(const char *name, bool it_restarts)
{
    PairMotionName = PRIMITIVE_NAME(name);
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    GAME_JUDOKA_PAIR_MOTION_BLENDER *blender = pair != nullptr ? pair->MotionBlender.Get() : nullptr;
    if (blender == nullptr)
        return;
    VARIABLE_MOTION_CHANNEL &channel = blender->GetChannel(PairMotionName);
    if (it_restarts)
        channel.Time = PRIMITIVE_TIME(0.0f);
    PairChannel = &channel;
    PlayPairMotion(channel, 0);
}

void GAME_COMBAT::SettlePairAtOrigin()
{
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    if (pair == nullptr)
        return;
    const bool it_was_paused = ItIsPaused;
    ItIsPaused = true;
    pair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_4(0.0f, 0.0f, 1.0f, 0.0f), 0.0f);
    ItIsPaused = it_was_paused;
}

void GAME_COMBAT::ShowSalutePrompt(const PRIMITIVE_TIME &time)
{
    const GAME_CONFIGURATION *configuration = GAME_CONFIGURATION::GetInstance();
    const bool it_uses_ps2 =
        configuration != nullptr && configuration->GameplayConfiguration.ItUsesPS2Buttons;
    ShowMessage(Translate(it_uses_ps2 ? "salute_key_ps2" : "salute_key_arcade"), Translate("salute"),
                FOREIGN_TEXT::GetEmptyText(), time);
}

void GAME_COMBAT::EnterSalute(bool it_shows_prompt_now)
{
    ItShowsSalutePrompt = false;
    SaluteStage[0] = SaluteStage[1] = 0;
    ItIsSaluting = true;
    SalutingTimeLeft = PRIMITIVE_TIME(MaxSalutingTime);
    ItAcceptsInput = false;
    if (!CameraController.IsNull())
        CameraController->SetSalutingState(true, true);
    if (!RefereeController.IsNull())
        RefereeController->GoSaluting(true);
    PlayNamedPairMotion("judokas_waiting_main_motion", false);
    GAME_HUD_PANEL::GetInstance().Hide();
    if (it_shows_prompt_now)
    {
        ItShowsSalutePrompt = true;
        ShowSalutePrompt(PRIMITIVE_TIME(36000.0f));
    }
}

void GAME_COMBAT::ExitSalute()
{
    HideMessage();
    ItIsSaluting = false;
    if (JudokaPair.IsValid())
        ReleaseSaluteChannels();
}

void GAME_COMBAT::RunSaluteStages(const PRIMITIVE_TIME &step, bool it_asks_salute, bool &it_is_complete,
                                  bool &it_has_failed)
{
    for (INT32 player = 0; player < 2; ++player)
    {
        if (SaluteStage[player] == 0 && SalutingTimeLeft > PRIMITIVE_TIME(0.0f) &&
            (!it_asks_salute || IsSalutePressed(player)))
        {
            if (VARIABLE_MOTION_CHANNEL *channel = StartSaluteMotion(player))
            {
                channel->Time = PRIMITIVE_TIME(0.0f);
                PlayPairMotion(*channel, 6);
            }
            SaluteStage[player] = 1;
        }
        else if (SaluteStage[player] == 1)
        {
            const VARIABLE_MOTION_CHANNEL *channel = SaluteChannels[player].Get();
            if (channel == nullptr || !(channel->Time < channel->GetDuration()))
            {
                if (VARIABLE_MOTION_CHANNEL *waiting = StartWaitingForEngagingMotion(player))
                {
                    waiting->Time = PRIMITIVE_TIME(0.0f);
                    PlayPairMotion(*waiting, 0);
                }
                SaluteStage[player] = 2;
            }
        }
    }
    if (SaluteStage[0] == 1 && SaluteStage[1] == 1)
        HideMessage();
    it_is_complete = SaluteStage[0] == 2 && SaluteStage[1] == 2;
    it_has_failed = false;
    if (!it_is_complete)
    {
        SalutingTimeLeft -= step;
        it_has_failed =
            !(SalutingTimeLeft > PRIMITIVE_TIME(0.0f)) && SaluteStage[0] != 1 && SaluteStage[1] != 1;
    }
}

void GAME_COMBAT::TakeEngagingPose()
{
    ItAcceptsInput = false;
    ItIsPaused = false;
    ItIsSaluting = false;
    ResetForNewBout();
    ClearMessageTexts();
    PlayNamedPairMotion("judokas_engaging_main_motion", true);
    if (!CameraController.IsNull())
        CameraController->SetSalutingState(true, false);
    if (Referee.IsValid())
    {
        // At his mark, turned a quarter of a half turn about the vertical axis.
        const REAL32 angle = 0.7853982f;
        const MATH_VECTOR_3 position(-2.5f, 0.0f, 5.0f);
        Referee->PlaceAt(position, position + MATH_VECTOR_3(std::sin(angle), 0.0f, std::cos(angle)));
    }
    if (!RefereeController.IsNull())
        RefereeController->GoFollowJudokas(true);
    if (!TechniqueScoreManager.IsNull())
        TechniqueScoreManager->Quality[0] = TechniqueScoreManager->Quality[1] = 0.0f;
}

REACTIVE_STATE GAME_COMBAT::BEGIN_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        RemainingTime = Duration;
        hud.SetBoutTimeShown(ItHasLimitedDuration);
        Score.Reset();
        ResetForNewBout();
        PlayNamedPairMotion("judokas_waiting_main_motion", true);
        if (!RefereeController.IsNull())
            RefereeController->GoSaluting(true);
        ItAcceptsInput = false;
        ItHasShownWinner = false;
        ItIsFinished = false;
        SettlePairAtOrigin();
        hud.Hide();
        if (!CompetitionText.IsEmpty())
            hud.ShowTimedMessage(CompetitionText, PRIMITIVE_TIME(2.0f));
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        ItIsPaused = false;
        hud.Show();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (!ItSkipsCameraPath)
            Become(&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE);
        else if (IsLesson())
        {
            if (!CameraController.IsNull())
                CameraController->SetFollowJudokasState(true);
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        }
        else
            Become(&GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::BEGIN_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        if (!ItSkipsCameraPath)
        {
            PlayNamedPairMotion("judokas_waiting_main_motion", true);
            if (!CameraController.IsNull())
            {
                if (Dojo.IsValid())
                    CameraController->LoadCameraPath(Dojo->Name);
                CameraController->SetFinishedPath(false);
                CameraController->GoIntro();
            }
            hud.Hide();
            hud.StartFadeIn(PRIMITIVE_TIME(1.0f));
            if (!RefereeController.IsNull())
                RefereeController->GoSaluting(true);
            if (Referee.IsValid())
                Referee->SetVisibility(0.0f);
            if (JudokaPair.IsValid())
                JudokaPair->SetVisibility(0.0f);
        }
        if (!CompetitionText.IsEmpty())
            hud.ShowTimedMessage(CompetitionText, PRIMITIVE_TIME(2.0f));
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        if (!ItSkipsCameraPath)
        {
            if (Referee.IsValid())
                Referee->SetVisibility(1.0f);
            if (JudokaPair.IsValid())
                JudokaPair->SetVisibility(1.0f);
        }
        hud.RemoveTimedMessage();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        GAME_CAMERA_CONTROLLER *camera = CameraController.Get();
        const bool it_has_finished = camera == nullptr || camera->HasFinishedPath();
        const bool it_may_skip = camera != nullptr && camera->GetPathTime() > PRIMITIVE_TIME(0.5f);
        if (it_has_finished || ItSkipsCameraPath || (it_may_skip && IsSkipPressed()))
        {
            if (camera != nullptr)
                camera->SetFinishedPath(true);
            Become(&GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        EnterSalute(false);
        if (JudokaPair.IsValid())
            JudokaPair->SetVisibility(1.0f);
        if (Referee.IsValid())
            Referee->Walk();
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        ExitSalute();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
        if (!ItShowsSalutePrompt)
        {
            if (hud.ShowsOwnMessage() && !IsSkipPressed())
                return nullptr;
            hud.RemoveTimedMessage();
            ItShowsSalutePrompt = true;
            ShowSalutePrompt(SalutingTimeLeft - PRIMITIVE_TIME(1.0f));
            if (Referee.IsValid())
                Referee->Bow();
        }
        bool it_is_complete;
        bool it_has_failed;
        RunSaluteStages(GetStep(event), true, it_is_complete, it_has_failed);
        if (it_is_complete)
            Become(&GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE);
        else if (it_has_failed)
            Become(&GAME_COMBAT::OPPONENTS_SALUTING_PENALTY_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::OPPONENTS_SALUTING_PENALTY_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StateTimer = PRIMITIVE_TIME(0.2f);
        ItAcceptsInput = false;
        ResetPlayerInputs();
        for (INT32 player = 0; player < 2; ++player)
            if (SaluteStage[player] != 2)
                if (VARIABLE_MOTION_CHANNEL *channel = StartSalutePenaltyMotion(player))
                    PlayPairMotion(*channel, 6);
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        if (JudokaPair.IsValid())
        {
            ReleaseSaluteChannels();
            HideMessage();
        }
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        if (StateTimer > PRIMITIVE_TIME(0.0f))
            return nullptr;
        if (SaluteStage[0] == 2 && SaluteStage[1] == 2)
        {
            Become(&GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE);
            return nullptr;
        }
        const INT32 player = SaluteStage[0] != 2 ? 0 : 1;
        PlaySound(PRIMITIVE_NAME("shido"));
        SaluteStage[player] = 2;
        GivePenalty(PENALTY_NO_SALUTE, player);
        StateTimer = PRIMITIVE_TIME(2.0f);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_SALUTING_PENALTY_STATE",
                       &GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE);
}

REACTIVE_STATE GAME_COMBAT::OPPONENTS_SALUTING_OUT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        EnterSalute(true);
        if (Referee.IsValid())
            Referee->Bow();
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        ExitSalute();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        // Quick play and plain championships wait for the bow: their salute time never runs.
        const bool it_waits =
            IsSequenceOfType("GAME_QUICKPLAY_COMBAT_SEQUENCE") || IsSequenceOfType("GAME_CHAMPIONSHIP");
        bool it_is_complete;
        bool it_has_failed;
        RunSaluteStages(it_waits ? PRIMITIVE_TIME(0.0f) : GetStep(event), true, it_is_complete,
                        it_has_failed);
        if (it_is_complete)
            Become(&GAME_COMBAT::END_STATE);
        else if (it_has_failed && !it_waits)
        {
            GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
            if (application != nullptr && IsSequenceOfType("GAME_CAREER_CHAMPIONSHIP"))
                application->GetLevel().NoBowMalus =
                    GetGameInformationConfiguration().GetRealValue("PenalityMalus\\NoBow");
            Become(&GAME_COMBAT::END_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_SALUTING_OUT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StopFollowingJudokas();
        ItAcceptsInput = false;
        PlayNamedPairMotion(
            "judokas_engaging_main_motion",
            !(PairChannel.IsValid() && PairMotionName == PRIMITIVE_NAME("judokas_engaging_main_motion")));
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        HideMessage();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (!Referee.IsValid())
            return nullptr;
        const REAL32 percentage =
            ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal();
        if (percentage > 0.65f)
        {
            PlaySound(PRIMITIVE_NAME("hajime"));
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        }
        else if (percentage > 0.55f)
            ShowMessage(FOREIGN_TEXT::GetEmptyText(), Untranslated("Hajime"), FOREIGN_TEXT::GetEmptyText(),
                        PRIMITIVE_TIME(5.0f));
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::OPPONENTS_GETTING_DRESSED_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter || IsUpdate(event))
        return nullptr;
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_GETTING_DRESSED_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

void GAME_COMBAT::UpdateFightingClock(const PRIMITIVE_TIME &step)
{
    UpdateStamina(step);
    const REAL32 remaining = RemainingTime.GetSecondCount();
    if (ItHasLimitedDuration && remaining > 0.0f)
        RemainingTime -= step;
    if (remaining < 30.0f && !ItHasPlayedLastBeep)
    {
        PlaySound(PRIMITIVE_NAME("beep30"));
        ItHasPlayedLastBeep = true;
    }
    else if (INT32(remaining) < NextBeepSecond)
    {
        PlaySound(PRIMITIVE_NAME(NextBeepSecond > 6 ? "beep1" : "beep2"));
        --NextBeepSecond;
    }
    FightingTime += step;
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition =
        chart != nullptr ? chart->CurrentTransition.Get() : nullptr;
    PairMotionName = transition != nullptr ? PRIMITIVE_NAME(transition->MotionName.GetCharacters())
                                           : PRIMITIVE_NAME("judokas_holding_main_motion");
}

REACTIVE_STATE GAME_COMBAT::OPPONENTS_FIGHTING_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ClearMessageTexts();
        HideMessage();
        ScoreLevel = NONE;
        ItIsPaused = false;
        ItHasRunningClock = true;
        ItHasPlayedLastBeep = false;
        NextBeepSecond = 11;
        ItAcceptsInput = true;
        ItIsFighting = true;
        GAME_HUD_PANEL::GetInstance().Show();
        StopFollowingJudokas();
        ResetPlayerInputs();
        SetInFight(true);
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        ItIsFighting = false;
        ItAcceptsInput = false;
        SetInFight(false);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        const PRIMITIVE_TIME &step = GetStep(event);
        UpdateFightingClock(step);
        const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
        const INT32 state_type = GetCurrentStateType(chart);
        if (state_type == ENDING_STATE_TYPE || PlayerPenalty[0] != NONE || PlayerPenalty[1] != NONE)
            Become(&GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION);
        else if (!(RemainingTime > PRIMITIVE_TIME(0.0f)) &&
                 (state_type == NEUTRAL_STATE_TYPE || state_type == HOLDING_STATE_TYPE))
        {
            PlaySound(PRIMITIVE_NAME("gong"));
            Become(Score.GetWinner() == -1 ? REACTIVE_STATE(&GAME_COMBAT::REFEREE_SHOWING_EQUALITY_STATE)
                                           : REACTIVE_STATE(&GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE));
        }
        else if (chart != nullptr && chart->ItHasScore)
            Become(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
        else if (!ItHasMiniGameRequest)
            UpdateNonCombativity(step);
        else
            Become(&GAME_COMBAT::PLAYING_MINI_GAME_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_FIGHTING_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION(REACTIVE_BASE_EVENT &event)
{
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        const INT32 state_type = GetCurrentStateType(chart);
        if (state_type != MINI_GAME_STATE_TYPE && state_type != GROUND_TECHNIQUE_STATE_TYPE)
            ItHasRunningClock = false;
        StateTimer = PRIMITIVE_TIME(2.5f);
        ItAcceptsInput = false;
        ResetPlayerInputs();
        HideMessage();
        if (!CameraController.IsNull())
            CameraController->SetEndOfTechniqueState(false);
        if (!RefereeController.IsNull())
            RefereeController->GoEndOfTechnique(false);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        const INT32 state_type = GetCurrentStateType(chart);
        for (INT32 player = 0; player < 2; ++player)
            if (PlayerPenalty[player] == PENALTY_OUTSIDE && (state_type < 5 || state_type > 8))
            {
                ShowMessage(Score.GetPenaltyText(PENALTY_OUTSIDE, player), FOREIGN_TEXT::GetEmptyText(),
                            Score.GetPlayerName(player), PRIMITIVE_TIME(5.0f));
                break;
            }
        const REAL32 percentage =
            ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal();
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || percentage >= 0.99f)
        {
            if (chart != nullptr)
                chart->Update(ParameterTable, PRIMITIVE_TIME(0.0f));
            if (chart != nullptr && chart->ItRequestsMiniGame)
                Become(&GAME_COMBAT::PLAYING_MINI_GAME_STATE);
            else if (PlayerPenalty[0] != NONE || PlayerPenalty[1] != NONE)
                Become(&GAME_COMBAT::REFEREE_SHOWING_PENALTY_STATE);
            else
                Become(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::HAJIME_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        if (Referee.IsValid())
        {
            PlaySound(PRIMITIVE_NAME("hajime"));
            ShowMessage(FOREIGN_TEXT::GetEmptyText(), Untranslated("Hajime"), FOREIGN_TEXT::GetEmptyText(),
                        StateTimer);
        }
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)))
        {
            if (!CameraController.IsNull())
                CameraController->SetFollowJudokasState(false);
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::HAJIME_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

bool GAME_COMBAT::IsValidatePressed()
{
    if (ScoringPlayer == 0 || ScoringPlayer == 1)
    {
        const INT32 pad = IsPadPresent(ScoringPlayer) ? ScoringPlayer : 0;
        return IsButtonJustPressed(pad, VALIDATE_BUTTON);
    }
    return (IsPadPresent(0) && IsButtonJustPressed(0, VALIDATE_BUTTON)) ||
           (IsPadPresent(1) && IsButtonJustPressed(1, VALIDATE_BUTTON));
}

REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItIsPaused = true;
        if (!CameraController.IsNull())
            CameraController->SetRefereeGivesScoreState(false);
        StateTimer = PRIMITIVE_TIME(3.0f);
        if (!RefereeController.IsNull())
            RefereeController->GoIdle();
        if (Referee.IsValid())
            Referee->ItShowsResult = true;
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        ItIsPaused = false;
        HideMessage();
        hud.Reset();
        hud.Show();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        const bool it_validates = IsValidatePressed();
        StateTimer -= GetStep(event);
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || IsSkipPressed() || it_validates)
        {
            if (!(RemainingTime > PRIMITIVE_TIME(0.5f)) || Score.IsDecided())
                Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
            else
                Become(&GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    const GAME_JUDOKA_PAIR_STATE *scored_state = chart != nullptr ? chart->LastTechniqueState.Get() : nullptr;
    const bool it_is_ground_work =
        scored_state != nullptr && scored_state->GetStateType() == MINI_GAME_STATE_TYPE;
    const GAME_TECHNIQUE_SCORE_MANAGER *manager = TechniqueScoreManager.Get();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        if (!ItHasMiniGameRequest)
            ComputeTechniqueScore();
        const INT32 winner = manager != nullptr ? manager->WinnerIndex : ScoringPlayer;
        if (!CameraController.IsNull())
            CameraController->SetRefereeGivesScoreState(true);
        // A duel's result ("IPPONBYLOCK", "TOKETA"), shown as the duel ended, stays for its time.
        if (!it_is_ground_work)
        {
            ItShowsMessage = true;
            HideMessage();
            if (scored_state != nullptr)
            {
                const GAME_JUDOKA_PAIR_STATE *current = chart->GetCurrentState();
                const INT32 leader = current != nullptr ? current->GetLeadingJudokaIndex() : ScoringPlayer;
                MessageSubtitle.CopyFrom(Score.GetPlayerName(leader == 1 ? 1 : 0));
                const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
                if (system != nullptr)
                    MessageTitle = system->GetTranslationWithArguments(
                        PRIMITIVE_NAME("perform xxx"),
                        FOREIGN_ARGUMENT("technique",
                                         GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
                                             GAME_COMBAT_TECHNIQUE_INDEX(scored_state->TechniqueIndex))),
                        FOREIGN_ARGUMENT("player", MessageSubtitle));
            }
            if (AnimatedScore.IsValid())
            {
                const bool it_has_winner = winner == 0 || winner == 1;
                AnimatedScore->StaminaMultiplier = manager != nullptr ? manager->StaminaLossMultiplier : 0.0f;
                AnimatedScore->Start(MessageTitle, manager != nullptr ? manager->QualityDifference : 0.0f,
                                     manager != nullptr ? manager->Fatigue : 0.0f,
                                     manager != nullptr && it_has_winner ? manager->AttemptDifficulty[winner]
                                                                         : -1,
                                     1 - winner);
            }
        }
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        GAME_HUD_PANEL::GetInstance().Show();
        // Without a score level there is no loss to take.
        if (JudokaPair.IsValid() && ScoreLevel != NONE)
            JudokaPair->LoseStaminaAfterTechnique(1.0f, ScoreLevel, ScoringPlayer);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        GAME_ANIMATED_SCORE *display = AnimatedScore.Get();
        const INT32 winner = manager != nullptr ? manager->WinnerIndex : ScoringPlayer;
        if (display != nullptr && !display->IsFinished() && !IsSkipPressed() && !it_is_ground_work)
            display->Update(GetStep(event), chart, 1 - winner);
        else
        {
            if (display != nullptr)
                display->Finish();
            Become(&GAME_COMBAT::REFEREE_GIVING_SCORE_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::REFEREE_GIVING_SCORE_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        GAME_HUD_PANEL::GetInstance().Hide();
        const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
        const GAME_JUDOKA_PAIR_STATE *scored_state =
            chart != nullptr ? chart->LastTechniqueState.Get() : nullptr;
        if (scored_state == nullptr || scored_state->GetStateType() != MINI_GAME_STATE_TYPE)
            AwardScore();
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        // The third element of the score display goes off.
        if (AnimatedScore.IsValid())
            AnimatedScore->HideElement(2);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        ProcessFromState(event, &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_GIVING_SCORE_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
}

REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_PENALTY_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StateTimer = PRIMITIVE_TIME(0.0f);
        if (!CameraController.IsNull())
            CameraController->SetRefereeGivesScoreState(false);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        if (StateTimer > PRIMITIVE_TIME(0.0f))
            return nullptr;
        for (INT32 player = 0; player < 2; ++player)
        {
            const INT32 code = PlayerPenalty[player];
            if (code == NONE)
                continue;
            PlaySound(PRIMITIVE_NAME("shido"));
            GivePenalty(code, player);
            PlayerPenalty[player] = NONE;
            StateTimer = PRIMITIVE_TIME(3.0f);
            GAME_HUD_PANEL::GetInstance().Hide();
            if (code >= 0 && code < 4 && PENALTY_EVENTS[code] >= 0)
                GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(PENALTY_EVENTS[code], player);
            return nullptr;
        }
        return &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_PENALTY_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_EQUALITY_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StateTimer = PRIMITIVE_TIME(3.0f);
        if (!CameraController.IsNull())
            CameraController->SetRefereeGivesScoreState(false);
        GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
        hud.Hide();
        if (Referee.IsValid())
            Referee->ShowWinner(Score.GetWinner());
        Score.SetEqualityExtension(true);
        RemainingTime = PRIMITIVE_TIME(UNLIMITED_TIME);
        hud.SetBoutTimeShown(false);
        hud.ShowTimedMessage(Translate("Equality"), PRIMITIVE_TIME(5.0f));
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_EQUALITY_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItAcceptsInput = false;
        ItIsPaused = false;
        HideMessage();
        ClearMessageTexts();
        ResetForNewBout();
        PlayNamedPairMotion("judokas_waiting_main_motion", false);
        if (!CameraController.IsNull() && Referee.IsValid())
            CameraController->SetRefereeGivesWinnerState(true);
        if (!RefereeController.IsNull())
            RefereeController->GoSaluting(true);
        GAME_HUD_PANEL::GetInstance().Hide();
        StateTimer = PRIMITIVE_TIME(1.0f);
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        if (JudokaPair.IsValid())
            ReleaseSaluteChannels();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (GetCurrentState() == REACTIVE_STATE(&GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE))
        {
            StateTimer -= GetStep(event);
            if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || IsSkipPressed())
                Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE);
        }
        else if (IsSkipPressed())
            Become(&GAME_COMBAT::END_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_WINNER_IN_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_WINNER_IN_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
}

REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StateTimer = PRIMITIVE_TIME(1.3f);
        const INT32 winner = Score.GetWinner();
        if (Referee.IsValid())
            Referee->ShowWinner(winner);
        // The winner and the loser play their own motions, blended in as a bow is.
        SetWinnerChannels(winner);
        for (COUNTED_LINK_TO_<VARIABLE_MOTION_CHANNEL> &channel : SaluteChannels)
            if (channel.IsValid())
            {
                channel->Time = PRIMITIVE_TIME(0.0f);
                PlayPairMotion(*channel.Get(), 6);
            }
        ItHasShownWinner = true;
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || (StateTimer > PRIMITIVE_TIME(1.0f) && IsSkipPressed()))
            Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_OUT_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_WINNER_MAIN_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
}

REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_WINNER_OUT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StateTimer = PRIMITIVE_TIME(4.0f);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        if (StateTimer > PRIMITIVE_TIME(0.0f))
            return &GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE;
        bool it_ends_now = false;
        GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
        if (application != nullptr && IsSequenceOfType("GAME_QUICKPLAY_COMBAT_SEQUENCE"))
        {
            const GAME_LEVEL &level = application->GetLevel();
            const INT32 rounds = level.SequenceRoundCount;
            it_ends_now = level.RoundCountTable[0] != rounds - 1 && level.RoundCountTable[1] != rounds - 1 &&
                          level.RoundCountTable[0] + level.RoundCountTable[1] != rounds;
        }
        Become(it_ends_now ? REACTIVE_STATE(&GAME_COMBAT::END_STATE)
                           : REACTIVE_STATE(&GAME_COMBAT::OPPONENTS_SALUTING_OUT_STATE));
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_WINNER_OUT_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
}

REACTIVE_STATE GAME_COMBAT::END_STATE(REACTIVE_BASE_EVENT &event)
{
    const bool it_is_career = IsSequenceOfType("GAME_CAREER_CHAMPIONSHIP");
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItIsPaused = true;
        if (!it_is_career)
            GAME_HUD_PANEL::GetInstance().StartFadeOut(PRIMITIVE_TIME(1.0f));
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (it_is_career || GAME_HUD_PANEL::GetInstance().GetFadeLevel() < 0.01f)
            ItIsFinished = true;
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::END_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TakeEngagingPose();
        ResetPlayerInputs();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        const REAL32 percentage =
            ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal();
        if (percentage > 0.65f || (percentage > 0.25f && IsSkipPressed()))
        {
            StateTimer = PRIMITIVE_TIME(0.5f);
            Become(&GAME_COMBAT::HAJIME_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::FADE_IN_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TakeEngagingPose();
        GAME_HUD_PANEL::GetInstance().StartFadeIn(PRIMITIVE_TIME(1.0f));
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (Referee.IsValid() &&
            ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal() > 0.65f)
        {
            PlaySound(PRIMITIVE_NAME("hajime"));
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::FADE_IN_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::FADE_OUT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        GAME_HUD_PANEL::GetInstance().StartFadeOut(PRIMITIVE_TIME(0.5f));
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (!GAME_HUD_PANEL::GetInstance().IsFading())
            Become(&GAME_COMBAT::FADE_IN_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::FADE_OUT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::FADE_OUT_SALUTING_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        hud.StartFadeOut(PRIMITIVE_TIME(FadeOutTime));
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (!ItIsPaused &&
            ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal() >= 0.99f)
        {
            ItIsPaused = true;
            if (JudokaPair.IsValid())
                JudokaPair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, 0.0f),
                                             MATH_VECTOR_4(0.0f, 0.0f, 1.0f, 0.0f), 0.0f);
        }
        if (hud.IsFading())
            return nullptr;
        hud.StartFadeIn(PRIMITIVE_TIME(FadeInTime));
        if (!IsLesson())
            ItHasRunningClock = true;
        Become(&GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::FADE_OUT_SALUTING_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::PLAYING_MINI_GAME_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    PRIMITIVE_PROPERTY &winner_parameter =
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex);
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        PlayerPenalty[0] = PlayerPenalty[1] = NONE;
        hud.SetMessageText(FOREIGN_TEXT::GetEmptyText());
        if (!CameraController.IsNull())
            CameraController->SetMiniGameState(false);
        StateTimer = PRIMITIVE_TIME(
            GetGameInformationConfiguration().GetRealValue("ROLLING_MINIGAMES_Timing\\Duration"));
        winner_parameter.SetInteger(-1);
        ItAcceptsInput = true;
        hud.Show();
        for (INT32 index = 0; index < GAME_HUD_PANEL::ROLLING_CUE_COUNT; ++index)
            hud.GetRollingVisualCue(index).Clear();
        RollingMiniGame = new GAME_ROLLING_MINI_GAME;
        MiniGame = RollingMiniGame.Get();
        if (ItIsDebugMiniGame)
        {
            MiniGamePlayer = DebugPlayer;
            RollingMiniGame->Start(MiniGamePlayer, DebugDifficulty, this);
        }
        else
        {
            const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
            MiniGamePlayer = state != nullptr && state->ItIsPlayerOne ? 0 : 1;
            ScoreLevel = 0;
            RollingMiniGame->Start(MiniGamePlayer, 0, this);
            if (!IsLesson())
                ShowMessage(Translate("OSAEKOMI"), FOREIGN_TEXT::GetEmptyText(), FOREIGN_TEXT::GetEmptyText(),
                            PRIMITIVE_TIME(3.0f));
        }
        hud.StartRollingCueDisplay();
        SetTimeStepScaling(true);
        ItHasRunningClock = true;
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        const INT32 winner = RollingMiniGame.IsNull() ? -1 : RollingMiniGame->GetWinnerIndex();
        if (winner == 0 || winner == 1)
        {
            MessageTime = PRIMITIVE_TIME(3.0f);
            ItShowsMessage = true;
            const bool it_is_lesson = IsLesson();
            if (winner == MiniGamePlayer)
            {
                Score.AddIppon(MiniGamePlayer);
                if (Referee.IsValid())
                {
                    Referee->GiveIppon(MiniGamePlayer);
                    if (!it_is_lesson)
                        ShowMessage(Translate("IPPONBYLOCK"), FOREIGN_TEXT::GetEmptyText(),
                                    FOREIGN_TEXT::GetEmptyText(), PRIMITIVE_TIME(3.0f));
                }
            }
            else
            {
                Score.AddKoka(MiniGamePlayer);
                if (!it_is_lesson)
                    ShowMessage(Translate("TOKETA"), FOREIGN_TEXT::GetEmptyText(),
                                FOREIGN_TEXT::GetEmptyText(), PRIMITIVE_TIME(3.0f));
            }
            hud.ShowScore(Score);
            GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(MINI_GAME_EVENT, 1 - winner);
        }
        RollingMiniGame = nullptr;
        MiniGame = nullptr;
        ItAcceptsInput = false;
        MiniGamePlayer = -1;
        winner_parameter.SetInteger(-1);
        hud.Show();
        SetTimeStepScaling(false);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        const PRIMITIVE_TIME &step = GetStep(event);
        ItHasRunningClock = true;
        if (ItHasLimitedDuration && RemainingTime > PRIMITIVE_TIME(0.0f))
            RemainingTime -= step;
        const bool it_is_lesson = IsLesson();
        if (!it_is_lesson)
            StateTimer -= step;
        if (chart != nullptr && chart->GetCurrentState() != nullptr)
            PairStateName = chart->GetCurrentState()->GetName();
        if (RollingMiniGame.IsNull())
            return nullptr;
        RollingMiniGame->Update(ParameterTable, step.GetSecondCount());
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || RollingMiniGame->HasWon(0) || RollingMiniGame->HasWon(1))
        {
            RollingMiniGame->Finish();
            INT32 winner = RollingMiniGame->GetWinnerIndex();
            // A hold that runs out is the defender's.
            if (winner < 0)
            {
                winner = 1 - MiniGamePlayer;
                RollingMiniGame->SetWinnerIndex(winner);
            }
            winner_parameter.SetInteger(winner);
            ScoringPlayer = winner;
            if (!TechniqueScoreManager.IsNull())
                TechniqueScoreManager->WinnerIndex = winner;
        }
        if (chart != nullptr && chart->ItHasScore)
        {
            RollingMiniGame->Finish();
            Become(ItIsDebugMiniGame ? REACTIVE_STATE(&GAME_COMBAT::DEBUG_MINI_GAME_OUT_STATE)
                                     : REACTIVE_STATE(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE));
        }
        else if (it_is_lesson &&
                 RollingMiniGame->GetIssuedPromptCount() > RollingMiniGame->GetSequenceValue())
            Become(&GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::PLAYING_MINI_GAME_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::TUTORIAL_SALUTING_LONG_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItShowsSalutePrompt = false;
        SaluteStage[0] = SaluteStage[1] = 0;
        ItIsSaluting = true;
        SalutingTimeLeft = PRIMITIVE_TIME(MaxSalutingTime);
        ItAcceptsInput = false;
        if (JudokaPair.IsValid())
            JudokaPair->SetVisibility(1.0f);
        if (!CameraController.IsNull())
            CameraController->SetSalutingState(true, true);
        if (!RefereeController.IsNull())
            RefereeController->GoSaluting(true);
        if (Referee.IsValid())
            Referee->Bow();
        PlayNamedPairMotion("judokas_waiting_main_motion", false);
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        ExitSalute();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        bool it_is_complete;
        bool it_has_failed;
        RunSaluteStages(GetStep(event), false, it_is_complete, it_has_failed);
        if (it_is_complete)
            Become(&GAME_COMBAT::TUTORIAL_ENGAGING_COMBAT_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::TUTORIAL_SALUTING_LONG_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::TUTORIAL_SALUTING_SHORT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TakeEngagingPose();
        if (!CameraController.IsNull())
            CameraController->SetFollowJudokasState(true);
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        HideMessage();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal() > 0.65f)
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::TUTORIAL_SALUTING_SHORT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::TUTORIAL_ENGAGING_COMBAT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StopFollowingJudokas();
        ItAcceptsInput = false;
        PlayNamedPairMotion("judokas_engaging_main_motion", true);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal() > 0.65f)
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::TUTORIAL_ENGAGING_COMBAT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

void GAME_COMBAT::RefreshDebugMessage()
{
    static const char *const difficulties[3] = {"Easy", "Medium", "Hard"};
    static const char *const skills[4] = {"Bad", "Average", "Good", "Very Good"};
    ItRefreshesDebug = false;
    char buffer[64];
    if (IsInState(&GAME_COMBAT::DEBUG_MINI_GAME_IN_AI_STATE))
        snprintf(buffer, sizeof(buffer), "AI_Skills=%s", skills[DebugArtificialIntelligenceSkill]);
    else
        snprintf(buffer, sizeof(buffer), "Strangling P%d / %s", DebugPlayer + 1,
                 difficulties[DebugDifficulty]);
    MessageTitle.SetFromText(PRIMITIVE_TEXT(buffer));
}

REACTIVE_STATE GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItAcceptsInput = false;
        ItIsPaused = true;
        if (!CameraController.IsNull())
            CameraController->SetFollowJudokasState(false);
        hud.Hide();
        ShowMessage(FOREIGN_TEXT::GetEmptyText(), Untranslated("DEBUG_MINIGAME"),
                    FOREIGN_TEXT::GetEmptyText(), PRIMITIVE_TIME(3000.0f));
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        HideMessage();
        GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
        GAME_JUDOKA_PAIR_STATE_PATH path;
        if (chart != nullptr && chart->FindFirstMiniGameTransition(path) && path.GetTransitionCount() > 0)
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = path.GetTransition(0);
            chart->CurrentTransition = transition;
            if (transition->GetTargetState() != nullptr)
                chart->EnterState(*transition->GetTargetState(), ParameterTable);
        }
        RollingMiniGame = nullptr;
        MiniGame = nullptr;
        if (!hud.IsShown())
            hud.Show();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (GetCurrentState() == REACTIVE_STATE(&GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE))
            Become(&GAME_COMBAT::DEBUG_MINI_GAME_IN_DIFFICULTY_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMBAT::DEBUG_MINI_GAME_IN_DIFFICULTY_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        RollingMiniGame = nullptr;
        MiniGame = nullptr;
        ItRefreshesDebug = true;
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (IsButtonJustPressed(0, DEBUG_NEXT_BUTTON))
        {
            Become(&GAME_COMBAT::DEBUG_MINI_GAME_IN_AI_STATE);
            return nullptr;
        }
        if (IsButtonJustPressed(0, DEBUG_PLAYER_BUTTONS[0]) ||
            IsButtonJustPressed(0, DEBUG_PLAYER_BUTTONS[1]))
        {
            DebugPlayer = 1 - DebugPlayer;
            ItRefreshesDebug = true;
        }
        if (IsButtonJustPressed(0, DEBUG_UP_BUTTON))
        {
            DebugDifficulty = DebugDifficulty >= 2 ? 0 : DebugDifficulty + 1;
            ItRefreshesDebug = true;
        }
        if (IsButtonJustPressed(0, DEBUG_DOWN_BUTTON))
        {
            DebugDifficulty = DebugDifficulty <= 0 ? 2 : DebugDifficulty - 1;
            ItRefreshesDebug = true;
        }
        if (ItRefreshesDebug)
            RefreshDebugMessage();
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::DEBUG_MINI_GAME_IN_DIFFICULTY_STATE",
                       &GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE);
}

REACTIVE_STATE GAME_COMBAT::DEBUG_MINI_GAME_IN_AI_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItRefreshesDebug = true;
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (IsButtonJustPressed(0, DEBUG_NEXT_BUTTON))
        {
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
            return nullptr;
        }
        if (IsButtonJustPressed(0, DEBUG_UP_BUTTON))
        {
            DebugArtificialIntelligenceSkill =
                DebugArtificialIntelligenceSkill >= 3 ? 0 : DebugArtificialIntelligenceSkill + 1;
            ItRefreshesDebug = true;
        }
        if (IsButtonJustPressed(0, DEBUG_DOWN_BUTTON))
        {
            DebugArtificialIntelligenceSkill =
                DebugArtificialIntelligenceSkill <= 0 ? 3 : DebugArtificialIntelligenceSkill - 1;
            ItRefreshesDebug = true;
        }
        if (ItRefreshesDebug)
            RefreshDebugMessage();
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::DEBUG_MINI_GAME_IN_AI_STATE",
                       &GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE);
}

REACTIVE_STATE GAME_COMBAT::DEBUG_MINI_GAME_OUT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        if (!CameraController.IsNull())
            CameraController->SetRefereeGivesScoreState(false);
        StateTimer = PRIMITIVE_TIME(2.0f);
        ItAcceptsInput = false;
        ResetPlayerInputs();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)))
            Become(&GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::DEBUG_MINI_GAME_OUT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}
