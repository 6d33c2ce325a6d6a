#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class DISPLAY_TEXT_BOX;
class GAME_COMBAT;
class PRIMITIVE_NAME;

// One step of a lesson, as its script file describes it; each kind of step derives from it. A
// running lesson starts a step, updates it every frame until it tells it is finished, then
// finishes it.
class GAME_LESSON_STEP : public META_OBJECT
{
public:
    // Tells whether the step has done its work: true here.
    virtual bool IsFinished();
    // Begins the step, resetting what a run changes: nothing here.
    virtual void Start();
    // Ends the step: nothing here.
    virtual void Finish();
    // Runs one frame of the step: nothing here.
    virtual void Update(const PRIMITIVE_TIME &step);

    // Returns the running combat of the application, null when none runs.
    static GAME_COMBAT *GetCurrentCombat();
    // Returns the HUD's text box of the name, null when the HUD has none.
    static DISPLAY_TEXT_BOX *FindTextBox(const char *name);
    // Shows the lesson dictionary's text of the label in the HUD's text box of the name.
    static void ShowLessonText(const char *text_box_name, const PRIMITIVE_NAME &label);
    // Hides the HUD's text box of the name.
    static void HideText(const char *text_box_name);

    META_DECLARE_CLASS()
};

// The steps of a lesson or of a step that holds steps, in file order.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<GAME_LESSON_STEP>> GAME_LESSON_STEP_REF_ARRAY;
