// Reading every file of a 100 MB archive through the file system, against reading the same
// bytes with read() from one file; and reading every compressed entry of an archive of the same
// files, against read() and zlib's inflate of the same compressed bytes. The files are made
// once from a fixed seed, in a temporary folder that is removed when the program ends.

#include "HOST/FILE/host_path.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper_tool.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr INT64 TOTAL_BYTE_COUNT = 100 * 1000 * 1000;
constexpr INT32 SMALLEST_FILE_BYTE_COUNT = 4 * 1024;
constexpr INT32 LARGEST_FILE_BYTE_COUNT = 1024 * 1024;
// The drive letter that stands for the temporary folder.
constexpr char DRIVE_LETTER = 'B';

// One file of the archives: its logical path, its byte count, and where its bytes lie in the
// plain archive and in the compressed one.
struct BENCH_PAK_FILE
{
    std::string LogicalPath;
    INT32 ByteCount = 0;
    INT32 PlainFirstByteIndex = 0;
    INT32 CompressedFirstByteIndex = 0;
    INT32 CompressedByteCount = 0;
};

// Text-like content: words of a small vocabulary and numbers, so that it compresses about as
// much as the game's text data does.
void GenerateContent(std::string &content, INT32 byte_count, BENCH_RANDOM &random)
{
    static const char *const words[] = {
        "judoka",   "throw", "grip",  "sleeve", "collar", "mat",    "referee", "ippon",   "waza-ari",
        "osoto",    "gari",  "uchi",  "mata",   "seoi",   "nage",   "tatami",  "balance", "sweep",
        "position", "score", "round", "time",   "left",   "right",  "forward", "back",    "frame",
        "anim",     "speed", "power", "stance", "break",  "attack", "defense", "hold",    "pin"};
    constexpr INT32 word_count = INT32(sizeof(words) / sizeof(words[0]));
    content.clear();
    content.reserve(size_t(byte_count) + 32);
    while (INT32(content.size()) < byte_count)
    {
        const UINT32 pick = random.GetNextInRange(0, word_count + 7);
        if (pick < UINT32(word_count))
            content += words[pick];
        else
            content += std::to_string(random.GetNextInRange(0, 9999));
        content += random.GetNextInRange(0, 11) == 0 ? '\n' : ' ';
    }
    content.resize(size_t(byte_count));
}

// Writes an archive of the contents through the engine's table writer: word 0, the table,
// then the stored bytes of each entry in order. Sets the first byte index of each file.
bool WriteArchive(const std::string &physical_path, const std::vector<BENCH_PAK_FILE> &files,
                  const std::vector<PRIMITIVE_UINT8_ARRAY> &stored, bool it_is_compressed,
                  std::vector<INT32> &first_byte_indexes)
{
    PERSISTENT_ARCHIVE_TABLE table;
    for (size_t index = 0; index < files.size(); ++index)
    {
        PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = table.AppendEntry();
        const std::string &path = files[index].LogicalPath;
        const size_t separator = path.rfind('\\');
        entry.LogicalDirectory = path.substr(0, separator + 1).c_str();
        entry.LogicalFileName = path.substr(separator + 1).c_str();
        entry.ByteCount = files[index].ByteCount;
        entry.StoredByteCount = stored[index].GetItemCount();
        entry.Compressed = it_is_compressed ? 1 : 0;
    }
    INT32 first_byte_index = table.GetFileHeaderByteCount();
    first_byte_indexes.clear();
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
    {
        table.GetEntry(index).FirstByteIndex = first_byte_index;
        first_byte_indexes.push_back(first_byte_index);
        first_byte_index += table.GetEntry(index).StoredByteCount;
    }
    PERSISTENT_PHYSICAL_FILE file;
    file.OpenBinaryOutput(PRIMITIVE_TEXT(physical_path.c_str()));
    file.WriteUINT32(0);
    table.Serialize(file);
    for (const PRIMITIVE_UINT8_ARRAY &bytes : stored)
        file.WriteBytes(bytes.GetItemArray(), bytes.GetItemCount());
    if (!IsErrorPending())
        file.Close();
    return !IsErrorPending();
}

// The two archives of the same files in a temporary folder, made on first use and removed at
// the end of the program.
class BENCH_PAK_DATA
{
public:
    static BENCH_PAK_DATA &GetInstance()
    {
        static BENCH_PAK_DATA data;
        return data;
    }

