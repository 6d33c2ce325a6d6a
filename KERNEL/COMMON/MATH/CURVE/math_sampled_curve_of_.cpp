/*
 * Packs the samples of vector and rotation curves into byte tables, decodes single samples from
 * them, and supplies the interpolation and range steps for the five value types instantiated here.
 * CompressCurve expands the curve, has a local table filled, logs the ratio and only then puts the
 * table in place of the plain samples. Both compressors take sample 0 as the base, store a key at
 * the start of each later sequence and code the other samples against their key. They decode each
 * sample after the base as soon as it is written, so encoder and decoder must change together.
 */
#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.inl"

#include "KERNEL/COMMON/MATH/math_rotor.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/MATH/math_vector_sample_word.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace
{
// The path the compression checks report.
constexpr const char *CURVE_SOURCE_PATH = "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_";
// The largest sample count a table holds: its first byte carries the count too.
constexpr INT32 MAXIMUM_COMPRESSED_SAMPLE_COUNT = 255;
// π/96, the step range of a delta word with range bit 0; the word reaches twice as far.
constexpr REAL32 DELTA_STEP_ANGLE = 0.032724924f;
// Offsets of the compressed tables.
constexpr INT32 SAMPLE_COUNT_OFFSET = 4;
constexpr INT32 SEQUENCE_SAMPLE_COUNT_OFFSET = 8;
constexpr INT32 BASE_OFFSET = 12;
constexpr INT32 VECTOR_OFFSET_OFFSET = 24;
constexpr INT32 VECTOR_SEQUENCE_OFFSET = 36;
constexpr INT32 ROTATION_SEQUENCE_OFFSET = 20;

// Returns the address of byte_count bytes of the table at the offset, null when the table is
// too short.
const UINT8 *GetTableBytes(const PRIMITIVE_UINT8_ARRAY &table, INT64 offset, INT32 byte_count)
{
    // The sum is formed in 64 bits, so a large offset is compared as it is instead of wrapping to
    // a small one. An end equal to the item count still fits: bytes 20 to 23 of a 24-byte table
    // are given.
    if (offset < 0 || offset + byte_count > table.GetItemCount())
        return nullptr;
    return table.GetItemArray() + offset;
}

// Puts the word together low byte first, whatever the byte order of the host and without needing
// an aligned address. In a rotation table with K = 4, sequence 1 starts at 20 + 2 · 5 = 30, which
// is no multiple of 4.
UINT32 ReadWord(const UINT8 *bytes)
{
    return UINT32(bytes[0]) | UINT32(bytes[1]) << 8 | UINT32(bytes[2]) << 16 | UINT32(bytes[3]) << 24;
}

REAL32 ReadReal(const UINT8 *bytes)
{
    return std::bit_cast<REAL32>(ReadWord(bytes));
}

MATH_VECTOR_3 ReadVector(const UINT8 *bytes)
{
    return {ReadReal(bytes), ReadReal(bytes + 4), ReadReal(bytes + 8)};
}

void WriteWord(UINT8 *bytes, UINT32 word)
{
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        bytes[byte_index] = UINT8(word >> (8 * byte_index));
}

void WriteVector(UINT8 *bytes, const MATH_VECTOR_3 &vector)
{
    WriteWord(bytes, std::bit_cast<UINT32>(vector.X));
    WriteWord(bytes + 4, std::bit_cast<UINT32>(vector.Y));
    WriteWord(bytes + 8, std::bit_cast<UINT32>(vector.Z));
}

// The header the decoders read: N and K, and whether the table holds them and the base.
struct COMPRESSED_HEADER
{
    INT32 SampleCount;
    INT32 SequenceSampleCount;
};

bool ReadHeader(COMPRESSED_HEADER &header, const PRIMITIVE_UINT8_ARRAY &table)
{
    // The 24 bytes asked for end with the base, so the decoders read the base after a true answer
    // without another check. The smallest rotation table, one sample with K = 1, is exactly 20 + 2
    // · 2 = 24 bytes long.
    const UINT8 *bytes = GetTableBytes(table, 0, BASE_OFFSET + 12);
    if (bytes == nullptr)
        return false;
    // N comes from the word at 4, not from byte 0. Both counts are passed on as they stand, so the
    // decoders compare the index with N and test K themselves before dividing by it.
    header.SampleCount = INT32(ReadWord(bytes + SAMPLE_COUNT_OFFSET));
    header.SequenceSampleCount = INT32(ReadWord(bytes + SEQUENCE_SAMPLE_COUNT_OFFSET));
    return true;
}

} // namespace

