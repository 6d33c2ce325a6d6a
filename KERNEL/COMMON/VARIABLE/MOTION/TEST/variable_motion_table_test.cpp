/*
 * Checks the table that finds motions by name, loads them from files on demand, appends motion
 * lists, reloads events and drops unused motions. A motion's name is also its path: the table
 * reads the name with ".bin" added and, for single motions, the events file with "_events.txt"
 * added. The tests write such files into a temporary folder, ask a table for them, and look at the
 * motions, the count and the diagnostics. Failed loads and saves are reported as diagnostic lines
 * and leave no error pending.
 */
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// A small cycling motion of one real curve stored under the name.
VARIABLE_MOTION_REF MakeStoredMotion(const char *name, REAL32 scale)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    // The samples are 0, scale and 2 * scale, 0.04 seconds apart, so the value at 0.04 is the
    // scale and identifies the motion.
    AddMotionTestCurve(table, "real_motion_table_test", {{0.0f}, {scale}, {2.0f * scale}});
    return MakeMotionTestMotion(name, table, true, 1);
}

// The bytes of a motion list of the count followed by the motions (null ones as empty
// references).
std::vector<UINT8> WriteMotionList(UINT32 count, const std::vector<VARIABLE_MOTION_REF> &motions)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // The count is written as given and not taken from the motions, so that a list can promise
    // more than it holds.
    stream.WriteUINT32(count);
    for (const VARIABLE_MOTION_REF &motion : motions)
    {
        // Serialize needs the address of a reference it may change, while those in the list are
        // const, so a local copy is passed.
        VARIABLE_MOTION_REF reference(motion);
        VARIABLE_MOTION_REF::GetStaticMetaType()->Serialize(&reference, stream);
    }
    stream.Close();
    return stream.Bytes;
}

// The motion name that stands for a file below the test folder: its physical path without ".bin".
PRIMITIVE_NAME GetMotionName(const PERSISTENT_TEST_FOLDER &folder, const char *name)
{
    return PRIMITIVE_NAME(folder.GetPhysicalPath(name));
}
} // namespace

TEST(VariableMotionTable, MotionsLoadOnceUnderTheRequestedNameWithTheirEvents)
{
    PERSISTENT_TEST_FOLDER folder;
    // The name stored in the file differs from the one asked for, to show which of the two the
    // loaded motion carries.
    VARIABLE_MOTION_REF stored = MakeStoredMotion("name_in_the_file", 1.0f);
    folder.WriteBytes("walk.bin", WriteMotionTestFile(*stored));
    folder.WriteFile("walk_events.txt", "12 SOUND_kiai\n");
    VARIABLE_MOTION_TABLE table;
    const PRIMITIVE_NAME name = GetMotionName(folder, "walk");

    VARIABLE_MOTION *motion = table.GetMotion(name);
    ASSERT_NE(motion, nullptr);
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(motion->Name, name);
    ASSERT_EQ(motion->EventTable.GetItemCount(), 1);
    EXPECT_EQ(motion->EventTable[0].Name, PRIMITIVE_NAME("kiai"));
    EXPECT_NEAR(GetMotionTestValue(*motion, "real_motion_table_test", 0.04f)[0], 1.0f, 0.001f);

    // With the file gone, the second request can only succeed if the motion is kept, and it must
    // answer the same pointer.
    std::filesystem::remove(folder.GetPosixPath("walk.bin"));
    EXPECT_EQ(table.GetMotion(name), motion);
    EXPECT_EQ(table.GetMotionCount(), 1);
    INT32 index = -1;
    EXPECT_TRUE(table.FindMotion(index, name));
    EXPECT_EQ(index, 0);
    // The stored name is not known to the table. The failed search still writes the index: it
    // becomes 1, just past the only motion, so the answer must be checked before the index is
    // used.
    EXPECT_FALSE(table.FindMotion(index, PRIMITIVE_NAME("name_in_the_file")));
    EXPECT_EQ(index, 1);
}

