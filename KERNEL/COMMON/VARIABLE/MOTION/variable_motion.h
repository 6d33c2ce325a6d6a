#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table_ref.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compression.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_event_array.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_phase.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_sample_cache.h"

class VARIABLE_MOTION_CURVE;
class VARIABLE_MOTION_CURVE_TABLE;

// A stored animation clip: one bit-packed curve per animated field, all sampled at one sample
// duration, a cycling flag, optional free-form properties and timed events. Evaluated straight
// from its compressed record; a curve index is a position in the record's curve headers. A
// motion file holds one motion in a meta stream with header; its body ends with the curve
// names a second time, from which a reader takes its own field identifiers.
class VARIABLE_MOTION : public META_OBJECT
{
public:
    // The answer of GetCurveIndex for a field without curve.
    static constexpr INT32 NO_CURVE = INT32(0x80000000u);

    PRIMITIVE_NAME Name;
    // After the last sample the motion blends back into the first.
    bool ItCycles = false;
    VARIABLE_MOTION_COMPRESSION Compression;
    SCRIPT_PROPERTY_TABLE_REF PropertyTable;
    VARIABLE_MOTION_EVENT_ARRAY EventTable;

    // No name, no curve, not cycling.
    VARIABLE_MOTION() = default;
    // Copies the name, the cycling flag, the record and the property table, not the events.
    VARIABLE_MOTION(const VARIABLE_MOTION &other);
    // Copies the same four; the events stay.
    VARIABLE_MOTION &operator=(const VARIABLE_MOTION &other);

    // Returns (SampleCount - 1) x SampleDuration, or SampleCount x SampleDuration when it cycles.
    PRIMITIVE_TIME GetDuration() const;
    // Returns the phase of the whole motion: first 0, every sample, cycling as the motion.
    VARIABLE_MOTION_PHASE GetPhase() const;
    // Returns the number of curves.
    INT32 GetCurveCount() const { return Compression.CurveCount; }
    // Finds the first curve of the field: true with its index, else false with the curve count.
    bool FindCurve(INT32 &curve_index, UINT16 field_identifier) const;
    // Returns the index of the field's curve, 0x80000000 when it has none.
    INT32 GetCurveIndex(UINT16 field_identifier) const;
    // Tells whether a curve drives the field.
    bool HasCurve(UINT16 field_identifier) const;
    // Returns the field identifier of a curve.
    UINT16 GetCurveFieldIdentifier(INT32 curve_index) const
    {
        return Compression.GetCurveFieldIdentifier(curve_index);
    }
    // Returns the value kind of a curve's field.
    INT32 GetCurveValueKind(INT32 curve_index) const { return Compression.GetCurveValueKind(curve_index); }

    // Evaluation: allocation-free, trusting the indices it is given.
    // Turns a time into a sample, the next sample and the fraction between them; true when the
    // two are to be blended. Negative times wrap into the motion whether it cycles or not;
    // beyond the end a motion that cycles wraps and one that does not holds its last sample.
    bool GetSampleIndices(INT32 &sample_index, INT32 &next_index, REAL32 &fraction,
                          const PRIMITIVE_TIME &time) const;
    // Decodes a curve's sample into the leading reals of value, brought back to unit length
    // for axis-angle, quaternion and rotation curves that stray from it. The first call after
    // the record changes decodes every sample once and keeps them.
    void DecodeSample(REAL32 *value, INT32 sample_index, INT32 curve_index) const;
    // The same, read from the kept samples GetDecodedSamples answered since the record last
    // changed, or decoded from the record when they are null.
    void DecodeSample(REAL32 *value, INT32 sample_index, INT32 curve_index,
                      const VARIABLE_MOTION_SAMPLE_CACHE *samples) const
    {
        const INT32 kind = VARIABLE_STACK_TABLE::GetEntryValueKind(GetCurveFieldIdentifier(curve_index));
        if (samples == nullptr || !samples->CopyValue(value, sample_index, curve_index, kind))
            DecodeFromRecord(value, sample_index, curve_index, kind);
    }
    // Returns the record's samples decoded and kept, decoded first when the record changed since;
    // null when they are not kept. What it answers holds until the record changes.
    const VARIABLE_MOTION_SAMPLE_CACHE *GetDecodedSamples() const
    {
        return SampleCache.Update(Compression) ? &SampleCache : nullptr;
    }
    // Sets the curve's value at the time: a decoded sample, blended with the next by the
    // kind's rule when the time falls between them.
    void GetValue(REAL32 *value, const PRIMITIVE_TIME &time, INT32 curve_index) const;

