/*
 * Exercises mounting, look-up, opening, output, listing and whole-file reads of the persistent
 * system on small directory trees made for each test. Mounting a directory fills a table of
 * directory descriptors and a table of file descriptors. Look-ups of bare names go through the
 * file table first and then to remote directories, so mount order and enabled flags decide which
 * file is found. Failures leave a pending error, which the tests take and compare before going on,
 * so that the next step starts without one.
 */
#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_system_file.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file.h"

namespace
{
typedef PERSISTENT_SYSTEM_TEST PersistentSystem;

// Builds the string from the character count and not from a terminator, giving a value that gtest
// can compare and print.
std::string Text(const PRIMITIVE_TEXT &text)
{
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}

PERSISTENT_DIRECTORY_PATH Directory(const char *path)
{
    return PERSISTENT_DIRECTORY_PATH(path);
}
} // namespace

TEST_F(PersistentSystem, FirstAndLastMountsDecideWhichFileWins)
{
    Folder.WriteFile("a/same.txt", "a");
    Folder.WriteFile("b/same.txt", "b");
    Folder.WriteFile("c/same.txt", "c");
    // After the two paths the flags are: include subdirectories, mount first instead of last,
    // output, enabled, remote. The tests below differ from this call in one or more of them.
    System().MountInputDirectory("A\\", Folder.GetPhysicalPath("a\\"), false, true, false, true, false);
    System().MountInputDirectory("B\\", Folder.GetPhysicalPath("b\\"), false, true, false, true, false);
    EXPECT_EQ(ReadSystemText("same.txt"), "b") << "the latest First mount wins";
    System().MountInputDirectory("C\\", Folder.GetPhysicalPath("c\\"), false, false, false, true, false);
    EXPECT_EQ(ReadSystemText("same.txt"), "b") << "a Last mount comes after all";
    // The mount was "B\\" and the unmount says "b\\"; the directory is matched without regard to
    // case. Once A is gone as well, c is the one candidate left.
    System().UnmountDirectory(Directory("b\\"));
    System().UnmountDirectory(Directory("A\\"));
    EXPECT_EQ(ReadSystemText("same.txt"), "c") << "an unmount finds its directory in any case";
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(PersistentSystem, LookUpIgnoresTheDirectoryPartAndFindsLowerCaseNames)
{
    Folder.WriteFile("data/Sub/Mixed.TXT", "mixed");
    System().MountInputDirectory("Data\\", Folder.GetPhysicalPath("data\\"), true, true, false, true, false);
    ASSERT_FALSE(IsErrorPending());
    ASSERT_EQ(System().GetFileDescriptorCount(), 1);
    const PERSISTENT_FILE_DESCRIPTOR &descriptor = System().GetFileDescriptor(0);
    // Each part of a scanned path is stored in its own way: the logical directory in upper case,
    // the logical file name in lower case, and the physical name as it is on the disk.
    EXPECT_STREQ(descriptor.LogicalDirectory.GetNameCharacters(), "DATA\\SUB\\");
    EXPECT_STREQ(descriptor.LogicalFileName.GetNameCharacters(), "mixed.txt");
    EXPECT_STREQ(descriptor.PhysicalFileName.GetNameCharacters(), "Mixed.TXT");

    EXPECT_EQ(ReadSystemText("NOWHERE\\mixed.txt"), "mixed");
    EXPECT_TRUE(System().HasInputFile("mixed.txt"));
    EXPECT_FALSE(System().HasInputFile("Mixed.txt")) << "mounted names are lower case";
    EXPECT_EQ(ReadSystemText("Mixed.txt"), "<error: input file not found : Mixed.txt>");
    // The physical path uses the spelling on the disk, Sub and Mixed.TXT, although the look-up
    // used the lower-case name. An unknown name gives an empty text.
    EXPECT_EQ(Text(System().GetPhysicalFilePath("mixed.txt")),
              Text(Folder.GetPhysicalPath("data\\Sub\\Mixed.TXT")));
    EXPECT_EQ(Text(System().GetPhysicalFilePath("absent.txt")), "");

    // The search goes over all descriptors so that the test does not depend on where the scan put
    // the subdirectory.
    bool it_has_subdirectory = false;
    for (INT32 index = 0; index < System().GetDirectoryDescriptorCount(); ++index)
        it_has_subdirectory |=
            Text(System().GetDirectoryDescriptor(index).LogicalDirectory.GetText()) == "DATA\\SUB\\";
    EXPECT_TRUE(it_has_subdirectory) << "each scanned file's directory is mounted too";
}

TEST_F(PersistentSystem, ScansBreadthFirstWithFilesBeforeSubdirectories)
{
    // The deepest file is written first, so the expected order cannot come from the order of
    // creation.
    Folder.WriteFile("d/z/deep/x.txt", "deepest");
    Folder.WriteFile("d/a/x.txt", "in a");
    Folder.WriteFile("d/b.txt", "top");
    Folder.WriteFile("d/z/x.txt", "in z");
    // Mounted last and not first, so the file table can be read from the front in scan order.
    System().MountInputDirectory("D\\", Folder.GetPhysicalPath("d\\"), true, false, false, true, false);
    std::vector<std::string> order;
    for (INT32 index = 0; index < System().GetFileDescriptorCount(); ++index)
        order.push_back(Text(System().GetFileDescriptor(index).GetLogicalFilePath()));
    EXPECT_EQ(order,
              (std::vector<std::string>{"D\\b.txt", "D\\A\\x.txt", "D\\Z\\x.txt", "D\\Z\\DEEP\\x.txt"}));
    // Three files share this name. The first one in the table wins, which is D\A\x.txt, because A
    // is scanned before Z and DEEP comes a level later.
    EXPECT_EQ(ReadSystemText("x.txt"), "in a");
}

TEST_F(PersistentSystem, DisabledDirectoriesHideTheirFiles)
{
    Folder.WriteFile("only/alone.txt", "alone");
    System().MountInputDirectory("ONLY\\", Folder.GetPhysicalPath("only\\"), false, true, false, true, false);
    EXPECT_TRUE(System().HasInputFile("alone.txt"));
    System().DisableInputDirectory(Directory("ONLY\\"));
    EXPECT_FALSE(System().HasInputFile("alone.txt"));
    System().EnableInputDirectory(Directory("ONLY\\"));
    EXPECT_TRUE(System().HasInputFile("alone.txt"));
    // A single file is disabled by its logical path while its directory stays enabled.
    System().DisableInputFile(PERSISTENT_FILE_PATH("ONLY\\alone.txt"));
    EXPECT_FALSE(System().HasInputFile("alone.txt"));

    // The same physical directory is mounted again under another logical name. The first copy of
    // the file is still disabled and the new one is added disabled, so neither is found.
    System().MountInputDirectory("HIDDEN\\", Folder.GetPhysicalPath("only\\"), false, true, false, false,
                                 false);
    EXPECT_FALSE(System().HasInputFile("alone.txt")) << "a disabled mount adds disabled files";
}

TEST_F(PersistentSystem, RemoteDirectoriesAreProbedLastEvenWhenDisabled)
{
    Folder.WriteFile("remote/far.txt", "remote");
    Folder.WriteFile("local/far.txt", "local");
    // Gives drive R a root in the test folder, so that the remote path "<R>:\\" leads to real
    // files.
    ASSERT_TRUE(SetHostDriveRoot('R', Folder.GetPosixPath("remote").c_str()));
    System().MountInputDirectory("FAR\\", "<R>:\\", false, true, false, false, true);
    EXPECT_TRUE(System().HasInputFile("far.txt"))
        << "the enabled flag of a remote directory is not consulted";
    PERSISTENT_FILE_REF file = System().OpenInputFile("far.txt");
    ASSERT_FALSE(file.IsNull());
    EXPECT_EQ(file->GetMetaType(), PERSISTENT_REMOTE_FILE::GetStaticMetaType());
    EXPECT_EQ(Text(file->GetPhysicalFilePath()), "<R>:\\far.txt");
    // This mount is a Last mount, made after the remote one, and still wins: position among the
    // mounts does not matter between local files and remote directories.
    System().MountInputDirectory("LOCAL\\", Folder.GetPhysicalPath("local\\"), false, false, false, true,
                                 false);
    EXPECT_EQ(ReadSystemText("far.txt"), "local") << "the file table comes before remote directories";
    EXPECT_FALSE(System().HasInputFile("missing.txt"));
    EXPECT_TRUE(System().HasInputFile("<Q>:\\never\\there.txt")) << "a remote path is present untested";
    // Takes the drive root away again, as it was set outside the system and the test folder.
    SetHostDriveRoot('R', nullptr);
}

TEST_F(PersistentSystem, MountErrorsKeepWhatTheyShould)
{
    Folder.WriteFile("m/one.txt", "1");
    System().MountInputDirectory("M\\", Folder.GetPhysicalPath("m\\"), false, true, false, true, false);
    const INT32 directory_count = System().GetDirectoryDescriptorCount();
    // "m\\" and "M\\" count as the same logical directory. The error repeats the spelling that was
    // passed in, and no second descriptor is added.
    System().MountInputDirectory("m\\", Folder.GetPhysicalPath("m\\"), false, true, false, true, false);
    EXPECT_EQ(TakePendingErrorMessage(), "logical directory already mounted : m\\");
    EXPECT_EQ(System().GetDirectoryDescriptorCount(), directory_count);

    const PRIMITIVE_TEXT missing = Folder.GetPhysicalPath("missing\\");
    System().MountInputDirectory("GONE\\", missing, false, true, false, true, false);
    EXPECT_EQ(TakePendingErrorMessage(), "physical input directory path not found : " + Text(missing));
    EXPECT_EQ(System().GetDirectoryDescriptorCount(), directory_count + 1) << "its descriptor stays";
    // The one file is one.txt from the first mount; neither failed mount added another.
    EXPECT_EQ(System().GetFileDescriptorCount(), 1);

    // The name collides with the file that the directory mount above already added, even though
    // that one was mounted as part of a directory.
    System().MountInputFile("one.txt", Folder.GetPhysicalPath("m\\one.txt"), true, true);
    EXPECT_EQ(TakePendingErrorMessage(), "logical file already mounted : one.txt");
    // The message shows the bare name completed to ".\\absent.pak", so a relative archive name is
    // resolved before the file is looked for.
    System().MountInputArchive("absent.pak", true, true, false, false, "");
    EXPECT_EQ(TakePendingErrorMessage(), "physical archive file path not found : .\\absent.pak");
}

TEST_F(PersistentSystem, OpensTheRightFileObjects)
{
    Folder.WriteFile("single/Name.txt", "single file");
    System().MountInputFile("SOLO\\name.txt", Folder.GetPhysicalPath("single\\Name.txt"), true, true);
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(ReadSystemText("name.txt"), "single file");
    PERSISTENT_FILE_REF file = System().OpenInputFile("name.txt");
    EXPECT_EQ(file->GetMetaType(), PERSISTENT_SYSTEM_FILE::GetStaticMetaType());

    // A physical path goes past the mounted names. The byte count is the length of "single file",
    // 6 + 1 + 4 = 11.
    file = System().OpenInputFile(Folder.GetPhysicalPath("single\\Name.txt"));
    EXPECT_EQ(file->GetPhysicalByteCount(), 11) << "a physical path covers the whole file";

    const PRIMITIVE_TEXT missing = Folder.GetPhysicalPath("single\\none.txt");
    file = System().OpenInputFile(missing);
    EXPECT_FALSE(file.IsNull()) << "a missing physical file still gives its object";
    EXPECT_EQ(TakePendingErrorMessage(), "could not open input file : " + Text(missing));

    // A logical name that is not found gives a null reference, unlike the missing physical path
    // above, which gives an object. A caller that tests for null alone would miss the second kind
    // of failure, so the pending error has to be checked too.
    file = System().OpenInputFile("none.txt");
    EXPECT_TRUE(file.IsNull());
    EXPECT_EQ(TakePendingErrorMessage(), "input file not found : none.txt");
}

TEST_F(PersistentSystem, OutputPathsGoBelowTheEnabledOutputDirectory)
{
    // The directory does not exist yet. An input mount would report it as missing, but the output
    // flag makes the mount create it.
    System().MountInputDirectory("SAVE\\", Folder.GetPhysicalPath("save\\"), false, true, true, true, false);
    ASSERT_FALSE(IsErrorPending());
    EXPECT_TRUE(std::filesystem::is_directory(Folder.GetPosixPath("save"))) << "an output mount creates it";
    const std::string output_path = Text(System().GetOutputFilePath("profile0.sav"));
    EXPECT_EQ(output_path, Text(Folder.GetPhysicalPath("save\\profile0.sav")));

    PERSISTENT_FILE_REF file = System().OpenOutputFile("profile0.sav");
    // OpenOutputFile gives the file object; the file itself is opened for writing by this separate
    // call. It is closed before the read below.
    file->OpenBinaryOutput();
    file->WriteText(PRIMITIVE_TEXT("saved"));
    file->Close();
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(ReadSystemText("profile0.sav"), "saved") << "an output file can be read back";

    System().RemoveFile("profile0.sav");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("save/profile0.sav")));
    System().RemoveFile("profile0.sav");
    EXPECT_EQ(TakePendingErrorMessage(), "removed file not found : profile0.sav");

    System().DisableOutputDirectory(Directory("SAVE\\"));
    EXPECT_EQ(Text(System().GetOutputFilePath("profile1.sav")), "");
    EXPECT_EQ(TakePendingErrorMessage(), "no enabled directory for output file : profile1.sav");
    // Without an enabled output directory this call still returns an object and raises nothing.
    // The failure appears when the file is opened, and the message ends after the colon because
    // the path is empty.
    file = System().OpenOutputFile("profile1.sav");
    EXPECT_FALSE(IsErrorPending());
    file->OpenBinaryOutput();
    EXPECT_EQ(TakePendingErrorMessage(), "could not open output file : ");
}

