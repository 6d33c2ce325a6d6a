#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_binding.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_interpolation.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_sample_cache.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"

namespace
{
typedef VARIABLE_STACK_TABLE_ENTRY ENTRY;

// The field of kind 0 to 7 as the typed field it is.
template <typename VALUE> VARIABLE_FIELD_OF_<VALUE> &AsTyped(VARIABLE_FIELD &field)
{
    return static_cast<VARIABLE_FIELD_OF_<VALUE> &>(field);
}

// Copies the field's value into the reals.
void ReadFieldValue(REAL32 *value, VARIABLE_FIELD &field, INT32 kind)
{
    switch (kind)
    {
    case VARIABLE_VALUE_KIND_Real:
        value[0] = AsTyped<REAL32>(field).Value;
        break;
    case VARIABLE_VALUE_KIND_Vector3:
    {
        const MATH_VECTOR_3 &vector = AsTyped<MATH_VECTOR_3>(field).Value;
        value[0] = vector.X;
        value[1] = vector.Y;
        value[2] = vector.Z;
        break;
    }
    case VARIABLE_VALUE_KIND_Angulation:
    {
        const MATH_ANGULATION &angulation = AsTyped<MATH_ANGULATION>(field).Value;
        value[0] = angulation.Pitch;
        value[1] = angulation.Yaw;
        value[2] = angulation.Roll;
        break;
    }
    case VARIABLE_VALUE_KIND_Rotor:
    {
        const MATH_ROTOR &rotor = AsTyped<MATH_ROTOR>(field).Value;
        value[0] = rotor.X;
        value[1] = rotor.Y;
        value[2] = rotor.Z;
        break;
    }
    case VARIABLE_VALUE_KIND_Rotation:
    {
        const MATH_ROTATION &rotation = AsTyped<MATH_ROTATION>(field).Value;
        value[0] = rotation.X;
        value[1] = rotation.Y;
        value[2] = rotation.Z;
        value[3] = rotation.W;
        break;
    }
    default:
    {
        const MATH_VECTOR_4 &vector = AsTyped<MATH_VECTOR_4>(field).Value;
        value[0] = vector.X;
        value[1] = vector.Y;
        value[2] = vector.Z;
        value[3] = vector.W;
        break;
    }
    }
}

// Writes the reals into the field through its typed assignment.
void WriteFieldValue(VARIABLE_FIELD &field, INT32 kind, const REAL32 *value)
{
    switch (kind)
    {
    case VARIABLE_VALUE_KIND_Real:
        AsTyped<REAL32>(field).SetValue(value[0]);
        break;
    case VARIABLE_VALUE_KIND_Vector3:
        AsTyped<MATH_VECTOR_3>(field).SetValue(MATH_VECTOR_3(value[0], value[1], value[2]));
        break;
    case VARIABLE_VALUE_KIND_Angulation:
        AsTyped<MATH_ANGULATION>(field).SetValue(MATH_ANGULATION(value[0], value[1], value[2]));
        break;
    case VARIABLE_VALUE_KIND_Rotor:
        AsTyped<MATH_ROTOR>(field).SetValue(MATH_ROTOR(value[0], value[1], value[2]));
        break;
    case VARIABLE_VALUE_KIND_Rotation:
        AsTyped<MATH_ROTATION>(field).SetValue(MATH_ROTATION(value[0], value[1], value[2], value[3]));
        break;
    default:
        AsTyped<MATH_VECTOR_4>(field).SetValue(MATH_VECTOR_4(value[0], value[1], value[2], value[3]));
        break;
    }
}

// Copies the reals of the kind.
void CopyValue(REAL32 *destination, const REAL32 *source, INT32 kind)
{
    const INT32 count = GetValueRealCount(kind);
    for (INT32 index = 0; index < count; ++index)
        destination[index] = source[index];
}

// Lays the value into the slot: copied at weight exactly 1, else blended by the weight.
void LayValue(REAL32 *slot, const REAL32 *value, REAL32 weight, INT32 kind)
{
    if (weight == 1.0f)
        CopyValue(slot, value, kind);
    else
        InterpolateMotionValue(slot, slot, value, weight, kind);
}

// An influence weight of the entry: 1 for -1, 0 for another index outside the weights.
REAL32 GetInfluenceWeight(const ENTRY &entry, INT32 index)
{
    if (index >= 0 && index < ENTRY::SLOT_COUNT)
        return entry.InfluenceWeightArray[index];
    return index == VARIABLE_MOTION_BINDING::NO_INFLUENCE_INDEX ? 1.0f : 0.0f;
}

// Tells whether the pair asks for per-field weighting.
bool IsPerFieldWeighting(INT32 influence_index, INT32 other_influence_index)
{
    return influence_index != VARIABLE_MOTION_BINDING::NO_INFLUENCE_INDEX ||
           other_influence_index != VARIABLE_MOTION_BINDING::NO_INFLUENCE_INDEX;
}
} // namespace

