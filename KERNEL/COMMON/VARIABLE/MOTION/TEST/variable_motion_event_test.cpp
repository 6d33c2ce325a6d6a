/*
 * Checks how text lines become timed motion events, how an event table is searched, and how it is
 * filled from an events file and from a binary stream. A line holds a frame number, a space and a
 * word; the frame becomes seconds at 0.04 per frame, and the word is split at its underscore into
 * a type and a name. The query and stream tests fill their tables through the same line reader, so
 * the indices they expect are the positions in which lines were added. No table is shared between
 * tests, but the steps inside a test build on earlier ones.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"

#include <gtest/gtest.h>

TEST(VariableMotionEvent, LinesBecomeSoundAndCustomEvents)
{
    struct CASE
    {
        const char *Line;
        bool ItIsRead;
        REAL32 Seconds;
        INT32 Type;
        const char *Name;
        const char *CustomTypeName;
    };
    // The type word is matched whole and without regard to case: sound_x is a sound, while
    // SOUNDS_x is a custom event of type SOUNDS. A word without an underscore, as in "9 grip",
    // becomes the custom type with an empty name. The word starts right after the first space, so
    // a double space gives two empty names, and " 5 SOUND_x" keeps frame 5 but takes "5" as its
    // type. A first word that is no number counts as frame 0. Comment lines, empty lines and a
    // number without a space are refused.
    const CASE cases[] = {
        {"12 SOUND_kiai\n", true, 12.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Sound, "kiai", ""},
        {"30 step_left\n", true, 30.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Custom, "left", "step"},
        {"7 CUSTOMSOUND_bell\n", true, 7.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Sound, "bell", ""},
        {"4 sound_x\n", true, 4.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Sound, "x", ""},
        {"4 CustomSound_gong\n", true, 4.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Sound, "gong", ""},
        {"4 SOUNDS_x\n", true, 4.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Custom, "x", "SOUNDS"},
        {"0 SOUND_hajime", true, 0.0f, VARIABLE_MOTION_EVENT_TYPE_Sound, "hajime", ""},
        {"9 grip\n", true, 9.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Custom, "", "grip"},
        {"8  SOUND_x\n", true, 8.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Custom, "", ""},
        {" 5 SOUND_x\n", true, 5.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Custom, "", "5"},
        {"SOUND_x y\n", true, 0.0f, VARIABLE_MOTION_EVENT_TYPE_Custom, "", "y"},
        {"-3 SOUND_back\n", true, -3.0f * 0.04f, VARIABLE_MOTION_EVENT_TYPE_Sound, "back", ""},
        {"-- 12 SOUND_kiai\n", false, 0.0f, 0, "", ""},
        {"\n", false, 0.0f, 0, "", ""},
        {"7", false, 0.0f, 0, "", ""}};
    for (const CASE &test_case : cases)
    {
        // A fresh table for each line makes the count one or zero, so a refused line is also shown
        // to add nothing.
        VARIABLE_MOTION_EVENT_ARRAY events;
        EXPECT_EQ(events.AddEventFromLine(PRIMITIVE_TEXT(test_case.Line)), test_case.ItIsRead)
            << test_case.Line;
        // ASSERT leaves the test on failure, because events[0] below needs an item to exist.
        ASSERT_EQ(events.GetItemCount(), test_case.ItIsRead ? 1 : 0) << test_case.Line;
        if (!test_case.ItIsRead)
            continue;
        // Exact comparison works because the expected seconds are written as the same single
        // precision product, frame times 0.04f.
        EXPECT_EQ(events[0].Time.GetSecondCount(), test_case.Seconds) << test_case.Line;
        EXPECT_EQ(events[0].Type, test_case.Type) << test_case.Line;
        EXPECT_STREQ(events[0].Name.GetNameCharacters(), test_case.Name) << test_case.Line;
        EXPECT_STREQ(events[0].CustomTypeName.GetNameCharacters(), test_case.CustomTypeName)
            << test_case.Line;
    }
}

TEST(VariableMotionEvent, QueriesKeepFileOrderAndIncludeBothEnds)
{
    // The lines are deliberately out of time order. Indices 0 to 4 lie at 0.4, 0.2, 0.4, 0.8 and 0
    // seconds, with two events at frame 10 and two named "a".
    VARIABLE_MOTION_EVENT_ARRAY events;
    for (const char *line :
         {"10 SOUND_b\n", "5 SOUND_a\n", "10 hand_grip\n", "20 SOUND_a\n", "0 foot_step\n"})
        events.AddEventFromLine(PRIMITIVE_TEXT(line));
    const PRIMITIVE_TIME frame_5(5.0f * 0.04f);
    const PRIMITIVE_TIME frame_10(10.0f * 0.04f);
    const PRIMITIVE_TIME frame_20(20.0f * 0.04f);

    PRIMITIVE_INT32_ARRAY indices;
    // The 99 stays at index 0 and shows that the query appends to the array instead of clearing
    // it.
    indices.AppendItem(99);
    // The answer is 5 here and again for the next range, though three events and one event match.
    // It equals the number of events in the table, so it must not be used as a match count.
    EXPECT_EQ(events.FindEventsInTimeRange(indices, frame_5, frame_10), 5);
    ASSERT_EQ(indices.GetItemCount(), 4);
    EXPECT_EQ(indices[1], 0);
    EXPECT_EQ(indices[2], 1);
    EXPECT_EQ(indices[3], 2);
    indices.SetItemCount(0);
    // Both ends are time zero, so the range is a single instant, and it still catches foot_step at
    // frame 0.
    EXPECT_EQ(events.FindEventsInTimeRange(indices, PRIMITIVE_TIME(), PRIMITIVE_TIME()), 5);
    ASSERT_EQ(indices.GetItemCount(), 1);
    EXPECT_EQ(indices[0], 4);
    indices.SetItemCount(0);
    events.FindEventsByName(indices, PRIMITIVE_NAME("a"));
    ASSERT_EQ(indices.GetItemCount(), 2);
    EXPECT_EQ(indices[1], 3);
    indices.SetItemCount(0);
    // The "a" at frame 5 lies before the range; the one at frame 20 sits exactly on its end and
    // counts.
    events.FindEventsByNameInTimeRange(indices, PRIMITIVE_NAME("a"), frame_10, frame_20);
    ASSERT_EQ(indices.GetItemCount(), 1);
    EXPECT_EQ(indices[0], 3);

    INT32 index = -1;
    // Indices 1 and 3 are both sounds named "a"; the lower index is answered.
    EXPECT_TRUE(events.FindEvent(index, VARIABLE_MOTION_EVENT_TYPE_Sound, PRIMITIVE_NAME("a")));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(events.FindEvent(index, VARIABLE_MOTION_EVENT_TYPE_Custom, PRIMITIVE_NAME("a")));
    EXPECT_TRUE(events.FindCustomEvent(index, PRIMITIVE_NAME("hand"), PRIMITIVE_NAME("grip")));
    EXPECT_EQ(index, 2);
    // The type foot and the name grip both occur, but in different events, so they do not match as
    // a pair.
    EXPECT_FALSE(events.FindCustomEvent(index, PRIMITIVE_NAME("foot"), PRIMITIVE_NAME("grip")));
    // Events 0 and 2 share frame 10, and the one added first is answered.
    EXPECT_TRUE(events.FindFirstEventInTimeRange(index, frame_10, frame_20));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(events.FindFirstEventByNameInTimeRange(index, PRIMITIVE_NAME("a"), frame_10, frame_20));
    EXPECT_EQ(index, 3);
    // The last event is at 0.8 seconds, so nothing lies between 0.9 and 2.
    EXPECT_FALSE(events.FindFirstEventInTimeRange(index, PRIMITIVE_TIME(0.9f), PRIMITIVE_TIME(2.0f)));
    // The time found next is 0, so the variable starts at -1 to show that it was written.
    PRIMITIVE_TIME time(-1.0f);
    EXPECT_TRUE(events.GetCustomEventTime(time, PRIMITIVE_NAME("foot"), PRIMITIVE_NAME("step")));
    EXPECT_EQ(time.GetSecondCount(), 0.0f);
    EXPECT_TRUE(events.GetEventTime(time, VARIABLE_MOTION_EVENT_TYPE_Sound, PRIMITIVE_NAME("b")));
    EXPECT_EQ(time, frame_10);
    // Set back to -1 to show that a failed lookup leaves the caller's time alone.
    time = PRIMITIVE_TIME(-1.0f);
    EXPECT_FALSE(events.GetEventTime(time, VARIABLE_MOTION_EVENT_TYPE_Sound, PRIMITIVE_NAME("grip")));
    EXPECT_EQ(time.GetSecondCount(), -1.0f);
}

TEST(VariableMotionEvent, EventFilesGoThroughThePreprocessorAndAppend)
{
    PARSED_GRAMMAR::DefineReadyMadeRules();
    PERSISTENT_TEST_FOLDER folder;
    // Two events remain after preprocessing: KIAI_FRAME is replaced by 12, the line under #if 0 is
    // dropped, and the comment and the empty line add nothing.
    folder.WriteFile("throw_events.txt", "#define KIAI_FRAME 12\n"
                                         "-- the shout\n"
                                         "KIAI_FRAME SOUND_kiai\n"
                                         "#if 0\n"
                                         "13 SOUND_never\n"
                                         "#endif\n"
                                         "\n"
                                         "30 step_left\n");
    VARIABLE_MOTION motion;
    // This event takes index 0 before the file is read, so the file's events must land at 1 and 2.
    motion.EventTable.AddEventFromLine(PRIMITIVE_TEXT("1 first_event\n"));
    ASSERT_TRUE(motion.ReadEvents(folder.GetPhysicalPath("throw_events.txt"))) << TakePendingErrorMessage();
    ASSERT_EQ(motion.EventTable.GetItemCount(), 3);
    EXPECT_EQ(motion.EventTable[1].Name, PRIMITIVE_NAME("kiai"));
    EXPECT_EQ(motion.EventTable[1].Time.GetSecondCount(), 12.0f * 0.04f);
    EXPECT_EQ(motion.EventTable[2].CustomTypeName, PRIMITIVE_NAME("step"));

    // A missing file answers false, leaves an error message to be collected, and keeps the three
    // events already there.
    EXPECT_FALSE(motion.ReadEvents(folder.GetPhysicalPath("missing_events.txt")));
    EXPECT_NE(TakePendingErrorMessage(), "");
    EXPECT_EQ(motion.EventTable.GetItemCount(), 3);
}

TEST(VariableMotionEvent, StoredEventTablesRefuseImpossibleCounts)
{
    VARIABLE_MOTION_EVENT_ARRAY events;
    events.AddEventFromLine(PRIMITIVE_TEXT("25 SOUND_ippon\n"));
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    VARIABLE_MOTION_EVENT_ARRAY::GetStaticMetaType()->Serialize(&events, stream);
    stream.Close();
    std::vector<UINT8> bytes = stream.Bytes;
    // The event: count, time in milliseconds, two name indices and the type.
    const INT32 body = META_STREAM_HEADER_BYTE_COUNT;
    REAL32 milliseconds = 0.0f;
    // Frame 25 is 1 second, stored as 1000. The four bytes are copied out because a byte buffer
    // promises no alignment for a REAL32.
    std::memcpy(&milliseconds, bytes.data() + body + 4, 4);
    EXPECT_FLOAT_EQ(milliseconds, 1000.0f);

    // The same table is read into on every pass, so the count of 0 following 1 also shows that
    // reading replaces the old items.
    VARIABLE_MOTION_EVENT_ARRAY read;
    // The stream holds one event. 0x7FFFFFFF is the largest INT32 and 0xFFFFFFFF would be -1 as an
    // INT32; both must be refused with an error.
    for (const UINT32 count : {1u, 0u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        // Only the count changes; the bytes of the event behind it stay as they were written.
        std::memcpy(bytes.data() + body, &count, 4);
        TEST_MEMORY_STREAM input;
        input.Bytes = bytes;
        input.OpenMetaInput();
        VARIABLE_MOTION_EVENT_ARRAY::GetStaticMetaType()->Serialize(&read, input);
        const std::string error = TakePendingErrorMessage();
        input.CloseBase();
        if (count <= 1)
        {
            EXPECT_EQ(error, "") << count;
            EXPECT_EQ(read.GetItemCount(), INT32(count));
        }
        else
            EXPECT_EQ(error, "bad item count") << count;
    }
}
