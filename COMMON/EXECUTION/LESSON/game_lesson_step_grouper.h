#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "Group": runs its inner steps side by side.
class GAME_LESSON_STEP_GROUPER : public GAME_LESSON_STEP
{
public:
    // The inner steps, in file order.
    GAME_LESSON_STEP_REF_ARRAY StepArray;
    // Whether the first inner step to finish ends the group.
    bool ItIsFinishedIfAnyIsFinished = false;

    META_DECLARE_CLASS()
};
