// Bytes written by an earlier build of the engine: a meta stream, an archive and a
// configuration script, each read back and, for the stream, written again byte for byte.

#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

// A reflected object with a text, a name, a shared reference and a link.
class TEST_STORED_FORM_NODE : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Fields are stored in the order of registration, so moving, retyping or dropping one of
        // these calls breaks the match with STORED_STREAM.
        type.AddAttribute("Value", META_FIELD_OFFSET(TEST_STORED_FORM_NODE, Value),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Ratio", META_FIELD_OFFSET(TEST_STORED_FORM_NODE, Ratio),
                          GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Label", META_FIELD_OFFSET(TEST_STORED_FORM_NODE, Label),
                          PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Kind", META_FIELD_OFFSET(TEST_STORED_FORM_NODE, Kind),
                          PRIMITIVE_NAME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Next", META_FIELD_OFFSET(TEST_STORED_FORM_NODE, Next),
                          GetStaticMetaTypeOf<COUNTED_REF_TO_<TEST_STORED_FORM_NODE>>(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Other", META_FIELD_OFFSET(TEST_STORED_FORM_NODE, Other),
                          META_OBJECT_LINK::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Value = 0;
    REAL32 Ratio = 0.0f;
    PRIMITIVE_TEXT Label;
    PRIMITIVE_NAME Kind;
    // A counted reference: nodes that form a ring through it keep one another alive until someone
    // resets it.
    COUNTED_REF_TO_<TEST_STORED_FORM_NODE> Next;
    META_OBJECT_LINK Other;
};
META_DEFINE_CLASS_BUILDER(TEST_STORED_FORM_NODE)
void TEST_STORED_FORM_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_STORED_FORM_NODE", sizeof(TEST_STORED_FORM_NODE),
                        META_OBJECT::GetStaticMetaType());
}

namespace
{
std::vector<UINT8> GetBytesOfHex(const char *hex)
{
    std::vector<UINT8> bytes;
    // Takes two digits a turn and stops at the end of the text, or before a lone last digit. The
    // second character is looked at only when the first is not the terminator.
    for (const char *cursor = hex; cursor[0] != 0 && cursor[1] != 0; cursor += 2)
    {
        unsigned value = 0;
        // The width of 2 keeps sscanf from running on into the next byte's digits: "1c00" gives
        // 0x1c, then 0x00.
        std::sscanf(cursor, "%2x", &value);
        bytes.push_back(UINT8(value));
    }
    return bytes;
}

// The inverse of GetBytesOfHex. It gives lower-case digits and a leading zero, 0x0a becoming "0a",
// because the result is compared as text with the stored constants.
std::string GetHexOfBytes(const std::vector<UINT8> &bytes)
{
    std::string hex;
    // Two digits and the terminating zero.
    char digits[3];
    for (const UINT8 byte : bytes)
    {
        std::snprintf(digits, sizeof(digits), "%02x", byte);
        hex += digits;
    }
    return hex;
}

// Three nodes in a ring of references, each linking the first, with names shared by two.
std::vector<UINT8> WriteStoredFormStream()
{
    std::vector<COUNTED_REF_TO_<TEST_STORED_FORM_NODE>> nodes;
    for (INT32 index = 0; index < 3; ++index)
    {
        nodes.emplace_back(new TEST_STORED_FORM_NODE());
        // Gives 1000, 2001 and 3002, so that each node can be told from the others. The ratios are
        // 0.5, 1.5 and 2.5.
        nodes.back()->Value = 1000 * (index + 1) + index;
        nodes.back()->Ratio = 0.5f + REAL32(index);
        // The quotes in the middle node's label show that a text's characters are stored as they
        // are.
        nodes.back()->Label = index == 1 ? "second \"node\"" : "node";
        // The first two nodes share BRANCH and the third has LEAF, so the stream meets both a
        // repeated name and a new one.
        nodes.back()->Kind = PRIMITIVE_NAME(index == 2 ? "LEAF" : "BRANCH");
    }
    // A second pass, since a node can point at the next one only once all exist. The remainder
    // closes the ring: node 2 points at (2 + 1) % 3 = 0.
    for (INT32 index = 0; index < 3; ++index)
    {
        nodes[size_t(index)]->Next = nodes[size_t((index + 1) % 3)].Get();
        nodes[size_t(index)]->Other = nodes[0].Get();
    }
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // The first node already reaches the other two through Next, so the later calls meet objects
    // the stream has seen.
    for (const auto &node : nodes)
        stream.WriteObject(node->GetMetaType(), node.Get());
    stream.Close();
    // Opens the ring. Otherwise each node would still be held by the one before it when the vector
    // goes, and none would be freed.
    for (const auto &node : nodes)
        node->Next.Reset();
    return stream.Bytes;
}

// Written by the engine before its stream's object table and its configuration reading changed.
constexpr const char *STORED_STREAM =
    "1c0000005175696c6c6d6172736820536f6674776f726b73204c696d697465640200000000aa00000001000080000000"
    "0001000000e80300000000003f040000006e6f646500000000020000800000000002000000d10700000000c03f0d0000"
    "007365636f6e6420226e6f64652200000000030000800000000003000000ba0b000000002040040000006e6f64650100"
    "00000100000001000000010000000100000002000000030000004c0100000b0000000100000000000100060000000000"
    "00008600000000000100000000000000000098000000000000000000000000000000ac00000004000000000000000000"
    "0000b4000000040000000000000000000000bc000000000001000000000000000000d000000000000100000000000000"
    "0000ec000000000001000000000000000000000100000000000000000000000000001001000000000000000000000000"
    "00003801000000000000000000000000000000544553545f53544f5245445f464f524d5f4e4f44450000010000006400"
    "0000030030000c0000006a00000004003000100000007000000005003000180000007600000008003000300000007b00"
    "00000900300038000000800000000a0030004000000056616c756500526174696f004c6162656c004b696e64004e6578"
    "74004f74686572004d4554415f4f424a454354000000020000004d4554415f434f554e5445445f4f424a45435400494e"
    "5433320000005245414c333200005052494d49544956455f544558540000060000005052494d49544956455f43484152"
    "5f415252415900000000070000004d4554415f434f4c4c454354494f4e00010000005052494d49544956455f4e414d45"
    "0000434f554e5445445f5245465f544f5f3c544553545f53544f5245445f464f524d5f4e4f44453e00004d4554415f4f"
    "424a4543545f4c494e4b0000000002000000060000004252414e4348040000004c454146";

// Adds nothing to SCRIPT_FILE_TEST but a suite name for the tests below.
class MetaStoredForm : public SCRIPT_FILE_TEST
{
};
} // namespace

