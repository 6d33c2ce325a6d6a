#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "Continue": shows a text and waits for a button.
class GAME_LESSON_STEP_CONTINUE : public GAME_LESSON_STEP
{
public:
    // Seconds in which a press is ignored.
    static constexpr REAL32 IGNORED_PRESS_TIME = 0.55f;

    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Ends the step.
    void Finish() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The label of the dictionary text.
    PRIMITIVE_NAME Label;
    // The logical button waited for; NO_INDEX for none.
    INT32 ButtonIndex = NO_INDEX;
    // Time since the start.
    PRIMITIVE_TIME Elapsed;
    // Set once the button was pressed in time.
    bool ItIsFinished = false;

    META_DECLARE_CLASS()
};
