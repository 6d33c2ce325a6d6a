/*
 * Checks how a curve table is compressed at the levels passed to MakeMotionTestMotion: 1 quantises
 * each sample, 2 also searches for the cheapest sample count and sequence length, and 3 keeps half
 * of the samples. The tests compare the chosen layout with bit counts worked out by hand, then
 * decode the motion and compare it with the source curves within the precision of each field.
 * Source tables are copied before compression, so the comparison holds whatever happens to the
 * table handed over. The last tests cover the motion's own validation and a save and load through
 * a file.
 */
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compressor.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A real curve of the field whose sample i is the function's value at i.
VARIABLE_MOTION_CURVE &AddFunctionCurve(VARIABLE_MOTION_CURVE_TABLE &table, const char *field,
                                        INT32 sample_count, REAL32 (*function)(INT32))
{
    // The curve starts without samples and is sized before it is filled. Component 0 alone is
    // written, so the field should be of a real kind.
    VARIABLE_MOTION_CURVE &curve = AddMotionTestCurve(table, field, {});
    curve.SetSampleCount(sample_count);
    for (INT32 index = 0; index < sample_count; ++index)
        curve.GetSample(index).ComponentArray[0] = function(index);
    return curve;
}

// Tells whether every decoded sample of every curve lies within its precision of the source.
void ExpectWithinPrecision(const VARIABLE_MOTION &motion, const VARIABLE_MOTION_CURVE_TABLE &table)
{
    for (INT32 curve_index = 0; curve_index < table.GetCurveCount(); ++curve_index)
    {
        const VARIABLE_MOTION_CURVE &curve = table.GetCurve(curve_index);
        const INT32 kind = curve.GetValueKind();
        const REAL32 precision =
            VARIABLE_MOTION_COMPRESSOR::GetComponentPrecision(curve.GetFieldNameCharacters(), kind);
        for (INT32 index = 0; index < curve.GetSampleCount(); ++index)
        {
            // Room for four reals, enough for the real, vector and rotation curves passed here but
            // not for a matrix kind.
            REAL32 value[4] = {};
            // The time comes from the source's sample duration, not the compressed one, so a
            // motion with fewer samples is checked at the source's times by interpolation.
            motion.GetValue(value, curve.SampleDuration * REAL32(index), curve_index);
            for (INT32 component = 0; component < GetValueRealCount(kind); ++component)
                EXPECT_NEAR(value[component], curve.GetSample(index).ComponentArray[component],
                            precision * 1.01f)
                    << curve.GetFieldNameCharacters() << " " << index << " " << component;
        }
    }
}
} // namespace

// Two fields of the same kind can differ: a knee or center rotation gets 0.001 where a head
// rotation gets 0.005. Both matrix kinds get 0.
TEST(VariableMotionCompressor, PrecisionsFollowTheFieldNameThenTheKind)
{
    struct CASE
    {
        const char *Name;
        INT32 Kind;
        REAL32 Precision;
    };
    const CASE cases[] = {{"left_knee_rotation", VARIABLE_VALUE_KIND_Rotation, 0.001f},
                          {"center_rotation", VARIABLE_VALUE_KIND_Rotation, 0.001f},
                          {"head_rotation", VARIABLE_VALUE_KIND_Rotation, 0.005f},
                          {"head_quaternion", VARIABLE_VALUE_KIND_Quaternion, 0.005f},
                          {"arm_angulation", VARIABLE_VALUE_KIND_Angulation, 0.002f},
                          {"arm_rotor", VARIABLE_VALUE_KIND_Rotor, 0.002f},
                          {"arm_axis_angle", VARIABLE_VALUE_KIND_AxisAngle, 0.001f},
                          {"arm_rotation_matrix", VARIABLE_VALUE_KIND_RotationMatrix, 0.0f},
                          {"arm_transform_matrix", VARIABLE_VALUE_KIND_TransformMatrix, 0.0f},
                          {"root_translation", VARIABLE_VALUE_KIND_Vector3, 0.001f}};
    for (const CASE &test_case : cases)
        EXPECT_EQ(VARIABLE_MOTION_COMPRESSOR::GetComponentPrecision(test_case.Name, test_case.Kind),
                  test_case.Precision)
            << test_case.Name;
}

