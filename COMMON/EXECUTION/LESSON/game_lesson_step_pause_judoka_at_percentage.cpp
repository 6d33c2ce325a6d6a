/*
 * Watches the match until the pair is in the named state and its motion has passed a given
 * fraction, then pauses the fighters and the advisory bars once. Until that happens the step does
 * not finish.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_judoka_at_percentage.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE::IsFinished()
{
    return ItIsDone;
}

void GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE::Start()
{
    ItIsDone = false;
}

void GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE::Update(const PRIMITIVE_TIME &)
{
    if (Combat.Get() == nullptr || ItIsDone)
        return;
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = Combat->GetPairStateChart();
    if (chart == nullptr || !chart->IsCurrentStateNamed(StateName))
        return;
    const REAL32 percentage =
        Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal();
    // The first update beyond the point pauses: with 0.5, a motion going from 0.48 to 0.53 stops
    // at 0.53.
    if (percentage > Fraction)
    {
        Combat->SetPaused(true);
        ItIsDone = true;
        Combat->GetHudView().SetAdvisoryBarAnimationRunning(false);
    }
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE,
                        "GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE")
