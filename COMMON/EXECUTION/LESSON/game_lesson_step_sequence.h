#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"

// "Sequence": runs its inner steps one after the other.
class GAME_LESSON_STEP_SEQUENCE : public GAME_LESSON_STEP
{
public:
    // The inner steps, in file order.
    GAME_LESSON_STEP_REF_ARRAY StepArray;

    META_DECLARE_CLASS()
};
