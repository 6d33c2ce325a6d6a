#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_damage.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_file.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_buffered_file_pc_xbox.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
typedef PERSISTENT_SYSTEM_TEST PersistentArchive;

// A little-endian 32-bit word as four characters.
std::string Word(UINT32 value)
{
    std::string bytes(4, '\0');
    for (INT32 index = 0; index < 4; ++index)
        bytes[size_t(index)] = char(value >> (8 * index));
    return bytes;
}

// A counted text.
std::string Counted(const std::string &text)
{
    return Word(UINT32(text.size())) + text;
}

// The bytes of an archive with a table of the given entry bytes.
std::string ArchiveBytes(UINT32 entry_count, const std::string &entries, UINT32 first_word = 0)
{
    return Word(first_word) + Counted("Quillmarsh Softworks Limited") + Word(0) + Word(entry_count) + entries;
}

// One entry's bytes.
std::string Entry(const std::string &directory, const std::string &name, UINT32 first, UINT32 count,
                  UINT32 stored, UINT32 compressed = 0)
{
    return Counted(directory) + Counted(name) + Word(first) + Word(count) + Word(stored) + Word(compressed);
}
} // namespace

TEST_F(PersistentArchive, WritesTheLayoutByteForByte)
{
    WriteTestArchive(Folder.GetPhysicalPath("layout.pak"), {{"DIR\\", "a.txt", "AB"}, {"", "b", "C"}});
    const std::string table = Entry("DIR\\", "a.txt", 0, 2, 2) + Entry("", "b", 0, 1, 1);
    const UINT32 header = UINT32(44 + table.size());
    const std::string expected =
        ArchiveBytes(2, Entry("DIR\\", "a.txt", header, 2, 2) + Entry("", "b", header + 2, 1, 1)) + "ABC";
    const std::string written = Folder.ReadFile("layout.pak");
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.substr(8, 28), "Quillmarsh Softworks Limited");
    EXPECT_EQ(written.substr(40, 4), Word(2)) << "the entry count at offset 40";
}

