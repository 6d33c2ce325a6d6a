#pragma once

// Member definitions of MATH_SAMPLED_CURVE_OF_, included where a unit instantiates the
// template for a value type of its own (with its InterpolateCurveSample and
// ExtendCurveSampleRange overloads declared first).

#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <type_traits>

namespace MATH_SAMPLED_CURVE
{
// Reports a table too short for what its header announces.
void ReportShortTable();
// Decode sample i of a compressed vector or rotation table into the value (the base value
// for an index outside [1, N)); false when the table is too short for it.
bool DecodeVectorSample(MATH_VECTOR_3 &value, const PRIMITIVE_UINT8_ARRAY &table, INT32 sample_index);
bool DecodeRotationSample(MATH_ROTATION &value, const PRIMITIVE_UINT8_ARRAY &table, INT32 sample_index);
// Gives the sample index floor(seconds / duration), NO_INDEX when it does not fit, and the
// fraction of the way to the next sample.
INT32 GetSampleIndex(REAL32 &fraction, const PRIMITIVE_TIME &time, const PRIMITIVE_TIME &duration);
} // namespace MATH_SAMPLED_CURVE

template <typename VALUE>
MATH_SAMPLED_CURVE_OF_<VALUE>::MATH_SAMPLED_CURVE_OF_() : SampleDuration(0.04f), ItIsCompressed(false)
{
}

template <typename VALUE> bool MATH_SAMPLED_CURVE_OF_<VALUE>::UsesCompressedTable() const
{
    return ItIsCompressed && (std::is_same_v<VALUE, MATH_VECTOR_3> || std::is_same_v<VALUE, MATH_ROTATION>);
}

template <typename VALUE> INT32 MATH_SAMPLED_CURVE_OF_<VALUE>::GetSampleCount() const
{
    if (!UsesCompressedTable())
        return SampleTable.GetItemCount();
    return CompressedSampleTable.IsEmpty() ? 0 : CompressedSampleTable[0];
}

template <typename VALUE>
bool MATH_SAMPLED_CURVE_OF_<VALUE>::GetSample(VALUE &value, INT32 sample_index) const
{
    if (UsesCompressedTable())
    {
        GetCompressedSample(value, sample_index);
        return true;
    }
    VALIDATE(SampleTable.IsValidIndex(sample_index));
    if (!SampleTable.IsValidIndex(sample_index))
        return false;
    value = SampleTable[sample_index];
    return true;
}

template <typename VALUE>
void MATH_SAMPLED_CURVE_OF_<VALUE>::GetValue(VALUE &value, const PRIMITIVE_TIME &time) const
{
    REAL32 fraction = 0.0f;
    const INT32 sample_index = MATH_SAMPLED_CURVE::GetSampleIndex(fraction, time, SampleDuration);
    if (fraction != 0.0f && sample_index >= -1 && sample_index + 1 < GetSampleCount())
    {
        VALUE first;
        VALUE second;
        if (GetSample(first, sample_index) && GetSample(second, sample_index + 1))
            value = InterpolateCurveSample(first, second, fraction);
        return;
    }
    GetSample(value, sample_index);
}

template <typename VALUE> bool MATH_SAMPLED_CURVE_OF_<VALUE>::GetRange(VALUE &minimum, VALUE &maximum) const
{
    if (SampleTable.IsEmpty())
        return false;
    minimum = SampleTable[0];
    maximum = SampleTable[0];
    for (INT32 index = 1; index < SampleTable.GetItemCount(); ++index)
        ExtendCurveSampleRange(minimum, maximum, SampleTable[index]);
    return true;
}

template <typename VALUE>
void MATH_SAMPLED_CURVE_OF_<VALUE>::SetValue(const VALUE &value, const PRIMITIVE_TIME &time)
{
    if (ItIsCompressed)
        Decompress();
    REAL32 fraction = 0.0f;
    const INT32 sample_index = MATH_SAMPLED_CURVE::GetSampleIndex(fraction, time, SampleDuration);
    VALIDATE(SampleTable.IsValidIndex(sample_index));
    if (SampleTable.IsValidIndex(sample_index))
        SampleTable[sample_index] = value;
}

