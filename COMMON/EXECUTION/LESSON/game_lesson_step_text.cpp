/*
 * Shows the label's text from Start to Finish and adds up frame time in between to find when the
 * step ends.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_text.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_TEXT::IsFinished()
{
    return ItIsFinished;
}

void GAME_LESSON_STEP_TEXT::Start()
{
    ShowLessonText(GAME_HUD_VIEW::LESSON_TEXT_Description, Label);
    ItIsFinished = false;
    Elapsed = PRIMITIVE_TIME();
}

void GAME_LESSON_STEP_TEXT::Finish()
{
    HideLessonText(GAME_HUD_VIEW::LESSON_TEXT_Description);
}

void GAME_LESSON_STEP_TEXT::Update(const PRIMITIVE_TIME &step)
{
    Elapsed += step;
    // A duration of zero or less never sets the flag, so the default -1 s has no limit.
    if (Elapsed.GetSecondCount() > Duration.GetSecondCount() && Duration.GetSecondCount() > 0.0f)
        ItIsFinished = true;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_TEXT, "GAME_LESSON_STEP_TEXT")
