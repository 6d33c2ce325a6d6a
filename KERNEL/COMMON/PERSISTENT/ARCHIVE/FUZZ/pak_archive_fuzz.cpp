#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper_tool.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <string>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("pak_archive");
    return folder;
}

// Reads whole, in table order, every file the archive of the name lists.
void ReadArchiveFiles(const char *archive_name)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PRIMITIVE_NAME physical_name(archive_name);
    for (INT32 index = 0; index < system.GetFileDescriptorCount(); ++index)
    {
        const PERSISTENT_FILE_DESCRIPTOR &descriptor = system.GetFileDescriptor(index);
        if (!descriptor.ItIsArchived || descriptor.PhysicalFileName != physical_name)
            continue;
        PRIMITIVE_TEXT path(descriptor.LogicalDirectory.GetNameCharacters());
        path.AppendCharacters(descriptor.LogicalFileName.GetNameCharacters());
        PRIMITIVE_UINT8_ARRAY content;
        system.ReadBinaryFile(content, path);
        ClearPendingError();
    }
}

// Mounts the input as an archive, reads every file it lists whole, and unmounts it. A non-zero
// first word makes it a flattened archive, read through its inflating view.
void ReadPakArchive(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteBytes("fuzz.pak", FUZZ_INPUT(bytes, bytes + byte_count));
    const PRIMITIVE_TEXT archive_path = folder.GetPhysicalPath("fuzz.pak");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputArchive(archive_path, true, true, false, false, PRIMITIVE_TEXT());
    ClearPendingError();
    ReadArchiveFiles("fuzz.pak");
    system.UnmountArchive(PERSISTENT_FILE_PATH(archive_path.GetCharacters()));
    ClearPendingError();
}

// Appends an archive of the files, each stored plain or compressed, written as the engine
// writes archives: word 0, the table, then the stored bytes of each file.
void AppendArchive(std::vector<FUZZ_INPUT> &seed_array, bool it_is_compressed)
{
    const char *const file_array[][3] = {{"DATA\\", "a.txt", "first file, first file, first file"},
                                         {"DATA\\SUB\\", "b.cfg", "Value = 4\n"},
                                         {"DATA\\", "empty.bin", ""}};
    PERSISTENT_ARCHIVE_TABLE table;
    std::vector<PRIMITIVE_UINT8_ARRAY> stored_array;
    for (const auto &file : file_array)
    {
        const std::string content(file[2]);
        PRIMITIVE_UINT8_ARRAY plain;
        plain.SetItemCount(INT32(content.size()));
        for (size_t index = 0; index < content.size(); ++index)
            plain[INT32(index)] = UINT8(content[index]);
        stored_array.emplace_back();
        if (it_is_compressed)
            COMPRESSED_ZIPPER_TOOL::Zip(stored_array.back(), plain);
        else
            stored_array.back().CopyFrom(plain);
        PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = table.AppendEntry();
        entry.LogicalDirectory = file[0];
        entry.LogicalFileName = file[1];
        entry.ByteCount = INT32(content.size());
        entry.StoredByteCount = stored_array.back().GetItemCount();
        entry.Compressed = it_is_compressed ? 1 : 0;
    }
    INT32 first_byte_index = table.GetFileHeaderByteCount();
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
    {
        table.GetEntry(index).FirstByteIndex = first_byte_index;
        first_byte_index += table.GetEntry(index).StoredByteCount;
    }
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteUINT32(0);
    table.Serialize(stream);
    for (const PRIMITIVE_UINT8_ARRAY &stored : stored_array)
        stream.WriteBytes(stored.GetItemArray(), stored.GetItemCount());
    stream.Close();
    seed_array.push_back(GetFuzzStreamBytes(stream));
}

// Appends the flattened archive that reading every file of the archive seed generates.
void AppendFlattenedArchive(std::vector<FUZZ_INPUT> &seed_array, const FUZZ_INPUT &archive)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteBytes("seed.pak", archive);
    const PRIMITIVE_TEXT archive_path = folder.GetPhysicalPath("seed.pak");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputArchive(archive_path, true, true, false, true, PRIMITIVE_TEXT("seed_flattened.pak"));
    ReadArchiveFiles("seed.pak");
    system.UnmountArchive(PERSISTENT_FILE_PATH(archive_path.GetCharacters()));
    const std::string flattened = folder.ReadFile("seed_flattened.pak");
    if (!flattened.empty())
        seed_array.emplace_back(flattened.begin(), flattened.end());
}

void WritePakArchiveSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendArchive(seed_array, false);
    AppendArchive(seed_array, true);
    AppendFlattenedArchive(seed_array, seed_array[0]);
}
} // namespace

FUZZ_TARGET(pak_archive, ReadPakArchive, WritePakArchiveSeeds);
