#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// "InterfaceControl": shows, hides or highlights a HUD control.
class GAME_LESSON_STEP_INTERFACE : public GAME_LESSON_STEP
{
public:
    // The controls of the score panel that "ALL" names.
    static const char *const ScorePanelControlNameTable[];
    // The number of those controls.
    static const INT32 SCORE_PANEL_CONTROL_COUNT;

    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // Whether the control is shown.
    bool ItIsVisible = false;
    // Whether it is highlighted.
    bool ItIsHighlighted = false;
    // The control's name; "ALL" for every control of the score panel.
    PRIMITIVE_TEXT ControlName;

    META_DECLARE_CLASS()
};
