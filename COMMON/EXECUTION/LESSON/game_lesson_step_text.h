#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "Text": shows the dictionary text of a label.
class GAME_LESSON_STEP_TEXT : public GAME_LESSON_STEP
{
public:
    // Display time; -1 s for no limit.
    PRIMITIVE_TIME Duration = PRIMITIVE_TIME(-1.0f);
    // The label of the dictionary text; empty by default.
    PRIMITIVE_NAME Label;
    // Whether a press may end it.
    bool ItIsInterruptible = false;

    META_DECLARE_CLASS()
};
