/*
 * Keeps the curves of a motion together and offers lookup by field, editing, validation, angle
 * unwrapping, filtering and logging. Lookup is a linear search by the 16-bit field identifier, and
 * setting or removing by field builds on it. Sample count and duration are read from curve 0, so
 * the phase and duration derived from them describe the whole table only when the curves agree,
 * which IsValid checks. Adding and setting curves do not enforce that agreement, so unwrapping and
 * filtering limit their loops to the shorter of the two sample counts.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"

#include <cstdio>

namespace
{
// The product sample x rotation of two quaternions (x, y, z, w).
void MultiplyQuaternion(REAL32 *sample, const MATH_ROTATION &rotation)
{
    // All eight inputs are read before the first write, because the product overwrites the sample
    // in place and each output needs the old components.
    const REAL32 x1 = sample[0], y1 = sample[1], z1 = sample[2], w1 = sample[3];
    const REAL32 x2 = rotation.X, y2 = rotation.Y, z2 = rotation.Z, w2 = rotation.W;
    sample[3] = w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2;
    sample[0] = w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2;
    sample[1] = w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2;
    sample[2] = w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2;
}

// Tells whether the names' array holds the name; the index of the first match.
bool FindName(const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> &names, const PRIMITIVE_NAME &name, INT32 start,
              INT32 &index)
{
    // The caller passes the last match + 1 as start to go on to further entries with the same
    // name. Without a match from a start inside the array, index ends at the item count.
    for (index = start; index < names.GetItemCount(); ++index)
    {
        if (names[index] == name)
            return true;
    }
    return false;
}
} // namespace

VARIABLE_MOTION_CURVE_TABLE::VARIABLE_MOTION_CURVE_TABLE()
{
    CurveRope.SetBlockItemCount(DEFAULT_BLOCK_CURVE_COUNT);
}

INT32 VARIABLE_MOTION_CURVE_TABLE::GetSampleCount() const
{
    return GetCurveCount() == 0 ? 0 : CurveRope[0].GetSampleCount();
}

PRIMITIVE_TIME VARIABLE_MOTION_CURVE_TABLE::GetSampleDuration() const
{
    return GetCurveCount() == 0 ? PRIMITIVE_TIME() : CurveRope[0].SampleDuration;
}

PRIMITIVE_TIME VARIABLE_MOTION_CURVE_TABLE::GetDuration(bool it_cycles) const
{
    // Samples that do not cycle span one interval fewer than their number; cycling adds the
    // interval from the last back to the first. Ten samples of 0.04 s last 0.36 s, or 0.4 s when
    // cycling.
    const INT32 sample_count = it_cycles ? GetSampleCount() : GetSampleCount() - 1;
    return GetSampleDuration() * REAL32(sample_count);
}

VARIABLE_MOTION_PHASE VARIABLE_MOTION_CURVE_TABLE::GetMainPhase(bool it_cycles) const
{
    return VARIABLE_MOTION_PHASE(PRIMITIVE_NAME("main"), 0, GetSampleCount(), it_cycles ? 1 : 0);
}

INT32 VARIABLE_MOTION_CURVE_TABLE::FindCurve(UINT16 field_identifier) const
{
    for (INT32 index = 0; index < GetCurveCount(); ++index)
    {
        if (CurveRope[index].GetFieldIdentifier() == field_identifier)
            return index;
    }
    return NO_CURVE;
}

VARIABLE_MOTION_CURVE *VARIABLE_MOTION_CURVE_TABLE::FindCurveRecord(UINT16 field_identifier)
{
    const INT32 index = FindCurve(field_identifier);
    return index == NO_CURVE ? nullptr : &CurveRope[index];
}

VARIABLE_MOTION_CURVE &VARIABLE_MOTION_CURVE_TABLE::AddCurve()
{
    // Growing by one makes the new curve the last item, which is the one returned.
    CurveRope.SetItemCount(GetCurveCount() + 1);
    return CurveRope.GetLastItem();
}

VARIABLE_MOTION_CURVE &VARIABLE_MOTION_CURVE_TABLE::AddCurve(const VARIABLE_MOTION_CURVE &curve)
{
    // The copy is taken first: the curve may live in this table's blocks.
    const VARIABLE_MOTION_CURVE copy = curve;
    VARIABLE_MOTION_CURVE &added = AddCurve();
    added = copy;
    return added;
}

void VARIABLE_MOTION_CURVE_TABLE::SetCurve(const VARIABLE_MOTION_CURVE &curve)
{
    VARIABLE_MOTION_CURVE *record = FindCurveRecord(curve.GetFieldIdentifier());
    if (record == nullptr)
    {
        AddCurve(curve);
        return;
    }
    // When the caller passes the table's own record there is nothing to copy, and the array is not
    // assigned to itself.
    if (record == &curve)
        return;
    // FieldIdentifier is left alone: its low 16 bits already match, and the record keeps its own
    // upper bits.
    record->SampleDuration = curve.SampleDuration;
    record->SampleArray = curve.SampleArray;
}

void VARIABLE_MOTION_CURVE_TABLE::RemoveCurve(INT32 index)
{
    // NO_CURVE is negative, so an unchecked answer of FindCurve is ignored here too.
    if (index >= 0 && index < GetCurveCount())
        CurveRope.ResizeRange(index, 1, 0);
}

void VARIABLE_MOTION_CURVE_TABLE::RemoveCurveOfField(UINT16 field_identifier)
{
    const INT32 index = FindCurve(field_identifier);
    if (index != NO_CURVE)
        RemoveCurve(index);
}

INT32 VARIABLE_MOTION_CURVE_TABLE::GetComponentCount() const
{
    INT32 component_count = 0;
    // The sum counts the reals each kind uses, not the fixed number of components a sample stores.
    for (INT32 index = 0; index < GetCurveCount(); ++index)
        component_count += GetValueRealCount(CurveRope[index].GetValueKind());
    return component_count;
}

bool VARIABLE_MOTION_CURVE_TABLE::IsValid() const
{
    if (GetCurveCount() == 0)
        return false;
    const INT32 sample_count = GetSampleCount();
    const PRIMITIVE_TIME sample_duration = GetSampleDuration();
    // The negated comparison also rejects a duration that is not a number, which "<= 0" would let
    // through.
    if (!(sample_duration.GetSecondCount() > 0.0f) || sample_count <= 0)
        return false;
    for (INT32 index = 0; index < GetCurveCount(); ++index)
    {
        const VARIABLE_MOTION_CURVE &curve = CurveRope[index];
        // Durations are compared exactly, without tolerance.
        if (curve.GetSampleCount() != sample_count || curve.SampleDuration != sample_duration)
            return false;
        // Comparing with the later curves is enough, since each earlier pair was checked when the
        // outer loop stood at the earlier curve.
        for (INT32 other_index = index + 1; other_index < GetCurveCount(); ++other_index)
        {
            if (CurveRope[other_index].GetFieldIdentifier() == curve.GetFieldIdentifier())
                return false;
        }
        // Only the components the kind uses are examined, so the mark in an unused one does not
        // make the table invalid.
        const INT32 component_count = GetValueRealCount(curve.GetValueKind());
        for (INT32 sample_index = 0; sample_index < sample_count; ++sample_index)
        {
            for (INT32 component = 0; component < component_count; ++component)
            {
                if (curve.GetSample(sample_index).ComponentArray[component] == MATH_REAL32_MAXIMUM)
                    return false;
            }
        }
    }
    return true;
}

void VARIABLE_MOTION_CURVE_TABLE::UnwrapAngles()
{
    const INT32 sample_count = GetSampleCount();
    for (INT32 index = 0; index < GetCurveCount(); ++index)
    {
        VARIABLE_MOTION_CURVE &curve = CurveRope[index];
        const INT32 kind = curve.GetValueKind();
        if (kind != VARIABLE_VALUE_KIND_Angulation && kind != VARIABLE_VALUE_KIND_Rotor)
            continue;
        // The shorter count keeps the loop inside a curve that has fewer samples than the first;
        // samples beyond the first curve's count stay unchanged.
        const INT32 count = sample_count < curve.GetSampleCount() ? sample_count : curve.GetSampleCount();
        for (INT32 component = 0; component < 3; ++component)
        {
            // The order must ascend, because each angle is compared with its already corrected
            // predecessor and whole turns thus add up. Counted in turns, 0.4, -0.4, -0.1, 0.2
            // becomes 0.4, 0.6, 0.9, 1.2.
            for (INT32 sample_index = 1; sample_index < count; ++sample_index)
            {
                REAL32 &angle = curve.GetSample(sample_index).ComponentArray[component];
                angle = GetNearestAngle(angle, curve.GetSample(sample_index - 1).ComponentArray[component]);
            }
        }
    }
}

void VARIABLE_MOTION_CURVE_TABLE::ApplyFilters(
    const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> &scale_names,
    const PRIMITIVE_PLAIN_ARRAY_OF_<MATH_VECTOR_4> &scale_vectors,
    const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> &rotation_names,
    const PRIMITIVE_PLAIN_ARRAY_OF_<MATH_ROTATION> &rotations,
    const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TEXT> &rename_from_prefixes,
    const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TEXT> &rename_to_prefixes)
{
    const INT32 sample_count = GetSampleCount();
    VARIABLE_STACK_TABLE *stack_table = VARIABLE_STACK_TABLE::GetInstance();
    for (INT32 index = 0; index < GetCurveCount(); ++index)
    {
        VARIABLE_MOTION_CURVE &curve = CurveRope[index];
        const INT32 count = sample_count < curve.GetSampleCount() ? sample_count : curve.GetSampleCount();
        // The name is taken before any renaming, so the scale and rotation lists are matched
        // against the curve's old name.
        const PRIMITIVE_NAME name(curve.GetFieldNameCharacters());
        const INT32 component_count = GetValueRealCount(curve.GetValueKind());
        INT32 match = 0;
        // Names and vectors are paired by index, and each match is applied: a name listed with
        // factors 2 and 3 is scaled by 6. The loop stops at the first match that has no vector.
        for (INT32 start = 0;
             FindName(scale_names, name, start, match) && match < scale_vectors.GetItemCount();
             start = match + 1)
        {
            const REAL32 factors[4] = {scale_vectors[match].X, scale_vectors[match].Y, scale_vectors[match].Z,
                                       scale_vectors[match].W};
            for (INT32 sample_index = 0; sample_index < count; ++sample_index)
                for (INT32 component = 0; component < component_count; ++component)
                    curve.GetSample(sample_index).ComponentArray[component] *= factors[component];
        }
        // Repeated matches multiply on the right in list order. Quaternion products do not
        // commute, so entries r1 then r2 give sample x r1 x r2, and reordering the list changes
        // the result.
        for (INT32 start = 0;
             FindName(rotation_names, name, start, match) && match < rotations.GetItemCount();
             start = match + 1)
        {
            for (INT32 sample_index = 0; sample_index < count; ++sample_index)
                MultiplyQuaternion(curve.GetSample(sample_index).ComponentArray, rotations[match]);
        }
        const PRIMITIVE_TEXT name_text(curve.GetFieldNameCharacters());
        // Prefixes are paired by index, and entries beyond the shorter list are ignored.
        for (INT32 pair = 0;
             pair < rename_from_prefixes.GetItemCount() && pair < rename_to_prefixes.GetItemCount(); ++pair)
        {
            if (!name_text.HasPrefix(rename_from_prefixes[pair]))
                continue;
            // The text behind the old prefix is kept: with "ARM_" paired to "LEG_", "ARM_Turn"
            // becomes "LEG_Turn".
            PRIMITIVE_TEXT new_name(rename_to_prefixes[pair]);
            new_name.AppendCharacters(name_text.GetCharacters() +
                                      rename_from_prefixes[pair].GetCharacterCount());
            // A curve refers to its field by identifier only, so the new name is entered in the
            // stack table to obtain one. The kind comes from the new name, not the old, so
            // renaming can change how the samples are interpreted.
            curve.FieldIdentifier = stack_table->AddEntry(PRIMITIVE_NAME(new_name),
                                                          GetFieldValueKind(new_name.GetCharacters()), 3);
            // Stopping here keeps renames from chaining: a later pair never sees the new name.
            break;
        }
    }
}

void VARIABLE_MOTION_CURVE_TABLE::Dump(bool it_has_values, INT32 step, INT32 limit) const
{
    for (INT32 index = 0; index < GetCurveCount(); ++index)
    {
        const VARIABLE_MOTION_CURVE &curve = CurveRope[index];
        const char *name = curve.GetFieldNameCharacters();
        if (!it_has_values)
        {
            LogFormat("    curve %s\n", name);
            continue;
        }
        const INT32 component_count = GetValueRealCount(curve.GetValueKind());
        // A step of 0 or less counts as 1, so the loop always advances. Step 5 with limit 12 logs
        // samples 0, 5 and 10 of a long enough curve.
        for (INT32 sample_index = 0;
             sample_index < curve.GetSampleCount() && sample_index<limit; sample_index += step> 0 ? step : 1)
        {
            char line[256];
            INT32 length = std::snprintf(line, sizeof(line), "    %s[%03d] =", name, sample_index);
            // snprintf returns the length it wanted, not what it wrote. The test against the
            // buffer size therefore ends the loop once a line is cut, before the remaining size
            // could wrap around.
            for (INT32 component = 0;
                 component < component_count && length > 0 && length < INT32(sizeof(line)); ++component)
                length += std::snprintf(line + length, sizeof(line) - size_t(length), " %f",
                                        double(curve.GetSample(sample_index).ComponentArray[component]));
            LogFormat("%s\n", line);
        }
    }
}
