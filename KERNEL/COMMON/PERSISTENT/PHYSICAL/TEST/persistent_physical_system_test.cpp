/*
 * These tests run the physical file system layer against real files in a test folder and compare
 * its answers with what the standard library sees on disk. Backslash paths go to the tested calls,
 * while setup and checks mostly use relative or POSIX paths of the same folder. Some tests change
 * state that outlives a single call, such as the flattening state, the pending error, drive roots
 * and the working directory, so it must be put back before the next test. The later tests cover
 * whole-file reads and writes, their reports on failure, and saving a reflected object.
 */
#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
typedef PERSISTENT_PHYSICAL_SYSTEM SYSTEM;

// The length is passed explicitly, so a zero character inside the text would not cut the
// comparison short.
std::string Text(const PRIMITIVE_TEXT &text)
{
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}

// A reflected object with two persistent attributes.
class TEST_SAVED_RECORD : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // An attribute ties a name to a field's offset and type, so the type given must match the
        // declared field. The last argument marks the field as persistent, which the object round
        // trip below relies on.
        type.AddAttribute("Score", META_FIELD_OFFSET(TEST_SAVED_RECORD, Score), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Name", META_FIELD_OFFSET(TEST_SAVED_RECORD, Name),
                          PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    }

    INT32 Score = 0;
    PRIMITIVE_TEXT Name;
};

META_DEFINE_CLASS_BUILDER(TEST_SAVED_RECORD)

void TEST_SAVED_RECORD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_SAVED_RECORD", sizeof(TEST_SAVED_RECORD),
                        META_OBJECT::GetStaticMetaType());
}

class PersistentPhysicalSystemTest : public testing::Test
{
protected:
    PersistentPhysicalSystemTest() = default;
    // The flattening state and the pending error do not belong to the fixture object, so they
    // would carry over into the next test. Resetting them here also covers a test that an ASSERT
    // ended early.
    ~PersistentPhysicalSystemTest() override
    {
        PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE_None, nullptr);
        ClearPendingError();
    }
    // With no argument this gives the path of the test folder itself.
    PRIMITIVE_TEXT Path(const std::string &relative_path = "") const
    {
        return Folder.GetPhysicalPath(relative_path);
    }
    // Sets the file's last-write time to a fixed local day at the seconds given.
    void SetWriteTime(const std::string &relative_path, double second_count)
    {
        // The base is 48 hours ago cut down to a whole hour, so offsets of up to 48 hours stay in
        // the past. Going through a duration of double seconds keeps the fraction: whole seconds
        // would make 7.25 and 7.75 the same time.
        const auto time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
        const auto day = std::chrono::floor<std::chrono::hours>(time);
        std::filesystem::last_write_time(
            Folder.GetPosixPath(relative_path),
            day + std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                      std::chrono::duration<double>(second_count)));
    }

    PERSISTENT_TEST_FOLDER Folder;
    // The diagnostics so far, each as "source:line|text".
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> reports;
        for (const TEST_DIAGNOSTIC &diagnostic : Diagnostics.GetDiagnostics())
            reports.push_back(diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line) + "|" +
                              diagnostic.Text);
        return reports;
    }

    TEST_DIAGNOSTICS Diagnostics;
};

