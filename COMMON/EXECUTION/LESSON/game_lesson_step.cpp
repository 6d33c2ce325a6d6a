#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

#include "COMMON/EXECUTION/game_combat_screen.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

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

GAME_COMBAT *GAME_LESSON_STEP::GetCurrentCombat()
{
    return GAME_COMBAT_SCREEN::GetInstance().GetCurrentCombat();
}

DISPLAY_TEXT_BOX *GAME_LESSON_STEP::FindTextBox(const char *name)
{
    return GAME_COMBAT_SCREEN::GetInstance().FindTextBox(PRIMITIVE_NAME(name));
}

void GAME_LESSON_STEP::ShowLessonText(const char *text_box_name, const PRIMITIVE_NAME &label)
{
    if (DISPLAY_TEXT_BOX *text_box = FindTextBox(text_box_name))
    {
        text_box->SetText(GAME_LESSON_DICTIONARY::GetInstance().GetText(label));
        text_box->ItIsVisible = true;
    }
}

void GAME_LESSON_STEP::HideText(const char *text_box_name)
{
    if (DISPLAY_TEXT_BOX *text_box = FindTextBox(text_box_name))
        text_box->ItIsVisible = false;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP, "GAME_LESSON_STEP")
