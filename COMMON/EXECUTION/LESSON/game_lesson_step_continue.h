#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// "Continue": shows a text and waits for a button.
class GAME_LESSON_STEP_CONTINUE : public GAME_LESSON_STEP
{
public:
    // The label of the dictionary text.
    PRIMITIVE_NAME Label;
    // The logical button waited for; NO_INDEX for none.
    INT32 ButtonIndex = NO_INDEX;

    META_DECLARE_CLASS()
};
