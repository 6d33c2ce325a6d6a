/*
 * Runs the skeleton reader on arbitrary bytes, with the project's own skeleton as the one seed.
 * The input replaces the whole file on each run, so nothing of the last run's skeleton is read.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_skeleton");
    return folder;
}

// Reads the input as "MOTION/skeleton.txt" and, when it reads, finds every node by its name.
void ReadDataSkeleton(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_SKELETON::FILE_PATH, FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    if (skeleton.Read(report, data_folder))
    {
        // Each name comes from a node just read, so the lookups are for names that the skeleton
        // holds, in the order of its nodes.
        for (const DATA_SKELETON_NODE &node : skeleton.GetNodes())
            skeleton.FindNode(node.Name);
    }
    ClearPendingError();
}

void WriteDataSkeletonSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/MOTION/skeleton.txt");
}
} // namespace

FUZZ_TARGET(data_skeleton, ReadDataSkeleton, WriteDataSkeletonSeeds);
