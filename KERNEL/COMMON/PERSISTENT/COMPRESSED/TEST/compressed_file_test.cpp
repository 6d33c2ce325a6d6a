/*
 * Tests the streaming zipper, the one-call zip tool and the proxy file that inflates a zlib stream
 * lying inside another file. zlib itself is the judge on both sides: zipper output goes through
 * Inflate and has to equal the input, and the proxy is fed streams made by Deflate. The proxy
 * tests share a fixture that writes the stream into a test folder and opens a proxy over it.
 * Errors stay pending until they are taken, so the tests take the message both to compare it and
 * to start the next step without it.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper_tool.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/persistent_compressed_file_proxy.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_buffered_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace
{
// Text-like runs, a long run of zeros and bytes that do not compress, in turn.
std::string MakeContent(INT32 byte_count, UINT32 seed = 1)
{
    std::string content(size_t(byte_count), '\0');
    UINT32 state = seed;
    for (INT32 index = 0; index < byte_count; ++index)
    {
        // Unsigned arithmetic wraps, so a seed gives the same bytes on each run. The top byte is
        // used because the low bits of such a generator repeat after short cycles.
        state = state * 1664525u + 1013904223u;
        // Index 85000 falls in section 2 and gets a pseudo-random byte; index 130000 is back in
        // section 0 and gets a letter.
        const INT32 section = (index / 40000) % 3;
        content[size_t(index)] = section == 0   ? char('a' + (index * 7 / 13) % 26)
                                 : section == 1 ? '\0'
                                                : char(state >> 24);
    }
    return content;
}

// The zlib stream of the bytes, made by zlib itself.
std::string Deflate(const std::string &bytes)
{
    // compressBound gives the worst-case size; compress2 then sets count to the real size, to
    // which the string is cut.
    uLongf count = compressBound(uLong(bytes.size()));
    std::string compressed(count, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef *>(compressed.data()), &count,
                        reinterpret_cast<const Bytef *>(bytes.data()), uLong(bytes.size()), 6),
              Z_OK);
    compressed.resize(count);
    return compressed;
}

// The bytes of a zlib stream, inflated by zlib itself; "error" when it is not one.
std::string Inflate(const std::string &compressed, size_t byte_count)
{
    // The spare byte exposes a stream that is too long: one extra byte makes the result longer
    // than expected, and more than one makes uncompress fail. It also gives zlib a real buffer
    // when no bytes are expected.
    std::string bytes(byte_count + 1, '\0');
    uLongf count = uLongf(bytes.size());
    if (uncompress(reinterpret_cast<Bytef *>(bytes.data()), &count,
                   reinterpret_cast<const Bytef *>(compressed.data()), uLong(compressed.size())) != Z_OK)
        return "error";
    bytes.resize(count);
    return bytes;
}

PRIMITIVE_UINT8_ARRAY ToArray(const std::string &bytes)
{
    PRIMITIVE_UINT8_ARRAY array;
    array.SetItemCount(INT32(bytes.size()));
    for (size_t index = 0; index < bytes.size(); ++index)
        array[INT32(index)] = UINT8(bytes[index]);
    return array;
}

std::string ToString(const PRIMITIVE_UINT8_ARRAY &array)
{
    // The length is passed explicitly because the data may hold zero bytes.
    return std::string(reinterpret_cast<const char *>(array.GetItemArray()), size_t(array.GetItemCount()));
}

TEST(CompressedZipperTest, StopsWhenTheOutputIsFullAndAcceptsTheRestAfterItIsTaken)
{
    // Bytes that do not compress fill the output buffer before the input ends.
    std::string input(1200000, '\0');
    UINT32 state = 7;
    for (char &byte : input)
    {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    COMPRESSED_ZIPPER zipper;
    INT32 accepted_count = 0;
    zipper.Write(input.data(), 10, accepted_count);
    EXPECT_EQ(accepted_count, 0) << "unusable before Reset";
    zipper.Reset();

    std::string compressed;
    size_t offset = 0;
    bool it_stopped_full = false;
    // Each round offers all the remaining input, moves on by what was accepted and then empties
    // the output, so that the next Write has room again.
    while (offset < input.size())
    {
        zipper.Write(input.data() + offset, INT32(input.size() - offset), accepted_count);
        offset += size_t(accepted_count);
        if (offset < input.size())
        {
            // Only a full output buffer stops the input.
            EXPECT_EQ(zipper.GetOutputByteCount(), COMPRESSED_ZIPPER::OUTPUT_BYTE_COUNT);
            it_stopped_full = true;
        }
        // TakeOutput is given no size, so the buffer must be made from the byte count asked just
        // before it.
        std::string output(size_t(zipper.GetOutputByteCount()), '\0');
        zipper.TakeOutput(output.data());
        EXPECT_EQ(zipper.GetOutputByteCount(), 0);
        compressed += output;
    }
    // Without this the test could pass on an output buffer that never filled, leaving the stop and
    // resume untested.
    EXPECT_TRUE(it_stopped_full);
    for (INT32 call = 0;; ++call)
    {
        // Finish may need several rounds of taking output; the limit turns one that never ends
        // into a failure instead of a hang.
        ASSERT_LT(call, 10);
        const bool it_ended = zipper.Finish();
        std::string output(size_t(zipper.GetOutputByteCount()), '\0');
        zipper.TakeOutput(output.data());
        compressed += output;
        if (it_ended)
            break;
    }
    EXPECT_EQ(Inflate(compressed, input.size()), input);
}

TEST(CompressedZipperTest, SmallInputsFinishInOneCall)
{
    // No bytes, one byte and 5000 bytes all stay inside the input buffer, so Write accepts
    // everything and the output appears only at Finish.
    for (const std::string &input : {std::string(), std::string("a"), MakeContent(5000)})
    {
        COMPRESSED_ZIPPER zipper;
        zipper.Reset();
        INT32 accepted_count = 0;
        zipper.Write(input.data(), INT32(input.size()), accepted_count);
        EXPECT_EQ(accepted_count, INT32(input.size()));
        EXPECT_EQ(zipper.GetOutputByteCount(), 0) << "nothing is deflated before the input buffer fills";
        ASSERT_TRUE(zipper.Finish());
        std::string compressed(size_t(zipper.GetOutputByteCount()), '\0');
        zipper.TakeOutput(compressed.data());
        EXPECT_EQ(Inflate(compressed, input.size()), input);
    }
}

TEST(CompressedZipperToolTest, ZipGivesAZlibStreamOfTheInput)
{
    PRIMITIVE_UINT8_ARRAY output;
    // A zlib stream of nothing is not empty: it still has a two-byte header, an empty block and a
    // four-byte checksum.
    const INT32 empty_count = COMPRESSED_ZIPPER_TOOL::Zip(output, PRIMITIVE_UINT8_ARRAY());
    EXPECT_EQ(empty_count, output.GetItemCount());
    EXPECT_GT(empty_count, 0);
    EXPECT_LE(empty_count, 12);
    EXPECT_EQ(Inflate(ToString(output), 0), "");

    const std::string input = MakeContent(150000);
    // The output array still holds the earlier stream; the equal counts show that Zip replaces it
    // rather than appending.
    const INT32 count = COMPRESSED_ZIPPER_TOOL::Zip(output, ToArray(input));
    EXPECT_EQ(count, output.GetItemCount());
    EXPECT_LT(count, 150000);
    EXPECT_EQ(Inflate(ToString(output), input.size()), input);
}

class CompressedFileProxyTest : public testing::Test
{
protected:
    CompressedFileProxyTest() : Content(MakeContent(300000)) {}
    // Keeps an error left by one test from reaching the next.
    ~CompressedFileProxyTest() override { ClearPendingError(); }

    // A file of 13 bytes, then the compressed bytes, then 5 trailing bytes; a proxy over it
    // from byte 13.
    PERSISTENT_FILE_REF OpenProxy(const std::string &compressed, PERSISTENT_PHYSICAL_FILE *file = nullptr)
    {
        Folder.WriteFile("data.bin", std::string(13, 'h') + compressed + "tail!");
        // Holds the file while the proxy is opened. This reference ends on return, so from then on
        // the file lives through the proxy.
        PERSISTENT_FILE_REF source(file != nullptr ? file : new PERSISTENT_PHYSICAL_FILE());
        static_cast<PERSISTENT_PHYSICAL_FILE *>(source.Get())
            ->OpenBinaryInput(Folder.GetPhysicalPath("data.bin"));
        // The proxy takes its start from the source's current index, so this must come before
        // OpenFromFile.
        source->SetByteIndex(13);
        PERSISTENT_COMPRESSED_FILE_PROXY *proxy = new PERSISTENT_COMPRESSED_FILE_PROXY();
        PERSISTENT_FILE_REF reference(proxy);
        proxy->OpenFromFile(source.Get());
        EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        return reference;
    }
    // Reads count bytes in pieces of the size.
    static std::string ReadInPieces(PERSISTENT_FILE &file, INT32 count, INT32 piece_count)
    {
        std::string bytes(size_t(count), '\0');
        // The last piece is shortened: 300000 bytes in pieces of 32769 end with one of 5079. A
        // pending error stops the loop and leaves the remaining bytes zero.
        for (INT32 done = 0; done < count && !IsErrorPending(); done += piece_count)
            file.ReadBytes(bytes.data() + done, std::min(piece_count, count - done));
        return bytes;
    }

    std::string Content;
    PERSISTENT_TEST_FOLDER Folder;
};

TEST_F(CompressedFileProxyTest, PiecesOfAnySizeGiveTheInflatedBytes)
{
    for (const INT32 piece_count : {300000, 1, 7, 100000, 32768, 32769})
    {
        // Each size needs a fresh proxy, as one that has been read cannot be set back to its first
        // byte.
        PERSISTENT_FILE_REF proxy = OpenProxy(Deflate(Content));
        // A zlib stream does not tell its inflated size, so the proxy answers a fixed count, far
        // above the 300000 bytes here.
        EXPECT_EQ(proxy->GetByteCount(), 0x2000000);
        EXPECT_EQ(proxy->GetByteIndex(), 13);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole content; the piece
        // size is shown instead.
        EXPECT_TRUE(ReadInPieces(*proxy, INT32(Content.size()), piece_count) == Content) << piece_count;
        EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    }
}

TEST_F(CompressedFileProxyTest, BytesComeInOrderWhateverIndexIsSet)
{
    PERSISTENT_FILE_REF proxy = OpenProxy(Deflate(Content));
    EXPECT_TRUE(ReadInPieces(*proxy, 1000, 1000) == Content.substr(0, 1000));
    // Setting the index changes only the number reported: the next bytes are still 1000 to 1999 of
    // the content, and the index ends at 50 + 1000 = 1050.
    proxy->SetByteIndex(50);
    EXPECT_TRUE(ReadInPieces(*proxy, 1000, 1000) == Content.substr(1000, 1000));
    EXPECT_EQ(proxy->GetByteIndex(), 1050);
    // This extra reference keeps the source alive past Close, so that it can be examined; the
    // count of 1 below is this reference alone.
    PERSISTENT_FILE_REF source(static_cast<PERSISTENT_COMPRESSED_FILE_PROXY *>(proxy.Get())->GetSourceFile());
    proxy->Close();
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    // Closing the view closes the file under it and lets it go.
    EXPECT_EQ(static_cast<PERSISTENT_COMPRESSED_FILE_PROXY *>(proxy.Get())->GetSourceFile(), nullptr);
    EXPECT_FALSE(source->ItIsOpen());
    EXPECT_EQ(source->GetReferenceCount(), 1);
}

TEST_F(CompressedFileProxyTest, ReadsThroughABufferedFileAtItsFlattenedReadCursor)
{
    PERSISTENT_PHYSICAL_BUFFERED_FILE *buffered_file = new PERSISTENT_PHYSICAL_BUFFERED_FILE();
    const std::string compressed = Deflate(Content);
    Folder.WriteFile("data.bin", std::string(13, 'h') + compressed);
    PERSISTENT_FILE_REF source(buffered_file);
    buffered_file->OpenBinaryInput(Folder.GetPhysicalPath("data.bin"));
    // The start is given by the flattened read cursor here, not by SetByteIndex as in OpenProxy.
    buffered_file->SetItUsesFlattenedReadCursor(true);
    buffered_file->SetFlattenedReadCursor(13);
    PERSISTENT_COMPRESSED_FILE_PROXY proxy;
    proxy.OpenFromFile(buffered_file);
    EXPECT_TRUE(ReadInPieces(proxy, INT32(Content.size()), 40000) == Content);
    // The cursor has moved over the whole stream, so reads through the proxy are counted in
    // compressed bytes.
    EXPECT_EQ(buffered_file->GetFlattenedReadCursor(), INT32(13 + compressed.size()));
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(CompressedFileProxyTest, CorruptOrTruncatedDataRaisesAnErrorAndNeverLoops)
{
    const std::string compressed = Deflate(Content);
    struct CASE
    {
        const char *Name;
        std::string Compressed;
    };
    std::string bad_header = compressed;
    // The first two bytes of a zlib stream, read as a big-endian number, must be a multiple of 31;
    // inverting the second one breaks that.
    bad_header[1] = char(~bad_header[1]);
    // OpenProxy adds its five trailing bytes to each case, so a truncated stream runs on into them
    // and the empty case offers them as its header. In the block type case a valid header is
    // followed by set bits, which select the block type that deflate reserves.
    const CASE case_table[] = {
        {"truncated at a third", compressed.substr(0, compressed.size() / 3)},
        {"truncated near the end", compressed.substr(0, compressed.size() - 100)},
        {"bad header", bad_header},
        {"bad block type", std::string("\x78\x9c") + std::string(4000, '\xFF')},
        {"no zlib header", std::string(4000, 'x')},
        {"empty", ""},
    };
    for (const CASE &test_case : case_table)
    {
        // Opening succeeds even for bad data, as OpenProxy expects no error; the fault shows only
        // when bytes are read.
        PERSISTENT_FILE_REF proxy = OpenProxy(test_case.Compressed);
        ReadInPieces(*proxy, INT32(Content.size()), 70000);
        EXPECT_EQ(TakePendingErrorMessage(),
                  "bad compressed data : " + std::string(Folder.GetPhysicalPath("data.bin").GetCharacters()))
            << test_case.Name;
    }
}
} // namespace
