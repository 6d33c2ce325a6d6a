/*
 * Tests the file and folder functions and the folder search on real files in a test folder. A test
 * builds the tree it needs, calls the functions with full paths and checks the outcome with the
 * standard library or by reading the files back. Many paths are spelled in another letter case
 * than the file on disk, because existing names must be found without regard to case. For refused
 * operations the tests often also check that the files involved kept their content.
 */
#include "HOST/FILE/host_file_system.h"
#include "HOST/FILE/host_folder_search.h"
#include "HOST/TEST/host_test_folder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
class HostFileSystemTest : public testing::Test
{
protected:
    HostFileSystemTest() : Folder("file_system") {}
    // Returns a temporary string, so its c_str() is valid only to the end of the full expression.
    // That is enough for a call argument, but not for a pointer that is kept.
    std::string Path(const std::string &relative_path) const { return Folder.Get(relative_path); }

    HOST_TEST_FOLDER Folder;
};

TEST_F(HostFileSystemTest, AttributesTellFilesFromFolders)
{
    Folder.WriteFile("Sub/a.txt", "12345");
    HOST_FILE_INFORMATION information;
    ASSERT_TRUE(GetHostFileInformation(Path("SUB/A.TXT").c_str(), information));
    EXPECT_FALSE(information.ItIsFolder);
    EXPECT_FALSE(information.ItIsReadOnly);
    EXPECT_EQ(information.ByteCount, 5u);
    ASSERT_TRUE(GetHostFileInformation(Path("sub").c_str(), information));
    EXPECT_TRUE(information.ItIsFolder);
    EXPECT_FALSE(GetHostFileInformation(Path("none").c_str(), information));

    // Existence alone is not enough for these two: each also checks the kind, so a folder is no
    // file and a file is no folder.
    EXPECT_TRUE(HasHostFile(Path("sub/a.txt").c_str()));
    EXPECT_FALSE(HasHostFile(Path("sub").c_str()));
    EXPECT_TRUE(HasHostFolder(Path("sub").c_str()));
    EXPECT_FALSE(HasHostFolder(Path("sub/a.txt").c_str()));

    // chmod itself needs the exact spelling. Mode 0444 leaves no write bit for anyone, which must
    // show as read-only.
    chmod(Path("Sub/a.txt").c_str(), 0444);
    ASSERT_TRUE(GetHostFileInformation(Path("Sub/a.txt").c_str(), information));
    EXPECT_TRUE(information.ItIsReadOnly);
}

TEST_F(HostFileSystemTest, WriteTimeIsTheLocalModificationTime)
{
    Folder.WriteFile("a.txt", "x");
    // 2010-03-05 09:08:07.5 local time.
    struct tm local = {};
    // tm_year counts from 1900 and tm_mon from 0, so 110 is the year 2010 and 2 is March.
    local.tm_year = 110;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 8;
    local.tm_sec = 7;
    // With -1 mktime finds out itself whether summer time holds; a fixed value could move the hour
    // in some time zones.
    local.tm_isdst = -1;
    // The entries are access time and modification time. The 500000000 nanoseconds must come back
    // as 500 milliseconds.
    const timespec times[2] = {{mktime(&local), 500000000}, {mktime(&local), 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("a.txt").c_str(), times, 0), 0);
    HOST_FILE_INFORMATION information;
    ASSERT_TRUE(GetHostFileInformation(Path("a.txt").c_str(), information));
    const HOST_DATE_TIME &time = information.WriteTime;
    // Comparing whole vectors shows all seven fields at once when one is wrong.
    EXPECT_EQ(std::vector<int>(
                  {time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second, time.Millisecond}),
              std::vector<int>({2010, 3, 5, 9, 8, 7, 500}));
}

TEST_F(HostFileSystemTest, CopyKeepsContentAndTimeAndReplacesOnlyWhenAllowed)
{
    Folder.WriteFile("a.txt", "first");
    Folder.WriteFile("b.txt", "second");
    // A time long past, so that a copy stamped with the current time would be noticed.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("a.txt").c_str(), times, 0), 0);

    ASSERT_TRUE(CopyHostFile(Path("A.TXT").c_str(), Path("c.txt").c_str(), false));
    EXPECT_EQ(Folder.ReadFile("c.txt"), "first");
    struct stat status;
    ASSERT_EQ(stat(Path("c.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1000000000);

    EXPECT_FALSE(CopyHostFile(Path("a.txt").c_str(), Path("b.txt").c_str(), false));
    EXPECT_EQ(Folder.ReadFile("b.txt"), "second");
    ASSERT_TRUE(CopyHostFile(Path("a.txt").c_str(), Path("b.txt").c_str(), true));
    EXPECT_EQ(Folder.ReadFile("b.txt"), "first");

    // Onto itself, from a folder, from nothing, into a missing folder: refused, nothing lost.
    EXPECT_FALSE(CopyHostFile(Path("a.txt").c_str(), Path("A.txt").c_str(), true));
    // Both spellings mean the same file, so a copy that opened its target for output first would
    // have emptied its own source.
    EXPECT_EQ(Folder.ReadFile("a.txt"), "first");
    std::filesystem::create_directory(Path("dir"));
    EXPECT_FALSE(CopyHostFile(Path("dir").c_str(), Path("d.txt").c_str(), true));
    EXPECT_FALSE(CopyHostFile(Path("a.txt").c_str(), Path("dir").c_str(), true));
    EXPECT_FALSE(CopyHostFile(Path("none").c_str(), Path("d.txt").c_str(), true));
    EXPECT_FALSE(CopyHostFile(Path("a.txt").c_str(), Path("none/d.txt").c_str(), true));
    // The four entries are a.txt, b.txt, c.txt and dir: the refused copies must not leave a d.txt
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Get()), {}), 4);
}

