#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_random_value_source.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

// The shared body of the random parameters: COMPONENT_COUNT components, each (the source's value
// when a source is set, else the base) + scale * u, u drawn from [RandomMinimum, RandomMaximum)
// by the global generator, one draw per component in component order.
template <INT32 COMPONENT_COUNT> class MATH_RANDOM_PARAMETER_OF_
{
public:
    // Bytes of the stream form: base, scale, then the random range, each real little-endian.
    static constexpr INT32 STREAM_BYTE_COUNT = (2 * COMPONENT_COUNT + 2) * 4;

    REAL32 BaseArray[COMPONENT_COUNT];
    REAL32 ScaleArray[COMPONENT_COUNT];
    REAL32 RandomMinimum;
    REAL32 RandomMaximum;
    COUNTED_REF_TO_<MATH_RANDOM_VALUE_SOURCE> ValueSource;

    // Base and scale 0, the random range [-1, 1), no source.
    MATH_RANDOM_PARAMETER_OF_() : BaseArray(), ScaleArray(), RandomMinimum(-1.0f), RandomMaximum(1.0f) {}

    // Writes the sampled components at the time (seconds) the source is asked for.
    void SampleComponents(REAL32 *component_array, REAL32 time) const
    {
        if (!ValueSource.IsNull())
            ValueSource->GetValue(time, component_array, COMPONENT_COUNT);
        else
            std::memcpy(component_array, BaseArray, sizeof(BaseArray));
        for (INT32 index = 0; index < COMPONENT_COUNT; ++index)
            component_array[index] += ScaleArray[index] * GetRandomRealInRange(RandomMinimum, RandomMaximum);
    }
    // The largest first component: the source's maximum (else the base) plus the scale.
    REAL32 GetFirstComponentMaximum() const
    {
        return (ValueSource.IsNull() ? BaseArray[0] : ValueSource->GetMaximum()) + ScaleArray[0];
    }
    // Tells whether base, scale and range are all finite.
    bool IsFinite() const
    {
        bool it_is_finite = IsFiniteReal(RandomMinimum) && IsFiniteReal(RandomMaximum);
        for (INT32 index = 0; index < COMPONENT_COUNT; ++index)
            it_is_finite = it_is_finite && IsFiniteReal(BaseArray[index]) && IsFiniteReal(ScaleArray[index]);
        return it_is_finite;
    }
    // Writes or reads base, scale and range; the source is not streamed. Nothing while an error
    // is pending; a failed read changes nothing.
    void SerializeComponents(META_STREAM &stream)
    {
        if (IsErrorPending())
            return;
        UINT8 bytes[STREAM_BYTE_COUNT];
        REAL32 *fields[STREAM_BYTE_COUNT / 4];
        INT32 field_count = 0;
        for (INT32 index = 0; index < COMPONENT_COUNT; ++index)
            fields[field_count++] = &BaseArray[index];
        for (INT32 index = 0; index < COMPONENT_COUNT; ++index)
            fields[field_count++] = &ScaleArray[index];
        fields[field_count++] = &RandomMinimum;
        fields[field_count++] = &RandomMaximum;
        if (stream.ItIsOutput())
        {
            for (INT32 field = 0; field < field_count; ++field)
                WriteRealBytes(*fields[field], bytes + 4 * field);
            stream.WriteBytes(bytes, STREAM_BYTE_COUNT);
            return;
        }
        stream.ReadBytes(bytes, STREAM_BYTE_COUNT);
        if (IsErrorPending())
            return;
        for (INT32 field = 0; field < field_count; ++field)
            *fields[field] = ReadRealBytes(bytes + 4 * field);
    }

private:
    static bool IsFiniteReal(REAL32 value) { return value - value == 0.0f; }
    static void WriteRealBytes(REAL32 value, UINT8 *bytes)
    {
        UINT32 word;
        std::memcpy(&word, &value, 4);
        for (INT32 index = 0; index < 4; ++index)
            bytes[index] = UINT8(word >> (8 * index));
    }
    static REAL32 ReadRealBytes(const UINT8 *bytes)
    {
        UINT32 word = 0;
        for (INT32 index = 0; index < 4; ++index)
            word |= UINT32(bytes[index]) << (8 * index);
        REAL32 value;
        std::memcpy(&value, &word, 4);
        return value;
    }
};
