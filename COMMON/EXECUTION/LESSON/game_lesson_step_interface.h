#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// "InterfaceControl": shows, hides or highlights the HUD control the lesson file names, "ALL"
// for the whole score area.
class GAME_LESSON_STEP_INTERFACE : public GAME_LESSON_STEP
{
public:
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // Whether the control is shown.
    bool ItIsVisible = false;
    // Whether it is highlighted.
    bool ItIsHighlighted = false;
    // The control's name; "ALL" for every control of the score area.
    PRIMITIVE_TEXT ControlName;

    META_DECLARE_CLASS()
};
