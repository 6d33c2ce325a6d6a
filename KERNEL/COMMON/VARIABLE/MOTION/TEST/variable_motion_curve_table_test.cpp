/*
 * Checks the uncompressed curve table and the export settings that are applied to it. The first
 * tests cover the table itself: what makes it valid, how curves are added, replaced and removed
 * across storage blocks, how a curve is sampled within a phase, and how angles are unwrapped and
 * curves filtered. The later ones read phases, curve filters and hierarchy snapshot names from a
 * configuration, where SetValues stores texts under paths and each reader picks the keys below its
 * own prefix. Curves are added through AddMotionTestCurve, and the kind of a curve follows from
 * its field.
 */
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_filter_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_hierarchy_snapshot.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_phase_table.h"

#include <gtest/gtest.h>

namespace
{
// A configuration holding the values under their paths, in order.
void SetValues(SCRIPT_PROPERTY_TABLE &configuration,
               const std::vector<std::pair<const char *, const char *>> &values)
{
    for (const auto &[path, value] : values)
        configuration.SetValue(PRIMITIVE_TEXT(path), SCRIPT_EXPRESSION_VALUE(PRIMITIVE_TEXT(value)));
}
} // namespace

// A valid table has at least one curve and one sample, a sample duration above zero, the same
// count and duration in each curve, no field twice and no missing value. Each case changes a fresh
// table of two curves with two samples each.
TEST(VariableMotionCurveTable, WellFormedTablesAreTold)
{
    struct CASE
    {
        const char *Name;
        bool ItIsValid;
        void (*Change)(VARIABLE_MOTION_CURVE_TABLE &table);
    };
    const CASE cases[] = {
        {"intact", true, [](VARIABLE_MOTION_CURVE_TABLE &) {}},
        {"no curve", false, [](VARIABLE_MOTION_CURVE_TABLE &table) { table.SetCurveCount(0); }},
        {"no sample", false,
         [](VARIABLE_MOTION_CURVE_TABLE &table)
         {
             // Both curves are emptied so that their counts still agree; the table is then refused
             // for having no samples, not for a mismatch.
             table.GetCurve(0).SetSampleCount(0);
             table.GetCurve(1).SetSampleCount(0);
         }},
        {"zero duration", false,
         [](VARIABLE_MOTION_CURVE_TABLE &table) { table.GetCurve(0).SampleDuration = PRIMITIVE_TIME(); }},
        {"other count", false,
         [](VARIABLE_MOTION_CURVE_TABLE &table) { table.GetCurve(1).SetSampleCount(3); }},
        {"other duration", false,
         [](VARIABLE_MOTION_CURVE_TABLE &table)
         { table.GetCurve(1).SampleDuration = PRIMITIVE_TIME(0.08f); }},
        {"a field twice", false,
         [](VARIABLE_MOTION_CURVE_TABLE &table)
         { table.GetCurve(1).FieldIdentifier = table.GetCurve(0).FieldIdentifier; }},
        {"a missing value", false,
         [](VARIABLE_MOTION_CURVE_TABLE &table)
         { table.GetCurve(1).GetSample(1).ComponentArray[2] = 3.4028235e38f; }},
        {"a mark outside the kind's reals", true, [](VARIABLE_MOTION_CURVE_TABLE &table) {
             table.GetCurve(1).GetSample(1).ComponentArray[3] = 3.4028235e38f;
         }}};
    for (const CASE &test_case : cases)
    {
        VARIABLE_MOTION_CURVE_TABLE table;
        AddMotionTestCurve(table, "real_curve_table_test", {{1.0f}, {2.0f}});
        AddMotionTestCurve(table, "curve_table_test_translation", {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}});
        test_case.Change(table);
        EXPECT_EQ(table.IsValid(), test_case.ItIsValid) << test_case.Name;
    }
}

