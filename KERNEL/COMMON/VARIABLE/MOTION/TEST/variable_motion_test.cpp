/*
 * Checks how a motion turns times into samples, blends values by kind, finds its curves, copies
 * itself and survives being stored. The helpers fill a curve table, compress it and return the
 * motion, so expected values pass through compression and decoding; one test calls the
 * interpolation functions directly instead. Curves at 0.25 s or 1 s put the tested times on round
 * positions, while the lookup and file tests keep the 0.04 s default. The last two tests write a
 * motion to bytes, alter the bytes and read them back, relying on the reading helper to clear the
 * error state between reads.
 */
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// A motion of one real curve "real_motion_test" over samples 0, 10, 20 ... at 0.25 s.
VARIABLE_MOTION_REF MakeRealMotion(INT32 sample_count, bool it_cycles)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    // The reference points at the curve inside the table, so the edits below reach the table that
    // is compressed at the end. The empty sample list makes a curve with no samples yet.
    VARIABLE_MOTION_CURVE &curve = AddMotionTestCurve(table, "real_motion_test", {});
    // A quarter second is a power of two, so positions such as 0.625 / 0.25 = 2.5 come out without
    // rounding and the tests can compare with plain equality.
    curve.SampleDuration = PRIMITIVE_TIME(0.25f);
    // The samples must exist before the loop writes into them.
    curve.SetSampleCount(sample_count);
    for (INT32 index = 0; index < sample_count; ++index)
        curve.GetSample(index).ComponentArray[0] = 10.0f * REAL32(index);
    return MakeMotionTestMotion("motion_test_real", table, it_cycles);
}

// A motion of two samples of the field, at 1 s.
VARIABLE_MOTION_REF MakePairMotion(const char *field, const std::vector<REAL32> &first,
                                   const std::vector<REAL32> &second)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    // The duration is set through the returned reference, before compression takes it from the
    // table. With two samples 1 s apart, a time in seconds between 0 and 1 is itself the blend
    // fraction.
    AddMotionTestCurve(table, field, {first, second}).SampleDuration = PRIMITIVE_TIME(1.0f);
    return MakeMotionTestMotion("motion_test_pair", table, false);
}

// Finds the 8 bytes of two little-endian words in the bytes; the index of the first, or -1.
INT32 FindWords(const std::vector<UINT8> &bytes, UINT32 first, UINT32 second)
{
    UINT8 pattern[8];
    // The words are copied in the machine's own byte order, which agrees with little-endian stored
    // words on a little-endian machine.
    std::memcpy(pattern, &first, 4);
    std::memcpy(pattern + 4, &second, 4);
    // The bound is an addition because size() is unsigned: with 5 bytes, size() - 8 would wrap to
    // a huge number, while 0 + 8 <= 5 just ends the search.
    for (size_t index = 0; index + 8 <= bytes.size(); ++index)
    {
        if (std::memcmp(bytes.data() + index, pattern, 8) == 0)
            return INT32(index);
    }
    return -1;
}
} // namespace

TEST(VariableMotion, TimesTurnIntoSamplesByTheCyclingRules)
{
    struct CASE
    {
        const char *Name;
        INT32 SampleCount;
        bool ItCycles;
        REAL32 Seconds;
        bool ItInterpolates;
        INT32 Sample;
        INT32 Next;
        REAL32 Fraction;
    };
    // With samples 0.25 s apart, the position is seconds * 4. For example -0.375 s is position
    // -1.5, whose floor is -2 and fraction 0.5; wrapping -2 over 10 samples gives sample 8,
    // blended towards 9. At 2.375 s, position 9.5, a still motion holds sample 9 while a cycling
    // one blends 9 into 0.
    const CASE cases[] = {
        {"on a sample", 10, false, 0.5f, false, 2, 2, 0.0f},
        {"between samples", 10, false, 0.625f, true, 2, 3, 0.5f},
        {"last sample period of a still motion", 10, false, 2.375f, false, 9, 9, 0.5f},
        {"past the end of a still motion holds the last", 10, false, 100.0f, false, 9, 9, 0.0f},
        {"a negative time wraps a still motion", 10, false, -0.25f, false, 9, 9, 0.0f},
        {"a negative time between samples", 10, false, -0.375f, true, 8, 9, 0.5f},
        {"a cycling motion blends its last into its first", 10, true, 2.375f, true, 9, 0, 0.5f},
        {"a cycling motion at its period is at sample 0", 10, true, 2.5f, false, 0, 0, 0.0f},
        {"a cycling motion wraps past its period", 10, true, 2.625f, true, 0, 1, 0.5f},
        {"a cycling motion wraps negative times", 10, true, -0.125f, true, 9, 0, 0.5f},
        {"one cycling sample blends with itself", 1, true, 0.125f, true, 0, 0, 0.5f}};
    for (const CASE &test_case : cases)
    {
        const VARIABLE_MOTION_REF motion = MakeRealMotion(test_case.SampleCount, test_case.ItCycles);
        // Starting from -1, which no row expects, shows up an output that the call leaves
        // unwritten.
        INT32 sample = -1;
        INT32 next = -1;
        REAL32 fraction = -1.0f;
        EXPECT_EQ(motion->GetSampleIndices(sample, next, fraction, PRIMITIVE_TIME(test_case.Seconds)),
                  test_case.ItInterpolates)
            << test_case.Name;
        EXPECT_EQ(sample, test_case.Sample) << test_case.Name;
        // The next sample and the fraction matter to a caller when the call asks for blending. For
        // the rows that return false, those two columns are not compared.
        if (test_case.ItInterpolates)
        {
            EXPECT_EQ(next, test_case.Next) << test_case.Name;
            EXPECT_EQ(fraction, test_case.Fraction) << test_case.Name;
        }
    }
}

