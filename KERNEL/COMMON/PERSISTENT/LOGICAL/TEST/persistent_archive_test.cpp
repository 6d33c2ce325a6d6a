/*
 * Checks packed archives from their raw bytes up to the files a caller opens. Small helpers
 * compose table bytes by hand, so the expected layout does not depend on the writer under test.
 * The tests then write an archive into the fixture's folder, mount it, open entries by logical
 * name and compare texts, error messages and descriptor counts. Errors stay pending until their
 * message is taken, so a step that should fail is followed by taking its message. The damage
 * handler and the forced sector size are shared by the whole process, and the tests that set them
 * put them back at their end.
 */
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
    // Shifting puts the lowest byte first whatever the byte order of the machine: 44 becomes 2C 00
    // 00 00.
    std::string bytes(4, '\0');
    for (INT32 index = 0; index < 4; ++index)
        bytes[size_t(index)] = char(value >> (8 * index));
    return bytes;
}

// A counted text.
std::string Counted(const std::string &text)
{
    // The length goes in front and no terminator follows, so an empty text is just four zero
    // bytes.
    return Word(UINT32(text.size())) + text;
}

// The bytes of an archive with a table of the given entry bytes.
std::string ArchiveBytes(UINT32 entry_count, const std::string &entries, UINT32 first_word = 0)
{
    // The fixed part takes 4 + (4 + 28) + 4 + 4 = 44 bytes, so the signature's characters start at
    // offset 8, the entry count at 40 and the entries at 44. The entry count is written as given,
    // even when it disagrees with the entries, which lets a test state a false one.
    return Word(first_word) + Counted("Quillmarsh Softworks Limited") + Word(0) + Word(entry_count) + entries;
}

// One entry's bytes.
std::string Entry(const std::string &directory, const std::string &name, UINT32 first, UINT32 count,
                  UINT32 stored, UINT32 compressed = 0)
{
    // An entry takes 24 bytes plus its two texts: two length words and four number words. With
    // "DIR\" and "a.txt" that is 24 + 4 + 5 = 33.
    return Counted(directory) + Counted(name) + Word(first) + Word(count) + Word(stored) + Word(compressed);
}
} // namespace

TEST_F(PersistentArchive, WritesTheLayoutByteForByte)
{
    WriteTestArchive(Folder.GetPhysicalPath("layout.pak"), {{"DIR\\", "a.txt", "AB"}, {"", "b", "C"}});
    // This table serves for its length alone. The offsets depend on the table's size, but the size
    // does not depend on the offsets, so zeros can stand in their place.
    const std::string table = Entry("DIR\\", "a.txt", 0, 2, 2) + Entry("", "b", 0, 1, 1);
    // The entries take 33 and 25 bytes, so the data starts at 44 + 58 = 102; "AB" lies at 102 and
    // "C" at 104.
    const UINT32 header = UINT32(44 + table.size());
    const std::string expected =
        ArchiveBytes(2, Entry("DIR\\", "a.txt", header, 2, 2) + Entry("", "b", header + 2, 1, 1)) + "ABC";
    const std::string written = Folder.ReadFile("layout.pak");
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.substr(8, 28), "Quillmarsh Softworks Limited");
    EXPECT_EQ(written.substr(40, 4), Word(2)) << "the entry count at offset 40";
}

