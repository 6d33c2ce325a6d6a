// The referee's results: the scores, penalties, equality and the winner.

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

// Which pad counts depends on ScoringPlayer. With 0 or 1, that player alone can validate; with any
// other value, either connected pad will do.
bool GAME_COMBAT::IsValidatePressed()
{
    if (ScoringPlayer == 0 || ScoringPlayer == 1)
    {
        // A scoring player without a pad falls back to pad 0: ScoringPlayer 1 with only the first
        // pad connected reads pad 0, so the result can still be validated.
        const INT32 pad = IsPadPresent(ScoringPlayer) ? ScoringPlayer : 0;
        return IsButtonJustPressed(pad, VALIDATE_BUTTON);
    }
    return (IsPadPresent(0) && IsButtonJustPressed(0, VALIDATE_BUTTON)) ||
           (IsPadPresent(1) && IsButtonJustPressed(1, VALIDATE_BUTTON));
}

// Holds the result for three seconds, or until a skip or validate, then chooses how the bout goes
// on. The score, penalty and equality states name it as their fallback in AnswerState, and the
// score-giving state sends its updates here directly, so changes to this timer or exit affect them
// too.
REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_VIEW &hud = *HudView;
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // The pause set here is lifted in the Exit branch; a new way out of this state that
        // bypassed Exit would leave the bout paused.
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
        ResetScreen();
        hud.SetHidden(false);
        hud.Show();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        const bool it_validates = IsValidatePressed();
        StateTimer -= GetStep(event);
        // Written as "not greater than zero", so the wait also ends when the timer lands exactly
        // on 0.
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || IsSkipPressed() || it_validates)
        {
            // Half a second or less on the clock counts as the end of the bout. With 0.4 seconds
            // left, or a decided score, the winner is shown; with 12 seconds left and an undecided
            // score, the judokas take the short salute instead.
            if (!(RemainingTime > PRIMITIVE_TIME(0.5f)) || Score.IsDecided())
                Become(&GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
            else
                Become(&GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Runs the animated computation of the last technique's score, then moves to
// REFEREE_GIVING_SCORE_STATE. Enter computes the score and starts the display, each update steps
// it, and Exit takes the stamina loss. A technique that ended in a mini-game skips the display and
// moves on at the first update.
REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    // Both the chart and its last technique state may be null. A null state is not ground work, so
    // the display still starts, but the title and subtitle are not rewritten.
    const GAME_JUDOKA_PAIR_STATE *scored_state = chart != nullptr ? chart->LastTechniqueState.Get() : nullptr;
    const bool it_is_ground_work =
        scored_state != nullptr &&
        scored_state->GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame;
    GAME_TECHNIQUE_SCORE_MANAGER *manager = TechniqueScoreManager.Get();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // The computation comes before the winner is read from the manager below, so that the read
        // sees what it leaves there. A pending mini-game request leaves the manager as it is.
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
                // The thrower is the one the score goes to: the technique's leader, not the leader
                // of the state the pair has come back to.
                const INT32 leader = scored_state->GetLeadingJudokaIndex();
                // Anything other than 1 is taken as player 0, which keeps the name lookup inside
                // the two players.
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
                // The winner indexes AttemptDifficulty below, so it has to be 0 or 1; otherwise -1
                // is passed in place of a difficulty.
                const bool it_has_winner = winner == 0 || winner == 1;
                AnimatedScore->SetStaminaMultiplier(manager != nullptr ? manager->StaminaLossMultiplier
                                                                       : 0.0f);
                // The last argument is the opponent's index: winner 0 passes 1 and winner 1 passes
                // 0. The update branch passes the same expression, and the two must stay in step.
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
        HudView->SetHidden(false);
        HudView->Show();
        // Without a score level there is no loss to take.
        if (JudokaPair.IsValid() && ScoreLevel != NONE)
            JudokaPair->LoseStaminaAfterTechnique(1.0f, ScoreLevel, ScoringPlayer);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        GAME_HUD_VIEW::ANIMATED_SCORE *display = AnimatedScore.Get();
        const INT32 winner = manager != nullptr ? manager->WinnerIndex : ScoringPlayer;
        // Four things end the display: no display at all, a finished computation, a skip, or
        // ground work. The order matters, as the null test guards the call to IsFinished.
        if (display != nullptr && !display->IsFinished() && !IsSkipPressed() && !it_is_ground_work)
        {
            // The display does not change the manager itself: it answers with a request for the
            // frame, which the manager takes just after. Without a manager the request is dropped.
            const GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST request =
                display->Update(GetStep(event), manager != nullptr ? manager->Quality : nullptr, 1 - winner);
            if (manager != nullptr)
                manager->TakeScoreDisplayRequest(request);
        }
        else
        {
            // A skip can arrive in the middle of the computation, so the display is hidden here
            // and not left to finish.
            if (display != nullptr)
                display->Hide();
            Become(&GAME_COMBAT::REFEREE_GIVING_SCORE_STATE);
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
}

// Awards the score on entry with the HUD hidden, then lets the result state's timer decide when to
// move on.
REACTIVE_STATE GAME_COMBAT::REFEREE_GIVING_SCORE_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        HudView->SetHidden(true);
        const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
        const GAME_JUDOKA_PAIR_STATE *scored_state =
            chart != nullptr ? chart->LastTechniqueState.Get() : nullptr;
        // A mini-game result is not awarded here. A missing technique state does not prevent the
        // award.
        if (scored_state == nullptr ||
            scored_state->GetStateType() != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame)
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
        // Updates go straight to the result state, past REFEREE_SHOWING_SCORE_STATE, whose own
        // update would ask for this state again once its display had finished.
        ProcessFromState(event, &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_GIVING_SCORE_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE);
}

// Gives the pending penalties one at a time, three seconds apart. If both players have one, player
// 0's is given at the first update, player 1's three seconds later, and after three more seconds
// no code is left and the result state takes over.
REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_PENALTY_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // Starting from zero makes the first update give a penalty without waiting.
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
            // Clearing the entry is what moves the queue on; left set, the same penalty would be
            // given again after the next wait.
            PlayerPenalty[player] = NONE;
            StateTimer = PRIMITIVE_TIME(3.0f);
            HudView->SetHidden(true);
            // The range test protects the four-entry lookup. A code outside 0 to 3, or one whose
            // event is negative, is still given as a penalty but is not reported to the advisor.
            if (code >= 0 && code < 4 && PENALTY_EVENTS[code] >= 0)
                GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(PENALTY_EVENTS[code], player);
            // Leaving the loop here keeps the second player's penalty for a later update, after
            // the timer has run.
            return nullptr;
        }
        return &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_PENALTY_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
}

