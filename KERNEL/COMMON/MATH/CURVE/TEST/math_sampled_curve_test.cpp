/*
 * Tests curves of reals, vectors and rotations sampled at a fixed duration, in plain and
 * compressed form. The decoding tests write compressed tables by hand, which pins the byte layout;
 * the encoder tests compress computed samples and read them back through GetCompressedSample
 * within a tolerance. Other cases cover ranges, decompression, writing to a compressed curve and
 * input that must be refused. Failures show in two ways: bad reads and times raise Abort
 * diagnostics, counted by TEST_DIAGNOSTICS, while refused encodings leave a pending error that the
 * test has to clear.
 */
#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_support.h"
#include "KERNEL/COMMON/MATH/math_rotor.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Builds a compressed table byte by byte.
class TABLE_WRITER
{
public:
    // All bytes start at zero, so anything a test leaves out, such as sequence 2 of the vector
    // table, holds zero fields.
    explicit TABLE_WRITER(INT32 byte_count) : Bytes(size_t(byte_count), 0) {}
    // Stores the lowest byte first whatever the byte order of the host: Word(4, 10) puts 10, 0, 0,
    // 0 at offsets 4 to 7. Those four bytes must lie within the size given to the constructor.
    void Word(INT32 offset, UINT32 word)
    {
        for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
            Bytes[size_t(offset + byte_index)] = UINT8(word >> (8 * byte_index));
    }
    void Half(INT32 offset, UINT16 word)
    {
        Bytes[size_t(offset)] = UINT8(word);
        Bytes[size_t(offset + 1)] = UINT8(word >> 8);
    }
    void Vector(INT32 offset, const MATH_VECTOR_3 &vector)
    {
        Word(offset, std::bit_cast<UINT32>(vector.X));
        Word(offset + 4, std::bit_cast<UINT32>(vector.Y));
        Word(offset + 8, std::bit_cast<UINT32>(vector.Z));
    }
    // Byte 0 repeats the sample count in eight bits, so it can agree with the word at offset 4
    // only up to 255; bytes 1 to 3 stay zero.
    void Header(UINT8 curve_count, INT32 sample_count, INT32 sequence_sample_count)
    {
        Bytes[0] = curve_count;
        Word(4, UINT32(sample_count));
        Word(8, UINT32(sequence_sample_count));
    }
    void Store(MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> &curve) const
    {
        Store(curve.CompressedSampleTable, curve);
    }
    void Store(MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> &curve) const
    {
        Store(curve.CompressedSampleTable, curve);
    }

private:
    // The flag has to be set along with the table, because it is what makes GetValue read the
    // compressed samples.
    template <typename CURVE> void Store(PRIMITIVE_UINT8_ARRAY &table, CURVE &curve) const
    {
        table.SetItems(Bytes.data(), INT32(Bytes.size()));
        curve.ItIsCompressed = true;
    }

    std::vector<UINT8> Bytes;
};

const MATH_VECTOR_3 BASE(1.0f, 2.0f, 3.0f);
const MATH_VECTOR_3 OFFSET(0.5f, 0.25f, 0.125f);
// Fields are divided by these; powers of two keep the quotients exact, which lets the decoding
// test compare with EXPECT_EQ.
const MATH_VECTOR_3 SCALE(2.0f, 4.0f, 8.0f);
const MATH_VECTOR_3 KEY_1(10.0f, 20.0f, 30.0f);

// A vector table of 10 samples in sequences of K = 4 (byte 0 tells 10 too).
void StoreVectorTable(MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> &curve)
{
    // 10 samples in sequences of 4 need 3 sequences, each of 6 words: a key of 3 words and one
    // word for each of the 3 samples after it.
    TABLE_WRITER writer(36 + 4 * 6 * 3);
    writer.Header(10, 10, 4);
    writer.Vector(12, BASE);
    writer.Vector(24, OFFSET);
    // The scale takes the 12 bytes where sequence 0 would have its key; that sequence needs none,
    // as its first sample is the base itself.
    writer.Vector(36, SCALE);
    // Sequence 0: words of samples 1 to 3.
    writer.Word(48, 2u | 4u << 11 | 8u << 22);
    // Sequence 1 at 36 + 24: key, then the word of sample 5.
    writer.Vector(60, KEY_1);
    // The fields take 11, 11 and 10 bits from the low end. X holds 3, which decodes to 3 / 2 + 10
    // + 0.5 = 12 before the base is added.
    writer.Word(72, 3u | 5u << 11 | 7u << 22);
    writer.Store(curve);
}

