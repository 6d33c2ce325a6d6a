#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "SwapAdvisoryBar": swaps the contents of two advisory bars.
class GAME_LESSON_STEP_SWAP_ADVISORY_BARS : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The first bar.
    INT32 FirstBarIndex = 0;
    // The second bar.
    INT32 SecondBarIndex = 0;

    META_DECLARE_CLASS()
};