TEST(VariableMotion, ValuesBlendByTheCyclingRules)
{
    // Sample n holds 10 * n, so a value reads directly as a position: 25 means halfway between
    // samples 2 and 3.
    const VARIABLE_MOTION_REF still = MakeRealMotion(10, false);
    const VARIABLE_MOTION_REF cycling = MakeRealMotion(10, true);
    EXPECT_EQ(GetMotionTestValue(*still, "real_motion_test", 0.625f)[0], 25.0f);
    EXPECT_EQ(GetMotionTestValue(*still, "real_motion_test", 2.375f)[0], 90.0f);
    EXPECT_EQ(GetMotionTestValue(*still, "real_motion_test", 7.0f)[0], 90.0f);
    // Negative times wrap even when the motion is still: -0.25 s is position -1, which becomes
    // sample 9.
    EXPECT_EQ(GetMotionTestValue(*still, "real_motion_test", -0.25f)[0], 90.0f);
    // Position 9.5 lies between the last sample, 90, and the first, 0, so the blend is 45.
    EXPECT_EQ(GetMotionTestValue(*cycling, "real_motion_test", 2.375f)[0], 45.0f);
    EXPECT_EQ(GetMotionTestValue(*cycling, "real_motion_test", 2.5f)[0], 0.0f);
    // Ten samples span nine steps in a still motion, 9 * 0.25 = 2.25 s. Cycling adds the step from
    // the last sample back to the first, making 2.5 s.
    EXPECT_FLOAT_EQ(still->GetDuration().GetSecondCount(), 2.25f);
    EXPECT_FLOAT_EQ(cycling->GetDuration().GetSecondCount(), 2.5f);
    const VARIABLE_MOTION_PHASE phase = cycling->GetPhase();
    EXPECT_EQ(phase.first_sample_index, 0);
    EXPECT_EQ(phase.sample_count, 10);
    EXPECT_EQ(phase.cycles, 1);
}

