/*
 * Checks tables of file paths that are filled from disk and thinned out again, and the filters
 * that choose the paths. Adding looks at real files in the test folder, while the removing test
 * uses lines that name no files there. A call that finds nothing adds a line to a shared warning
 * text instead of failing, so the fixture clears that text before and after each test, and tests
 * clear it before checking a new batch.
 */
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_filter.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_line_table.h"

#include <string>
#include <vector>

namespace
{
class PersistentLineTable : public testing::Test
{
protected:
    void SetUp() override { ClearWarningText(); }
    void TearDown() override { ClearWarningText(); }

    // Copies the lines in table order, so comparisons check the order as well as the content.
    static std::vector<std::string> Lines(const PERSISTENT_LINE_TABLE &table)
    {
        std::vector<std::string> lines;
        for (INT32 index = 0; index < table.GetItemCount(); ++index)
            lines.push_back(table[index].GetCharacters());
        return lines;
    }
    // A path below the test folder.
    std::string Path(const char *relative) const { return Folder.GetPhysicalPath(relative).GetCharacters(); }

    PERSISTENT_TEST_FOLDER Folder;
};
} // namespace

TEST_F(PersistentLineTable, FiltersSplitTheirPath)
{
    // The "..." turns into a "*" that ends the directory pattern, leaving "*" and ".txt" for the
    // name. The joined text thus has two stars: "DIR\**.txt".
    const PERSISTENT_FILE_FILTER below("DIR\\...*.txt");
    EXPECT_STREQ(below.GetDirectoryPattern().GetCharacters(), "DIR\\*");
    EXPECT_STREQ(below.GetBaseNamePattern().GetCharacters(), "*");
    EXPECT_STREQ(below.GetExtensionPattern().GetCharacters(), ".txt");
    EXPECT_STREQ(below.GetText().GetCharacters(), "DIR\\**.txt");
    EXPECT_TRUE(below.HasWildDirectory());
    EXPECT_TRUE(below.IsAccepting("DIR\\SUB\\a.txt"));
    // The directory star also matches nothing, so files directly in DIR are accepted along with
    // those below.
    EXPECT_TRUE(below.IsAccepting("DIR\\a.txt"));
    EXPECT_FALSE(below.IsAccepting("DIR\\a.dat"));
    EXPECT_FALSE(below.IsAccepting("OTHER\\a.txt"));

    // Here the directory must match exactly, and "?" stands for one character: "ab" fits "a?",
    // "abc" does not.
    const PERSISTENT_FILE_FILTER here("DIR\\a?.txt");
    EXPECT_FALSE(here.HasWildDirectory());
    EXPECT_TRUE(here.IsAccepting("DIR\\ab.txt"));
    EXPECT_FALSE(here.IsAccepting("DIR\\SUB\\ab.txt"));
    EXPECT_FALSE(here.IsAccepting("DIR\\abc.txt"));
    EXPECT_TRUE(PERSISTENT_FILE_FILTER("*.txt").HasWildDirectory()) << "an empty directory pattern";
}

