#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "Group": runs its inner steps side by side.
class GAME_LESSON_STEP_GROUPER : public GAME_LESSON_STEP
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

    // The inner steps, in file order.
    GAME_LESSON_STEP_REF_ARRAY StepArray;
    // Whether the first inner step to finish ends the group.
    bool ItIsFinishedIfAnyIsFinished = false;

    META_DECLARE_CLASS()
};