PRIMITIVE_TIME Seconds(REAL32 second_count)
{
    return PRIMITIVE_TIME(second_count);
}
} // namespace

TEST(MathSampledCurve, PlainRealCurveInterpolatesAndStopsAtTheLastSample)
{
    MATH_SAMPLED_CURVE_OF_<REAL32> curve;
    EXPECT_EQ(curve.SampleDuration.GetSecondCount(), 0.04f);
    EXPECT_FALSE(curve.ItIsCompressed);
    curve.SampleTable.AppendItem(0.0f).AppendItem(10.0f);
    const struct
    {
        const char *Name;
        REAL32 Time;
        REAL32 Expected;
    } cases[] = {
        {"first sample", 0.0f, 0.0f},
        {"half way", 0.02f, 5.0f},
        {"second sample", 0.04f, 10.0f},
        {"past the last sample", 0.05f, 10.0f},
    };
    // Time 0.05 is sample position 0.05 / 0.04 = 1.25; there is no sample 2 to blend towards, so
    // the last sample holds.
    for (const auto &test_case : cases)
    {
        REAL32 value = -1.0f;
        curve.GetValue(value, Seconds(test_case.Time));
        EXPECT_EQ(value, test_case.Expected) << test_case.Name;
    }
    // A time outside the table is reported and writes nothing.
    TEST_DIAGNOSTICS reports;
    REAL32 value = -1.0f;
    curve.GetValue(value, Seconds(0.2f));
    EXPECT_EQ(value, -1.0f);
    curve.SetValue(7.0f, Seconds(-0.04f));
    // One Abort comes from the read at position 5 of a table of 2, the other from the write before
    // the start.
    EXPECT_EQ(reports.GetCount(DIAGNOSTIC_KIND::Abort), 2);
    curve.SetValue(7.0f, Seconds(0.04f));
    EXPECT_EQ(curve.SampleTable[1], 7.0f);
}

TEST(MathSampledCurve, RangesOfEachInstance)
{
    MATH_SAMPLED_CURVE_OF_<REAL32> reals;
    REAL32 low = -1.0f, high = -1.0f;
    // An empty table answers false and leaves both outputs as they were.
    EXPECT_FALSE(reals.GetRange(low, high));
    EXPECT_EQ(low, -1.0f);
    reals.SampleTable.AppendItem(3.0f).AppendItem(-2.0f).AppendItem(8.0f);
    EXPECT_TRUE(reals.GetRange(low, high));
    EXPECT_EQ(low, -2.0f);
    EXPECT_EQ(high, 8.0f);

    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> vectors;
    vectors.SampleTable.AppendItem({1.0f, 5.0f, -1.0f}).AppendItem({2.0f, -5.0f, 0.0f});
    MATH_VECTOR_3 minimum, maximum;
    EXPECT_TRUE(vectors.GetRange(minimum, maximum));
    // The axes are compared separately, so the minimum takes X and Z from the first sample and Y
    // from the second and equals neither.
    EXPECT_EQ(minimum, MATH_VECTOR_3(1.0f, -5.0f, -1.0f));
    EXPECT_EQ(maximum, MATH_VECTOR_3(2.0f, 5.0f, 0.0f));

    MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> rotations;
    const MATH_ROTATION first(0.0f, 0.6f, 0.0f, 0.8f);
    rotations.SampleTable.AppendItem(first).AppendItem(MATH_ROTATION(0.6f, 0.0f, 0.0f, 0.8f));
    MATH_ROTATION lowest, highest;
    EXPECT_TRUE(rotations.GetRange(lowest, highest));
    // For rotations both ends of the range are the first sample, although the second one differs.
    EXPECT_EQ(lowest, first);
    EXPECT_EQ(highest, first);
}

