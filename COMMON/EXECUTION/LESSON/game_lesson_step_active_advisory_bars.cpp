/*
 * Lights the flagged advisory bars once, in Start; the inherited IsFinished then ends the step.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_active_advisory_bars.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS::Start()
{
    GAME_HUD_VIEW *hud = GetHudView();
    if (hud == nullptr)
        return;
    // Comes before the loop, so the reset can't undo the bars lit there.
    hud->ResetAdvisoryBars();
    for (INT32 index = 0; index < 6; ++index)
        if (ActiveFlagArray[index])
            hud->LightAdvisoryBar(index);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS, "GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS")