VARIABLE_MOTION_BINDING::VARIABLE_MOTION_BINDING() : ItCycles(false)
{
}

VARIABLE_MOTION_BINDING::VARIABLE_MOTION_BINDING(const PRIMITIVE_NAME &motion_name,
                                                 const VARIABLE_FIELD_BINDING_ARRAY &fields)
    : ItCycles(false)
{
    InitializeFromMotionName(motion_name, fields);
}

void VARIABLE_MOTION_BINDING::InitializeFromMotion(VARIABLE_MOTION &motion,
                                                   const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    Name = motion.Name;
    Motion = &motion;
    ItCycles = motion.ItCycles;
    Duration = motion.GetDuration();
    FieldBindingArray.SetCount(0);
    for (INT32 curve_index = 0; curve_index < motion.GetCurveCount(); ++curve_index)
    {
        const UINT16 identifier = motion.GetCurveFieldIdentifier(curve_index);
        VARIABLE_FIELD *match = nullptr;
        for (INT32 index = 0; index < fields.GetCount() && match == nullptr; ++index)
        {
            VARIABLE_FIELD *field = fields.GetField(index);
            if (field != nullptr && field->GetIdentifier() == identifier &&
                identifier != VARIABLE_FIELD::NO_IDENTIFIER)
                match = field;
        }
        if (match != nullptr)
            FieldBindingArray.AddField(*match);
        else
            FieldBindingArray.AddEmptyEntry();
    }
}

void VARIABLE_MOTION_BINDING::InitializeFromMotionName(const PRIMITIVE_NAME &motion_name,
                                                       const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    VARIABLE_MOTION_TABLE *table = VARIABLE_MOTION_TABLE::GetInstance();
    VARIABLE_MOTION *motion = table != nullptr ? table->GetMotion(motion_name) : nullptr;
    if (motion != nullptr)
        InitializeFromMotion(*motion, fields);
}

PRIMITIVE_TIME VARIABLE_MOTION_BINDING::GetDuration()
{
    return Duration;
}

void VARIABLE_MOTION_BINDING::ReservedOperation(INT32)
{
}

bool VARIABLE_MOTION_BINDING::IsBlender() const
{
    return false;
}

bool VARIABLE_MOTION_BINDING::IsReady() const
{
    return true;
}

void VARIABLE_MOTION_BINDING::Dump(INT32, INT32)
{
    LogFormat("cycle=%d, dur=%.2f, dur()=%.2f\n", ItCycles ? 1 : 0, double(Duration.GetSecondCount() * 25.0f),
              double(GetDuration().GetSecondCount() * 25.0f));
}

void VARIABLE_MOTION_BINDING::ResetCycling()
{
    if (!Motion.IsNull())
        ItCycles = Motion->ItCycles;
}

void VARIABLE_MOTION_BINDING::SetCycling(bool it_cycles)
{
    ItCycles = it_cycles;
}

bool VARIABLE_MOTION_BINDING::IsValueSlot(INT32 slot)
{
    return slot >= 0 && slot < ENTRY::SLOT_COUNT;
}