TEST_F(PersistentSystem, ListsFileNamesOnly)
{
    Folder.WriteFile("list/b.txt", "");
    Folder.WriteFile("list/a.txt", "");
    Folder.WriteFile("list/sub/c.txt", "");
    System().MountInputDirectory("LIST\\", Folder.GetPhysicalPath("list\\"), true, true, false, true, false);
    PERSISTENT_FILE_PATH_ARRAY names;
    // A leftover item shows that the call replaces the array's content: two names are expected
    // afterwards, not three.
    names.AppendPath("stale");
    System().GetInputFilePathArray(names, "LIST\\", false);
    ASSERT_EQ(names.GetItemCount(), 2);
    EXPECT_EQ(Text(names[0]), "a.txt");
    EXPECT_EQ(Text(names[1]), "b.txt");
    // The last argument includes subdirectories, which adds c.txt after the names of the directory
    // itself, without its path.
    System().GetInputFilePathArray(names, "LIST\\", true);
    ASSERT_EQ(names.GetItemCount(), 3);
    EXPECT_EQ(Text(names[2]), "c.txt");
    // The plural form removes the subdirectory's descriptor along with that of LIST, so both
    // tables end up empty.
    System().UnmountDirectories(Directory("LIST\\"));
    EXPECT_EQ(System().GetFileDescriptorCount(), 0);
    EXPECT_EQ(System().GetDirectoryDescriptorCount(), 0);
}

TEST_F(PersistentSystem, WholeFileReadsLeaveNoErrorPending)
{
    // The same four bytes serve both kinds of read: as text the carriage return is dropped and
    // "a\nb" remains, while the binary read returns all 4.
    Folder.WriteFile("w/text.txt", "a\r\nb");
    System().MountInputDirectory("W\\", Folder.GetPhysicalPath("w\\"), false, true, false, true, false);
    PRIMITIVE_TEXT text;
    EXPECT_TRUE(System().ReadTextFile(text, "text.txt"));
    EXPECT_EQ(Text(text), "a\nb");
    PRIMITIVE_UINT8_ARRAY bytes;
    EXPECT_TRUE(System().ReadBinaryFile(bytes, "text.txt"));
    EXPECT_EQ(bytes.GetItemCount(), 4);
    // A missing file is reported by the return value alone. No error stays pending, and the text
    // keeps what the earlier read put there.
    EXPECT_FALSE(System().ReadTextFile(text, "absent.txt"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Text(text), "a\nb");
}
