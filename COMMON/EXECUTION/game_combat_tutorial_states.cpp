// The tutorial's and the lessons' states.

#include "COMMON/EXECUTION/game_combat_states.h"

#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_mini_game.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/EXECUTION/game_player_judoka_controller.h"
#include "COMMON/EXECUTION/game_rolling_cue_difficulty_level.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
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
#include <cmath>
#include <cstdio>

#include <cmath>
#include <cstdio>

using namespace game_combat_states;

// Common body of the finishing states: the caller gives its own name for the name request and says
// whether it is the tutorial. Enter and the update are handled here and return null; other events
// go on to DEFAULT_STATE.
REACTIVE_STATE GAME_COMBAT::RunLessonFinishing(REACTIVE_BASE_EVENT &event, const char *state_name,
                                               bool it_is_tutorial)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItHasRunningClock = false;
        // Upper limit of five seconds, counted down by the updates below, in case the motion runs
        // longer.
        StateTimer = PRIMITIVE_TIME(5.0f);
        EnterEndOfTechnique();
        // Both fighters' qualities are reset for the tutorial; a lesson keeps its values.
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
        // The first condition met starts the fade: the five seconds are over, the motion has no
        // more than half of FadeOutTime left, or, in the tutorial, skip is pressed. With a
        // FadeOutTime of 1.0, a 3.0 second motion fades from 2.5 seconds on, so the fade overlaps
        // the motion's end.
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || motion_left <= FadeOutTime * 0.5f ||
            (it_is_tutorial && IsSkipPressed()))
            Become(&GAME_COMBAT::FADE_OUT_SALUTING_STATE);
        return nullptr;
    }
    return AnswerState(event, state_name, &GAME_COMBAT::DEFAULT_STATE);
}

// Leaves for the fade at the first update, so the score gets no waiting time here. Other events,
// Enter included, are answered with REFEREE_SHOWING_RESULT_STATE as the parent instead of
// DEFAULT_STATE.
REACTIVE_STATE GAME_COMBAT::RunLessonShowingScore(REACTIVE_BASE_EVENT &event, const char *state_name)
{
    if (IsUpdate(event))
    {
        Become(&GAME_COMBAT::FADE_OUT_SALUTING_STATE);
        return nullptr;
    }
    return AnswerState(event, state_name, &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
}

// Plays the full salute before a tutorial fight. Enter resets the salute's stages and timer and
// sets the camera, the referee and the pair, RunSaluteStages then advances it at each update, and
// completion leads to the engaging motion.
REACTIVE_STATE GAME_COMBAT::TUTORIAL_SALUTING_LONG_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItShowsSalutePrompt = false;
        // Both fighters restart at stage 0, so a salute left halfway earlier does not carry over
        // into this one.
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
        // Placed on Exit so that the salute is closed whichever transition leaves the state.
        ExitSalute();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        bool it_is_complete;
        bool it_has_failed;
        // The two flags have no value before this call, which fills them; completion is read right
        // after.
        RunSaluteStages(GetStep(event), false, it_is_complete, it_has_failed);
        if (it_is_complete)
            Become(&GAME_COMBAT::TUTORIAL_ENGAGING_COMBAT_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::TUTORIAL_SALUTING_LONG_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// The short way into the fight: it takes the engaging pose at once, without the salute stages, and
// goes to the fight without passing through TUTORIAL_ENGAGING_COMBAT_STATE.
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
        // The fight takes over before the motion ends: a 2 second motion is left just after 1.3
        // seconds.
        if (GetMotionTimePercentage(*this) > 0.65f)
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::TUTORIAL_SALUTING_SHORT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Follows the long salute: the camera stops following the pair, input is refused and the engaging
// motion plays. The state has no Exit step, so it does not itself restore ItAcceptsInput.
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
        // Same share as in the short salute, so both ways reach the fight at the same point of
        // their motion.
        if (GetMotionTimePercentage(*this) > 0.65f)
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::TUTORIAL_ENGAGING_COMBAT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}