namespace MATH_SAMPLED_CURVE
{
// Reports a table too short for what its header announces.
void ReportShortTable()
{
    PRIMITIVE_AbortInFile(CURVE_SOURCE_PATH, __LINE__, "can't validate the compressed sample table's size");
}

// Adds up the base, the key of the sequence and the value of the sample word; false, with the
// value unwritten, when the table ends too early. With K = 4, sample 6 is position 2 of sequence
// 1: the sequence starts at 36 + 4 · 6 = 60, its key fills bytes 60 to 71 and the word lies at 60
// + 12 + 4 = 76.
bool DecodeVectorSample(MATH_VECTOR_3 &value, const PRIMITIVE_UINT8_ARRAY &table, INT32 sample_index)
{
    COMPRESSED_HEADER header;
    if (!ReadHeader(header, table))
        return false;
    const MATH_VECTOR_3 base = ReadVector(table.GetItemArray() + BASE_OFFSET);
    const INT32 sequence_sample_count = header.SequenceSampleCount;
    // The test of K must come before the division and remainder below. Sample 0 has no entry of
    // its own, so it is answered here too.
    if (sample_index <= 0 || sample_index >= header.SampleCount || sequence_sample_count <= 0)
    {
        value = base;
        return true;
    }
    const INT32 sequence_index = sample_index / sequence_sample_count;
    const INT32 position = sample_index % sequence_sample_count;
    const INT64 sequence_offset =
        VECTOR_SEQUENCE_OFFSET + 4 * INT64(sequence_index) * (sequence_sample_count + 2);
    MATH_VECTOR_3 key = MATH_VECTOR_3::Zero;
    // Sequence 0 keeps the zero key: the 12 bytes in its key's place hold the scale and must not
    // be read as a key.
    if (sequence_index > 0)
    {
        const UINT8 *key_bytes = GetTableBytes(table, sequence_offset, 12);
        if (key_bytes == nullptr)
            return false;
        key = ReadVector(key_bytes);
    }
    // A key is stored as three full REAL32 values, so the first sample of a sequence needs neither
    // offset nor scale.
    if (position == 0)
    {
        value = base + key;
        return true;
    }
    const UINT8 *offset_bytes = GetTableBytes(table, VECTOR_OFFSET_OFFSET, 24);
    const UINT8 *word_bytes = GetTableBytes(table, sequence_offset + 12 + 4 * INT64(position - 1), 4);
    if (offset_bytes == nullptr || word_bytes == nullptr)
        return false;
    const MATH_VECTOR_3 offset = ReadVector(offset_bytes);
    const MATH_VECTOR_3 scale = ReadVector(offset_bytes + 12);
    value = base + GetVectorFromSampleWord(ReadWord(word_bytes), scale, offset, key);
    return true;
}

// Rebuilds the rotor as base plus key or delta-coded rotor, then turns it into a rotation; the
// value is written only on success. With K = 4, sample 6 is position 2 of sequence 1: the sequence
// starts at 20 + 2 · 5 = 30, the key word fills bytes 30 to 33 and the delta word bytes 36 and 37.
bool DecodeRotationSample(MATH_ROTATION &value, const PRIMITIVE_UINT8_ARRAY &table, INT32 sample_index)
{
    COMPRESSED_HEADER header;
    if (!ReadHeader(header, table))
        return false;
    const MATH_VECTOR_3 base_angles = ReadVector(table.GetItemArray() + BASE_OFFSET);
    const MATH_ROTOR base(base_angles.X, base_angles.Y, base_angles.Z);
    const INT32 sequence_sample_count = header.SequenceSampleCount;
    MATH_ROTOR rotor = base;
    // When this fails, the rotor stays the base, so an index outside the samples or a K below 1
    // gives the base rotation and no division takes place.
    if (sample_index > 0 && sample_index < header.SampleCount && sequence_sample_count > 0)
    {
        const INT32 sequence_index = sample_index / sequence_sample_count;
        const INT32 position = sample_index % sequence_sample_count;
        const INT64 sequence_offset =
            ROTATION_SEQUENCE_OFFSET + 2 * INT64(sequence_index) * (sequence_sample_count + 1);
        MATH_ROTOR key(0.0f, 0.0f, 0.0f);
        if (sequence_index > 0)
        {
            const UINT8 *key_bytes = GetTableBytes(table, sequence_offset, 4);
            if (key_bytes == nullptr)
                return false;
            key.SetFromKeyWord(ReadWord(key_bytes));
        }
        if (position > 0)
        {
            const UINT8 *delta_bytes = GetTableBytes(table, sequence_offset + 4 + 2 * INT64(position - 1), 2);
            if (delta_bytes == nullptr)
                return false;
            // The key serves as the reference of the delta word and then takes the sample's own
            // rotor, so the sum below is the same for key and delta samples.
            key.SetFromDeltaWord(UINT16(delta_bytes[0] | delta_bytes[1] << 8), key);
        }
        // Undoes the subtraction of the base in CompressRotationSamples, component by component;
        // both sides must keep this simple form.
        rotor = MATH_ROTOR(key.X + base.X, key.Y + base.Y, key.Z + base.Z);
    }
    value.SetFromRotor(rotor);
    return true;
}

// Gives the sample index floor(seconds / duration), NO_INDEX when it does not fit, and the
// fraction of the way to the next sample.
INT32 GetSampleIndex(REAL32 &fraction, const PRIMITIVE_TIME &time, const PRIMITIVE_TIME &duration)
{
    const REAL32 position = time.GetSecondCount() / duration.GetSecondCount();
    const REAL32 floor_position = std::floor(position);
    // Written as a negated range test so that a NaN position, as from 0 s over a zero duration, is
    // turned away as well. The upper bound is exclusive because 2147483648 is one more than an
    // INT32 holds.
    if (!(floor_position >= -2147483648.0f && floor_position < 2147483648.0f))
    {
        fraction = 0.0f;
        return NO_INDEX;
    }
    // Rounding down keeps the fraction from being negative even before time zero: position 2.5
    // gives index 2 and 0.5, position -0.25 gives index -1 and 0.75.
    fraction = position - floor_position;
    return INT32(floor_position);
}
} // namespace MATH_SAMPLED_CURVE

