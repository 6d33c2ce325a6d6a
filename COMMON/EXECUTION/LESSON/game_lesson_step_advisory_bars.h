#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// "AdvisoryBars": shows or hides the advisory bars.
class GAME_LESSON_STEP_ADVISORY_BARS : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // Whether the bars are shown.
    bool ItShows = true;

    META_DECLARE_CLASS()
};