TEST(VariableMotionTable, MissingOrCorruptMotionFilesAnswerNoMotion)
{
    PERSISTENT_TEST_FOLDER folder;
    VARIABLE_MOTION_REF stored = MakeStoredMotion("stored", 1.0f);
    std::vector<UINT8> bytes = WriteMotionTestFile(*stored);
    // Half of a valid file, so reading starts well and then runs out of bytes.
    folder.WriteBytes("cut.bin", std::vector<UINT8>(bytes.begin(), bytes.begin() + INT64(bytes.size() / 2)));
    folder.WriteFile("text.bin", "not a motion at all, only some text");
    // A well formed stream whose body is only a zero count, so there is no motion to hand out.
    folder.WriteBytes("empty_reference.bin", WriteMotionList(0, {}));
    VARIABLE_MOTION_TABLE table;
    for (const char *name : {"missing", "cut", "text", "empty_reference"})
    {
        // Created anew for each name, so a line reported for an earlier file cannot satisfy the
        // check below.
        TEST_DIAGNOSTICS diagnostics;
        EXPECT_EQ(table.GetMotion(GetMotionName(folder, name)), nullptr) << name;
        EXPECT_FALSE(IsErrorPending()) << name;
        EXPECT_TRUE(HasMotionTestLineWith(diagnostics, "could not read motion file")) << name;
    }
    // Failed requests must not leave entries behind in the table.
    EXPECT_EQ(table.GetMotionCount(), 0);
}

TEST(VariableMotionTable, MotionListsAppendTheirMotionsAndStopAtTheFirstError)
{
    PERSISTENT_TEST_FOLDER folder;
    const std::vector<VARIABLE_MOTION_REF> motions = {MakeStoredMotion("list_walk", 1.0f),
                                                      MakeStoredMotion("list_run", 3.0f)};
    folder.WriteBytes("none.bin", WriteMotionList(0, {}));
    folder.WriteBytes("two.bin", WriteMotionList(2, motions));
    folder.WriteBytes("short.bin", WriteMotionList(3, motions));
    // The empty reference sits between two good motions, so the list must stop there and not reach
    // the second.
    folder.WriteBytes("hole.bin", WriteMotionList(3, {motions[0], VARIABLE_MOTION_REF(), motions[1]}));
    // Lies beside two.bin to show that loading a list does not read an events file; the event
    // counts below must stay 0.
    folder.WriteFile("two_events.txt", "1 SOUND_never\n");
    struct CASE
    {
        const char *Name;
        bool ItIsRead;
        INT32 MotionCount;
    };
    // Motions read before an error stay in the table: "short" promises three and keeps its two,
    // "hole" keeps the one before the gap. An empty list counts as read, while a file that does
    // not exist does not.
    const CASE cases[] = {
        {"none", true, 0}, {"two", true, 2}, {"short", false, 2}, {"hole", false, 1}, {"absent", false, 0}};
    for (const CASE &test_case : cases)
    {
        TEST_DIAGNOSTICS diagnostics;
        VARIABLE_MOTION_TABLE table;
        EXPECT_EQ(table.LoadMotionList(folder.GetPhysicalPath(test_case.Name)), test_case.ItIsRead)
            << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
        ASSERT_EQ(table.GetMotionCount(), test_case.MotionCount) << test_case.Name;
        for (INT32 index = 0; index < table.GetMotionCount(); ++index)
        {
            // List motions keep their own stored names, unlike a motion loaded alone, which takes
            // the requested one.
            EXPECT_EQ(table.GetMotionAt(index)->Name, motions[size_t(index)]->Name) << test_case.Name;
            EXPECT_EQ(table.GetMotionAt(index)->EventTable.GetItemCount(), 0) << test_case.Name;
        }
        EXPECT_EQ(HasMotionTestLineWith(diagnostics, "could not read motion file"), !test_case.ItIsRead)
            << test_case.Name;
    }
    VARIABLE_MOTION_TABLE table;
    ASSERT_TRUE(table.LoadMotionList(folder.GetPhysicalPath("two")));
    // Found by its stored name among the loaded motions; no file of that name was written.
    VARIABLE_MOTION *run = table.GetMotion(PRIMITIVE_NAME("list_run"));
    ASSERT_EQ(run, table.GetMotionAt(1));
    EXPECT_NEAR(GetMotionTestValue(*run, "real_motion_table_test", 0.04f)[0], 3.0f, 0.001f);
}

