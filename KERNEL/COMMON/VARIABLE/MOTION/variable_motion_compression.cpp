/*
 * Reads, writes, checks and serialises the packed record of a motion. A single word table holds
 * the curve headers, then two descriptors of three words for each component, then the sample bits
 * in time order, where the first sample of each sequence is a primary and the others are
 * residuals. The three sizing methods build that table from front to back, so curves come before
 * components and components before bits. Decoding finds the primaries around a sample, draws the
 * line between them and adds the residual. Sizing, bit writes, swapping and loading renew the
 * change stamp, by which decoded copies can be told to be out of date. A loaded record has its
 * names mapped to fields and is then checked as a whole.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compression.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <atomic>
#include <cmath>

namespace
{
// The largest total bit count a record may hold: every position stays a 32-bit integer.
constexpr INT64 MAXIMUM_TOTAL_BIT_COUNT = 0x7FFFFF00;

// The number of primary samples of n samples in sequences of s: ceil(n / s).
INT64 GetPrimarySampleCount(INT64 sample_count, INT64 sequence_sample_count)
{
    // 10 samples in sequences of 4 give (10 + 3) / 4 = 3 primaries: samples 0, 4 and 8. No samples
    // give none.
    return (sample_count + sequence_sample_count - 1) / sequence_sample_count;
}

// Tells whether a descriptor's field lies inside a record of the given bits.
bool FitsRecord(const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &descriptor, INT32 record_bit_count)
{
    // The six bits of a stored bit count can hold up to 63, so the upper bound has to be tested.
    // The sum is taken in 64 bits, where a large offset cannot overflow it.
    return descriptor.BitCount >= 0 &&
           descriptor.BitCount <= VARIABLE_MOTION_COMPONENT_DESCRIPTOR::MAXIMUM_BIT_COUNT &&
           descriptor.BitOffset >= 0 && INT64(descriptor.BitOffset) + descriptor.BitCount <= record_bit_count;
}
} // namespace

// One counter serves all records, so two records never draw the same value. It is atomic, so
// threads may draw at once, and the first value drawn is 1.
UINT64 VARIABLE_MOTION_COMPRESSION::CHANGE_STAMP::GetNextValue()
{
    static std::atomic<UINT64> count(0);
    return ++count;
}

// The kind is not stored in the record but looked up through the field identifier, so the headers
// must hold identifiers of the running process before this is asked.
INT32 VARIABLE_MOTION_COMPRESSION::GetCurveValueKind(INT32 curve_index) const
{
    return VARIABLE_STACK_TABLE::GetEntryValueKind(GetCurveFieldIdentifier(curve_index));
}

// Reads a field of up to 32 bits, lowest bit first, at a position counted from the first sample
// bit. The field may straddle two words but no more.
UINT32 VARIABLE_MOTION_COMPRESSION::ReadBits(INT32 position, INT32 bit_count) const
{
    const UINT32 *words = &BitPackTable[GetBitWordIndex()];
    const INT32 word_index = position >> 5;
    const INT32 shift = position & 31;
    UINT64 field = UINT64(words[word_index]) >> shift;
    // The next word is touched only when the field reaches into it, so a field ending in the
    // table's last word reads nothing beyond. For position 30 and 5 bits, two bits come from this
    // word and three from the next, moved up by 2.
    if (shift + bit_count > 32)
        field |= UINT64(words[word_index + 1]) << (32 - shift);
    // Built in 64 bits because a field may have 32 bits, and shifting a 32-bit one by 32 is
    // undefined.
    const UINT64 mask = (UINT64(1) << bit_count) - 1u;
    return UINT32(field & mask);
}

// Replaces just the bits of the field and leaves its neighbours alone, so components can be
// written in whatever order the caller likes.
void VARIABLE_MOTION_COMPRESSION::WriteBits(UINT32 value, INT32 position, INT32 bit_count)
{
    UINT32 *words = &BitPackTable[GetBitWordIndex()];
    const INT32 word_index = position >> 5;
    const INT32 shift = position & 31;
    // The shift is at most 31 and the field at most 32 bits, so the mask fits in 64. Position 30
    // with 5 bits covers bits 30 and 31 of this word and, as a high mask of 7, the lowest three of
    // the next.
    const UINT64 mask = ((UINT64(1) << bit_count) - 1u) << shift;
    // Masking cuts off bits of the value above the field's width, which would otherwise spill into
    // the following field.
    const UINT64 field = (UINT64(value) << shift) & mask;
    words[word_index] = UINT32((UINT64(words[word_index]) & ~mask) | field);
    if (shift + bit_count > 32)
    {
        const UINT32 high_mask = UINT32(mask >> 32);
        words[word_index + 1] = (words[word_index + 1] & ~high_mask) | UINT32(field >> 32);
    }
    ChangeStamp.Renew();
}

REAL32
VARIABLE_MOTION_COMPRESSION::ReadComponent(INT32 position,
                                           const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &descriptor) const
{
    // A component of 0 bits has nothing stored, so the position is not looked at and each sample
    // gets the same value.
    if (descriptor.BitCount == 0)
        return descriptor.Minimum;
    const UINT32 field = ReadBits(position, descriptor.BitCount);
    // At the full 32 bits the field is the float itself, and the minimum and step take no part.
    if (descriptor.BitCount == VARIABLE_MOTION_COMPONENT_DESCRIPTOR::MAXIMUM_BIT_COUNT)
        return std::bit_cast<REAL32>(field);
    return descriptor.Dequantize(field);
}

void VARIABLE_MOTION_COMPRESSION::WriteComponent(REAL32 value, INT32 position,
                                                 const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &descriptor)
{
    // Nothing is written, and the value passed in is lost: reading answers the minimum.
    if (descriptor.BitCount == 0)
        return;
    if (descriptor.BitCount == VARIABLE_MOTION_COMPONENT_DESCRIPTOR::MAXIMUM_BIT_COUNT)
    {
        WriteBits(std::bit_cast<UINT32>(value), position, descriptor.BitCount);
        return;
    }
    // Values outside the range are clamped to its ends, and the step count is truncated, not
    // rounded. With minimum -1, step 0.5 and 3 bits, 0.7 gives 3.4 steps, is stored as 3 and reads
    // back as 0.5.
    WriteBits(descriptor.Quantize(value, descriptor.GetStepCountLimit()), position, descriptor.BitCount);
}

// Holds only for the first sample of a sequence. With sequences of 4, primaries of 40 bits and
// secondaries of 10, sample 8 follows 2 primaries and 6 secondaries and starts at bit 80 + 60 =
// 140.
INT32 VARIABLE_MOTION_COMPRESSION::GetPrimarySamplePosition(INT32 sample_index) const
{
    const INT32 primary_count = sample_index / SequenceSampleCount;
    return primary_count * PrimarySampleBitCount + (sample_index - primary_count) * SecondarySampleBitCount;
}

// Holds only for a sample that is not a primary: the added 1 counts the primary of the sample's
// own sequence, which lies before it. In sequences of 4 with 40 and 10 bits, sample 6 follows 2
// primaries and 4 secondaries and starts at bit 120.
INT32 VARIABLE_MOTION_COMPRESSION::GetSecondarySamplePosition(INT32 sample_index) const
{
    const INT32 primary_count = sample_index / SequenceSampleCount + 1;
    return primary_count * PrimarySampleBitCount + (sample_index - primary_count) * SecondarySampleBitCount;
}

// Answers true for a secondary sample and false for a primary, from the arguments alone. Packing
// and decoding both take their keys from here, which keeps their lines the same.
bool VARIABLE_MOTION_COMPRESSION::GetSampleKeys(INT32 &primary_index, INT32 &next_index, REAL32 &fraction,
                                                INT32 sample_index, INT32 sample_count,
                                                INT32 sequence_sample_count)
{
    primary_index = sequence_sample_count * (sample_index / sequence_sample_count);
    next_index = primary_index;
    fraction = 0.0f;
    if (primary_index == sample_index)
        return false;
    // In the last sequence no primary follows, so next stays equal to the primary and the line is
    // flat; it does not wrap to the first sample, even for a cycling motion. Sample 7 of 10 in
    // sequences of 4 gets keys 4 and 8 with fraction 0.75.
    if (primary_index + sequence_sample_count < sample_count)
    {
        next_index = primary_index + sequence_sample_count;
        fraction = REAL32(sample_index - primary_index) / REAL32(sequence_sample_count);
    }
    return true;
}

REAL32 VARIABLE_MOTION_COMPRESSION::DecodeComponent(INT32 component, INT32 sample_index) const
{
    REAL32 value = 0.0f;
    DecodeComponents(&value, component, 1, sample_index);
    return value;
}

// Decodes neighbouring components of one sample. They share the keys and the sample positions,
// which are therefore worked out once; only the bit offsets differ from component to component.
void VARIABLE_MOTION_COMPRESSION::DecodeComponents(REAL32 *value_array, INT32 first_component, INT32 count,
                                                   INT32 sample_index) const
{
    INT32 primary_index = 0;
    INT32 next_index = 0;
    REAL32 fraction = 0.0f;
    const bool it_is_secondary = GetSampleKeys(primary_index, next_index, fraction, sample_index);
    const bool it_has_next = it_is_secondary && next_index != primary_index;
    const INT32 primary_position = GetPrimarySamplePosition(primary_index);
    // The zeros here and below are only fillers: the flags that choose them also keep the
    // positions from being read.
    const INT32 next_position = it_has_next ? GetPrimarySamplePosition(next_index) : 0;
    const INT32 secondary_position = it_is_secondary ? GetSecondarySamplePosition(sample_index) : 0;
    for (INT32 index = 0; index < count; ++index)
    {
        const INT32 component = first_component + index;
        const VARIABLE_MOTION_COMPONENT_DESCRIPTOR primary = GetPrimaryDescriptor(component);
        REAL32 value = ReadComponent(primary_position + primary.BitOffset, primary);
        // The blend has the same form as the one PackComponent subtracts when packing. Changing
        // one without the other would shift every residual.
        if (it_has_next)
            value = value + (ReadComponent(next_position + primary.BitOffset, primary) - value) * fraction;
        if (it_is_secondary)
        {
            const VARIABLE_MOTION_COMPONENT_DESCRIPTOR secondary = GetSecondaryDescriptor(component);
            value = value + ReadComponent(secondary_position + secondary.BitOffset, secondary);
        }
        value_array[index] = value;
    }
}

// Counts the sample bits only, without headers and descriptors, and adds them up from the
// descriptors instead of the record's two sample sizes.
INT32 VARIABLE_MOTION_COMPRESSION::GetTotalBitCount() const
{
    const INT64 primary_count = GetPrimarySampleCount(SampleCount, SequenceSampleCount);
    INT64 bit_count = 0;
    for (INT32 component = 0; component < ComponentCount; ++component)
        bit_count += (SampleCount - primary_count) * GetSecondaryDescriptor(component).BitCount +
                     primary_count * GetPrimaryDescriptor(component).BitCount;
    return INT32(bit_count);
}

// The component's share of GetTotalBitCount. 10 samples in sequences of 4, with 12 primary and 5
// secondary bits, take 7 x 5 + 3 x 12 = 71 bits.
INT32 VARIABLE_MOTION_COMPRESSION::GetComponentBitCount(INT32 component) const
{
    const INT32 primary_count = INT32(GetPrimarySampleCount(SampleCount, SequenceSampleCount));
    return (SampleCount - primary_count) * GetSecondaryDescriptor(component).BitCount +
           primary_count * GetPrimaryDescriptor(component).BitCount;
}

// Starts a new layout: the table shrinks or grows to the headers alone, so descriptors and sample
// bits must be sized again afterwards.
void VARIABLE_MOTION_COMPRESSION::SetCurveCount(INT32 count)
{
    CurveCount = count;
    ComponentCount = 0;
    BitPackTable.SetItemCount(count);
    for (INT32 curve_index = 0; curve_index < count; ++curve_index)
        BitPackTable[curve_index] = FIELD_IDENTIFIER_MASK;
    ChangeStamp.Renew();
}

// Needs the curve count to be set, as the descriptors begin right after the headers. Sample bits
// must be sized again after it.
void VARIABLE_MOTION_COMPRESSION::SetComponentCount(INT32 count)
{
    ComponentCount = count;
    // Six words for each component: three for its primary descriptor and three for its secondary
    // one.
    BitPackTable.SetItemCount(CurveCount + 6 * count);
    // A cleared descriptor has 0 bits and minimum 0, so until it is filled in the component
    // decodes to 0.
    for (INT32 index = CurveCount; index < BitPackTable.GetItemCount(); ++index)
        BitPackTable[index] = 0;
    ChangeStamp.Renew();
}

// Comes last of the three sizing calls, since the first sample word depends on the curve and
// component counts.
void VARIABLE_MOTION_COMPRESSION::SetBitCount(INT32 bit_count)
{
    const INT32 old_count = BitPackTable.GetItemCount();
    // Rounded up to whole words: 33 bits take (33 + 31) / 32 = 2.
    BitPackTable.SetItemCount(GetBitWordIndex() + (bit_count + 31) / 32);
    // Only words added by this call are cleared. Those that were already there are left alone,
    // which is why Compress clears the whole bit area itself.
    for (INT32 index = old_count; index < BitPackTable.GetItemCount(); ++index)
        BitPackTable[index] = 0;
    ChangeStamp.Renew();
}

// Rearranges packed parts inside words and does not reverse bytes: the two halves of each header
// change places, and the third word of each descriptor is rotated. Minimum, step and sample bits
// stay as they are.
void VARIABLE_MOTION_COMPRESSION::SwapByteOrder()
{
    for (INT32 curve_index = 0; curve_index < CurveCount; ++curve_index)
    {
        const UINT32 header = BitPackTable[curve_index];
        BitPackTable[curve_index] = (header << 16) | (header >> 16);
    }
    for (INT32 descriptor_index = 0; descriptor_index < 2 * ComponentCount; ++descriptor_index)
    {
        UINT32 &word = BitPackTable[GetPrimaryDescriptorWordIndex() + 3 * descriptor_index + 2];
        // Rotating right by 6 moves the bit count from the lowest six bits to the highest and the
        // offset down to bit 0. A count of 12 with offset 40 ends as 40 in the low bits and 12 in
        // the top six. A second call does not undo this, as it rotates by 6 again.
        word = (word >> 6) | (word << 26);
    }
    ChangeStamp.Renew();
}

// The order of the tests matters: each one makes the reads and divisions of the later ones
// possible, so a new test belongs after those it relies on.
bool VARIABLE_MOTION_COMPRESSION::IsConsistent() const
{
    if (SampleCount < 0 || CurveCount < 0 || ComponentCount < 0 || SequenceSampleCount < 1 ||
        PrimarySampleBitCount < 0 || SecondarySampleBitCount < 0)
        return false;
    // An empty record may carry any duration. The finite test is needed beside the sign test,
    // because infinity is also greater than zero.
    if (SampleCount > 0 &&
        !(std::isfinite(SampleDuration.GetSecondCount()) && SampleDuration.GetSecondCount() > 0.0f))
        return false;
    if (CurveCount > 0 && SampleCount == 0)
        return false;
    // Proves that headers and descriptors lie inside the table before the loops below read them;
    // in 64 bits, because six times a large count would overflow 32.
    const INT64 bit_word_index = INT64(CurveCount) + 6 * INT64(ComponentCount);
    if (bit_word_index > BitPackTable.GetItemCount())
        return false;
    for (INT32 curve_index = 0; curve_index < CurveCount; ++curve_index)
    {
        // The kind found for the field decides how many components the curve will read, and all of
        // them must have descriptors.
        if (INT64(GetCurveFirstComponent(curve_index)) + GetValueRealCount(GetCurveValueKind(curve_index)) >
            ComponentCount)
            return false;
    }
    for (INT32 component = 0; component < ComponentCount; ++component)
    {
        if (!FitsRecord(GetPrimaryDescriptor(component), PrimarySampleBitCount) ||
            !FitsRecord(GetSecondaryDescriptor(component), SecondarySampleBitCount))
            return false;
    }
    // Measured with the two sample sizes, since positions advance by those and not by the sum of
    // the descriptors' bits. The sample count is split between the two products, so their sum
    // stays within 64 bits.
    const INT64 primary_count = GetPrimarySampleCount(SampleCount, SequenceSampleCount);
    const INT64 total_bit_count = primary_count * PrimarySampleBitCount +
                                  (SampleCount - primary_count) * INT64(SecondarySampleBitCount);
    return total_bit_count <= MAXIMUM_TOTAL_BIT_COUNT &&
           total_bit_count <= 32 * (BitPackTable.GetItemCount() - bit_word_index);
}

void VARIABLE_MOTION_COMPRESSION::Reset()
{
    *this = VARIABLE_MOTION_COMPRESSION();
    BitPackTable.SetItemCount(0);
}

void VARIABLE_MOTION_COMPRESSION::Dump(INT32 uncompressed_bit_count) const
{
    const INT32 total_bit_count = GetTotalBitCount();
    // The ratio is the caller's uncompressed size over the packed one, so 3200 bits packed into
    // 800 print as 4. The division is done in floats, so a total of 0 does not trap.
    LogFormat("SampleDuration=%f SampleCount=%d SequenceSampleCount=%d BitCount=%d/%d, Ratio=%f\n",
              double(SampleDuration.GetSecondCount()), SampleCount, SequenceSampleCount, total_bit_count,
              uncompressed_bit_count, double(REAL32(uncompressed_bit_count) / REAL32(total_bit_count)));
    for (INT32 curve_index = 0; curve_index < CurveCount; ++curve_index)
    {
        const char *name = VARIABLE_STACK_TABLE::GetEntryNameCharacters(GetCurveFieldIdentifier(curve_index));
        const INT32 first = GetCurveFirstComponent(curve_index);
        const INT32 count = GetValueRealCount(GetCurveValueKind(curve_index));
        for (INT32 index = 0; index < count; ++index)
        {
            const VARIABLE_MOTION_COMPONENT_DESCRIPTOR primary = GetPrimaryDescriptor(first + index);
            const VARIABLE_MOTION_COMPONENT_DESCRIPTOR secondary = GetSecondaryDescriptor(first + index);
            // In sequences of one there are no residuals, so the secondary figures are left out.
            // What is printed as precision is the step.
            if (SequenceSampleCount == 1)
                LogFormat("    Curve %s[%d] : MinimumComponent=%f Precision=%f BitCount=%d\n", name, index,
                          double(primary.Minimum), double(primary.Step), primary.BitCount);
            else
                LogFormat("    Curve %s[%d] : MinimumComponent=%f/%f Precision=%f/%f BitCount=%d/%d\n", name,
                          index, double(primary.Minimum), double(secondary.Minimum), double(primary.Step),
                          double(secondary.Step), primary.BitCount, secondary.BitCount);
        }
    }
}

// Names travel with the record because a field identifier has meaning only in the running process.
// Writing turns identifiers into names, and reading looks the names up again and overwrites the
// stored identifiers.
void VARIABLE_MOTION_COMPRESSION::SerializeCurveNames(META_STREAM &stream)
{
    for (INT32 curve_index = 0; curve_index < CurveCount && !IsErrorPending(); ++curve_index)
    {
        if (stream.ItIsOutput())
        {
            stream.WriteName(
                VARIABLE_STACK_TABLE::GetEntryNameCharacters(GetCurveFieldIdentifier(curve_index)));
            continue;
        }
        META_TEXT name;
        stream.ReadName(name);
        if (IsErrorPending())
            return;
        const UINT16 identifier = name.GetCharacterCount() == 0
                                      ? UINT16(FIELD_IDENTIFIER_MASK)
                                      : VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(
                                            PRIMITIVE_NAME(name.GetCharacters()));
        // Only the identifier bits are replaced; the rest of the header, which came with the
        // table, is kept.
        SetCurveHeader(curve_index, (GetCurveHeader(curve_index) & ~FIELD_IDENTIFIER_MASK) | identifier);
    }
}

// Streams the whole table, headers and descriptors included, as a count followed by items of 4
// bytes.
void VARIABLE_MOTION_COMPRESSION::SerializeBitPackTable(META_STREAM &stream)
{
    const INT32 count = SerializeItemCount(stream, BitPackTable.GetItemCount(), 4);
    // A negative count stops here with the table untouched.
    if (count < 0)
        return;
    // The array must have its full size before the bytes are read straight into its items.
    if (stream.ItIsInput())
        BitPackTable.SetItemCount(count);
    if (count > 0)
        SerializeItemBytes(stream, BitPackTable.GetItemArray(), count, 4);
    // The items were filled without WriteBits, so the stamp has to be renewed here.
    if (stream.ItIsInput())
        ChangeStamp.Renew();
}

// One sequence of calls serves reading and writing, so its order is the stored format: changing it
// would make existing data unreadable. CompressionLevel is not part of it.
void VARIABLE_MOTION_COMPRESSION::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsInput())
        Reset();
    SampleDuration.Serialize(stream);
    // The counts pass through as unsigned words, so a stored value above 0x7FFFFFFF shows up as a
    // negative count, which the tests after loading refuse.
    stream.SerializeUInt32(&SampleCount);
    stream.SerializeUInt32(&CurveCount);
    stream.SerializeUInt32(&ComponentCount);
    stream.SerializeUInt32(&SequenceSampleCount);
    stream.SerializeUInt32(&PrimarySampleBitCount);
    stream.SerializeUInt32(&SecondarySampleBitCount);
    SerializeBitPackTable(stream);
    if (IsErrorPending())
        return;
    // The headers must be readable before the names are mapped into them.
    if (stream.ItIsInput() && (CurveCount < 0 || CurveCount > BitPackTable.GetItemCount()))
    {
        Reset();
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad motion record");
        return;
    }
    SerializeCurveNames(stream);
    if (stream.ItIsOutput() || IsErrorPending())
        return;
    // Can only be judged once the names are mapped: the number of reals of each curve comes from
    // the kind its field has in this process, and a field needing more components than the record
    // holds makes it fail.
    if (!IsConsistent())
    {
        // The refused record is emptied before the error is raised, so no caller can decode from
        // it.
        Reset();
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad motion record");
    }
}

META_DEFINE_CLASS_BUILDER(VARIABLE_MOTION_COMPRESSION)

void VARIABLE_MOTION_COMPRESSION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_MOTION_COMPRESSION", sizeof(VARIABLE_MOTION_COMPRESSION), nullptr);
}

// Describes the members by name and offset to the meta system. The change stamp is not listed: its
// values are drawn from a counter of the running process and would mean nothing once stored.
void VARIABLE_MOTION_COMPRESSION::RegisterMetaMembers(META_TYPE &type)
{
    META_TYPE *integer_type = GetStaticMetaTypeOf<INT32>();
    type.AddAttribute("CompressionLevel", META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, CompressionLevel),
                      integer_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SampleDuration", META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, SampleDuration),
                      PRIMITIVE_TIME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SampleCount", META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, SampleCount),
                      integer_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CurveCount", META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, CurveCount), integer_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ComponentCount", META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, ComponentCount),
                      integer_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SequenceSampleCount",
                      META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, SequenceSampleCount), integer_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PrimarySampleBitCount",
                      META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, PrimarySampleBitCount), integer_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SecondarySampleBitCount",
                      META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, SecondarySampleBitCount), integer_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("BitPackTable", META_FIELD_OFFSET(VARIABLE_MOTION_COMPRESSION, BitPackTable),
                      PRIMITIVE_UINT32_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
