#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// "ShowScore" and "HideScore": shows or hides the animated score.
class GAME_LESSON_STEP_ANIMATED_SCORE : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // Whether the score is shown.
    bool ItShows = false;
    // The display mode, 0 to 2.
    INT32 Mode = 0;
    // The value shown.
    REAL32 Value = 0.0f;
    // The winner number.
    INT32 WinnerIndex = 0;

    META_DECLARE_CLASS()
};
