/*
 * Evaluates one field's curve at any time and looks up what the stack table knows about that
 * field. Sampling turns the time into a position counted in samples, holds the resulting indices
 * inside the array, copies the first sample and blends the next one into it. Kind and name are
 * looked up on each call, so they follow a changed identifier.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve.h"

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_interpolation.h"

#include <cmath>

INT32 VARIABLE_MOTION_CURVE::GetValueKind() const
{
    return VARIABLE_STACK_TABLE::GetEntryValueKind(GetFieldIdentifier());
}

const char *VARIABLE_MOTION_CURVE::GetFieldNameCharacters() const
{
    return VARIABLE_STACK_TABLE::GetEntryNameCharacters(GetFieldIdentifier());
}

void VARIABLE_MOTION_CURVE::SetSampleCount(INT32 count)
{
    const INT32 old_count = SampleArray.GetItemCount();
    SampleArray.SetItemCount(count);
    for (INT32 index = old_count; index < count; ++index)
        SampleArray[index] = VARIABLE_MOTION_SAMPLE();
}

void VARIABLE_MOTION_CURVE::Sample(REAL32 *value, const PRIMITIVE_TIME &time,
                                   const VARIABLE_MOTION_PHASE &phase) const
{
    const INT32 sample_count = SampleArray.GetItemCount();
    // An empty curve leaves the caller's value as it was.
    if (sample_count == 0)
        return;
    // With samples 0.04 s apart, 0.1 s gives position 2.5: sample 2 blended half way to sample 3.
    const REAL32 position = time.GetSecondCount() / SampleDuration.GetSecondCount();
    const REAL32 whole_position = std::floor(position);
    const REAL32 fraction = position - whole_position;
    // The limits keep the cast within INT32; a position that is not finite counts as index 0.
    const INT32 index =
        std::isfinite(whole_position) ? INT32(std::fmax(std::fmin(whole_position, 1e9f), -1e9f)) : 0;
    // Out-of-range indices are held at the nearest sample rather than read past the array.
    const auto get_sample = [&](INT32 phase_index) -> const REAL32 *
    {
        INT64 sample_index = INT64(phase.first_sample_index) + phase_index;
        sample_index =
            sample_index < 0 ? 0 : (sample_index >= sample_count ? sample_count - 1 : sample_index);
        return SampleArray[INT32(sample_index)].ComponentArray;
    };
    const REAL32 *first = get_sample(index);
    for (INT32 component = 0; component < VARIABLE_MOTION_SAMPLE::COMPONENT_COUNT; ++component)
        value[component] = first[component];
    if (fraction == 0.0f)
        return;
    INT32 next_index = index + 1;
    // In a phase of 10 samples, index 9 is followed by sample 0 when cycling and otherwise stands
    // alone.
    if (next_index == phase.sample_count)
    {
        if (phase.cycles == 0)
            return;
        next_index = 0;
    }
    InterpolateMotionValue(value, value, get_sample(next_index), fraction, GetValueKind());
}