TEST_F(PersistentPhysicalSystemTest, FilesAndDirectoriesAreTestedCopiedMovedAndDeleted)
{
    Folder.WriteFile("Data/a.txt", "first");
    Folder.WriteFile("Data/b.txt", "second");
    // Names are found whatever their case, and a directory does not count as a file nor a file as
    // a directory.
    EXPECT_TRUE(SYSTEM::HasFile(Path("DATA\\A.TXT")));
    EXPECT_FALSE(SYSTEM::HasFile(Path("Data")));
    EXPECT_TRUE(SYSTEM::HasDirectory(Path("data")));
    EXPECT_FALSE(SYSTEM::HasDirectory(Path("Data\\a.txt")));

    // A copy overwrites an existing target, unlike the move below. A missing source or a directory
    // as source is refused.
    EXPECT_TRUE(SYSTEM::CopyFile(Path("Data\\a.txt"), Path("Data\\b.txt")));
    EXPECT_EQ(Folder.ReadFile("Data/b.txt"), "first");
    EXPECT_FALSE(SYSTEM::CopyFile(Path("Data\\none.txt"), Path("Data\\c.txt")));
    EXPECT_FALSE(SYSTEM::CopyFile(Path("Data"), Path("Copy")));

    // The copy left "first" in both files. Different contents are needed again to show that the
    // refused move did not touch its target.
    Folder.WriteFile("Data/b.txt", "second");
    EXPECT_FALSE(SYSTEM::MoveFile(Path("Data\\a.txt"), Path("Data\\b.txt")));
    EXPECT_EQ(Folder.ReadFile("Data/b.txt"), "second");
    EXPECT_TRUE(SYSTEM::MoveFile(Path("Data\\a.txt"), Path("Data\\c.txt")));
    EXPECT_FALSE(SYSTEM::HasFile(Path("Data\\a.txt")));
    EXPECT_EQ(Folder.ReadFile("Data/c.txt"), "first");
    EXPECT_FALSE(SYSTEM::MoveFile(Path("Data"), Path("Moved")));

    EXPECT_FALSE(SYSTEM::DeleteFile(Path("Data")));
    EXPECT_FALSE(SYSTEM::DeleteFile(Path("Data\\none.txt")));
    EXPECT_TRUE(SYSTEM::DeleteFile(Path("Data\\c.txt")));
    EXPECT_FALSE(SYSTEM::HasFile(Path("Data\\c.txt")));

    // Data now holds only b.txt and Other is empty. The move is refused even so, although a plain
    // POSIX rename would replace an empty directory.
    std::filesystem::create_directory(Folder.GetPosixPath("Other"));
    EXPECT_FALSE(SYSTEM::MoveDirectory(Path("Data"), Path("Other")));
    EXPECT_FALSE(SYSTEM::MoveDirectory(Path("Data\\b.txt"), Path("Moved")));
    EXPECT_TRUE(SYSTEM::MoveDirectory(Path("Data"), Path("Moved")));
    EXPECT_EQ(Folder.ReadFile("Moved/b.txt"), "second");

    // Moved still holds b.txt, so it cannot be removed. Only an empty directory goes, and a file
    // is refused.
    EXPECT_FALSE(SYSTEM::RemoveDirectory(Path("Moved")));
    EXPECT_FALSE(SYSTEM::RemoveDirectory(Path("Moved\\b.txt")));
    EXPECT_TRUE(SYSTEM::RemoveDirectory(Path("Other")));
    EXPECT_FALSE(SYSTEM::HasDirectory(Path("Other")));
}

TEST_F(PersistentPhysicalSystemTest, DirectoryPathsAreCreatedUpToTheirLastSeparator)
{
    EXPECT_TRUE(SYSTEM::CreateDirectoryPath(Path("One\\Two\\")));
    EXPECT_TRUE(SYSTEM::HasDirectory(Path("One\\Two")));
    // Without a trailing separator the last name is not created.
    EXPECT_FALSE(SYSTEM::CreateDirectoryPath(Path("A\\B\\C")));
    // The call returned false because C is missing, but the levels before the last separator were
    // created all the same.
    EXPECT_TRUE(SYSTEM::HasDirectory(Path("A\\B")));
    EXPECT_FALSE(SYSTEM::HasDirectory(Path("A\\B\\C")));
    // B exists by now, so the missing trailing separator does no harm and the call succeeds.
    EXPECT_TRUE(SYSTEM::CreateDirectoryPath(Path("A\\B")));
    // A file in the way stops the creation.
    Folder.WriteFile("File", "x");
    EXPECT_FALSE(SYSTEM::CreateDirectoryPath(Path("File\\Below\\")));
}