// Follows one table through its changes. The 101 curves exceed the default block of 85, so lookups
// by index have to cross from one block into the next.
TEST(VariableMotionCurveTable, CurvesAreAddedSetRemovedAndReblocked)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    EXPECT_EQ(table.GetBlockCurveCount(), 85);
    for (INT32 index = 0; index < 100; ++index)
    {
        const std::string name = "real_curve_table_block_" + std::to_string(index);
        AddMotionTestCurve(table, name.c_str(), {{REAL32(index)}, {REAL32(index) + 0.5f}, {0.0f}});
    }
    AddMotionTestCurve(table, "curve_table_block_rotation", {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}});
    EXPECT_EQ(table.GetComponentCount(), 100 + 4);
    EXPECT_EQ(table.GetSampleCount(), 3);
    // Three samples span two intervals of 0.04 seconds when the motion stops at its end, and three
    // when it cycles, because the last sample then leads back to the first.
    EXPECT_FLOAT_EQ(table.GetDuration(false).GetSecondCount(), 0.08f);
    EXPECT_FLOAT_EQ(table.GetDuration(true).GetSecondCount(), 0.12f);
    const VARIABLE_MOTION_PHASE main_phase = table.GetMainPhase(false);
    EXPECT_EQ(main_phase.Name, PRIMITIVE_NAME("main"));
    EXPECT_EQ(main_phase.sample_count, 3);
    EXPECT_EQ(main_phase.cycles, 0);

    // Moves the stored curves into smaller blocks without changing their indices: curve 90 now
    // sits in block 12 at place 6, since 12 * 7 + 6 = 90.
    table.SetBlockCurveCount(7);
    EXPECT_EQ(table.GetCurveCount(), 101);
    EXPECT_EQ(table.GetCurve(90).GetSample(1).ComponentArray[0], 90.5f);

    const UINT16 field_50 = GetMotionTestField("real_curve_table_block_50");
    // SetCurve goes by field, not by index. A field already in the table has its curve replaced in
    // place, so the count stays 101 and curve 50 now has one sample; an unknown field is appended
    // as curve 101.
    VARIABLE_MOTION_CURVE replacement;
    replacement.FieldIdentifier = field_50;
    replacement.SetSampleCount(1);
    replacement.GetSample(0).ComponentArray[0] = -1.0f;
    table.SetCurve(replacement);
    EXPECT_EQ(table.GetCurveCount(), 101);
    EXPECT_EQ(table.GetCurve(50).GetSampleCount(), 1);
    replacement.FieldIdentifier = GetMotionTestField("real_curve_table_block_new");
    table.SetCurve(replacement);
    EXPECT_EQ(table.GetCurveCount(), 102);
    EXPECT_EQ(table.FindCurve(replacement.GetFieldIdentifier()), 101);

    // Removing a curve closes the gap, so the curve numbered 51 moves to index 50 and indices held
    // from before are out of date. A field that is not found gives 0x80000000 as its index, and a
    // null pointer from FindCurveRecord.
    table.RemoveCurveOfField(field_50);
    EXPECT_EQ(table.FindCurve(field_50), INT32(0x80000000u));
    EXPECT_EQ(table.GetCurve(50).GetSample(0).ComponentArray[0], 51.0f);
    table.RemoveCurve(0);
    EXPECT_EQ(table.GetCurveCount(), 100);
    EXPECT_EQ(table.FindCurveRecord(field_50), nullptr);
}

