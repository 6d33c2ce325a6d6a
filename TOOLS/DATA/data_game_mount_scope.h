#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <string>

// The run folder mounted as the game mounts it at start (MountGameArchives), from inside the
// folder, while the object lives; on going, those mounts are undone and the current directory,
// the file system's physical directory and the save directory are put back.
class DATA_GAME_MOUNT_SCOPE
{
public:
    // Enters the run folder (a physical path) and mounts it; on a failure nothing stays mounted
    // and GetError tells it.
    explicit DATA_GAME_MOUNT_SCOPE(const PRIMITIVE_TEXT &run_folder_path);
    // Undoes the mounts and leaves the folder.
    ~DATA_GAME_MOUNT_SCOPE();
    DATA_GAME_MOUNT_SCOPE(const DATA_GAME_MOUNT_SCOPE &) = delete;
    DATA_GAME_MOUNT_SCOPE &operator=(const DATA_GAME_MOUNT_SCOPE &) = delete;

    // Tells whether the folder is entered and mounted.
    bool IsMounted() const { return Error.empty(); }
    // Why the folder is not mounted; "" when it is.
    const std::string &GetError() const { return Error; }

private:
    // Undoes the game's mounts.
    static void Unmount();

    std::string Error;
    bool ItHasEntered = false;
    PRIMITIVE_TEXT FormerDirectory;
    PRIMITIVE_TEXT FormerPhysicalDirectory;
    PRIMITIVE_TEXT FormerSaveDirectory;
};