    // Authoring.
    // Decodes a curve into the record: its identifier, the sample duration and every sample.
    void ExtractCurve(VARIABLE_MOTION_CURVE &curve, INT32 curve_index) const;
    // Decodes the curve of the field; nothing when the motion has none.
    void ExtractCurveOfField(VARIABLE_MOTION_CURVE &curve, UINT16 field_identifier) const;
    // Sizes the table to the curve count and extracts every curve in header order.
    void ExtractCurveTable(VARIABLE_MOTION_CURVE_TABLE &table) const;
    // Packs the phase of the curve table at the level: the cycling flag from the phase, the
    // table's angle curves unwrapped, the parameters chosen, every sample written. The name,
    // the events and the properties stay.
    void Compress(VARIABLE_MOTION_CURVE_TABLE &table, const VARIABLE_MOTION_PHASE &phase, INT32 level);
    // Reports, through the check reporter, every component of the decoded motion that differs
    // from the source's phase by more than its precision.
    void Validate(const VARIABLE_MOTION_CURVE_TABLE &table, const VARIABLE_MOTION_PHASE &phase) const;
    // Logs "motion %s : %d samples" and dumps the extracted curves with their values.
    void DumpSampleCount() const;

    // Events.
    // Appends the events of the events file; see VARIABLE_MOTION_EVENT_ARRAY::ReadEvents.
    bool ReadEvents(const PRIMITIVE_TEXT &path) { return EventTable.ReadEvents(path); }
    // The queries of the event table.
    INT32 FindEventsByName(PRIMITIVE_INT32_ARRAY &indices, const PRIMITIVE_NAME &name) const
    {
        return EventTable.FindEventsByName(indices, name);
    }
    INT32 FindEventsInTimeRange(PRIMITIVE_INT32_ARRAY &indices, const PRIMITIVE_TIME &first_time,
                                const PRIMITIVE_TIME &last_time) const
    {
        return EventTable.FindEventsInTimeRange(indices, first_time, last_time);
    }
    INT32 FindEventsByNameInTimeRange(PRIMITIVE_INT32_ARRAY &indices, const PRIMITIVE_NAME &name,
                                      const PRIMITIVE_TIME &first_time, const PRIMITIVE_TIME &last_time) const
    {
        return EventTable.FindEventsByNameInTimeRange(indices, name, first_time, last_time);
    }
    bool FindEvent(INT32 &index, INT32 type, const PRIMITIVE_NAME &name) const
    {
        return EventTable.FindEvent(index, type, name);
    }
    bool FindCustomEvent(INT32 &index, const PRIMITIVE_NAME &custom_type_name,
                         const PRIMITIVE_NAME &name) const
    {
        return EventTable.FindCustomEvent(index, custom_type_name, name);
    }
    bool FindFirstEventInTimeRange(INT32 &index, const PRIMITIVE_TIME &first_time,
                                   const PRIMITIVE_TIME &last_time) const
    {
        return EventTable.FindFirstEventInTimeRange(index, first_time, last_time);
    }
    bool FindFirstEventByNameInTimeRange(INT32 &index, const PRIMITIVE_NAME &name,
                                         const PRIMITIVE_TIME &first_time,
                                         const PRIMITIVE_TIME &last_time) const
    {
        return EventTable.FindFirstEventByNameInTimeRange(index, name, first_time, last_time);
    }
    bool GetEventTime(PRIMITIVE_TIME &time, INT32 type, const PRIMITIVE_NAME &name) const
    {
        return EventTable.GetEventTime(time, type, name);
    }
    bool GetCustomEventTime(PRIMITIVE_TIME &time, const PRIMITIVE_NAME &custom_type_name,
                            const PRIMITIVE_NAME &name) const
    {
        return EventTable.GetCustomEventTime(time, custom_type_name, name);
    }

    // Files.
    // Writes the motion as a motion file at the physical path, replacing a file there whole.
    // False when it cannot be written; the error is reported and cleared.
    bool Save(const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()
    // Adds Name, ItCycles, Compression, PropertyTable and EventTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Decodes the curve's sample of the kind from the record and brings it to unit length.
    void DecodeFromRecord(REAL32 *value, INT32 sample_index, INT32 curve_index, INT32 kind) const;

    // The record's samples, decoded.
    mutable VARIABLE_MOTION_SAMPLE_CACHE SampleCache;
};
