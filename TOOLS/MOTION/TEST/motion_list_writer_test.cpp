/*
 * Writes small motion lists, loads them back through the motion table and compares names, events
 * and curve values with the source motions. One helper builds a compressed motion from a single
 * curve and another samples a motion at a given time, so source and loaded motion go through the
 * same reading. The second test covers refused input and the empty list.
 */
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "TOOLS/MOTION/motion_list_writer.h"

#include <gtest/gtest.h>

namespace
{
// A motion of the name over one real curve whose samples are the scale times 0, 1, 2.
VARIABLE_MOTION_REF MakeMotion(const char *name, REAL32 scale)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    VARIABLE_MOTION_CURVE &curve = table.AddCurve();
    curve.FieldIdentifier =
        VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME("real_motion_list"));
    curve.SetSampleCount(3);
    // A scale of 2 gives the samples 0, 2 and 4, so two motions of different scale can be told
    // apart by value.
    for (INT32 index = 0; index < 3; ++index)
        curve.GetSample(index).ComponentArray[0] = scale * REAL32(index);
    VARIABLE_MOTION_REF motion(new VARIABLE_MOTION);
    motion->Name = PRIMITIVE_NAME(name);
    motion->Compress(table, table.GetMainPhase(true), 0);
    // The load test expects this line to come back as one event named "list".
    motion->EventTable.AddEventFromLine(PRIMITIVE_TEXT("1 SOUND_list\n"));
    return motion;
}

// The value of the motion's real curve at the time.
REAL32 GetValue(const VARIABLE_MOTION &motion, REAL32 seconds)
{
    REAL32 value[4] = {};
    motion.GetValue(value, PRIMITIVE_TIME(seconds), 0);
    // MakeMotion fills only component 0 of its samples, so the other three are ignored.
    return value[0];
}
} // namespace

TEST(MotionListWriter, WrittenListsLoadBackIntoTheMotionTable)
{
    PERSISTENT_TEST_FOLDER folder;
    const std::vector<VARIABLE_MOTION_REF> motions = {MakeMotion("list_writer_walk", 1.0f),
                                                      MakeMotion("list_writer_run", 2.0f)};
    std::string message;
    ASSERT_TRUE(SaveMotionList(message, motions, folder.GetPhysicalPath("anim_pak.bin"))) << message;
    PRIMITIVE_UINT8_ARRAY bytes;
    ASSERT_TRUE(WriteMotionList(bytes, message, motions)) << message;
    const std::string file = folder.ReadFile("anim_pak.bin");
    // Both entry points must give the same bytes, so a list saved directly equals one written to
    // memory first.
    EXPECT_EQ(file, std::string(bytes.GetItemArray(), bytes.GetItemArray() + bytes.GetItemCount()));

    VARIABLE_MOTION_TABLE table;
    // The path goes without ".bin" here, although the file was saved as "anim_pak.bin".
    ASSERT_TRUE(table.LoadMotionList(folder.GetPhysicalPath("anim_pak")));
    ASSERT_EQ(table.GetMotionCount(), 2);
    for (INT32 index = 0; index < 2; ++index)
    {
        const VARIABLE_MOTION &loaded = *table.GetMotionAt(index);
        EXPECT_EQ(loaded.Name, motions[size_t(index)]->Name);
        EXPECT_TRUE(loaded.ItCycles);
        ASSERT_EQ(loaded.EventTable.GetItemCount(), 1);
        EXPECT_EQ(loaded.EventTable[0].Name, PRIMITIVE_NAME("list"));
        // The source motion is compressed too, so any loss from compression is on both sides of
        // the comparison.
        EXPECT_NEAR(GetValue(loaded, 0.06f), GetValue(*motions[size_t(index)], 0.06f), 1e-5f);
    }
    EXPECT_EQ(table.GetMotion(PRIMITIVE_NAME("list_writer_run")), table.GetMotionAt(1));
}

TEST(MotionListWriter, ListsWithoutAMotionOrAPlaceAreRefused)
{
    PERSISTENT_TEST_FOLDER folder;
    std::string message;
    PRIMITIVE_UINT8_ARRAY bytes;
    // The null reference is the second item and the message counts from zero, hence "motion 1".
    EXPECT_FALSE(
        WriteMotionList(bytes, message, {MakeMotion("list_writer_one", 1.0f), VARIABLE_MOTION_REF()}));
    EXPECT_EQ(message, "motion 1 of the motion list is missing");
    // Nothing creates "no_folder", so the file cannot be made there.
    EXPECT_FALSE(SaveMotionList(message, {MakeMotion("list_writer_two", 1.0f)},
                                folder.GetPhysicalPath("no_folder\\anim_pak.bin")));
    EXPECT_NE(message.find("could not write"), std::string::npos) << message;
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(folder.GetEntryCount(), 0);

    // A list of no motions is valid: it holds a count of zero and loads as an empty table.
    ASSERT_TRUE(WriteMotionList(bytes, message, {}));
    folder.WriteBytes("empty.bin",
                      std::vector<UINT8>(bytes.GetItemArray(), bytes.GetItemArray() + bytes.GetItemCount()));
    VARIABLE_MOTION_TABLE table;
    EXPECT_TRUE(table.LoadMotionList(folder.GetPhysicalPath("empty")));
    EXPECT_EQ(table.GetMotionCount(), 0);
}
