/*
 * Decodes a whole compressed record into one flat array, sample after sample, with each curve at
 * the same offset in every sample. Fill first stores the key that Update compares, then lays out
 * the curves, then decodes and normalizes each value.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_sample_cache.h"

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_interpolation.h"

VARIABLE_MOTION_SAMPLE_CACHE::VARIABLE_MOTION_SAMPLE_CACHE(const VARIABLE_MOTION_SAMPLE_CACHE &)
{
}

VARIABLE_MOTION_SAMPLE_CACHE &VARIABLE_MOTION_SAMPLE_CACHE::operator=(const VARIABLE_MOTION_SAMPLE_CACHE &)
{
    Clear();
    return *this;
}

void VARIABLE_MOTION_SAMPLE_CACHE::Clear()
{
    Key = KEY();
    ItIsFilled = false;
    ItIsKept = false;
    SampleValueCount = 0;
    CurveArray.clear();
    ValueArray.clear();
    // Clearing a vector keeps its capacity; this asks for the memory to be given back.
    ValueArray.shrink_to_fit();
}

void VARIABLE_MOTION_SAMPLE_CACHE::Fill(const VARIABLE_MOTION_COMPRESSION &record)
{
    Clear();
    Key.ChangeStamp = record.GetChangeStamp();
    Key.WordArray = record.BitPackTable.GetItemArray();
    Key.WordCount = record.BitPackTable.GetItemCount();
    Key.SampleCount = record.SampleCount;
    Key.CurveCount = record.CurveCount;
    Key.ComponentCount = record.ComponentCount;
    Key.SequenceSampleCount = record.SequenceSampleCount;
    Key.PrimarySampleBitCount = record.PrimarySampleBitCount;
    Key.SecondarySampleBitCount = record.SecondarySampleBitCount;
    // Set before the checks below, so a record that cannot be kept is remembered as such and not
    // tried again until its key changes.
    ItIsFilled = true;
    if (!record.IsConsistent())
        return;
    INT64 value_count = 0;
    CurveArray.resize(size_t(record.CurveCount));
    for (INT32 curve_index = 0; curve_index < record.CurveCount; ++curve_index)
    {
        CURVE &curve = CurveArray[size_t(curve_index)];
        // Offsets are running sums: curves of 1, 3 and 4 reals start at 0, 1 and 4, and a sample
        // takes 8.
        curve.Offset = INT32(value_count);
        curve.Kind = record.GetCurveValueKind(curve_index);
        curve.Count = GetValueRealCount(curve.Kind);
        value_count += curve.Count;
    }
    // The product is taken in 64 bits so that it cannot wrap. At 8 reals a sample, 524288 samples
    // just fit.
    if (value_count * record.SampleCount > MAXIMUM_VALUE_COUNT)
    {
        CurveArray.clear();
        return;
    }
    SampleValueCount = INT32(value_count);
    ValueArray.resize(size_t(value_count) * size_t(record.SampleCount));
    for (INT32 sample_index = 0; sample_index < record.SampleCount; ++sample_index)
    {
        for (INT32 curve_index = 0; curve_index < record.CurveCount; ++curve_index)
        {
            const CURVE &curve = CurveArray[size_t(curve_index)];
            REAL32 *value =
                ValueArray.data() + size_t(sample_index) * size_t(SampleValueCount) + size_t(curve.Offset);
            record.DecodeComponents(value, record.GetCurveFirstComponent(curve_index), curve.Count,
                                    sample_index);
            NormalizeMotionValue(value, curve.Kind);
        }
    }
    // Set last, so CopyValue answers nothing until the whole table is decoded.
    ItIsKept = true;
}