// A fraction of 0 gives the first value exactly. The fraction is not clamped, so a value outside
// [0, 1] extrapolates along the same line.
REAL32 InterpolateCurveSample(REAL32 first, REAL32 second, REAL32 fraction)
{
    return first + (second - first) * fraction;
}

MATH_VECTOR_2 InterpolateCurveSample(const MATH_VECTOR_2 &first, const MATH_VECTOR_2 &second, REAL32 fraction)
{
    return {InterpolateCurveSample(first.X, second.X, fraction),
            InterpolateCurveSample(first.Y, second.Y, fraction)};
}

MATH_VECTOR_3 InterpolateCurveSample(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second, REAL32 fraction)
{
    return {InterpolateCurveSample(first.X, second.X, fraction),
            InterpolateCurveSample(first.Y, second.Y, fraction),
            InterpolateCurveSample(first.Z, second.Z, fraction)};
}

// The angles are plain numbers here and do not take the shorter way round: halfway from 3 to -3 is
// 0.
MATH_EULER InterpolateCurveSample(const MATH_EULER &first, const MATH_EULER &second, REAL32 fraction)
{
    return {InterpolateCurveSample(first.X, second.X, fraction),
            InterpolateCurveSample(first.Y, second.Y, fraction),
            InterpolateCurveSample(first.Z, second.Z, fraction)};
}

MATH_ROTATION InterpolateCurveSample(const MATH_ROTATION &first, const MATH_ROTATION &second, REAL32 fraction)
{
    MATH_ROTATION result;
    result.SetSlerp(first, second, fraction);
    return result;
}