TEST_F(PersistentPhysicalSystemTest, FileTimesCompareToTheFractionOfASecond)
{
    Folder.WriteFile("early.txt", "e");
    Folder.WriteFile("late.txt", "l");
    // The two times lie half a second apart within the same second, so a comparison in whole
    // seconds would find them equal.
    SetWriteTime("early.txt", 3600.0 * 10 + 7.25);
    SetWriteTime("late.txt", 3600.0 * 10 + 7.75);

    PRIMITIVE_DATE date;
    PRIMITIVE_TIME time_of_day;
    ASSERT_TRUE(SYSTEM::GetFileDateTime(date, time_of_day, Path("early.txt")));
    EXPECT_GT(date.Year, 2000);
    // A missing file and a directory both fail, so a caller must check the result before using the
    // date and time.
    EXPECT_FALSE(SYSTEM::GetFileDateTime(date, time_of_day, Path("none.txt")));
    EXPECT_FALSE(SYSTEM::GetFileDateTime(date, time_of_day, Path()));

    EXPECT_TRUE(SYSTEM::IsFileOlder(Path("early.txt"), Path("late.txt")));
    EXPECT_FALSE(SYSTEM::IsFileOlder(Path("late.txt"), Path("early.txt")));
    EXPECT_TRUE(SYSTEM::IsFileNewer(Path("late.txt"), Path("early.txt")));
    // Both comparisons are strict: a file is neither older nor newer than itself. A missing file
    // gives false, not an infinitely old time.
    EXPECT_FALSE(SYSTEM::IsFileOlder(Path("early.txt"), Path("early.txt")));
    EXPECT_FALSE(SYSTEM::IsFileNewer(Path("early.txt"), Path("early.txt")));
    EXPECT_FALSE(SYSTEM::IsFileOlder(Path("none.txt"), Path("late.txt")));

    REAL64 early_time = 0.0, late_time = 0.0, missing_time = 0.0;
    ASSERT_TRUE(SYSTEM::GetFileTime(early_time, Path("early.txt")));
    ASSERT_TRUE(SYSTEM::GetFileTime(late_time, Path("late.txt")));
    EXPECT_LT(early_time, late_time);
    // A failed call still writes its output: missing_time goes from 0.0 to 19700101.0.
    EXPECT_FALSE(SYSTEM::GetFileTime(missing_time, Path("none.txt")));
    EXPECT_EQ(missing_time, 19700101.0);
    EXPECT_TRUE(SYSTEM::IsFileOlderThan(Path("early.txt"), late_time));
    // The limit itself does not count as older, since the time compared is the file's own.
    EXPECT_FALSE(SYSTEM::IsFileOlderThan(Path("late.txt"), late_time));
    EXPECT_TRUE(SYSTEM::IsFileNewerThan(Path("late.txt"), early_time));
    // The fallback time 19700101.0 is greater than 0.0, so a bare comparison would call the
    // missing file newer. The false result shows that absence is handled apart.
    EXPECT_FALSE(SYSTEM::IsFileNewerThan(Path("none.txt"), 0.0));

    // The first path is the file to bring up to date and the second the one it depends on. An
    // update is due when the first is missing or older.
    EXPECT_TRUE(SYSTEM::NeedsUpdate(Path("none.txt"), Path("late.txt")));
    EXPECT_TRUE(SYSTEM::NeedsUpdate(Path("early.txt"), Path("late.txt")));
    EXPECT_FALSE(SYSTEM::NeedsUpdate(Path("late.txt"), Path("early.txt")));
}

