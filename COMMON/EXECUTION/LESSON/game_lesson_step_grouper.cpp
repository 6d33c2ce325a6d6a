/*
 * Passes each start, update and finish on to all inner steps in array order, and derives its own
 * end from theirs. An empty group is finished at once.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_grouper.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_GROUPER::IsFinished()
{
    if (StepArray.GetItemCount() == 0)
        return true;
    for (INT32 index = 0; index < StepArray.GetItemCount(); ++index)
    {
        const bool it_is_finished = StepArray[index]->IsFinished();
        if (ItIsFinishedIfAnyIsFinished && it_is_finished)
            return true;
        if (!ItIsFinishedIfAnyIsFinished && !it_is_finished)
            return false;
    }
    // Reached when no step decided the result early: in "any" mode none has finished, otherwise
    // all have.
    return !ItIsFinishedIfAnyIsFinished;
}

void GAME_LESSON_STEP_GROUPER::Start()
{
    for (INT32 index = 0; index < StepArray.GetItemCount(); ++index)
        StepArray[index]->Start();
}

void GAME_LESSON_STEP_GROUPER::Finish()
{
    for (INT32 index = 0; index < StepArray.GetItemCount(); ++index)
        StepArray[index]->Finish();
}

void GAME_LESSON_STEP_GROUPER::Update(const PRIMITIVE_TIME &step)
{
    // Inner steps that have already finished are still updated until the group ends.
    for (INT32 index = 0; index < StepArray.GetItemCount(); ++index)
        StepArray[index]->Update(step);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_GROUPER, "GAME_LESSON_STEP_GROUPER")