// The range has to start from a real sample, since the old bounds take part in the comparison. A
// NaN sample changes nothing, because both comparisons with it are false and the old bound is
// kept.
void ExtendCurveSampleRange(REAL32 &minimum, REAL32 &maximum, REAL32 sample)
{
    minimum = std::min(minimum, sample);
    maximum = std::max(maximum, sample);
}

void ExtendCurveSampleRange(MATH_VECTOR_2 &minimum, MATH_VECTOR_2 &maximum, const MATH_VECTOR_2 &sample)
{
    ExtendCurveSampleRange(minimum.X, maximum.X, sample.X);
    ExtendCurveSampleRange(minimum.Y, maximum.Y, sample.Y);
}

void ExtendCurveSampleRange(MATH_VECTOR_3 &minimum, MATH_VECTOR_3 &maximum, const MATH_VECTOR_3 &sample)
{
    ExtendCurveSampleRange(minimum.X, maximum.X, sample.X);
    ExtendCurveSampleRange(minimum.Y, maximum.Y, sample.Y);
    ExtendCurveSampleRange(minimum.Z, maximum.Z, sample.Z);
}

void ExtendCurveSampleRange(MATH_EULER &minimum, MATH_EULER &maximum, const MATH_EULER &sample)
{
    ExtendCurveSampleRange(minimum.X, maximum.X, sample.X);
    ExtendCurveSampleRange(minimum.Y, maximum.Y, sample.Y);
    ExtendCurveSampleRange(minimum.Z, maximum.Z, sample.Z);
}

void ExtendCurveSampleRange(MATH_ROTATION &, MATH_ROTATION &, const MATH_ROTATION &)
{
}

namespace
{
// Returns the rotor difference c - r, each component of r first shifted by whole turns next
// to c, as a delta word encodes it.
MATH_ROTOR GetRotorDifference(const MATH_ROTOR &rotor, const MATH_ROTOR &reference)
{
    return {rotor.X - GetNearestAngle(reference.X, rotor.X), rotor.Y - GetNearestAngle(reference.Y, rotor.Y),
            rotor.Z - GetNearestAngle(reference.Z, rotor.Z)};
}

bool FitsDeltaWord(const MATH_ROTOR &rotor, const MATH_ROTOR &reference)
{
    const MATH_ROTOR difference = GetRotorDifference(rotor, reference);
    const REAL32 largest =
        std::max({std::fabs(difference.X), std::fabs(difference.Y), std::fabs(difference.Z)});
    return largest <= 2.0f * DELTA_STEP_ANGLE;
}

// The key of sequence g of the relative rotors: zero for g = 0, else the quantised rotor of
// its first sample.
MATH_ROTOR GetSequenceKey(const MATH_ROTOR *relative_rotors, INT32 sequence_index,
                          INT32 sequence_sample_count)
{
    MATH_ROTOR key(0.0f, 0.0f, 0.0f);
    if (sequence_index > 0)
        QuantizeRotor(key, relative_rotors[sequence_index * sequence_sample_count], true);
    return key;
}

// Tries K on the whole table, stopping at the first sample out of reach of its key. Key positions
// are skipped because they get a full key word. The keys are the quantised ones that the encoder
// uses later, so the answer holds for the words really written.
bool CanUseSequenceSampleCount(const MATH_ROTOR *relative_rotors, INT32 sample_count,
                               INT32 sequence_sample_count)
{
    for (INT32 index = 1; index < sample_count; ++index)
    {
        if (index % sequence_sample_count == 0)
            continue;
        const MATH_ROTOR key =
            GetSequenceKey(relative_rotors, index / sequence_sample_count, sequence_sample_count);
        if (!FitsDeltaWord(relative_rotors[index], key))
            return false;
    }
    return true;
}

// Runs before the table is touched, so a refused call leaves the table as it was. A count of 256
// would become 0 in byte 0, and a K of 0 would be a divisor in the compressors.
bool IsCompressibleCount(INT32 sample_count, INT32 sequence_sample_count)
{
    if (sample_count < 1 || sample_count > MAXIMUM_COMPRESSED_SAMPLE_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "a compressed sample table holds 1 to 255 samples");
        return false;
    }
    if (sequence_sample_count < 1)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "a compressed sample table needs at least one sample per sequence");
        return false;
    }
    return true;
}

