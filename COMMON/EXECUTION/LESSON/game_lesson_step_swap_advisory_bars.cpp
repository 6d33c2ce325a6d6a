/*
 * Passes the two bar indices to the HUD as the step starts, and does nothing when there is no HUD
 * view.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_swap_advisory_bars.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_SWAP_ADVISORY_BARS::Start()
{
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->SwapAdvisoryBars(FirstBarIndex, SecondBarIndex);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_SWAP_ADVISORY_BARS, "GAME_LESSON_STEP_SWAP_ADVISORY_BARS")
