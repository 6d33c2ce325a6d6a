#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/data_dojo_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
// A data folder of its own.
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_dojos");
    return folder;
}

// Reads the input as "DOJO/dojo.txt" beside the project's kinds, then as "DOJO/kinds.txt"
// beside the project's arena.
void ReadDataDojos(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    for (const char *file_path : {DATA_DOJO_LIST::ARENA_FILE_PATH, DATA_DOJO_LIST::KIND_FILE_PATH})
    {
        for (const char *other : {DATA_DOJO_LIST::ARENA_FILE_PATH, DATA_DOJO_LIST::KIND_FILE_PATH})
            folder.WriteBytes(std::string("DATA/") + other,
                              ReadFuzzSourceFile((std::string("DATA/") + other).c_str()));
        folder.WriteBytes(std::string("DATA/") + file_path, FUZZ_INPUT(bytes, bytes + byte_count));
        DATA_REPORT report;
        DATA_DOJO_LIST dojos;
        dojos.Read(report, data_folder);
        ClearPendingError();
    }
}

void WriteDataDojosSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/DOJO/dojo.txt");
    AppendSeedFile(seed_array, "DATA/DOJO/kinds.txt");
}
} // namespace

FUZZ_TARGET(data_dojos, ReadDataDojos, WriteDataDojosSeeds);
