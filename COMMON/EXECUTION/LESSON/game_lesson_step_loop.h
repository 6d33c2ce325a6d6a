#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

// "Loop": runs its inner step a number of times.
class GAME_LESSON_STEP_LOOP : public GAME_LESSON_STEP
{
public:
    // How many times the inner step runs.
    INT32 RepeatCount = 0;
    // The inner step.
    COUNTED_REF_TO_<GAME_LESSON_STEP> Step;

    META_DECLARE_CLASS()
};
