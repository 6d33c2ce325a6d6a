#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_binding_array.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"

class VARIABLE_MOTION_SAMPLE_CACHE;

// One motion tied to the fields of one object: entry i of FieldBindingArray holds the field
// that curve i drives (same field identifier), or nothing. The blenders mix bindings through
// the value slots of the fields' stack-table entries: slot k belongs to the blender numbered
// k. A per-field weighting pair (a, b) other than (-1, -1) scales each field's weight by its
// entry's influence weights a and b, p of the way from a to b.
class VARIABLE_MOTION_BINDING : public META_COUNTED_OBJECT
{
public:
    // The pair of influence indices without per-field weighting.
    static constexpr INT32 NO_INFLUENCE_INDEX = -1;

    PRIMITIVE_NAME Name;
    VARIABLE_MOTION_REF Motion;
    // The motion cycles; a blender: every channel's binding cycles.
    bool ItCycles;
    PRIMITIVE_TIME Duration;
    VARIABLE_FIELD_BINDING_ARRAY FieldBindingArray;

    // No name, no motion, no curve, not cycling.
    VARIABLE_MOTION_BINDING();
    // The motion of the name from the motion table (loaded when new) on the fields; no motion
    // and no curve when the table has none of the name.
    VARIABLE_MOTION_BINDING(const PRIMITIVE_NAME &motion_name, const VARIABLE_FIELD_BINDING_ARRAY &fields);
    VARIABLE_MOTION_BINDING(const VARIABLE_MOTION_BINDING &) = delete;
    VARIABLE_MOTION_BINDING &operator=(const VARIABLE_MOTION_BINDING &) = delete;

    // Takes the motion's name, cycling and duration, and binds each curve to the first field of
    // the list with its identifier, or to nothing.
    void InitializeFromMotion(VARIABLE_MOTION &motion, const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // The same with the motion of the name from the motion table; nothing when it has none.
    void InitializeFromMotionName(const PRIMITIVE_NAME &motion_name,
                                  const VARIABLE_FIELD_BINDING_ARRAY &fields);

    // Returns Duration.
    virtual PRIMITIVE_TIME GetDuration();
    // Does nothing.
    virtual void ReservedOperation(INT32 argument);
    // Tells whether the binding is a blender: false.
    virtual bool IsBlender() const;
    // Tells whether the binding can be mixed: true.
    virtual bool IsReady() const;
    // Logs the cycling flag and both durations in frames of 1/25 s.
    virtual void Dump(INT32 indent, INT32 flag);
    // Takes the motion's cycling flag again.
    virtual void ResetCycling();
    // Sets the cycling flag.
    virtual void SetCycling(bool it_cycles);
    // Lays the motion at the time into value slot `slot` of every driven field: copied at
    // weight 1, else blended from the slot's value by the weight (times the field's weight
    // under per-field weighting).
    virtual void SampleIntoSlot(INT32 slot, const PRIMITIVE_TIME &time, REAL32 weight, INT32 influence_index,
                                INT32 other_influence_index, REAL32 other_percentage);
    // Does nothing.
    virtual void Blend();
    // Lays value slot `source` of every driven field into slot `destination` the same way.
    virtual void AccumulateSlot(INT32 destination, INT32 source, REAL32 weight, INT32 influence_index,
                                INT32 other_influence_index, REAL32 other_percentage);

    // Copies every driven field's value into the value slot.
    void SaveToSlot(INT32 slot);
    // Writes the value slot into every driven field; an equal value leaves its change flag.
    void RestoreFromSlot(INT32 slot);
    // Returns the field's weight: influence weight a of its entry (1 for -1, 0 for any other
    // index outside 0 to 11), p of the way towards weight b's.
    static REAL32 GetFieldWeight(const VARIABLE_FIELD &field, INT32 influence_index,
                                 INT32 other_influence_index, REAL32 other_percentage);
    // Writes the motion at the time straight into the driven fields.
    void ApplyAtTime(const PRIMITIVE_TIME &time);
    // Stores GetFieldWeight of every driven field as its entry's influence weight `index`.
    void StoreFieldWeights(INT32 index, INT32 influence_index, INT32 other_influence_index,
                           REAL32 other_percentage);

    // Returns the number of curves: the field binding array's entries.
    INT32 GetCurveCount() const { return FieldBindingArray.GetCount(); }

    META_DECLARE_CLASS()

protected:
    // Tells whether the slot is one of the 12 value slots.
    static bool IsValueSlot(INT32 slot);
    // Tells whether the field's value can go through the value slots: kinds 0 to 7.
    static bool HasSlotValue(const VARIABLE_FIELD &field, INT32 &kind);
    // Decodes the motion's curve at the sample indices into the value, reading the motion's
    // kept samples when they are given.
    void SampleCurve(REAL32 *value, const VARIABLE_MOTION_SAMPLE_CACHE *samples, INT32 curve_index,
                     INT32 kind, INT32 sample_index, INT32 next_index, REAL32 fraction,
                     bool it_interpolates) const;
};
