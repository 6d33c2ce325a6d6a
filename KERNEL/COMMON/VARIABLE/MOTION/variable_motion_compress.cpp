/*
 * Packs a table of curves into a motion's bit-packed record, and checks a packed motion by
 * decoding it again. Compress has the layout chosen first, clears the sample bits, then resamples
 * each curve at the record's spacing and passes it on one component at a time. The component's
 * primaries are written before its residuals, because a residual is measured against the primaries
 * as a reader decodes them. Validate goes the other way: it extracts the curves from the record
 * and compares them with the source at the source's own sample times.
 */
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compressor.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"

namespace
{
// Writes one component of every sample: the primaries, each replaced in the buffer by its
// decoded value, then the residuals of the secondaries against the lines between them.
void PackComponent(VARIABLE_MOTION_COMPRESSION &record, VARIABLE_MOTION_CURVE &buffer, INT32 component,
                   INT32 curve_component)
{
    const VARIABLE_MOTION_COMPONENT_DESCRIPTOR primary = record.GetPrimaryDescriptor(component);
    const VARIABLE_MOTION_COMPONENT_DESCRIPTOR secondary = record.GetSecondaryDescriptor(component);
    const INT32 sequence = record.SequenceSampleCount;
    for (INT32 index = 0; index < record.SampleCount; index += sequence)
    {
        // Taken by reference, since the buffer entry is overwritten below with what the record
        // gives back.
        REAL32 &value = buffer.GetSample(index).ComponentArray[curve_component];
        const INT32 position = record.GetPrimarySamplePosition(index) + primary.BitOffset;
        record.WriteComponent(value, position, primary);
        // Without this read-back the residuals would be measured from the exact primary, and its
        // rounding error would stay in every secondary sample that leans on it.
        value = record.ReadComponent(position, primary);
    }
    // In sequences of one every sample is a primary, so there is no residual to write.
    if (sequence == 1)
        return;
    for (INT32 index = 0; index < record.SampleCount; ++index)
    {
        INT32 primary_index = 0;
        INT32 next_index = 0;
        REAL32 fraction = 0.0f;
        // False marks a primary, which the first loop has already written.
        if (!record.GetSampleKeys(primary_index, next_index, fraction, index))
            continue;
        // With 10 samples in sequences of 4, sample 6 is held against the line halfway between
        // primaries 4 and 8. Sample 9 has no primary after it, so its line is primary 8 alone.
        REAL32 line = buffer.GetSample(primary_index).ComponentArray[curve_component];
        if (next_index != primary_index)
            line = line + (buffer.GetSample(next_index).ComponentArray[curve_component] - line) * fraction;
        // The secondary descriptor quantises this difference, not the value, so its minimum and
        // step belong to the range of the residuals.
        record.WriteComponent(buffer.GetSample(index).ComponentArray[curve_component] - line,
                              record.GetSecondarySamplePosition(index) + secondary.BitOffset, secondary);
    }
}
} // namespace

