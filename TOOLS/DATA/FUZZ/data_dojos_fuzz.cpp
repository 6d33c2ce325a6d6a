/*
 * Feeds fuzz input to the reader of the arena sources, which takes several files at once. One
 * input is tried as three of them in turn, with the project's own text in the others, so that a
 * fault in one file meets well-formed neighbours.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"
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

// Reads the input in place of each of the project's arena sources in turn, beside the others.
void ReadDataDojos(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    for (const std::string &file_path :
         {DATA_DOJO_LIST::GetArenaFilePath("stadium"), std::string(DATA_DOJO_LIST::KIND_FILE_PATH),
          std::string(DATA_DOJO_LIST::BUDGET_FILE_PATH)})
    {
        // Restores every source first, otherwise the input written in the previous pass would
        // still stand in its file.
        for (const std::string &other : DATA_DOJO_LIST::GetSourceFilePaths())
            folder.WriteBytes("DATA/" + other, ReadFuzzSourceFile(("DATA/" + other).c_str()));
        folder.WriteBytes("DATA/" + file_path, FUZZ_INPUT(bytes, bytes + byte_count));
        DATA_REPORT report;
        DATA_DOJO_LIST dojos;
        dojos.Read(report, data_folder);
        ClearPendingError();
    }
}

void WriteDataDojosSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // Each source is a seed by itself, because an input replaces a single file.
    for (const std::string &path : DATA_DOJO_LIST::GetSourceFilePaths())
        AppendSeedFile(seed_array, ("DATA/" + path).c_str());
}
} // namespace

FUZZ_TARGET(data_dojos, ReadDataDojos, WriteDataDojosSeeds);