TEST(VariableMotion, EachKindBlendsByItsOwnRule)
{
    // A quarter turn about Z has the quaternion (0, 0, sin 45°, cos 45°), and both of these are
    // the square root of one half. Halfway to it is 45°, whose quaternion uses half that angle, pi
    // / 8.
    const REAL32 root_half = std::sqrt(0.5f);
    struct CASE
    {
        const char *Name;
        const char *Field;
        std::vector<REAL32> First;
        std::vector<REAL32> Second;
        std::vector<REAL32> Expected;
    };
    // No kind is passed along with the values, so the field name has to lead to the right blending
    // rule. Angles take the short way: from 0 to 7 the difference is 7 - 6.2831855 = 0.7168, and
    // half of it is 0.3584. The axis (0, 0, -1) with angle -0.4 is the same turn as (0, 0, 1) with
    // 0.4, so blending with 0.2 gives 0.3.
    const CASE cases[] = {{"angles blend over the difference less whole turns",
                           "motion_test_arm_angulation",
                           {0.0f, 1.0f, 0.0f},
                           {7.0f, 1.0f, -7.0f},
                           {(7.0f - 6.2831855f) * 0.5f, 1.0f, (-7.0f + 6.2831855f) * 0.5f}},
                          {"rotor angles alike",
                           "motion_test_arm_rotor",
                           {0.0f, 0.0f, 0.0f},
                           {7.0f, 0.0f, 0.0f},
                           {(7.0f - 6.2831855f) * 0.5f, 0.0f, 0.0f}},
                          {"opposite axes flip the second axis and angle",
                           "motion_test_arm_axis_angle",
                           {0.0f, 0.0f, 1.0f, 0.2f},
                           {0.0f, 0.0f, -1.0f, -0.4f},
                           {0.0f, 0.0f, 1.0f, 0.3f}},
                          {"opposite quaternions are one orientation",
                           "motion_test_arm_quaternion",
                           {0.0f, 0.0f, 0.0f, 1.0f},
                           {0.0f, 0.0f, 0.0f, -1.0f},
                           {0.0f, 0.0f, 0.0f, 1.0f}},
                          {"a quarter turn blends spherically",
                           "motion_test_arm_rotation",
                           {0.0f, 0.0f, 0.0f, 1.0f},
                           {0.0f, 0.0f, root_half, root_half},
                           {0.0f, 0.0f, std::sin(MATH_PI / 8.0f), std::cos(MATH_PI / 8.0f)}},
                          {"vectors blend linearly",
                           "motion_test_arm_translation",
                           {1.0f, 2.0f, 3.0f},
                           {3.0f, 2.0f, -3.0f},
                           {2.0f, 2.0f, 0.0f}},
                          {"four-vectors blend linearly",
                           "motion_test_arm_vector_4",
                           {1.0f, 2.0f, 3.0f, 4.0f},
                           {3.0f, 2.0f, -3.0f, 0.0f},
                           {2.0f, 2.0f, 0.0f, 2.0f}}};
    for (const CASE &test_case : cases)
    {
        const VARIABLE_MOTION_REF motion = MakePairMotion(test_case.Field, test_case.First, test_case.Second);
        // Half of the 1 s step gives a fraction of 0.5, so the expected values are midpoints.
        const std::vector<REAL32> value = GetMotionTestValue(*motion, test_case.Field, 0.5f);
        // Rows of three-component kinds list three values, so the fourth real of the result is not
        // looked at for them.
        for (size_t index = 0; index < test_case.Expected.size(); ++index)
            EXPECT_NEAR(value[index], test_case.Expected[index], 1e-6f) << test_case.Name << " " << index;
    }
}

