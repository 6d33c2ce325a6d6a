/*
 * Applies the control's visibility and highlight to the HUD again at each update, so they hold
 * while the step runs.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_interface.h"

#include "COMMON/EXECUTION/game_hud_view.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_INTERFACE::Update(const PRIMITIVE_TIME &)
{
    if (GAME_HUD_VIEW *hud = GetHudView())
        hud->SetControlShown(PRIMITIVE_NAME(ControlName), ItIsVisible, ItIsHighlighted);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_INTERFACE, "GAME_LESSON_STEP_INTERFACE")
