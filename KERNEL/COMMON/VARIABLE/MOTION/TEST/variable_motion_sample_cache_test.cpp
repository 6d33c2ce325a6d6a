/*
 * Checks that samples decoded through a motion follow its compression record after the record has
 * changed. The tests first decode a small motion through DecodeSample, then alter, copy or replace
 * the record and decode again. What the motion answers is compared with a second decoder that
 * reads the components straight from the record, or with another motion's values. The order
 * matters: without the decode before the change, values kept from the old record could not show
 * up.
 */
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_interpolation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The rows given to MakeCacheMotion and the loops of both decoders must agree on this number.
constexpr INT32 SAMPLE_COUNT = 4;

// A raw motion of a translation then a rotation curve over four samples; the offset moves the
// translation's values.
VARIABLE_MOTION_REF MakeCacheMotion(REAL32 offset)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    // The translation fills components 0 to 2 and the rotation components 3 to 6. The helpers
    // below address components by these numbers, so adding or reordering curves here breaks them.
    AddMotionTestCurve(table, "sample_cache_test_translation",
                       {{1.0f + offset, 2.0f, 3.0f},
                        {4.0f + offset, 5.0f, 6.0f},
                        {7.0f + offset, 8.0f, 9.0f},
                        {10.0f + offset, 11.0f, 12.0f}});
    // The rotations have unit length, for example 0.6 * 0.6 + 0.8 * 0.8 = 1, so normalizing them
    // changes no more than rounding.
    AddMotionTestCurve(table, "sample_cache_test_rotation",
                       {{0.0f, 0.0f, 0.0f, 1.0f},
                        {0.6f, 0.0f, 0.0f, 0.8f},
                        {0.0f, 0.8f, 0.0f, 0.6f},
                        {0.0f, 0.0f, 0.6f, 0.8f}});
    return MakeMotionTestMotion("motion_sample_cache_test", table, false);
}

// Every sample of every curve as DecodeSample answers it, four reals each.
std::vector<REAL32> DecodeThroughMotion(const VARIABLE_MOTION &motion)
{
    std::vector<REAL32> values;
    for (INT32 sample = 0; sample < SAMPLE_COUNT; ++sample)
    {
        for (INT32 curve = 0; curve < motion.GetCurveCount(); ++curve)
        {
            // Zeros give the reals a curve does not fill a fixed value, so whole vectors can be
            // compared. Four samples of two curves make 32 reals.
            REAL32 value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            motion.DecodeSample(value, sample, curve);
            values.insert(values.end(), value, value + 4);
        }
    }
    return values;
}

// The same decoded straight from the record, each value on its own.
std::vector<REAL32> DecodeFromRecord(const VARIABLE_MOTION &motion)
{
    const VARIABLE_MOTION_COMPRESSION &record = motion.Compression;
    std::vector<REAL32> values;
    for (INT32 sample = 0; sample < SAMPLE_COUNT; ++sample)
    {
        for (INT32 curve = 0; curve < record.CurveCount; ++curve)
        {
            const INT32 kind = record.GetCurveValueKind(curve);
            REAL32 value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            // The kind of the curve's field sets how many components are read from its first one:
            // three for the translation, four for the rotation.
            record.DecodeComponents(value, record.GetCurveFirstComponent(curve), GetValueRealCount(kind),
                                    sample);
            // The record holds bare components, so normalizing is repeated here to match what the
            // motion answers.
            NormalizeMotionValue(value, kind);
            values.insert(values.end(), value, value + 4);
        }
    }
    return values;
}

// Writes a value into component 1 of sample 2 through the record.
void WriteComponent(VARIABLE_MOTION &motion)
{
    VARIABLE_MOTION_COMPRESSION &record = motion.Compression;
    const VARIABLE_MOTION_COMPONENT_DESCRIPTOR primary = record.GetPrimaryDescriptor(1);
    // The bit position is the start of sample 2 plus the component's offset inside a sample. The
    // value replaced is the translation's second real, 8.
    record.WriteComponent(42.0f, record.GetPrimarySamplePosition(2) + primary.BitOffset, primary);
}

// Makes component 0 a constant of 5.
void ReplacePrimaryDescriptor(VARIABLE_MOTION &motion)
{
    VARIABLE_MOTION_COMPONENT_DESCRIPTOR constant = motion.Compression.GetPrimaryDescriptor(0);
    constant.Minimum = 5.0f;
    // With no bits per sample the minimum is itself the value, so the translation's first real
    // goes from 1, 4, 7, 10 to 5 in all four samples.
    constant.BitCount = 0;
    motion.Compression.SetPrimaryDescriptor(0, constant);
}

// Turns sample 1 and 3 into secondaries whose constant residual is 0.5.
void MakeSequences(VARIABLE_MOTION &motion)
{
    VARIABLE_MOTION_COMPRESSION &record = motion.Compression;
    // In sequences of two, samples 0 and 2 stay primaries and samples 1 and 3 are rebuilt from
    // them with the secondary descriptors.
    record.SequenceSampleCount = 2;
    for (INT32 component = 0; component < record.ComponentCount; ++component)
    {
        VARIABLE_MOTION_COMPONENT_DESCRIPTOR residual = record.GetSecondaryDescriptor(component);
        residual.Minimum = 0.5f;
        // Zero bits make the residual its minimum, so no secondary sample data has to be written.
        residual.BitCount = 0;
        residual.BitOffset = 0;
        record.SetSecondaryDescriptor(component, residual);
    }
}

