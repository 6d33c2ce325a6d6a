/*
 * Runs the pose table reader on arbitrary bytes against the sample skeleton. The skeleton has to
 * be read first, since the poses are read with it, and a pose is looked up only when both succeed.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_pose_table.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_poses");
    return folder;
}

// Reads the input as "MOTION/poses.txt" of the sample skeleton.
void ReadDataPoses(const UINT8 *bytes, size_t byte_count)
{
    // The sample is loaded once per process and kept, while its copy in the test folder is written
    // again on each run.
    static const FUZZ_INPUT skeleton_source = ReadFuzzSourceFile("DATA/MOTION/skeleton.txt");
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_SKELETON::FILE_PATH, skeleton_source);
    folder.WriteBytes(std::string("DATA/") + DATA_POSE_TABLE::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    DATA_POSE_TABLE poses;
    // The input need not define "stand", so the lookup may be for a name that is not there.
    if (skeleton.Read(report, data_folder) && poses.Read(report, data_folder, skeleton))
        poses.FindPose("stand");
    ClearPendingError();
}

void WriteDataPosesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/MOTION/poses.txt");
}
} // namespace

FUZZ_TARGET(data_poses, ReadDataPoses, WriteDataPosesSeeds);
