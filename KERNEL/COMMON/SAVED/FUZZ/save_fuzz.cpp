/*
 * Feeds arbitrary bytes to the loading of save files. ReadSave stores the input as a save in a
 * test folder, loads it through a hard-disk volume and reads one object; WriteSaveSeeds makes the
 * starting inputs by saving property tables through the same kind of volume. Both run inside
 * UseVolume, which swaps the physical directory and puts it back, and both cut the shared property
 * set table back to its earlier size.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_harddisk_volume.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <filesystem>
#include <string>

namespace
{
// The folder object is made on the first call and shared by later ones; creating PROFILES again
// does nothing when it is there.
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_save");
    std::filesystem::create_directories(folder.GetPosixPath("PROFILES"));
    return folder;
}

// Opens a volume on the folder's "PROFILES\" as the game does, with the file system's
// physical directory set to the folder; runs the function on it, closes it and puts the
// physical directory back.
template <typename FUNCTION> void UseVolume(FUNCTION function)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PRIMITIVE_TEXT physical_directory(system.GetPhysicalDirectoryPath());
    system.SetPhysicalDirectoryPath(PERSISTENT_DIRECTORY_PATH(GetFolder().GetPhysicalPath().GetCharacters()));
    {
        // The inner block ends the volume's reference before the physical directory is put back,
        // so the volume is closed and let go under the directory it was opened in.
        COUNTED_REF_TO_<SAVED_HARDDISK_VOLUME> volume(new SAVED_HARDDISK_VOLUME);
        if (volume->Open(PRIMITIVE_TEXT("PROFILES\\")) == 0)
            function(*volume);
        volume->Close();
    }
    system.SetPhysicalDirectoryPath(PERSISTENT_DIRECTORY_PATH(physical_directory.GetCharacters()));
    // Errors are an expected result of damaged input; one left pending would carry over into the
    // next run.
    ClearPendingError();
}

// Loads the input as a save and reads one object from it, kept past the close.
void ReadSave(const UINT8 *bytes, size_t byte_count)
{
    GetFolder().WriteBytes("PROFILES/fuzz.sav", FUZZ_INPUT(bytes, bytes + byte_count));
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    // Work on the volume may add tables to this process-wide set. Noting the count first lets the
    // last line drop just the added ones, so that runs do not build on each other.
    const INT32 set_count = set_table->GetTableCount();
    UseVolume(
        [](SAVED_HARDDISK_VOLUME &volume)
        {
            PERSISTENT_FILE_REF file;
            // Input that the volume refuses, such as a file with a foreign header, ends here
            // without reaching ReadObject.
            if (volume.Load(PRIMITIVE_TEXT("fuzz"), file) != 0)
                return;
            COUNTED_REF_TO_<META_COUNTED_OBJECT> object(file->ReadObject());
            file->Close();
            ClearPendingError();
            // Uses the object after its file is closed, which exercises an object that has to
            // stand without the file. A failed read may give null.
            if (!object.IsNull())
                object->GetMetaType();
        });
    set_table->RemoveTablesFrom(set_count);
}

void WriteSaveSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    const INT32 set_count = set_table->GetTableCount();
    // Two shapes of input: a flat list with a text and numbers, and an entry whose value is itself
    // a block of lines between # marks.
    for (const char *lines : {"Name = \"Kano\"\nWins = 12\nBelt = 3", "Career = #\n    Year = 2\n#"})
    {
        UseVolume(
            [lines](SAVED_HARDDISK_VOLUME &volume)
            {
                PERSISTENT_FILE_REF file;
                if (volume.Save(PRIMITIVE_TEXT("seed"), 0, file) != 0)
                    return;
                COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TABLE> table(new PRIMITIVE_PROPERTY_TABLE);
                table->SetFromText(PRIMITIVE_TEXT(lines), false);
                file->WriteObject(table->GetMetaType(), table.Get());
                file->Close();
            });
        // Read only after the volume is closed, when the finished save has taken its final name.
        // An empty result is not used as a seed.
        const std::string bytes = GetFolder().ReadFile("PROFILES/seed.sav");
        if (!bytes.empty())
            seed_array.emplace_back(bytes.begin(), bytes.end());
    }
    set_table->RemoveTablesFrom(set_count);
}
} // namespace

FUZZ_TARGET(save, ReadSave, WriteSaveSeeds);
