/*
 * Runs the persistent system against real archives in a test folder and checks the two ways it
 * turns scattered reads into one sequential stream. In the first, reads from a mounted source
 * archive are copied, in the order they are delivered, into a second archive, with a record of the
 * reads beside it. A later mount of that second archive compares incoming reads with the record
 * and falls back to the source when they differ. In the second, the system writes whole file
 * streams to a recording and then replays them without the original files. The archive tests call
 * Generate first, unless they examine a generation that fails, and then inspect, damage or remount
 * what it left in the folder.
 */
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_flattened_read_record.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_buffered_file_pc_xbox.h"

#include <zlib.h>

#include <filesystem>

namespace
{
// TEST_F takes its suite name from the fixture name, so the typedef gives these tests a suite of
// their own while sharing the common fixture.
typedef PERSISTENT_SYSTEM_TEST PersistentFlattening;

// A little-endian 32-bit word as four characters.
std::string Word(UINT32 value)
{
    // The lowest byte goes first whatever the host's byte order: Word(6) gives the bytes 06 00 00
    // 00, and Word(0xFFFFFFF0) gives F0 FF FF FF.
    std::string bytes(4, '\0');
    for (INT32 index = 0; index < 4; ++index)
        bytes[size_t(index)] = char(value >> (8 * index));
    return bytes;
}

// Reverses Word at a byte offset. The index is not checked here, so the caller must make sure that
// four bytes remain from the offset on.
UINT32 ReadWord(const std::string &bytes, size_t offset)
{
    UINT32 value = 0;
    // Going through UINT8 drops the sign of char. Without it a byte of 0x80 could widen to
    // 0xFFFFFF80 and set the bits of the bytes above it.
    for (size_t index = 0; index < 4; ++index)
        value |= UINT32(UINT8(bytes[offset + index])) << (8 * index);
    return value;
}

// Inflates one whole zlib stream; "<corrupt>" when it is not one.
std::string Inflate(const std::string &compressed)
{
    // Zeroed allocator fields make zlib use its own allocation, and inflateInit reads them, so the
    // structure must be cleared before that call.
    z_stream stream = {};
    inflateInit(&stream);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    std::string result;
    char chunk[4096];
    int state = Z_OK;
    // The whole input is handed over at once, and each round drains at most 4096 bytes of output.
    // A complete stream ends the loop with Z_STREAM_END. A truncated one ends it with Z_BUF_ERROR
    // once no progress is possible, which becomes "<corrupt>". Bytes after the end of the stream
    // are not looked at.
    while (state == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof(chunk);
        state = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the room left over, so the difference is what this round produced; the last
        // round usually fills just part of the chunk.
        result.append(chunk, sizeof(chunk) - stream.avail_out);
    }
    inflateEnd(&stream);
    return state == Z_STREAM_END ? result : "<corrupt>";
}

std::string Deflate(const std::string &bytes)
{
    // compressBound gives the worst case. compress2 takes that capacity in count and replaces it
    // with the real size, which is why the result is cut down afterwards.
    uLongf count = compressBound(uLong(bytes.size()));
    std::string result(count, '\0');
    compress2(reinterpret_cast<Bytef *>(result.data()), &count, reinterpret_cast<const Bytef *>(bytes.data()),
              uLong(bytes.size()), 9);
    result.resize(count);
    return result;
}

// Content that spans several read buffers.
std::string LongContent()
{
    std::string content;
    // The size is tested before a line is added, so the text ends with the whole line that reaches
    // 300000 bytes. The running number makes the lines differ, so a buffer delivered twice or out
    // of place changes the text.
    for (INT32 index = 0; content.size() < 300000; ++index)
        content += "line " + std::to_string(index) + " of the long entry\n";
    return content;
}

// Generate does not read the alpha entry, which lets tests tell the source archive, which has it,
// from the flattened stream, which does not.
const std::string ALPHA = "alpha entry";
const std::string BETA = "beta entry, read twice";
} // namespace

