#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_component_descriptor.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compression_level.h"

class META_STREAM;

// The bit-packed curves of a motion. One word table holds, in order: a header word per curve
// (bits 0-15 the field identifier, bits 16-31 the curve's first component), a primary and a
// secondary descriptor per component, and the sample records. Every SequenceSampleCount-th
// sample is primary, stored absolutely; the others are secondary, stored as the residual
// against the line between their two decoded primaries. Stream bit k is bit k mod 32 of packed
// word k / 32; a field's least significant bit comes first.
class VARIABLE_MOTION_COMPRESSION
{
public:
    static constexpr UINT32 FIELD_IDENTIFIER_MASK = 0x0000FFFFu;

    INT32 CompressionLevel = VARIABLE_MOTION_COMPRESSION_LEVEL_Raw;
    PRIMITIVE_TIME SampleDuration;
    INT32 SampleCount = 0;
    // Always one descriptor set; never stored.
    INT32 DescriptorSetCount = 1;
    INT32 DescriptorSetSampleCount = 0;
    INT32 CurveCount = 0;
    INT32 ComponentCount = 0;
    INT32 SequenceSampleCount = 1;
    INT32 PrimarySampleBitCount = 0;
    INT32 SecondarySampleBitCount = 0;
    PRIMITIVE_UINT32_ARRAY BitPackTable;

    // Level 0, no sample, no curve, sequences of 1.
    VARIABLE_MOTION_COMPRESSION() = default;

    // Returns a number no other record holds, renewed by every change the record's operations
    // make, by a copy and by a read.
    UINT64 GetChangeStamp() const { return ChangeStamp.Value; }

    // Sections of the table, in words; they follow from the curve and component counts.
    INT32 GetPrimaryDescriptorWordIndex() const { return CurveCount; }
    INT32 GetSecondaryDescriptorWordIndex() const { return CurveCount + 3 * ComponentCount; }
    INT32 GetBitWordIndex() const { return CurveCount + 6 * ComponentCount; }

    // Curve headers.
    // Returns the header word of a curve.
    UINT32 GetCurveHeader(INT32 curve_index) const { return BitPackTable[curve_index]; }
    // Replaces the header word of a curve.
    void SetCurveHeader(INT32 curve_index, UINT32 header)
    {
        BitPackTable[curve_index] = header;
        ChangeStamp.Renew();
    }
    // Returns the field identifier in the low 16 bits of the curve's header.
    UINT16 GetCurveFieldIdentifier(INT32 curve_index) const
    {
        return UINT16(BitPackTable[curve_index] & FIELD_IDENTIFIER_MASK);
    }
    // Returns the global index of the curve's first component, in the high 16 bits.
    INT32 GetCurveFirstComponent(INT32 curve_index) const { return INT32(BitPackTable[curve_index] >> 16); }
    // Returns the value kind of the curve's field, -1 for a field the stack table lacks.
    INT32 GetCurveValueKind(INT32 curve_index) const;

    // Descriptors.
    // Returns the primary descriptor of a global component.
    VARIABLE_MOTION_COMPONENT_DESCRIPTOR GetPrimaryDescriptor(INT32 component) const
    {
        return VARIABLE_MOTION_COMPONENT_DESCRIPTOR::FromWords(
            &BitPackTable[GetPrimaryDescriptorWordIndex()] + 3 * component);
    }
    // Returns the secondary descriptor of a global component.
    VARIABLE_MOTION_COMPONENT_DESCRIPTOR GetSecondaryDescriptor(INT32 component) const
    {
        return VARIABLE_MOTION_COMPONENT_DESCRIPTOR::FromWords(
            &BitPackTable[GetSecondaryDescriptorWordIndex()] + 3 * component);
    }
    // Replaces the primary descriptor of a global component.
    void SetPrimaryDescriptor(INT32 component, const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &descriptor)
    {
        descriptor.ToWords(&BitPackTable[GetPrimaryDescriptorWordIndex()] + 3 * component);
        ChangeStamp.Renew();
    }
    // Replaces the secondary descriptor of a global component.
    void SetSecondaryDescriptor(INT32 component, const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &descriptor)
    {
        descriptor.ToWords(&BitPackTable[GetSecondaryDescriptorWordIndex()] + 3 * component);
        ChangeStamp.Renew();
    }

