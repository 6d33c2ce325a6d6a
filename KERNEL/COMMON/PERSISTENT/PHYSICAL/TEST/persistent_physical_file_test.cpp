/*
 * Checks physical files, and the byte-range and remote files derived from them, against real files
 * in a test folder. The tests cover text conversion and line reads, failures of opening, reading
 * and writing, the cut of output at its close, and the close on release. Raised errors stay
 * pending until their message is taken; the tests take it to compare it and to clear the way for
 * the next step, and the fixture clears what is left. The last test reaches a file's location
 * through its reflected type.
 */
#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_system_file.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char *const PHYSICAL_FILE_SOURCE =
    "kernel\\common\\persistent\\physical\\file\\persistent_physical_file_pc_xbox";

std::string Text(const PRIMITIVE_TEXT &text)
{
    // Built from the count rather than up to a terminator, so the whole text takes part in a
    // comparison.
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}

class PersistentPhysicalFileTest : public testing::Test
{
protected:
    ~PersistentPhysicalFileTest() override { ClearPendingError(); }

    PERSISTENT_TEST_FOLDER Folder;
};

TEST_F(PersistentPhysicalFileTest, TextDropsCarriageReturnsAndWritesThemBeforeLineFeeds)
{
    // The final carriage return has no line feed after it, yet it is dropped like the others.
    Folder.WriteFile("in.txt", "a\r\nb\r");
    PERSISTENT_PHYSICAL_FILE input;
    input.OpenBinaryInput(Folder.GetPhysicalPath("in.txt"));
    // Filled beforehand to show that ReadText replaces the text and does not append to it.
    PRIMITIVE_TEXT text("stale");
    input.ReadText(text);
    input.Close();
    EXPECT_EQ(Text(text), "a\nb");

    PERSISTENT_PHYSICAL_FILE output;
    output.OpenBinaryOutput(Folder.GetPhysicalPath("out.txt"));
    // Writes seven bytes. The text that follows grows to four with its added carriage return and
    // covers the first four of them, so the last three stay and the file keeps its seven bytes.
    output.WriteCharacters("xyz-xyz");
    output.WriteText("a\nb");
    output.Close();
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    // WriteText starts at index 0; the close cuts the file at the stream's byte count.
    EXPECT_EQ(Folder.ReadFile("out.txt"), "a\r\nbxyz");

    PERSISTENT_PHYSICAL_FILE lines;
    lines.OpenBinaryOutput(Folder.GetPhysicalPath("lines.txt"));
    // WriteCharacters leaves the line feed as it is. WriteLines goes on from the current index,
    // unlike WriteText, and puts a carriage return before each line feed.
    lines.WriteCharacters("x\n");
    lines.WriteLines("1\n2\n");
    lines.Close();
    EXPECT_EQ(Folder.ReadFile("lines.txt"), "x\n1\r\n2\r\n");
}

TEST_F(PersistentPhysicalFileTest, LinesArriveWholeWithOrWithoutTheirLineFeed)
{
    const std::string long_line(3000, 'q');
    Folder.WriteFile("lines.txt", "ab\r\ncd\n" + long_line + "\r\n\nlast\r");
    PERSISTENT_PHYSICAL_FILE file;
    file.OpenBinaryInput(Folder.GetPhysicalPath("lines.txt"));
    PRIMITIVE_TEXT line;
    // The flag true drops the line feed from the text, false keeps it.
    file.ReadLine(line, true);
    EXPECT_EQ(Text(line), "ab");
    // The line is two characters long but took four bytes, as its carriage return and line feed
    // are passed too.
    EXPECT_EQ(file.GetByteIndex(), 4);
    file.ReadLine(line, false);
    EXPECT_EQ(Text(line), "cd\n");
    file.ReadLine(line, true);
    EXPECT_EQ(Text(line), long_line);
    file.ReadLine(line, false);
    EXPECT_EQ(Text(line), "\n");
    file.ReadLine(line, true);
    EXPECT_EQ(Text(line), "last");
    EXPECT_FALSE(file.HasRemainingBytes());
    // Reading at the end gives an empty text and no error.
    file.ReadLine(line, true);
    EXPECT_EQ(Text(line), "");
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();

    file.SetByteIndex(0);
    // The count is of characters after carriage returns are dropped: four of them take the first
    // five bytes, so the byte array below starts at index 5 with the d.
    file.ReadCharacters(line, 4);
    EXPECT_EQ(Text(line), "ab\nc");
    PRIMITIVE_UINT8_ARRAY bytes;
    file.ReadByteArray(bytes, 2);
    ASSERT_EQ(bytes.GetItemCount(), 2);
    EXPECT_EQ(bytes[0], 'd');
    EXPECT_EQ(bytes[1], '\n');
    file.ReadAllBytes(bytes);
    // The whole file, though the index stood at 7. The other 15 bytes are 4 and 3 for the first
    // two lines, 2 to end the long one, 1 for the empty line and 5 for the last, carriage returns
    // included.
    EXPECT_EQ(bytes.GetItemCount(), INT32(long_line.size()) + 15);
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
}

