/*
 * Checks how paths written with drive letters, backslashes and any letter case are turned into
 * POSIX paths and back, and where the program's and the player's folders are found. The fixture
 * lays out a small tree in a test folder and maps drives T and C to it. Drive roots, folder
 * mappings, the current folder and the environment belong to the whole process, so what is changed
 * has to be put back for the tests that follow. One test writes files through a mapped folder to
 * see when that folder comes into being; the last works on environment variables without the
 * fixture.
 */
#include "HOST/FILE/host_file.h"
#include "HOST/FILE/host_file_system.h"
#include "HOST/FILE/host_path.h"
#include "HOST/TEST/host_test_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Each test maps drives T and C to a folder of its own and puts back the defaults and the
// current folder afterwards.
class HostPathTest : public testing::Test
{
protected:
    HostPathTest() : Folder("path"), CurrentFolder(std::filesystem::current_path())
    {
        Folder.WriteFile("Data/Sub/File.TXT", "x");
        // Two names that differ only in letter case, which needs a file system that tells case
        // apart.
        Folder.WriteFile("Twin/a.txt", "lower");
        Folder.WriteFile("Twin/A.TXT", "upper");
        SetHostDriveRoot('T', Folder.Get().c_str());
        SetHostDriveRoot('C', Folder.Get().c_str());
    }
    // The current folder is put back in the body, before Folder is destroyed, so the process no
    // longer stands in the test folder at that point. A null root restores the drive's default.
    ~HostPathTest() override
    {
        std::filesystem::current_path(CurrentFolder);
        SetHostDriveRoot('T', nullptr);
        SetHostDriveRoot('C', nullptr);
    }

    HOST_TEST_FOLDER Folder;
    std::filesystem::path CurrentFolder;
};

// Existing components take the spelling found on disk, and missing ones keep the spelling they
// were given. For example, T:\data\sub\New.txt becomes Data/Sub/New.txt below the root.
TEST_F(HostPathTest, DrivePathsMapUnderTheirRootAndResolveLetterCase)
{
    const struct
    {
        const char *Case;
        const char *Path;
        const char *Expected; // below the folder
    } case_table[] = {
        {"every component in another case", "T:\\DATA\\sub\\file.txt", "Data/Sub/File.TXT"},
        {"lower-case drive letter and slashes", "t:/data/SUB/file.Txt", "Data/Sub/File.TXT"},
        {"missing file kept as written", "T:\\data\\sub\\New.txt", "Data/Sub/New.txt"},
        {"missing folders kept as written", "T:\\Missing\\Deeper\\x", "Missing/Deeper/x"},
        {"dots resolved by name", "T:\\Data\\..\\data\\.\\Sub\\\\file.txt", "Data/Sub/File.TXT"},
        {"no way above the root", "T:\\..\\..\\data", "Data"},
        {"drive-relative path from the root", "T:data\\sub", "Data/Sub"},
        {"folder with trailing separator", "T:\\data\\sub\\", "Data/Sub"},
        {"exact name wins over a case twin", "T:\\twin\\a.txt", "Twin/a.txt"},
        {"case twin chosen in byte order", "T:\\twin\\A.txt", "Twin/A.TXT"},
        {"rooted path on drive C", "\\data\\SUB", "Data/Sub"},
    };
    // In the case twin row A.txt equals neither a.txt nor A.TXT, so byte order decides: capital A
    // (0x41) comes before small a (0x61), and A.TXT is chosen.
    for (const auto &test_case : case_table)
        EXPECT_EQ(GetHostPosixPath(test_case.Path), Folder.Get(test_case.Expected)) << test_case.Case;
    EXPECT_EQ(GetHostPosixPath("T:\\"), Folder.Get());
}