// The source stores alpha, long, beta, while Generate reads beta, long, beta. The orders differ on
// purpose: a flattened file that merely copied the source's data would fail the comparisons.
class PersistentFlatteningArchive : public PersistentFlattening
{
protected:
    void SetUp() override
    {
        // An overriding SetUp replaces the base's, so it has to be called explicitly, and first,
        // because the next lines use Folder.
        PersistentFlattening::SetUp();
        Long = LongContent();
        WriteTestArchive(Folder.GetPhysicalPath("start.pak"),
                         {{"", "alpha.txt", ALPHA}, {"", "long.txt", Long}, {"", "beta.txt", BETA}});
    }
    // Mounts the source with generation on, reads beta, long, beta and unmounts.
    void Generate()
    {
        // The last flag and the file name ask for generation; mounts of a finished flattened
        // archive pass false and an empty name instead. The name has no directory, and the result
        // appears next to start.pak.
        System().MountInputArchive(Folder.GetPhysicalPath("start.pak"), true, true, false, true,
                                   "start_flattened.pak");
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        EXPECT_EQ(ReadSystemText("beta.txt"), BETA);
        EXPECT_EQ(ReadSystemText("long.txt"), Long);
        EXPECT_EQ(ReadSystemText("beta.txt"), BETA);
        // Generation is completed by the unmount, so the tests look at the flattened archive and
        // its record after this point.
        System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("start.pak").GetCharacters()));
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    }
    // The byte count of the first word and the source's table.
    INT32 GetHeaderByteCount()
    {
        PERSISTENT_ARCHIVE_TABLE table;
        PERSISTENT_FILE_DESCRIPTOR_TABLE file_table;
        bool it_is_flattened = false;
        table.Read(file_table, Folder.GetPhysicalPath("start.pak"), true, it_is_flattened);
        return table.GetFileHeaderByteCount();
    }

    std::string Long;
};

TEST_F(PersistentFlatteningArchive, GenerationStoresTheDeliveredBytesInReadingOrder)
{
    Generate();
    const std::string flattened = Folder.ReadFile("start_flattened.pak");
    const UINT32 data_offset = ReadWord(flattened, 0);
    EXPECT_EQ(data_offset, UINT32(GetHeaderByteCount())) << "word 0 points just past the table";
    // The comparison skips the first four bytes, because word 0 of the flattened file is its own
    // data offset; the rest of the table is the source's.
    EXPECT_EQ(flattened.substr(4, data_offset - 4), Folder.ReadFile("start.pak").substr(4, data_offset - 4))
        << "the source's table, entry for entry";
    // The data is a single zlib stream running from the data offset. The alpha entry is missing
    // from it because nothing read it.
    EXPECT_EQ(Inflate(flattened.substr(data_offset)), BETA + Long + BETA)
        << "a file read twice is stored twice";
    // The three are start.pak, start_flattened.pak and start_flattened.reads.
    EXPECT_EQ(Folder.GetEntryCount(), 3) << "no temporary file is left beside the record of the reads";
}

