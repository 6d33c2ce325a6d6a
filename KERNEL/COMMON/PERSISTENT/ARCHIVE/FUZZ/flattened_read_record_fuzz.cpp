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
    static FUZZ_FOLDER folder("flattened_read_record");
    return folder;
}

// Reads whole, in table order, every file of the archives mounted.
void ReadMountedFiles()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (INT32 index = 0; index < system.GetFileDescriptorCount(); ++index)
    {
        const PERSISTENT_FILE_DESCRIPTOR &descriptor = system.GetFileDescriptor(index);
        if (!descriptor.ItIsArchived)
            continue;
        PRIMITIVE_TEXT path(descriptor.LogicalDirectory.GetNameCharacters());
        path.AppendCharacters(descriptor.LogicalFileName.GetNameCharacters());
        PRIMITIVE_UINT8_ARRAY content;
        system.ReadBinaryFile(content, path);
        ClearPendingError();
    }
}

// Makes the source archive and the flattened archive that reading its files in table order
// generates, with the record of those reads; returns the record.
std::string GenerateFlattenedArchive()
{
    FUZZ_FOLDER &folder = GetFolder();
    WriteTestArchiveFile(folder.GetPhysicalPath("seed.pak"),
                         {{"DATA\\", "a.txt", "first file, first file, first file", false},
                          {"DATA\\SUB\\", "b.cfg", "Value = 4\n", true},
                          {"DATA\\", "c.txt", "third file", false}});
    const PRIMITIVE_TEXT archive_path = folder.GetPhysicalPath("seed.pak");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputArchive(archive_path, true, true, false, true, PRIMITIVE_TEXT("seed_flattened.pak"));
    ReadMountedFiles();
    system.UnmountArchive(PERSISTENT_FILE_PATH(archive_path.GetCharacters()));
    ClearPendingError();
    return folder.ReadFile("seed_flattened.reads");
}

// Puts the input beside a whole flattened archive as its record of reads, mounts the archive,
// reads every file it lists and unmounts it (or the source mounted in its place).
void ReadFlattenedReadRecord(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    // The archives are made once; a source mounted in place of the flattened one makes them again.
    static const bool it_is_generated = !GenerateFlattenedArchive().empty();
    if (!it_is_generated)
        return;
    folder.WriteBytes("seed_flattened.reads", FUZZ_INPUT(bytes, bytes + byte_count));
    const PRIMITIVE_TEXT flattened_path = folder.GetPhysicalPath("seed_flattened.pak");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputArchive(flattened_path, true, true, false, false, PRIMITIVE_TEXT());
    ClearPendingError();
    ReadMountedFiles();
    system.UnmountArchive(PERSISTENT_FILE_PATH(flattened_path.GetCharacters()));
    system.UnmountArchive(PERSISTENT_FILE_PATH(folder.GetPhysicalPath("seed.pak").GetCharacters()));
    ClearPendingError();
}

// Appends the record that generation writes.
void WriteFlattenedReadRecordSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    const std::string record = GenerateFlattenedArchive();
    if (!record.empty())
        seed_array.emplace_back(record.begin(), record.end());
}
} // namespace

FUZZ_TARGET(flattened_read_record, ReadFlattenedReadRecord, WriteFlattenedReadRecordSeeds);