// Two entries of one archive share its stream but keep their own read positions. The test also
// follows them past the unmounting, when the entry files are still held but their archive is
// closed.
TEST_F(PersistentArchive, EntriesOpenThroughTheFileSystemAndReadAlternately)
{
    Folder.WriteFile("pak/readme.txt", "beside");
    WriteTestArchive(Folder.GetPhysicalPath("pak\\game.pak"), {{"TEXT\\", "first.txt", "first entry bytes"},
                                                               {"TEXT\\", "second.txt", "second entry"}});
    // The directory has to be mounted first, because the archive is then named by its bare file
    // name and must be found through it.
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
    // Six zeroed bytes for reads of five leave a terminator in place, which the string comparisons
    // need.
    char first_bytes[6] = {}, second_bytes[6] = {};
    first->ReadBytes(first_bytes, 5);
    second->ReadBytes(second_bytes, 5);
    EXPECT_STREQ(first_bytes, "first");
    EXPECT_STREQ(second_bytes, "secon");
    // The second entry was read in between, so this read gives bytes 5 to 9 of the first entry
    // only if its own position is restored on the shared stream.
    first->ReadBytes(first_bytes, 5);
    second->ReadBytes(second_bytes, 5);
    EXPECT_STREQ(first_bytes, " entr");
    EXPECT_STREQ(second_bytes, "d ent");
    second->SetByteIndex(0);
    second->ReadBytes(second_bytes, 5);
    EXPECT_STREQ(second_bytes, "secon") << "a seek moves only the entry's own index";
    // Ten of the 17 bytes are read, so 7 remain and 8 are too many, although the archive itself
    // goes on with the second entry's bytes.
    first->ReadBytes(first_bytes, 8);
    EXPECT_EQ(TakePendingErrorMessage(), "bad byte count") << "an entry ends at its stored byte count";

    System().RemoveFile("first.txt");
    EXPECT_EQ(TakePendingErrorMessage(), "unremovable archived file : first.txt");

    System().UnmountArchive("game.pak");
    EXPECT_FALSE(System().HasInputFile("first.txt"));
    EXPECT_FALSE(System().HasInputFile("second.txt"));
    // The index below is the count less one, so an empty table must stop the test here.
    ASSERT_GT(System().GetFileDescriptorCount(), 0);
    EXPECT_STREQ(
        System().GetFileDescriptor(System().GetFileDescriptorCount() - 1).LogicalFileName.GetNameCharacters(),
        "game.pak")
        << "the archive's own descriptor goes to the end";
    ASSERT_NE(static_cast<PERSISTENT_ARCHIVE_FILE *>(second.Get())->GetArchiveFile(), nullptr);
    EXPECT_FALSE(static_cast<PERSISTENT_ARCHIVE_FILE *>(second.Get())->GetArchiveFile()->ItIsOpen())
        << "unmounting closes the archive's stream";
    // The second entry stands at byte 5 of 12, so one byte would be within its range; the error
    // must come from the closed archive.
    second->ReadBytes(second_bytes, 1);
    EXPECT_NE(TakePendingErrorMessage(), "") << "an entry of an unmounted archive can no longer be read";
}

// With false as the second argument of the mount, the name keeps its stored case, and a look-up
// has to use that same case.
TEST_F(PersistentArchive, StoredNamesAreMountedAsTheyAre)
{
    WriteTestArchive(Folder.GetPhysicalPath("case.pak"), {{"DIR\\", "Upper.TXT", "u"}});
    System().MountInputArchive(Folder.GetPhysicalPath("case.pak"), false, true, false, false, "");
    ASSERT_FALSE(IsErrorPending());
    EXPECT_FALSE(System().HasInputFile("upper.txt"));
    EXPECT_EQ(ReadSystemText("Upper.TXT"), "u");
}

// A mount that fails must leave neither descriptors nor a held archive file behind, whichever part
// of the table is wrong.
TEST_F(PersistentArchive, CorruptTablesMountNothing)
{
    // This entry takes 29 bytes, so an archive holding just this one is 73 bytes long.
    const std::string good_entry = Entry("", "a.txt", 0, 1, 1);
    // The counts and ranges are picked at the edges of signed 32-bit arithmetic. A count of
    // 0xFFFFFFFF reads as -1 and an offset of 0xFFFFFFF0 as -16. 0x7FFFFFFF + 0x7FFFFFFF gives
    // 0xFFFFFFFE, which is -2 when signed, so a plain 32-bit sum would seem to end before the
    // archive does. "count beyond" promises 3 entries, at least 72 bytes, where 49 follow. The
    // wrong signature differs in its last letter and keeps the right length, so its text has to be
    // compared.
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
    // Each pass writes the same file anew, so an archive still held from the pass before would
    // also show up here.
    for (const auto &test_case : cases)
    {
        Folder.WriteFile("bad.pak", test_case.Bytes);
        System().MountInputArchive(Folder.GetPhysicalPath("bad.pak"), true, true, false, false, "");
        const std::string message = TakePendingErrorMessage();
        // Just the beginning is compared, as the table messages go on with text that the cases
        // leave out.
        EXPECT_EQ(message.substr(0, test_case.Message.size()), test_case.Message) << test_case.Name;
        EXPECT_EQ(System().GetFileDescriptorCount(), 0) << test_case.Name;
        COUNTED_REF_TO_<PERSISTENT_FILE> archive;
        EXPECT_FALSE(System().FindArchiveFile(archive, PRIMITIVE_NAME("bad.pak"))) << test_case.Name;
    }
}

