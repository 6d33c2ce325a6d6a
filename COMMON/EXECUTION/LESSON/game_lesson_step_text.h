#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "Text": shows the dictionary text of a label.
class GAME_LESSON_STEP_TEXT : public GAME_LESSON_STEP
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

    // Display time; -1 s for no limit.
    PRIMITIVE_TIME Duration = PRIMITIVE_TIME(-1.0f);
    // Time shown so far.
    PRIMITIVE_TIME Elapsed;
    // The label of the dictionary text; empty by default.
    PRIMITIVE_NAME Label;
    // Whether a press may end it.
    bool ItIsInterruptible = false;
    // Set once the duration has run.
    bool ItIsFinished = false;

    META_DECLARE_CLASS()
};