// Checks three things in turn: that the same nodes written now give the stored bytes, that the
// stored bytes read without error, and that the objects read write those bytes once more.
TEST_F(MetaStoredForm, AStreamOfAnEarlierBuildReadsBackAndWritesTheSameBytes)
{
    const std::vector<UINT8> written = WriteStoredFormStream();
    // Compared as hexadecimal text, so that a failure prints something readable.
    EXPECT_EQ(GetHexOfBytes(written), STORED_STREAM);

    TEST_MEMORY_STREAM stream;
    // The reading starts from the constant and not from the bytes just written, so it tests the
    // stored form even if the writer has changed.
    stream.Bytes = GetBytesOfHex(STORED_STREAM);
    stream.OpenMetaInput();
    std::vector<COUNTED_REF_TO_<META_COUNTED_OBJECT>> objects;
    // One read for each of the three WriteObject calls that made the stream.
    for (INT32 index = 0; index < 3; ++index)
        objects.emplace_back(stream.ReadObject(TEST_STORED_FORM_NODE::GetStaticMetaType()));
    stream.Close();
    // Ends the test here on an error, as the lines below follow the objects read.
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    // A fresh stream, so that ids and tables are built anew from the objects read and nothing is
    // carried over from the input.
    TEST_MEMORY_STREAM again;
    again.OpenMetaOutput(false);
    for (const auto &object : objects)
        again.WriteObject(object->GetMetaType(), object.Get());
    again.Close();
    EXPECT_EQ(GetHexOfBytes(again.Bytes), STORED_STREAM);
    const auto *second = static_cast<TEST_STORED_FORM_NODE *>(objects[1].Get());
    // The middle node, with index 1: 1000 * (1 + 1) + 1.
    EXPECT_EQ(second->Value, 2001);
    EXPECT_STREQ(second->Label.GetCharacters(), "second \"node\"");
    // Addresses are compared, not contents: the reference and the link must lead to the very
    // objects that the other reads returned, not to copies.
    EXPECT_EQ(second->Next.Get(), objects[2].Get());
    EXPECT_EQ(second->Other.Get(), objects[0].Get());
    // The nodes read form the same ring, which has to be opened here too before the vector lets go
    // of them.
    for (const auto &object : objects)
        static_cast<TEST_STORED_FORM_NODE *>(object.Get())->Next.Reset();
}

