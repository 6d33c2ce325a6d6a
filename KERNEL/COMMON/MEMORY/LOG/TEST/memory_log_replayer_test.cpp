/*
 * Checks the memory log from both ends: what the writer puts into a file, and what the replayer
 * makes of log text. The fixture gives each test a fresh replayer, a folder for files and a
 * recorder of failed checks. A test writes a file or feeds text through ReadLog, moves with
 * StepForward, StepBackward or Seek, and compares byte counts, live blocks, active sections and
 * event links. Faulty logs are judged by the recorded checks and the pending error, so both are
 * cleared between the rows of a table that look at them.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MEMORY/LOG/memory_log.h"
#include "KERNEL/COMMON/MEMORY/LOG/memory_log_replayer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string ReadFile(const std::string &path)
{
    // Binary mode keeps the CR LF line ends as they are in the file; text mode may turn them into
    // LF on Windows, and the byte count would no longer match.
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class MemoryLog : public testing::Test
{
protected:
    void SetUp() override { Replayer = new MEMORY_LOG_REPLAYER; }
    // The missing-file and over-long tests leave an error pending, which must not reach the next
    // test.
    void TearDown() override { ClearPendingError(); }

    void ReadLog(const char *text) { Replayer->ReadText(PRIMITIVE_TEXT(text)); }
    UINT32 GetSectionByteCount(const char *name) const
    {
        // The section must have been begun since the last reset of the replay; for an unknown name
        // the search yields NO_INDEX, which goes on to GetSection unchecked.
        return Replayer->GetSection(Replayer->FindSectionIndex(PRIMITIVE_NAME(name))).GetAllocatedByteCount();
    }
    bool IsSectionActive(const char *name) const
    {
        return Replayer->GetSection(Replayer->FindSectionIndex(PRIMITIVE_NAME(name))).IsActive();
    }

    // The physical path of a file of the folder, below the working folder.
    std::string GetPhysicalPath(const std::string &name) const
    {
        return Folder.GetPhysicalPath(name).GetCharacters();
    }
    // The failed checks so far.
    std::vector<std::string> FailedChecks() const { return Diagnostics.GetTexts(DIAGNOSTIC_KIND::Abort); }

    TEST_DIAGNOSTICS Diagnostics;
    TEST_FOLDER Folder{"memory_log"};
    COUNTED_REF_TO_<MEMORY_LOG_REPLAYER> Replayer;
};

TEST_F(MemoryLog, EventKindsHaveTheirCharactersAndNames)
{
    const struct
    {
        INT32 Kind;
        char Character;
        const char *Name;
    } cases[] = {{0, '+', "AllocateByteArray"},
                 {1, '-', "DeallocateByteArray"},
                 {2, '/', "AddSeparator"},
                 {3, '{', "BeginSection"},
                 {4, '}', "EndSection"}};
    for (const auto &row : cases)
    {
        // Each row is checked in both directions, from kind to character and back, so a table
        // entry out of step with the enumeration shows up.
        EXPECT_EQ(GetMemoryLogEventCharacter(row.Kind), row.Character) << row.Name;
        EXPECT_STREQ(GetMemoryLogEventName(row.Kind), row.Name);
        EXPECT_EQ(GetMemoryLogEventKind(row.Character), row.Kind) << row.Name;
    }
    EXPECT_EQ(GetMemoryLogEventKind('x'), MEMORY_LOG_EVENT_KIND_None);
}

// Writes both line forms with CR LF, cuts the file at the written bytes on close, and reads
// back into the same events.
TEST_F(MemoryLog, WritesLinesThatTheReplayerReadsBack)
{
    const std::string path = Folder.Get("memory.log");
    ASSERT_TRUE(OpenMemoryLog(path.c_str()));
    MEMORY_LOG_EVENT begin;
    begin.Kind = MEMORY_LOG_EVENT_KIND_BeginSection;
    begin.Name.SetText("A");
    MEMORY_LOG_EVENT allocation;
    allocation.Kind = MEMORY_LOG_EVENT_KIND_AllocateByteArray;
    allocation.Address = 0x1000;
    allocation.ByteCount = 100;
    allocation.SourcePath.SetText("KERNEL\\a.cpp");
    allocation.Line = 12;
    // The copy keeps the name "A", which the end needs to match its begin.
    MEMORY_LOG_EVENT end = begin;
    end.Kind = MEMORY_LOG_EVENT_KIND_EndSection;
    WriteMemoryLogEvent(begin);
    WriteMemoryLogEvent(allocation);
    WriteMemoryLogEvent(end);
    WriteMemoryLogLine('#', "note");
    // Taken before closing, because CloseMemoryLog resets the count to 0.
    const INT32 written_byte_count = GetMemoryLogByteCount();
    CloseMemoryLog();
    EXPECT_FALSE(IsMemoryLogOpen());
    EXPECT_EQ(GetMemoryLogByteCount(), 0);

    const std::string text = ReadFile(path);
    EXPECT_EQ(INT32(text.size()), written_byte_count);
    EXPECT_EQ(text, "{,A,0,,0\r\n"
                    "+,0000000000001000,100,KERNEL\\a.cpp,12\r\n"
                    "},A,0,,0\r\n"
                    "#,note\r\n");

    Replayer->Read(GetPhysicalPath("memory.log").c_str());
    ASSERT_FALSE(IsErrorPending());
    // The "#" line counts as an event too, so three events and one plain line give 4.
    ASSERT_EQ(Replayer->GetEventCount(), 4);
    const MEMORY_LOG_EVENT &read_allocation = Replayer->GetEvent(1);
    EXPECT_EQ(read_allocation.Kind, MEMORY_LOG_EVENT_KIND_AllocateByteArray);
    EXPECT_EQ(read_allocation.Address, 0x1000u);
    EXPECT_EQ(read_allocation.ByteCount, 100u);
    EXPECT_STREQ(read_allocation.SourcePath.GetNameCharacters(), "KERNEL\\a.cpp");
    EXPECT_EQ(read_allocation.Line, 12);
    EXPECT_STREQ(Replayer->GetEvent(0).Name.GetNameCharacters(), "A");
    EXPECT_EQ(Replayer->GetEvent(0).Line, NO_INDEX);
    // The plain line's character is no event kind.
    EXPECT_EQ(Replayer->GetEvent(3).Kind, MEMORY_LOG_EVENT_KIND_None);
    // The one failed check comes from the "#" line; it is reported while reading, but raises no
    // error.
    EXPECT_EQ(FailedChecks().size(), 1u);
    EXPECT_EQ(Replayer->GetLowestAddress(), 0x1000u);
    // The end address lies just past the block: 0x1000 + 100 is 0x1064, as 100 is 0x64.
    EXPECT_EQ(Replayer->GetHighestEndAddress(), 0x1064u);
}

TEST_F(MemoryLog, ReadingAMissingFileRaises)
{
    Replayer->Read(GetPhysicalPath("absent.log").c_str());
    EXPECT_TRUE(IsErrorPending());
    EXPECT_EQ(Replayer->GetEventCount(), 0);
}

// A section A around an allocation of 100 bytes, stepped forwards and back.
TEST_F(MemoryLog, SectionsCountTheBytesAllocatedWhileActive)
{
    ReadLog("{,A,0,,0\r\n+,1000,100,a.cpp,3\r\n},A,0,,0\r\n");
    ASSERT_EQ(Replayer->GetEventCount(), 3);
    Replayer->StepForward();
    Replayer->StepForward();
    EXPECT_EQ(GetSectionByteCount("A"), 100u);
    EXPECT_TRUE(IsSectionActive("A"));
    // The log line holds no section name for an allocation; StepForward filled it in from the
    // active section A.
    EXPECT_STREQ(Replayer->GetEvent(1).Name.GetNameCharacters(), "A");
    EXPECT_EQ(Replayer->GetEvent(1).SectionEventIndex, 0);
    Replayer->StepForward();
    EXPECT_FALSE(IsSectionActive("A"));
    // Ending a section leaves its count standing, so the total can still be read afterwards.
    EXPECT_EQ(GetSectionByteCount("A"), 100u);
    // All 3 events are applied, so there is nothing left to step over.
    EXPECT_FALSE(Replayer->StepForward());

    Replayer->StepBackward();
    EXPECT_TRUE(IsSectionActive("A"));
    // Stepping back over the end restores the begin event 0 from the end's related event.
    EXPECT_EQ(Replayer->GetSection(0).GetBeginEventIndex(), 0);
    Replayer->StepBackward();
    // The section is active again at this point, so undoing the allocation takes the 100 bytes
    // from it.
    EXPECT_EQ(GetSectionByteCount("A"), 0u);
    EXPECT_EQ(Replayer->GetLiveBlockCount(), 0);
    Replayer->StepBackward();
    EXPECT_EQ(Replayer->GetActiveSectionCount(), 0);
    EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(MemoryLog, DeallocationsFreeTheirAllocationsAndStepBack)
{
    ReadLog("{,A,0,,0\n+,1000,100,,0\n+,2000,40,,0\n-,1000,0,,0\n");
    Replayer->Seek(4);
    // 100 + 40 bytes are allocated and the first block is freed, which leaves 40.
    EXPECT_EQ(GetSectionByteCount("A"), 40u);
    EXPECT_EQ(Replayer->GetLiveBlockCount(), 1);
    EXPECT_EQ(Replayer->GetEvent(3).RelatedEventIndex, 1);
    // The log line gives the free a count of 0; replaying it puts in the 100 bytes of its
    // allocation.
    EXPECT_EQ(Replayer->GetEvent(3).ByteCount, 100u);
    Replayer->StepBackward();
    // Undoing the free adds the 100 bytes back to the 40.
    EXPECT_EQ(GetSectionByteCount("A"), 140u);
    EXPECT_EQ(Replayer->GetAllocationEventIndex(0x1000), 1);
    // Seeking to 0 drops the replay state in one go, and the following Seek(3) builds it again
    // from the first event, without the free.
    Replayer->Seek(0);
    EXPECT_EQ(Replayer->GetPosition(), 0);
    EXPECT_EQ(Replayer->GetActiveSectionCount(), 0);
    EXPECT_EQ(Replayer->GetLiveBlockCount(), 0);
    Replayer->Seek(3);
    EXPECT_EQ(GetSectionByteCount("A"), 140u);
    EXPECT_TRUE(FailedChecks().empty());
}

// Refused events change nothing; a smaller free is reported and still frees the block.
TEST_F(MemoryLog, FaultyEventsAreReported)
{
    // Steps is the position to seek to, Check a part of the last failed check's text, and
    // LiveBlockCount the blocks left after the faulty event.
    const struct
    {
        const char *Name;
        const char *Log;
        INT32 Steps;
        const char *Check;
        INT32 LiveBlockCount;
    } cases[] = {
        {"free of a dead block", "+,1000,8,,0\n-,2000,8,,0\n", 2,
         "can't validate AllocationEventIndexTable.HasKey( deallocated_byte_array )", 1},
        {"block allocated twice", "+,1000,8,,0\n+,1000,8,,0\n", 2,
         "can't validate !AllocationEventIndexTable.HasKey( allocated_byte_array )", 1},
        {"smaller free", "+,1000,8,,0\n-,1000,4,,0\n", 2,
         "can't validate deallocated_byte_count == 0 || deallocated_byte_count >= allocated_byte_count", 0},
        {"end without begin", "},A,0,,0\n", 1, "can't validate !ActiveSectionIndexTable.IsEmpty()", 0},
        {"end of another section", "{,A,0,,0\n},B,0,,0\n", 2,
         "can't validate SectionTable[ GetActiveSectionIndex() ].GetName() == section_name", 0},
        {"section begun twice", "{,A,0,,0\n{,A,0,,0\n", 2,
         "can't validate !HasActiveSectionIndex( active_section_index )", 0},
    };
    for (const auto &row : cases)
    {
        Diagnostics.Clear();
        ReadLog(row.Log);
        Replayer->Seek(row.Steps);
        ASSERT_FALSE(FailedChecks().empty()) << row.Name;
        EXPECT_NE(FailedChecks().back().find(row.Check), std::string::npos)
            << row.Name << ": " << FailedChecks().back();
        EXPECT_EQ(Replayer->GetLiveBlockCount(), row.LiveBlockCount) << row.Name;
        // Stepping back over the refused event undoes nothing it did not do.
        Replayer->Seek(1);
        // Position 1 lies just behind the first event, so a log led by "{" still has its section A
        // active. For a section begun twice, this shows that undoing the second begin does not
        // close the first.
        EXPECT_EQ(Replayer->GetActiveSectionCount(), row.Log[0] == '{' ? 1 : 0) << row.Name;
    }
}

// An over-long name or path is an error of the log, never an overflow; the events before stay.
TEST_F(MemoryLog, OverLongFieldsAreErrors)
{
    // 1024 characters leave no room for the terminating zero in the replayer's field buffer, while
    // 1023 just fit.
    const std::string long_field(1024, 'x');
    const std::string just_fitting(1023, 'y');
    const struct
    {
        const char *Name;
        std::string Log;
        bool ItFails;
    } cases[] = {
        {"long name", "+,1000,8,,0\n{," + long_field + ",0,,0\n", true},
        {"long path", "+,1000,8,,0\n+,2000,8," + long_field + ",7\n", true},
        {"fitting path", "+,1000,8,,0\n+,2000,8," + just_fitting + ",7\n", false},
    };
    for (const auto &row : cases)
    {
        // The pending error outlasts a row, so without clearing it the fitting path after the long
        // one would seem to fail.
        ClearPendingError();
        Diagnostics.Clear();
        ReadLog(row.Log.c_str());
        EXPECT_EQ(IsErrorPending(), row.ItFails) << row.Name;
        // The over-long second line ends the reading, which leaves the first event alone.
        EXPECT_EQ(Replayer->GetEventCount(), row.ItFails ? 1 : 2) << row.Name;
        EXPECT_EQ(FailedChecks().empty(), !row.ItFails) << row.Name;
    }
    // Looks at the log of the last row, which is still loaded, so the fitting path has to stay
    // last.
    EXPECT_EQ(Replayer->GetEvent(1).SourcePath.GetText().GetCharacterCount(), 1023);
}
} // namespace