TEST(VariableMotionCurveTable, CurvesSampleInsideTheirPhase)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    VARIABLE_MOTION_CURVE &curve =
        AddMotionTestCurve(table, "real_curve_table_phase", {{0.0f}, {10.0f}, {20.0f}, {30.0f}, {40.0f}});
    curve.SampleDuration = PRIMITIVE_TIME(0.5f);
    const VARIABLE_MOTION_PHASE cycling(PRIMITIVE_NAME("loop"), 1, 3, 1);
    const VARIABLE_MOTION_PHASE still(PRIMITIVE_NAME("once"), 1, 3, 0);
    struct CASE
    {
        const VARIABLE_MOTION_PHASE *Phase;
        REAL32 Seconds;
        REAL32 Expected;
    };
    const CASE cases[] = {{&cycling, 0.0f, 10.0f}, {&cycling, 0.25f, 15.0f}, {&cycling, 1.25f, 20.0f},
                          {&still, 1.25f, 30.0f},  {&still, 1.0f, 30.0f},    {&still, 9.0f, 40.0f}};
    for (const CASE &test_case : cases)
    {
        // The curve is real, but Sample gets room for four values, as many as a rotation has.
        REAL32 value[4] = {};
        curve.Sample(value, PRIMITIVE_TIME(test_case.Seconds), *test_case.Phase);
        EXPECT_EQ(value[0], test_case.Expected) << test_case.Seconds;
    }
}

TEST(VariableMotionCurveTable, AnglesUnwrapIntoContinuousCurves)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddMotionTestCurve(table, "curve_table_unwrap_angulation",
                       {{3.0f, 0.0f, 0.0f}, {-3.0f, 6.5f, 0.0f}, {3.1f, 0.0f, 0.0f}});
    AddMotionTestCurve(table, "curve_table_unwrap_translation", {{3.0f, 0, 0}, {-3.0f, 0, 0}, {3.1f, 0, 0}});
    table.UnwrapAngles();
    EXPECT_FLOAT_EQ(table.GetCurve(0).GetSample(1).ComponentArray[0], -3.0f + 6.2831855f);
    EXPECT_FLOAT_EQ(table.GetCurve(0).GetSample(1).ComponentArray[1], 6.5f - 6.2831855f);
    EXPECT_FLOAT_EQ(table.GetCurve(0).GetSample(2).ComponentArray[0], 3.1f);
    EXPECT_EQ(table.GetCurve(1).GetSample(1).ComponentArray[0], -3.0f);
}

// The arrays work in pairs: the item at an index of a name or prefix array belongs to the item at
// the same index of the array after it. Scales and rotations are listed under the names the curves
// have before renaming.
TEST(VariableMotionCurveTable, FiltersScaleTurnAndRename)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddMotionTestCurve(table, "curve_filter_test_translation",
                       {{1.0f, 2.0f, 3.0f, 9.0f}, {4.0f, 5.0f, 6.0f, 9.0f}});
    AddMotionTestCurve(table, "old_curve_filter_rotation",
                       {{1.0f, 2.0f, 3.0f, 4.0f}, {0.0f, 0.0f, 0.0f, 1.0f}});
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> scale_names;
    scale_names.AppendItem(PRIMITIVE_NAME("curve_filter_test_translation"));
    PRIMITIVE_PLAIN_ARRAY_OF_<MATH_VECTOR_4> scales;
    // The fourth factor must have no effect, because a translation has three reals; the 9 in the
    // unused slot stays 9 instead of becoming 90.
    scales.AppendItem(MATH_VECTOR_4(2.0f, 3.0f, -1.0f, 10.0f));
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> rotation_names;
    rotation_names.AppendItem(PRIMITIVE_NAME("old_curve_filter_rotation"));
    PRIMITIVE_PLAIN_ARRAY_OF_<MATH_ROTATION> rotations;
    rotations.AppendItem(MATH_ROTATION(5.0f, 6.0f, 7.0f, 8.0f));
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TEXT> from_prefixes;
    from_prefixes.AppendItem(PRIMITIVE_TEXT("none_"));
    // Both this prefix and the next match the rotation's name. The first match wins, so "old_"
    // becomes "new_" and "wrong" is not used.
    from_prefixes.AppendItem(PRIMITIVE_TEXT("old_"));
    from_prefixes.AppendItem(PRIMITIVE_TEXT("old_curve"));
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TEXT> to_prefixes;
    to_prefixes.AppendItem(PRIMITIVE_TEXT("x_"));
    to_prefixes.AppendItem(PRIMITIVE_TEXT("new_"));
    to_prefixes.AppendItem(PRIMITIVE_TEXT("wrong"));
    table.ApplyFilters(scale_names, scales, rotation_names, rotations, from_prefixes, to_prefixes);

    const REAL32 *scaled = table.GetCurve(0).GetSample(1).ComponentArray;
    EXPECT_EQ(scaled[0], 8.0f);
    EXPECT_EQ(scaled[1], 15.0f);
    EXPECT_EQ(scaled[2], -6.0f);
    EXPECT_EQ(scaled[3], 9.0f);
    // (1, 2, 3, 4) x (5, 6, 7, 8) with w = w1 w2 - x1 x2 - y1 y2 - z1 z2 and so on.
    const REAL32 *turned = table.GetCurve(1).GetSample(0).ComponentArray;
    EXPECT_EQ(turned[0], 24.0f);
    EXPECT_EQ(turned[1], 48.0f);
    EXPECT_EQ(turned[2], 48.0f);
    EXPECT_EQ(turned[3], -6.0f);
    EXPECT_EQ(table.GetCurve(1).GetFieldIdentifier(), GetMotionTestField("new_curve_filter_rotation"));
    // The curve keeps its rotation kind under the new field name.
    EXPECT_EQ(table.GetCurve(1).GetValueKind(), VARIABLE_VALUE_KIND_Rotation);
    EXPECT_EQ(table.GetCurve(0).GetFieldIdentifier(), GetMotionTestField("curve_filter_test_translation"));
}

