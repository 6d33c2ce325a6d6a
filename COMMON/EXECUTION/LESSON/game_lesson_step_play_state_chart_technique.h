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
    // The listed transitions, in order; an empty link for a name the graph lacks.
    GAME_JUDOKA_PAIR_STATE_PATH Path;
    // The pair-state graph the transitions belong to.
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_CHART> Chart;
    // One more transition enabled beside the path.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK AdditionalTransition;
    // The lesson combat it acts on.
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;

    META_DECLARE_CLASS()
};
