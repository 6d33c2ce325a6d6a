#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// "PauseMiniGameAtPercentage": pauses the fighters at a point of a mini-game action.
class GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The mini-game action waited for, from 1.
    INT32 ActionNumber = 0;
    // The progress within the action at which to pause.
    REAL32 Progress = 0.0f;
    // Set once the fighters were paused.
    bool ItIsDone = false;

    META_DECLARE_CLASS()
};