// An archive with no entries is valid and mounts without an error. A flattened one, marked by its
// first word, is read through the table class directly to see the flag it reports.
TEST_F(PersistentArchive, EmptyAndFlattenedArchives)
{
    Folder.WriteFile("empty.pak", ArchiveBytes(0, ""));
    System().MountInputArchive(Folder.GetPhysicalPath("empty.pak"), true, true, false, false, "");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(System().GetFileDescriptorCount(), 0);

    PERSISTENT_ARCHIVE_TABLE table;
    PERSISTENT_FILE_DESCRIPTOR_TABLE descriptors;
    bool it_is_flattened = false;
    // Offset 5000 lies far outside this 73-byte file. With a first word of zero such a range is
    // refused, as the "past end" case shows; here it has to be kept.
    Folder.WriteFile("flat.pak", ArchiveBytes(1, Entry("", "a.txt", 5000, 1, 1), 0x01000000));
    EXPECT_TRUE(table.Read(descriptors, Folder.GetPhysicalPath("flat.pak"), true, it_is_flattened));
    EXPECT_TRUE(it_is_flattened) << "any non-zero first word";
    EXPECT_EQ(descriptors.GetItemCount(), 1) << "a flattened table keeps its source offsets";
}

// When a name occurs more than once, the copy chosen is the one ahead of the archive's read
// position, which spares a seek backwards.
TEST_F(PersistentArchive, TheNextCopyOfAnEntryFollowsTheReadPosition)
{
    WriteTestArchive(Folder.GetPhysicalPath("copies.pak"),
                     {{"", "twice.txt", "one"}, {"", "other.txt", "x"}, {"", "twice.txt", "two"}});
    System().MountInputArchive(Folder.GetPhysicalPath("copies.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending());
    // Descriptors follow the order of the table, so the copies are at 0 and 2 with the other file
    // between them.
    const INT32 first_copy = 0, second_copy = 2;
    // Three entries of 33 bytes put the data at 44 + 99 = 143: "one" at 143, "x" at 146 and "two"
    // at 147. The positions tried below are therefore 146, just before the second copy, and 148,
    // just past its start.
    const INT32 second_index = System().GetFileDescriptor(second_copy).FirstByteIndex;
    EXPECT_EQ(System().FindNextArchiveEntry(first_copy, 0), first_copy);
    EXPECT_EQ(System().FindNextArchiveEntry(first_copy, second_index - 1), second_copy);
    EXPECT_EQ(System().FindNextArchiveEntry(first_copy, second_index + 1), first_copy)
        << "none ahead: the one found stays";
}

// The order of the entries matters here: the large and the packed file lie between the two copies
// of twice.txt, so reading them carries the position past the first copy and not past the second.
TEST_F(PersistentArchive, BufferedArchivesReadAheadAndOpenTheNextCopy)
{
    // The setting is static and outlives the test, so the last line sets it back to 0.
    PERSISTENT_PHYSICAL_BUFFERED_FILE::SetForcedSectorByteCount(512);
    // The index / 251 term makes bytes 512 apart differ by 2 or 3, so a sector taken from the
    // wrong place shows up. The packed text repeats each letter in runs, which gives the
    // compression something to shorten.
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
    // This reference is kept until after the unmounting, so that the closing of the stream can
    // still be seen.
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
    // Thirty rounds of 5000 bytes use up the packed entry, while the plain one has 50000 of its
    // 200000 bytes left for the read after the loop. Each switch moves the shared stream between
    // two distant places.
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

    // The last bytes read were the end of large.bin, which lies between the copies. Changing the
    // order of these reads changes which copy is opened.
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

// The handler is a plain function without a context argument, so it collects its lines in a
// variable of the file. Damage to the table comes with an empty entry path, giving
// "archive||fault".
void RecordDamage(const char *archive_path, const char *entry_path, const char *fault)
{
    ToldDamage += std::string(archive_path) + "|" + entry_path + "|" + fault + "\n";
}

// Reads count bytes from the start of the file's entry; the error's message, or "" when it read.
std::string ReadEntryStart(const char *path, INT32 count)
{
    // Each step runs only while no error is pending, so the message returned is that of the first
    // failure. Taking it also clears it for the steps that follow.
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
    // Letters in a varied pattern give the compressed entry enough stored bytes for one to be
    // changed well inside it.
    std::string packed(4000, '\0');
    for (size_t index = 0; index < packed.size(); ++index)
        packed[index] = char('a' + (index * 7 + index / 13) % 26);
    const std::vector<TEST_ARCHIVE_ENTRY> entries = {
        {"DIR\\", "a.txt", "alpha bytes"}, {"", "packed.bin", packed, true}, {"", "b.txt", "beta"}};
    WriteTestArchiveFile(Folder.GetPhysicalPath("sums.pak"), entries, true);
    ASSERT_FALSE(IsErrorPending());
    // These bytes stay untouched as the master copy; each case below damages a copy of its own.
    const std::string made = Folder.ReadFile("sums.pak");
    // The entry is stored uncompressed, so its text can be found in the archive and gives the
    // offsets that the cases use.
    const size_t alpha = made.find("alpha bytes");
    ASSERT_NE(alpha, std::string::npos);

    // The handler in force before is kept, because the setting is global and has to be given back
    // at the end.
    const PERSISTENT_ARCHIVE_DAMAGE_HANDLER former_handler = SetArchiveDamageHandler(&RecordDamage);
    System().MountInputArchive(Folder.GetPhysicalPath("sums.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(System().GetFileDescriptorCount(), 3) << "the checksum entry is no file";
    EXPECT_FALSE(System().HasInputFile("archive_checksums.crc"));
    EXPECT_EQ(ReadSystemText("a.txt"), "alpha bytes");
    EXPECT_EQ(ReadSystemText("packed.bin"), packed);
    EXPECT_EQ(ReadEntryStart("b.txt", 2), "") << "a read of a part";
    // The archive has to be closed before the loop writes sums.pak again.
    System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("sums.pak").GetCharacters()));

    const std::string archive = Folder.GetPhysicalPath("sums.pak").GetCharacters();
    // The stored text is 11 bytes long. Changing byte 9 and then reading just 2 bytes still has to
    // fail, which shows that the whole entry is checked before a part of it is handed out. The
    // packed entry follows directly, so alpha + 11 + 40 lies inside its compressed bytes. Damage
    // to an entry lets the mount succeed and shows at the read, while damage to the table or its
    // checksum stops the mount itself.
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
        {"mark at the end, the table still naming the checksum entry", made.size() - 1, std::string::npos,
         nullptr, 0, "bad archive table : " + archive, archive + "||bad archive table\n"},
    };
    for (const auto &test_case : cases)
    {
        // A kept count of npos copies the whole archive, as substr stops at the end of the text.
        std::string bytes = made.substr(0, test_case.KeptByteCount);
        // An exclusive or with a non-zero value changes the byte whatever it was: 'h', 0x68,
        // becomes 0x32.
        if (test_case.ChangedByte != std::string::npos)
            bytes[test_case.ChangedByte] ^= char(0x5A);
        Folder.WriteFile("sums.pak", bytes);
        // The comparison below is for the exact text, so lines of earlier cases must go; it also
        // fails when one damage is told twice.
        ToldDamage.clear();
        System().MountInputArchive(Folder.GetPhysicalPath("sums.pak"), true, true, false, false, "");
        std::string message = IsErrorPending() ? TakePendingErrorMessage() : "";
        if (test_case.Entry != nullptr)
        {
            EXPECT_EQ(message, "") << test_case.Name;
            message = test_case.ReadCount == 0 ? ReadSystemText(test_case.Entry)
                                               : ReadEntryStart(test_case.Entry, test_case.ReadCount);
            // ReadSystemText puts 8 characters before an error's message and 1 after it, and they
            // are cut off here. A text of 40 characters keeps 31 from position 8. The min keeps
            // substr from throwing on a shorter text, which becomes empty.
            if (test_case.ReadCount == 0)
                message = message.substr(std::min<size_t>(message.size(), 8), message.size() - 9);
            // This read comes before the comparison of the told damage, so a false alarm about the
            // undamaged entry would be noticed as well.
            EXPECT_EQ(ReadSystemText("b.txt"), "beta") << test_case.Name << ": the other entries read";
        }
        EXPECT_EQ(message, test_case.Message) << test_case.Name;
        EXPECT_EQ(ToldDamage, test_case.Told) << test_case.Name;
        System().UnmountAll();
        COUNTED_REF_TO_<PERSISTENT_FILE> archive_file;
        // The archive can still be held after UnmountAll, and it has to be closed before the next
        // pass writes the file. Where the mount failed there is none to find.
        if (System().FindArchiveFile(archive_file, PRIMITIVE_NAME("sums.pak")))
            System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("sums.pak").GetCharacters()));
    }
    SetArchiveDamageHandler(former_handler);
}

