#include "COMMON/EXECUTION/game_archive_mount.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
// True when the file system holds the archive open.
bool IsArchiveMounted(const PRIMITIVE_TEXT &archive_name)
{
    COUNTED_REF_TO_<PERSISTENT_FILE> archive_file;
    return PERSISTENT_SYSTEM::GetInstance().FindArchiveFile(archive_file, PRIMITIVE_NAME(archive_name));
}

// Mounts the archive file as the first or the last enabled archive.
void MountArchive(const PRIMITIVE_TEXT &name, bool it_is_first, bool it_generates_flattened,
                  const PRIMITIVE_TEXT &flattened_name)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PERSISTENT_FILE_PATH path(name.GetCharacters());
    const PERSISTENT_FILE_PATH flattened_path(flattened_name.GetCharacters());
    if (it_is_first)
        system.MountFirstEnabledInputArchive(path, it_generates_flattened, flattened_path);
    else
        system.MountLastEnabledInputArchive(path, it_generates_flattened, flattened_path);
}

// Reports the pending error of a flattened copy that does not serve, the archive read in its
// place, and clears it.
void ReportFlattenedCopyFault(const PRIMITIVE_TEXT &archive_name)
{
    ReportErrorInFile(__FILE__, __LINE__, "%s (%s is read in its place)", GetPendingError()->GetMessage(),
                      archive_name.GetCharacters());
    ClearPendingError();
}
} // namespace

PRIMITIVE_TEXT MountArchiveFlattenedFirst(const PRIMITIVE_TEXT &flattened_name,
                                          const PRIMITIVE_TEXT &archive_name, bool it_is_first,
                                          bool it_generates_flattened)
{
    if (IsErrorPending())
        return PRIMITIVE_TEXT();
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (system.HasInputFile(flattened_name))
    {
        MountArchive(flattened_name, it_is_first, false, PRIMITIVE_TEXT());
        if (!IsErrorPending())
            return flattened_name;
        // The file system may have mounted the archive in the copy's place already.
        const bool it_has_archive = IsArchiveMounted(archive_name);
        ReportFlattenedCopyFault(archive_name);
        if (it_has_archive)
            return archive_name;
    }
    if (!system.HasInputFile(archive_name))
        return PRIMITIVE_TEXT();
    MountArchive(archive_name, it_is_first, it_generates_flattened, flattened_name);
    if (!IsErrorPending())
        return archive_name;
    // A run folder that cannot be written keeps no flattened copy; the archive serves.
    if (!IsArchiveMounted(archive_name))
        return PRIMITIVE_TEXT();
    ReportFlattenedCopyFault(archive_name);
    return archive_name;
}
