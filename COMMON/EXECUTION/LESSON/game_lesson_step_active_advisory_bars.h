#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "ActiveAdvisoryBar": sets which of the six advisory bars are active.
class GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS : public GAME_LESSON_STEP
{
public:
    // Begins the step.
    void Start() override;

    // The active flag of bars 0 to 5.
    bool ActiveFlagArray[6]{};

    META_DECLARE_CLASS()
};
