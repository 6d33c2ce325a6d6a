/*
 * Tests HOST_FILE against files whose bytes are known. Write, Read, Seek and Truncate share one
 * byte index, while ReadAt and StartRead take an offset of their own. An asynchronous read goes
 * from StartRead through TestRead or WaitRead to GetReadByteCount, and its buffer must live until
 * the read has completed or until CancelRead or Close has returned.
 */
#include "HOST/FILE/host_file.h"
#include "HOST/TEST/host_test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::string MakeBytes(size_t count)
{
    std::string bytes(count, 0);
    // index * 7 alone would repeat every 256 bytes, so the second term shifts the pattern every
    // 251 bytes. Byte 0 is 0 and byte 256 is 1, which exposes data taken from a wrong offset.
    for (size_t index = 0; index < count; ++index)
        bytes[index] = char(index * 7 + index / 251);
    return bytes;
}

TEST(HostFileTest, WritesReadsSeeksAndTruncates)
{
    HOST_TEST_FOLDER folder("file");
    const std::string path = folder.Get("out.bin");
    HOST_FILE file;
    std::uint32_t count = 0;
    ASSERT_TRUE(file.OpenForOutput(path.c_str()));
    ASSERT_TRUE(file.Write("0123456789", 10, count));
    EXPECT_EQ(count, 10u);
    std::int64_t value = 0;
    ASSERT_TRUE(file.GetByteCount(value));
    EXPECT_EQ(value, 10);
    ASSERT_TRUE(file.Seek(4));
    // Cuts at the byte index: "0123" stays, "ab" follows, and the index ends at 6.
    ASSERT_TRUE(file.Truncate());
    ASSERT_TRUE(file.Write("ab", 2, count));
    ASSERT_TRUE(file.GetByteIndex(value));
    EXPECT_EQ(value, 6);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(folder.ReadFile("out.bin"), "0123ab");

    ASSERT_TRUE(file.OpenForInput(path.c_str()));
    char buffer[16] = {};
    ASSERT_TRUE(file.Seek(2));
    ASSERT_TRUE(file.Read(buffer, 16, count));
    // Sixteen bytes were asked for and four were left, so only count tells how much of the buffer
    // is valid.
    EXPECT_EQ(std::string(buffer, count), "23ab");
    ASSERT_TRUE(file.Read(buffer, 16, count));
    // Reading at the end is a success with a count of 0, not a failure.
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(file.Write("x", 1, count));
}

TEST(HostFileTest, ReadAtLeavesTheByteIndexAndStopsAtTheEnd)
{
    HOST_TEST_FOLDER folder("file");
    const std::string bytes = MakeBytes(200000);
    folder.WriteFile("data.bin", bytes);
    HOST_FILE file;
    std::string buffer(150000, '\0');
    // Starts at 1, so that the check shows a failing ReadAt setting the count to 0.
    std::uint32_t count = 1;
    EXPECT_FALSE(file.ReadAt(0, buffer.data(), 10, count));
    EXPECT_EQ(count, 0u);
    ASSERT_TRUE(file.OpenForInput(folder.Get("data.bin").c_str()));
    ASSERT_TRUE(file.Seek(7));
    struct CASE
    {
        std::int64_t Offset;
        std::uint32_t Count;
        std::uint32_t ReadCount;
    };
    // The file has 200000 bytes: from 100000 only 100000 of the 150000 are left, and from 199999
    // just one. At the end or beyond it the read succeeds with nothing.
    const CASE case_table[] = {{0, 150000, 150000}, {123457, 5, 5},  {100000, 150000, 100000},
                               {199999, 10, 1},     {200000, 10, 0}, {500000, 10, 0}};
    for (const CASE &read : case_table)
    {
        ASSERT_TRUE(file.ReadAt(read.Offset, buffer.data(), read.Count, count)) << read.Offset;
        ASSERT_EQ(count, read.ReadCount) << read.Offset;
        // substr throws for a start beyond the string, so the offset 500000 is limited to 200000,
        // where it gives an empty string.
        EXPECT_EQ(buffer.substr(0, count),
                  bytes.substr(size_t(std::min<std::int64_t>(read.Offset, 200000)), count))
            << read.Offset;
    }
    EXPECT_FALSE(file.ReadAt(-1, buffer.data(), 10, count));
    std::int64_t byte_index = 0;
    ASSERT_TRUE(file.GetByteIndex(byte_index));
    // Still the 7 from the Seek before all the reads.
    EXPECT_EQ(byte_index, 7);
}

TEST(HostFileTest, OutputEmptiesAnExistingLongerFile)
{
    HOST_TEST_FOLDER folder("file");
    folder.WriteFile("long.bin", std::string(100, 'x'));
    HOST_FILE file;
    std::uint32_t count;
    ASSERT_TRUE(file.OpenForOutput(folder.Get("long.bin").c_str()));
    ASSERT_TRUE(file.Write("0123456789", 10, count));
    file.Close();
    // Without emptying, 90 of the old bytes would follow the ten new ones.
    EXPECT_EQ(folder.ReadFile("long.bin"), "0123456789");
}

