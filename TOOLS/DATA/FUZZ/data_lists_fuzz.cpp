#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/BUILDER/data_flatten_loader.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/READER/data_pending_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <cstring>
#include <filesystem>
#include <set>

namespace
{
const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_lists");
    return folder;
}

// Reads the input as "PACK/packs.txt" of a data folder holding two sources, with one generated
// file and one drawn, and writes the archives and loose files it lists, the drawn file added;
// then reads it as "pending.txt" and holds two previews against it.
void ReadDataLists(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteFile("DATA/CONFIG/game.txt", "Speed = 2\n");
    folder.WriteFile("DATA/TEXT/notes.txt", "notes");
    folder.WriteBytes("DATA/PACK/packs.txt", FUZZ_INPUT(bytes, bytes + byte_count));
    folder.WriteBytes("DATA/pending.txt", FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_GENERATED_FILE_TABLE generated;
    generated["made.txt"].SetItemCount(2);
    DATA_REPORT report;
    DATA_PACK_LIST pack_list;
    if (pack_list.Read(report, data_folder, generated, {"drawn.dds"}))
    {
        // The drawn file goes where a line places it.
        DATA_GENERATED_FILE_TABLE drawn;
        drawn["drawn.dds"].SetItemCount(3);
        std::set<std::string> pack_paths;
        pack_list.AddDrawnEntries(drawn, pack_paths);
        // Each flattened archive's loader names what it loads from the archive's file name.
        for (const DATA_FLATTENED_ARCHIVE &archive : pack_list.GetFlattenedArchives())
        {
            std::vector<std::string> names;
            if (archive.Loader != nullptr)
                archive.Loader->GetNames(names, archive.Path.substr(archive.Path.find_last_of('\\') + 1));
        }
        pack_list.Write(report, GetAbsolutePhysicalPath(folder.GetPhysicalPath("PC\\")));
        std::error_code error;
        std::filesystem::remove_all(folder.GetPosixPath("PC"), error);
    }
    DATA_PENDING_LIST pending_list;
    if (pending_list.Read(report, data_folder))
        pending_list.CheckPreviews(report, {"o_goshi", "uchi_mata"});
    ClearPendingError();
}

void WriteDataListsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "# archives\narchive diza.pak compressed\narchive AUDIO\\sounds.pak\n"
                   "archive start_flattened.pak flattened\n"
                   "archive DOJO_PAK\\stadium_dojo.pak\narchive HEAD_PAK\\head_akira.pak\n"
                   "flatten DOJO_PAK\\stadium_dojo_flattened.pak DOJO_PAK\\stadium_dojo.pak dojo\n"
                   "flatten HEAD_PAK\\head_akira_1_flattened.pak HEAD_PAK\\head_akira.pak head\n"
                   "\n"
                   "CONFIG/game.txt diza.pak COMMON\\ # the rules\n"
                   "generated\\made.txt AUDIO\\sounds.pak TEXT\\\nTEXT/notes.txt loose \\\n"
                   "generated\\dr*.dds diza.pak INTERFACE\\\n");
    AppendSeedText(
        seed_array,
        "# later\n.\\PC\\PANEL\\bumper1.dds\n  .\\PC\\HEAD_PAK\\judoka_body_flattened.pak  # body\n"
        ".\\PC\\PANEL\\bumper1.dds\n");
    AppendSeedText(seed_array, "archive HEAD_PAK\\head_akira.pak\n"
                               "flatten HEAD_PAK\\x_flattened.pak HEAD_PAK\\head_akira.pak nobody\n");
}
} // namespace

FUZZ_TARGET(data_lists, ReadDataLists, WriteDataListsSeeds);