TEST_F(PersistentPhysicalFileTest, OpenFailuresNameThePathAndLeaveTheStreamClosed)
{
    const PRIMITIVE_TEXT missing_path = Folder.GetPhysicalPath("missing.txt");
    PERSISTENT_PHYSICAL_FILE input;
    input.OpenBinaryInput(missing_path);
    INT32 line = 0;
    std::string source;
    EXPECT_EQ(TakePendingErrorMessage(&line, &source), "could not open input file : " + Text(missing_path));
    EXPECT_EQ(line, 214);
    EXPECT_EQ(source, PHYSICAL_FILE_SOURCE);
    EXPECT_FALSE(input.ItIsOpen());
    EXPECT_FALSE(input.HasDiskFile());

    // The folder in this path does not exist, so the output file cannot be created.
    const PRIMITIVE_TEXT output_path = Folder.GetPhysicalPath("no_folder\\out.txt");
    PERSISTENT_PHYSICAL_FILE output;
    output.OpenBinaryOutput(output_path);
    EXPECT_EQ(TakePendingErrorMessage(&line), "could not open output file : " + Text(output_path));
    EXPECT_EQ(line, 198);
    EXPECT_FALSE(output.ItIsOpen());

    // A folder is no input file.
    PERSISTENT_PHYSICAL_FILE folder;
    folder.OpenBinaryInput(Folder.GetPhysicalPath());
    // A search with rfind from position 0 can match only there, so this tests how the message
    // begins.
    EXPECT_EQ(TakePendingErrorMessage().rfind("could not open input file : ", 0), 0u);

    // Nothing happens while an error is pending.
    Folder.WriteFile("present.txt", "x");
    RAISE_ERROR(PRIMITIVE_ERROR, "earlier");
    PERSISTENT_PHYSICAL_FILE present;
    present.OpenBinaryInput(Folder.GetPhysicalPath("present.txt"));
    EXPECT_EQ(TakePendingErrorMessage(), "earlier");
    EXPECT_FALSE(present.ItIsOpen());
    // The refused open does not even store the path.
    EXPECT_EQ(Text(present.GetPhysicalFilePath()), "");
}

TEST_F(PersistentPhysicalFileTest, OutputCutsALongerFileAtTheBytesWritten)
{
    Folder.WriteFile("out.bin", std::string(100, 'o'));
    PERSISTENT_PHYSICAL_FILE file;
    // The name differs in case from the file written above, and must still reach that file.
    file.OpenBinaryOutput(Folder.GetPhysicalPath("OUT.BIN"));
    // The count of new output starts at 0, whatever the old file holds.
    EXPECT_EQ(file.GetPhysicalByteCount(), 0);
    file.WriteBytes("0123456789", 10);
    file.Close();
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    // Without the cut, 90 of the old bytes would follow the ten digits.
    EXPECT_EQ(Folder.ReadFile("out.bin"), "0123456789");
    EXPECT_FALSE(file.HasDiskFile());
}

