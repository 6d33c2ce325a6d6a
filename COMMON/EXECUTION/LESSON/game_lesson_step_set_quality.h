#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "SetQuality": sets a player's technique quality.
class GAME_LESSON_STEP_SET_QUALITY : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The quality.
    REAL32 Quality = 0.0f;
    // The player.
    INT32 PlayerIndex = -1;

    META_DECLARE_CLASS()
};