// Sizes the table and writes the header: the counts and the base's 12 bytes.
void WriteHeader(PRIMITIVE_UINT8_ARRAY &table, INT32 byte_count, INT32 sample_count,
                 INT32 sequence_sample_count, const MATH_VECTOR_3 &base)
{
    table.SetItemCount(byte_count);
    UINT8 *bytes = table.GetItemArray();
    // Clears the unused bytes 1 to 3 and the places in the last sequence that have no sample, so
    // equal input gives equal bytes.
    std::memset(bytes, 0, size_t(byte_count));
    bytes[0] = UINT8(sample_count);
    WriteWord(bytes + SAMPLE_COUNT_OFFSET, UINT32(sample_count));
    WriteWord(bytes + SEQUENCE_SAMPLE_COUNT_OFFSET, UINT32(sequence_sample_count));
    WriteVector(bytes + BASE_OFFSET, base);
}

// Counts one key per started sequence, including the zero key of sequence 0. Ten rotations of 16
// bytes with K = 8 make 2 sequences and a table of 20 + 2 · 18 = 56 bytes, logged as 1/2.86 with
// stored=2/10.
void LogCompressionStatistics(const char *name, INT32 sample_count, INT32 sample_byte_count,
                              const PRIMITIVE_UINT8_ARRAY &table)
{
    COMPRESSED_HEADER header;
    if (!ReadHeader(header, table))
        return;
    const INT32 sequence_count =
        (header.SampleCount + header.SequenceSampleCount - 1) / header.SequenceSampleCount;
    LogFormat("%s memory ratio= 1/%.2f (stored=%d/%d, sequence=%d)\n", name,
              REAL64(sample_count) * sample_byte_count / table.GetItemCount(), sequence_count, sample_count,
              header.SequenceSampleCount);
}
} // namespace

// These definitions are what the extern template declarations in the header refer to; a type must
// be added or removed in both places.
template class MATH_SAMPLED_CURVE_OF_<REAL32>;
template class MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_2>;
template class MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>;
template class MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>;
template class MATH_SAMPLED_CURVE_OF_<MATH_EULER>;

// With quantising on, the result is the rotor a decoder gets back from the stored key word. The
// word is computed before the result is written, so both arguments may be the same object.
void QuantizeRotor(MATH_ROTOR &result, const MATH_ROTOR &rotor, bool it_is_quantized)
{
    if (it_is_quantized)
        result.SetFromKeyWord(rotor.GetKeyWord());
    else
        result = rotor;
}