TEST_F(PersistentPhysicalFileTest, ByteRangesReadFromTheirFirstByteIndex)
{
    std::string content;
    // The letters A to Z repeat, so a byte tells its index within 26: index 100 is W and index 102
    // is Y.
    for (INT32 index = 0; index < 120; ++index)
        content += char('A' + index % 26);
    Folder.WriteFile("range.bin", content);

    PERSISTENT_SYSTEM_FILE range(Folder.GetPhysicalPath("range.bin"), 100, 5);
    range.OpenBinaryInput();
    char bytes[5] = {};
    range.ReadBytes(bytes, 5);
    EXPECT_EQ(std::string(bytes, 5), content.substr(100, 5));
    // Indexes count from the start of the range, so 2 means byte 102 of the disk file.
    range.SetByteIndex(2);
    range.ReadBytes(bytes, 1);
    EXPECT_EQ(bytes[0], content[102]);
    // The index is now 3, and three more bytes would reach 6 in a range of 5. The range refuses
    // this although the disk file has those bytes.
    range.ReadBytes(bytes, 3);
    EXPECT_EQ(TakePendingErrorMessage(), "bad byte count");
    range.Close();

    // An unknown count is the rest of the file from the first byte index.
    PERSISTENT_SYSTEM_FILE rest(Folder.GetPhysicalPath("range.bin"), 100, NO_INDEX);
    rest.OpenBinaryInput();
    // The file has 120 bytes, and 120 - 100 leaves 20.
    EXPECT_EQ(rest.GetByteCount(), 20);
    EXPECT_EQ(rest.GetPhysicalByteCount(), 20);

    // A count that passes the end of the disk file fails in the read, which still moves on.
    PERSISTENT_SYSTEM_FILE overlong(Folder.GetPhysicalPath("range.bin"), 110, 20);
    overlong.OpenBinaryInput();
    char tail[20];
    // The range allows 20 bytes, but from 110 the disk file has only 10, so the failure comes from
    // the disk read and not from the range check.
    overlong.ReadBytes(tail, 20);
    INT32 line = 0;
    EXPECT_EQ(TakePendingErrorMessage(&line),
              "could not read file : " + Text(Folder.GetPhysicalPath("range.bin")));
    EXPECT_EQ(line, 281);
    EXPECT_EQ(overlong.GetByteIndex(), 20);
}

TEST_F(PersistentPhysicalFileTest, WritesOnAClosedFileFailWithThePath)
{
    PERSISTENT_PHYSICAL_FILE file(Folder.GetPhysicalPath("never.bin"));
    INT32 byte_index = 3;
    file.PhysicalWrite("ab", 2, byte_index);
    INT32 line = 0;
    EXPECT_EQ(TakePendingErrorMessage(&line),
              "could not write file : " + Text(Folder.GetPhysicalPath("never.bin")));
    EXPECT_EQ(line, 262);
    // The index passed in moves on by the two bytes, from 3 to 5, even though the write failed.
    EXPECT_EQ(byte_index, 5);
    file.PhysicalSetByteIndex(0);
    EXPECT_EQ(TakePendingErrorMessage(&line),
              "could not set file byte index : " + Text(Folder.GetPhysicalPath("never.bin")));
    EXPECT_EQ(line, 297);
}

TEST_F(PersistentPhysicalFileTest, ReleasingTheLastReferenceClosesTheFile)
{
    PERSISTENT_FILE_REF reference(new PERSISTENT_PHYSICAL_FILE());
    static_cast<PERSISTENT_PHYSICAL_FILE *>(reference.Get())
        ->OpenBinaryOutput(Folder.GetPhysicalPath("ref.txt"));
    reference->WriteText("line\n");
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    // Drops the only reference. The file was never closed by hand, so what is read back below
    // depends on the release closing it.
    reference.Reset();
    EXPECT_EQ(Folder.ReadFile("ref.txt"), "line\r\n");

    META_TYPE *type = PERSISTENT_FILE_REF::GetStaticMetaType();
    EXPECT_STREQ(type->GetName().GetCharacters(), "PERSISTENT_FILE_REF");
    EXPECT_TRUE(type->ItIsReference());
    EXPECT_EQ(type->GetByteCount(), INT32(sizeof(void *)));
}

TEST_F(PersistentPhysicalFileTest, RemotePathsOpenTheirDrivePath)
{
    struct CASE
    {
        const char *RemotePath;
        const char *DrivePath;
    };
    // A single letter in the brackets names the drive; the longer name and the empty one both lead
    // to drive Z.
    const CASE case_table[] = {
        {"<D>:\\x", "D:\\x"},
        {"<E>:\\data\\a.bin", "E:\\data\\a.bin"},
        {"<DVD>:\\x", "Z:\\x"},
        {"<>:\\x", "Z:\\x"},
    };
    for (const CASE &test_case : case_table)
        EXPECT_EQ(Text(PERSISTENT_REMOTE_FILE::GetDrivePath(test_case.RemotePath)), test_case.DrivePath)
            << test_case.RemotePath;

    // The same name holds different text on each drive, so the text read tells which drive was
    // opened.
    Folder.WriteFile("d/x", "on d");
    Folder.WriteFile("z/x", "on z");
    SetHostDriveRoot('D', Folder.GetPosixPath("d").c_str());
    SetHostDriveRoot('Z', Folder.GetPosixPath("z").c_str());
    TEST_DIAGNOSTICS diagnostics;
    std::string content[3];
    const char *const remote_paths[3] = {"<D>:\\x", "<DVD>:\\x", "<>:\\X"};
    for (INT32 index = 0; index < 3; ++index)
    {
        PERSISTENT_REMOTE_FILE file(remote_paths[index]);
        file.OpenBinaryInput();
        PRIMITIVE_TEXT text;
        file.ReadText(text);
        content[index] = Text(text);
    }
    PERSISTENT_REMOTE_FILE missing("<D>:\\none");
    missing.OpenBinaryInput();
    // The drive roots are global and are reset before the checks, so that a failed ASSERT below
    // cannot leave them set.
    SetHostDriveRoot('D', nullptr);
    SetHostDriveRoot('Z', nullptr);
    INT32 line = 0;
    std::string source;
    // The message names the remote path as given, not the drive path it was turned into.
    EXPECT_EQ(TakePendingErrorMessage(&line, &source), "could not open input file : <D>:\\none");
    EXPECT_EQ(line, 147);
    EXPECT_EQ(source, "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file");
    EXPECT_EQ(content[0], "on d");
    EXPECT_EQ(content[1], "on z");
    EXPECT_EQ(content[2], "on z");
    // One diagnostic for each of the four opens, the failed one included.
    ASSERT_EQ(diagnostics.GetDiagnostics().size(), 4u);
    EXPECT_EQ(diagnostics.GetDiagnostics()[0].SourcePath,
              "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file");
    EXPECT_EQ(diagnostics.GetDiagnostics()[0].Text, ":FORBIDDEN:");
}

