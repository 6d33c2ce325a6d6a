#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// "Pause": pauses or releases the fighters.
class GAME_LESSON_STEP_PAUSE_JUDOKA : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The pause state to set.
    bool ItPauses = false;

    META_DECLARE_CLASS()
};
