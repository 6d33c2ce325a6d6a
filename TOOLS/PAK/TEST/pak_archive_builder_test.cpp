/*
 * Builds pak archives in a test folder, then checks them by listing their tables, by mounting them
 * in the persistent system and reading the files back, or by comparing raw bytes. The tests cover
 * a scanned folder, entries given in a chosen order, repeated writes through a stream store and
 * the empty flattened archive. The persistent system is a shared singleton, so the tests that
 * mount an archive also unmount it to leave no descriptors for the next one.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace
{
// Bytes that do not compress, so that a compressed entry takes several refills.
std::string MakeNoise(size_t byte_count)
{
    std::string bytes(byte_count, '\0');
    // The fixed start value makes every call give the same sequence, so MakeNoise(900) is the
    // beginning of MakeNoise(3100).
    UINT32 state = 5;
    for (char &byte : bytes)
    {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods. The first state is 5 * 1664525 + 1013904223 = 1022226848, whose top byte is 60.
        byte = char(state >> 24);
    }
    return bytes;
}
} // namespace

TEST(PakArchiveBuilder, BuildsAPakThatMountsAndReadsBackEveryFile)
{
    PERSISTENT_TEST_FOLDER folder;
    // The set mixes letter cases, nested folders, an empty file and data that does not compress.
    // The wave content needs its explicit length of 5, as its first byte is zero and would end a
    // plain C string.
    const std::map<std::string, std::string> files = {{"Readme.TXT", "top level"},
                                                      {"maps/Dojo.txt", std::string(5000, 'd')},
                                                      {"maps/deep/empty.bin", ""},
                                                      {"maps/deep/noise.bin", MakeNoise(150000)},
                                                      {"Sound/Hajime.wav", std::string("\0\1\2\r\n", 5)}};
    for (const auto &[path, content] : files)
        folder.WriteFile("source/" + path, content);
    // Both rounds write the same "built.pak", so the second also replaces an existing archive.
    for (const bool it_compresses : {false, true})
    {
        std::string message;
        ASSERT_TRUE(BuildPakArchive(message, folder.GetPhysicalPath("source"),
                                    folder.GetPhysicalPath("built.pak"), it_compresses))
            << message;

        std::vector<std::string> lines;
        ASSERT_TRUE(ListPakArchive(lines, message, folder.GetPhysicalPath("built.pak"))) << message;
        // Five files and the checksum line.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines.back(), "(checksums)") << "the checksum entry ends the archive";
        // The checksum line carries no sizes or flag, so it is removed before the checks on file
        // lines.
        lines.pop_back();
        EXPECT_EQ(lines[0].substr(0, 12), "readme.txt, ") << "files before subfolders";
        EXPECT_EQ(lines[1].substr(0, 14), "MAPS\\dojo.txt,");
        // A line reads path, offset, size, stored size, flag. "MAPS\dojo.txt" has 13 characters,
        // so a search from 15 passes the first separator and finds the one after the offset; two
        // more characters lead to the size. The offset itself is not checked.
        const std::string dojo_sizes = lines[1].substr(lines[1].find(", ", 15) + 2);
        EXPECT_EQ(dojo_sizes.substr(0, 6), "5000, ");
        // Skipping the 6 characters of "5000, " leaves the stored size at the front, and stoi
        // stops at the comma behind it. A run of 5000 equal letters must shrink; stored plain,
        // both sizes are 5000.
        if (it_compresses)
            EXPECT_LT(std::stoi(dojo_sizes.substr(6)), 5000) << lines[1];
        else
            EXPECT_EQ(dojo_sizes, "5000, 5000, 0");
        // The last character of a file line is its compressed flag.
        for (const std::string &line : lines)
            EXPECT_EQ(line.back(), it_compresses ? '1' : '0') << line;

        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        // Anything mounted earlier is dropped first, so the reads below can only be answered by
        // this archive.
        system.UnmountAll();
        system.MountInputArchive(folder.GetPhysicalPath("built.pak"), true, true, false, false, "");
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        for (const auto &[path, content] : files)
        {
            // Files are asked for by bare lowercase name, without their folder, which works here
            // because no two files of the set share a name.
            std::string name = path.substr(path.find_last_of('/') + 1);
            for (char &character : name)
                character = char(std::tolower(character));
            PRIMITIVE_UINT8_ARRAY bytes;
            ASSERT_TRUE(system.ReadBinaryFile(bytes, PRIMITIVE_TEXT(name.c_str()))) << name;
            // The comparison is made inside EXPECT_TRUE so that a mismatch reports the name and
            // not up to 150000 bytes of content.
            EXPECT_TRUE(std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                                    size_t(bytes.GetItemCount())) == content)
                << name << (it_compresses ? ", compressed" : ", plain");
        }
        // The archive is unmounted before the next round writes to the same path.
        system.UnmountArchive(PERSISTENT_FILE_PATH(folder.GetPhysicalPath("built.pak").GetCharacters()));
        system.UnmountAll();
    }

    std::string message;
    std::vector<std::string> lines;
    // A missing source folder and a missing archive must both give false, with no error left
    // pending for the caller.
    EXPECT_FALSE(BuildPakArchive(message, folder.GetPhysicalPath("absent"), folder.GetPhysicalPath("x.pak")));
    EXPECT_FALSE(ListPakArchive(lines, message, folder.GetPhysicalPath("absent.pak")));
    EXPECT_FALSE(IsErrorPending());
}

TEST(PakArchiveBuilder, BuildsAnArchiveOfEntriesInTheirOrderEachStoredAsAsked)
{
    PERSISTENT_TEST_FOLDER folder;
    const auto make_entry =
        [](const char *directory, const char *name, const std::string &content, bool it_compresses)
    {
        PAK_ARCHIVE_ENTRY entry;
        entry.LogicalDirectory = directory;
        entry.LogicalFileName = name;
        // The array is sized before the copy, since std::copy writes into existing items and does
        // not grow it.
        entry.Bytes.SetItemCount(INT32(content.size()));
        std::copy(content.begin(), content.end(), entry.Bytes.GetItemArray());
        entry.ItIsCompressed = it_compresses;
        return entry;
    };
    // The order is deliberately not alphabetical, and the flags differ from entry to entry. The
    // last entry is empty yet marked compressed, so its stored form is a zlib stream of no bytes.
    const std::vector<PAK_ARCHIVE_ENTRY> entries = {
        make_entry("ZED\\", "last_first.txt", std::string(3000, 'z'), true),
        make_entry("", "plain.bin", MakeNoise(700), false), make_entry("A\\B\\", "empty.txt", "", true)};
    std::string message;
    ASSERT_TRUE(BuildPakArchiveFromEntries(message, entries, folder.GetPhysicalPath("entries.pak")))
        << message;

    std::vector<std::string> lines;
    ASSERT_TRUE(ListPakArchive(lines, message, folder.GetPhysicalPath("entries.pak"))) << message;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "(checksums)");
    EXPECT_EQ(lines[0].substr(0, 20), "ZED\\last_first.txt, ");
    EXPECT_EQ(lines[0].back(), '1');
    // "plain.bin" has 9 characters, so the offset starts at 11 and a search from 12 finds the
    // separator after it. The rest shows equal sizes and a flag of 0.
    EXPECT_EQ(lines[1].substr(lines[1].find(", ", 12) + 2), "700, 700, 0");
    EXPECT_EQ(lines[2].substr(0, 15), "A\\B\\empty.txt, ");

    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputArchive(folder.GetPhysicalPath("entries.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    for (const PAK_ARCHIVE_ENTRY &entry : entries)
    {
        PRIMITIVE_UINT8_ARRAY bytes;
        ASSERT_TRUE(system.ReadBinaryFile(bytes, entry.LogicalFileName))
            << entry.LogicalFileName.GetCharacters();
        // The counts are compared first, because std::equal with three iterators trusts the second
        // range to be as long as the first.
        EXPECT_TRUE(bytes.GetItemCount() == entry.Bytes.GetItemCount() &&
                    std::equal(bytes.GetItemArray(), bytes.GetItemArray() + bytes.GetItemCount(),
                               entry.Bytes.GetItemArray()))
            << entry.LogicalFileName.GetCharacters();
    }
    system.UnmountArchive(PERSISTENT_FILE_PATH(folder.GetPhysicalPath("entries.pak").GetCharacters()));
    // Unmounting must take the descriptors of all three entries with it.
    EXPECT_EQ(system.GetFileDescriptorCount(), 0);
}

// An archive written again through a stream store holds the same bytes as one written without
// it, an entry whose bytes changed (at the same size too) compressed anew.
TEST(PakArchiveBuilder, AnArchiveWrittenAgainThroughAStreamStoreIsTheSameAsWrittenAlone)
{
    PERSISTENT_TEST_FOLDER folder;
    const auto make_entry = [](const char *name, const std::string &content, bool it_compresses)
    {
        PAK_ARCHIVE_ENTRY entry;
        entry.LogicalDirectory = "TEXTURE\\";
        entry.LogicalFileName = name;
        entry.Bytes.SetItemCount(INT32(content.size()));
        std::copy(content.begin(), content.end(), entry.Bytes.GetItemArray());
        entry.ItIsCompressed = it_compresses;
        return entry;
    };
    // The run of one letter shrinks well and the noise hardly at all, so the kept stream holds
    // both kinds of data.
    const std::string same = std::string(4000, 'a') + MakeNoise(900);
    // The first write fills the store. The second keeps one file, changes another from 3000 'x' to
    // 3000 'y', which a check of the size alone would miss, and adds a third. The last changes
    // size as well as content and drops "added.bin", whose leftover stream must not reach the
    // archive.
    const std::vector<std::vector<PAK_ARCHIVE_ENTRY>> writes = {
        {make_entry("kept.bin", same, true), make_entry("changed.bin", std::string(3000, 'x'), true),
         make_entry("plain.bin", "plain", false)},
        {make_entry("kept.bin", same, true), make_entry("changed.bin", std::string(3000, 'y'), true),
         make_entry("plain.bin", "plain", false), make_entry("added.bin", std::string(2000, 'n'), true)},
        {make_entry("kept.bin", same, true), make_entry("changed.bin", MakeNoise(3100), true),
         make_entry("plain.bin", "plain again", false)},
    };
    // One store serves all the writes, so each write meets the streams left by those before it.
    PAK_STREAM_STORE store;
    for (size_t write = 0; write < writes.size(); ++write)
    {
        SCOPED_TRACE("write " + std::to_string(write));
        std::string message;
        ASSERT_TRUE(
            BuildPakArchiveFromEntries(message, writes[write], folder.GetPhysicalPath("stored.pak"), &store))
            << message;
        // The same entries without a store are compressed from scratch and serve as the reference.
        ASSERT_TRUE(BuildPakArchiveFromEntries(message, writes[write], folder.GetPhysicalPath("alone.pak")))
            << message;
        EXPECT_TRUE(folder.ReadFile("stored.pak") == folder.ReadFile("alone.pak"));
    }
}

TEST(PakArchiveBuilder, BuildsAnEmptyFlattenedArchiveThatMountsWithoutAddingAFile)
{
    PERSISTENT_TEST_FOLDER folder;
    std::string message;
    ASSERT_TRUE(BuildEmptyFlattenedPakArchive(message, folder.GetPhysicalPath("start_flattened.pak")))
        << message;

    // The first word is the end of the empty table (4 + 40 bytes), then the zlib stream of
    // no bytes: its two header bytes, the empty final block and the Adler-32 of nothing.
    const std::string bytes = folder.ReadFile("start_flattened.pak");
    // The 44 bytes of first word and table are followed by the 8 bytes of the stream.
    ASSERT_EQ(bytes.size(), 52u);
    // 0x2C is 44, stored low byte first; the length of 4 keeps the zeros in the string.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x2C\0\0\0", 4));
    // The Adler-32 of no data is 1, stored high byte first, hence the final 0x01.
    EXPECT_EQ(bytes.substr(44), std::string("\x78\xDA\x03\0\0\0\0\x01", 8));

    std::vector<std::string> lines;
    ASSERT_TRUE(ListPakArchive(lines, message, folder.GetPhysicalPath("start_flattened.pak"))) << message;
    EXPECT_EQ(lines, std::vector<std::string>{"(flattened)"});

    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputArchive(folder.GetPhysicalPath("start_flattened.pak"), true, true, true, false, "");
    EXPECT_FALSE(IsErrorPending()) << "a complete flattened archive is not refused";
    ClearPendingError();
    // The archive has no entries, so the mount must leave the descriptor count at zero.
    EXPECT_EQ(system.GetFileDescriptorCount(), 0);
    system.UnmountArchive(
        PERSISTENT_FILE_PATH(folder.GetPhysicalPath("start_flattened.pak").GetCharacters()));
}
