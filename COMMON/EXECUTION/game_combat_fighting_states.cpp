// The fighting: the bout clock, the fighting and finishing states, the mini-game and the debugging duel.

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

// Drives the fight itself. OPPONENTS_FIGHTING_STATE advances the clock and then reads the pair's
// state chart, the penalties and the remaining time to choose between finishing a technique, a
// referee state and the mini-game. The mini-game writes its winner into ParameterTable and leaves
// once the chart reports a score. The debugging states choose a player, a difficulty and a skill,
// then place the chart on a mini-game transition as they are left. The states share StateTimer,
// PlayerPenalty and the input and clock flags, which they set on entry, so those assignments
// matter when a state is added.
void GAME_COMBAT::UpdateFightingClock(const PRIMITIVE_TIME &step)
{
    UpdateStamina(step);
    // Read before the step is taken off, so the beeps below are judged on the time at the start of
    // this update.
    const REAL32 remaining = RemainingTime.GetSecondCount();
    if (ItHasLimitedDuration && remaining > 0.0f)
        RemainingTime -= step;
    if (remaining < 30.0f && !ItHasPlayedLastBeep)
    {
        PlaySound(PRIMITIVE_NAME("beep30"));
        ItHasPlayedLastBeep = true;
    }
    // Compared as reals: a bout without a time limit keeps the largest real, no integer.
    else if (remaining < REAL32(NextBeepSecond))
    {
        // One beep per value: with NextBeepSecond at 11, a remaining time of 10.9 plays beep1 and
        // the next beep waits for less than 10. Values from 11 to 7 use beep1, 6 and below use
        // beep2.
        PlaySound(PRIMITIVE_NAME(NextBeepSecond > 6 ? "beep1" : "beep2"));
        --NextBeepSecond;
    }
    // Counts up in bouts with and without a limit, unlike RemainingTime.
    FightingTime += step;
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition =
        chart != nullptr ? chart->CurrentTransition.Get() : nullptr;
    // The motion follows the chart's current transition; without a chart or a transition the pair
    // falls back to the holding motion.
    PairMotionName = transition != nullptr ? PRIMITIVE_NAME(transition->MotionName.GetCharacters())
                                           : PRIMITIVE_NAME("judokas_holding_main_motion");
}