TEST_F(PersistentFlatteningArchive, AFlattenedArchiveServesTheSameReadsInTheSameOrder)
{
    Generate();
    System().MountInputArchive(Folder.GetPhysicalPath("start_flattened.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(ReadSystemText("beta.txt"), BETA);
    EXPECT_EQ(ReadSystemText("long.txt"), Long);
    EXPECT_EQ(ReadSystemText("beta.txt"), BETA);
    System().UnmountArchive(
        PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("start_flattened.pak").GetCharacters()));
}

TEST_F(PersistentFlatteningArchive, GenerationRecordsEachDeliveredReadBesideTheFlattenedArchive)
{
    Generate();
    const std::string record = Folder.ReadFile("start_flattened.reads");
    ASSERT_GE(record.size(), size_t(8));
    EXPECT_EQ(ReadWord(record, 0), PERSISTENT_FLATTENED_READ_RECORD::READER_VERSION);
    const UINT32 count = ReadWord(record, 4);
    // The record is a version word, a count word and then 12 bytes per read: entry index, first
    // byte and byte count. Three reads would make 8 + 36 = 44 bytes, but a long entry may be
    // delivered in several reads, so the count itself is not fixed here.
    ASSERT_EQ(record.size(), 8 + size_t(count) * 12);
    // Entries 0, 1 and 2 are alpha, long and beta: the reads cover beta, long, beta in order.
    PERSISTENT_ARCHIVE_TABLE table;
    PERSISTENT_FILE_DESCRIPTOR_TABLE file_table;
    bool it_is_flattened = false;
    table.Read(file_table, Folder.GetPhysicalPath("start.pak"), true, it_is_flattened);
    std::string read_bytes;
    std::vector<UINT32> entries;
    const std::string source = Folder.ReadFile("start.pak");
    for (UINT32 index = 0; index < count; ++index)
    {
        // For read 1 the three words lie at offsets 20, 24 and 28.
        const UINT32 entry = ReadWord(record, 8 + 12 * index);
        const UINT32 first = ReadWord(record, 12 + 12 * index);
        const UINT32 byte_count = ReadWord(record, 16 + 12 * index);
        ASSERT_LT(entry, 3u);
        EXPECT_GE(INT32(first), table.GetEntry(INT32(entry)).FirstByteIndex);
        // Consecutive pieces of one entry collapse into one item. A new item starts when the entry
        // changes or when a read begins at the entry's first byte, so even two whole reads of the
        // same entry in a row would count as two.
        if (entries.empty() || entries.back() != entry ||
            first == UINT32(table.GetEntry(INT32(entry)).FirstByteIndex))
            entries.push_back(entry);
        // The first byte counts from the start of the source file, not of the entry, so the piece
        // can be cut straight out of start.pak.
        read_bytes += source.substr(first, byte_count);
    }
    EXPECT_EQ(entries, (std::vector<UINT32>{2, 1, 2}));
    EXPECT_EQ(read_bytes, BETA + Long + BETA) << "the reads name the bytes the flattened data holds";
}

TEST_F(PersistentFlatteningArchive, ReadsInAnotherOrderNeverGetOtherBytes)
{
    Generate();
    const std::string flattened_bytes = Folder.ReadFile("start_flattened.pak");
    const PRIMITIVE_TEXT flattened_path = Folder.GetPhysicalPath("start_flattened.pak");
    System().MountInputArchive(flattened_path, true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    // Generated from beta, long, beta: long first does not match.
    EXPECT_EQ(ReadSystemText("long.txt"),
              std::string("<error: bad flattened archive : ") + flattened_path.GetCharacters() + ">");
    // From then on the source archive serves, whatever the order.
    EXPECT_EQ(ReadSystemText("alpha.txt"), ALPHA);
    EXPECT_EQ(ReadSystemText("long.txt"), Long);
    EXPECT_EQ(ReadSystemText("beta.txt"), BETA);
    // The mismatch came after a successful mount, so the archive is still unmounted under the
    // flattened path, although the source has been serving the reads.
    System().UnmountArchive(PERSISTENT_FILE_PATH(flattened_path.GetCharacters()));

    // The same order after a matching start, and more reads than were generated.
    System().MountInputArchive(flattened_path, true, true, false, false, "");
    EXPECT_EQ(ReadSystemText("beta.txt"), BETA);
    // The record expects long as the second read, so a second beta here is refused even though the
    // stream does hold beta again further on.
    EXPECT_EQ(ReadSystemText("beta.txt"),
              std::string("<error: bad flattened archive : ") + flattened_path.GetCharacters() + ">");
    EXPECT_EQ(ReadSystemText("long.txt"), Long);
    System().UnmountArchive(PERSISTENT_FILE_PATH(flattened_path.GetCharacters()));
    // Checked after two mounts that fell back to the source: a mismatch during reading must not
    // regenerate or overwrite the archive.
    EXPECT_EQ(Folder.ReadFile("start_flattened.pak"), flattened_bytes)
        << "the flattened archive keeps its bytes";

    // Without a record the archive is read as before: in its own order only.
    std::filesystem::remove(Folder.GetPosixPath("start_flattened.reads"));
    System().MountInputArchive(flattened_path, true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(ReadSystemText("beta.txt"), BETA);
    EXPECT_EQ(ReadSystemText("long.txt"), Long);
    System().UnmountArchive(PERSISTENT_FILE_PATH(flattened_path.GetCharacters()));
}

TEST_F(PersistentFlatteningArchive, ABadRecordIsRefusedAndTheSourceServes)
{
    Generate();
    const std::string record = Folder.ReadFile("start_flattened.reads");
    const std::string flattened = Folder.ReadFile("start_flattened.pak");
    // Each case spoils one part of a good record. Offset 4 is the count, and 12 and 16 are the
    // first byte and byte count of read 0. Cutting 5 bytes leaves the last 12-byte read
    // incomplete. A count of 0x7FFFFFFF times 12 does not fit in 32 bits, and 0xFFFFFFF0 is -16 as
    // a signed word.
    const struct
    {
        const char *Name;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"cut inside a read", record.substr(0, record.size() - 5)},
        {"a huge count", record.substr(0, 4) + Word(0x7FFFFFFFu) + record.substr(8)},
        {"a negative byte count", record.substr(0, 16) + Word(0xFFFFFFF0u) + record.substr(20)},
        {"a negative first byte", record.substr(0, 12) + Word(0x80000000u) + record.substr(16)},
        // Whole records of reads that other readers made.
        {"another reader version",
         Word(PERSISTENT_FLATTENED_READ_RECORD::READER_VERSION + 1) + record.substr(4)},
        {"the first version, without a version word", record.substr(4)},
    };
    for (const auto &bad : cases)
    {
        SCOPED_TRACE(bad.Name);
        // Both files are restored in each round, because the previous round's fallback to the
        // source made them anew.
        Folder.WriteFile("start_flattened.pak", flattened);
        Folder.WriteFile("start_flattened.reads", bad.Bytes);
        const PRIMITIVE_TEXT flattened_path = Folder.GetPhysicalPath("start_flattened.pak");
        System().MountInputArchive(flattened_path, true, true, false, false, "");
        EXPECT_EQ(TakePendingErrorMessage(),
                  std::string("bad flattened archive : ") + flattened_path.GetCharacters());
        EXPECT_EQ(ReadSystemText("long.txt"), Long) << "the source archive is mounted in its place";
        // Here the mount itself was refused and the source was mounted instead, so the unmount has
        // to name start.pak and not the flattened path.
        System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("start.pak").GetCharacters()));
        const std::string remade = Folder.ReadFile("start_flattened.reads");
        ASSERT_GE(remade.size(), size_t(8));
        EXPECT_EQ(ReadWord(remade, 0), PERSISTENT_FLATTENED_READ_RECORD::READER_VERSION)
            << "the source made a record of these readers again";
    }
}

