#pragma once

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class PRIMITIVE_NAME;

// One step of a lesson, as its script file describes it; each kind of step derives from it. A
// running lesson starts a step, updates it every frame until it tells it is finished, then
// finishes it. A step acts on the lesson's bout and shows itself on that bout's HUD.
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

    // Returns the HUD of the step's bout, null without a bout.
    GAME_HUD_VIEW *GetHudView() const;
    // Shows the lesson dictionary's text of the label as the lesson text of the HUD.
    void ShowLessonText(GAME_HUD_VIEW::LESSON_TEXT lesson_text, const PRIMITIVE_NAME &label) const;
    // Hides the lesson text of the HUD.
    void HideLessonText(GAME_HUD_VIEW::LESSON_TEXT lesson_text) const;

    // The bout the step acts on (null for none), given as the lesson is read.
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;

    META_DECLARE_CLASS()
};

// The steps of a lesson or of a step that holds steps, in file order.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<GAME_LESSON_STEP>> GAME_LESSON_STEP_REF_ARRAY;
