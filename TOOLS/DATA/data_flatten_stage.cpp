/*
 * Rebuilds each flattened archive by replaying a load against its plain archive, then checks that
 * the results exist on disk. Run enters the run folder and opens the model pools, then hands the
 * archives one by one to Flatten. Flatten deletes the old pair, mounts, loads, unmounts and
 * gathers faults, in that order, because the output is complete after the unmount.
 */
#include "TOOLS/DATA/data_flatten_stage.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/data_flatten_loader.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_model_pool_scope.h"
#include "TOOLS/DATA/data_pack_list.h"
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
    // Relative to the current directory, which the mount scope in Run has already moved into the
    // run folder.
    const std::string source_path = ".\\PC\\" + archive.SourcePath;
    const PERSISTENT_FILE_PATH source(source_path.c_str());
    system.MountFirstEnabledInputArchive(source, true,
                                         PERSISTENT_FILE_PATH(GetPathFileName(archive.Path).c_str()));
    if (IsErrorPending())
    {
        // The message is taken before the unmount and the final clear, so the next archive starts
        // with no error pending.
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
        // Checked while there is no other fault, so a failed load is not also reported as a
        // missing file; if both files are missing, the archive alone is named.
        if (faults.empty() && !PERSISTENT_PHYSICAL_SYSTEM::HasFile(GetPrimitiveText(".\\PC\\" + path)))
            faults.push_back("PC/" + GetSlashPath(path) + " was not written");
    }
    for (const std::string &fault : faults)
        report.AddRunError(report_path, fault);
    return faults.empty();
}
} // namespace

bool DATA_FLATTEN_STAGE::Run(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                             const DATA_PACK_LIST &packs)
{
    if (packs.GetFlattenedArchives().empty())
        return true;
    const DATA_GAME_MOUNT_SCOPE mounts(run_folder_path);
    if (!mounts.IsMounted())
    {
        report.AddError(mounts.GetError());
        return false;
    }
    // Declared after the mounts, so it is destroyed before they are undone.
    const DATA_MODEL_POOL_SCOPE pools;
    bool it_succeeds = true;
    // Flatten stands left of && so that a failed archive does not keep the later ones from being
    // tried.
    for (const DATA_FLATTENED_ARCHIVE &archive : packs.GetFlattenedArchives())
        it_succeeds = Flatten(report, archive) && it_succeeds;
    return it_succeeds;
}