// Points the translation's header at the rotation's last three components.
void MoveCurveHeader(VARIABLE_MOTION &motion)
{
    VARIABLE_MOTION_COMPRESSION &record = motion.Compression;
    // The mask keeps the field identifier, and the first component goes into the bits from 16 up.
    // The translation then reads components 4 to 6, which at sample 1 are 0, 0 and 0.8.
    record.SetCurveHeader(0, (record.GetCurveHeader(0) & VARIABLE_MOTION_COMPRESSION::FIELD_IDENTIFIER_MASK) |
                                 (UINT32(4) << 16));
}

// Gives the translation's curve a field of one real.
void ChangeCurveKind(VARIABLE_MOTION &motion)
{
    VARIABLE_MOTION_COMPRESSION &record = motion.Compression;
    // The reverse of MoveCurveHeader: the first component stays and the field identifier is
    // replaced. One real is then read instead of three, so sample 0 goes from 1, 2, 3 to 1, 0, 0.
    record.SetCurveHeader(0,
                          (record.GetCurveHeader(0) & ~VARIABLE_MOTION_COMPRESSION::FIELD_IDENTIFIER_MASK) |
                              GetMotionTestField("real_sample_cache_test"));
}
} // namespace

TEST(VariableMotionSampleCache, SamplesAreDecodedAgainAfterEachChangeOfTheRecord)
{
    struct CASE
    {
        const char *Name;
        std::function<void(VARIABLE_MOTION &)> Change;
    };
    // The changes reach the record by different routes: through its write methods, by assigning
    // SequenceSampleCount directly with no method call, and by assigning a whole record or motion.
    // The last two assign from a temporary whose reference ends with the statement, so later
    // decoding must not depend on it.
    const CASE cases[] = {
        {"a component written", WriteComponent},
        {"a primary descriptor replaced", ReplacePrimaryDescriptor},
        {"the sequence length written into the record, then the residuals", MakeSequences},
        {"a curve header moved to other components", MoveCurveHeader},
        {"a curve header given a field of another kind", ChangeCurveKind},
        {"the sequence length alone written into the record",
         [](VARIABLE_MOTION &motion) { motion.Compression.SequenceSampleCount = 2; }},
        {"the record assigned from another motion's",
         [](VARIABLE_MOTION &motion) { motion.Compression = MakeCacheMotion(100.0f)->Compression; }},
        {"the motion assigned from another",
         [](VARIABLE_MOTION &motion) { motion = *MakeCacheMotion(200.0f); }},
    };
    for (const CASE &test_case : cases)
    {
        VARIABLE_MOTION_REF motion = MakeCacheMotion(0.0f);
        // This decode gives the motion the chance to keep values of the old record, which the
        // decode after the change must not return.
        const std::vector<REAL32> before = DecodeThroughMotion(*motion);
        ASSERT_EQ(before, DecodeFromRecord(*motion)) << test_case.Name;
        test_case.Change(*motion);
        // A change that left the record inconsistent would make both decoders' answers
        // meaningless, so the test stops here.
        ASSERT_TRUE(motion->Compression.IsConsistent()) << test_case.Name;
        const std::vector<REAL32> expected = DecodeFromRecord(*motion);
        ASSERT_NE(expected, before) << test_case.Name << ": the change must show in the values";
        EXPECT_EQ(DecodeThroughMotion(*motion), expected) << test_case.Name;
    }
}

TEST(VariableMotionSampleCache, ACopyDecodesItsOwnRecord)
{
    VARIABLE_MOTION_REF motion = MakeCacheMotion(0.0f);
    const std::vector<REAL32> original = DecodeThroughMotion(*motion);
    // The copy is made after the original has been decoded, so whatever the original kept must not
    // tie the two together.
    VARIABLE_MOTION copy(*motion);
    EXPECT_EQ(DecodeThroughMotion(copy), original);
    WriteComponent(copy);
    EXPECT_EQ(DecodeThroughMotion(copy), DecodeFromRecord(copy));
    EXPECT_NE(DecodeThroughMotion(copy), original);
    // Writing into the copy's record must leave the original's values as they were.
    EXPECT_EQ(DecodeThroughMotion(*motion), original);
}

TEST(VariableMotionSampleCache, ARecordReadOverAnotherDecodesWhatWasRead)
{
    VARIABLE_MOTION_REF motion = MakeCacheMotion(0.0f);
    const std::vector<REAL32> original = DecodeThroughMotion(*motion);
    // The offset puts 301 where the first motion has 1, while curves and sample count stay equal,
    // so the decoded vectors line up.
    VARIABLE_MOTION_REF other = MakeCacheMotion(300.0f);
    META_TYPE *type = VARIABLE_MOTION_COMPRESSION::GetStaticMetaType();
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    type->Serialize(&other->Compression, output);
    output.Close();
    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    // Serialize writes or reads depending on how the stream was opened. Here it fills the record
    // inside a motion that has already been decoded, without going through the motion.
    type->Serialize(&motion->Compression, input);
    input.Close();
    ASSERT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(DecodeThroughMotion(*motion), DecodeThroughMotion(*other));
    EXPECT_NE(DecodeThroughMotion(*motion), original);
}