TEST_F(PersistentPhysicalSystemTest, CurrentAndApplicationDirectoriesEndWithASeparator)
{
    // The working directory belongs to the whole process, so it is kept here and restored below,
    // before the test folder goes out of use.
    PRIMITIVE_TEXT old_directory;
    ASSERT_TRUE(SYSTEM::GetCurrentDirectoryPath(old_directory));
    EXPECT_TRUE(old_directory.HasSuffixCharacters("\\"));
    ASSERT_TRUE(SYSTEM::SetCurrentDirectoryPath(Path()));
    PRIMITIVE_TEXT directory;
    ASSERT_TRUE(SYSTEM::GetCurrentDirectoryPath(directory));
    const std::string folder_name = Folder.GetPosixPath().filename().string();
    // The leading backslash in the suffix makes the whole folder name match, not just the end of a
    // longer name.
    EXPECT_TRUE(directory.HasSuffixCharacters(("\\" + folder_name + "\\").c_str())) << Text(directory);
    EXPECT_TRUE(SYSTEM::HasDirectory(directory));
    EXPECT_FALSE(SYSTEM::SetCurrentDirectoryPath(".\\none"));
    ASSERT_TRUE(SYSTEM::SetCurrentDirectoryPath(old_directory));

    // A drive holds the program's folder whatever the working folder.
    const std::string program_folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    // The application path can only be expressed through a drive that contains it, so P is mapped
    // to the folder of the running executable. The check below expects that executable to be
    // called kernel_tests.
    ASSERT_TRUE(SetHostDriveRoot('P', program_folder.c_str()));
    PRIMITIVE_TEXT application_directory;
    SYSTEM::GetApplicationDirectoryPath(application_directory);
    // The lookup needs the P drive, so its result is stored before the drive is unmapped.
    const bool it_holds_the_program =
        SYSTEM::HasFile(PRIMITIVE_TEXT::AddCharactersAfter(application_directory, "kernel_tests"));
    SetHostDriveRoot('P', nullptr);
    EXPECT_TRUE(application_directory.HasSuffixCharacters("\\")) << Text(application_directory);
    EXPECT_TRUE(it_holds_the_program) << Text(application_directory);
}

TEST_F(PersistentPhysicalSystemTest, PathsAndRemoteDrives)
{
    PRIMITIVE_TEXT physical_path("kept");
    SYSTEM::FindPhysicalPath(physical_path, "C:\\x");
    EXPECT_EQ(Text(physical_path), "C:\\x");
    // A path without a drive leaves the output as it was, so it still holds C:\x from the call
    // before.
    SYSTEM::FindPhysicalPath(physical_path, "LOGICAL\\y");
    EXPECT_EQ(Text(physical_path), "C:\\x");

    EXPECT_TRUE(SYSTEM::IsRemoteDriveName("dummy"));
    // The drive name is compared with its case, unlike file names.
    EXPECT_FALSE(SYSTEM::IsRemoteDriveName("Dummy"));
    EXPECT_FALSE(SYSTEM::IsRemoteDriveName(""));

    Folder.WriteFile("drive/Data/a.bin", "a");
    // The form with angle brackets and the plain drive letter reach the same root. The mapping is
    // not tied to the fixture, so the test removes it itself.
    SetHostDriveRoot('Q', Folder.GetPosixPath("drive").c_str());
    EXPECT_TRUE(SYSTEM::HasRemoteFile("<Q>:\\data\\A.BIN"));
    EXPECT_FALSE(SYSTEM::HasRemoteFile("<Q>:\\data"));
    EXPECT_TRUE(SYSTEM::HasRemoteFile("Q:\\Data\\a.bin"));
    SetHostDriveRoot('Q', nullptr);
}

TEST_F(PersistentPhysicalSystemTest, ReplayingTakesEveryFileForPresent)
{
    Folder.WriteFile("record.bin", "");
    PERSISTENT_PHYSICAL_FILE *record_file = new PERSISTENT_PHYSICAL_FILE();
    // While replaying, a file that is not on disk is reported as present and nothing needs an
    // update, whereas outside replay a missing first file does. Directories are still looked up
    // for real.
    PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE_Replaying, record_file);
    record_file->OpenBinaryInput(Path("record.bin"));
    EXPECT_TRUE(SYSTEM::HasFile(Path("none.txt")));
    EXPECT_FALSE(SYSTEM::NeedsUpdate(Path("none.txt"), Path("other.txt")));
    EXPECT_FALSE(SYSTEM::HasDirectory(Path("none")));
    // Back in the normal state, the same missing file is reported as absent again.
    PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE_None, nullptr);
    EXPECT_FALSE(SYSTEM::HasFile(Path("none.txt")));
}