TEST(HostFileTest, InputOpensOnlyExistingFiles)
{
    HOST_TEST_FOLDER folder("file");
    folder.WriteFile("Sub/Name.Txt", "abc");
    HOST_FILE file;
    EXPECT_FALSE(file.OpenForInput(folder.Get("missing.txt").c_str()));
    // open() accepts a folder for reading, so HOST_FILE has to refuse it itself.
    EXPECT_FALSE(file.OpenForInput(folder.Get("Sub").c_str()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.OpenForOutput(folder.Get("Missing/x.txt").c_str()));
    // Backslashes and another letter case must still lead to Sub/Name.Txt.
    ASSERT_TRUE(file.OpenForInput((folder.Get() + "\\SUB\\name.txt").c_str()));
    std::int64_t byte_count;
    ASSERT_TRUE(file.GetByteCount(byte_count));
    EXPECT_EQ(byte_count, 3);
}

TEST(HostFileTest, AsynchronousReadsDeliverTheFileBytes)
{
    HOST_TEST_FOLDER folder("file");
    const std::string bytes = MakeBytes(300000);
    folder.WriteFile("big.bin", bytes);
    HOST_FILE file;
    ASSERT_TRUE(file.OpenForInput(folder.Get("big.bin").c_str()));
    EXPECT_EQ(file.TestRead(), HOST_READ_NONE);

    std::vector<char> buffer(131584);
    ASSERT_EQ(file.StartRead(0, buffer.data(), 131584), HOST_READ_PENDING);
    EXPECT_EQ(file.WaitRead(), HOST_READ_COMPLETE);
    // Waiting does not use up the result: the state and the byte count can still be asked
    // afterwards.
    EXPECT_EQ(file.TestRead(), HOST_READ_COMPLETE);
    ASSERT_EQ(file.GetReadByteCount(), 131584u);
    EXPECT_EQ(std::string(buffer.data(), 131584), bytes.substr(0, 131584));

    // The last piece is short; a read at the end completes at once with nothing.
    ASSERT_EQ(file.StartRead(263168, buffer.data(), 131584), HOST_READ_PENDING);
    HOST_READ_STATE state;
    // Polls without sleeping until the read has left the pending state.
    while ((state = file.TestRead()) == HOST_READ_PENDING)
        ;
    EXPECT_EQ(state, HOST_READ_COMPLETE);
    // 263168 is two full pieces of 131584, which leaves 36832 bytes.
    ASSERT_EQ(file.GetReadByteCount(), 300000u - 263168u);
    EXPECT_EQ(std::string(buffer.data(), 300000 - 263168), bytes.substr(263168));
    EXPECT_EQ(file.StartRead(300000, buffer.data(), 1024), HOST_READ_END_OF_FILE);
    EXPECT_EQ(file.TestRead(), HOST_READ_END_OF_FILE);
    EXPECT_EQ(file.GetReadByteCount(), 0u);
    EXPECT_EQ(file.StartRead(-1, buffer.data(), 1024), HOST_READ_FAILED);
}

TEST(HostFileTest, ReadsInFlightEndBeforeTheirBufferGoes)
{
    HOST_TEST_FOLDER folder("file");
    // Four megabytes, so that the read has a good chance of still running when it is cancelled or
    // the file is closed.
    const std::string bytes = MakeBytes(1 << 22);
    folder.WriteFile("big.bin", bytes);
    for (int round = 0; round < 20; ++round)
    {
        HOST_FILE file;
        ASSERT_TRUE(file.OpenForInput(folder.Get("big.bin").c_str()));
        // Allocated by hand so that it can be freed at a chosen point, while the HOST_FILE object
        // still exists.
        std::vector<char> *buffer = new std::vector<char>(bytes.size());
        ASSERT_EQ(file.StartRead(0, buffer->data(), std::uint32_t(bytes.size())), HOST_READ_PENDING);
        if (round % 2 == 0)
        {
            file.CancelRead();
            const HOST_READ_STATE state = file.TestRead();
            // The read may finish before the cancel reaches it, so both ends are allowed, but no
            // longer a pending one.
            EXPECT_TRUE(state == HOST_READ_CANCELLED || state == HOST_READ_COMPLETE) << state;
        }
        else
            file.Close();
        // Freed at once: the sanitizer reports any later write into it.
        delete buffer;
    }
}

TEST(HostFileTest, StartingAReadWaitsForThePreviousOne)
{
    HOST_TEST_FOLDER folder("file");
    const std::string bytes = MakeBytes(1 << 20);
    folder.WriteFile("big.bin", bytes);
    HOST_FILE file;
    ASSERT_TRUE(file.OpenForInput(folder.Get("big.bin").c_str()));
    std::vector<char> first(bytes.size()), second(1000);
    ASSERT_EQ(file.StartRead(0, first.data(), std::uint32_t(first.size())), HOST_READ_PENDING);
    ASSERT_EQ(file.StartRead(500, second.data(), 1000), HOST_READ_PENDING);
    // This waits for the second read only. The first buffer can be complete only because the
    // second StartRead waited for the first read to end.
    EXPECT_EQ(file.WaitRead(), HOST_READ_COMPLETE);
    EXPECT_EQ(std::string(first.data(), first.size()), bytes);
    EXPECT_EQ(std::string(second.data(), 1000), bytes.substr(500, 1000));
}
} // namespace
