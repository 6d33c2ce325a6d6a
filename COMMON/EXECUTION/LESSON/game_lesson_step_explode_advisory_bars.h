#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "ExplodeActiveAdvisoryBar": empties an advisory bar.
class GAME_LESSON_STEP_EXPLODE_ADVISORY_BARS : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The bar.
    INT32 BarIndex = 0;
    // How its elements go: 0 explode, 1 explode fading, 2 fade out.
    INT32 Way = 0;

    META_DECLARE_CLASS()
};