TEST_F(PersistentPhysicalSystemTest, WholeTextsAndBytesRoundTrip)
{
    // Reading turns CR LF into a single line feed and writing does the reverse, so texts in memory
    // hold only line feeds.
    Folder.WriteFile("in.txt", "one\r\ntwo\r\n");
    PRIMITIVE_TEXT text;
    ASSERT_TRUE(PhysicalReadText(text, Path("in.txt")));
    EXPECT_EQ(Text(text), "one\ntwo\n");

    ASSERT_TRUE(PhysicalWriteText("a\nb", Path("out.txt")));
    EXPECT_EQ(Folder.ReadFile("out.txt"), "a\r\nb");
    // A shorter text replaces a longer file whole.
    Folder.WriteFile("long.txt", std::string(50, 'x'));
    // The upper-case name must land in the existing long.txt, not in a second file. None of the 50
    // old characters may remain after the 5 new ones.
    ASSERT_TRUE(PhysicalWriteText("short", Path("LONG.TXT")));
    EXPECT_EQ(Folder.ReadFile("long.txt"), "short");

    PRIMITIVE_UINT8_ARRAY bytes;
    // The values 13 and 10 are the CR LF pair that text mode would convert. All four bytes must
    // come back, which shows that byte files are not translated.
    const UINT8 values[4] = {0, 13, 10, 255};
    bytes.SetItems(values, 4);
    ASSERT_TRUE(PhysicalWriteBytes(bytes, Path("out.bin")));
    PRIMITIVE_UINT8_ARRAY read_bytes;
    ASSERT_TRUE(PhysicalReadBytes(read_bytes, Path("out.bin")));
    ASSERT_EQ(read_bytes.GetItemCount(), 4);
    EXPECT_EQ(read_bytes[1], 13);
    EXPECT_EQ(read_bytes[3], 255);
    // An empty array still makes a file, of zero bytes. It is the fifth one counted below, with
    // in.txt, out.txt, long.txt and out.bin.
    ASSERT_TRUE(PhysicalWriteBytes(PRIMITIVE_UINT8_ARRAY(), Path("empty.bin")));
    EXPECT_TRUE(std::filesystem::exists(Folder.GetPosixPath("empty.bin")));
    EXPECT_EQ(Folder.ReadFile("empty.bin"), "");
    // Only the written files remain: no temporary file is left beside them.
    EXPECT_EQ(Folder.GetEntryCount(), 5);

    PERSISTENT_PHYSICAL_FILE file;
    PRIMITIVE_TEXT file_text;
    EXPECT_TRUE(file.ReadTextFile(file_text, Path("in.txt")));
    EXPECT_EQ(Text(file_text), "one\ntwo\n");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PersistentPhysicalSystemTest, FailedReadsAndWritesAreReportedAndLeaveNoErrorNorPartialFile)
{
    PRIMITIVE_UINT8_ARRAY bytes;
    // Three items are put in first to show that a failed read empties the array and does not leave
    // old contents. The stale text below serves the same purpose.
    bytes.SetItemCount(3);
    EXPECT_FALSE(PhysicalReadBytes(bytes, Path("missing.bin")));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(bytes.GetItemCount(), 0);
    PRIMITIVE_TEXT text("stale");
    EXPECT_FALSE(PhysicalReadText(text, Path("missing.txt")));
    EXPECT_EQ(Text(text), "");
    PERSISTENT_PHYSICAL_FILE file;
    EXPECT_FALSE(file.ReadTextFile(text, Path("missing.txt")));
    // Each of the three failed reads makes one report. The second is checked in full, including
    // its source position, so moving the reporting code means changing the expected string.
    ASSERT_EQ(Reports().size(), 3u);
    EXPECT_EQ(Reports()[1],
              "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system:208|could not read file " +
                  Text(Path("missing.txt")));

    // A target that cannot be replaced keeps what it is.
    std::filesystem::create_directory(Folder.GetPosixPath("Folder"));
    // One target is a directory and the other lies in a folder that does not exist and is not
    // created. The entry count of one shows that neither attempt left a temporary file behind.
    EXPECT_FALSE(PhysicalWriteText("x", Path("Folder")));
    EXPECT_FALSE(PhysicalWriteText("x", Path("none\\out.txt")));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_TRUE(std::filesystem::is_directory(Folder.GetPosixPath("Folder")));
    EXPECT_EQ(Folder.GetEntryCount(), 1);
    // The two failed writes bring the total from three to five, so index 4 is the last of them.
    ASSERT_EQ(Reports().size(), 5u);
    EXPECT_NE(Reports()[4].find("|could not write file " + Text(Path("none\\out.txt"))), std::string::npos);

    // Nothing is done while an error is pending, and the error stays.
    RAISE_ERROR(PRIMITIVE_ERROR, "earlier");
    // This path could be written in the normal case, so the failure comes from the pending error
    // alone. The missing out.txt below confirms that the write never started.
    EXPECT_FALSE(PhysicalWriteText("x", Path("out.txt")));
    EXPECT_FALSE(PhysicalReadText(text, Path("out.txt")));
    EXPECT_EQ(TakePendingErrorMessage(), "earlier");
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("out.txt")));
}