    // Bits and samples.
    // Reads a component at the stream position: the minimum for 0 bits, the float itself for
    // 32, else minimum + step x the unsigned field.
    REAL32 ReadComponent(INT32 position, const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &descriptor) const;
    // Writes a component at the stream position, quantised by the descriptor (0 below the
    // minimum, at most 2^b - 1); nothing for 0 bits; every other bit stays.
    void WriteComponent(REAL32 value, INT32 position, const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &descriptor);
    // Returns the stream position where the record of a primary sample begins.
    INT32 GetPrimarySamplePosition(INT32 sample_index) const;
    // Returns the stream position where the record of a secondary sample begins.
    INT32 GetSecondarySamplePosition(INT32 sample_index) const;
    // Returns, for a sample, the primary before it, the primary after it and the fraction
    // between them; true for a secondary sample. A secondary sample with no primary after it
    // has next = primary and fraction 0.
    bool GetSampleKeys(INT32 &primary_index, INT32 &next_index, REAL32 &fraction, INT32 sample_index) const
    {
        return GetSampleKeys(primary_index, next_index, fraction, sample_index, SampleCount,
                             SequenceSampleCount);
    }
    // The same for any sample count and sequence length.
    static bool GetSampleKeys(INT32 &primary_index, INT32 &next_index, REAL32 &fraction, INT32 sample_index,
                              INT32 sample_count, INT32 sequence_sample_count);
    // Decodes a global component of a sample: the primary, the line towards the next primary
    // and the residual.
    REAL32 DecodeComponent(INT32 component, INT32 sample_index) const;
    // Decodes count consecutive global components of a sample into the values, as
    // DecodeComponent does each, the sample's keys and record positions worked out once.
    void DecodeComponents(REAL32 *value_array, INT32 first_component, INT32 count, INT32 sample_index) const;

    // Sizes.
    // Returns the bits of all sample records: over the components, P primaries of their primary
    // bits and N - P secondaries of their secondary bits, P = ceil(N / S).
    INT32 GetTotalBitCount() const;
    // Returns the bits of one global component over all samples.
    INT32 GetComponentBitCount(INT32 component) const;
    // Sets the curve count and sizes the table to the headers alone, each identifier 0xFFFF and
    // first component 0.
    void SetCurveCount(INT32 count);
    // Sets the component count and sizes the table to the headers and both descriptor tables,
    // cleared to zero.
    void SetComponentCount(INT32 count);
    // Sizes the table to the headers, the descriptors and the words of the bits; new words are
    // zero.
    void SetBitCount(INT32 bit_count);
    // Turns the table into the layout of a platform of the other byte order: the halves of every
    // header swapped, word 2 of every descriptor rotated right by 6 bits.
    void SwapByteOrder();

    // Tells whether every position the record can read lies inside its table: the counts are
    // not negative, each curve's components and each descriptor's bits fit their records, and
    // the table holds the headers, the descriptors and the bits of every sample.
    bool IsConsistent() const;
    // Empties the record back to its defaults.
    void Reset();

    // Logs the sample duration and count, the sequence length, the total and given bit counts
    // and their ratio, then a line per component with its descriptors.
    void Dump(INT32 uncompressed_bit_count) const;

    // Writes or reads the stored form: the sample duration (milliseconds), the sample, curve,
    // component and sequence counts, the two record bit counts, the word table, then the name
    // of each curve's field. Reading turns each name into this process's identifier and
    // refuses a record whose positions pass its table ("bad motion record"), leaving it empty.
    void Serialize(META_STREAM &stream);
    // Writes the name of each curve's field, or reads the names and puts this process's
    // identifier of each into the low 16 bits of its header (an empty name gives 0xFFFF).
    void SerializeCurveNames(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds CompressionLevel, SampleDuration, SampleCount, CurveCount, ComponentCount,
    // SequenceSampleCount, PrimarySampleBitCount, SecondarySampleBitCount and BitPackTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // A number taken from one process-wide count; a copy takes a new one.
    struct CHANGE_STAMP
    {
        UINT64 Value = GetNextValue();

        CHANGE_STAMP() = default;
        CHANGE_STAMP(const CHANGE_STAMP &) {}
        CHANGE_STAMP &operator=(const CHANGE_STAMP &)
        {
            Renew();
            return *this;
        }
        // Takes a new number.
        void Renew() { Value = GetNextValue(); }
        // Returns the next number of the count.
        static UINT64 GetNextValue();
    };

    CHANGE_STAMP ChangeStamp;

    // Reads the b-bit unsigned field at the stream position.
    UINT32 ReadBits(INT32 position, INT32 bit_count) const;
    // Writes the b-bit unsigned field at the stream position.
    void WriteBits(UINT32 value, INT32 position, INT32 bit_count);
    // Writes or reads the word table: its 32-bit word count, then the words.
    void SerializeBitPackTable(META_STREAM &stream);
};
