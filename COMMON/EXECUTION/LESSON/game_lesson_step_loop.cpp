/*
 * Repeats one inner step, restarting it in the same update that ends a pass, until the pass count
 * reaches the repeat count.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_loop.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_LOOP::IsFinished()
{
    return PassCount >= RepeatCount;
}

void GAME_LESSON_STEP_LOOP::Start()
{
    PassCount = 0;
    if (!Step.IsNull())
        Step->Start();
}

void GAME_LESSON_STEP_LOOP::Finish()
{
    // After the last pass Update has already finished the inner step; this serves a loop cut
    // short.
    if (PassCount < RepeatCount && !Step.IsNull())
        Step->Finish();
}

void GAME_LESSON_STEP_LOOP::Update(const PRIMITIVE_TIME &step)
{
    if (PassCount >= RepeatCount)
        return;
    if (Step.IsNull())
    {
        PassCount = RepeatCount;
        return;
    }
    Step->Update(step);
    if (Step->IsFinished())
    {
        Step->Finish();
        ++PassCount;
        if (PassCount < RepeatCount)
            Step->Start();
    }
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_LOOP, "GAME_LESSON_STEP_LOOP")