TEST(VariableMotionCompressor, QuantisingTakesTheFewestBitsAndConstantsTakeNone)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    VARIABLE_MOTION_CURVE &curve = AddMotionTestCurve(table, "compressor_test_quantised_translation", {});
    curve.SetSampleCount(20);
    for (INT32 index = 0; index < 20; ++index)
    {
        REAL32 *sample = curve.GetSample(index).ComponentArray;
        // The sine stays between about 0.002 and 0.999 over these samples, a range of 0.997 or
        // some 997 steps of 0.001. Nine bits hold 512 codes and ten hold 1024.
        sample[0] = std::sin(REAL32(index) * 0.3f) * 0.5f + 0.5f;
        // Alternates between 1.2504 and 1.25. The spread of 0.0004 is below the precision, so the
        // component counts as constant and decodes as its minimum, 1.25.
        sample[1] = 1.25f + (index % 2 == 0 ? 0.0004f : 0.0f);
        sample[2] = -2.0f;
    }
    const VARIABLE_MOTION_CURVE_TABLE source = table;
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("compressor_test_quantised", table, false, 1);
    const VARIABLE_MOTION_COMPRESSION &record = motion->Compression;
    EXPECT_EQ(record.CompressionLevel, VARIABLE_MOTION_COMPRESSION_LEVEL_Quantized);
    EXPECT_EQ(record.SampleCount, 20);
    EXPECT_EQ(record.SequenceSampleCount, 1);
    // A range just under 1 at 0.001 takes 10 bits; the two constants within 0.001 take none.
    EXPECT_EQ(record.GetPrimaryDescriptor(0).BitCount, 10);
    EXPECT_EQ(record.GetPrimaryDescriptor(1).BitCount, 0);
    EXPECT_EQ(record.GetPrimaryDescriptor(2).BitCount, 0);
    EXPECT_EQ(record.GetPrimaryDescriptor(1).Minimum, 1.25f);
    EXPECT_EQ(record.PrimarySampleBitCount, 10);
    EXPECT_EQ(record.GetTotalBitCount(), 200);
    // One curve header, six descriptor words for each of three components, and 200 bits rounded up
    // to 7 words.
    EXPECT_EQ(record.BitPackTable.GetItemCount(), 1 + 18 + 7);
    EXPECT_EQ(GetMotionTestValue(*motion, "compressor_test_quantised_translation", 0.4f)[2], -2.0f);
    ExpectWithinPrecision(*motion, source);
}

// With a sequence of 9, sample 0 is the sole primary and no primary follows it, so the line the
// others are measured against stays flat at 0. Their residuals are then 1 to 8, which eight codes
// of step 1 hold exactly. Quantised one by one, a range of 8 at a precision of 0.001 needs 8000
// steps, hence 13 bits.
TEST(VariableMotionCompressor, SequencingFindsTheCheapestLayout)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddFunctionCurve(table, "real_compressor_test_ramp", 9, [](INT32 index) { return REAL32(index); });
    const VARIABLE_MOTION_CURVE_TABLE source = table;
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("compressor_test_ramp", table, false, 2);
    const VARIABLE_MOTION_COMPRESSION &record = motion->Compression;
    // Every sample is needed to reach the last one; then sample 0 alone as a primary of 0 bits
    // and the eight whole residuals 1 to 8 in 3 bits each cost 24 bits, where quantising
    // every sample would take 13 bits each.
    EXPECT_EQ(record.SampleCount, 9);
    EXPECT_EQ(record.SequenceSampleCount, 9);
    EXPECT_EQ(record.GetPrimaryDescriptor(0).BitCount, 0);
    EXPECT_EQ(record.GetSecondaryDescriptor(0).BitCount, 3);
    EXPECT_EQ(record.GetTotalBitCount(), 24);
    // Compresses a fresh copy, since the first table has already been through a compression.
    VARIABLE_MOTION_CURVE_TABLE quantised_table = source;
    VARIABLE_MOTION_REF quantised =
        MakeMotionTestMotion("compressor_test_ramp_quantised", quantised_table, false, 1);
    EXPECT_EQ(quantised->Compression.GetTotalBitCount(), 9 * 13);
    ExpectWithinPrecision(*motion, source);
}

