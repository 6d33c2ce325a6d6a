#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

// "Loop": runs its inner step a number of times.
class GAME_LESSON_STEP_LOOP : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Ends the step.
    void Finish() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // How many times the inner step runs.
    INT32 RepeatCount = 0;
    // The passes done.
    INT32 PassCount = 0;
    // The inner step.
    COUNTED_REF_TO_<GAME_LESSON_STEP> Step;

    META_DECLARE_CLASS()
};
