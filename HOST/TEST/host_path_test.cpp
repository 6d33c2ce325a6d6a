#include "HOST/FILE/host_path.h"
#include "HOST/TEST/host_test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        Folder.WriteFile("Twin/a.txt", "lower");
        Folder.WriteFile("Twin/A.TXT", "upper");
        SetHostDriveRoot('T', Folder.Get().c_str());
        SetHostDriveRoot('C', Folder.Get().c_str());
    }
    ~HostPathTest() override
    {
        std::filesystem::current_path(CurrentFolder);
        SetHostDriveRoot('T', nullptr);
        SetHostDriveRoot('C', nullptr);
    }

    HOST_TEST_FOLDER Folder;
    std::filesystem::path CurrentFolder;
};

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
    for (const auto &test_case : case_table)
        EXPECT_EQ(GetHostPosixPath(test_case.Path), Folder.Get(test_case.Expected)) << test_case.Case;
    EXPECT_EQ(GetHostPosixPath("T:\\"), Folder.Get());
}

TEST_F(HostPathTest, RelativePathsFollowTheCurrentFolder)
{
    std::filesystem::current_path(Folder.Get());
    const std::string folder_name = std::filesystem::path(Folder.Get()).filename().string();
    EXPECT_EQ(GetHostPosixPath(".\\data\\SUB\\file.txt"), "Data/Sub/File.TXT");
    EXPECT_EQ(GetHostPosixPath("DATA"), "Data");
    EXPECT_EQ(GetHostPosixPath(".\\"), ".");
    EXPECT_EQ(GetHostPosixPath(("..\\" + folder_name + "\\data").c_str()), "../" + folder_name + "/Data");
    EXPECT_EQ(GetHostPosixPath((Folder.Get() + "/data").c_str()), Folder.Get("Data"));
}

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
    const std::filesystem::path program_folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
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
    EXPECT_EQ(GetHostDriveRoot('T'), GetHostDriveRoot('Q'));
    EXPECT_NE(GetHostDriveRoot('T'), Folder.Get());
}
} // namespace
