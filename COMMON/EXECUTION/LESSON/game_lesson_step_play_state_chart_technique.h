#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_link.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// "PlayStateChartTechnique": plays listed transitions of the pair-state graph.
class GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE : public GAME_LESSON_STEP
{
public:
    // The motion fraction past which the next transition is played.
    static constexpr REAL32 PLAY_PERCENTAGE = 0.95f;
    // The pair-state type of the duel.
    static constexpr INT32 MINI_GAME_STATE_TYPE = 9;
    // Seconds a played prompt stays shown as a ghost.
    static constexpr REAL32 GHOST_TIME = 0.1f;

    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Ends the step.
    void Finish() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The listed transitions, in order; an empty link for a name the graph lacks.
    GAME_JUDOKA_PAIR_STATE_PATH Path;
    // The pair-state graph the transitions belong to.
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_CHART> Chart;
    // One more transition enabled beside the path.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK AdditionalTransition;
    // The listed transition played next.
    INT32 NextTransitionIndex = 0;

    META_DECLARE_CLASS()

private:
    // Enters the graph's "HOLDING" state and marks its counter chains again.
    void RestartInHolding(GAME_JUDOKA_PAIR_STATE_CHART &chart);
};
