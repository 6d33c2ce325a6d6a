// The opponents' salutes and their engaging, with the salute steps they share.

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

// Starts the bout without asking for a bow: the pair is put straight into the engaging motion, and
// the state only waits for that motion to get far enough.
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
        const REAL32 percentage = GetMotionTimePercentage(*this);
        // Skipping counts only after the first quarter. At 0.3 a press moves on at once, while
        // without one the state lasts until the motion is above 0.65.
        if (percentage > 0.65f || (percentage > 0.25f && IsSkipPressed()))
        {
            StateTimer = PRIMITIVE_TIME(0.5f);
            Become(&GAME_COMBAT::HAJIME_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Runs in two phases, told apart by ItShowsSalutePrompt: first a message already on the HUD is
// left to finish, then the prompt appears and the players must bow in time. Both bows done lead to
// the engaging, a failure to the penalties.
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
        GAME_HUD_VIEW &hud = *HudView;
        if (!ItShowsSalutePrompt)
        {
            // Returning here keeps RunSaluteStages from being called, so the salute time does not
            // run while the message is still being read.
            if (hud.ShowsOwnMessage() && !IsSkipPressed())
                return nullptr;
            hud.ClearMessage();
            ItShowsSalutePrompt = true;
            // No salute time has been used yet, so the prompt is asked for one second less than
            // the full allowance: with 5 s allowed it would get 4 s.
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

// Punishes the players who did not bow, one at a time, and then lets the bout go on. StateTimer is
// first a short delay and then the pause after each penalty: one failing player takes about 0.2 +
// 2 = 2.2 s, two take about 0.2 + 2 + 2 = 4.2 s. Events other than enter, exit and update are
// answered with the long salute state instead of DEFAULT_STATE.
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
        // At least one stage differs from 2 here, so when player 0 is settled it must be player
        // 1's turn.
        const INT32 player = SaluteStage[0] != 2 ? 0 : 1;
        PlaySound(PRIMITIVE_NAME("shido"));
        // Marks the player as settled although he never bowed. Without this the same player would
        // be penalized each time the timer ran out, and the state would never end.
        SaluteStage[player] = 2;
        GivePenalty(PENALTY_NO_SALUTE, player);
        StateTimer = PRIMITIVE_TIME(2.0f);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_SALUTING_PENALTY_STATE",
                       &GAME_COMBAT::OPPONENTS_SALUTING_LONG_STATE);
}

// The closing bow, with the prompt shown from the start. Completion and failure both lead to
// END_STATE; they differ only in the malus a career championship may take.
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
        // A zero step leaves SalutingTimeLeft as EnterSalute set it, while the bows themselves
        // still advance because they depend on their channels' time.
        RunSaluteStages(it_waits ? PRIMITIVE_TIME(0.0f) : GetStep(event), true, it_is_complete,
                        it_has_failed);
        if (it_is_complete)
            Become(&GAME_COMBAT::END_STATE);
        else if (it_has_failed && !it_waits)
        {
            GAME_LEVEL *level = Level.Get();
            // The malus is the same whichever player failed to bow. Without a level, or in another
            // kind of sequence, the failure costs nothing here.
            if (level != nullptr && IsSequenceOfType("GAME_CAREER_CHAMPIONSHIP"))
                level->NoBowMalus = GetGameInformationConfiguration().GetRealValue("PenalityMalus\\NoBow");
            Become(&GAME_COMBAT::END_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::OPPONENTS_SALUTING_OUT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Plays the fighters' approach and opens the fight at a fixed point of that motion, so the call
// and the message stay in time with the animation.
REACTIVE_STATE GAME_COMBAT::OPPONENTS_ENGAGING_COMBAT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StopFollowingJudokas();
        ItAcceptsInput = false;
        // The flag is false only when a valid pair channel already carries this motion; in any
        // other case it is true.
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
        // Without a valid referee the state stays here: no message is shown and the fight does not
        // start.
        if (!Referee.IsValid())
            return nullptr;
        const REAL32 percentage = GetMotionTimePercentage(*this);
        // The later threshold is tested first, so the message belongs to the stretch above 0.55
        // and up to 0.65. A long step from 0.5 to 0.7 plays the sound and starts the fight without
        // showing it. The exit hides the message, whatever remains of its 5 s.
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

// With no configuration instance the arcade text is used.
void GAME_COMBAT::ShowSalutePrompt(const PRIMITIVE_TIME &time)
{
    const GAME_CONFIGURATION *configuration = GAME_CONFIGURATION::GetInstance();
    const bool it_uses_ps2 =
        configuration != nullptr && configuration->GameplayConfiguration.ItUsesPS2Buttons;
    ShowMessage(Translate(it_uses_ps2 ? "salute_key_ps2" : "salute_key_arcade"), Translate("salute"),
                FOREIGN_TEXT::GetEmptyText(), time);
}

// Common start of the long and closing salutes. SaluteStage holds each player's progress: 0 has
// not bowed, 1 is bowing, 2 is finished. Both stages and the time left must be reset here, since
// RunSaluteStages carries on from whatever they hold.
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
    HudView->SetHidden(true);
    if (it_shows_prompt_now)
    {
        ItShowsSalutePrompt = true;
        // 36000 s is ten hours, so in practice the prompt stays until both players bow together or
        // ExitSalute hides it.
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

// Moves each player on by at most one stage per call, then reports the outcome for both. When
// it_asks_salute is false, the bows start without a press. Completion and failure are never both
// true, and both may be false while a bow is awaited or under way.
void GAME_COMBAT::RunSaluteStages(const PRIMITIVE_TIME &step, bool it_asks_salute, bool &it_is_complete,
                                  bool &it_has_failed)
{
    for (INT32 player = 0; player < 2; ++player)
    {
        // The time is reduced at the end of the call, so a press is judged by what was left after
        // the previous step. Once it has run out, a player at stage 0 can no longer bow.
        if (SaluteStage[player] == 0 && SalutingTimeLeft > PRIMITIVE_TIME(0.0f) &&
            (!it_asks_salute || IsSalutePressed(player)))
        {
            if (VARIABLE_MOTION_CHANNEL *channel = StartSaluteMotion(player))
            {
                channel->Time = PRIMITIVE_TIME(0.0f);
                PlayPairMotion(*channel, 6);
            }
            // The stage advances even if no motion could be started; a null entry in
            // SaluteChannels then counts as a finished bow at the next call, so the salute cannot
            // hang.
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
    // Needs both players to be bowing at the same moment. If one has finished before the other
    // starts, the prompt stays until its own time ends or the state's exit hides it.
    if (SaluteStage[0] == 1 && SaluteStage[1] == 1)
        HideMessage();
    it_is_complete = SaluteStage[0] == 2 && SaluteStage[1] == 2;
    it_has_failed = false;
    if (!it_is_complete)
    {
        SalutingTimeLeft -= step;
        // A bow under way is not cut off. If the time runs out with player 0 at stage 1 and player
        // 1 at 0, failure waits until player 0 reaches 2, and then only player 1 is left to be
        // penalized.
        it_has_failed =
            !(SalutingTimeLeft > PRIMITIVE_TIME(0.0f)) && SaluteStage[0] != 1 && SaluteStage[1] != 1;
    }
}

// Sets up the start of a bout directly, for the salute that is not played by the players: input,
// pause and salute flags are cleared, then pair, camera, referee and technique scores are put in
// their opening condition.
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
        // The second argument is a point one unit away along the facing direction: sine and cosine
        // are both about 0.707, which gives about (-1.793, 0, 5.707).
        Referee->PlaceAt(position, position + MATH_VECTOR_3(std::sin(angle), 0.0f, std::cos(angle)));
    }
    if (!RefereeController.IsNull())
        RefereeController->GoFollowJudokas(true);
    if (!TechniqueScoreManager.IsNull())
        TechniqueScoreManager->Quality[0] = TechniqueScoreManager->Quality[1] = 0.0f;
}