TEST(VariableMotion, NearlyEqualRotationsBlendLinearly)
{
    const REAL32 a[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The two quaternions have a dot product of 0.9999995. The angle between them is so small that
    // a spherical blend would divide by a sine close to zero.
    const REAL32 b[4] = {0.001f, 0.0f, 0.0f, 0.9999995f};
    REAL32 result[4] = {};
    InterpolateMotionValue(result, a, b, 0.25f, VARIABLE_VALUE_KIND_Rotation);
    // Exact equality pins the plain linear formula with no normalising after it: the first
    // component must be 0.001 * 0.25.
    for (INT32 index = 0; index < 4; ++index)
        EXPECT_EQ(result[index], a[index] + (b[index] - a[index]) * 0.25f) << index;
    // Starting from zero with a fraction of 1, the result is the reduced difference itself. The
    // difference 13 loses two whole turns and leaves about 0.434.
    const REAL32 from[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const REAL32 to[4] = {7.0f, -7.0f, 13.0f, 0.0f};
    InterpolateMotionValue(result, from, to, 1.0f, VARIABLE_VALUE_KIND_Angulation);
    EXPECT_EQ(result[0], 7.0f - 6.2831855f);
    EXPECT_EQ(result[1], -7.0f + 6.2831855f);
    EXPECT_EQ(result[2], 13.0f - 6.2831855f - 6.2831855f);
    // Angle differences beyond whole turns stay finite and bounded.
    EXPECT_EQ(ReduceMotionAngleDifference(7.0f), 7.0f - 6.2831855f);
    // At 1e30 neighbouring floats lie much further apart than one turn, so subtracting a single
    // turn would change nothing. The reduction still has to end with less than a turn.
    EXPECT_LT(std::fabs(ReduceMotionAngleDifference(1.0e30f)), 6.2831855f);
    // An infinite difference has no remainder to reduce to; it must come back infinite, not as
    // NaN.
    EXPECT_TRUE(std::isinf(ReduceMotionAngleDifference(INFINITY)));
}

TEST(VariableMotion, DecodedRotationsAreBroughtBackOutsideTheUnitBand)
{
    struct CASE
    {
        const char *Name;
        const char *Field;
        std::vector<REAL32> Sample;
        std::vector<REAL32> Expected;
    };
    // The vector (0, 3, 0, 4) has length 5, so as a quaternion it becomes (0, 0.6, 0, 0.8). In an
    // axis-angle only the first three reals are a direction: the axis of length 2 is scaled to 1
    // and the angle 0.5 stays.
    const CASE cases[] = {
        {"inside the band stays",
         "motion_test_leg_rotation",
         {0.0f, 0.0f, 0.0f, 1.0000005f},
         {0.0f, 0.0f, 0.0f, 1.0000005f}},
        {"outside the band is normalised",
         "motion_test_leg_rotation",
         {0.0f, 0.0f, 0.0f, 2.0f},
         {0.0f, 0.0f, 0.0f, 1.0f}},
        {"quaternions alike",
         "motion_test_leg_quaternion",
         {0.0f, 3.0f, 0.0f, 4.0f},
         {0.0f, 0.6f, 0.0f, 0.8f}},
        {"an axis-angle keeps its angle",
         "motion_test_leg_axis_angle",
         {0.0f, 2.0f, 0.0f, 0.5f},
         {0.0f, 1.0f, 0.0f, 0.5f}},
        {"other kinds stay", "motion_test_leg_vector_4", {0.0f, 2.0f, 0.0f, 5.0f}, {0.0f, 2.0f, 0.0f, 5.0f}}};
    for (const CASE &test_case : cases)
    {
        // Both samples are the same, and the test decodes sample 0 without any blending, so a
        // change in the value comes from decoding alone.
        const VARIABLE_MOTION_REF motion =
            MakePairMotion(test_case.Field, test_case.Sample, test_case.Sample);
        REAL32 value[4] = {};
        motion->DecodeSample(value, 0, 0);
        for (size_t index = 0; index < 4; ++index)
            EXPECT_FLOAT_EQ(value[index], test_case.Expected[index]) << test_case.Name << " " << index;
    }
}

TEST(VariableMotion, CurvesAreFoundByField)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddMotionTestCurve(table, "motion_test_find_translation", {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}});
    AddMotionTestCurve(table, "real_motion_test_find", {{7.0f}, {8.0f}});
    const VARIABLE_MOTION_REF motion = MakeMotionTestMotion("motion_test_find", table, false);
    const UINT16 real_field = GetMotionTestField("real_motion_test_find");
    const UINT16 absent_field = GetMotionTestField("real_motion_test_absent");
    EXPECT_EQ(motion->GetCurveCount(), 2);
    // Curves keep the order in which they were added to the table, so the second one has index 1.
    EXPECT_EQ(motion->GetCurveIndex(real_field), 1);
    // The value for a missing curve is the lowest INT32, which cannot be mistaken for an index.
    EXPECT_EQ(motion->GetCurveIndex(absent_field), INT32(0x80000000u));
    INT32 index = -1;
    EXPECT_FALSE(motion->FindCurve(index, absent_field));
    // A failed search leaves the index at the curve count, here 2, and not at the -1 it came in
    // with. Callers must go by the returned flag.
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(motion->HasCurve(real_field));
    EXPECT_EQ(motion->GetCurveFieldIdentifier(1), real_field);

    VARIABLE_MOTION_CURVE_TABLE extracted;
    motion->ExtractCurveTable(extracted);
    ASSERT_EQ(extracted.GetCurveCount(), 2);
    // The third component of the second sample of {4, 5, 6} checks that extraction keeps curve,
    // sample and component in their places.
    EXPECT_EQ(extracted.GetCurve(0).GetSample(1).ComponentArray[2], 6.0f);
    EXPECT_EQ(extracted.GetCurve(1).GetFieldIdentifier(), real_field);
    EXPECT_EQ(extracted.GetSampleDuration(), PRIMITIVE_TIME(0.04f));
}