TEST_F(HostFileSystemTest, ReplaceSwapsInTheWholeNewFile)
{
    Folder.WriteFile("new.txt", "new");
    Folder.WriteFile("Old.txt", "old content");
    // OLD.TXT must resolve to the existing Old.txt, whose spelling on disk stays.
    ASSERT_TRUE(ReplaceHostFile(Path("new.txt").c_str(), Path("OLD.TXT").c_str()));
    EXPECT_EQ(Folder.ReadFile("Old.txt"), "new");
    EXPECT_FALSE(HasHostFile(Path("new.txt").c_str()));
    // One entry proves that the new file was moved, not copied, and that no second file named
    // OLD.TXT came into being.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Get()), {}), 1);

    Folder.WriteFile("b.txt", "b");
    // The target need not exist; the replacement is then a plain move.
    ASSERT_TRUE(ReplaceHostFile(Path("b.txt").c_str(), Path("c.txt").c_str()));
    EXPECT_EQ(Folder.ReadFile("c.txt"), "b");

    std::filesystem::create_directory(Path("Folder"));
    Folder.WriteFile("d.txt", "d");
    EXPECT_FALSE(ReplaceHostFile(Path("d.txt").c_str(), Path("folder").c_str()));
    EXPECT_FALSE(ReplaceHostFile(Path("folder").c_str(), Path("e.txt").c_str()));
    EXPECT_FALSE(ReplaceHostFile(Path("none").c_str(), Path("d.txt").c_str()));
    EXPECT_EQ(Folder.ReadFile("d.txt"), "d");
}

TEST_F(HostFileSystemTest, MoveNeverReplacesAnExistingTarget)
{
    Folder.WriteFile("a.txt", "first");
    Folder.WriteFile("b.txt", "second");
    // A bare rename() would silently replace b.txt, so the refusal has to come from MoveHostFile.
    EXPECT_FALSE(MoveHostFile(Path("a.txt").c_str(), Path("b.txt").c_str()));
    EXPECT_EQ(Folder.ReadFile("a.txt"), "first");
    EXPECT_EQ(Folder.ReadFile("b.txt"), "second");
    ASSERT_TRUE(MoveHostFile(Path("A.txt").c_str(), Path("c.txt").c_str()));
    EXPECT_FALSE(HasHostFile(Path("a.txt").c_str()));
    EXPECT_EQ(Folder.ReadFile("c.txt"), "first");
    EXPECT_FALSE(MoveHostFile(Path("none").c_str(), Path("d.txt").c_str()));

    Folder.WriteFile("One/x.txt", "x");
    std::filesystem::create_directory(Path("Two"));
    // The target name is free here, so it is the kind of the source that is refused: folders go
    // through MoveHostFolder.
    EXPECT_FALSE(MoveHostFile(Path("One").c_str(), Path("Three").c_str()));
    // Two is empty, and rename() would accept an empty folder as target, so this too needs a check
    // of its own.
    EXPECT_FALSE(MoveHostFolder(Path("one").c_str(), Path("two").c_str()));
    EXPECT_FALSE(MoveHostFolder(Path("c.txt").c_str(), Path("Three").c_str()));
    ASSERT_TRUE(MoveHostFolder(Path("one").c_str(), Path("Three").c_str()));
    EXPECT_EQ(Folder.ReadFile("Three/x.txt"), "x");
    EXPECT_FALSE(HasHostFolder(Path("One").c_str()));
}

TEST_F(HostFileSystemTest, FoldersAreMadeAndRemovedOneByOne)
{
    // Only the last part of a path is made; the missing parent "a" is not added.
    EXPECT_FALSE(MakeHostFolder(Path("a/b").c_str()));
    ASSERT_TRUE(MakeHostFolder(Path("a").c_str()));
    // "A" already exists as "a", and a second folder differing only in case must not appear.
    EXPECT_FALSE(MakeHostFolder(Path("A").c_str()));
    ASSERT_TRUE(MakeHostFolder(Path("A/b").c_str()));
    EXPECT_TRUE(HasHostFolder(Path("a/b").c_str()));
    Folder.WriteFile("a/b/f.txt", "x");
    // A folder must be empty before it goes, so the file is deleted first, then b, then a.
    EXPECT_FALSE(RemoveHostFolder(Path("a/b").c_str()));
    EXPECT_FALSE(DeleteHostFile(Path("a/b").c_str()));
    ASSERT_TRUE(DeleteHostFile(Path("A/B/F.TXT").c_str()));
    EXPECT_FALSE(DeleteHostFile(Path("a/b/f.txt").c_str()));
    ASSERT_TRUE(RemoveHostFolder(Path("a/B").c_str()));
    ASSERT_TRUE(RemoveHostFolder(Path("a").c_str()));
    EXPECT_FALSE(HasHostFolder(Path("a").c_str()));
}

