#include "TOOLS/DATA/BUILDER/data_flatten_stage.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/BUILDER/data_flatten_loader.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_model_pool_scope.h"
#include "TOOLS/DATA/data_report.h"

namespace
{
// Writes the flattened archive and its record; false, reported, on a failure.
bool Flatten(DATA_REPORT &report, const DATA_FLATTENED_ARCHIVE &archive)
{
    const std::string report_path = "PC/" + GetSlashPath(archive.Path);
    // A stale pair would stand in for files the load failed to write.
    for (const std::string &path : {archive.Path, archive.RecordPath})
        PERSISTENT_PHYSICAL_SYSTEM::DeleteFile(GetPrimitiveText(".\\PC\\" + path));
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const std::string source_path = ".\\PC\\" + archive.SourcePath;
    const PERSISTENT_FILE_PATH source(source_path.c_str());
    system.MountFirstEnabledInputArchive(source, true,
                                         PERSISTENT_FILE_PATH(GetPathFileName(archive.Path).c_str()));
    if (IsErrorPending())
    {
        report.AddRunError(report_path, "its plain archive does not mount: " + TakeError());
        system.UnmountArchive(source);
        ClearPendingError();
        return false;
    }
    std::vector<META_OBJECT_REF> objects;
    std::vector<std::string> faults;
    LoadFlattenedObjects(objects, faults, *archive.Loader, GetPathFileName(archive.Path));
    system.UnmountArchive(source);
    if (IsErrorPending())
        faults.push_back("cannot be finished: " + TakeError());
    for (const std::string &path : {archive.Path, archive.RecordPath})
    {
        if (faults.empty() && !PERSISTENT_PHYSICAL_SYSTEM::HasFile(GetPrimitiveText(".\\PC\\" + path)))
            faults.push_back("PC/" + GetSlashPath(path) + " was not written");
    }
    for (const std::string &fault : faults)
        report.AddRunError(report_path, fault);
    return faults.empty();
}

// Tells whether both files can be read and hold the same bytes.
bool HaveSameFileBytes(const std::string &left_path, const std::string &right_path)
{
    PRIMITIVE_UINT8_ARRAY left, right;
    return PhysicalReadBytes(left, GetPrimitiveText(left_path)) &&
           PhysicalReadBytes(right, GetPrimitiveText(right_path)) && HaveSameBytes(left, right);
}

// Tells whether the flattened archive of the staging folder serves the game's load as it reads
// now: a record of reads that other readers made, or that stopped matching them, is refused at
// its first read (or on mounting) and fails the load.
bool ServesTheLoad(const DATA_FLATTENED_ARCHIVE &archive)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const std::string flattened_path = ".\\PC\\" + archive.Path;
    const std::string source_path = ".\\PC\\" + archive.SourcePath;
    const PERSISTENT_FILE_PATH flattened(flattened_path.c_str());
    const PERSISTENT_FILE_PATH source(source_path.c_str());
    COUNTED_REF_TO_<PERSISTENT_FILE> mounted_source;
    const bool it_had_source = system.FindArchiveFile(
        mounted_source, PRIMITIVE_NAME(PERSISTENT_FILE_PATH::GetFileName(GetPrimitiveText(source_path))));
    mounted_source.Reset();
    bool it_serves = false;
    {
        // Pools of its own, so that nothing it loads stands in for a read of a later load.
        const DATA_MODEL_POOL_SCOPE pools;
        std::vector<META_OBJECT_REF> objects;
        std::vector<std::string> faults;
        system.MountFirstEnabledInputArchive(flattened);
        if (!IsErrorPending())
            LoadFlattenedObjects(objects, faults, *archive.Loader, GetPathFileName(archive.Path));
        it_serves = !IsErrorPending() && faults.empty() && !objects.empty();
    }
    system.UnmountArchive(flattened);
    // A refused archive has its plain archive mounted in its place.
    if (!it_had_source)
        system.UnmountArchive(source);
    ClearPendingError();
    return it_serves;
}

// Copies the flattened archive and its record from the built run folder (ending with '\') when
// its plain archive there is the same and the copy serves the load; true when both are copied.
bool TakeOver(const DATA_FLATTENED_ARCHIVE &archive, const std::string &built_path)
{
    const std::string built_pc = built_path + "PC\\";
    if (!HaveSameFileBytes(".\\PC\\" + archive.SourcePath, built_pc + archive.SourcePath))
        return false;
    for (const std::string &path : {archive.Path, archive.RecordPath})
    {
        if (!PERSISTENT_PHYSICAL_SYSTEM::HasFile(GetPrimitiveText(built_pc + path)) ||
            !PERSISTENT_PHYSICAL_SYSTEM::CopyFile(GetPrimitiveText(built_pc + path),
                                                  GetPrimitiveText(".\\PC\\" + path)))
            return false;
    }
    return ServesTheLoad(archive);
}
} // namespace

namespace
{
// Runs the stage, taking over the flattened archives of the built run folder (a physical path
// ending with '\'; none when empty) that TakeOver finds the same.
bool RunStage(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path, const DATA_PACK_LIST &packs,
              const std::string &built_path, std::vector<const DATA_FLATTENED_ARCHIVE *> &taken_over)
{
    if (packs.GetFlattenedArchives().empty())
        return true;
    const DATA_GAME_MOUNT_SCOPE mounts(run_folder_path);
    if (!mounts.IsMounted())
    {
        report.AddError(mounts.GetError());
        return false;
    }
    const DATA_MODEL_POOL_SCOPE pools;
    bool it_succeeds = true;
    for (const DATA_FLATTENED_ARCHIVE &archive : packs.GetFlattenedArchives())
    {
        if (!built_path.empty() && TakeOver(archive, built_path))
            taken_over.push_back(&archive);
        else
            it_succeeds = Flatten(report, archive) && it_succeeds;
    }
    return it_succeeds;
}
} // namespace

bool DATA_FLATTEN_STAGE::Run(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                             const DATA_PACK_LIST &packs)
{
    std::vector<const DATA_FLATTENED_ARCHIVE *> taken_over;
    return RunStage(report, run_folder_path, packs, "", taken_over);
}

bool DATA_FLATTEN_STAGE::RunTakingOver(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                                       const DATA_PACK_LIST &packs,
                                       const PRIMITIVE_TEXT &built_run_folder_path,
                                       std::vector<const DATA_FLATTENED_ARCHIVE *> &taken_over)
{
    return RunStage(report, run_folder_path, packs,
                    DATA_FOLDER(built_run_folder_path).GetPhysicalPath().GetCharacters(), taken_over);
}
