/*
 * Asks the HUD on each Update to show or hide the advisory bars, until it reports the wanted
 * state.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_advisory_bars.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_ADVISORY_BARS::IsFinished()
{
    const GAME_HUD_VIEW *hud = GetHudView();
    // Without a HUD the step counts as finished, so it can't hold up the lesson.
    return hud == nullptr || hud->AreAdvisoryBarsShown() == ItShows;
}

void GAME_LESSON_STEP_ADVISORY_BARS::Update(const PRIMITIVE_TIME &)
{
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->SetAdvisoryBarsShown(ItShows);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_ADVISORY_BARS, "GAME_LESSON_STEP_ADVISORY_BARS")
