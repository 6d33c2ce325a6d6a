#include "COMMON/PRESENTATION/presentation_archive_mounts.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"

void MountGameArchives()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.SetPhysicalDirectoryPath(PERSISTENT_DIRECTORY_PATH(".\\"));
    system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH("PC\\"));
    if (IsErrorPending())
        return;
    system.MountLastEnabledInputArchive(PERSISTENT_FILE_PATH("diza.pak"));
    if (IsErrorPending())
        return;
    system.MountLastEnabledInputArchive(PERSISTENT_FILE_PATH("user_interface.pak"));
    if (IsErrorPending())
        return;
    system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH("PC\\DOJO_PAK\\"));
    if (IsErrorPending())
        return;
    system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH("PC\\HEAD_PAK\\"));
    if (IsErrorPending())
        return;
    system.MountLastEnabledInputDirectories(PERSISTENT_DIRECTORY_PATH("PC\\AUDIO\\"));
    if (IsErrorPending())
        return;
    SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(PERSISTENT_DIRECTORY_PATH("COMMON\\PROFILES\\"));
}
