#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// "PauseAtAnimationPercentage": pauses the fighters at a point of a pair state's motion.
class GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The pair state waited for.
    PRIMITIVE_NAME StateName;
    // The fraction of the motion (0 to 1) at which to pause.
    REAL32 Fraction = 0.0f;
    // Set once the fighters were paused.
    bool ItIsDone = false;

    META_DECLARE_CLASS()
};
