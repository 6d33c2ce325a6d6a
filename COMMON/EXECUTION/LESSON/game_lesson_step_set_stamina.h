#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "SetStamina": sets a fighter's stamina.
class GAME_LESSON_STEP_SET_STAMINA : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The stamina.
    REAL32 Stamina = 100.0f;
    // The player.
    INT32 PlayerIndex = 0;

    META_DECLARE_CLASS()
};