// Makes two passes: the first finds the smallest offset and the span of the samples around their
// keys, the second writes keys and words with the resulting scale. One offset and scale serve the
// whole table, so a single sample far from its key coarsens the steps of all words on that axis.
void CompressVectorSamples(PRIMITIVE_UINT8_ARRAY &table, const MATH_VECTOR_3 *samples, INT32 sample_count,
                           INT32 sequence_sample_count)
{
    if (!IsCompressibleCount(sample_count, sequence_sample_count))
        return;
    const MATH_VECTOR_3 base = samples[0];
    // Keys are differences from the base, as the decoder adds the base to every key.
    auto get_key = [&](INT32 sequence_index)
    {
        return sequence_index == 0 ? MATH_VECTOR_3::Zero
                                   : samples[sequence_index * sequence_sample_count] - base;
    };
    // The offset and the span of the sample values around their keys, over the worded samples.
    MATH_VECTOR_3 offset = MATH_VECTOR_3::Zero;
    MATH_VECTOR_3 largest = MATH_VECTOR_3::Zero;
    bool it_has_words = false;
    for (INT32 index = 1; index < sample_count; ++index)
    {
        // A key sample differs from its own key by zero. Counting it would widen the span for
        // nothing: values between 5 and 6 would span 6 instead of 1.
        if (index % sequence_sample_count == 0)
            continue;
        const MATH_VECTOR_3 relative = samples[index] - base - get_key(index / sequence_sample_count);
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            // The first worded sample replaces the zeros the bounds start with, which would
            // otherwise count as a sample.
            offset[axis] = it_has_words ? std::min(offset[axis], relative[axis]) : relative[axis];
            largest[axis] = it_has_words ? std::max(largest[axis], relative[axis]) : relative[axis];
        }
        it_has_words = true;
    }
    MATH_VECTOR_3 scale(1.0f, 1.0f, 1.0f);
    // Stretches the span of each axis over the steps of its field: X values from -0.5 to 1.5 give
    // offset -0.5, span 2 and scale 2047 / 2 = 1023.5. An axis without a span keeps scale 1, which
    // avoids a division by zero and leaves its constant value to the offset.
    const REAL32 field_maximum[3] = {2047.0f, 2047.0f, 1023.0f};
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        const REAL32 span = largest[axis] - offset[axis];
        if (span > 0.0f)
            scale[axis] = field_maximum[axis] / span;
    }

    // Rounds up, and the last sequence gets its full size even when partly used: 10 samples with K
    // = 4 need 3 sequences of 24 bytes, in all 36 + 72 = 108 bytes.
    const INT32 sequence_count = (sample_count + sequence_sample_count - 1) / sequence_sample_count;
    const INT32 sequence_byte_count = 4 * (sequence_sample_count + 2);
    WriteHeader(table, VECTOR_SEQUENCE_OFFSET + sequence_byte_count * sequence_count, sample_count,
                sequence_sample_count, base);
    UINT8 *bytes = table.GetItemArray();
    WriteVector(bytes + VECTOR_OFFSET_OFFSET, offset);
    // The scale takes the place of sequence 0's key. The loop below starts at sample 1 and so
    // writes no key there.
    WriteVector(bytes + VECTOR_SEQUENCE_OFFSET, scale);
    for (INT32 index = 1; index < sample_count; ++index)
    {
        const INT32 sequence_index = index / sequence_sample_count;
        const INT32 position = index % sequence_sample_count;
        UINT8 *sequence_bytes = bytes + VECTOR_SEQUENCE_OFFSET + sequence_byte_count * sequence_index;
        const MATH_VECTOR_3 key = get_key(sequence_index);
        if (position == 0)
            WriteVector(sequence_bytes, key);
        else
            WriteWord(sequence_bytes + 12 + 4 * (position - 1),
                      GetSampleWordFromVector(samples[index] - base, scale, offset, key));
        // Decoding can follow at once because header, offset and scale are in place and the key of
        // a sequence is written before its words.
        MATH_VECTOR_3 decompressed_sample;
        MATH_SAMPLED_CURVE::DecodeVectorSample(decompressed_sample, table, index);
        const MATH_VECTOR_3 &compressed_sample = samples[index];
        // The negated comparison also reports a NaN precision, which a plain test for 0.001 or
        // more would let through.
        if (!(LOCAL_GetVectorCompressionPrecision(compressed_sample, decompressed_sample) < 0.001f))
            PRIMITIVE_AbortInFile(CURVE_SOURCE_PATH, __LINE__,
                                  "can't validate LOCAL_GetVectorCompressionPrecision( compressed_sample, "
                                  "decompressed_sample ) < 0.001f");
    }
}

