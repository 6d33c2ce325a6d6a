#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "COMMON/PRESENTATION/presentation_installed_file_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"

#include <gtest/gtest.h>

// The game's tests run in the run folder that the data tool builds.
TEST(MountGameArchives, MountsTheRunFolderOfTheBuildAsTheGameStarts)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const INT32 file_count = system.GetFileDescriptorCount();
    const PRIMITIVE_TEXT save_directory = SAVED_SYSTEM::GetInstance().GetOutputDirectoryPath();

    MountGameArchives();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_STREQ(SAVED_SYSTEM::GetInstance().GetOutputDirectoryPath().GetCharacters(), "COMMON\\PROFILES\\");
    // Every archive and library marker of the installed files is there, found as the start-up
    // finds them; the models and splash pictures come with later data.
    for (INT32 index = 9; index < INSTALLED_FILE_COUNT; ++index)
    {
        const bool it_is_splash_picture = index == 13 || index == 14;
        EXPECT_TRUE(it_is_splash_picture || system.HasInputFile(INSTALLED_FILE_PATH_TABLE[index]))
            << INSTALLED_FILE_PATH_TABLE[index];
    }
    for (const char *name :
         {"diza.pak", "user_interface.pak", "tech.pak", STARTUP_ARCHIVE_NAME, "interface_sounds.pak"})
        EXPECT_TRUE(system.HasInputFile(name)) << name << " is found by its name";

    system.UnmountArchive(PERSISTENT_FILE_PATH("user_interface.pak"));
    system.UnmountArchive(PERSISTENT_FILE_PATH("diza.pak"));
    system.UnmountDirectories(PERSISTENT_DIRECTORY_PATH("PC\\"));
    EXPECT_EQ(system.GetFileDescriptorCount(), file_count);
    SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(
        PERSISTENT_DIRECTORY_PATH(save_directory.GetCharacters()));
}
