#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "Sequence": runs its inner steps one after the other.
class GAME_LESSON_STEP_SEQUENCE : public GAME_LESSON_STEP
{
public:
    // Runs the current step of the steps and, when it has ended, finishes it and starts the next;
    // at most one step ends per call. Returns false once the index has passed the last step.
    static bool RunSteps(GAME_LESSON_STEP_REF_ARRAY &step_array, INT32 &current_index,
                         const PRIMITIVE_TIME &step);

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
    // The inner step running.
    INT32 CurrentIndex = 0;

    META_DECLARE_CLASS()
};
