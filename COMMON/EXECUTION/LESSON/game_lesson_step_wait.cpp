/*
 * Adds up frame time after Start and reports the step finished once the sum exceeds the duration;
 * Start clears both, so the step can run again.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_wait.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

bool GAME_LESSON_STEP_WAIT::IsFinished()
{
    return ItIsFinished;
}

void GAME_LESSON_STEP_WAIT::Start()
{
    ItIsFinished = false;
    Elapsed = PRIMITIVE_TIME();
}

void GAME_LESSON_STEP_WAIT::Update(const PRIMITIVE_TIME &step)
{
    Elapsed += step;
    // The sum must pass the duration, not just reach it; zero waits for ever too.
    if (Elapsed.GetSecondCount() > Duration.GetSecondCount() && Duration.GetSecondCount() > 0.0f)
    {
        LogFormat("Current : %f, Duration : %f\n", double(Elapsed.GetSecondCount()),
                  double(Duration.GetSecondCount()));
        ItIsFinished = true;
    }
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_WAIT, "GAME_LESSON_STEP_WAIT")
