#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "FadeToBlack": fades the picture to black.
class GAME_LESSON_STEP_FADE_OUT : public GAME_LESSON_STEP
{
public:
    // The fade time.
    PRIMITIVE_TIME Duration = PRIMITIVE_TIME(1.0f);

    META_DECLARE_CLASS()
};
