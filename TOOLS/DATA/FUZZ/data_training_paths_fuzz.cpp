/*
 * Feeds raw input bytes to the training path reader by way of a file. A run replaces the file in a
 * shared test folder, reads it through a data folder and asks for the generated files only after a
 * successful read.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_training_path_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    // A function static, so the folder is set up once, at the first run, and later runs find it
    // ready.
    static const TEST_FOLDER folder("fuzz_data_training_paths");
    return folder;
}

// Reads the input as "RULES/training_paths.txt" and, when it reads, writes the four training
// files.
void ReadDataTrainingPaths(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_TRAINING_PATH_LIST::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_TRAINING_PATH_LIST list;
    if (list.Read(report, data_folder))
    {
        DATA_GENERATED_FILE_TABLE generated;
        list.WriteFiles(generated);
    }
    // Reached on both outcomes, since a rejected input is an ordinary result here and its pending
    // error must not leak into the next run.
    ClearPendingError();
}

void WriteDataTrainingPathsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/RULES/training_paths.txt");
}
} // namespace

FUZZ_TARGET(data_training_paths, ReadDataTrainingPaths, WriteDataTrainingPathsSeeds);