TEST(VariableMotionTable, SavedMotionsLoadBackAndEventsReload)
{
    PERSISTENT_TEST_FOLDER folder;
    VARIABLE_MOTION_REF stored = MakeStoredMotion("saved", 2.0f);
    // This event is saved inside both motion files, and only saved.bin gets an events file beside
    // it.
    stored->EventTable.AddEventFromLine(PRIMITIVE_TEXT("3 SOUND_stored\n"));
    ASSERT_TRUE(stored->Save(folder.GetPhysicalPath("saved.bin")));
    ASSERT_TRUE(stored->Save(folder.GetPhysicalPath("plain.bin")));
    folder.WriteFile("saved_events.txt", "5 SOUND_first\n");
    VARIABLE_MOTION_TABLE table;
    VARIABLE_MOTION *saved = table.GetMotion(GetMotionName(folder, "saved"));
    VARIABLE_MOTION *plain = table.GetMotion(GetMotionName(folder, "plain"));
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(plain, nullptr);
    // The events stored with the motion come first; the events file appends.
    ASSERT_EQ(saved->EventTable.GetItemCount(), 2);
    EXPECT_EQ(saved->EventTable[1].Name, PRIMITIVE_NAME("first"));
    // 0.06 lies halfway between the samples at 0.04 and 0.08, which hold 2 and 4, so interpolation
    // gives 3.
    EXPECT_NEAR(GetMotionTestValue(*saved, "real_motion_table_test", 0.06f)[0], 3.0f, 0.002f);

    folder.WriteFile("saved_events.txt", "7 SOUND_second\n8 SOUND_third\n");
    // Reloading replaces where loading appended: both earlier events of the first motion are
    // dropped, the stored one included, and the two new lines remain. A motion without an events
    // file keeps its stored event.
    table.ReloadEvents();
    ASSERT_EQ(saved->EventTable.GetItemCount(), 2);
    EXPECT_EQ(saved->EventTable[0].Name, PRIMITIVE_NAME("second"));
    ASSERT_EQ(plain->EventTable.GetItemCount(), 1);
    EXPECT_EQ(plain->EventTable[0].Name, PRIMITIVE_NAME("stored"));

    TEST_DIAGNOSTICS diagnostics;
    // The folder does not exist, so the file cannot be created; Save answers false and reports it.
    EXPECT_FALSE(stored->Save(folder.GetPhysicalPath("no_such_folder\\saved.bin")));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_TRUE(HasMotionTestLineWith(diagnostics, "could not save motion"));
}

TEST(VariableMotionTable, PurgingDropsOnlyMotionsNobodyElseHolds)
{
    VARIABLE_MOTION_TABLE table;
    VARIABLE_MOTION_REF kept = MakeStoredMotion("purge_kept", 1.0f);
    // The temporary reference ends with this statement, which leaves the table as the only holder.
    // The same goes for "purge_last".
    table.AddMotion(*MakeStoredMotion("purge_first", 1.0f));
    table.AddMotion(*kept);
    table.AddMotion(*MakeStoredMotion("purge_last", 1.0f));
    table.PurgeUnusedMotions();
    ASSERT_EQ(table.GetMotionCount(), 1);
    // The motions before and after the kept one are removed, so it moves from index 1 to 0. The
    // pointer is the caller's own, which shows that AddMotion stores the motion itself and not a
    // copy.
    EXPECT_EQ(table.GetMotionAt(0), kept.Get());
    // The search by name must still work after the positions have shifted.
    EXPECT_EQ(table.GetMotion(PRIMITIVE_NAME("purge_kept")), kept.Get());
}

TEST(VariableMotionTable, TheInstanceIsOneTable)
{
    VARIABLE_MOTION_TABLE *instance = VARIABLE_MOTION_TABLE::GetInstance();
    ASSERT_NE(instance, nullptr);
    // Repeated calls must give the same table, or motions loaded through one would be missing from
    // the other.
    EXPECT_EQ(VARIABLE_MOTION_TABLE::GetInstance(), instance);
    EXPECT_STREQ(VARIABLE_MOTION_TABLE::GetStaticMetaType()->GetName().GetCharacters(),
                 "VARIABLE_MOTION_TABLE");
}