TEST(MathSampledCurve, CompressedVectorTableDecodesKeysAndWords)
{
    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> curve;
    StoreVectorTable(curve);
    // Sequence 0 adds no key, so this is (1.5, 1.25, 1.125) and sample 1 becomes (2.5, 3.25,
    // 4.125).
    const MATH_VECTOR_3 word_0(2.0f / 2.0f + 0.5f, 4.0f / 4.0f + 0.25f, 8.0f / 8.0f + 0.125f);
    const MATH_VECTOR_3 word_1(3.0f / 2.0f + 10.0f + 0.5f, 5.0f / 4.0f + 20.0f + 0.25f,
                               7.0f / 8.0f + 30.0f + 0.125f);
    const struct
    {
        const char *Name;
        INT32 Index;
        MATH_VECTOR_3 Expected;
    } cases[] = {
        {"sample 0", 0, BASE},
        {"negative index", -3, BASE},
        {"index N", 10, BASE},
        {"far index", 1000, BASE},
        {"first word of sequence 0", 1, BASE + word_0},
        {"key of sequence 1", 4, BASE + KEY_1},
        {"first word of sequence 1", 5, BASE + word_1},
    };
    for (const auto &test_case : cases)
    {
        MATH_VECTOR_3 value;
        curve.GetCompressedSample(value, test_case.Index);
        EXPECT_EQ(value, test_case.Expected) << test_case.Name;
    }
    // The curve reads the compressed samples, and answers B before its start.
    MATH_VECTOR_3 value;
    curve.GetValue(value, Seconds(0.16f));
    EXPECT_EQ(value, BASE + KEY_1);
    // 0.18 / 0.04 is position 4.5, half way between the key of sequence 1 and its first word.
    curve.GetValue(value, Seconds(0.18f));
    ExpectNear(value, (BASE + KEY_1) + ((BASE + word_1) - (BASE + KEY_1)) * 0.5f);
    curve.GetValue(value, Seconds(-0.04f));
    EXPECT_EQ(value, BASE);
    // The range looks at the plain table only.
    MATH_VECTOR_3 minimum, maximum;
    EXPECT_FALSE(curve.GetRange(minimum, maximum));
}

TEST(MathSampledCurve, CompressedRotationTableDecodesRotors)
{
    MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> curve;
    // Each sequence takes 10 bytes, a 4-byte key word and 3 halves. Sequence 0 has no key, so its
    // halves start right after the base at 24 and sequence 1 starts at 30, which makes 40 bytes in
    // all.
    TABLE_WRITER writer(20 + 2 * 5 * 2);
    writer.Header(8, 8, 4);
    const MATH_ROTOR base(0.3f, 0.2f, 0.5f);
    writer.Vector(12, {base.X, base.Y, base.Z});
    // Sample 1: a delta word with all fields 15 adds nothing.
    writer.Half(24, UINT16(15u | 15u << 5 | 15u << 10));
    // Sample 4: the key word of sequence 1 (fields 511: zero) ; sample 5: a delta of +1 step on Z.
    writer.Word(30, 511u | 511u << 10 | 511u << 20);
    writer.Half(34, UINT16(15u | 15u << 5 | 16u << 10));
    writer.Store(curve);

    MATH_ROTATION expected_base;
    expected_base.SetFromRotor(base);
    MATH_ROTATION value;
    // Samples 0, 1 and 4 are the base plus nothing; 8 and -1 lie outside the 8 samples and give
    // the base as well.
    for (const INT32 index : {0, 1, 4, 8, -1})
    {
        curve.GetCompressedSample(value, index);
        ExpectSameRotation(value, expected_base, 1e-6f);
    }
    curve.GetCompressedSample(value, 5);
    MATH_ROTATION expected_step;
    // A field of 16 is one step above the zero at 15, so Z grows by 0.032724924 * 0.06666667,
    // about 0.00218.
    expected_step.SetFromRotor(MATH_ROTOR(base.X, base.Y, base.Z + 0.032724924f * 0.06666667f));
    ExpectSameRotation(value, expected_step, 1e-6f);

    // A rotor whose turn angle is 0 gives the identity.
    TABLE_WRITER identity_writer(24);
    // A single sample needs no sequence data: 12 header bytes and the 12 bytes of the base are the
    // whole table.
    identity_writer.Header(1, 1, 1);
    identity_writer.Vector(12, {0.4f, -1.0f, 0.0f});
    identity_writer.Store(curve);
    curve.GetCompressedSample(value, 0);
    EXPECT_EQ(value, MATH_ROTATION::Identity);
}

