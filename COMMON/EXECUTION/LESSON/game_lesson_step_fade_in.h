#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "FadeToImage": fades from black to the picture.
class GAME_LESSON_STEP_FADE_IN : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The fade time.
    PRIMITIVE_TIME Duration = PRIMITIVE_TIME(1.0f);
    // Time since the start.
    PRIMITIVE_TIME Elapsed;

    META_DECLARE_CLASS()
};