// Turns the samples into rotors relative to the first one, looks for the longest usable sequence,
// then writes keys and deltas. Unlike the vector form it stores no offset or scale, as the reach
// of a delta word is fixed.
void CompressRotationSamples(PRIMITIVE_UINT8_ARRAY &table, const MATH_ROTATION *samples, INT32 sample_count,
                             INT32 maximum_sequence_sample_count)
{
    if (!IsCompressibleCount(sample_count, maximum_sequence_sample_count))
        return;
    MATH_ROTOR base;
    base.SetFromRotation(samples[0]);
    // The count check above keeps the index within these 255 entries.
    MATH_ROTOR relative_rotors[MAXIMUM_COMPRESSED_SAMPLE_COUNT];
    for (INT32 index = 0; index < sample_count; ++index)
    {
        MATH_ROTOR rotor;
        rotor.SetFromRotation(samples[index]);
        relative_rotors[index] = MATH_ROTOR(rotor.X - base.X, rotor.Y - base.Y, rotor.Z - base.Z);
    }
    // One sample per sequence always fits: every sample is then a key.
    INT32 sequence_sample_count = maximum_sequence_sample_count;
    // Counts down, so the first K that fits is the longest. Each K moves the keys to other
    // samples, so all samples are tested again: if 8 and 7 fail and 6 fits, K becomes 6.
    while (sequence_sample_count > 1 &&
           !CanUseSequenceSampleCount(relative_rotors, sample_count, sequence_sample_count))
        --sequence_sample_count;

    // A K above the sample count still reserves a whole sequence: 5 samples with K = 16 take 20 +
    // 2 · 17 = 54 bytes.
    const INT32 sequence_count = (sample_count + sequence_sample_count - 1) / sequence_sample_count;
    const INT32 sequence_byte_count = 2 * (sequence_sample_count + 1);
    WriteHeader(table, ROTATION_SEQUENCE_OFFSET + sequence_byte_count * sequence_count, sample_count,
                sequence_sample_count, MATH_VECTOR_3(base.X, base.Y, base.Z));
    UINT8 *bytes = table.GetItemArray();
    for (INT32 index = 1; index < sample_count; ++index)
    {
        const INT32 sequence_index = index / sequence_sample_count;
        const INT32 position = index % sequence_sample_count;
        UINT8 *sequence_bytes = bytes + ROTATION_SEQUENCE_OFFSET + sequence_byte_count * sequence_index;
        // Sequence 0 does not come here, since the loop starts at sample 1; its key place overlaps
        // the Z of the base, which must survive.
        if (position == 0)
            WriteWord(sequence_bytes, relative_rotors[index].GetKeyWord());
        else
        {
            // The delta is taken from the quantised key, not from the exact rotor, so the rounding
            // error of the key is not added to that of the sample.
            const MATH_ROTOR key = GetSequenceKey(relative_rotors, sequence_index, sequence_sample_count);
            const UINT16 word = relative_rotors[index].GetDeltaWord(key);
            sequence_bytes[4 + 2 * (position - 1)] = UINT8(word);
            sequence_bytes[5 + 2 * (position - 1)] = UINT8(word >> 8);
        }
        MATH_ROTATION decompressed_sample;
        MATH_SAMPLED_CURVE::DecodeRotationSample(decompressed_sample, table, index);
        const MATH_ROTATION &compressed_sample = samples[index];
        if (!(LOCAL_GetQuaternionCompressionPrecision(compressed_sample, decompressed_sample) < 0.1f))
            PRIMITIVE_AbortInFile(
                CURVE_SOURCE_PATH, __LINE__,
                "can't validate LOCAL_GetQuaternionCompressionPrecision( compressed_sample, "
                "decompressed_sample ) < 0.1f");
    }
}

void CompressCurve(MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> &curve, INT32 sequence_sample_count,
                   const char *name)
{
    // The compressor reads the plain samples, so a curve that is already compressed is expanded
    // first and can be packed again with another K. An empty curve raises the count error and gets
    // no table.
    curve.Decompress();
    PRIMITIVE_UINT8_ARRAY table;
    CompressVectorSamples(table, curve.SampleTable.GetItemArray(), curve.SampleTable.GetItemCount(),
                          sequence_sample_count);
    if (IsErrorPending())
        return;
    // Has to run before the plain samples are dropped, as it takes their count; 12 is the size of
    // three REAL32 components.
    LogCompressionStatistics(name, curve.SampleTable.GetItemCount(), 12, table);
    curve.CompressedSampleTable.CopyFrom(table);
    curve.SampleTable.SetItemCount(0);
    curve.ItIsCompressed = true;
}

void CompressCurve(MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> &curve, INT32 maximum_sequence_sample_count,
                   const char *name)
{
    curve.Decompress();
    // Samples that still hold Euler angles must become rotations before CompressRotationSamples
    // reads them as such.
    curve.Compress();
    PRIMITIVE_UINT8_ARRAY table;
    CompressRotationSamples(table, curve.SampleTable.GetItemArray(), curve.SampleTable.GetItemCount(),
                            maximum_sequence_sample_count);
    if (IsErrorPending())
        return;
    LogCompressionStatistics(name, curve.SampleTable.GetItemCount(), 16, table);
    curve.CompressedSampleTable.CopyFrom(table);
    curve.SampleTable.SetItemCount(0);
    curve.ItIsCompressed = true;
}