TEST_F(PersistentFlatteningArchive, TruncatedFlattenedArchiveIsRefusedAndTheSourceServes)
{
    Generate();
    const std::string whole = Folder.ReadFile("start_flattened.pak");
    // Twelve bytes keep the data offset but end inside the table. The other cut keeps the table
    // and loses the last nine bytes of the file, more than the four-byte checksum that closes a
    // zlib stream.
    for (const size_t cut : {size_t(12), whole.size() - 9})
    {
        Folder.WriteFile("start_flattened.pak", whole.substr(0, cut));
        const PRIMITIVE_TEXT flattened_path = Folder.GetPhysicalPath("start_flattened.pak");
        System().MountInputArchive(flattened_path, true, true, false, false, "");
        EXPECT_EQ(TakePendingErrorMessage(),
                  std::string("bad flattened archive : ") + flattened_path.GetCharacters());
        EXPECT_EQ(ReadSystemText("alpha.txt"), ALPHA)
            << "the source archive is mounted in its place, cut " << cut;
        System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("start.pak").GetCharacters()));
        // The table is the same as before, so the offset from the whole file still holds. The new
        // stream contains alpha alone, since that is the one entry read during this mount.
        EXPECT_EQ(Inflate(Folder.ReadFile("start_flattened.pak").substr(ReadWord(whole, 0))), ALPHA)
            << "the source generated a whole flattened file again";
    }
}

TEST_F(PersistentFlatteningArchive, AnUnfinishedGenerationLeavesNoFlattenedFile)
{
    {
        // The inner block drops the counted reference, so the file object is gone before the
        // folder is examined.
        COUNTED_REF_TO_<PERSISTENT_PHYSICAL_BUFFERED_FILE> file(new PERSISTENT_PHYSICAL_BUFFERED_FILE());
        file->OpenBinaryInput(Folder.GetPhysicalPath("start.pak"));
        file->GenerateFlattenedFile(Folder.GetPhysicalPath("start.pak"),
                                    Folder.GetPhysicalPath("start_flattened.pak"));
        ASSERT_TRUE(file->ItGeneratesFlattened());
        // A short read puts some delivered data into the generation before it is abandoned.
        char bytes[64];
        file->ReadBytes(bytes, sizeof(bytes));
        ASSERT_FALSE(IsErrorPending());
        // Released without a close.
    }
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("start_flattened.pak")));
    EXPECT_EQ(Folder.GetEntryCount(), 1) << "the temporary file is removed too";
}

TEST_F(PersistentFlatteningArchive, AFlattenedFileThatCannotBeCreatedLeavesTheArchiveMounted)
{
    // The name points into a directory that does not exist. The failure is reported, but it
    // concerns the flattened copy alone, so reads go on from the source.
    System().MountInputArchive(Folder.GetPhysicalPath("start.pak"), true, true, false, true,
                               "missing\\start_flattened.pak");
    EXPECT_EQ(TakePendingErrorMessage(),
              std::string("could not write file : ") +
                  Folder.GetPhysicalPath("missing\\start_flattened.pak").GetCharacters());
    EXPECT_EQ(ReadSystemText("alpha.txt"), ALPHA);
    System().UnmountArchive(PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("start.pak").GetCharacters()));
}