// A candidate must be strictly cheaper to replace the one found before it. The single sample that
// wins covers 6 * 0.04 = 0.24 seconds.
TEST(VariableMotionCompressor, EqualCostsKeepTheFirstCandidate)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddFunctionCurve(table, "real_compressor_test_constant", 6, [](INT32) { return 5.0f; });
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("compressor_test_constant", table, false, 2);
    // Every layout costs 0 bits: one sample over the whole phase comes first.
    EXPECT_EQ(motion->Compression.SampleCount, 1);
    EXPECT_EQ(motion->Compression.SequenceSampleCount, 1);
    EXPECT_FLOAT_EQ(motion->Compression.SampleDuration.GetSecondCount(), 6.0f * 0.04f);
    EXPECT_EQ(motion->Compression.GetTotalBitCount(), 0);
    EXPECT_EQ(GetMotionTestValue(*motion, "real_compressor_test_constant", 0.1f)[0], 5.0f);
}

// The source flips between 0 and 1, the worst case for dropping every other sample, and the level
// must still do it: 50 samples become 25, each lasting 0.08 seconds.
TEST(VariableMotionCompressor, HalfRateHalvesTheSamplesWhateverTheError)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddFunctionCurve(table, "real_compressor_test_noise", 50,
                     [](INT32 index) { return index % 2 == 0 ? 0.0f : 1.0f; });
    const VARIABLE_MOTION_CURVE_TABLE source = table;
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("compressor_test_half", table, false, 3);
    EXPECT_EQ(motion->Compression.CompressionLevel, VARIABLE_MOTION_COMPRESSION_LEVEL_HalfRate);
    EXPECT_EQ(motion->Compression.SampleCount, 25);
    EXPECT_EQ(motion->Compression.SampleDuration.GetSecondCount(), 0.04f * 2.0f);
    // Every kept sample is an even one of the source.
    EXPECT_EQ(GetMotionTestValue(*motion, "real_compressor_test_noise", 0.08f * 7.0f)[0], 0.0f);

    // Collects messages from here on, so it must exist before Validate runs. The odd source
    // samples are 1 where the motion gives 0, far beyond the precision, so validation must report
    // them.
    TEST_DIAGNOSTICS diagnostics;
    motion->Validate(source, source.GetMainPhase(false));
    EXPECT_TRUE(HasMotionTestLineWith(diagnostics, "MATH_IsRoughlyEqual( component, motion_component, "
                                                   "component_precision )"));
}