// Keeps one curve order throughout: curve i of the table becomes curve i of the record.
void VARIABLE_MOTION::Compress(VARIABLE_MOTION_CURVE_TABLE &table, const VARIABLE_MOTION_PHASE &phase,
                               INT32 level)
{
    ItCycles = phase.cycles != 0;
    // Changes the caller's table. It comes before the parameters are chosen so that the choice and
    // the samples written below see the same angles.
    table.UnwrapAngles();
    VARIABLE_MOTION_COMPRESSOR::ChooseParameters(Compression, table, phase, level);
    // Clears only the sample bits and leaves the headers and descriptors just chosen. WriteBits
    // changes no bit outside its own field, so a bit that no component covers would otherwise keep
    // an old value.
    for (INT32 index = Compression.GetBitWordIndex(); index < Compression.BitPackTable.GetItemCount();
         ++index)
        Compression.BitPackTable[index] = 0;
    for (INT32 curve_index = 0; curve_index < Compression.CurveCount; ++curve_index)
    {
        const VARIABLE_MOTION_CURVE &curve = table.GetCurve(curve_index);
        VARIABLE_MOTION_CURVE buffer;
        buffer.SetSampleCount(Compression.SampleCount);
        // Sample i is taken at i x the record's duration, which need not be the spacing of the
        // source table; the curve answers for the times between its own samples.
        for (INT32 index = 0; index < Compression.SampleCount; ++index)
            curve.Sample(buffer.GetSample(index).ComponentArray, Compression.SampleDuration * REAL32(index),
                         phase);
        const INT32 first = Compression.GetCurveFirstComponent(curve_index);
        const INT32 component_count = GetValueRealCount(Compression.GetCurveValueKind(curve_index));
        // The record numbers components across all curves while the buffer numbers them within one
        // curve, hence the two indices.
        for (INT32 component = 0; component < component_count; ++component)
            PackComponent(Compression, buffer, first + component, component);
    }
}

void VARIABLE_MOTION::Validate(const VARIABLE_MOTION_CURVE_TABLE &table,
                               const VARIABLE_MOTION_PHASE &phase) const
{
    VARIABLE_MOTION_CURVE_TABLE motion_curve_table;
    ExtractCurveTable(motion_curve_table);
    if (motion_curve_table.GetSampleDuration() != Compression.SampleDuration)
        PRIMITIVE_AbortInFile(
            __FILE__, __LINE__,
            "can't validate motion_curve_table.GetSampleDuration() == Compression.SampleDuration");
    if (motion_curve_table.GetSampleCount() != Compression.SampleCount)
        PRIMITIVE_AbortInFile(
            __FILE__, __LINE__,
            "can't validate motion_curve_table.GetSampleCount() == Compression.SampleCount");
    const INT32 curve_count = table.GetCurveCount();
    if (motion_curve_table.GetCurveCount() != curve_count)
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate motion_curve_table.GetCurveCount() == curve_count");
    // The decoded curves are sampled under the motion's own phase, as their sample count and
    // spacing may differ from those of the source phase.
    const VARIABLE_MOTION_PHASE motion_phase = GetPhase();
    const PRIMITIVE_TIME source_duration = table.GetSampleDuration();
    // Bounded by both counts, so that the index stays inside both tables even if the reporter
    // returns after a mismatch.
    for (INT32 curve_index = 0; curve_index < curve_count && curve_index < motion_curve_table.GetCurveCount();
         ++curve_index)
    {
        const VARIABLE_MOTION_CURVE &curve = table.GetCurve(curve_index);
        const INT32 kind = curve.GetValueKind();
        const INT32 component_count = GetValueRealCount(kind);
        // The tolerance depends on the field's name as well as its kind, so it is fetched once for
        // each curve.
        const REAL32 precision =
            VARIABLE_MOTION_COMPRESSOR::GetComponentPrecision(curve.GetFieldNameCharacters(), kind);
        for (INT32 sample_index = 0; sample_index < phase.sample_count; ++sample_index)
        {
            // With a source spacing of 0.1 s, sample 3 is compared at 0.3 s, which may fall
            // between two samples of the record; the blending is then checked along with the
            // stored values.
            const PRIMITIVE_TIME time = source_duration * REAL32(sample_index);
            REAL32 component[VARIABLE_MOTION_SAMPLE::COMPONENT_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f};
            REAL32 motion_component[VARIABLE_MOTION_SAMPLE::COMPONENT_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f};
            curve.Sample(component, time, phase);
            motion_curve_table.GetCurve(curve_index).Sample(motion_component, time, motion_phase);
            for (INT32 index = 0; index < component_count; ++index)
            {
                if (!MATH_IsRoughlyEqual(component[index], motion_component[index], precision))
                    PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                                          "can't validate MATH_IsRoughlyEqual( component, motion_component, "
                                          "component_precision )");
            }
        }
    }
}