// A range counts both of its ends, so 0-24 is 25 samples and 25-40 is 16, while ",+10" gives the
// count directly. A closing ")" makes the phase cycle and a "(" in its place makes it play once.
// Spaces around a script are ignored, and a missing end, as in "a(0-)", gives one sample.
TEST(VariableMotionExportSettings, PhaseScriptsReadUntilTheFirstBadOne)
{
    SCRIPT_PROPERTY_TABLE configuration;
    SetValues(configuration, {{"EXPORT\\MOTION\\PHASE_TABLE\\a", "walk(0-24)"},
                              {"OTHER\\KEY", "skipped(0-1)"},
                              {"EXPORT\\MOTION\\PHASE_TABLE\\b", " fall(25-40( "},
                              {"EXPORT\\MOTION\\PHASE_TABLE\\c", "idle(41,+10)"},
                              {"EXPORT\\MOTION\\PHASE_TABLE\\d", "a(0-)"},
                              {"EXPORT\\MOTION\\PHASE_TABLE\\e", "idle(41+10)"},
                              {"EXPORT\\MOTION\\PHASE_TABLE\\f", "late(1-2)"}});
    VARIABLE_MOTION_PHASE_TABLE phases;
    TEST_DIAGNOSTICS diagnostics;
    EXPECT_FALSE(phases.ReadFromConfiguration(configuration));
    EXPECT_TRUE(HasMotionTestLineWith(diagnostics, "bad phase script : idle(41+10)"));
    struct EXPECTED
    {
        const char *Name;
        INT32 First;
        INT32 Count;
        UINT8 Cycles;
    };
    // The six keys under the prefix each get an entry. Reading stops at the bad fifth script, so
    // that entry and the one after it keep their defaults, an empty name and no samples, and
    // "late" cannot be found although its script is well formed.
    const EXPECTED expected[] = {{"walk", 0, 25, 1}, {"fall", 25, 16, 0}, {"idle", 41, 10, 1},
                                 {"a", 0, 1, 1},     {"", 0, 0, 1},       {"", 0, 0, 1}};
    ASSERT_EQ(phases.GetPhaseCount(), 6);
    for (INT32 index = 0; index < 6; ++index)
    {
        const VARIABLE_MOTION_PHASE &phase = phases.GetPhase(index);
        EXPECT_STREQ(phase.Name.GetNameCharacters(), expected[index].Name) << index;
        EXPECT_EQ(phase.first_sample_index, expected[index].First) << index;
        EXPECT_EQ(phase.sample_count, expected[index].Count) << index;
        EXPECT_EQ(phase.cycles, expected[index].Cycles) << index;
    }
    EXPECT_EQ(phases.GetPhaseIndex(PRIMITIVE_NAME("fall")), 1);
    EXPECT_EQ(phases.FindPhase(PRIMITIVE_NAME("idle")).sample_count, 10);
    EXPECT_EQ(phases.GetPhaseIndex(PRIMITIVE_NAME("late")), INT32(0x80000000u));

    // In turn: no closing bracket, no opening bracket, no separator, neither name nor number, and
    // an end before the start, which would make a count of 1 - 5 + 1 = -3.
    for (const char *script : {"walk(0-24", "walk0-24)", "w(0)", "(-)", "x(5-1)"})
    {
        VARIABLE_MOTION_PHASE phase;
        EXPECT_FALSE(VARIABLE_MOTION_PHASE_TABLE::ReadPhaseScript(phase, PRIMITIVE_TEXT(script))) << script;
    }
}