namespace
{
// One entry of an archive as its table gives it.
struct LAID_OUT_ENTRY
{
    // The directory and the name, which the table stores as two counted texts, joined together.
    std::string Path;
    UINT32 FirstByteIndex = 0;
    UINT32 ByteCount = 0;
    UINT32 StoredByteCount = 0;
    UINT32 Compressed = 0;
};

// The entries of a plain archive read by the file layout alone, with the table's end; false when
// the bytes do not hold the layout.
bool ReadLaidOutEntries(const std::string &archive, std::vector<LAID_OUT_ENTRY> &entries, size_t &table_end)
{
    // Both readers below move this position on, so the order of the calls is the order of the
    // fields in the file.
    size_t position = 0;
    // Once false this stays false through the reads: a word then gives 0 and a text gives "", so
    // the callers need no check after each field.
    bool it_fits = true;
    const auto read_word = [&]
    {
        UINT32 word = 0;
        it_fits = it_fits && position + 4 <= archive.size();
        for (INT32 shift = 0; it_fits && shift < 32; shift += 8)
            word |= UINT32(UINT8(archive[position++])) << shift;
        return word;
    };
    const auto read_text = [&]
    {
        const UINT32 length = read_word();
        // The length comes from the file, so it is checked before the characters are copied.
        it_fits = it_fits && position + length <= archive.size();
        const std::string text = it_fits ? archive.substr(position, length) : std::string();
        position += length;
        return text;
    };
    // The first word must be 0, which leaves out flattened archives. When it is not, the signature
    // is not even read, and the false result makes the later reads do nothing.
    it_fits = read_word() == 0 && read_text() == "Quillmarsh Softworks Limited";
    // The word between the signature and the entry count is passed over without a check.
    read_word();
    const UINT32 entry_count = read_word();
    entries.clear();
    // A count far too large does no harm: the loop ends at the first entry that does not fit.
    for (UINT32 index = 0; it_fits && index < entry_count; ++index)
    {
        LAID_OUT_ENTRY entry;
        // The two texts are read in separate statements because C++ leaves the order of the
        // operands of + open, which could swap directory and name.
        entry.Path = read_text();
        entry.Path += read_text();
        entry.FirstByteIndex = read_word();
        entry.ByteCount = read_word();
        entry.StoredByteCount = read_word();
        entry.Compressed = read_word();
        // Widening to size_t first keeps the sum from wrapping in 32 bits, where 0xFFFFFFF0 + 0x20
        // would come out as 0x10.
        it_fits = it_fits && size_t(entry.FirstByteIndex) + entry.StoredByteCount <= archive.size();
        // The entry is added even when its range does not fit, so the list counts only if the
        // function returns true.
        entries.push_back(entry);
    }
    table_end = position;
    return it_fits;
}
} // namespace

