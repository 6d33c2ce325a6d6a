/*
 * Puts the process into the state the game runs in, inside a run folder, for the lifetime of one
 * object, and then puts the earlier state back. The constructor records the former directories,
 * enters the folder and mounts; a failure is kept as text in Error for the caller to read. The
 * destructor undoes these steps, with the unmounting first.
 */
#include "TOOLS/DATA/data_game_mount_scope.h"

#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"
#include "TOOLS/DATA/data_folder.h"

DATA_GAME_MOUNT_SCOPE::DATA_GAME_MOUNT_SCOPE(const PRIMITIVE_TEXT &run_folder_path)
    : FormerPhysicalDirectory(PERSISTENT_SYSTEM::GetInstance().GetPhysicalDirectoryPath()),
      FormerSaveDirectory(SAVED_SYSTEM::GetInstance().GetOutputDirectoryPath())
{
    // DATA_FOLDER makes the path absolute, which has to happen before the current directory
    // changes.
    const PRIMITIVE_TEXT folder = DATA_FOLDER(run_folder_path).GetPhysicalPath();
    if (!PERSISTENT_PHYSICAL_SYSTEM::GetCurrentDirectoryPath(FormerDirectory) ||
        !PERSISTENT_PHYSICAL_SYSTEM::SetCurrentDirectoryPath(folder))
    {
        Error = std::string("the run folder cannot be entered: ") + folder.GetCharacters();
        return;
    }
    // Set before the later failures can return, so that the destructor leaves the folder after
    // those too.
    ItHasEntered = true;
    // An older error would look like a mount failure below, so nothing is mounted while one is
    // pending.
    if (IsErrorPending())
    {
        Error = "an error is already pending: " + TakeError();
        return;
    }
    MountGameArchives();
    if (IsErrorPending())
    {
        // Taken before Unmount, which clears the pending error and would lose the message.
        Error = "mounting the run folder as the game does: " + TakeError();
        Unmount();
    }
}

DATA_GAME_MOUNT_SCOPE::~DATA_GAME_MOUNT_SCOPE()
{
    if (IsMounted())
        Unmount();
    PERSISTENT_SYSTEM::GetInstance().SetPhysicalDirectoryPath(
        PERSISTENT_DIRECTORY_PATH(FormerPhysicalDirectory.GetCharacters()));
    SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(
        PERSISTENT_DIRECTORY_PATH(FormerSaveDirectory.GetCharacters()));
    // When the folder was never entered, the current directory is left alone.
    if (ItHasEntered)
        PERSISTENT_PHYSICAL_SYSTEM::SetCurrentDirectoryPath(FormerDirectory);
}

void DATA_GAME_MOUNT_SCOPE::Unmount()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.UnmountArchive(PERSISTENT_FILE_PATH("user_interface.pak"));
    system.UnmountArchive(PERSISTENT_FILE_PATH("diza.pak"));
    system.UnmountDirectories(PERSISTENT_DIRECTORY_PATH("PC\\AUDIO\\"));
    for (const char *directory : {"PC\\", "PC\\DOJO_PAK\\", "PC\\HEAD_PAK\\"})
        system.UnmountDirectory(PERSISTENT_DIRECTORY_PATH(directory));
    // Drops whatever error is pending by now, including any the unmounting raised.
    ClearPendingError();
}
