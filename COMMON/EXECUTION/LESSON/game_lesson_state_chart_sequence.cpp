/*
 * Runs technique training on the combat until the pair state chart reaches a state that counts as
 * success. Start opens the training and notes the current pair state; Update compares that state
 * with the new one to notice a failed attempt, then keeps the new one for the next frame. A
 * failure turns the combat's input off and shows a message, and the validate button undoes both.
 * Without a combat the step does nothing and doesn't finish.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_state_chart_sequence.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

bool GAME_LESSON_STATE_CHART_SEQUENCE::IsFinished()
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart =
        Combat.Get() == nullptr ? nullptr : Combat->GetPairStateChart();
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    if (state == nullptr)
        return false;
    if (state->GetLeadingJudokaIndex() == 0 &&
        state->GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw)
        return true;
    // For a counter the leader doesn't matter: a throw led by judoka 1 fails the test above but
    // ends the step here.
    return ItIsCounter && (state->GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_NeverMarked ||
                           state->GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw);
}

void GAME_LESSON_STATE_CHART_SEQUENCE::Start()
{
    if (Combat.Get() == nullptr)
        return;
    Combat->StartTechniqueTraining(TechniquePathIndex, ItIsCounter, AdvisoryBarIndex);
    Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed).SetBoolean(true);
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = Combat->GetPairStateChart();
    // Read after the training has started, so the first Update compares against the state the
    // training begins in.
    PreviousState = chart != nullptr ? chart->GetCurrentState() : nullptr;
}

void GAME_LESSON_STATE_CHART_SEQUENCE::Finish()
{
    if (Combat.Get() != nullptr)
        Combat->EndTechniqueTraining();
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->SetLessonTextShown(GAME_HUD_VIEW::LESSON_TEXT_TrainingSequence, true);
}

void GAME_LESSON_STATE_CHART_SEQUENCE::Update(const PRIMITIVE_TIME &)
{
    if (Combat.Get() == nullptr)
        return;
    // Handled before the failure test, so a failure found in the same frame still turns input off
    // and shows its message.
    if (Combat->IsButtonJustPressed(0, GAME_JOYPAD::VALIDATE_BUTTON))
    {
        Combat->ItAcceptsInput = true;
        HideLessonText(GAME_HUD_VIEW::LESSON_TEXT_Description);
    }
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = Combat->GetPairStateChart();
    GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    const GAME_JUDOKA_PAIR_STATE *previous = PreviousState.Get();
    // An attempt state (type 6, or the timed attempt of type 7 whose window ran out) left for
    // the free hold: the attempt failed.
    if (state != previous && state != nullptr && previous != nullptr &&
        (previous->GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_NeverMarked ||
         previous->GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing) &&
        state->GetStateType() == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free)
    {
        Combat->ItAcceptsInput = false;
        if (!FailureSoundName.IsEmpty())
            Combat->PlaySound(PRIMITIVE_NAME(FailureSoundName));
        ShowLessonText(GAME_HUD_VIEW::LESSON_TEXT_Description, PRIMITIVE_NAME(FailureMessageLabel));
    }
    // Stored even when null; the next frame then has no previous state and can't report a failure.
    PreviousState = state;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STATE_CHART_SEQUENCE, "GAME_LESSON_STATE_CHART_SEQUENCE")
