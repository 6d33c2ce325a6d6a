#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_phase.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_sample.h"

// The uncompressed curve of one field: one sample per sample duration. The authoring form of a
// motion's curve, input of compression and output of extraction.
class VARIABLE_MOTION_CURVE
{
public:
    // The identifier of no field.
    static constexpr INT32 NO_FIELD = INT32(0x80000000u);

    // The field driven, in the low 16 bits.
    INT32 FieldIdentifier = NO_FIELD;
    PRIMITIVE_TIME SampleDuration{0.04f};
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_MOTION_SAMPLE> SampleArray;

    // Returns the 16-bit identifier of the field.
    UINT16 GetFieldIdentifier() const { return UINT16(UINT32(FieldIdentifier) & 0xFFFFu); }
    // Returns the value kind of the field, -1 when the stack table lacks it.
    INT32 GetValueKind() const;
    // Returns the name of the field, "" when the stack table lacks it.
    const char *GetFieldNameCharacters() const;
    // Returns the number of samples.
    INT32 GetSampleCount() const { return SampleArray.GetItemCount(); }
    // Resizes to the count, new samples zero.
    void SetSampleCount(INT32 count);
    // Returns the sample at the index.
    VARIABLE_MOTION_SAMPLE &GetSample(INT32 index) { return SampleArray[index]; }
    const VARIABLE_MOTION_SAMPLE &GetSample(INT32 index) const { return SampleArray[index]; }

    // Sets the value at a time inside the phase: the sample at floor(t / duration) from the
    // phase's first, blended by the kind's rule with the next (sample 0 of the phase after its
    // last when it cycles, none when not). Callers keep the time within the phase; an index
    // outside the samples is held at the nearest sample.
    void Sample(REAL32 *value, const PRIMITIVE_TIME &time, const VARIABLE_MOTION_PHASE &phase) const;
};
