#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "Score": gives a player a score, or resets the scores.
class GAME_LESSON_STEP_SCORE : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The player.
    INT32 PlayerIndex = -1;
    // 0 to 3 a score kind; any other resets the scores.
    INT32 ScoreKind = 5;

    META_DECLARE_CLASS()
};
