/*
 * Tests compressed archive entries through the mounted file system: reading in pieces, seeking and
 * refusing damaged data. Good archives come from the test support's writer, while the damaged ones
 * are put together word by word in OneEntryArchive, so that the stated size and the stored bytes
 * can disagree. Each test mounts an archive, opens entries by name and compares their bytes with
 * the content it made. Expected errors are taken as soon as they are raised, since ReadInPieces
 * stops while one is pending.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/persistent_compressed_archive_file.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <algorithm>

namespace
{
// The alias gives the shared fixture a suite name of its own for the tests below.
typedef PERSISTENT_SYSTEM_TEST PersistentCompressedArchiveFile;

// Text-like runs, zeros and bytes that do not compress, in turn: 300000 bytes take several
// 32768-byte steps of input and of output.
std::string MakeContent(INT32 byte_count, UINT32 seed)
{
    std::string content(size_t(byte_count), '\0');
    UINT32 state = seed;
    for (INT32 index = 0; index < byte_count; ++index)
    {
        // The state advances for each byte, also in sections that do not use it, so a byte depends
        // only on its index and the seed.
        state = state * 1664525u + 1013904223u;
        const INT32 section = (index / 30000) % 3;
        content[size_t(index)] = section == 0   ? char('a' + (index * 7 / 13) % 26)
                                 : section == 1 ? '\0'
                                                : char(state >> 24);
    }
    return content;
}

// Reads count bytes from the current index in pieces of the size.
std::string ReadInPieces(PERSISTENT_FILE &file, INT32 count, INT32 piece_count)
{
    std::string bytes(size_t(count), '\0');
    for (INT32 done = 0; done < count && !IsErrorPending(); done += piece_count)
        file.ReadBytes(bytes.data() + done, std::min(piece_count, count - done));
    return bytes;
}

// A little-endian 32-bit word as four characters.
std::string Word(UINT32 value)
{
    std::string bytes(4, '\0');
    // Lowest byte first: 0x01020304 becomes 04 03 02 01.
    for (INT32 index = 0; index < 4; ++index)
        bytes[size_t(index)] = char(value >> (8 * index));
    return bytes;
}

// An archive of one compressed entry "c.bin" of the byte count with the stored bytes.
std::string OneEntryArchive(UINT32 byte_count, const std::string &stored_bytes)
{
    const std::string signature = "Quillmarsh Softworks Limited";
    // The offset of the stored bytes, 73: 44 for four words and the 28-character signature, two
    // words, the 5-character name and four last words. It must follow any change to the signature,
    // the name or the layout below.
    const UINT32 header_byte_count = 44 + 4 + 4 + 5 + 16;
    return Word(0) + Word(UINT32(signature.size())) + signature + Word(0) + Word(1) + Word(0) + Word(5) +
           "c.bin" + Word(header_byte_count) + Word(byte_count) + Word(UINT32(stored_bytes.size())) +
           Word(1) + stored_bytes;
}
} // namespace

TEST_F(PersistentCompressedArchiveFile, PlainAndCompressedEntriesReadTheirBytesInAnyPieces)
{
    const std::string big = MakeContent(300000, 1);
    const std::string other = MakeContent(90000, 2);
    // The last value marks an entry to be compressed; the empty one checks that a stream of no
    // bytes also reads back.
    WriteTestArchive(Folder.GetPhysicalPath("mixed.pak"), {{"DATA\\", "plain.txt", "plain bytes"},
                                                           {"DATA\\", "big.bin", big, true},
                                                           {"DATA\\", "other.bin", other, true},
                                                           {"DATA\\", "empty.bin", "", true}});
    System().MountInputArchive(Folder.GetPhysicalPath("mixed.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(ReadSystemText("plain.txt"), "plain bytes");
    EXPECT_EQ(ReadSystemText("empty.bin"), "");

    for (const INT32 piece_count : {300000, 1, 7, 100000})
    {
        PERSISTENT_FILE_REF file = System().OpenInputFile("DATA\\big.bin");
        ASSERT_FALSE(file.IsNull());
        // Makes sure that the compressed reader is what is being tested, not the one for plain
        // entries.
        ASSERT_EQ(file->GetMetaType(), PERSISTENT_COMPRESSED_ARCHIVE_FILE::GetStaticMetaType());
        file->OpenBinaryInput();
        EXPECT_EQ(file->GetByteCount(), 300000);
        EXPECT_TRUE(ReadInPieces(*file, 300000, piece_count) == big) << piece_count;
        EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        // All 300000 bytes have been read, so even one more must be refused.
        file->ReadBytes(nullptr, 1);
        EXPECT_EQ(TakePendingErrorMessage(), "bad byte count") << "an entry ends at its inflated size";
        file->Close();
    }

    // Two compressed entries and a plain one of one archive, read alternately.
    PERSISTENT_FILE_REF first = System().OpenInputFile("big.bin");
    PERSISTENT_FILE_REF second = System().OpenInputFile("other.bin");
    PERSISTENT_FILE_REF plain = System().OpenInputFile("plain.txt");
    first->OpenBinaryInput();
    second->OpenBinaryInput();
    plain->OpenBinaryInput();
    std::string first_bytes, second_bytes, plain_bytes;
    // Nine steps of 10000 bytes cover the whole of other.bin and the first 90000 bytes of big.bin,
    // while the plain entry gives 9 of its 11 characters. Taking turns shows that each open entry
    // keeps its own position in the shared archive.
    for (INT32 step = 0; step < 9; ++step)
    {
        first_bytes += ReadInPieces(*first, 10000, 10000);
        second_bytes += ReadInPieces(*second, 10000, 10000);
        plain_bytes += ReadInPieces(*plain, 1, 1);
    }
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_TRUE(first_bytes == big.substr(0, 90000));
    EXPECT_TRUE(second_bytes == other);
    EXPECT_EQ(plain_bytes, "plain byt");
}

TEST_F(PersistentCompressedArchiveFile, SeeksRestartOrSkipInflation)
{
    const std::string content = MakeContent(300000, 3);
    WriteTestArchive(Folder.GetPhysicalPath("seek.pak"), {{"", "seek.bin", content, true}});
    System().MountInputArchive(Folder.GetPhysicalPath("seek.pak"), true, true, false, false, "");
    PERSISTENT_FILE_REF file = System().OpenInputFile("seek.bin");
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    file->OpenBinaryInput();
    auto *entry = static_cast<PERSISTENT_COMPRESSED_ARCHIVE_FILE *>(file.Get());

    EXPECT_TRUE(ReadInPieces(*file, 50000, 50000) == content.substr(0, 50000));
    // Counts compressed bytes taken so far. It must fall right after the seek, before any read,
    // which shows that the seek itself restarts the stream.
    const INT32 consumed_after_read = entry->GetConsumedByteCount();
    file->SetByteIndex(0);
    EXPECT_LT(entry->GetConsumedByteCount(), consumed_after_read) << "a seek back restarts inflation";
    EXPECT_TRUE(ReadInPieces(*file, 1000, 1000) == content.substr(0, 1000));

    // From index 1000 this inflates and drops 69000 bytes. The target lies in the pseudo-random
    // section from 60000 to 89999, where landing one byte off would show.
    file->SetByteIndex(70000);
    EXPECT_EQ(file->GetByteIndex(), 70000);
    EXPECT_TRUE(ReadInPieces(*file, 2000, 2000) == content.substr(70000, 2000)) << "a seek forward skips";
    // The last read ended at 72000, so this is a seek back: the stream starts again and skips
    // forward to 69999.
    file->SetByteIndex(69999);
    EXPECT_TRUE(ReadInPieces(*file, 2, 2) == content.substr(69999, 2));
    file->SetByteIndex(400000);
    EXPECT_FALSE(IsErrorPending()) << "a seek past the end inflates only up to the end";
    // Going back from the end shows that the seek past it left the entry usable.
    file->SetByteIndex(299990);
    EXPECT_TRUE(ReadInPieces(*file, 10, 10) == content.substr(299990, 10));
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();

    // Closing and opening again reads from the first byte.
    file->Close();
    file->OpenBinaryInput();
    EXPECT_TRUE(ReadInPieces(*file, 100, 100) == content.substr(0, 100));
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentCompressedArchiveFile, CorruptOrTruncatedEntriesRaiseAnErrorAndNeverLoop)
{
    const std::string content = MakeContent(200000, 4);
    const std::string compressed = ZipTestBytes(content);
    std::string corrupt = compressed;
    // Inverts 64 bytes in the middle, leaving the header and the length of the stream intact.
    for (size_t index = corrupt.size() / 2; index < corrupt.size() / 2 + 64; ++index)
        corrupt[index] = char(~corrupt[index]);
    const struct
    {
        const char *Name;
        UINT32 ByteCount;
        std::string Stored;
    } cases[] = {
        {"corrupt in the middle", 200000, corrupt},
        {"stored bytes cut short", 200000, compressed.substr(0, compressed.size() / 2)},
        {"stream shorter than the byte count", 250000, compressed},
        {"stream longer than the byte count", 150000, compressed},
        {"not a zlib stream", 200000, std::string(70000, 'x')},
        {"no stored bytes", 200000, ""},
    };
    const std::string path = Folder.GetPhysicalPath("bad.pak").GetCharacters();
    for (const auto &test_case : cases)
    {
        // Each case writes over the same archive file, which is why the loop unmounts it at the
        // end.
        Folder.WriteFile("bad.pak", OneEntryArchive(test_case.ByteCount, test_case.Stored));
        System().MountInputArchive(PRIMITIVE_TEXT(path.c_str()), true, true, false, false, "");
        // More bytes than deflate can make of the stored ones: refused with the table.
        if (UINT64(test_case.ByteCount) > UINT64(test_case.Stored.size()) * 1032)
        {
            // Only the case without stored bytes gets here, as 200000 exceeds 0 * 1032; the 70000
            // bytes of the case before it would allow 72240000.
            EXPECT_EQ(TakePendingErrorMessage(), "bad archive table : " + path) << test_case.Name;
            continue;
        }
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        PERSISTENT_FILE_REF file = System().OpenInputFile("c.bin");
        // Just 16 bytes are asked for, yet damage in the middle or a wrong length must already be
        // reported, so the check has to reach beyond the bytes requested.
        file->OpenBinaryInput();
        // The first bytes already: a reader that stops early must not take changed bytes.
        ReadInPieces(*file, 16, 16);
        // The error names the archive and the entry.
        EXPECT_EQ(TakePendingErrorMessage(), "bad compressed data : " + path + " (c.bin)") << test_case.Name;
        // The error was taken above, so going back to 0 and seeking over the whole entry has to
        // find the damage anew, without a read.
        file->SetByteIndex(0);
        file->SetByteIndex(INT32(test_case.ByteCount));
        EXPECT_EQ(TakePendingErrorMessage(), "bad compressed data : " + path + " (c.bin)")
            << test_case.Name << ", seek";
        file->Close();
        // Read whole in one call from a fresh open: the error, and none of the changed bytes.
        file->OpenBinaryInput();
        PRIMITIVE_UINT8_ARRAY bytes;
        file->ReadAllBytes(bytes);
        EXPECT_EQ(TakePendingErrorMessage(), "bad compressed data : " + path + " (c.bin)")
            << test_case.Name << ", whole read";
        // Passes for an empty array as well as for one of the full size, as long as no inflated
        // byte is left in it.
        bool it_is_zeroed = true;
        for (INT32 index = 0; index < bytes.GetItemCount(); ++index)
            it_is_zeroed = it_is_zeroed && bytes[index] == 0;
        EXPECT_TRUE(it_is_zeroed) << test_case.Name << ", whole read";
        file->Close();
        // The entry is let go before its archive is unmounted.
        file.Reset();
        System().UnmountArchive(PERSISTENT_FILE_PATH(path.c_str()));
        // Drops anything the closing steps left pending, so that the next case starts without an
        // error.
        ClearPendingError();
    }
}
