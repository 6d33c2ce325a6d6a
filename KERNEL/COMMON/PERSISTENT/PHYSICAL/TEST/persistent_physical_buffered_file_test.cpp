/*
 * Checks a file that reads through two buffers, one loading ahead of the other, by writing known
 * bytes to a test folder and comparing what comes back. The fixture forces a sector size of 512,
 * so the expected capacities and offsets do not depend on the drive. Some tests follow the buffer
 * offsets read by read, others mix sizes and positions, pass the end of the file, or close and
 * release the file while a read ahead may still be running.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_buffered_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_error_callback.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A content whose every byte depends on its index.
std::string MakeContent(INT32 byte_count)
{
    std::string content(size_t(byte_count), '\0');
    // The second term keeps neighbouring sectors different: 256 * 7 is a multiple of 256, so
    // without it the bytes would repeat every 256. With it, index 0 gives 0, index 256 gives 1 and
    // index 512 gives 2, and a read from the wrong sector shows.
    for (INT32 index = 0; index < byte_count; ++index)
        content[size_t(index)] = char((index * 7 + index / 251) & 0xFF);
    return content;
}

class COUNTING_ERROR_CALLBACK : public PERSISTENT_ERROR_CALLBACK
{
public:
    void ReportError(INT32 *error_code) override { CodeList.push_back(*error_code); }
    std::vector<INT32> CodeList;
};

class PersistentBufferedFileTest : public testing::Test
{
protected:
    PersistentBufferedFileTest() { PERSISTENT_PHYSICAL_BUFFERED_FILE::SetForcedSectorByteCount(512); }
    ~PersistentBufferedFileTest() override
    {
        // These settings outlive the test, so each is put back. 0 forces no sector size, and the
        // callback pointer may refer to a local of the test body.
        PERSISTENT_PHYSICAL_BUFFERED_FILE::SetForcedSectorByteCount(0);
        SetPersistentErrorCallback(nullptr);
        ClearPendingError();
    }

    // Writes the content and opens it through a buffered file.
    void Open(PERSISTENT_PHYSICAL_BUFFERED_FILE &file, const std::string &content)
    {
        Folder.WriteFile("data.bin", content);
        file.OpenBinaryInput(Folder.GetPhysicalPath("data.bin"));
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    }
    // Reads count bytes at the index.
    static std::string ReadAt(PERSISTENT_PHYSICAL_BUFFERED_FILE &file, INT32 byte_index, INT32 count)
    {
        // Starts as zeros, so bytes that a read fails to deliver show up as a mismatch wherever
        // the content is not 0.
        std::string bytes(size_t(count), '\0');
        file.SetByteIndex(byte_index);
        file.ReadBytes(bytes.data(), count);
        return bytes;
    }

    PERSISTENT_TEST_FOLDER Folder;
};

TEST_F(PersistentBufferedFileTest, SmallFileGetsTwoSectorRoundedBuffersAndMeetsTheEndOfFile)
{
    const std::string content = MakeContent(1000);
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    Open(file, content);
    EXPECT_EQ(file.GetByteCount(), 1000);
    EXPECT_EQ(file.GetSectorByteCount(), 512);
    // 1000 bytes need two sectors of 512, so each buffer gets 1024 bytes instead of a full chunk.
    EXPECT_EQ(file.GetBuffer(0).GetCapacity(), 1024);
    EXPECT_EQ(file.GetBuffer(1).GetCapacity(), 1024);

    EXPECT_EQ(ReadAt(file, 0, 1000), content);
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(file.GetBuffer(0).GetOffset(), 0);
    // Buffer 1 was asked for the chunk at 1024, past the end: done and holding nothing.
    EXPECT_EQ(file.GetBuffer(1).GetRequestedOffset(), 1024);
    EXPECT_EQ(file.GetBuffer(1).GetOffset(), NO_INDEX);
    EXPECT_TRUE(file.GetBuffer(1).IsDone());
    file.Close();
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(PersistentBufferedFileTest, LargeFileAlternatesBuffersOfOneChunkAndOneSector)
{
    const std::string content = MakeContent(600000);
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    Open(file, content);
    // 131584 is 0x20000 (131072) plus one sector of 512, or 257 sectors.
    ASSERT_EQ(file.GetBuffer(0).GetCapacity(), 131584);

    EXPECT_EQ(ReadAt(file, 0, 1), content.substr(0, 1));
    EXPECT_EQ(file.GetBuffer(0).GetOffset(), 0);
    EXPECT_EQ(file.GetBuffer(1).GetOffset(), 131584);

    // Passing the end of buffer 0 sends it after buffer 1.
    EXPECT_EQ(ReadAt(file, 1, 131584), content.substr(1, 131584));
    // The last byte read has index 131584, the first one of buffer 1. Buffer 0 is then used up and
    // moves on to 2 * 131584 = 263168.
    EXPECT_EQ(file.GetBuffer(0).GetOffset(), 263168);
    EXPECT_EQ(file.GetBuffer(1).GetOffset(), 131584);

    // A read of more than one chunk that no buffer holds comes straight from the disk; buffer 0
    // then reads ahead from its end, buffer 1 keeps its chunk.
    EXPECT_EQ(ReadAt(file, 0, 300000), content.substr(0, 300000));
    // The read ended at 300000, inside sector 585. Buffers start on a sector boundary, here 585 *
    // 512 = 299520.
    EXPECT_EQ(file.GetBuffer(0).GetOffset(), 299520);
    EXPECT_EQ(file.GetBuffer(1).GetOffset(), 131584);

    // Neither buffer holds 1000 after a read at 500000: buffer 0 restarts at the sector of 1000.
    EXPECT_EQ(ReadAt(file, 500000, 10), content.substr(500000, 10));
    EXPECT_EQ(ReadAt(file, 1000, 10), content.substr(1000, 10));
    EXPECT_EQ(file.GetBuffer(0).GetOffset(), 512);
    // Buffer 1 follows one whole capacity after buffer 0, at 132096.
    EXPECT_EQ(file.GetBuffer(1).GetOffset(), 512 + 131584);
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentBufferedFileTest, LargeReadsPassingTheEndRaiseTheReadError)
{
    const std::string content = MakeContent(600000);
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    Open(file, content);
    // The read runs from 500000 to 700000 in a file of 600000 bytes. Through the cursor it gets as
    // far as the disk, which has only the first 100000 of them.
    file.SetItUsesFlattenedReadCursor(true);
    file.SetFlattenedReadCursor(500000);
    std::string bytes(200000, '\0');
    file.ReadBytes(bytes.data(), 200000);
    EXPECT_EQ(bytes.substr(0, 100000), content.substr(500000)) << "the bytes the file has arrive";
    EXPECT_EQ(TakePendingErrorMessage(),
              "could not read file : " + std::string(Folder.GetPhysicalPath("data.bin").GetCharacters()));
}

TEST_F(PersistentBufferedFileTest, ReadsOfAnySizeInAnyOrderGiveTheFileBytes)
{
    // Not a multiple of the sector size: 1367 sectors make 699904 bytes, so the last sector holds
    // only 97.
    const INT32 byte_count = 700001;
    const std::string content = MakeContent(byte_count);
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    Open(file, content);
    struct READ
    {
        INT32 ByteIndex;
        INT32 Count;
    };
    // The entries sit on and around the buffer borders. {131583, 2} takes one byte from each side
    // of 131584, and {263167, 131586} covers the chunk from 263168 to 394751 with one more byte at
    // either end. Counts of 0 must neither fail nor move the index.
    const READ read_table[] = {{0, 0},           {699990, 11},     {3, 5},      {131583, 2},
                               {131584, 131584}, {263168, 400000}, {100, 1},    {99, 300000},
                               {0, byte_count},  {512, 511},       {700000, 1}, {263167, 131586},
                               {394753, 1000},   {300000, 300000}, {600000, 5}, {600005, 200},
                               {1, 699999},      {394751, 305250}, {42, 0}};
    // The file stays open between entries, so each read starts from whatever the buffers held
    // after the one before; the order of the table is part of the test.
    for (const READ &read : read_table)
    {
        EXPECT_EQ(ReadAt(file, read.ByteIndex, read.Count),
                  content.substr(size_t(read.ByteIndex), size_t(read.Count)))
            << read.ByteIndex << " " << read.Count;
        EXPECT_EQ(file.GetByteIndex(), read.ByteIndex + read.Count);
    }
    // A walk of uneven steps through the whole file, one read after the other.
    std::string walked;
    file.SetByteIndex(0);
    // The steps go 1, 4, 13, 40, 121 and so on. The remainder keeps them between 1 and 70001, so a
    // step is never 0, and the min below cuts the last one at the end of the file.
    for (INT32 step = 1; file.GetByteIndex() < byte_count; step = step * 3 % 70001 + 1)
    {
        const INT32 count = std::min(step, byte_count - file.GetByteIndex());
        std::string bytes(size_t(count), '\0');
        file.ReadBytes(bytes.data(), count);
        walked += bytes;
    }
    EXPECT_EQ(walked, content);
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentBufferedFileTest, DriveSectorSizeServesWhenNoneIsForced)
{
    // Takes back the 512 that the fixture forced, before the open that needs a sector size.
    PERSISTENT_PHYSICAL_BUFFERED_FILE::SetForcedSectorByteCount(0);
    const std::string content = MakeContent(200000);
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    Open(file, content);
    const INT32 sector_byte_count = file.GetSectorByteCount();
    ASSERT_GT(sector_byte_count, 0);
    // The drive's sector size can vary, so only the rules are checked: a whole number of sectors,
    // and more than 0x20000 bytes for a file of 200000.
    EXPECT_EQ(file.GetBuffer(0).GetCapacity() % sector_byte_count, 0);
    EXPECT_GT(file.GetBuffer(0).GetCapacity(), 0x20000);
    EXPECT_EQ(ReadAt(file, 150000, 50000), content.substr(150000));
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentBufferedFileTest, MissingFileReportsCodeTwoAndRaisesTheOpenError)
{
    COUNTING_ERROR_CALLBACK callback;
    SetPersistentErrorCallback(&callback);
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    file.OpenBinaryInput(Folder.GetPhysicalPath("missing.bin"));
    INT32 line = 0;
    std::string source;
    EXPECT_EQ(TakePendingErrorMessage(&line, &source),
              "could not open input file : " +
                  std::string(Folder.GetPhysicalPath("missing.bin").GetCharacters()));
    // The error carries a fixed line and source name; code that raises it must keep both for this
    // test to pass.
    EXPECT_EQ(line, 142);
    EXPECT_EQ(source,
              "kernel\\common\\persistent\\physical\\file\\persistent_physical_buffered_file_pc_xbox");
    // Comparing the whole list also shows that the error was reported just once.
    EXPECT_EQ(callback.CodeList, std::vector<INT32>{2});
    EXPECT_FALSE(file.ItIsOpen());
}

TEST_F(PersistentBufferedFileTest, FlattenedReadCursorPositionsReadsAndNeverReadsPastTheFile)
{
    const std::string content = MakeContent(3000);
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    Open(file, content);
    file.SetItUsesFlattenedReadCursor(true);
    file.SetFlattenedReadCursor(2000);
    // This index does not choose the bytes, the cursor does. Both still advance by the count: the
    // cursor from 2000 to 2100, the index from 10 to 110.
    file.SetByteIndex(10);
    std::string bytes(100, '\0');
    file.ReadBytes(bytes.data(), 100);
    EXPECT_EQ(bytes, content.substr(2000, 100));
    EXPECT_EQ(file.GetFlattenedReadCursor(), 2100);
    EXPECT_EQ(file.GetByteIndex(), 110);

    // The cursor skips the byte-count check; bytes the file does not have are an error, not garbage.
    file.SetFlattenedReadCursor(2990);
    std::string tail(20, '\0');
    file.ReadBytes(tail.data(), 20);
    EXPECT_EQ(TakePendingErrorMessage(),
              "could not read file : " + std::string(Folder.GetPhysicalPath("data.bin").GetCharacters()));
}

TEST_F(PersistentBufferedFileTest, ReleasingAFileWithAReadInFlightEndsTheReadFirst)
{
    const std::string content = MakeContent(400000);
    Folder.WriteFile("data.bin", content);
    for (INT32 round = 0; round < 20; ++round)
    {
        PERSISTENT_FILE_REF file(new PERSISTENT_PHYSICAL_BUFFERED_FILE());
        static_cast<PERSISTENT_PHYSICAL_BUFFERED_FILE *>(file.Get())
            ->OpenBinaryInput(Folder.GetPhysicalPath("data.bin"));
        char byte = 0;
        file->SetByteIndex(round * 1000);
        // The read leaves buffer 1 being read ahead; the release must not free it under the read.
        file->ReadBytes(&byte, 1);
        EXPECT_EQ(byte, content[size_t(round * 1000)]);
        // Even rounds close the file themselves; odd rounds leave it to the release of the only
        // reference at the end of the scope, so both ways of ending are tried.
        if (round % 2 == 0)
            file->Close();
    }
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentBufferedFileTest, ClosingAfterALargeReadEndsTheChunkKeptAfterIt)
{
    const std::string content = MakeContent(600000);
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    Open(file, content);
    EXPECT_EQ(ReadAt(file, 0, 300000), content.substr(0, 300000));
    EXPECT_EQ(file.GetBuffer(0).GetOffset(), 299520);
    file.Close();
    // The large read had started a read ahead at 299520; the close must not leave it in flight.
    EXPECT_TRUE(file.GetBuffer(0).IsDone());
    EXPECT_TRUE(file.GetBuffer(1).IsDone());
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentBufferedFileTest, OutputOpensNothing)
{
    PERSISTENT_PHYSICAL_BUFFERED_FILE file;
    file.OpenBinaryOutput(Folder.GetPhysicalPath("out.bin"));
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_FALSE(file.HasDiskFile());
    file.Close();
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    // Neither the open nor the close may have created an entry in the folder.
    EXPECT_EQ(Folder.GetEntryCount(), 0);
}
} // namespace