template <typename VALUE> void MATH_SAMPLED_CURVE_OF_<VALUE>::Compress()
{
    if constexpr (std::is_same_v<VALUE, MATH_ROTATION>)
    {
        if (ItIsCompressed)
            return;
        for (INT32 index = 0; index < SampleTable.GetItemCount(); ++index)
            SampleTable[index].ConvertStoredEulerAngles();
    }
}

template <typename VALUE> void MATH_SAMPLED_CURVE_OF_<VALUE>::Decompress()
{
    if (!ItIsCompressed)
        return;
    if (UsesCompressedTable())
    {
        const INT32 sample_count = GetSampleCount();
        SampleTable.SetItemCount(sample_count);
        for (INT32 index = 0; index < sample_count; ++index)
            GetCompressedSample(SampleTable[index], index);
    }
    CompressedSampleTable.SetItemCount(0);
    ItIsCompressed = false;
}

template <typename VALUE>
void MATH_SAMPLED_CURVE_OF_<VALUE>::GetCompressedSample(VALUE &value, INT32 sample_index) const
{
    bool it_is_decoded = false;
    if constexpr (std::is_same_v<VALUE, MATH_VECTOR_3>)
        it_is_decoded = MATH_SAMPLED_CURVE::DecodeVectorSample(value, CompressedSampleTable, sample_index);
    else if constexpr (std::is_same_v<VALUE, MATH_ROTATION>)
        it_is_decoded = MATH_SAMPLED_CURVE::DecodeRotationSample(value, CompressedSampleTable, sample_index);
    if (!it_is_decoded)
        MATH_SAMPLED_CURVE::ReportShortTable();
}

namespace MATH_SAMPLED_CURVE
{
// The type of a sampled curve instance: a curve read from a stream is cleaned as Compress does
// (the Euler-marked samples of a plain rotation curve become rotations).
template <typename CURVE> class MATH_SAMPLED_CURVE_TYPE_OF_ : public META_CLASS_TYPE_OF_<CURVE>
{
public:
    void EndSerialize(void *address) const override { static_cast<CURVE *>(address)->Compress(); }
};
} // namespace MATH_SAMPLED_CURVE

template <typename VALUE> META_TYPE *MATH_SAMPLED_CURVE_OF_<VALUE>::GetStaticMetaType()
{
    static META_TYPE_REF type_slot;
    return BuildClassMetaType<MATH_SAMPLED_CURVE_OF_,
                              MATH_SAMPLED_CURVE::MATH_SAMPLED_CURVE_TYPE_OF_<MATH_SAMPLED_CURVE_OF_>>(
        type_slot, true);
}

template <typename VALUE> void MATH_SAMPLED_CURVE_OF_<VALUE>::DefineMetaType(META_TYPE &type)
{
    DefineGenericMetaType(type, "MATH_SAMPLED_CURVE_OF_", INT32(sizeof(MATH_SAMPLED_CURVE_OF_)),
                          {GetStaticMetaTypeOf<VALUE>()});
    type.AddAncestor(0, MATH_CURVE_OF_<VALUE>::GetStaticMetaType());
}

template <typename VALUE> void MATH_SAMPLED_CURVE_OF_<VALUE>::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("SampleTable", META_FIELD_OFFSET(MATH_SAMPLED_CURVE_OF_, SampleTable),
                      GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<VALUE>>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SampleDuration", META_FIELD_OFFSET(MATH_SAMPLED_CURVE_OF_, SampleDuration),
                      PRIMITIVE_TIME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItIsCompressed", META_FIELD_OFFSET(MATH_SAMPLED_CURVE_OF_, ItIsCompressed),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute(
        "CompressedSampleTable", META_FIELD_OFFSET(MATH_SAMPLED_CURVE_OF_, CompressedSampleTable),
        PRIMITIVE_UINT8_ARRAY::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
