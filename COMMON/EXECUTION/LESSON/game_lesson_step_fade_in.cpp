/*
 * Starts the HUD's fade, then only counts time: the step ends by its own clock, without asking the
 * HUD.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_fade_in.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_FADE_IN::IsFinished()
{
    // Strictly greater, so even a zero duration needs one update.
    return Elapsed.GetSecondCount() > Duration.GetSecondCount();
}

void GAME_LESSON_STEP_FADE_IN::Start()
{
    Elapsed = PRIMITIVE_TIME();
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->FadeIn(Duration);
}

void GAME_LESSON_STEP_FADE_IN::Update(const PRIMITIVE_TIME &step)
{
    Elapsed += step;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_FADE_IN, "GAME_LESSON_STEP_FADE_IN")