bool VARIABLE_MOTION_BINDING::HasSlotValue(const VARIABLE_FIELD &field, INT32 &kind)
{
    kind = VARIABLE_STACK_TABLE::GetEntryValueKind(field.GetIdentifier());
    return kind >= 0 && kind < VARIABLE_SAMPLED_VALUE_KIND_COUNT;
}

void VARIABLE_MOTION_BINDING::SampleCurve(REAL32 *value, const VARIABLE_MOTION_SAMPLE_CACHE *samples,
                                          INT32 curve_index, INT32 kind, INT32 sample_index, INT32 next_index,
                                          REAL32 fraction, bool it_interpolates) const
{
    Motion->DecodeSample(value, sample_index, curve_index, samples);
    if (!it_interpolates)
        return;
    REAL32 next_value[ENTRY::SLOT_REAL_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f};
    Motion->DecodeSample(next_value, next_index, curve_index, samples);
    InterpolateMotionValue(value, value, next_value, fraction, kind);
}

void VARIABLE_MOTION_BINDING::SampleIntoSlot(INT32 slot, const PRIMITIVE_TIME &time, REAL32 weight,
                                             INT32 influence_index, INT32 other_influence_index,
                                             REAL32 other_percentage)
{
    if (Motion.IsNull() || !IsValueSlot(slot))
        return;
    INT32 sample_index = 0;
    INT32 next_index = 0;
    REAL32 fraction = 0.0f;
    const bool it_interpolates = Motion->GetSampleIndices(sample_index, next_index, fraction, time);
    const bool it_weighs_fields = IsPerFieldWeighting(influence_index, other_influence_index);
    const VARIABLE_MOTION_SAMPLE_CACHE *samples = Motion->GetDecodedSamples();
    const INT32 curve_count = FieldBindingArray.GetCount() < Motion->GetCurveCount()
                                  ? FieldBindingArray.GetCount()
                                  : Motion->GetCurveCount();
    for (INT32 curve_index = 0; curve_index < curve_count; ++curve_index)
    {
        const VARIABLE_FIELD *field = FieldBindingArray.GetField(curve_index);
        INT32 kind = 0;
        if (field == nullptr || !HasSlotValue(*field, kind))
            continue;
        REAL32 value[ENTRY::SLOT_REAL_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f};
        SampleCurve(value, samples, curve_index, kind, sample_index, next_index, fraction, it_interpolates);
        const REAL32 field_weight =
            it_weighs_fields
                ? weight * GetFieldWeight(*field, influence_index, other_influence_index, other_percentage)
                : weight;
        LayValue(VARIABLE_STACK_TABLE::GetInstanceEntry(field->GetIdentifier()).ValueSlotArray[slot], value,
                 field_weight, kind);
    }
}

void VARIABLE_MOTION_BINDING::Blend()
{
}

void VARIABLE_MOTION_BINDING::AccumulateSlot(INT32 destination, INT32 source, REAL32 weight,
                                             INT32 influence_index, INT32 other_influence_index,
                                             REAL32 other_percentage)
{
    if (!IsValueSlot(destination) || !IsValueSlot(source))
        return;
    const bool it_weighs_fields = IsPerFieldWeighting(influence_index, other_influence_index);
    for (INT32 index = 0; index < FieldBindingArray.GetCount(); ++index)
    {
        const VARIABLE_FIELD *field = FieldBindingArray.GetField(index);
        INT32 kind = 0;
        if (field == nullptr || !HasSlotValue(*field, kind))
            continue;
        const REAL32 field_weight =
            it_weighs_fields
                ? weight * GetFieldWeight(*field, influence_index, other_influence_index, other_percentage)
                : weight;
        ENTRY &entry = VARIABLE_STACK_TABLE::GetInstanceEntry(field->GetIdentifier());
        LayValue(entry.ValueSlotArray[destination], entry.ValueSlotArray[source], field_weight, kind);
    }
}

