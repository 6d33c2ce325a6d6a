/*
 * Runs inner steps one at a time, with an index as the only progress state. RunSteps takes the
 * array and index from its caller, so it can drive other lists too.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_sequence.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_SEQUENCE::RunSteps(GAME_LESSON_STEP_REF_ARRAY &step_array, INT32 &current_index,
                                         const PRIMITIVE_TIME &step)
{
    if (current_index >= step_array.GetItemCount())
        return false;
    GAME_LESSON_STEP &current = *step_array[current_index];
    current.Update(step);
    if (current.IsFinished())
    {
        current.Finish();
        ++current_index;
        // The next step starts in this call but gets its first update in the next one.
        if (current_index < step_array.GetItemCount())
            step_array[current_index]->Start();
    }
    return true;
}

bool GAME_LESSON_STEP_SEQUENCE::IsFinished()
{
    return CurrentIndex >= StepArray.GetItemCount();
}

void GAME_LESSON_STEP_SEQUENCE::Start()
{
    CurrentIndex = 0;
    if (StepArray.GetItemCount() > 0)
        StepArray[0]->Start();
}

void GAME_LESSON_STEP_SEQUENCE::Finish()
{
    // Reaches every inner step, even those already finished or not yet started, so their Finish
    // must bear that.
    for (INT32 index = 0; index < StepArray.GetItemCount(); ++index)
        StepArray[index]->Finish();
    CurrentIndex = 0;
}

void GAME_LESSON_STEP_SEQUENCE::Update(const PRIMITIVE_TIME &step)
{
    RunSteps(StepArray, CurrentIndex, step);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_SEQUENCE, "GAME_LESSON_STEP_SEQUENCE")