TEST(MathSampledCurve, DecompressExpandsOnceAndSetValueDecompressesFirst)
{
    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> curve;
    StoreVectorTable(curve);
    // These must be read before Decompress, which empties the compressed table.
    MATH_VECTOR_3 expected[10];
    for (INT32 index = 0; index < 10; ++index)
        curve.GetCompressedSample(expected[index], index);
    curve.Decompress();
    EXPECT_FALSE(curve.ItIsCompressed);
    EXPECT_TRUE(curve.CompressedSampleTable.IsEmpty());
    ASSERT_EQ(curve.SampleTable.GetItemCount(), 10);
    for (INT32 index = 0; index < 10; ++index)
        EXPECT_EQ(curve.SampleTable[index], expected[index]) << index;
    // A second call must not append the 10 samples again.
    curve.Decompress();
    EXPECT_EQ(curve.SampleTable.GetItemCount(), 10);

    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> written;
    StoreVectorTable(written);
    // Time 0.08 is sample 2. The whole table is expanded before the write, so sample 4 still has
    // its decoded value afterwards.
    written.SetValue({9.0f, 9.0f, 9.0f}, Seconds(0.08f));
    EXPECT_FALSE(written.ItIsCompressed);
    EXPECT_EQ(written.SampleTable[2], MATH_VECTOR_3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(written.SampleTable[4], expected[4]);
}

TEST(MathSampledCurve, ShortCompressedTableIsReportedAndReadsNothingOutside)
{
    TEST_DIAGNOSTICS reports;
    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> curve;
    TABLE_WRITER writer(40);
    writer.Header(200, 200, 4);
    writer.Vector(12, BASE);
    writer.Store(curve);
    MATH_VECTOR_3 value(-1.0f, -1.0f, -1.0f);
    // Sample 150 belongs to sequence 37, which would start at 36 + 37 * 24 = 924, far beyond the
    // 40 bytes present. The header's count alone must not be relied on.
    curve.GetCompressedSample(value, 150);
    EXPECT_EQ(value, MATH_VECTOR_3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(reports.GetCount(DIAGNOSTIC_KIND::Abort), 1);
}

TEST(MathSampledCurve, CompressTurnsEulerMarkedRotations)
{
    MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> curve;
    const MATH_ROTATION plain(0.0f, 0.6f, 0.0f, 0.8f);
    curve.SampleTable.AppendItem(plain).AppendItem(MATH_ROTATION(1.0f, 0.0f, 0.0f, 3.4028235e38f));
    curve.Compress();
    EXPECT_EQ(curve.SampleTable[0], plain);
    // The largest float as fourth component marked the sample as Euler angles. An angle of 1 about
    // X becomes sin(0.5) = 0.4794255 and cos(0.5) = 0.8775826, while the unmarked sample stays as
    // it was.
    ExpectSameRotation(curve.SampleTable[1], MATH_ROTATION(0.4794255f, 0.0f, 0.0f, 0.8775826f));
    EXPECT_FALSE(curve.ItIsCompressed);
}

TEST(MathSampledCurve, VectorEncoderRoundTripsWithinItsPrecision)
{
    TEST_DIAGNOSTICS reports;
    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> curve;
    for (INT32 index = 0; index < 61; ++index)
    {
        const REAL32 angle = 0.1f * REAL32(index);
        curve.SampleTable.AppendItem({std::cos(angle), 0.05f * REAL32(index), std::sin(angle) - 2.0f});
    }
    // A copy is kept for the comparison, since a successful CompressCurve empties SampleTable.
    std::vector<MATH_VECTOR_3> samples(curve.SampleTable.GetItemArray(),
                                       curve.SampleTable.GetItemArray() + 61);
    CompressCurve(curve, 8, "helix");
    ASSERT_FALSE(IsErrorPending());
    EXPECT_TRUE(curve.ItIsCompressed);
    EXPECT_TRUE(curve.SampleTable.IsEmpty());
    // 61 samples in sequences of 8 make 8 sequences, each of 3 key words and 7 sample words, so
    // the table has 356 bytes.
    ASSERT_EQ(curve.CompressedSampleTable.GetItemCount(), 36 + 4 * 10 * 8);
    EXPECT_EQ(curve.CompressedSampleTable[0], 61);
    for (INT32 index = 0; index < 61; ++index)
    {
        MATH_VECTOR_3 value;
        curve.GetCompressedSample(value, index);
        ExpectNear(value, samples[size_t(index)], 0.001f);
    }
    EXPECT_EQ(reports.GetCount(DIAGNOSTIC_KIND::Abort), 0);
    ASSERT_EQ(reports.GetDiagnostics().size(), 1u);
    // The plain samples took 61 * 12 = 732 bytes, and 732 / 356 gives the 2.06.
    EXPECT_EQ(reports.GetJoinedTexts(DIAGNOSTIC_KIND::Log),
              "helix memory ratio= 1/2.06 (stored=8/61, sequence=8)\n");
}

TEST(MathSampledCurve, RotationEncoderShortensSequencesThatDoNotFit)
{
    TEST_DIAGNOSTICS reports;
    const struct
    {
        const char *Name;
        REAL32 Step;
        INT32 ExpectedSequenceSampleCount;
    } cases[] = {
        {"slow turn", 0.004f, 6},
        {"fast turn", 0.5f, 1},
    };
    for (const auto &test_case : cases)
    {
        std::vector<MATH_ROTATION> samples;
        for (INT32 index = 0; index < 30; ++index)
        {
            MATH_ROTATION rotation;
            rotation.SetFromAxisAngle(MATH_VECTOR_3(0.6f, 0.0f, 0.8f), 0.7f + test_case.Step * REAL32(index));
            samples.push_back(rotation);
        }
        PRIMITIVE_UINT8_ARRAY table;
        // The 6 is an upper limit: when the turn between samples is too large for the small delta
        // fields, the encoder chooses shorter sequences, down to 1, where each sample starts its
        // own sequence.
        CompressRotationSamples(table, samples.data(), 30, 6);
        ASSERT_FALSE(IsErrorPending()) << test_case.Name;
        MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> curve;
        curve.CompressedSampleTable.CopyFrom(table);
        curve.ItIsCompressed = true;
        // Byte 8 is the low byte of the sequence length, which is enough for values this small.
        EXPECT_EQ(INT32(table[8]), test_case.ExpectedSequenceSampleCount) << test_case.Name;
        for (INT32 index = 0; index < 30; ++index)
        {
            MATH_ROTATION value;
            curve.GetCompressedSample(value, index);
            ExpectSameRotation(value, samples[size_t(index)], 0.01f);
        }
    }
    EXPECT_EQ(reports.GetCount(DIAGNOSTIC_KIND::Abort), 0);
}

TEST(MathSampledCurve, EncodersRefuseCountsTheTableCannotHold)
{
    std::vector<MATH_VECTOR_3> vectors(256, MATH_VECTOR_3::Zero);
    std::vector<MATH_ROTATION> rotations(2);
    PRIMITIVE_UINT8_ARRAY table;
    // This single item shows that a refused call leaves the caller's table alone.
    table.AppendItem(42);
    const struct
    {
        const char *Name;
        bool ItIsVector;
        INT32 Count;
        INT32 SequenceCount;
    } cases[] = {
        {"256 vectors", true, 256, 4},
        {"no vector", true, 0, 4},
        {"vector sequence of 0", true, 2, 0},
        {"rotation sequence of 0", false, 2, 0},
    };
    for (const auto &test_case : cases)
    {
        if (test_case.ItIsVector)
            CompressVectorSamples(table, vectors.data(), test_case.Count, test_case.SequenceCount);
        else
            CompressRotationSamples(table, rotations.data(), test_case.Count, test_case.SequenceCount);
        EXPECT_TRUE(IsErrorPending()) << test_case.Name;
        // Without this, the error of one case would still be pending in the next and hide a
        // missing refusal.
        ClearPendingError();
        ASSERT_EQ(table.GetItemCount(), 1) << test_case.Name;
        EXPECT_EQ(table[0], 42) << test_case.Name;
    }
    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> curve;
    // 300 samples exceed what byte 0 can tell, so CompressCurve must refuse and keep the plain
    // samples, or the curve would lose its data.
    curve.SampleTable.SetItemCount(300);
    CompressCurve(curve, 4, "long");
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_FALSE(curve.ItIsCompressed);
    EXPECT_EQ(curve.SampleTable.GetItemCount(), 300);
}