void VARIABLE_MOTION_BINDING::SaveToSlot(INT32 slot)
{
    if (!IsValueSlot(slot))
        return;
    for (INT32 index = 0; index < FieldBindingArray.GetCount(); ++index)
    {
        VARIABLE_FIELD *field = FieldBindingArray.GetField(index);
        INT32 kind = 0;
        if (field != nullptr && HasSlotValue(*field, kind))
            ReadFieldValue(
                VARIABLE_STACK_TABLE::GetInstanceEntry(field->GetIdentifier()).ValueSlotArray[slot], *field,
                kind);
    }
}

void VARIABLE_MOTION_BINDING::RestoreFromSlot(INT32 slot)
{
    if (!IsValueSlot(slot))
        return;
    for (INT32 index = 0; index < FieldBindingArray.GetCount(); ++index)
    {
        VARIABLE_FIELD *field = FieldBindingArray.GetField(index);
        INT32 kind = 0;
        if (field != nullptr && HasSlotValue(*field, kind))
            WriteFieldValue(
                *field, kind,
                VARIABLE_STACK_TABLE::GetInstanceEntry(field->GetIdentifier()).ValueSlotArray[slot]);
    }
}

REAL32 VARIABLE_MOTION_BINDING::GetFieldWeight(const VARIABLE_FIELD &field, INT32 influence_index,
                                               INT32 other_influence_index, REAL32 other_percentage)
{
    // A field the stack table lacks has no weights: every index but -1 weighs 0.
    static const ENTRY no_entry = []()
    {
        ENTRY entry;
        for (REAL32 &weight : entry.InfluenceWeightArray)
            weight = 0.0f;
        return entry;
    }();
    const ENTRY &entry = VARIABLE_STACK_TABLE::HasInstanceEntry(field.GetIdentifier())
                             ? VARIABLE_STACK_TABLE::GetInstanceEntry(field.GetIdentifier())
                             : no_entry;
    const REAL32 weight = GetInfluenceWeight(entry, influence_index);
    if (other_percentage == 0.0f)
        return weight;
    return weight + other_percentage * (GetInfluenceWeight(entry, other_influence_index) - weight);
}

void VARIABLE_MOTION_BINDING::ApplyAtTime(const PRIMITIVE_TIME &time)
{
    if (Motion.IsNull())
        return;
    INT32 sample_index = 0;
    INT32 next_index = 0;
    REAL32 fraction = 0.0f;
    const bool it_interpolates = Motion->GetSampleIndices(sample_index, next_index, fraction, time);
    const VARIABLE_MOTION_SAMPLE_CACHE *samples = Motion->GetDecodedSamples();
    const INT32 curve_count = FieldBindingArray.GetCount() < Motion->GetCurveCount()
                                  ? FieldBindingArray.GetCount()
                                  : Motion->GetCurveCount();
    for (INT32 curve_index = 0; curve_index < curve_count; ++curve_index)
    {
        VARIABLE_FIELD *field = FieldBindingArray.GetField(curve_index);
        INT32 kind = 0;
        if (field == nullptr || !HasSlotValue(*field, kind))
            continue;
        REAL32 value[ENTRY::SLOT_REAL_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f};
        ReadFieldValue(value, *field, kind);
        SampleCurve(value, samples, curve_index, kind, sample_index, next_index, fraction, it_interpolates);
        WriteFieldValue(*field, kind, value);
    }
}

void VARIABLE_MOTION_BINDING::StoreFieldWeights(INT32 index, INT32 influence_index,
                                                INT32 other_influence_index, REAL32 other_percentage)
{
    if (!IsValueSlot(index))
        return;
    for (INT32 entry_index = 0; entry_index < FieldBindingArray.GetCount(); ++entry_index)
    {
        const VARIABLE_FIELD *field = FieldBindingArray.GetField(entry_index);
        if (field == nullptr || !VARIABLE_STACK_TABLE::HasInstanceEntry(field->GetIdentifier()))
            continue;
        const REAL32 weight =
            GetFieldWeight(*field, influence_index, other_influence_index, other_percentage);
        VARIABLE_STACK_TABLE::GetInstanceEntry(field->GetIdentifier()).InfluenceWeightArray[index] = weight;
    }
}

META_DEFINE_NAMED_CLASS(VARIABLE_MOTION_BINDING, "VARIABLE_MOTION_BINDING")