TEST_F(PersistentArchive, EntriesOpenThroughTheFileSystemAndReadAlternately)
{
    Folder.WriteFile("pak/readme.txt", "beside");
    WriteTestArchive(Folder.GetPhysicalPath("pak\\game.pak"), {{"TEXT\\", "first.txt", "first entry bytes"},
                                                               {"TEXT\\", "second.txt", "second entry"}});
    System().MountInputDirectory("PAK\\", Folder.GetPhysicalPath("pak\\"), false, true, false, true, false);
    System().MountInputArchive("game.pak", true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(ReadSystemText("TEXT\\first.txt"), "first entry bytes");

    PERSISTENT_FILE_REF first = System().OpenInputFile("first.txt");
    PERSISTENT_FILE_REF second = System().OpenInputFile("second.txt");
    ASSERT_EQ(first->GetMetaType(), PERSISTENT_ARCHIVE_FILE::GetStaticMetaType());
    first->OpenBinaryInput();
    second->OpenBinaryInput();
    EXPECT_EQ(first->GetByteCount(), 17);
    char first_bytes[6] = {}, second_bytes[6] = {};
    first->ReadBytes(first_bytes, 5);
    second->ReadBytes(second_bytes, 5);
    EXPECT_STREQ(first_bytes, "first");
    EXPECT_STREQ(second_bytes, "secon");
    first->ReadBytes(first_bytes, 5);
    second->ReadBytes(second_bytes, 5);
    EXPECT_STREQ(first_bytes, " entr");
    EXPECT_STREQ(second_bytes, "d ent");
    second->SetByteIndex(0);
    second->ReadBytes(second_bytes, 5);
    EXPECT_STREQ(second_bytes, "secon") << "a seek moves only the entry's own index";
    first->ReadBytes(first_bytes, 8);
    EXPECT_EQ(TakePendingErrorMessage(), "bad byte count") << "an entry ends at its stored byte count";

    System().RemoveFile("first.txt");
    EXPECT_EQ(TakePendingErrorMessage(), "unremovable archived file : first.txt");

    System().UnmountArchive("game.pak");
    EXPECT_FALSE(System().HasInputFile("first.txt"));
    EXPECT_FALSE(System().HasInputFile("second.txt"));
    ASSERT_GT(System().GetFileDescriptorCount(), 0);
    EXPECT_STREQ(
        System().GetFileDescriptor(System().GetFileDescriptorCount() - 1).LogicalFileName.GetNameCharacters(),
        "game.pak")
        << "the archive's own descriptor goes to the end";
    ASSERT_NE(static_cast<PERSISTENT_ARCHIVE_FILE *>(second.Get())->GetArchiveFile(), nullptr);
    EXPECT_FALSE(static_cast<PERSISTENT_ARCHIVE_FILE *>(second.Get())->GetArchiveFile()->ItIsOpen())
        << "unmounting closes the archive's stream";
    second->ReadBytes(second_bytes, 1);
    EXPECT_NE(TakePendingErrorMessage(), "") << "an entry of an unmounted archive can no longer be read";
}

TEST_F(PersistentArchive, StoredNamesAreMountedAsTheyAre)
{
    WriteTestArchive(Folder.GetPhysicalPath("case.pak"), {{"DIR\\", "Upper.TXT", "u"}});
    System().MountInputArchive(Folder.GetPhysicalPath("case.pak"), false, true, false, false, "");
    ASSERT_FALSE(IsErrorPending());
    EXPECT_FALSE(System().HasInputFile("upper.txt"));
    EXPECT_EQ(ReadSystemText("Upper.TXT"), "u");
}

TEST_F(PersistentArchive, CorruptTablesMountNothing)
{
    const std::string good_entry = Entry("", "a.txt", 0, 1, 1);
    const struct
    {
        const char *Name;
        std::string Bytes;
        std::string Message;
    } cases[] = {
        {"signature", Word(0) + Counted("Quillmarsh Softworks Limiter") + Word(0) + Word(0),
         "bad mandatory text"},
        {"empty", "", "bad byte count"},
        {"huge count", ArchiveBytes(0x7FFFFFFF, good_entry), "bad byte count"},
        {"negative count", ArchiveBytes(0xFFFFFFFF, good_entry), "bad byte count"},
        {"count beyond", ArchiveBytes(3, good_entry + std::string(20, '\0')), "bad byte count"},
        {"cut short", ArchiveBytes(2, good_entry + Word(20) + std::string(11, 'd')), "bad byte count"},
        {"text length", ArchiveBytes(1, Word(0x7FFFFFF0) + std::string(30, 'x')), "Invalid character count"},
        {"past end", ArchiveBytes(1, Entry("", "a.txt", 60, 1000, 1000)), "bad archive table : "},
        {"offset overflow", ArchiveBytes(1, Entry("", "a.txt", 0x7FFFFFFF, 1, 0x7FFFFFFF)),
         "bad archive table : "},
        {"negative offset", ArchiveBytes(1, Entry("", "a.txt", 0xFFFFFFF0, 1, 1)), "bad archive table : "},
        {"compressed flag", ArchiveBytes(1, Entry("", "a.txt", 0, 1, 1, 7)), "bad archive table : "},
    };
    for (const auto &test_case : cases)
    {
        Folder.WriteFile("bad.pak", test_case.Bytes);
        System().MountInputArchive(Folder.GetPhysicalPath("bad.pak"), true, true, false, false, "");
        const std::string message = TakePendingErrorMessage();
        EXPECT_EQ(message.substr(0, test_case.Message.size()), test_case.Message) << test_case.Name;
        EXPECT_EQ(System().GetFileDescriptorCount(), 0) << test_case.Name;
        COUNTED_REF_TO_<PERSISTENT_FILE> archive;
        EXPECT_FALSE(System().FindArchiveFile(archive, PRIMITIVE_NAME("bad.pak"))) << test_case.Name;
    }
}

TEST_F(PersistentArchive, EmptyAndFlattenedArchives)
{
    Folder.WriteFile("empty.pak", ArchiveBytes(0, ""));
    System().MountInputArchive(Folder.GetPhysicalPath("empty.pak"), true, true, false, false, "");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(System().GetFileDescriptorCount(), 0);

    PERSISTENT_ARCHIVE_TABLE table;
    PERSISTENT_FILE_DESCRIPTOR_TABLE descriptors;
    bool it_is_flattened = false;
    Folder.WriteFile("flat.pak", ArchiveBytes(1, Entry("", "a.txt", 5000, 1, 1), 0x01000000));
    EXPECT_TRUE(table.Read(descriptors, Folder.GetPhysicalPath("flat.pak"), true, it_is_flattened));
    EXPECT_TRUE(it_is_flattened) << "any non-zero first word";
    EXPECT_EQ(descriptors.GetItemCount(), 1) << "a flattened table keeps its source offsets";
}

TEST_F(PersistentArchive, TheNextCopyOfAnEntryFollowsTheReadPosition)
{
    WriteTestArchive(Folder.GetPhysicalPath("copies.pak"),
                     {{"", "twice.txt", "one"}, {"", "other.txt", "x"}, {"", "twice.txt", "two"}});
    System().MountInputArchive(Folder.GetPhysicalPath("copies.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending());
    const INT32 first_copy = 0, second_copy = 2;
    const INT32 second_index = System().GetFileDescriptor(second_copy).FirstByteIndex;
    EXPECT_EQ(System().FindNextArchiveEntry(first_copy, 0), first_copy);
    EXPECT_EQ(System().FindNextArchiveEntry(first_copy, second_index - 1), second_copy);
    EXPECT_EQ(System().FindNextArchiveEntry(first_copy, second_index + 1), first_copy)
        << "none ahead: the one found stays";
}

TEST_F(PersistentArchive, BufferedArchivesReadAheadAndOpenTheNextCopy)
{
    PERSISTENT_PHYSICAL_BUFFERED_FILE::SetForcedSectorByteCount(512);
    std::string large(200000, '\0'), packed(150000, '\0');
    for (size_t index = 0; index < large.size(); ++index)
        large[index] = char((index * 7 + index / 251) & 0xFF);
    for (size_t index = 0; index < packed.size(); ++index)
        packed[index] = char('a' + (index / 3 + index / 1000) % 26);
    WriteTestArchive(Folder.GetPhysicalPath("buffered.pak"), {{"", "twice.txt", "one"},
                                                              {"", "large.bin", large},
                                                              {"", "packed.bin", packed, true},
                                                              {"", "twice.txt", "two"},
                                                              {"", "last.txt", "end"}});
    System().MountInputArchive(Folder.GetPhysicalPath("buffered.pak"), true, true, true, false, "");
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    COUNTED_REF_TO_<PERSISTENT_FILE> archive;
    ASSERT_TRUE(System().FindArchiveFile(archive, PRIMITIVE_NAME("buffered.pak")));
    EXPECT_EQ(archive->GetMetaType(), PERSISTENT_PHYSICAL_BUFFERED_FILE::GetStaticMetaType());

    EXPECT_EQ(ReadSystemText("twice.txt"), "one") << "the first copy lies ahead of the start";
    // A plain and a compressed entry read alternately, in pieces, through the read-ahead.
    PERSISTENT_FILE_REF plain = System().OpenInputFile("large.bin");
    PERSISTENT_FILE_REF compressed = System().OpenInputFile("packed.bin");
    plain->OpenBinaryInput();
    compressed->OpenBinaryInput();
    std::string plain_bytes(large.size(), '\0'), compressed_bytes(packed.size(), '\0');
    for (INT32 done = 0; done < 150000; done += 5000)
    {
        plain->ReadBytes(plain_bytes.data() + done, 5000);
        compressed->ReadBytes(compressed_bytes.data() + done, 5000);
    }
    plain->ReadBytes(plain_bytes.data() + 150000, 50000);
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_TRUE(plain_bytes == large);
    EXPECT_TRUE(compressed_bytes == packed);
    plain->Close();
    compressed->Close();

    EXPECT_EQ(ReadSystemText("twice.txt"), "two") << "the read position passed the first copy";
    EXPECT_EQ(ReadSystemText("last.txt"), "end");
    EXPECT_EQ(ReadSystemText("twice.txt"), "one") << "no copy ahead: the first found";
    System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("buffered.pak").GetCharacters()));
    EXPECT_FALSE(archive->ItIsOpen());
    PERSISTENT_PHYSICAL_BUFFERED_FILE::SetForcedSectorByteCount(0);
}

namespace
{
// What the damage handler was told, one "archive|entry|fault" line each time.
std::string ToldDamage;

void RecordDamage(const char *archive_path, const char *entry_path, const char *fault)
{
    ToldDamage += std::string(archive_path) + "|" + entry_path + "|" + fault + "\n";
}

// Reads count bytes from the start of the file's entry; the error's message, or "" when it read.
std::string ReadEntryStart(const char *path, INT32 count)
{
    PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(PRIMITIVE_TEXT(path));
    if (!IsErrorPending())
        file->OpenBinaryInput();
    std::string bytes(size_t(count), '\0');
    if (!IsErrorPending())
        file->ReadBytes(bytes.data(), count);
    return IsErrorPending() ? TakePendingErrorMessage() : "";
}
} // namespace

// An archive that ends with its checksums reads as it was made, whole or in part; each kind of
// damage is told to the handler, naming the archive and the entry, before any byte is used.
TEST_F(PersistentArchive, ChecksummedArchivesTellEveryDamageBeforeItIsRead)
{
    std::string packed(4000, '\0');
    for (size_t index = 0; index < packed.size(); ++index)
        packed[index] = char('a' + (index * 7 + index / 13) % 26);
    const std::vector<TEST_ARCHIVE_ENTRY> entries = {
        {"DIR\\", "a.txt", "alpha bytes"}, {"", "packed.bin", packed, true}, {"", "b.txt", "beta"}};
    WriteTestArchiveFile(Folder.GetPhysicalPath("sums.pak"), entries, true);
    ASSERT_FALSE(IsErrorPending());
    const std::string made = Folder.ReadFile("sums.pak");
    const size_t alpha = made.find("alpha bytes");
    ASSERT_NE(alpha, std::string::npos);

    const PERSISTENT_ARCHIVE_DAMAGE_HANDLER former_handler = SetArchiveDamageHandler(&RecordDamage);
    System().MountInputArchive(Folder.GetPhysicalPath("sums.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(System().GetFileDescriptorCount(), 3) << "the checksum entry is no file";
    EXPECT_FALSE(System().HasInputFile("archive_checksums.crc"));
    EXPECT_EQ(ReadSystemText("a.txt"), "alpha bytes");
    EXPECT_EQ(ReadSystemText("packed.bin"), packed);
    EXPECT_EQ(ReadEntryStart("b.txt", 2), "") << "a read of a part";
    System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("sums.pak").GetCharacters()));

    const std::string archive = Folder.GetPhysicalPath("sums.pak").GetCharacters();
    const struct
    {
        const char *Name;
        size_t ChangedByte;   // the byte turned over; npos: none
        size_t KeptByteCount; // the bytes left; npos: all
        const char *Entry;    // read after the mount; null: the mount fails
        INT32 ReadCount;      // 0: the whole entry
        std::string Message;
        std::string Told;
    } cases[] = {
        {"stored entry read whole", alpha + 3, std::string::npos, "a.txt", 0,
         "bad archive entry : " + archive + " (DIR\\a.txt)", archive + "|DIR\\a.txt|bad archive entry\n"},
        {"stored entry read in part", alpha + 9, std::string::npos, "a.txt", 2,
         "bad archive entry : " + archive + " (DIR\\a.txt)", archive + "|DIR\\a.txt|bad archive entry\n"},
        {"compressed entry", alpha + 11 + 40, std::string::npos, "packed.bin", 1,
         "bad archive entry : " + archive + " (packed.bin)", archive + "|packed.bin|bad archive entry\n"},
        {"name in the table", made.find("a.txt"), std::string::npos, nullptr, 0,
         "bad archive table : " + archive, archive + "||bad archive table\n"},
        {"table checksum", made.size() - 36, std::string::npos, nullptr, 0, "bad archive table : " + archive,
         archive + "||bad archive table\n"},
        {"cut short", std::string::npos, made.size() - 20, nullptr, 0, "bad archive table : " + archive,
         archive + "||bad archive table\n"},
    };
    for (const auto &test_case : cases)
    {
        std::string bytes = made.substr(0, test_case.KeptByteCount);
        if (test_case.ChangedByte != std::string::npos)
            bytes[test_case.ChangedByte] ^= char(0x5A);
        Folder.WriteFile("sums.pak", bytes);
        ToldDamage.clear();
        System().MountInputArchive(Folder.GetPhysicalPath("sums.pak"), true, true, false, false, "");
        std::string message = IsErrorPending() ? TakePendingErrorMessage() : "";
        if (test_case.Entry != nullptr)
        {
            EXPECT_EQ(message, "") << test_case.Name;
            message = test_case.ReadCount == 0 ? ReadSystemText(test_case.Entry)
                                               : ReadEntryStart(test_case.Entry, test_case.ReadCount);
            if (test_case.ReadCount == 0)
                message = message.substr(std::min<size_t>(message.size(), 8), message.size() - 9);
            EXPECT_EQ(ReadSystemText("b.txt"), "beta") << test_case.Name << ": the other entries read";
        }
        EXPECT_EQ(message, test_case.Message) << test_case.Name;
        EXPECT_EQ(ToldDamage, test_case.Told) << test_case.Name;
        System().UnmountAll();
        COUNTED_REF_TO_<PERSISTENT_FILE> archive_file;
        if (System().FindArchiveFile(archive_file, PRIMITIVE_NAME("sums.pak")))
            System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("sums.pak").GetCharacters()));
    }
    SetArchiveDamageHandler(former_handler);
}
