#include "COMMON/PRESENTATION/game_bout_setup.h"

#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"

#include <filesystem>

GAME_BOUT_SETUP GAME_BOUT_SETUP::FromFolder(const std::string &folder_path)
{
    GAME_BOUT_SETUP setup;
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

GAME_BOUT_SETUP GAME_BOUT_SETUP::FromRunFolderWithDojoCopy(const std::string &copy_folder)
{
    GAME_BOUT_SETUP setup = FromRunFolder();
    setup.Mount =
        [dojo_folder = copy_folder + "\\DOJO_PAK\\", copy = std::filesystem::path(copy_folder) / "DOJO_PAK"]
    {
        std::error_code error;
        std::filesystem::create_directories(copy.parent_path(), error);
        std::filesystem::copy("PC/DOJO_PAK", copy, std::filesystem::copy_options::recursive, error);
        MountGameArchives();
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        system.UnmountDirectory(PERSISTENT_DIRECTORY_PATH("PC\\DOJO_PAK\\"));
        system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH(dojo_folder.c_str()));
    };
    return setup;
}