// A relative path stays relative: a leading dot is dropped unless nothing else remains, and a way
// up out of the current folder is kept.
TEST_F(HostPathTest, RelativePathsFollowTheCurrentFolder)
{
    std::filesystem::current_path(Folder.Get());
    const std::string folder_name = std::filesystem::path(Folder.Get()).filename().string();
    EXPECT_EQ(GetHostPosixPath(".\\data\\SUB\\file.txt"), "Data/Sub/File.TXT");
    EXPECT_EQ(GetHostPosixPath("DATA"), "Data");
    EXPECT_EQ(GetHostPosixPath(".\\"), ".");
    EXPECT_EQ(GetHostPosixPath(("..\\" + folder_name + "\\data").c_str()), "../" + folder_name + "/Data");
    // An absolute POSIX path is not put below the root of drive C again, unlike the backslash path
    // in the table above; only its letter case is resolved.
    EXPECT_EQ(GetHostPosixPath((Folder.Get() + "/data").c_str()), Folder.Get("Data"));
}

// The folder is set in one spelling and comes back in the one on disk. T has the same root as C
// here, and the answer names C. At the root itself the backslash after the colon stays.
TEST_F(HostPathTest, CurrentFolderIsNamedByItsDrive)
{
    std::string current;
    ASSERT_TRUE(SetHostCurrentFolder("C:\\data\\SUB"));
    EXPECT_EQ(std::filesystem::current_path(), Folder.Get("Data/Sub"));
    ASSERT_TRUE(GetHostCurrentFolder(current));
    EXPECT_EQ(current, "C:\\Data\\Sub");
    ASSERT_TRUE(SetHostCurrentFolder("C:\\"));
    ASSERT_TRUE(GetHostCurrentFolder(current));
    EXPECT_EQ(current, "C:\\");
    EXPECT_FALSE(SetHostCurrentFolder("C:\\Missing"));
}

TEST_F(HostPathTest, ProgramFolderIsNamedByItsDrive)
{
    // On Linux this link names the running program's file, which gives the expected folder
    // independently of the tested code.
    const std::filesystem::path program_folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // With the root one level above the program, the folder's own name follows C:\; with the root
    // at the program folder itself, below, nothing follows it.
    SetHostDriveRoot('C', program_folder.parent_path().c_str());
    std::string path;
    ASSERT_TRUE(GetHostProgramFolder(path));
    EXPECT_EQ(path, "C:\\" + program_folder.filename().string());
    SetHostDriveRoot('C', program_folder.c_str());
    ASSERT_TRUE(GetHostProgramFolder(path));
    EXPECT_EQ(path, "C:\\");
}

TEST_F(HostPathTest, DriveRootsAreSetPerLetter)
{
    EXPECT_FALSE(SetHostDriveRoot('1', Folder.Get().c_str()));
    EXPECT_EQ(GetHostDriveRoot('t'), Folder.Get());
    ASSERT_TRUE(SetHostDriveRoot('T', nullptr));
    // Q has no root of its own in these tests, so it shows the default that T returns to.
    EXPECT_EQ(GetHostDriveRoot('T'), GetHostDriveRoot('Q'));
    EXPECT_NE(GetHostDriveRoot('T'), Folder.Get());
}
} // namespace

