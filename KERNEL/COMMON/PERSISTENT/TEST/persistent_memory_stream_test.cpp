/*
 * Checks a stream that keeps its bytes in memory, in a rope of 8192-byte blocks, and can save or
 * load them as a whole file. Writing and reading go through an open stream, while WriteFile and
 * ReadFile also work on a closed one. Sizes are chosen around the block size, where an index error
 * would show. Paths are physical except in one test, which mounts a directory in the shared file
 * system and unmounts it afterwards.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// 8192 * 31 is a multiple of 256, so without the second term all blocks would be equal and a
// swapped block would go unseen. With it byte 0 is 0 and byte 8192 is 1.
std::string MakeContent(INT32 byte_count)
{
    std::string content(size_t(byte_count), '\0');
    for (INT32 index = 0; index < byte_count; ++index)
        content[size_t(index)] = char((index * 31 + index / 8192) & 0xFF);
    return content;
}

// Reads the rope directly, so the stream need not be open and its byte index does not move.
std::string GetContent(const PERSISTENT_MEMORY_STREAM &stream)
{
    std::string content;
    for (INT32 index = 0; index < stream.GetByteRope().GetItemCount(); ++index)
        content += char(stream.GetByteRope()[index]);
    return content;
}

class PersistentMemoryStreamTest : public testing::Test
{
protected:
    ~PersistentMemoryStreamTest() override { ClearPendingError(); }

    PERSISTENT_TEST_FOLDER Folder;
};

TEST_F(PersistentMemoryStreamTest, WritesPastABlockEndGrowByWholeBlocks)
{
    PERSISTENT_MEMORY_STREAM stream;
    EXPECT_EQ(stream.GetByteRope().GetBlockItemCount(), 8192);
    stream.OpenBinaryOutput();
    // Seeking past the end of an empty output is allowed. The three bytes then land at 8190 to
    // 8192, so the count is 8193 and "z" is the first byte of the second block.
    stream.SetByteIndex(8190);
    stream.WriteBytes("xyz", 3);
    EXPECT_EQ(stream.GetByteCount(), 8193);
    EXPECT_EQ(stream.GetByteRope().GetItemCount(), 8193);
    EXPECT_EQ(stream.GetByteRope().GetBlockCount(), 2);
    EXPECT_EQ(stream.GetByteRope()[8190], 'x');
    EXPECT_EQ(*stream.GetByteRope().GetItem(8192), 'z');
    stream.Close();

    stream.OpenBinaryInput();
    EXPECT_EQ(stream.GetByteCount(), 8193);
    // Starts one byte before the written ones; that byte was never written and is left out of the
    // comparison. The read ends at the count, 8193, so one more byte fails.
    stream.SetByteIndex(8189);
    char bytes[4] = {};
    stream.ReadBytes(bytes, 4);
    EXPECT_EQ(std::string(bytes + 1, 3), "xyz");
    stream.ReadBytes(bytes, 1);
    EXPECT_EQ(TakePendingErrorMessage(), "bad byte count");
}

TEST_F(PersistentMemoryStreamTest, WholeContentGoesToAFileAndComesBackInOneCall)
{
    // Covers no content, a single byte, one block less a byte, exactly one, one more, and several:
    // 40000 bytes are four full blocks and 7232 bytes.
    for (const INT32 byte_count : {0, 1, 8191, 8192, 8193, 40000})
    {
        const std::string content = MakeContent(byte_count);
        PERSISTENT_MEMORY_STREAM stream;
        stream.OpenBinaryOutput();
        // Written in uneven pieces, so no write matches a block.
        for (INT32 first = 0; first < byte_count; first += 3001)
            stream.WriteBytes(content.data() + first, std::min(3001, byte_count - first));
        stream.Close();
        stream.WriteFile(Folder.GetPhysicalPath("saved.bin"));
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        // Compared inside EXPECT_TRUE, so a mismatch prints the byte count and not the whole
        // content.
        EXPECT_TRUE(Folder.ReadFile("saved.bin") == content) << byte_count;

        // Loading replaces any earlier content, without an open stream.
        PERSISTENT_MEMORY_STREAM loaded;
        loaded.OpenBinaryOutput();
        // These 17 bytes are longer than the first two contents, so any left over would show.
        loaded.WriteBytes("old bytes that go", 17);
        loaded.Close();
        loaded.ReadFile(Folder.GetPhysicalPath("saved.bin"));
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        EXPECT_TRUE(GetContent(loaded) == content) << byte_count;
        loaded.OpenBinaryInput();
        std::string read(size_t(byte_count), '\0');
        loaded.ReadBytes(read.data(), byte_count);
        EXPECT_TRUE(read == content) << byte_count;
        EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    }
}

TEST_F(PersistentMemoryStreamTest, SerialisedValuesSurviveTheFile)
{
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteUINT32(0xDEADBEEF);
    stream.WriteText(META_TEXT("frame"));
    stream.Close();
    stream.WriteFile(Folder.GetPhysicalPath("replay.bin"));

    PERSISTENT_MEMORY_STREAM loaded;
    loaded.ReadFile(Folder.GetPhysicalPath("replay.bin"));
    loaded.OpenMetaInput();
    // Values carry no names here, so they are read back in the order they were written.
    EXPECT_EQ(loaded.ReadUInt32(), 0xDEADBEEFu);
    META_TEXT text;
    loaded.ReadText(text);
    EXPECT_STREQ(text.GetCharacters(), "frame");
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentMemoryStreamTest, AReadAfterTheContentIsReplacedGivesTheNewContent)
{
    const std::string content = MakeContent(64);
    // The same pattern moved on by one byte, so it has the same length but differs at each index:
    // byte 4 is 124 in the first content and 155 in this one.
    const std::string other_content = MakeContent(65).substr(1);
    Folder.WriteFile("other.bin", other_content);
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteBytes(content.data(), INT32(content.size()));
    stream.Close();
    stream.OpenBinaryInput();
    char bytes[4] = {};
    stream.ReadBytes(bytes, 4);
    EXPECT_EQ(std::string(bytes, 4), content.substr(0, 4));
    // Loads into a stream that is open for input. Its byte index stays at 4, so the next read
    // gives bytes 4 to 7 of the new content.
    stream.ReadFile(Folder.GetPhysicalPath("other.bin"));
    stream.ReadBytes(bytes, 4);
    EXPECT_EQ(std::string(bytes, 4), other_content.substr(4, 4));
    stream.Close();
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentMemoryStreamTest, LogicalPathsGoThroughTheFileSystem)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // The system is a single shared instance; mounts from elsewhere could change where the paths
    // below lead.
    system.UnmountAll();
    system.MountInputDirectory("REPLAY\\", Folder.GetPhysicalPath("out\\"), false, true, true, true, false);
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    const std::string content = MakeContent(9000);
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteBytes(content.data(), INT32(content.size()));
    stream.Close();
    stream.WriteFile("replay.bin");
    EXPECT_TRUE(Folder.ReadFile("out/replay.bin") == content) << "written below the output directory";

    PERSISTENT_MEMORY_STREAM loaded;
    loaded.ReadFile("replay.bin");
    EXPECT_TRUE(GetContent(loaded) == content) << "read back by its logical path";
    // The earlier content stays and no error is left pending.
    loaded.ReadFile("absent.bin");
    EXPECT_TRUE(GetContent(loaded) == content) << "a logical path not found changes nothing";
    EXPECT_FALSE(IsErrorPending());
    system.UnmountAll();
}

TEST_F(PersistentMemoryStreamTest, FailedTransfersLeaveNoErrorAndNoChange)
{
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteBytes("kept", 4);
    stream.Close();
    stream.ReadFile(Folder.GetPhysicalPath("missing.bin"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(GetContent(stream), "kept");
    // The missing folder is not created, so the test folder stays empty.
    stream.WriteFile(Folder.GetPhysicalPath("no_folder\\saved.bin"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Folder.GetEntryCount(), 0);
}
} // namespace
