#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "BlockInput": allows or blocks the players' input.
class GAME_LESSON_STEP_BLOCK_INPUT : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The input-allowed flag to set.
    bool ItAllowsInput = true;

    META_DECLARE_CLASS()
};
