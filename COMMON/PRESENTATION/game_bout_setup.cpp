/*
 * Builds two ready-made setups by filling in their mount and unmount callbacks; building a setup
 * mounts nothing, since the work is done when the callbacks are called.
 */
#include "COMMON/PRESENTATION/game_bout_setup.h"

#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"

GAME_BOUT_SETUP GAME_BOUT_SETUP::FromFolder(const std::string &folder_path)
{
    GAME_BOUT_SETUP setup;
    // The path is captured by value, so the callback outlives the caller's string.
    setup.Mount = [folder_path]
    {
        PERSISTENT_SYSTEM::GetInstance().MountFirstEnabledInputDirectory(
            PERSISTENT_DIRECTORY_PATH(folder_path.c_str()));
    };
    setup.Unmount = [folder_path]
    { PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(folder_path.c_str())); };
    return setup;
}

GAME_BOUT_SETUP GAME_BOUT_SETUP::FromRunFolder()
{
    GAME_BOUT_SETUP setup;
    setup.Mount = &MountGameArchives;
    setup.Unmount = [] { PERSISTENT_SYSTEM::GetInstance().UnmountAll(); };
    setup.LanguageName = "french";
    return setup;
}