// The save folder lies in the player's data folder: the mapped folder and those above it are
// there before anything is made, the data folder (with the folders above it) is made by the
// first file written into it, and without the mapping the path is the working folder's again.
TEST_F(HostPathTest, AMappedFolderLiesInItsPosixFolderMadeOnFirstWrite)
{
    // Data becomes the working folder, so a write that missed the mapping would show up as
    // Data/COMMON.
    std::filesystem::current_path(Folder.GetPosixPath("Data"));
    const std::string data_folder = Folder.Get("home/.local/share/game");
    ASSERT_TRUE(MapHostFolder("COMMON\\PROFILES", data_folder.c_str()));
    EXPECT_FALSE(MapHostFolder("C:\\COMMON", data_folder.c_str())) << "only a relative folder maps";
    EXPECT_EQ(GetHostPosixPath(".\\COMMON\\PROFILES\\diza.sav"), data_folder + "/diza.sav");
    EXPECT_EQ(GetHostPosixPath("common/profiles"), data_folder) << "letter case ignored";
    EXPECT_EQ(GetHostPosixPath(".\\COMMON\\OTHER\\x"), "COMMON/OTHER/x") << "another folder stays";
    // The dots are resolved before the mapping is looked up, so a detour through Sub still reaches
    // the mapped folder.
    EXPECT_EQ(GetHostPosixPath("Sub\\..\\COMMON\\PROFILES\\x"), data_folder + "/x");
    // None of these exists on disk yet. COMMON counts as present because a mapped folder lies
    // below it, whereas a folder below the mapped one, checked next, does not.
    for (const char *folder : {".\\COMMON\\", ".\\COMMON\\PROFILES\\", "common\\profiles"})
        EXPECT_TRUE(HasHostFolder(folder)) << folder;
    EXPECT_FALSE(HasHostFolder(".\\COMMON\\PROFILES\\SUB\\"));
    HOST_DISK_SPACE space{};
    EXPECT_TRUE(GetHostDiskSpace(".\\COMMON\\PROFILES\\", space)) << "the folder above it tells";
    EXPECT_GT(space.TotalByteCount, 0u);
    // Confirms that the questions asked so far created nothing, neither the data folder nor one in
    // the working folder.
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("home")));
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("Data/COMMON")));

    HOST_FILE file;
    // Opening for output is what makes the missing folders, home/.local/share/game with those
    // above it.
    ASSERT_TRUE(file.OpenForOutput(".\\COMMON\\PROFILES\\diza.sav"));
    std::uint32_t written_count = 0;
    EXPECT_TRUE(file.Write("save", 4, written_count));
    file.Close();
    EXPECT_EQ(Folder.ReadFile("home/.local/share/game/diza.sav"), "save");
    // The mask keeps the nine permission bits for owner, group and others; the owner's three must
    // be set and the other six clear.
    EXPECT_EQ(std::filesystem::status(data_folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << "a folder made for the player is the player's alone";
    EXPECT_TRUE(CopyHostFile(".\\COMMON\\PROFILES\\diza.sav", ".\\COMMON\\PROFILES\\copy.sav", false));
    EXPECT_TRUE(HasHostFile(".\\COMMON\\PROFILES\\copy.sav"));
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("Data/COMMON")))
        << "nothing lands in the working folder";

    // A null folder removes the mapping, which would otherwise stay in force for later tests in
    // this process.
    ASSERT_TRUE(MapHostFolder("COMMON\\PROFILES", nullptr));
    EXPECT_EQ(GetHostPosixPath(".\\COMMON\\PROFILES\\diza.sav"), "COMMON/PROFILES/diza.sav");
    EXPECT_FALSE(HasHostFolder(".\\COMMON\\"));
}

// An absolute XDG_DATA_HOME wins; a relative or empty one is treated as not set and .local/share
// below HOME is used. With neither variable the answer is an empty string.
TEST(HostUserDataFolder, FollowsXdgDataHomeElseTheHomeFolder)
{
    const char *former_data_home = std::getenv("XDG_DATA_HOME");
    const char *former_home = std::getenv("HOME");
    // Copied because changing the environment can invalidate what getenv returned. The old
    // pointers serve afterwards just to tell a variable that was not set from an empty one.
    const std::string kept_data_home = former_data_home != nullptr ? former_data_home : "";
    const std::string kept_home = former_home != nullptr ? former_home : "";
    const struct
    {
        const char *DataHome; // null: not set
        const char *Home;
        const char *Expected;
    } case_table[] = {
        {"/data/home", "/home/player", "/data/home/diza"},
        {nullptr, "/home/player", "/home/player/.local/share/diza"},
        {"relative/data", "/home/player", "/home/player/.local/share/diza"},
        {"", "/home/player", "/home/player/.local/share/diza"},
        {nullptr, nullptr, ""},
    };
    for (const auto &test_case : case_table)
    {
        if (test_case.DataHome != nullptr)
            setenv("XDG_DATA_HOME", test_case.DataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        if (test_case.Home != nullptr)
            setenv("HOME", test_case.Home, 1);
        else
            unsetenv("HOME");
        // EXPECT lets the loop go on after a mismatch, so the environment is still restored below.
        EXPECT_EQ(GetHostUserDataFolder("diza"), test_case.Expected)
            << (test_case.DataHome != nullptr ? test_case.DataHome : "(none)");
    }
    if (former_data_home != nullptr)
        setenv("XDG_DATA_HOME", kept_data_home.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (former_home != nullptr)
        setenv("HOME", kept_home.c_str(), 1);
    else
        unsetenv("HOME");
}
