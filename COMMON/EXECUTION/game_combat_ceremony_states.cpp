// The ceremony around a bout: its beginning, the camera flight, the dressing, "Hajime", the fades and its
// end.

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

// Runs the parts of a bout around the fight as states that answer enter, exit and update events
// and hand the rest to a parent state. An initialise event leads to BEGIN_STATE, which resets the
// bout and moves on to the camera flight, the long salute or, in a lesson, straight to the
// fighting. HAJIME_STATE and FADE_IN_STATE also lead into the fighting, while END_STATE fades out
// and raises ItIsFinished. The states share StateTimer, ItIsPaused and the HUD fade, and test the
// camera, referee and pair before use, since these may be absent.
REACTIVE_STATE GAME_COMBAT::DEFAULT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Initialize)
    {
        SetCurrentState(&GAME_COMBAT::BEGIN_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::DEFAULT_STATE", &REACTIVE_STATE_CHART::Top);
}

// Entry resets the bout, and the first update chooses the way out. The camera flight is taken
// unless ItSkipsCameraPath is set; with it set, a lesson goes straight to the fighting and any
// other bout to the long salute.
REACTIVE_STATE GAME_COMBAT::BEGIN_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_VIEW &hud = *HudView;
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // The clock restarts from the full Duration even for a bout without a limit;
        // ItHasLimitedDuration decides whether it is shown and counted down.
        RemainingTime = Duration;
        hud.SetTimeVisible(ItHasLimitedDuration);
        Score.Reset();
        ResetForNewBout();
        PlayNamedPairMotion("judokas_waiting_main_motion", true);
        if (!RefereeController.IsNull())
            RefereeController->GoSaluting(true);
        ItAcceptsInput = false;
        ItHasShownWinner = false;
        ItIsFinished = false;
        SettlePairAtOrigin();
        hud.SetHidden(true);
        if (!CompetitionText.IsEmpty())
            hud.ShowTimedMessage(CompetitionText, PRIMITIVE_TIME(2.0f));
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        // The pause and the hidden HUD end here, so a following state that wants the HUD hidden
        // must hide it again on its own entry, as ANIMATED_CAMERA_PATH_STATE does.
        ItIsPaused = false;
        hud.SetHidden(false);
        hud.Show();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (!ItSkipsCameraPath)
            Become(&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE);
        else if (IsLessonRunning())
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

// Flies the camera along the path named after the dojo while the referee and the pair are
// invisible, then goes on to the long salute.
REACTIVE_STATE GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_VIEW &hud = *HudView;
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        if (!ItSkipsCameraPath)
        {
            PlayNamedPairMotion("judokas_waiting_main_motion", true);
            if (!CameraController.IsNull())
            {
                if (Dojo.IsValid())
                    CameraController->LoadCameraPath(Dojo->Name);
                // The finished flag is cleared before the intro starts, because an update that
                // finds it set leaves this state at once.
                CameraController->SetFinishedPath(false);
                CameraController->GoIntro();
            }
            hud.SetHidden(true);
            hud.FadeIn(PRIMITIVE_TIME(1.0f));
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
        // Gives back the visibility that entry took away, under the same flag test.
        if (!ItSkipsCameraPath)
        {
            if (Referee.IsValid())
                Referee->SetVisibility(1.0f);
            if (JudokaPair.IsValid())
                JudokaPair->SetVisibility(1.0f);
        }
        hud.ClearMessage();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        GAME_CAMERA_CONTROLLER *camera = CameraController.Get();
        // A missing camera controller counts as a finished path, otherwise the bout would wait
        // here for a flight that cannot end.
        const bool it_has_finished = camera == nullptr || camera->HasFinishedPath();
        // A skip press counts only after the first half second of the path: at 0.3 seconds it is
        // ignored, at 0.6 it ends the flight.
        const bool it_may_skip = camera != nullptr && camera->GetPathTime() > PRIMITIVE_TIME(0.5f);
        if (it_has_finished || ItSkipsCameraPath || (it_may_skip && IsSkipPressed()))
        {
            // Marks the path as finished also when a skip cut it short.
            if (camera != nullptr)
                camera->SetFinishedPath(true);
            Become(&GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Entry and updates are consumed without effect, so the state lasts until something outside it
// changes the state.
REACTIVE_STATE GAME_COMBAT::OPPONENTS_GETTING_DRESSED_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter || IsUpdate(event))
        return nullptr;
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_GETTING_DRESSED_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// StateTimer is not set here: whoever enters this state must have set it, and it gives both the
// length of the state and the display time of the message.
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
        // Written as "not greater than zero", so a timer of exactly zero ends the state too.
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

// A career championship gets no fade and is finished on the first update; other bouts wait until
// the fade-out is almost complete.
REACTIVE_STATE GAME_COMBAT::END_STATE(REACTIVE_BASE_EVENT &event)
{
    const bool it_is_career = IsSequenceOfType("GAME_CAREER_CHAMPIONSHIP");
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItIsPaused = true;
        if (!it_is_career)
            HudView->FadeOut(PRIMITIVE_TIME(1.0f));
        return nullptr;
    }
    if (IsUpdate(event))
    {
        // The fade level is compared with a small threshold rather than with zero: 0.02 still
        // waits, 0.005 finishes the bout.
        if (it_is_career || HudView->GetFadeLevel() < 0.01f)
            ItIsFinished = true;
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::END_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Puts the pair in its engaging pose under a one second fade-in. It calls "hajime" itself and so
// goes to the fighting without passing through HAJIME_STATE.
REACTIVE_STATE GAME_COMBAT::FADE_IN_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TakeEngagingPose();
        HudView->FadeIn(PRIMITIVE_TIME(1.0f));
        return nullptr;
    }
    if (IsUpdate(event))
    {
        // The call comes at 65 percent of the motion, not at its end, and needs a valid referee.
        if (Referee.IsValid() && GetMotionTimePercentage(*this) > 0.65f)
        {
            PlaySound(PRIMITIVE_NAME("hajime"));
            Become(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::FADE_IN_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Darkens the screen for half a second, so that FADE_IN_STATE can change the pose of the pair
// unseen.
REACTIVE_STATE GAME_COMBAT::FADE_OUT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        HudView->FadeOut(PRIMITIVE_TIME(0.5f));
        return nullptr;
    }
    if (IsUpdate(event))
    {
        if (!HudView->IsFading())
            Become(&GAME_COMBAT::FADE_IN_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::FADE_OUT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Covers the change to the short salute with a fade-out and starts the fade-in itself just before
// leaving.
REACTIVE_STATE GAME_COMBAT::FADE_OUT_SALUTING_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_VIEW &hud = *HudView;
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        hud.FadeOut(PRIMITIVE_TIME(FadeOutTime));
        return nullptr;
    }
    if (IsUpdate(event))
    {
        // ItIsPaused serves as a latch: once the motion reaches 99 percent the pair is frozen and
        // its root motion updated a single time, and later updates skip this block.
        if (!ItIsPaused && GetMotionTimePercentage(*this) >= 0.99f)
        {
            ItIsPaused = true;
            if (JudokaPair.IsValid())
                JudokaPair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, 0.0f),
                                             MATH_VECTOR_4(0.0f, 0.0f, 1.0f, 0.0f), 0.0f);
        }
        // The wait depends on the fade alone, so the state can end before the motion has reached
        // its last frames.
        if (hud.IsFading())
            return nullptr;
        hud.FadeIn(PRIMITIVE_TIME(FadeInTime));
        // The clock is left as it was in a lesson.
        if (!IsLessonRunning())
            ItHasRunningClock = true;
        Become(&GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::FADE_OUT_SALUTING_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

void GAME_COMBAT::StopFollowingJudokas()
{
    if (!CameraController.IsNull())
        CameraController->SetFollowJudokasState(false);
    if (!RefereeController.IsNull())
        RefereeController->GoFollowJudokas(false);
}

// Selects the named channel of the pair's motion blender and plays it. The name is stored first,
// so PairMotionName is set even when there is no pair or blender to play it.
void GAME_COMBAT::PlayNamedPairMotion(const char *name, bool it_restarts)
{
    PairMotionName = PRIMITIVE_NAME(name);
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    GAME_JUDOKA_PAIR_MOTION_BLENDER *blender = pair != nullptr ? pair->MotionBlender.Get() : nullptr;
    if (blender == nullptr)
        return;
    VARIABLE_MOTION_CHANNEL &channel = blender->GetChannel(PairMotionName);
    // Without a restart the channel goes on from the time it had already reached.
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
    // The pause flag is raised just for the root motion update and then put back, so a bout that
    // was already paused stays paused.
    const bool it_was_paused = ItIsPaused;
    ItIsPaused = true;
    pair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_4(0.0f, 0.0f, 1.0f, 0.0f), 0.0f);
    ItIsPaused = it_was_paused;
}
