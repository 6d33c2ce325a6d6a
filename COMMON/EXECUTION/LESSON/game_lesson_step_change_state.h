#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// "State": puts the match into a numbered state.
class GAME_LESSON_STEP_CHANGE_STATE : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The match state number, 0 to 7; NO_INDEX for none.
    INT32 StateIndex = NO_INDEX;

    META_DECLARE_CLASS()
};