    ~BENCH_PAK_DATA()
    {
        std::error_code error;
        std::filesystem::remove_all(Folder, error);
        SetHostDriveRoot(DRIVE_LETTER, nullptr);
    }

    bool IsValid() const { return ItIsValid; }
    const std::vector<BENCH_PAK_FILE> &GetFiles() const { return Files; }
    INT32 GetLargestByteCount() const { return LargestByteCount; }
    INT32 GetLargestCompressedByteCount() const { return LargestCompressedByteCount; }
    // The POSIX paths of the archives.
    std::string GetPosixPath(bool it_is_compressed) const
    {
        return (Folder / (it_is_compressed ? "compressed.pak" : "plain.pak")).string();
    }
    // The paths of the archives in the engine's syntax.
    static const char *GetPhysicalPath(bool it_is_compressed)
    {
        return it_is_compressed ? "B:\\compressed.pak" : "B:\\plain.pak";
    }

private:
    BENCH_PAK_DATA()
    {
        Folder = std::filesystem::temp_directory_path() / ("diza_bench_pak_" + std::to_string(getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        SetHostDriveRoot(DRIVE_LETTER, Folder.c_str());
        ItIsValid = Generate();
        ClearPendingError();
    }

    bool Generate()
    {
        BENCH_RANDOM random(0x5EED0FA4);
        std::vector<PRIMITIVE_UINT8_ARRAY> plain, compressed;
        std::string content;
        INT64 total = 0;
        while (total < TOTAL_BYTE_COUNT)
        {
            const INT32 byte_count = INT32(
                std::min<INT64>(random.GetNextInRange(SMALLEST_FILE_BYTE_COUNT, LARGEST_FILE_BYTE_COUNT),
                                TOTAL_BYTE_COUNT - total));
            GenerateContent(content, byte_count, random);
            char name[64];
            const INT32 index = INT32(Files.size());
            std::snprintf(name, sizeof(name), "DATA_%02d\\file_%04d.txt", index % 16, index);
            BENCH_PAK_FILE file;
            file.LogicalPath = name;
            file.ByteCount = byte_count;
            Files.push_back(file);
            plain.emplace_back();
            plain.back().SetItemCount(byte_count);
            std::memcpy(plain.back().GetItemArray(), content.data(), content.size());
            compressed.emplace_back();
            if (COMPRESSED_ZIPPER_TOOL::Zip(compressed.back(), plain.back()) <= 0)
                return false;
            Files.back().CompressedByteCount = compressed.back().GetItemCount();
            LargestByteCount = std::max(LargestByteCount, byte_count);
            LargestCompressedByteCount =
                std::max(LargestCompressedByteCount, compressed.back().GetItemCount());
            total += byte_count;
        }
        std::vector<INT32> first_byte_indexes;
        if (!WriteArchive(GetPhysicalPath(false), Files, plain, false, first_byte_indexes))
            return false;
        for (size_t index = 0; index < Files.size(); ++index)
            Files[index].PlainFirstByteIndex = first_byte_indexes[index];
        if (!WriteArchive(GetPhysicalPath(true), Files, compressed, true, first_byte_indexes))
            return false;
        for (size_t index = 0; index < Files.size(); ++index)
            Files[index].CompressedFirstByteIndex = first_byte_indexes[index];
        return true;
    }

    std::filesystem::path Folder;
    std::vector<BENCH_PAK_FILE> Files;
    INT32 LargestByteCount = 0;
    INT32 LargestCompressedByteCount = 0;
    bool ItIsValid = false;
};

// Reads every file of the archive through the file system, each whole into one array, as the
// game reads its data.
void RunEngineArchive(benchmark::State &state, bool it_is_compressed)
{
    const BENCH_PAK_DATA &data = BENCH_PAK_DATA::GetInstance();
    if (!data.IsValid())
    {
        state.SkipWithError("the archives could not be made");
        return;
    }
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.UnmountAll();
    system.MountLastEnabledInputArchive(
        PERSISTENT_FILE_PATH(BENCH_PAK_DATA::GetPhysicalPath(it_is_compressed)));
    if (IsErrorPending())
    {
        ClearPendingError();
        state.SkipWithError("the archive could not be mounted");
        return;
    }
    std::vector<PRIMITIVE_TEXT> paths;
    for (const BENCH_PAK_FILE &file : data.GetFiles())
        paths.emplace_back(file.LogicalPath.c_str());
    PRIMITIVE_UINT8_ARRAY bytes;
    for (auto _ : state)
    {
        INT64 byte_count = 0;
        UINT32 check = 0;
        for (const PRIMITIVE_TEXT &path : paths)
        {
            if (!system.ReadBinaryFile(bytes, path))
            {
                state.SkipWithError("a file could not be read");
                break;
            }
            byte_count += bytes.GetItemCount();
            check += bytes[bytes.GetItemCount() - 1];
        }
        benchmark::DoNotOptimize(check);
        if (byte_count != TOTAL_BYTE_COUNT)
            state.SkipWithError("the bytes read are not the bytes written");
    }
    state.SetBytesProcessed(state.iterations() * TOTAL_BYTE_COUNT);
    system.UnmountArchive(PERSISTENT_FILE_PATH(BENCH_PAK_DATA::GetPhysicalPath(it_is_compressed)));
    system.UnmountAll();
}

void RunEnginePlainArchive(benchmark::State &state)
{
    RunEngineArchive(state, false);
}

void RunEngineCompressedArchive(benchmark::State &state)
{
    RunEngineArchive(state, true);
}

// Reads the whole count at the offset of the open file with read().
bool ReadAt(int descriptor, INT32 offset, void *bytes, INT32 count)
{
    if (lseek(descriptor, offset, SEEK_SET) != offset)
        return false;
    char *destination = static_cast<char *>(bytes);
    while (count > 0)
    {
        const ssize_t read_count = read(descriptor, destination, size_t(count));
        if (read_count <= 0)
            return false;
        destination += read_count;
        count -= INT32(read_count);
    }
    return true;
}

// Opens the archive as one plain file and reads the bytes of every file with read(), each
// into one buffer; for the compressed archive, inflates each with zlib.
void RunReferenceArchive(benchmark::State &state, bool it_is_compressed)
{
    const BENCH_PAK_DATA &data = BENCH_PAK_DATA::GetInstance();
    if (!data.IsValid())
    {
        state.SkipWithError("the archives could not be made");
        return;
    }
    std::vector<UINT8, BENCH_MALLOC_ALLOCATOR<UINT8>> bytes, compressed;
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
    {
        state.SkipWithError("zlib could not start");
        return;
    }
    for (auto _ : state)
    {
        const int descriptor = open(data.GetPosixPath(it_is_compressed).c_str(), O_RDONLY);
        if (descriptor < 0)
        {
            state.SkipWithError("the archive could not be opened");
            break;
        }
        INT64 byte_count = 0;
        UINT32 check = 0;
        for (const BENCH_PAK_FILE &file : data.GetFiles())
        {
            bytes.resize(size_t(file.ByteCount));
            bool it_is_read;
            if (!it_is_compressed)
                it_is_read = ReadAt(descriptor, file.PlainFirstByteIndex, bytes.data(), file.ByteCount);
            else
            {
                compressed.resize(size_t(file.CompressedByteCount));
                it_is_read = ReadAt(descriptor, file.CompressedFirstByteIndex, compressed.data(),
                                    file.CompressedByteCount);
                inflateReset(&stream);
                stream.next_in = compressed.data();
                stream.avail_in = uInt(compressed.size());
                stream.next_out = bytes.data();
                stream.avail_out = uInt(bytes.size());
                it_is_read =
                    it_is_read && inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
            }
            if (!it_is_read)
            {
                state.SkipWithError("a file could not be read");
                break;
            }
            byte_count += INT64(bytes.size());
            check += bytes.back();
        }
        close(descriptor);
        benchmark::DoNotOptimize(check);
        if (byte_count != TOTAL_BYTE_COUNT)
            state.SkipWithError("the bytes read are not the bytes written");
    }
    inflateEnd(&stream);
    state.SetBytesProcessed(state.iterations() * TOTAL_BYTE_COUNT);
}

void RunReferencePlainArchive(benchmark::State &state)
{
    RunReferenceArchive(state, false);
}

void RunReferenceCompressedArchive(benchmark::State &state)
{
    RunReferenceArchive(state, true);
}
} // namespace

// Throughput of at least 0.8 of the reference's: a time ratio of at most 1.25.
BENCH_COMPARISON(PlainArchive, "files: read 100 MB of .pak entries", "read()", 1.25, RunEnginePlainArchive,
                 RunReferencePlainArchive);
BENCH_COMPARISON(CompressedArchive, "files: inflate 100 MB of .pak entries", "read() + inflate", 1.25,
                 RunEngineCompressedArchive, RunReferenceCompressedArchive);
