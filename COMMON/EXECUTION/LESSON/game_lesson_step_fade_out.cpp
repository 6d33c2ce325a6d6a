/*
 * Starts the HUD's fade to black and measures its length with its own clock, without asking the
 * HUD.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_fade_out.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_FADE_OUT::IsFinished()
{
    // At exactly the duration the step still runs; the next update ends it.
    return Elapsed.GetSecondCount() > Duration.GetSecondCount();
}

void GAME_LESSON_STEP_FADE_OUT::Start()
{
    Elapsed = PRIMITIVE_TIME();
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->FadeOut(Duration);
}

void GAME_LESSON_STEP_FADE_OUT::Update(const PRIMITIVE_TIME &step)
{
    Elapsed += step;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_FADE_OUT, "GAME_LESSON_STEP_FADE_OUT")