TEST_F(PersistentFlattening, EntriesBeyondThirtyTwoMebibytesOfTheSourceRaiseBadByteCount)
{
    // A flattened archive made by hand: a near entry and one at 32 MiB in the source.
    PERSISTENT_ARCHIVE_TABLE table;
    // This entry is filled in completely before the second AppendEntry, so nothing depends on the
    // reference staying valid when the table grows.
    PERSISTENT_ARCHIVE_TABLE_ENTRY &near = table.AppendEntry();
    near.LogicalFileName = "near.txt";
    near.FirstByteIndex = 100;
    near.ByteCount = near.StoredByteCount = 4;
    PERSISTENT_ARCHIVE_TABLE_ENTRY &far = table.AppendEntry();
    far.LogicalFileName = "far.txt";
    // 32 * 1024 * 1024 = 33554432, the first position beyond the limit being tested; the near
    // entry at 100 lies well below it.
    far.FirstByteIndex = 33554432;
    far.ByteCount = far.StoredByteCount = 4;
    {
        PERSISTENT_PHYSICAL_FILE file;
        file.OpenBinaryOutput(Folder.GetPhysicalPath("hand_flattened.pak"));
        // Word 0 must hold the offset of the data, which follows the table directly. Both entries
        // have to be appended before this, as the header size is taken from the finished table.
        file.WriteUINT32(UINT32(table.GetFileHeaderByteCount()));
        table.Serialize(file);
        const std::string data = Deflate("nearfar!");
        file.WriteBytes(data.data(), INT32(data.size()));
        file.Close();
    }
    // No record of reads lies beside this archive, and the mount accepts that without an error.
    System().MountInputArchive(Folder.GetPhysicalPath("hand_flattened.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(ReadSystemText("near.txt"), "near");
    // The stream does hold "far!" next, so the refusal comes from the entry's position in the
    // source and not from a lack of data.
    EXPECT_EQ(ReadSystemText("far.txt"), "<error: bad byte count>");
    System().UnmountArchive(
        PERSISTENT_FILE_PATH(Folder.GetPhysicalPath("hand_flattened.pak").GetCharacters()));
}

TEST_F(PersistentFlattening, RecordsCountAndBytesPerStreamAndReplaysWithoutTheDisk)
{
    Folder.WriteFile("data/one.txt", "first file");
    Folder.WriteFile("data/two.txt", "second");
    System().MountInputDirectory("DATA\\", Folder.GetPhysicalPath("data\\"), false, true, false, true, false);
    const PRIMITIVE_TEXT record_path = Folder.GetPhysicalPath("load.rec");

    System().BeginFlattening(PERSISTENT_FILE_PATH(record_path.GetCharacters()));
    EXPECT_EQ(PERSISTENT_FILE::GetFlatteningState(), PERSISTENT_FLATTENING_STATE_None)
        << "without SetUsesFlattening nothing happens";
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("load.rec")));

    System().SetUsesFlattening(true);
    // The recording does not exist yet, so this call starts one. The same call further down finds
    // the file and replays it.
    System().BeginFlattening(PERSISTENT_FILE_PATH(record_path.GetCharacters()));
    EXPECT_EQ(PERSISTENT_FILE::GetFlatteningState(), PERSISTENT_FLATTENING_STATE_Recording);
    EXPECT_EQ(ReadSystemText("two.txt"), "second");
    EXPECT_EQ(ReadSystemText("one.txt"), "first file");
    System().EndFlattening();
    EXPECT_EQ(PERSISTENT_FILE::GetFlatteningState(), PERSISTENT_FLATTENING_STATE_None);
    // Each stream is a byte count followed by its bytes, in reading order and without a name: 4 +
    // 6 + 4 + 10 = 24 bytes here.
    EXPECT_EQ(Folder.ReadFile("load.rec"), Word(6) + "second" + Word(10) + "first file");

    std::filesystem::remove_all(Folder.GetPosixPath("data"));
    System().BeginFlattening(PERSISTENT_FILE_PATH(record_path.GetCharacters()));
    EXPECT_EQ(PERSISTENT_FILE::GetFlatteningState(), PERSISTENT_FLATTENING_STATE_Replaying);
    // The recording holds no names, so a replay cannot tell which files existed and answers that
    // the file is there.
    EXPECT_TRUE(System().HasInputFile("never_recorded.txt"));
    // With the directory gone, the bytes can come from the recording alone. The reads repeat the
    // recorded order, two before one, because the streams carry no names to search by.
    EXPECT_EQ(ReadSystemText("two.txt"), "second");
    EXPECT_EQ(ReadSystemText("one.txt"), "first file");
    System().EndFlattening();
    System().SetUsesFlattening(false);
    EXPECT_EQ(PERSISTENT_FILE::GetFlatteningState(), PERSISTENT_FLATTENING_STATE_None);
}