// Announces equality and turns the bout into an extension. It has no update of its own: the three
// seconds set on entry are left to the result state named in AnswerState.
REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_EQUALITY_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        StateTimer = PRIMITIVE_TIME(3.0f);
        if (!CameraController.IsNull())
            CameraController->SetRefereeGivesScoreState(false);
        GAME_HUD_VIEW &hud = *HudView;
        hud.SetHidden(true);
        if (Referee.IsValid())
            Referee->ShowWinner(Score.GetWinner());
        // The extension flag, the unlimited time and the hidden clock belong together: the bout
        // goes on without a time limit, so there is no countdown to show.
        Score.SetEqualityExtension(true);
        RemainingTime = PRIMITIVE_TIME(UNLIMITED_TIME);
        hud.SetTimeVisible(false);
        hud.ShowTimedMessage(Translate("Equality"), PRIMITIVE_TIME(5.0f));
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_EQUALITY_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_RESULT_STATE);
}

// Prepares the winner's announcement, waits one second and moves to
// REFEREE_SHOWING_WINNER_MAIN_STATE. It is also the fallback of the IN, MAIN and OUT states, so
// its update may run while one of them is current.
REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItAcceptsInput = false;
        ItIsPaused = false;
        HideMessage();
        ClearMessageTexts();
        // The MAIN state reads Score.GetWinner() after this reset, so the reset must leave the
        // winner readable.
        ResetForNewBout();
        PlayNamedPairMotion("judokas_waiting_main_motion", false);
        if (!CameraController.IsNull() && Referee.IsValid())
            CameraController->SetRefereeGivesWinnerState(true);
        if (!RefereeController.IsNull())
            RefereeController->GoSaluting(true);
        HudView->SetHidden(true);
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
        // Only this state itself may count the timer down here. OUT has already subtracted the
        // step when it passes an update on, so a second subtraction would halve its wait. For the
        // other states, a skip leads directly to END_STATE.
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

// Adds no behaviour: every event goes to AnswerState with the winner state as fallback.
REACTIVE_STATE GAME_COMBAT::REFEREE_SHOWING_WINNER_IN_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerState(event, "GAME_COMBAT::REFEREE_SHOWING_WINNER_IN_STATE",
                       &GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE);
}

// Has the referee show the winner and starts both judokas' motions, then moves to the OUT state
// after 1.3 seconds. Its updates return null, so they do not reach the skip to END_STATE in the
// winner state.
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
                // Rewinds the channel so that its motion plays from the beginning; empty channels
                // are passed over.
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

// Holds the winner's pose for four seconds, then chooses between ending at once and the closing
// salute.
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
        // While the time runs, the update is passed to the winner state, whose skip test can then
        // end the bout early.
        if (StateTimer > PRIMITIVE_TIME(0.0f))
            return &GAME_COMBAT::REFEREE_SHOWING_WINNER_STATE;
        bool it_ends_now = false;
        const GAME_LEVEL *running_level = Level.Get();
        if (running_level != nullptr && IsSequenceOfType("GAME_QUICKPLAY_COMBAT_SEQUENCE"))
        {
            const GAME_LEVEL &level = *running_level;
            const INT32 rounds = level.SequenceRoundCount;
            // A quick-play match ends at once unless a player is one round short of the round
            // count or all rounds are used up. With 3 rounds, 1-0 goes to END_STATE, while 2-0 and
            // 2-1 go to the closing salute. Without a level, or in another sequence type, the
            // salute is kept.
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
