/*
 * Turns frame time into sub-steps and runs the bodies through them. Update adds the frame step to
 * the accumulated time, and time that fills no whole sub-step waits there for a later update.
 */
#include "PHYSICS/COMMON/SOLID/solid_world.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "PHYSICS/COMMON/SOLID/solid_dynamic_object.h"
#include "PHYSICS/COMMON/SOLID/solid_static_object.h"

#include <cmath>

SOLID_WORLD::SOLID_WORLD() : ItHasFixedStep(false)
{
}

bool SOLID_WORLD::FindSegmentContact(const MATH_VECTOR_3 &, const MATH_VECTOR_3 &, bool)
{
    return false;
}

bool SOLID_WORLD::FindSegmentContactIgnoring(const MATH_VECTOR_3 &, const MATH_VECTOR_3 &, bool,
                                             const SOLID_DYNAMIC_OBJECT *)
{
    return false;
}

void SOLID_WORLD::Update(const PRIMITIVE_TIME &frame_step)
{
    AccumulatedTime += frame_step;
    // The order matters: a fixed step is derived from the clamped time, and the count needs both
    // the time and the final step.
    ClampAccumulatedTime();
    ComputeStep();
    RunSubSteps(CountSubSteps());
}

void SOLID_WORLD::AddObject(SOLID_DYNAMIC_OBJECT *)
{
}

void SOLID_WORLD::RemoveObject(SOLID_DYNAMIC_OBJECT *)
{
}

void SOLID_WORLD::AddStaticObject(SOLID_STATIC_OBJECT *)
{
}

void SOLID_WORLD::ClampAccumulatedTime()
{
    // The minimum is tested first, so it wins if it lies above the maximum.
    if (MinimumAccumulatedTime > AccumulatedTime)
        AccumulatedTime = MinimumAccumulatedTime;
    else if (AccumulatedTime > MaximumAccumulatedTime)
        AccumulatedTime = MaximumAccumulatedTime;
}

void SOLID_WORLD::ComputeStep()
{
    if (!ItHasFixedStep)
    {
        // The clamped length stays in Step for later updates: 0.9 with a maximum of 0.5 becomes
        // 0.5 and remains so.
        if (Step < MinimumStep)
            Step = MinimumStep;
        else if (Step > MaximumStep)
            Step = MaximumStep;
        return;
    }
    Step = AccumulatedTime;
    // Adding 0.99 before cutting rounds a part piece up but keeps exact multiples: 1.5 / 0.5 gives
    // 3.99, so 3 pieces, while 0.75 / 0.5 gives 2.49, so 2.
    if (Step > MaximumStep)
    {
        // The whole number of pieces, kept in a real: a zero maximum gives an infinite count.
        const REAL32 divisor = std::trunc(Step.GetSecondCount() / MaximumStep.GetSecondCount() + 0.99f);
        Step = PRIMITIVE_TIME(Step.GetSecondCount() / divisor);
    }
    // Applied last, the minimum can make the step longer than the waiting time: 0.1 raised to 0.25
    // runs no sub-step, and the 0.1 is kept.
    if (MinimumStep > Step)
        Step = MinimumStep;
}

INT32 SOLID_WORLD::CountSubSteps() const
{
    const REAL32 step = Step.GetSecondCount();
    // Written as a negation, the test also turns away a step that is not a number.
    if (!(step > 0.0f))
        return 0;
    INT32 count = 0;
    for (REAL32 left = AccumulatedTime.GetSecondCount(); left >= step; ++count)
    {
        const REAL32 next_left = left - step;
        // A sub-step below the precision of what is left would never end the count.
        if (next_left == left)
            break;
        left = next_left;
    }
    return count;
}

void SOLID_WORLD::RunSubSteps(INT32 sub_step_count)
{
    // The begin and end calls are made even when there is no sub-step to run.
    for (INT32 index = 0; index < DynamicObjectTable.GetItemCount(); ++index)
        DynamicObjectTable[index]->BeginStep();
    // Cleared after the begin calls, so during them UpdateTime still holds the previous update's
    // total.
    UpdateTime = PRIMITIVE_TIME();
    for (INT32 sub_step_index = 0; sub_step_index < sub_step_count; ++sub_step_index)
    {
        // Three sub-steps get 0, 0.5 and 1; a single one gets 0, which avoids dividing by zero.
        const REAL32 fraction =
            sub_step_count > 1 ? REAL32(sub_step_index) / REAL32(sub_step_count - 1) : 0.0f;
        for (INT32 index = 0; index < DynamicObjectTable.GetItemCount(); ++index)
        {
            SOLID_DYNAMIC_OBJECT &object = *DynamicObjectTable[index];
            // Control comes first so that integration sees the controlled velocity; each body does
            // both before the next body starts.
            if (object.ItIsControlled())
                object.Control();
            if (object.ItIsIntegrated())
                object.Integrate(Step, fraction);
        }
        // The times move on only after the last body, so all bodies in a sub-step see the same
        // values.
        AccumulatedTime -= Step;
        UpdateTime += Step;
    }
    for (INT32 index = 0; index < DynamicObjectTable.GetItemCount(); ++index)
        DynamicObjectTable[index]->EndStep();
}

META_DEFINE_NAMED_CLASS(SOLID_WORLD, "SOLID_WORLD")
