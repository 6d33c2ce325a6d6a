#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "FadeToImage": fades from black to the picture.
class GAME_LESSON_STEP_FADE_IN : public GAME_LESSON_STEP
{
public:
    // The fade time.
    PRIMITIVE_TIME Duration = PRIMITIVE_TIME(1.0f);

    META_DECLARE_CLASS()
};
