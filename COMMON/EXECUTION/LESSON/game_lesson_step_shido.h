#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "Shido": gives a player penalties.
class GAME_LESSON_STEP_SHIDO : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The player.
    INT32 PlayerIndex = 0;
    // The number of penalties.
    INT32 PenaltyCount = 0;

    META_DECLARE_CLASS()
};