// A filter script is an operation word followed by up to two patterns here, and the operation is
// kept as its first letter, so "scale" becomes 's'. The blank script adds no filter, which leaves
// two of the three.
TEST(VariableMotionExportSettings, FiltersAndSnapshotsReadEveryKeyUnderTheirPrefix)
{
    SCRIPT_PROPERTY_TABLE configuration;
    SetValues(configuration, {{"EXPORT\\MOTION\\CURVE_FILTER\\1", "scale hand_* foot_?"},
                              {"EXPORT\\MOTION\\CURVE_FILTER\\2", "   "},
                              {"EXPORT\\MOTION\\CURVE_FILTER\\3", "r *"},
                              {"EXPORT\\MOTION\\HIERARCHY_SNAPSHOT\\x", "pelvis"},
                              {"EXPORT\\MOTION\\HIERARCHY_SNAPSHOT\\y", "spine"},
                              {"EXPORT\\MOTION\\HIERARCHY_SNAPSHOT\\x", "hips"}});
    VARIABLE_MOTION_CURVE_FILTER_TABLE filters;
    filters.ReadFromConfiguration(configuration);
    ASSERT_EQ(filters.GetFilterCount(), 2);
    EXPECT_EQ(filters.GetFilter(0).Operation, 's');
    EXPECT_TRUE(filters.GetFilter(0).FirstPattern.IsMatching(PRIMITIVE_TEXT("hand_left")));
    // A "?" stands for exactly one character, so "foot_l" matches and "foot_left" does not, while
    // "*" takes a run of them.
    EXPECT_TRUE(filters.GetFilter(0).SecondPattern.IsMatching(PRIMITIVE_TEXT("foot_l")));
    EXPECT_FALSE(filters.GetFilter(0).SecondPattern.IsMatching(PRIMITIVE_TEXT("foot_left")));
    EXPECT_EQ(filters.GetFilter(1).Operation, 'r');
    EXPECT_TRUE(filters.GetFilter(1).FirstPattern.IsMatching(PRIMITIVE_TEXT("anything")));

    VARIABLE_MOTION_HIERARCHY_SNAPSHOT snapshot;
    snapshot.ReadFromConfiguration(configuration);
    ASSERT_EQ(snapshot.GetNameCount(), 2);
    // The path ending in x was set twice. Its later value replaces the first and takes its place
    // at the end, so "hips" comes after "spine" and "pelvis" is gone.
    EXPECT_EQ(snapshot.GetName(0), PRIMITIVE_NAME("spine"));
    EXPECT_EQ(snapshot.GetName(1), PRIMITIVE_NAME("hips"));

    // Reading replaces what was there before, so a configuration without matching keys leaves both
    // tables empty.
    SCRIPT_PROPERTY_TABLE empty;
    filters.ReadFromConfiguration(empty);
    snapshot.ReadFromConfiguration(empty);
    EXPECT_EQ(filters.GetFilterCount(), 0);
    EXPECT_EQ(snapshot.GetNameCount(), 0);
}
