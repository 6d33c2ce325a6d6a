#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "Wait": waits for a time.
class GAME_LESSON_STEP_WAIT : public GAME_LESSON_STEP
{
public:
    // The time to wait; -1 s waits for ever.
    PRIMITIVE_TIME Duration = PRIMITIVE_TIME(-1.0f);

    META_DECLARE_CLASS()
};