TEST(VariableMotion, CopiesLeaveTheEventsBehind)
{
    VARIABLE_MOTION_REF motion = MakeRealMotion(3, true);
    // The source needs an event of its own, or an empty table in the copy would prove nothing.
    motion->EventTable.AddEventFromLine(PRIMITIVE_TEXT("5 SOUND_step\n"));
    const VARIABLE_MOTION copy(*motion);
    EXPECT_EQ(copy.Name, motion->Name);
    EXPECT_TRUE(copy.ItCycles);
    EXPECT_EQ(copy.Compression.BitPackTable.GetItemCount(), motion->Compression.BitPackTable.GetItemCount());
    EXPECT_EQ(copy.EventTable.GetItemCount(), 0);
    VARIABLE_MOTION target;
    target.EventTable.AddEventFromLine(PRIMITIVE_TEXT("1 a_b\n"));
    target.EventTable.AddEventFromLine(PRIMITIVE_TEXT("2 a_c\n"));
    target = *motion;
    // Two events tell the outcomes apart: copying the source's table would give 1, clearing 0 and
    // appending 3. Assignment leaves the target's own events as they were.
    EXPECT_EQ(target.EventTable.GetItemCount(), 2);
    // The value comes from the assigned compression: 0.25 s is sample 1, which holds 10.
    EXPECT_EQ(GetMotionTestValue(target, "real_motion_test", 0.25f)[0], 10.0f);
}

TEST(VariableMotion, StoredMotionsRoundTripAndTakeTheReadersIdentifiers)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddMotionTestCurve(table, "real_motion_test_stored", {{1.0f}, {2.0f}, {4.0f}});
    AddMotionTestCurve(table, "motion_test_stored_rotation",
                       {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.6f, 0.0f, 0.8f}, {0.0f, 0.8f, 0.0f, 0.6f}});
    // Level 1 is chosen so that the level read back, 0, differs from the one written.
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("motion_test_stored", table, true, 1);
    motion->EventTable.AddEventFromLine(PRIMITIVE_TEXT("12 SOUND_kiai\n"));
    motion->EventTable.AddEventFromLine(PRIMITIVE_TEXT("30 step_left\n"));
    std::vector<UINT8> bytes = WriteMotionTestFile(*motion);

    // The writer's identifier of the first curve, replaced by another field's in the stored
    // table: the reader goes by the names.
    const UINT32 header = motion->Compression.GetCurveHeader(0);
    // The stored table begins with its item count, followed by the header of curve 0. Searching
    // for both words together makes a chance match on other bytes less likely than searching for
    // one.
    const INT32 table_index =
        FindWords(bytes, UINT32(motion->Compression.BitPackTable.GetItemCount()), header);
    // Going on with -1 would make the copy below write at a wrong place.
    ASSERT_GE(table_index, 0);
    // The low 16 bits of a header hold the field identifier; the upper half is kept, so the curve
    // changes its field and nothing else. The copy goes 4 bytes past the match to skip the count.
    const UINT32 other_header = (header & 0xFFFF0000u) | GetMotionTestField("real_motion_test_other");
    std::memcpy(bytes.data() + table_index + 4, &other_header, 4);

    VARIABLE_MOTION_REF read;
    ASSERT_EQ(ReadMotionTestFile(read, bytes), "");
    ASSERT_FALSE(read.IsNull());
    // Reading has to build a new motion, or the comparisons below would compare an object with
    // itself.
    EXPECT_NE(read.Get(), motion.Get());
    EXPECT_EQ(read->Name, motion->Name);
    EXPECT_TRUE(read->ItCycles);
    EXPECT_EQ(read->Compression.CompressionLevel, 0);
    // Times travel in milliseconds.
    EXPECT_FLOAT_EQ(read->Compression.SampleDuration.GetSecondCount(),
                    motion->Compression.SampleDuration.GetSecondCount());
    // The words match although the stored header was altered, because the reader puts back the
    // identifier that its own stack table has for the stored name.
    ASSERT_EQ(read->Compression.BitPackTable.GetItemCount(), motion->Compression.BitPackTable.GetItemCount());
    for (INT32 index = 0; index < read->Compression.BitPackTable.GetItemCount(); ++index)
        EXPECT_EQ(read->Compression.BitPackTable[index], motion->Compression.BitPackTable[index]) << index;
    ASSERT_EQ(read->EventTable.GetItemCount(), 2);
    EXPECT_EQ(read->EventTable[0].Name, PRIMITIVE_NAME("kiai"));
    EXPECT_EQ(read->EventTable[1].CustomTypeName, PRIMITIVE_NAME("step"));
    EXPECT_EQ(read->EventTable[1].Type, VARIABLE_MOTION_EVENT_TYPE_Custom);
    // The 12 at the start of the event line counts steps of 0.04 s, giving 0.48 s.
    EXPECT_FLOAT_EQ(read->EventTable[0].Time.GetSecondCount(), 12.0f * 0.04f);
    // With three samples at 0.04 s these are positions 0, 0.5, 1.75 and 2.75. The last one lies
    // past the final sample, where the cycling motion blends back into its first.
    for (const REAL32 seconds : {0.0f, 0.02f, 0.07f, 0.11f})
    {
        const std::vector<REAL32> read_value =
            GetMotionTestValue(*read, "motion_test_stored_rotation", seconds);
        const std::vector<REAL32> value = GetMotionTestValue(*motion, "motion_test_stored_rotation", seconds);
        for (size_t component = 0; component < 4; ++component)
            EXPECT_NEAR(read_value[component], value[component], 1e-5f) << seconds;
    }
}

