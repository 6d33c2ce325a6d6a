#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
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

// Appends the archive of the files, as the engine writes archives, then the flattened archive
// that reading every file of it generates.
void WritePakArchiveSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    FUZZ_FOLDER &folder = GetFolder();
    // Plain and compressed, with and without the checksums the archive tool ends an archive with.
    for (const INT32 kind : {0, 1, 2, 3})
    {
        const bool it_is_compressed = (kind & 1) != 0;
        WriteTestArchiveFile(folder.GetPhysicalPath("seed.pak"),
                             {{"DATA\\", "a.txt", "first file, first file, first file", it_is_compressed},
                              {"DATA\\SUB\\", "b.cfg", "Value = 4\n", it_is_compressed},
                              {"DATA\\", "empty.bin", "", it_is_compressed}},
                             kind >= 2);
        const std::string archive = folder.ReadFile("seed.pak");
        seed_array.emplace_back(archive.begin(), archive.end());
    }
    const PRIMITIVE_TEXT archive_path = folder.GetPhysicalPath("seed.pak");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputArchive(archive_path, true, true, false, true, PRIMITIVE_TEXT("seed_flattened.pak"));
    ReadArchiveFiles("seed.pak");
    system.UnmountArchive(PERSISTENT_FILE_PATH(archive_path.GetCharacters()));
    const std::string flattened = folder.ReadFile("seed_flattened.pak");
    if (!flattened.empty())
        seed_array.emplace_back(flattened.begin(), flattened.end());
}
} // namespace

FUZZ_TARGET(pak_archive, ReadPakArchive, WritePakArchiveSeeds);
