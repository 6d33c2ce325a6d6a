#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>
#include <vector>

namespace
{
// The sources the motions are made of, copied from the sample data: the input stands for
// motions.txt, which includes the groups.
constexpr const char *SOURCE_PATH_ARRAY[] = {"MOTION/skeleton.txt",          "MOTION/poses.txt",
                                             "MOTION/CEREMONY/ceremony.txt", "MOTION/HOLDING/holding.txt",
                                             "MOTION/MOVES/moves.txt",       "MOTION/REFEREE/referee.txt"};

const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_motions");
    return folder;
}

// Writes the sample skeleton, poses and groups into the data folder.
void WriteSources(const TEST_FOLDER &folder)
{
    static const std::vector<FUZZ_INPUT> source_array = []
    {
        std::vector<FUZZ_INPUT> sources;
        for (const char *path : SOURCE_PATH_ARRAY)
            sources.push_back(ReadFuzzSourceFile((std::string("DATA/") + path).c_str()));
        return sources;
    }();
    for (size_t index = 0; index < source_array.size(); ++index)
        folder.WriteBytes(std::string("DATA/") + SOURCE_PATH_ARRAY[index], source_array[index]);
}

// Reads the input as "MOTION/motions.txt" of the sample skeleton and poses, sampling every
// motion; when it reads, makes the motions with their events and the motion list file.
void ReadDataMotions(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    WriteSources(folder);
    folder.WriteBytes(std::string("DATA/") + DATA_MOTION_LIST::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_MOTION_LIST motions;
    if (motions.Read(report, data_folder))
    {
        DATA_GENERATED_FILE_TABLE generated;
        motions.WriteFiles(report, data_folder, generated);
    }
    ClearPendingError();
}

void WriteDataMotionsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/MOTION/motions.txt");
    // A group alone, its key lines read without the includes.
    AppendSeedFile(seed_array, "DATA/MOTION/MOVES/moves.txt");
}
} // namespace

FUZZ_TARGET(data_motions, ReadDataMotions, WriteDataMotionsSeeds);
