/*
 * Gives lesson steps their default behaviour and their access to the HUD. A step that overrides
 * nothing is finished as soon as it is asked, and the text helpers do nothing without a combat.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP::IsFinished()
{
    return true;
}

void GAME_LESSON_STEP::Start()
{
}

void GAME_LESSON_STEP::Finish()
{
}

void GAME_LESSON_STEP::Update(const PRIMITIVE_TIME &)
{
}

GAME_HUD_VIEW *GAME_LESSON_STEP::GetHudView() const
{
    const GAME_COMBAT *combat = Combat.Get();
    // Points at the combat's own HUD, so callers test it for null and never delete it.
    return combat != nullptr ? &combat->GetHudView() : nullptr;
}

void GAME_LESSON_STEP::ShowLessonText(GAME_HUD_VIEW::LESSON_TEXT lesson_text,
                                      const PRIMITIVE_NAME &label) const
{
    if (GAME_HUD_VIEW *hud = GetHudView())
    {
        // The text is set first, so the HUD isn't told to show the previous one.
        hud->SetLessonText(lesson_text, GAME_LESSON_DICTIONARY::GetInstance().GetText(label));
        hud->SetLessonTextShown(lesson_text, true);
    }
}

void GAME_LESSON_STEP::HideLessonText(GAME_HUD_VIEW::LESSON_TEXT lesson_text) const
{
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->SetLessonTextShown(lesson_text, false);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP, "GAME_LESSON_STEP")
