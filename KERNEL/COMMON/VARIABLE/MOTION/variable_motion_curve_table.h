#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve.h"

// Many uncompressed curves, kept in blocks of 85 curves that never move as the table grows.
// The table's sample count and duration are its first curve's; a well-formed table has equal
// counts and durations in all curves and no field twice.
class VARIABLE_MOTION_CURVE_TABLE
{
public:
    static constexpr INT32 DEFAULT_BLOCK_CURVE_COUNT = 85;
    // The answer of FindCurve for a field without curve.
    static constexpr INT32 NO_CURVE = INT32(0x80000000u);
    // The limit of Dump that lets every sample through.
    static constexpr INT32 NO_LIMIT = 0x7FFFFFFF;

    // No curve, 85 curves per block.
    VARIABLE_MOTION_CURVE_TABLE();

    // Returns the number of curves.
    INT32 GetCurveCount() const { return CurveRope.GetItemCount(); }
    // Resizes to the count; new curves are empty records.
    void SetCurveCount(INT32 count) { CurveRope.SetItemCount(count); }
    // Returns the curve at the index.
    VARIABLE_MOTION_CURVE &GetCurve(INT32 index) { return CurveRope[index]; }
    const VARIABLE_MOTION_CURVE &GetCurve(INT32 index) const { return CurveRope[index]; }
    // Moves every curve into blocks of the given number of curves.
    void SetBlockCurveCount(INT32 count) { CurveRope.SetBlockItemCount(count); }
    // Returns the number of curves per block.
    INT32 GetBlockCurveCount() const { return CurveRope.GetBlockItemCount(); }
    // Returns the first curve's sample count, 0 without curve.
    INT32 GetSampleCount() const;
    // Returns the first curve's sample duration, 0 without curve.
    PRIMITIVE_TIME GetSampleDuration() const;
    // Returns (sample count when cycling, else sample count - 1) x the first curve's duration.
    PRIMITIVE_TIME GetDuration(bool it_cycles) const;
    // Returns the phase "main": first 0, every sample of the first curve, cycling as asked.
    VARIABLE_MOTION_PHASE GetMainPhase(bool it_cycles) const;
    // Returns the index of the field's first curve, 0x80000000 when none.
    INT32 FindCurve(UINT16 field_identifier) const;
    // Returns the field's first curve, null when none.
    VARIABLE_MOTION_CURVE *FindCurveRecord(UINT16 field_identifier);
    // Appends an empty curve and returns it.
    VARIABLE_MOTION_CURVE &AddCurve();
    // Appends a copy of the curve and returns it.
    VARIABLE_MOTION_CURVE &AddCurve(const VARIABLE_MOTION_CURVE &curve);
    // Overwrites the duration and samples of the curve of the same field, or appends a copy.
    void SetCurve(const VARIABLE_MOTION_CURVE &curve);
    // Removes the curve at the index.
    void RemoveCurve(INT32 index);
    // Removes the first curve of the field; nothing when it has none.
    void RemoveCurveOfField(UINT16 field_identifier);
    // Returns the sum of the component counts of the curves' value kinds.
    INT32 GetComponentCount() const;

    // Tells whether the table is well formed: at least one curve, a first curve with samples
    // and a positive duration, the same count and duration everywhere, no field twice and no
    // meaningful component holding the missing-value mark 3.4028235e38.
    bool IsValid() const;
    // Makes the angle curves (angulations and rotors) continuous: from sample 1 on, each
    // component is brought by whole turns within half a turn of the sample before it.
    void UnwrapAngles();
    // Scales the curves named in scale_names by the matching vectors, turns those named in
    // rotation_names by sample x rotation (all four reals), then gives each curve whose name
    // begins with a rename_from prefix (the first that does) the name with that prefix
    // replaced by the paired rename_to prefix.
    void ApplyFilters(const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> &scale_names,
                      const PRIMITIVE_PLAIN_ARRAY_OF_<MATH_VECTOR_4> &scale_vectors,
                      const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> &rotation_names,
                      const PRIMITIVE_PLAIN_ARRAY_OF_<MATH_ROTATION> &rotations,
                      const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TEXT> &rename_from_prefixes,
                      const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TEXT> &rename_to_prefixes);
    // Logs a line per curve with its field name, or, with values, a line per step-th sample
    // below the limit with its components.
    void Dump(bool it_has_values, INT32 step, INT32 limit) const;

private:
    PRIMITIVE_PLAIN_ROPE_OF_<VARIABLE_MOTION_CURVE> CurveRope;
};
