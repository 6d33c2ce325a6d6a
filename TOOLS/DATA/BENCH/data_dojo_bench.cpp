// The five arenas built from the project's DOJO sources (regions saved to files and read back,
// flights, light files and pools), against the stage before them, the fighters' and referee's
// models built in memory from the project's MODEL sources: the arenas within ten times its time,
// far below their bound of 10 s.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/BENCH/bench_temporary_folder.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// The project's sources of both stages, copied from the DATA folder of the current folder (the
// project's, where make bench runs) into a temporary drive, and read.
struct BENCH_SOURCES
{
    BENCH_SOURCES() : Folder('Y', "data_dojo")
    {
        std::vector<std::string> paths = {"MOTION/skeleton.txt", "MODEL/body.txt", "MODEL/referee.txt",
                                          "MODEL/head.txt"};
        for (const std::string &path : DATA_DOJO_LIST::GetSourceFilePaths())
            paths.push_back(path);
        for (const std::string &path : paths)
        {
            std::ifstream source(std::filesystem::current_path() / "DATA" / path, std::ios::binary);
            const std::filesystem::path target = std::filesystem::path(Folder.GetFilePath("DATA")) / path;
            std::filesystem::create_directories(target.parent_path());
            std::ofstream(target, std::ios::binary)
                << std::string(std::istreambuf_iterator<char>(source), {});
        }
        const DATA_FOLDER data_folder(PRIMITIVE_TEXT(Folder.GetDrivePath("DATA\\").c_str()));
        ItIsRead = Skeleton.Read(Report, data_folder) && Models.Read(Report, data_folder, Skeleton) &&
                   Dojos.Read(Report, data_folder);
    }

    BENCH_TEMPORARY_FOLDER Folder;
    DATA_REPORT Report;
    DATA_SKELETON Skeleton;
    DATA_MODEL_LIST Models;
    DATA_DOJO_LIST Dojos;
    bool ItIsRead = false;
};

BENCH_SOURCES &GetSources()
{
    static BENCH_SOURCES sources;
    return sources;
}

void RunEngineArenas(benchmark::State &state)
{
    BENCH_SOURCES &sources = GetSources();
    if (!sources.ItIsRead)
    {
        state.SkipWithError("the project's DATA folder is not in the current folder");
        return;
    }
    for (auto _ : state)
    {
        DATA_GENERATED_FILE_TABLE files;
        if (!sources.Dojos.WriteFiles(sources.Report, sources.Skeleton, files))
            state.SkipWithError("the arenas cannot be written");
        benchmark::DoNotOptimize(files);
    }
}

void RunReferenceModels(benchmark::State &state)
{
    BENCH_SOURCES &sources = GetSources();
    if (!sources.ItIsRead)
    {
        state.SkipWithError("the project's DATA folder is not in the current folder");
        return;
    }
    for (auto _ : state)
    {
        DATA_GENERATED_FILE_TABLE files;
        if (!sources.Models.WriteFiles(sources.Report, sources.Skeleton, files))
            state.SkipWithError("the models cannot be written");
        benchmark::DoNotOptimize(files);
    }
}
} // namespace

BENCH_COMPARISON(DojoArenas, "data: the five arenas", "the models", 10.0, RunEngineArenas,
                 RunReferenceModels);