TEST_F(PersistentLineTable, AddingFilesDirectoriesAndFilteredFiles)
{
    Folder.WriteFile("A/x.txt", "x");
    Folder.WriteFile("A/y.dat", "y");
    Folder.WriteFile("A/B/z.txt", "z");
    PERSISTENT_LINE_TABLE table;
    // A missing file leaves a warning and no line in the table.
    table.AddFile(Path("A\\missing.txt").c_str());
    EXPECT_EQ(table.GetItemCount(), 0);
    EXPECT_EQ(std::string(GetWarningText()), "Added file not found : " + Path("A\\missing.txt") + "\n");

    ClearWarningText();
    // Takes the files directly in A; AddDirectories below also goes into B and lists A's own files
    // first.
    table.AddDirectory(Path("A\\").c_str());
    EXPECT_EQ(Lines(table), (std::vector<std::string>{Path("A\\x.txt"), Path("A\\y.dat")}));
    table.SetEmpty();
    table.AddDirectories(Path("A\\").c_str());
    EXPECT_EQ(Lines(table),
              (std::vector<std::string>{Path("A\\x.txt"), Path("A\\y.dat"), Path("A\\B\\z.txt")}));
    table.SetEmpty();
    table.AddFiles(PERSISTENT_FILE_FILTER((Path("A\\") + "...*.txt").c_str()));
    EXPECT_EQ(Lines(table), (std::vector<std::string>{Path("A\\x.txt"), Path("A\\B\\z.txt")}));
    table.SetEmpty();
    table.AddFiles(PERSISTENT_FILE_FILTER((Path("A\\") + "*.txt").c_str()));
    EXPECT_EQ(Lines(table), (std::vector<std::string>{Path("A\\x.txt")}));
    EXPECT_FALSE(HasWarningText());

    // A exists but has no match, so the warning names the filter; C does not exist, so the next
    // warning names the directory. The table keeps the one line it had.
    table.AddFiles(PERSISTENT_FILE_FILTER((Path("A\\") + "*.png").c_str()));
    table.AddFiles(PERSISTENT_FILE_FILTER((Path("C\\") + "*.png").c_str()));
    table.AddDirectory(Path("C\\").c_str());
    table.AddDirectories(Path("C\\").c_str());
    // Warnings pile up in call order, one for each of the four calls above.
    EXPECT_EQ(std::string(GetWarningText()), "Added files not found : " + Path("A\\") + "*.png\n" +
                                                 "Added directory not found : " + Path("C\\") + "\n" +
                                                 "Added directory not found : " + Path("C\\") + "\n" +
                                                 "Added directories not found : " + Path("C\\") + "\n");
    EXPECT_EQ(table.GetItemCount(), 1);
}

TEST_F(PersistentLineTable, RemovingLines)
{
    PERSISTENT_LINE_TABLE table;
    // Gives four lines, with "A\x.txt" twice; the final line end adds no empty fifth one.
    table.SetSplitText("A\\x.txt\nA\\B\\y.txt\nA\\x.txt\nC\\z.dat\n", '\n', true);
    const PERSISTENT_LINE_TABLE copy(table);

    table.RemoveFile("A\\x.txt");
    EXPECT_EQ(Lines(table), (std::vector<std::string>{"A\\B\\y.txt", "C\\z.dat"})) << "both lines go";
    EXPECT_FALSE(HasWarningText());
    table.RemoveFile("a\\x.txt");
    EXPECT_EQ(std::string(GetWarningText()), "Removed file not found : a\\x.txt\n") << "case matters";

    // Each removal starts again from the full four lines.
    table = copy;
    // Drops the lines whose directory is exactly "A\", so "A\B\y.txt" stays; RemoveDirectories
    // drops that one too.
    table.RemoveDirectory("A\\");
    EXPECT_EQ(Lines(table), (std::vector<std::string>{"A\\B\\y.txt", "C\\z.dat"}));
    table = copy;
    table.RemoveDirectories("A\\");
    EXPECT_EQ(Lines(table), (std::vector<std::string>{"C\\z.dat"}));
    table = copy;
    table.RemoveFiles(PERSISTENT_FILE_FILTER("A\\...*.txt"));
    EXPECT_EQ(Lines(table), (std::vector<std::string>{"C\\z.dat"}));
    EXPECT_EQ(Lines(copy).size(), 4u) << "a copy keeps its own lines";

    ClearWarningText();
    // The previous removal left just "C\z.dat", so none of these three calls finds a line and each
    // leaves its own warning.
    table.RemoveFiles(PERSISTENT_FILE_FILTER("A\\*.txt"));
    table.RemoveDirectory("D\\");
    table.RemoveDirectories("D\\");
    EXPECT_EQ(std::string(GetWarningText()), "Removed files not found : A\\*.txt\n"
                                             "Removed directory not found : D\\\n"
                                             "Removed directories not found : D\\\n");
}
