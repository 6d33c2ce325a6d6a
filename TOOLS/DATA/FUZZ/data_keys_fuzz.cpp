/*
 * Feeds fuzz input to the reader of the configuration key list, then walks what was read through
 * the lookups that work on it. The generated table and the report are local to one input, so only
 * the test folder is shared between inputs.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_configuration_key_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_keys");
    return folder;
}

// Reads the input as "CONFIG/keys.txt" and, when it reads, looks up every file it lists and
// names every key's type.
void ReadDataKeys(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_CONFIGURATION_KEY_LIST::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_CONFIGURATION_KEY_LIST list;
    // A list that failed to read is not walked.
    if (list.Read(report, data_folder))
    {
        for (const DATA_CONFIGURATION_FILE_KEYS &file : list.GetFiles())
        {
            // The answers are dropped; the calls are made only to run the lookup and the naming on
            // whatever names and types the input produced.
            list.FindFile(file.FileName);
            for (const DATA_CONFIGURATION_KEY &key : file.Keys)
                DATA_CONFIGURATION_KEY_LIST::GetTypeName(key.Type);
        }
    }
    ClearPendingError();
}

void WriteDataKeysSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/CONFIG/keys.txt");
    // A short text with two files that brings in a range, flags, comments, a blank line and the
    // types integer, real, vector3, vector4, text and bool.
    AppendSeedText(seed_array, "# the ranks\ngame_information.txt\n"
                               "    Dan\\Threshold%d   integer 1..4 positive rising\n"
                               "    Speed  real positive  # a comment\n\n"
                               "keyboard_configuration.txt\n    PlayerAlone\\Arms integer key_code\n"
                               "    Camera vector3\n    Fog vector4\n    Name text\n    Shown bool\n");
}
} // namespace

FUZZ_TARGET(data_keys, ReadDataKeys, WriteDataKeysSeeds);