namespace
{
// An archive of a configuration script, the file it includes (stored compressed) and a text,
// as the engine wrote it.
std::vector<TEST_ARCHIVE_ENTRY> GetStoredFormArchiveEntries()
{
    // An entry gives its folder, its file name, its contents and whether it is stored compressed.
    // Order and contents both count, since the archive made from them is compared byte for byte.
    return {
        {"", "stored_form_main.txt",
         "-- settings\n#define\n    BASE = 40\n#define TWICE(x)\n    (x) * 2\ndefine\n    Speed = "
         "TWICE(BASE) + 1\n"
         "    Ratio = BASE / 16.0\n    Limits\n        Low = -BASE\n        High = \"top\" .. \"most\"\n"
         "#include \"stored_form_more.txt\"\n",
         false},
        {"", "stored_form_more.txt", "define\n    Flag = (BASE > 10) and not (3 < 2)\n    Speed = 7\n", true},
        {"DATA\\", "stored_form_note.txt", "a note, stored as it is", false}};
}

constexpr const char *STORED_ARCHIVE =
    "000000001c0000005175696c6c6d6172736820536f6674776f726b73204c696d69746564000000000300000000000000"
    "1400000073746f7265645f666f726d5f6d61696e2e747874b5000000d8000000d8000000000000000000000014000000"
    "73746f7265645f666f726d5f6d6f72652e7478748d0100003c0000003e0000000100000005000000444154415c140000"
    "0073746f7265645f666f726d5f6e6f74652e747874cb0100001700000017000000000000002d2d2073657474696e6773"
    "0a23646566696e650a2020202042415345203d2034300a23646566696e652054574943452878290a2020202028782920"
    "2a20320a646566696e650a202020205370656564203d205457494345284241534529202b20310a20202020526174696f"
    "203d2042415345202f2031362e300a202020204c696d6974730a20202020202020204c6f77203d202d424153450a2020"
    "20202020202048696768203d2022746f7022202e2e20226d6f7374220a23696e636c756465202273746f7265645f666f"
    "726d5f6d6f72652e747874220a789c4b494dcbcc4be5520002b79cc474055b050d27c76057053b0543034d85c4bc1485"
    "bcfc12050d63051b05234db0b2e082d4d414a03a732e00d5770e8761206e6f74652c2073746f72656420617320697420"
    "6973";
} // namespace

// Checks the writer first, by comparing a fresh archive with the stored one, then the reader, by
// mounting the stored bytes and running the script found in them.
TEST_F(MetaStoredForm, AnArchiveAndAScriptOfAnEarlierBuildReadTheSame)
{
    PERSISTENT_TEST_FOLDER folder;
    WriteTestArchiveFile(folder.GetPhysicalPath("stored_form.pak"), GetStoredFormArchiveEntries());
    const std::string written = folder.ReadFile("stored_form.pak");
    EXPECT_EQ(GetHexOfBytes(std::vector<UINT8>(written.begin(), written.end())), STORED_ARCHIVE);

    const std::vector<UINT8> stored = GetBytesOfHex(STORED_ARCHIVE);
    // Puts the stored bytes in place of the archive just written, so that what is mounted does not
    // depend on the writer.
    folder.WriteFile("stored_form.pak", std::string(stored.begin(), stored.end()));
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputArchive(folder.GetPhysicalPath("stored_form.pak"), true, true, false, false, "");
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    // The path joins the entry's folder, "DATA\\", and its file name.
    EXPECT_EQ(ReadSystemText("DATA\\stored_form_note.txt"), "a note, stored as it is");
    COUNTED_REF_TO_<SCRIPT_FILE> file(new SCRIPT_FILE);
    // The scripts have no folder in the archive, so the bare name finds this one, and its #include
    // finds the other.
    file->Open("stored_form_main.txt");
    file->Execute();
    file->Close();
    EXPECT_FALSE(IsErrorPending());
    std::string entries;
    const SCRIPT_PROPERTY_TABLE &table = file->GetPropertyTable();
    // Flattens the table into one text in entry order, so that a missing, added, repeated or moved
    // entry fails the comparison.
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
        entries += std::string(table.GetEntryPath(index).GetCharacters()) + "=" +
                   table.GetEntry(index).Value.GetText().GetCharacters() + ";";
    // BASE is 40, so Speed is (40) * 2 + 1 = 81, Ratio is 40 / 16.0 = 2.5 and Low is -40. Flag is
    // true, as 40 > 10 holds and 3 < 2 does not. The included file's Speed comes as a further
    // entry at the end and leaves the first one at 81.
    EXPECT_EQ(entries,
              "Speed=81;Ratio=2.500000;section=Limits\\;Limits\\Low=-40;Limits\\High=topmost;Flag=true;"
              "Speed=7;");
    // The system is one shared instance, so an archive left mounted would still be there for later
    // tests.
    system.UnmountArchive(PERSISTENT_FILE_PATH(folder.GetPhysicalPath("stored_form.pak").GetCharacters()));
    ClearPendingError();
}
