/*
 * Sets the wanted pause state at each update and ends once the match reports it, or at once
 * without a match.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_judoka.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_PAUSE_JUDOKA::IsFinished()
{
    return Combat.Get() == nullptr || Combat->IsPaused() == ItPauses;
}

void GAME_LESSON_STEP_PAUSE_JUDOKA::Update(const PRIMITIVE_TIME &)
{
    if (Combat.Get() == nullptr)
        return;
    Combat->SetPaused(ItPauses);
    // The advisory bars stop and run together with the fighters.
    Combat->GetHudView().SetAdvisoryBarAnimationRunning(!ItPauses);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_PAUSE_JUDOKA, "GAME_LESSON_STEP_PAUSE_JUDOKA")