// Entry opens the input and resets messages, beeps and clock; exit closes the input again. On
// update the first matching test wins, so the order of the tests is the priority of the outcomes.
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
        // With 11 the countdown starts as soon as fewer than 11 seconds remain.
        NextBeepSecond = 11;
        ItAcceptsInput = true;
        ItIsFighting = true;
        HudView->SetHidden(false);
        HudView->Show();
        StopFollowingJudokas();
        ResetPlayerInputs();
        // Paired with the call on exit, so the services see the fight as running just while this
        // state is active.
        SetInFight(*Services, true);
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        ItIsFighting = false;
        ItAcceptsInput = false;
        SetInFight(*Services, false);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        const PRIMITIVE_TIME &step = GetStep(event);
        // The clock goes first, so the tests below already see the time left after this step.
        UpdateFightingClock(step);
        const GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
        const INT32 state_type = GetCurrentStateType(chart);
        // A throw or a penalty is tested before the time limit, so a throw under way when the
        // clock reaches zero is still finished. Time alone ends the bout only while the pair is in
        // a free state; from another type the fight goes on past zero until the pair is free or
        // another test matches.
        if (state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw || PlayerPenalty[0] != NONE ||
            PlayerPenalty[1] != NONE)
            Become(&GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION);
        else if (!(RemainingTime > PRIMITIVE_TIME(0.0f)) &&
                 (state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_FreeMovement ||
                  state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free))
        {
            PlaySound(PRIMITIVE_NAME("gong"));
            // A winner of -1 means that neither player leads.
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

// Lets the technique play out for at most 2.5 seconds, then chooses between the mini-game, the
// penalty and the score.
REACTIVE_STATE GAME_COMBAT::OPPONENTS_FINISHING_ANIMATION(REACTIVE_BASE_EVENT &event)
{
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        const INT32 state_type = GetCurrentStateType(chart);
        // The clock stops for the end of a technique, but is left as it is when the chart is in
        // its mini-game or last state.
        if (state_type != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame &&
            state_type != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Last)
            ItHasRunningClock = false;
        StateTimer = PRIMITIVE_TIME(2.5f);
        EnterEndOfTechnique();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        StateTimer -= GetStep(event);
        const INT32 state_type = GetCurrentStateType(chart);
        // Announces an outside penalty once the chart's type lies outside the range from Finishing
        // to Throw, so the text does not cover the throw. The loop stops at the first match: if
        // both players have the penalty, player 0 is the one named.
        for (INT32 player = 0; player < 2; ++player)
            if (PlayerPenalty[player] == PENALTY_OUTSIDE &&
                (state_type < GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing ||
                 state_type > GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw))
            {
                ShowMessage(Score.GetPenaltyText(PENALTY_OUTSIDE, player), FOREIGN_TEXT::GetEmptyText(),
                            Score.GetPlayerName(player), PRIMITIVE_TIME(5.0f));
                break;
            }
        const REAL32 percentage = GetMotionTimePercentage(*this);
        // Whichever comes first ends the state: the timer, or 99 percent of the motion for a short
        // technique.
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || percentage >= 0.99f)
        {
            // A step of zero length gives the chart the current parameters without adding time,
            // before its mini-game request is read.
            if (chart != nullptr)
                chart->Update(ParameterTable, PRIMITIVE_TIME(0.0f));
            // The mini-game has priority over a penalty, and its entry then clears both penalties.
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

// Entry creates the duel, updates play it and publish its winner, and exit scores it and releases
// it. Finding a winner does not leave the state: the winner goes to the chart through
// ParameterTable, and the state waits for the chart to report a score.
REACTIVE_STATE GAME_COMBAT::PLAYING_MINI_GAME_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_VIEW &hud = *HudView;
    GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
    // Holds -1 while the duel is undecided, then 0 or 1 for the winning player. It is set back to
    // -1 on entry and on exit, so an old result cannot decide the next duel.
    PRIMITIVE_PROPERTY &winner_parameter =
        ParameterTable.GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex);
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // A penalty left set would send OPPONENTS_FIGHTING_STATE to the finishing animation as
        // soon as the fight resumed.
        PlayerPenalty[0] = PlayerPenalty[1] = NONE;
        hud.SetMessage(FOREIGN_TEXT::GetEmptyText());
        if (!CameraController.IsNull())
            CameraController->SetMiniGameState(false);
        StateTimer = PRIMITIVE_TIME(
            GetGameInformationConfiguration().GetRealValue("ROLLING_MINIGAMES_Timing\\Duration"));
        winner_parameter.SetInteger(-1);
        ItAcceptsInput = true;
        hud.SetHidden(false);
        hud.Show();
        for (INT32 index = 0; index < GAME_HUD_VIEW::ROLLING_CUE_COUNT; ++index)
            hud.GetRollingVisualCue(index).Clear();
        RollingMiniGame = new GAME_ROLLING_MINI_GAME(*this);
        // MiniGame refers to the same object as RollingMiniGame, so the two must be set and
        // cleared together.
        MiniGame = RollingMiniGame.Get();
        if (ItIsDebugMiniGame)
        {
            MiniGamePlayer = DebugPlayer;
            RollingMiniGame->Start(MiniGamePlayer, DebugDifficulty, this);
        }
        else
        {
            const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
            // The chart's state tells whose duel it is: 0 when it belongs to player one, otherwise
            // 1, which is also the result when there is no current state.
            MiniGamePlayer = state != nullptr && state->ItIsPlayerOne ? 0 : 1;
            ScoreLevel = 0;
            RollingMiniGame->Start(MiniGamePlayer, 0, this);
            if (!IsLessonRunning())
                ShowMessage(Translate("OSAEKOMI"), FOREIGN_TEXT::GetEmptyText(), FOREIGN_TEXT::GetEmptyText(),
                            PRIMITIVE_TIME(3.0f));
        }
        hud.StartRollingCueDisplay();
        // Exit switches this off again; a way out that bypassed the exit event would leave the
        // time scaled.
        Services->SetTimeStepScaling(true);
        ItHasRunningClock = true;
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        // Read before the mini-game is released below. Without a game, or with an undecided one,
        // the result is not 0 or 1 and nothing is scored.
        const INT32 winner = RollingMiniGame.IsNull() ? -1 : RollingMiniGame->GetWinnerIndex();
        if (winner == 0 || winner == 1)
        {
            MessageTime = PRIMITIVE_TIME(3.0f);
            ItShowsMessage = true;
            const bool it_is_lesson = IsLessonRunning();
            // Both outcomes score for MiniGamePlayer: an ippon for winning the duel, a koka when
            // the opponent wins it.
            if (winner == MiniGamePlayer)
            {
                Score.AddIppon(MiniGamePlayer);
                if (Referee.IsValid())
                {
                    Referee->GiveIppon(MiniGamePlayer);
                    // The message keeps the referee's call on its line.
                    if (!it_is_lesson)
                        ShowMessage(Translate("IPPONBYLOCK"), Translate("Ippon"),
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
            // The advisor is given the loser: a winner of 0 passes 1, a winner of 1 passes 0.
            GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(MINI_GAME_EVENT, 1 - winner);
        }
        RollingMiniGame = nullptr;
        MiniGame = nullptr;
        ItAcceptsInput = false;
        MiniGamePlayer = -1;
        winner_parameter.SetInteger(-1);
        hud.SetHidden(false);
        hud.Show();
        Services->SetTimeStepScaling(false);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        const PRIMITIVE_TIME &step = GetStep(event);
        ItHasRunningClock = true;
        // The bout's time keeps running during the duel, but UpdateFightingClock is not called, so
        // no beeps sound and FightingTime stands still.
        if (ItHasLimitedDuration && RemainingTime > PRIMITIVE_TIME(0.0f))
            RemainingTime -= step;
        const bool it_is_lesson = IsLessonRunning();
        // A lesson times none of the duels it scripts; one it does not script (the player went down
        // to the mat on his own) runs out as any other, else nothing would ever end it.
        const bool it_is_scripted =
            it_is_lesson && !RollingMiniGame.IsNull() && RollingMiniGame->IsInSequenceMode();
        if (!it_is_scripted)
            StateTimer -= step;
        if (chart != nullptr && chart->GetCurrentState() != nullptr)
            PairStateName = chart->GetCurrentState()->GetName();
        if (RollingMiniGame.IsNull())
            return nullptr;
        RollingMiniGame->Update(ParameterTable, step.GetSecondCount());
        // A lesson's duel ends once its scripted prompts have been issued: it is then decided as
        // one whose time ran out, so that the pair leaves the duel's state for its outcome.
        const bool it_has_played_the_lesson =
            it_is_lesson && RollingMiniGame->GetIssuedPromptCount() > RollingMiniGame->GetSequenceValue();
        // Four things decide the duel: its timer, a win by either player, or the end of a lesson's
        // prompts. With MiniGamePlayer at 0 and no winner when the timer runs out, the index is
        // below zero and becomes 1 - 0 = 1.
        if (!(StateTimer > PRIMITIVE_TIME(0.0f)) || RollingMiniGame->HasWon(0) ||
            RollingMiniGame->HasWon(1) || it_has_played_the_lesson)
        {
            RollingMiniGame->Finish();
            INT32 winner = RollingMiniGame->GetWinnerIndex();
            // A hold that runs out is the defender's.
            if (winner < 0)
            {
                winner = 1 - MiniGamePlayer;
                RollingMiniGame->SetWinnerIndex(winner);
            }
            // The winner goes to three readers: the parameter for the chart, ScoringPlayer, and
            // the technique score manager if there is one.
            winner_parameter.SetInteger(winner);
            ScoringPlayer = winner;
            if (!TechniqueScoreManager.IsNull())
                TechniqueScoreManager->WinnerIndex = winner;
        }
        // This is the only way out on update. A debugging duel skips the referee and goes to its
        // own closing state.
        if (chart != nullptr && chart->ItHasScore)
        {
            RollingMiniGame->Finish();
            Become(ItIsDebugMiniGame ? REACTIVE_STATE(&GAME_COMBAT::DEBUG_MINI_GAME_OUT_STATE)
                                     : REACTIVE_STATE(&GAME_COMBAT::REFEREE_SHOWING_SCORE_STATE));
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::PLAYING_MINI_GAME_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Builds the title for the debugging state that is active. The skill must stay within 0 to 3 and
// the difficulty within 0 to 2, as they index the tables directly; the button handlers wrap them
// to keep this true.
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

// Parent of the two selection states, which hand it the events they do not answer. It holds what
// they have in common: paused bout, hidden HUD and a lasting message on entry, and the setting up
// of the chart on exit.
REACTIVE_STATE GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_HUD_VIEW &hud = *HudView;
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ItAcceptsInput = false;
        ItIsPaused = true;
        if (!CameraController.IsNull())
            CameraController->SetFollowJudokasState(false);
        hud.SetHidden(true);
        // The very long time keeps the title up while choices are made; exit hides it.
        ShowMessage(FOREIGN_TEXT::GetEmptyText(), Untranslated("DEBUG_MINIGAME"),
                    FOREIGN_TEXT::GetEmptyText(), PRIMITIVE_TIME(3000.0f));
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        HideMessage();
        GAME_JUDOKA_PAIR_STATE_CHART *chart = PairStateChart.Get();
        GAME_JUDOKA_PAIR_STATE_PATH path;
        // Looks for a route to a mini-game in the chart and takes its first transition, so the
        // chart stands in that transition's target state without a technique having been fought.
        // If no route is found, the chart stays where it was.
        if (chart != nullptr && chart->FindFirstMiniGameTransition(path) && path.GetTransitionCount() > 0)
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = path.GetTransition(0);
            chart->CurrentTransition = transition;
            if (transition->GetTargetState() != nullptr)
                chart->EnterState(*transition->GetTargetState(), ParameterTable);
        }
        RollingMiniGame = nullptr;
        MiniGame = nullptr;
        hud.SetHidden(false);
        if (!hud.IsShown())
            hud.Show();
        return nullptr;
    }
    if (IsUpdate(event))
    {
        // Descends only when this state itself is current, so an update passed up by a selection
        // state cannot throw the user back to the difficulty choice.
        if (GetCurrentState() == REACTIVE_STATE(&GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE))
            Become(&GAME_COMBAT::DEBUG_MINI_GAME_IN_DIFFICULTY_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMBAT::DEBUG_MINI_GAME_IN_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

// Player 0's joypad chooses who plays the duel and how hard it is. Changes just raise
// ItRefreshesDebug, and the title is rebuilt once at the end of the update.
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
            // Returns at once, so other buttons pressed in the same update are ignored.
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
            // Wraps round the three difficulties: 0, 1, 2, then 0 again; the down button below
            // goes from 0 to 2.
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

// Chooses the computer's skill in the same way, then leaves the debugging states for the ordinary
// fighting state.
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
            // Wraps round four skills, 3 going back to 0; the down button goes from 0 to 3.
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

// Waits two seconds after a debugging duel with the input closed, then returns to the selection so
// that another duel can be set up.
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

// Shared entry work for the end of a technique: it closes the input, drops what the players had
// pressed and hides the message, then tells the camera and the referee, if present. It leaves
// StateTimer and the clock to its caller.
void GAME_COMBAT::EnterEndOfTechnique()
{
    ItAcceptsInput = false;
    ResetPlayerInputs();
    HideMessage();
    if (!CameraController.IsNull())
        CameraController->SetEndOfTechniqueState(false);
    if (!RefereeController.IsNull())
        RefereeController->GoEndOfTechnique(false);
}