TEST_F(HostFileSystemTest, DiskSpaceOfTheFolder)
{
    HOST_DISK_SPACE space;
    ASSERT_TRUE(GetHostDiskSpace(Folder.Get().c_str(), space));
    const std::filesystem::space_info expected = std::filesystem::space(Folder.Get());
    EXPECT_EQ(space.TotalByteCount, expected.capacity);
    // Free space can change between two calls, so it is checked only against the total.
    EXPECT_LE(space.AvailableByteCount, space.TotalByteCount);
    EXPECT_GE(space.SectorByteCount, 512u);
    // For a power of two n & (n - 1) is zero: 512 & 511 gives 0, while 768 & 767 gives 512.
    EXPECT_EQ(space.SectorByteCount & (space.SectorByteCount - 1), 0u);
    EXPECT_FALSE(GetHostDiskSpace(Path("none").c_str(), space));
}

TEST_F(HostFileSystemTest, SearchListsMatchesInAFixedOrder)
{
    // Each file holds its own name as content, so c.dat has 5 bytes. A.txt and a.TXT are two
    // separate files on disk.
    for (const char *name : {"b.txt", "A.txt", "a.TXT", "c.dat", "README", "x.txt.bak"})
        Folder.WriteFile(std::string("Data/") + name, name);
    std::filesystem::create_directory(Path("Data/Sub.txt"));

    // FindFirst already stands on the first match, so the entry is taken before FindNext is
    // called. A trailing backslash marks folders.
    const auto list = [this](const std::string &pattern)
    {
        std::vector<std::string> names;
        HOST_FOLDER_SEARCH search;
        if (search.FindFirst(Path(pattern).c_str()))
        {
            do
                names.push_back(search.GetEntry().Name +
                                (search.GetEntry().Information.ItIsFolder ? "\\" : ""));
            while (search.FindNext());
        }
        return names;
    };
    using NAMES = std::vector<std::string>;
    // The order ignores case, which puts README between c.dat and Sub.txt, and "*.*" also matches
    // a name without a dot.
    EXPECT_EQ(list("DATA\\*.*"),
              NAMES({"A.txt", "a.TXT", "b.txt", "c.dat", "README", "Sub.txt\\", "x.txt.bak"}));
    EXPECT_EQ(list("data/*.txt"), NAMES({"A.txt", "a.TXT", "b.txt", "Sub.txt\\"}));
    // '?' stands for exactly one character, so Sub.txt drops out.
    EXPECT_EQ(list("data\\?.TXT"), NAMES({"A.txt", "a.TXT", "b.txt"}));
    EXPECT_EQ(list("data\\readme"), NAMES({"README"}));
    EXPECT_EQ(list("data\\*.none"), NAMES());
    EXPECT_EQ(list("none\\*.*"), NAMES());
    // An empty pattern after the last separator lists nothing, not the whole folder.
    EXPECT_EQ(list("data\\"), NAMES());

    HOST_FOLDER_SEARCH search;
    ASSERT_TRUE(search.FindFirst(Path("data\\c.*").c_str()));
    EXPECT_EQ(search.GetEntry().Information.ByteCount, 5u);
    EXPECT_FALSE(search.FindNext());
    // A failed FindNext leaves the last entry readable.
    EXPECT_EQ(search.GetEntry().Name, "c.dat");
}

TEST(HostFolderSearchTest, WildcardsMatchWithoutRegardToCase)
{
    const struct
    {
        const char *Name;
        const char *Pattern;
        bool Expected;
    } case_table[] = {
        {"a.txt", "*.*", true},
        {"README", "*.*", true},
        {"README", "read*.*", true},
        {"a.txt", "*.TXT", true},
        {"a.txt.bak", "*.txt", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a.b.c", "*.c", true},
        {"abc", "*b*", true},
        {"abc", "*d*", false},
        {"abc", "abc*", true},
        {"x.dat", "*.txt", false},
        {"aXbXc", "a*b*c", true},
        {"", "*", true},
        {"a", "", false},
    };
    // "read*.*" matches README because a final ".*" may stand for nothing. Otherwise the pattern
    // must cover the name to its end: "*.txt" fails on a.txt.bak, while "*.c" fits a.b.c only if
    // the star can run past the first dot.
    for (const auto &test_case : case_table)
        EXPECT_EQ(HOST_FOLDER_SEARCH::ItMatches(test_case.Name, test_case.Pattern), test_case.Expected)
            << test_case.Name << " " << test_case.Pattern;
}
} // namespace
