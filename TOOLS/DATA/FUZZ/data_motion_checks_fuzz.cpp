/*
 * Runs the reader of the motion check thresholds on arbitrary bytes. The input replaces the whole
 * checks file, and the lookups follow only when the table reads. The sample file of the project is
 * the one seed.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/CHECKER/data_motion_judo_checker.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_motion_checks");
    return folder;
}

// Reads the input as "MOTION/checks.txt" and, when it reads, takes every threshold.
void ReadDataMotionChecks(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_MOTION_CHECK_TABLE::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_MOTION_CHECK_TABLE table;
    if (table.Read(report, data_folder))
    {
        // The names come from the table's own array, so this asks for names the table knows, not
        // for unknown ones. The values are dropped.
        for (INT32 index = 0; index < DATA_MOTION_CHECK_TABLE::THRESHOLD_NAME_COUNT; ++index)
            table.Get(DATA_MOTION_CHECK_TABLE::THRESHOLD_NAMES[index]);
    }
    ClearPendingError();
}

void WriteDataMotionChecksSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/MOTION/checks.txt");
}
} // namespace

FUZZ_TARGET(data_motion_checks, ReadDataMotionChecks, WriteDataMotionChecksSeeds);
