/*
 * Checks the flattening state of files, in which one record file takes down what other files read
 * and later gives the same bytes back in their place. The state is shared by all files, so the
 * fixture sets it after opening the record file and resets it when done. A replay must make the
 * same opens and reads in the same order as the recording, since the record holds bare counts and
 * bytes in sequence.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Takes the character count rather than stopping at a zero, so the whole text is compared.
std::string Text(const PRIMITIVE_TEXT &text)
{
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}

// Each test leaves no flattening state behind.
class PersistentFileFlatteningTest : public testing::Test
{
protected:
    // Runs before the members are destroyed, so the state lets go of the record file while that
    // still exists, even when a failed assertion skipped EndFlattening.
    ~PersistentFileFlatteningTest() override
    {
        PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE_None, nullptr);
        ClearPendingError();
    }

    // Makes a record file open in the direction and makes it the flattening state's.
    void BeginFlattening(PERSISTENT_FLATTENING_STATE state)
    {
        // RecordFile takes the new object at once and owns it; the flattening state is set once
        // the file is open.
        PERSISTENT_PHYSICAL_FILE *record_file = new PERSISTENT_PHYSICAL_FILE();
        RecordFile = record_file;
        if (state == PERSISTENT_FLATTENING_STATE_Recording)
            record_file->OpenBinaryOutput(Folder.GetPhysicalPath("record.bin"));
        else
            record_file->OpenBinaryInput(Folder.GetPhysicalPath("record.bin"));
        PERSISTENT_FILE::SetFlattening(state, record_file);
    }
    void EndFlattening()
    {
        RecordFile->Close();
        PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE_None, nullptr);
        // Dropped last, when the flattening state no longer names the file.
        RecordFile.Reset();
    }
    // Reads "b.txt" in two pieces between reads of "a.txt", and the whole of "a.txt".
    std::string ReadFiles()
    {
        // The order of opens and reads here fixes the record's layout: a's count, b's count, then
        // "01", the whole of a, and "4".
        PERSISTENT_PHYSICAL_FILE a, b;
        a.OpenBinaryInput(Folder.GetPhysicalPath("a.txt"));
        b.OpenBinaryInput(Folder.GetPhysicalPath("b.txt"));
        char bytes[8] = {};
        b.ReadBytes(bytes, 2);
        std::string read(bytes, 2);
        PRIMITIVE_TEXT text;
        a.ReadText(text);
        read += Text(text);
        // Skips "23", which therefore does not reach the record.
        b.SetByteIndex(4);
        b.ReadBytes(bytes, 1);
        read += std::string(bytes, 1);
        a.Close();
        b.Close();
        return read;
    }

    PERSISTENT_TEST_FOLDER Folder;
    PERSISTENT_FILE_REF RecordFile;
};

TEST_F(PersistentFileFlatteningTest, ARecordReplaysTheSameBytesWithoutTheFiles)
{
    Folder.WriteFile("a.txt", "A\r\nB");
    Folder.WriteFile("b.txt", "01234");
    BeginFlattening(PERSISTENT_FLATTENING_STATE_Recording);
    const std::string recorded = ReadFiles();
    EndFlattening();
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(recorded, "01A\nB4");
    // The counts at the opens, then the bytes of each read in reading order.
    const std::string counts("\4\0\0\0\5\0\0\0", 8);
    // The record holds the raw "\r\n" although the text read has "\n", so a replay converts the
    // line end again. That makes 8 bytes of counts and 7 of content.
    EXPECT_EQ(Folder.ReadFile("record.bin"), counts + "01A\r\nB4");

    // With both files gone, the replayed bytes can come from the record alone.
    std::filesystem::remove(Folder.GetPosixPath("a.txt"));
    std::filesystem::remove(Folder.GetPosixPath("b.txt"));
    BeginFlattening(PERSISTENT_FLATTENING_STATE_Replaying);
    const std::string replayed = ReadFiles();
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(replayed, recorded);
    PERSISTENT_PHYSICAL_FILE file;
    PRIMITIVE_TEXT physical_path;
    // While replaying, a path is reported as found without a file on disk.
    EXPECT_TRUE(file.FindPhysicalFilePath(physical_path, Folder.GetPhysicalPath("gone.txt")));
    EXPECT_EQ(Text(physical_path), Text(Folder.GetPhysicalPath("gone.txt")));
    EndFlattening();
}

TEST_F(PersistentFileFlatteningTest, AReplayedCountOfZeroOpensAndReadsNothing)
{
    // The length is given because a plain literal would end at its first zero byte.
    Folder.WriteFile("record.bin", std::string("\0\0\0\0", 4));
    BeginFlattening(PERSISTENT_FLATTENING_STATE_Replaying);
    PERSISTENT_PHYSICAL_FILE file;
    file.OpenBinaryInput(Folder.GetPhysicalPath("never_there.txt"));
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_TRUE(file.ItIsOpen());
    EXPECT_EQ(file.GetByteCount(), 0);
    EXPECT_FALSE(file.HasDiskFile());
    char byte;
    // One byte is more than the recorded count of 0, so the read leaves an error pending; taking
    // the message clears it for the checks below.
    file.ReadBytes(&byte, 1);
    EXPECT_EQ(TakePendingErrorMessage(), "bad byte count");
    file.Close();
    EXPECT_FALSE(file.ItIsOpen());
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EndFlattening();
}

TEST_F(PersistentFileFlatteningTest, TheRecordFileIgnoresSeeksAwayFromTheStart)
{
    Folder.WriteFile("record.bin", "abcdef");
    BeginFlattening(PERSISTENT_FLATTENING_STATE_Replaying);
    char bytes[2];
    RecordFile->ReadBytes(bytes, 2);
    // Ignored: the index stays at 2 and the next read gives "cd", not "ef". A seek to 0 does
    // rewind.
    RecordFile->SetByteIndex(4);
    EXPECT_EQ(RecordFile->GetByteIndex(), 2);
    RecordFile->ReadBytes(bytes, 2);
    EXPECT_EQ(std::string(bytes, 2), "cd");
    RecordFile->SetByteIndex(0);
    RecordFile->ReadBytes(bytes, 2);
    EXPECT_EQ(std::string(bytes, 2), "ab");
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EndFlattening();
}
} // namespace
