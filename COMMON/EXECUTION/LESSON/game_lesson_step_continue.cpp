/*
 * Shows a text from the step's start to its finish and waits for a press of the chosen button.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_continue.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_CONTINUE::IsFinished()
{
    return ItIsFinished;
}

void GAME_LESSON_STEP_CONTINUE::Start()
{
    ShowLessonText(GAME_HUD_VIEW::LESSON_TEXT_Description, Label);
    ItIsFinished = false;
    Elapsed = PRIMITIVE_TIME();
}

void GAME_LESSON_STEP_CONTINUE::Finish()
{
    HideLessonText(GAME_HUD_VIEW::LESSON_TEXT_Description);
}

void GAME_LESSON_STEP_CONTINUE::Update(const PRIMITIVE_TIME &step)
{
    Elapsed += step;
    GAME_COMBAT *combat = Combat.Get();
    // A press during the first 0.55 seconds is dropped, not kept: one at 0.5 s must be repeated.
    // With a negative index no press counts.
    if (combat != nullptr && ButtonIndex >= 0 && combat->IsButtonJustPressed(0, ButtonIndex) &&
        Elapsed.GetSecondCount() > IGNORED_PRESS_TIME)
        ItIsFinished = true;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_CONTINUE, "GAME_LESSON_STEP_CONTINUE")
