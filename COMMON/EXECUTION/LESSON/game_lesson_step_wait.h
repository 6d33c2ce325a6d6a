#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "Wait": waits for a time.
class GAME_LESSON_STEP_WAIT : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The time to wait; -1 s waits for ever.
    PRIMITIVE_TIME Duration = PRIMITIVE_TIME(-1.0f);
    // Time waited so far.
    PRIMITIVE_TIME Elapsed;
    // Set once the duration has run.
    bool ItIsFinished = false;

    META_DECLARE_CLASS()
};