TEST(VariableMotionCompressor, ValidationPassesACompressedMotionAndCatchesAChangedSource)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddFunctionCurve(table, "real_compressor_test_wave", 12,
                     [](INT32 index) { return std::cos(REAL32(index)); });
    VARIABLE_MOTION_CURVE &rotation = AddMotionTestCurve(table, "compressor_test_wave_rotation", {});
    rotation.SetSampleCount(12);
    for (INT32 index = 0; index < 12; ++index)
    {
        // The axis (0.6, 0.8, 0) has length 1, so each sample is a unit quaternion.
        const REAL32 half_angle = REAL32(index) * 0.1f;
        REAL32 *sample = rotation.GetSample(index).ComponentArray;
        sample[0] = std::sin(half_angle) * 0.6f;
        sample[1] = std::sin(half_angle) * 0.8f;
        sample[2] = 0.0f;
        sample[3] = std::cos(half_angle);
    }
    VARIABLE_MOTION_CURVE_TABLE source = table;
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("compressor_test_wave", table, true, 2);
    {
        TEST_DIAGNOSTICS diagnostics;
        motion->Validate(source, source.GetMainPhase(true));
        EXPECT_TRUE(diagnostics.GetTexts().empty());
    }
    // Breaks the source in two ways at once: a sample moved by 0.1 and a third curve the motion
    // lacks. Both messages are expected, so Validate must go on to compare samples after the curve
    // count has failed.
    source.GetCurve(0).GetSample(3).ComponentArray[0] += 0.1f;
    source.AddCurve();
    TEST_DIAGNOSTICS diagnostics;
    motion->Validate(source, source.GetMainPhase(true));
    EXPECT_TRUE(HasMotionTestLineWith(diagnostics,
                                      "can't validate motion_curve_table.GetCurveCount() == curve_count"));
    EXPECT_TRUE(HasMotionTestLineWith(diagnostics, "MATH_IsRoughlyEqual( component, motion_component, "
                                                   "component_precision )"));
}

TEST(VariableMotionCompressor, AGeneratedMotionRoundTripsThroughAFile)
{
    PERSISTENT_TEST_FOLDER folder;
    VARIABLE_MOTION_CURVE_TABLE table;
    AddFunctionCurve(table, "real_compressor_test_file", 15,
                     [](INT32 index) { return REAL32(index * index) * 0.01f; });
    VARIABLE_MOTION_CURVE &translation = AddMotionTestCurve(table, "compressor_test_file_translation", {});
    translation.SetSampleCount(15);
    for (INT32 index = 0; index < 15; ++index)
    {
        translation.GetSample(index).ComponentArray[0] = REAL32(index) * 0.1f;
        translation.GetSample(index).ComponentArray[2] = std::sin(REAL32(index) * 0.4f);
    }
    const VARIABLE_MOTION_CURVE_TABLE source = table;
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("generated", table, false, 2);
    // The file is saved with its ".bin" extension but requested below without it; the motion table
    // adds it when it looks for the file.
    ASSERT_TRUE(motion->Save(folder.GetPhysicalPath("generated.bin")));
    VARIABLE_MOTION_TABLE motion_table;
    VARIABLE_MOTION *loaded = motion_table.GetMotion(PRIMITIVE_NAME(folder.GetPhysicalPath("generated")));
    // Stops the test here on a failed load, because the lines below dereference the pointer.
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->ItCycles);
    EXPECT_EQ(loaded->Compression.SequenceSampleCount, motion->Compression.SequenceSampleCount);
    // Steps of 0.021 seconds fall between the 0.04 second samples and so test interpolation too.
    // The last three times, from 0.567, lie past the final source sample at 0.56.
    for (INT32 index = 0; index < 30; ++index)
    {
        const REAL32 seconds = REAL32(index) * 0.021f;
        // The sample duration travels in milliseconds: times may fall a rounding apart.
        const std::vector<REAL32> loaded_translation =
            GetMotionTestValue(*loaded, "compressor_test_file_translation", seconds);
        const std::vector<REAL32> translation =
            GetMotionTestValue(*motion, "compressor_test_file_translation", seconds);
        for (size_t component = 0; component < 3; ++component)
            EXPECT_NEAR(loaded_translation[component], translation[component], 1e-5f) << seconds;
        EXPECT_NEAR(GetMotionTestValue(*loaded, "real_compressor_test_file", seconds)[0],
                    GetMotionTestValue(*motion, "real_compressor_test_file", seconds)[0], 1e-5f)
            << seconds;
    }
    ExpectWithinPrecision(*loaded, source);
}
