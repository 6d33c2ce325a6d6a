/*
 * Checks how file paths are classified, split, rebuilt, normalized in letter case and validated.
 * The tests work on path text alone and make no files. Each one walks a table of cases and adds
 * the row's path or name to a failure message, so the failing row can be told from its neighbours.
 * A new rule is best covered by a new row.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The copy ends at the first zero character, which is enough for the plain paths used here.
std::string Text(const PRIMITIVE_TEXT &text)
{
    return text.GetCharacters();
}
} // namespace

TEST(PersistentFilePath, KindsOfPath)
{
    struct CASE
    {
        const char *Path;
        bool ItIsPhysical;
        bool ItIsRemote;
    };
    // A colon or a leading "\", ".\" or "..\" goes with a physical path; the forms with "/" do not
    // count. A remote path also needs the leading "<" and a ">" right before the colon: "X>:y"
    // lacks the first and "<AB:c>" the second, so both are physical but not remote.
    const CASE case_table[] = {
        {"C:\\DATA\\a.txt", true, false},
        {"\\share\\x", true, false},
        {".\\PC\\", true, false},
        {"..\\x", true, false},
        {"<X>:\\f", true, true},
        {"PC\\diza.pak", false, false},
        {"COMMON\\PROFILES\\", false, false},
        {"X>:y", true, false},
        {"<AB>:c", true, true},
        {"<AB:c>", true, false},
        {"", false, false},
        {"./x", false, false},
        {".x\\y", false, false},
        {"/x", false, false},
    };
    for (const CASE &test_case : case_table)
    {
        EXPECT_EQ(PERSISTENT_FILE_PATH::IsPhysicalPath(test_case.Path), test_case.ItIsPhysical)
            << test_case.Path;
        EXPECT_EQ(PERSISTENT_FILE_PATH::IsRemotePath(test_case.Path), test_case.ItIsRemote) << test_case.Path;
    }
}

TEST(PersistentFilePath, SplitsIntoDirectoryBaseNameAndExtension)
{
    struct CASE
    {
        const char *Path;
        const char *Directory;
        const char *FileName;
        const char *BaseName;
        const char *Extension;
    };
    // In each row directory, base name and extension joined give the path again. The directory
    // ends with the last separator of either kind and the extension starts at the last dot after
    // it, so the dot in "DIR.X\file" starts none, and ".rec" is all extension with an empty base
    // name.
    const CASE case_table[] = {
        {"DIR.X\\file", "DIR.X\\", "file", "file", ""},
        {"a.b.c", "", "a.b.c", "a.b", ".c"},
        {"file.txt", "", "file.txt", "file", ".txt"},
        {"A/B\\c", "A/B\\", "c", "c", ""},
        {"A\\B/c.d", "A\\B/", "c.d", "c", ".d"},
        {"DIR\\.rec", "DIR\\", ".rec", "", ".rec"},
        {"DIR\\", "DIR\\", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const CASE &test_case : case_table)
    {
        EXPECT_EQ(Text(PERSISTENT_FILE_PATH::GetDirectoryPath(test_case.Path)), test_case.Directory)
            << test_case.Path;
        EXPECT_EQ(Text(PERSISTENT_FILE_PATH::GetFileName(test_case.Path)), test_case.FileName)
            << test_case.Path;
        EXPECT_EQ(Text(PERSISTENT_FILE_PATH::GetBaseName(test_case.Path)), test_case.BaseName)
            << test_case.Path;
        EXPECT_EQ(Text(PERSISTENT_FILE_PATH::GetExtension(test_case.Path)), test_case.Extension)
            << test_case.Path;
    }
    EXPECT_EQ(Text(PERSISTENT_FILE_PATH::GetLowercaseExtension("Wood.DdS")), ".dds");
    EXPECT_EQ(Text(PERSISTENT_FILE_PATH::GetUppercaseExtension("Wood.DdS")), ".DDS");
}

TEST(PersistentFilePath, RebuildsInPlace)
{
    struct CASE
    {
        const char *Name;
        // The replace functions share this signature, which lets one loop drive them all: the
        // first text is changed in place, the second is the new part.
        void (*Replace)(PRIMITIVE_TEXT &, const PRIMITIVE_TEXT &);
        const char *Path;
        const char *Part;
        const char *Result;
    };
    // The new part brings its own punctuation: ".rec" its dot, "X\" its separator. Replacing the
    // extension of a path that has none appends it, and replacing a base name keeps the extension,
    // if there is one.
    const CASE case_table[] = {
        {"extension", PERSISTENT_FILE_PATH::ReplaceExtension, "REPLAY\\game.dat", ".rec", "REPLAY\\game.rec"},
        {"added extension", PERSISTENT_FILE_PATH::ReplaceExtension, "REPLAY\\game", ".rec",
         "REPLAY\\game.rec"},
        {"directory", PERSISTENT_FILE_PATH::ReplaceDirectoryPath, "A\\B\\c.txt", "X\\", "X\\c.txt"},
        {"file name", PERSISTENT_FILE_PATH::ReplaceFileName, "A\\B\\c.txt", "d.bin", "A\\B\\d.bin"},
        {"base name", PERSISTENT_FILE_PATH::ReplaceBaseName, "A\\B\\c.txt", "e", "A\\B\\e.txt"},
        {"base name without extension", PERSISTENT_FILE_PATH::ReplaceBaseName, "A\\c", "e", "A\\e"},
    };
    for (const CASE &test_case : case_table)
    {
        PRIMITIVE_TEXT path(test_case.Path);
        test_case.Replace(path, test_case.Part);
        EXPECT_EQ(Text(path), test_case.Result) << test_case.Name;
    }
}

TEST(PersistentFilePath, NormalizesLetterCase)
{
    struct CASE
    {
        const char *Path;
        bool ItRaisesDirectories;
        bool ItLowersNames;
        bool ItLowersExtensions;
        const char *Result;
    };
    // A cleared flag leaves its part as it was. A name without extension also depends on the
    // extension flag: with names lowered but extensions not, "README" stays as it is, while
    // "a.B.C" becomes "a.b.C". Directories are raised across both kinds of separator, and the
    // separators themselves are kept.
    const CASE case_table[] = {
        {"Textures\\Wood.DDS", true, true, true, "TEXTURES\\wood.dds"},
        {"Dir\\README", true, true, true, "DIR\\readme"},
        {"Dir\\README", true, true, false, "DIR\\README"},
        {"Dir\\README.TXT", true, false, true, "DIR\\README.txt"},
        {"a.B.C", false, true, false, "a.b.C"},
        {"dir.Ext\\NAME.Ext", true, false, false, "DIR.EXT\\NAME.Ext"},
        {"a/b\\C.D", true, true, true, "A/B\\c.d"},
    };
    for (const CASE &test_case : case_table)
    {
        PRIMITIVE_TEXT path(test_case.Path);
        PERSISTENT_FILE_PATH::NormalizeCase(path, test_case.ItRaisesDirectories, test_case.ItLowersNames,
                                            test_case.ItLowersExtensions);
        EXPECT_EQ(Text(path), test_case.Result) << test_case.Path;
    }
    // The logical form matches the result of all three flags set, as in the first row above.
    PRIMITIVE_TEXT path("Textures\\Wood.DDS");
    PERSISTENT_FILE_PATH::NormalizeLogicalCase(path);
    EXPECT_EQ(Text(path), "TEXTURES\\wood.dds");
}

TEST(PersistentFilePath, ChecksCharacterSets)
{
    struct CASE
    {
        const char *Path;
        bool ItIsValidDirectory;
        bool ItIsValidFile;
    };
    // Logical paths need uppercase directories, lowercase file names and "\" as separator; a
    // lowercase file name therefore fails as a directory. Physical paths may mix case, so
    // "C:\Data\File_1.TXT" passes both checks, but a space fails in either part. The empty path
    // passes both.
    const CASE case_table[] = {
        {"", true, true},
        {"COMMON\\PROFILES\\", true, true},
        {"COMMON\\Profiles\\", false, false},
        {"COMMON\\PROFILES\\a_1.txt", false, true},
        {"COMMON\\PROFILES\\A.txt", false, false},
        {"COMMON/PROFILES\\", false, false},
        {"C:\\Data\\", true, true},
        {"C:\\Data\\File_1.TXT", true, true},
        {"C:\\My Data\\a.txt", false, false},
        {"C:\\Data\\a b.txt", false, false},
        {".\\PC\\x.pak", true, true},
    };
    for (const CASE &test_case : case_table)
    {
        EXPECT_EQ(PERSISTENT_FILE_PATH::IsValidDirectoryPath(test_case.Path), test_case.ItIsValidDirectory)
            << test_case.Path;
        EXPECT_EQ(PERSISTENT_FILE_PATH::IsValidFilePath(test_case.Path), test_case.ItIsValidFile)
            << test_case.Path;
    }
}