TEST(VariableMotion, CorruptMotionFilesAreRefusedOrReadSafely)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddMotionTestCurve(table, "real_motion_test_hostile", {{1.0f}, {2.0f}, {4.0f}, {8.0f}, {8.0f}});
    AddMotionTestCurve(
        table, "motion_test_hostile_translation",
        {{0.0f, 1.0f, 2.0f}, {0.5f, 1.0f, 2.5f}, {1.0f, 1.0f, 3.0f}, {1.5f, 1.0f, 3.5f}, {2.0f, 1.0f, 4.0f}});
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("motion_test_hostile", table, false, 2);
    motion->EventTable.AddEventFromLine(PRIMITIVE_TEXT("3 SOUND_hit\n"));
    const std::vector<UINT8> bytes = WriteMotionTestFile(*motion);
    // Reading a motion that loaded evaluates every curve over and past its samples.
    const auto evaluate = [](const VARIABLE_MOTION &read)
    {
        // The values themselves are not checked; the point is that evaluation finishes whatever
        // the record holds. The times cover negative wrapping, samples, gaps and the far end.
        for (INT32 curve_index = 0; curve_index < read.GetCurveCount(); ++curve_index)
        {
            for (const REAL32 seconds : {-1.0f, 0.0f, 0.03f, 0.1f, 0.19f, 5.0f})
            {
                // Four reals are enough for the widest kind, which matters because an altered
                // header may change the kind of a curve.
                REAL32 value[4] = {};
                read.GetValue(value, PRIMITIVE_TIME(seconds), curve_index);
            }
        }
    };
    INT32 read_count = 0;
    // The file is cut at each length from 0 to one byte short. A cut that still loads without an
    // error must also be fit for evaluation.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        VARIABLE_MOTION_REF read;
        const std::vector<UINT8> cut(bytes.begin(), bytes.begin() + INT64(length));
        if (ReadMotionTestFile(read, cut).empty() && !read.IsNull())
            evaluate(*read);
    }
    UINT32 state = 17;
    for (size_t index = 0; index < bytes.size(); ++index)
    {
        // Each byte is tried as zero, all ones, one more than it was and the high bit alone. One
        // more than 0xFF wraps to 0.
        for (const UINT8 value : {UINT8(0x00), UINT8(0xFF), UINT8(bytes[index] + 1), UINT8(0x80)})
        {
            // A fresh copy for each try keeps alterations from piling up.
            std::vector<UINT8> corrupt = bytes;
            corrupt[index] = value;
            // A second byte elsewhere, chosen by a fixed sequence.
            state = state * 1664525u + 1013904223u;
            // The sequence has a fixed start, so a failure repeats on the next run. When the top
            // byte of the state is 0, the exclusive-or changes nothing and the first alteration
            // stands alone.
            corrupt[(state >> 8) % corrupt.size()] ^= UINT8(state >> 24);
            VARIABLE_MOTION_REF read;
            if (ReadMotionTestFile(read, corrupt).empty() && !read.IsNull())
            {
                // A read that succeeds promises a consistent record; evaluation relies on that for
                // its positions in the table.
                EXPECT_TRUE(read->Compression.IsConsistent());
                evaluate(*read);
                ++read_count;
            }
        }
    }
    // If no altered file loaded, the checks inside the loop would have passed without running.
    EXPECT_GT(read_count, 0);
    EXPECT_FALSE(IsErrorPending());
}
