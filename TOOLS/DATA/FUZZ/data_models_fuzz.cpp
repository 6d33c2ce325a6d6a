/*
 * Runs the model list reader on arbitrary bytes, placed in turn in each of its three source files.
 * The skeleton is the project's own, written once per process and read once per run, since the
 * models are read against it and the input does not change it.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
// A data folder holding the project's skeleton.
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_models");
    // The comma operator does the write first and then yields true, so the static's one
    // initialization writes the skeleton.
    static const bool it_has_skeleton =
        (folder.WriteBytes(std::string("DATA/") + DATA_SKELETON::FILE_PATH,
                           ReadFuzzSourceFile((std::string("DATA/") + DATA_SKELETON::FILE_PATH).c_str())),
         true);
    (void)it_has_skeleton;
    return folder;
}

// Reads the input as each of "MODEL/body.txt", "MODEL/referee.txt" and "MODEL/head.txt" beside
// the two others as the data holds them.
void ReadDataModels(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    if (!skeleton.Read(report, data_folder))
        return;
    for (const char *file_path : {DATA_MODEL_LIST::BODY_FILE_PATH, DATA_MODEL_LIST::REFEREE_FILE_PATH,
                                  DATA_MODEL_LIST::HEAD_FILE_PATH})
    {
        // Resets all three files to a single box line before the input replaces one of them.
        // Without this, the input of the turn before would stay in its file: on the second turn
        // the body file must hold the box line again.
        for (const char *other : {DATA_MODEL_LIST::BODY_FILE_PATH, DATA_MODEL_LIST::REFEREE_FILE_PATH,
                                  DATA_MODEL_LIST::HEAD_FILE_PATH})
            folder.WriteFile(std::string("DATA/") + other, "box cloth center -0.1 0 -0.1 0.1 0.1 0.1\n");
        folder.WriteBytes(std::string("DATA/") + file_path, FUZZ_INPUT(bytes, bytes + byte_count));
        DATA_MODEL_LIST models;
        models.Read(report, data_folder, skeleton);
        ClearPendingError();
    }
}

void WriteDataModelsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/MODEL/body.txt");
    AppendSeedFile(seed_array, "DATA/MODEL/referee.txt");
    AppendSeedFile(seed_array, "DATA/MODEL/head.txt");
}
} // namespace

FUZZ_TARGET(data_models, ReadDataModels, WriteDataModelsSeeds);