// The checksums are one more entry of the archive's own layout: a reader that knows only the
// layout finds every file as it was stored, the checksums an ordinary last entry that ends the
// archive. An archive without them, as any writer of the layout makes it, mounts and reads as
// before, with nothing to tell.
TEST_F(PersistentArchive, ChecksumsAreAnEntryOfTheLayoutAndArchivesWithoutThemStillRead)
{
    const std::string packed(3000, 'p');
    const std::vector<TEST_ARCHIVE_ENTRY> entries = {
        {"DIR\\", "a.txt", "alpha bytes"}, {"", "packed.bin", packed, true}, {"", "b.txt", "beta"}};
    // Both archives hold the same three files and differ in the checksums alone, which makes them
    // comparable entry by entry.
    ASSERT_TRUE(WriteTestArchiveFile(Folder.GetPhysicalPath("plain.pak"), entries, false));
    ASSERT_TRUE(WriteTestArchiveFile(Folder.GetPhysicalPath("sums.pak"), entries, true));
    const std::string plain = Folder.ReadFile("plain.pak");
    const std::string summed = Folder.ReadFile("sums.pak");

    std::vector<LAID_OUT_ENTRY> plain_entries, summed_entries;
    size_t plain_table_end = 0, summed_table_end = 0;
    ASSERT_TRUE(ReadLaidOutEntries(plain, plain_entries, plain_table_end));
    ASSERT_TRUE(ReadLaidOutEntries(summed, summed_entries, summed_table_end));
    ASSERT_EQ(plain_entries.size(), entries.size());
    ASSERT_EQ(summed_entries.size(), entries.size() + 1);
    // Starting at the table's end and adding each stored size shows that the data follow one
    // another without a gap, in the order of the table.
    size_t next_byte_index = summed_table_end;
    for (size_t index = 0; index < summed_entries.size(); ++index)
    {
        const LAID_OUT_ENTRY &entry = summed_entries[index];
        EXPECT_EQ(entry.FirstByteIndex, next_byte_index) << entry.Path << ": entries follow the table";
        next_byte_index = size_t(entry.FirstByteIndex) + entry.StoredByteCount;
        // The last entry, the checksums, has no counterpart in the plain archive; the break comes
        // after its offset has been checked.
        if (index == entries.size())
            break;
        const LAID_OUT_ENTRY &plain_entry = plain_entries[index];
        EXPECT_EQ(entry.Path, plain_entry.Path);
        EXPECT_EQ(entry.ByteCount, plain_entry.ByteCount) << entry.Path;
        EXPECT_EQ(entry.Compressed, plain_entry.Compressed) << entry.Path;
        // The offsets themselves differ. The checksum entry lengthens the table by 24 + 21 = 45
        // bytes, so the first file starts at 185 instead of 140, and just the stored bytes can be
        // compared.
        EXPECT_EQ(summed.substr(entry.FirstByteIndex, entry.StoredByteCount),
                  plain.substr(plain_entry.FirstByteIndex, plain_entry.StoredByteCount))
            << entry.Path << ": the same stored bytes";
    }
    const LAID_OUT_ENTRY &checksums = summed_entries.back();
    EXPECT_EQ(checksums.Path, "archive_checksums.crc");
    EXPECT_EQ(checksums.Compressed, 0u);
    EXPECT_EQ(checksums.ByteCount, checksums.StoredByteCount);
    EXPECT_EQ(next_byte_index, summed.size()) << "the checksum entry ends the archive, nothing after it";

    // The layout's own table reader takes the checksum entry as one more entry.
    {
        PERSISTENT_PHYSICAL_FILE file;
        file.OpenBinaryInput(Folder.GetPhysicalPath("sums.pak"));
        // The leading word is taken separately, because the table's own reading begins after it.
        file.ReadUInt32();
        PERSISTENT_ARCHIVE_TABLE table;
        table.Serialize(file);
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        file.Close();
        // Four entries are expected here, whereas mounting the same archive gives three
        // descriptors: leaving the checksum entry out is the work of the mount, not of the table
        // reader.
        ASSERT_EQ(table.GetEntryCount(), INT32(entries.size() + 1));
        EXPECT_STREQ(table.GetEntry(INT32(entries.size())).LogicalFileName.GetCharacters(),
                     "archive_checksums.crc");
    }

    // The handler is set although no damage is expected, so that a false report would be recorded
    // and fail the comparison with "".
    const PERSISTENT_ARCHIVE_DAMAGE_HANDLER former_handler = SetArchiveDamageHandler(&RecordDamage);
    // Lines recorded by an earlier test in the same process would otherwise still be there.
    ToldDamage.clear();
    System().MountInputArchive(Folder.GetPhysicalPath("plain.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(System().GetFileDescriptorCount(), 3);
    EXPECT_EQ(ReadSystemText("a.txt"), "alpha bytes");
    EXPECT_EQ(ReadSystemText("packed.bin"), packed);
    EXPECT_EQ(ReadEntryStart("b.txt", 3), "") << "a read of a part";
    EXPECT_EQ(ToldDamage, "");
    SetArchiveDamageHandler(former_handler);
}