TEST_F(PersistentPhysicalFileTest, FilesAreReflectedWithTheirLocation)
{
    struct CASE
    {
        META_TYPE *Type;
        const char *Name;
        const char *AncestorName;
    };
    const CASE case_table[] = {
        {PERSISTENT_STREAM::GetStaticMetaType(), "PERSISTENT_STREAM", "META_OBJECT"},
        {PERSISTENT_FILE::GetStaticMetaType(), "PERSISTENT_FILE", "PERSISTENT_STREAM"},
        {PERSISTENT_PHYSICAL_FILE::GetStaticMetaType(), "PERSISTENT_PHYSICAL_FILE", "PERSISTENT_FILE"},
        {PERSISTENT_SYSTEM_FILE::GetStaticMetaType(), "PERSISTENT_SYSTEM_FILE", "PERSISTENT_PHYSICAL_FILE"},
        {PERSISTENT_REMOTE_FILE::GetStaticMetaType(), "PERSISTENT_REMOTE_FILE", "PERSISTENT_PHYSICAL_FILE"},
    };
    for (const CASE &test_case : case_table)
    {
        EXPECT_STREQ(test_case.Type->GetName().GetCharacters(), test_case.Name);
        EXPECT_TRUE(test_case.Type->HasAncestorNamed(test_case.AncestorName)) << test_case.Name;
        // PERSISTENT_STREAM is the ancestor of PERSISTENT_FILE and so the one entry that is not a
        // kind of it.
        EXPECT_TRUE(test_case.Type->IsKindOf(PERSISTENT_FILE::GetStaticMetaType()) ||
                    test_case.Type == PERSISTENT_STREAM::GetStaticMetaType());
    }

    // Never opened: the constructor alone must fill the three fields read below.
    PERSISTENT_SYSTEM_FILE file(Folder.GetPhysicalPath("a.bin"), 100, 7);
    EXPECT_EQ(file.GetMetaType(), PERSISTENT_SYSTEM_FILE::GetStaticMetaType());
    // The attributes are looked up on the base type, while the object is of a class two levels
    // below it.
    META_TYPE *type = PERSISTENT_FILE::GetStaticMetaType();
    const char *const attribute_names[3] = {"PhysicalFilePath", "PhysicalFirstByteIndex",
                                            "PhysicalByteCount"};
    void *addresses[3] = {};
    for (INT32 index = 0; index < 3; ++index)
    {
        META_ATTRIBUTE *attribute = type->GetAttributeByName(attribute_names[index]);
        // Ends the test on a missing attribute, before its flags are read through the pointer.
        ASSERT_NE(attribute, nullptr) << attribute_names[index];
        EXPECT_EQ(attribute->GetFlags(), 0x30u);
        META_TYPE *attribute_type = nullptr;
        ASSERT_TRUE(type->GetAttributeAddress(&file, META_TEXT(attribute_names[index]), addresses[index],
                                              attribute_type));
    }
    // The casts depend on the order of the names above: a text first, then two INT32 values.
    EXPECT_EQ(Text(*static_cast<PRIMITIVE_TEXT *>(addresses[0])), Text(Folder.GetPhysicalPath("a.bin")));
    EXPECT_EQ(*static_cast<INT32 *>(addresses[1]), 100);
    EXPECT_EQ(*static_cast<INT32 *>(addresses[2]), 7);
}
} // namespace