TEST_F(PersistentPhysicalSystemTest, UnchangedTextKeepsTheFileAsItIs)
{
    // The file does not exist yet, which counts as changed, so it is written.
    ASSERT_TRUE(PhysicalWriteTextIfChanged("a\nb", Path("same.txt")));
    EXPECT_EQ(Folder.ReadFile("same.txt"), "a\r\nb");
    // The time is moved into the past so that a rewrite would show. It is then read back from
    // disk, so rounding by the file system cannot upset the comparison.
    SetWriteTime("same.txt", 100.0);
    const auto old_time = std::filesystem::last_write_time(Folder.GetPosixPath("same.txt"));
    // The file holds CR LF where the text has a line feed, so the two must be compared with line
    // ends converted. Otherwise the file would be rewritten each time.
    ASSERT_TRUE(PhysicalWriteTextIfChanged("a\nb", Path("same.txt")));
    EXPECT_EQ(std::filesystem::last_write_time(Folder.GetPosixPath("same.txt")), old_time);
    ASSERT_TRUE(PhysicalWriteTextIfChanged("a\nc", Path("same.txt")));
    EXPECT_EQ(Folder.ReadFile("same.txt"), "a\r\nc");
    EXPECT_NE(std::filesystem::last_write_time(Folder.GetPosixPath("same.txt")), old_time);
}

TEST_F(PersistentPhysicalSystemTest, ObjectsRoundTripThroughMetaFiles)
{
    TEST_SAVED_RECORD record;
    record.Score = 42;
    record.Name = "ippon";
    ASSERT_TRUE(PhysicalWriteObject(record, Path("record.bin")));
    // The file opens with a header whose text starts after the first 4 bytes and is 28 characters
    // long.
    EXPECT_EQ(Folder.ReadFile("record.bin").substr(4, 28), "Quillmarsh Softworks Limited");

    // The new record starts with a score of 0 and an empty name, so 42 and the saved name can only
    // come from the file.
    TEST_SAVED_RECORD read_record;
    ASSERT_TRUE(PhysicalReadObject(read_record, Path("record.bin")));
    EXPECT_EQ(read_record.Score, 42);
    EXPECT_EQ(Text(read_record.Name), "ippon");

    Folder.WriteFile("plain.bin", "no header here, only text");
    // A file without the expected header is refused, and the failure leaves no error pending for
    // later calls.
    EXPECT_FALSE(PhysicalReadObject(read_record, Path("plain.bin")));
    EXPECT_FALSE(IsErrorPending());
}
} // namespace
