/*
 * Plays a listed path through the pair-state graph, one transition each time the current motion is
 * nearly over. Start limits the visual cues to the path and restarts in HOLDING, Update enters the
 * target states in order, and Finish turns the cues on again everywhere. The motion percentage in
 * the match's parameter table paces it all: Update reads and resets it, and IsFinished reads it
 * once the path is used up.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_play_state_chart_technique.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// Sets or clears the flag bit on every transition of the graph.
void SetBitEverywhere(GAME_JUDOKA_PAIR_STATE_CHART &chart, INT32 bit, bool it_is_set)
{
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
        chart.GetState(index)->SetBitOnTransitions(bit, it_is_set);
}

REAL32 GetMotionTimePercentage(GAME_COMBAT &combat)
{
    return combat.GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal();
}
} // namespace

// Without a match or a HOLDING state the pair stays where it is, but the counter chains are marked
// all the same.
void GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE::RestartInHolding(GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    const PRIMITIVE_NAME holding("HOLDING");
    if (Combat.Get() != nullptr && chart.HasState(holding))
        chart.EnterStateByName(holding, Combat->GetParameterTable());
    chart.MarkCounterChains();
}

bool GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE::IsFinished()
{
    if (NextTransitionIndex < Path.GetTransitionCount())
        return false;
    if (Combat.Get() == nullptr)
        return true;
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = Chart.Get();
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    // Entering the last target state is not enough: its motion must also pass 0.95, unless it is a
    // duel, which ends the step at once.
    return GetMotionTimePercentage(*Combat.Get()) > PLAY_PERCENTAGE ||
           (state != nullptr && state->GetStateType() == MINI_GAME_STATE_TYPE);
}

void GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE::Start()
{
    NextTransitionIndex = 0;
    GAME_JUDOKA_PAIR_STATE_CHART *chart = Chart.Get();
    if (chart == nullptr)
        return;
    // The whole graph is cleared before the path is set; the other way round the path would lose
    // its cues.
    SetBitEverywhere(*chart, GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, false);
    SetBitEverywhere(*chart, GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    Path.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
    if (GAME_JUDOKA_PAIR_STATE_TRANSITION *additional = AdditionalTransition.Get())
        additional->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
    RestartInHolding(*chart);
}

void GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE::Finish()
{
    GAME_JUDOKA_PAIR_STATE_CHART *chart = Chart.Get();
    if (chart == nullptr)
        return;
    Path.SetBitOnTransitions(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, false);
    // Leaves both bits set on the whole graph, whatever they were before Start.
    SetBitEverywhere(*chart, GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
    SetBitEverywhere(*chart, GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
    // A path played into a duel leaves the pair in it: the duel decides where it goes.
    const GAME_JUDOKA_PAIR_STATE *state = chart->GetCurrentState();
    if (state != nullptr && state->GetStateType() == MINI_GAME_STATE_TYPE)
        chart->MarkCounterChains();
    else
        RestartInHolding(*chart);
}

void GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE::Update(const PRIMITIVE_TIME &)
{
    GAME_JUDOKA_PAIR_STATE_CHART *chart = Chart.Get();
    if (chart == nullptr || Combat.Get() == nullptr)
        return;
    GAME_HUD_VIEW &hud = Combat->GetHudView();
    const INT32 selected = hud.GetSelectedAdvisoryBar();
    // With no bar selected, or an index outside the cues, cue 0 is used.
    GAME_HUD_VIEW::ROLLING_CUE &cue =
        hud.GetRollingVisualCue(selected >= 0 && selected < GAME_HUD_VIEW::ROLLING_CUE_COUNT ? selected : 0);
    const GAME_JUDOKA_PAIR_STATE *state = chart->GetCurrentState();
    // A duel holds the path back: the next transition waits until the pair has left it.
    if (GetMotionTimePercentage(*Combat.Get()) > PLAY_PERCENTAGE &&
        NextTransitionIndex < Path.GetTransitionCount() &&
        (state == nullptr || state->GetStateType() != MINI_GAME_STATE_TYPE))
    {
        if (cue.GetElementCount() > 0)
            cue.AddGhostForFirstElement(GHOST_TIME);
        // A transition the graph has lost is skipped.
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = Path.GetTransition(NextTransitionIndex);
        if (transition != nullptr && transition->GetTargetState() != nullptr)
        {
            chart->CurrentTransition = transition;
            chart->EnterState(*transition->GetTargetState(), Combat->GetParameterTable());
        }
        // Without this reset a value above 0.95 could play the next transition too early. It also
        // follows a skipped transition, so the next one waits for the percentage to rise again.
        Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(0.0f);
        // Counts skipped transitions too, otherwise a lost one would block the path.
        ++NextTransitionIndex;
    }
    if (cue.IsNextElementClose(false))
        cue.RemoveFirstElement();
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE,
                        "GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE")
