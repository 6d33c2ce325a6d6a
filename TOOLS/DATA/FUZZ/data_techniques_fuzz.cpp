/*
 * Feeds raw input bytes to the technique table by way of a file. Each run overwrites the same file
 * in a test folder, reads it back as a data folder and generates output only when the read
 * succeeds.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_technique_table.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    // Made on the first run and reused by the later ones, so inputs replace one another in a
    // single folder.
    static const TEST_FOLDER folder("fuzz_data_techniques");
    return folder;
}

// Reads the input as "RULES/techniques.tsv" and, when it reads, writes the statistics files
// and the difficulty configuration.
void ReadDataTechniques(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_TECHNIQUE_TABLE::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_TECHNIQUE_TABLE table;
    if (table.Read(report, data_folder))
    {
        DATA_GENERATED_FILE_TABLE generated;
        table.WriteFiles(generated);
    }
    // Runs whether or not the read succeeded, so that an error left pending by one input does not
    // carry over into the next.
    ClearPendingError();
}

void WriteDataTechniquesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/RULES/techniques.tsv");
}
} // namespace

FUZZ_TARGET(data_techniques, ReadDataTechniques, WriteDataTechniquesSeeds);
