/*
 * Pins down the byte format and the behaviour of the meta stream by writing into a memory stream,
 * looking at its bytes or altering them, and opening the same bytes for input. The types declared
 * first supply plain values, objects with references and links, an embedded object and an older
 * record layout. The tests go on to the object table by itself, converted layouts, text and script
 * forms, tagged blocks, and streams cut or altered at random. An error stays pending until it is
 * taken or cleared, so each expected one is taken before the next step, and a stream whose reading
 * failed is closed with CloseBase.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_access.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref_array.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_object_table.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint128_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Reads a word stored low byte first, so 01 00 00 80 gives 0x80000001. Each byte is widened to
// UINT32 before the shift, because a byte of 0x80 or more shifted by 24 would not fit a signed
// int. The position must have four bytes left.
UINT32 WordAt(const std::vector<UINT8> &bytes, size_t position)
{
    return UINT32(bytes[position]) | (UINT32(bytes[position + 1]) << 8) |
           (UINT32(bytes[position + 2]) << 16) | (UINT32(bytes[position + 3]) << 24);
}

// Appends the word in the order WordAt reads it, low byte first: 0x80000000 becomes 00 00 00 80.
// The tests that build a stream by hand use it for counts, indices and block heads.
void PutWord(std::vector<UINT8> &bytes, UINT32 value)
{
    for (INT32 index = 0; index < 4; ++index)
        bytes.push_back(UINT8(value >> (8 * index)));
}

// Tells whether the line was reported.
bool HasLogLine(const TEST_DIAGNOSTICS &diagnostics, const char *text)
{
    for (const std::string &line : diagnostics.GetTexts())
    {
        // The whole line is compared, so the text asked for has to carry the line break wherever
        // the reported line ends in one.
        if (line == text)
            return true;
    }
    return false;
}
} // namespace

// A value with scalars, a text, an array and a nested value.
struct TEST_STREAM_POINT
{
    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // The listed names are small letters while the members are capitals. The text forms print
        // the listed names, which is why the expected texts below read a = 1 and not A = 1.
        type.AddAttribute("a", META_FIELD_OFFSET(TEST_STREAM_POINT, A), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("b", META_FIELD_OFFSET(TEST_STREAM_POINT, B), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 A = 0;
    INT32 B = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_STREAM_POINT)
void TEST_STREAM_POINT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_STREAM_POINT", sizeof(TEST_STREAM_POINT), nullptr);
}

// A reflected object with a reference to another, links, a nested value and kernel values.
class TEST_STREAM_NODE : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // The order of this list is the order of the fields in the stream and in the text form. A
        // change here therefore also changes the expected texts of TextForms and
        // ObjectGraphScript.
        type.AddAttribute("Value", META_FIELD_OFFSET(TEST_STREAM_NODE, Value), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Label", META_FIELD_OFFSET(TEST_STREAM_NODE, Label),
                          PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Point", META_FIELD_OFFSET(TEST_STREAM_NODE, Point),
                          TEST_STREAM_POINT::GetStaticMetaType(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Next", META_FIELD_OFFSET(TEST_STREAM_NODE, Next),
                          GetStaticMetaTypeOf<COUNTED_REF_TO_<TEST_STREAM_NODE>>(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Other", META_FIELD_OFFSET(TEST_STREAM_NODE, Other),
                          META_OBJECT_LINK::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        // Unsaved is only described, not persistent: it is neither stored nor printed. A written 5
        // must come back as the default 0 of a new object.
        type.AddAttribute("Unsaved", META_FIELD_OFFSET(TEST_STREAM_NODE, Unsaved),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_DescribedField);
    }
    // The default is not 0, so the script test can tell an object that kept its default, Value =
    // 7, from one that was given a value.
    INT32 Value = 7;
    PRIMITIVE_TEXT Label;
    TEST_STREAM_POINT Point;
    // A counted reference keeps its object alive, so a chain of Next that leads back to its start
    // never frees itself. A test that builds or reads such a ring has to reset one of its
    // references.
    COUNTED_REF_TO_<TEST_STREAM_NODE> Next;
    // A link finds an object without holding it, so a node may link to itself and still be freed,
    // as the first node of ObjectGraphsKeepIdentity does.
    META_OBJECT_LINK Other;
    INT32 Unsaved = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_STREAM_NODE)
void TEST_STREAM_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_STREAM_NODE", sizeof(TEST_STREAM_NODE), META_OBJECT::GetStaticMetaType());
}

// The current layout of a record whose older layouts the versioned tests write.
struct TEST_STREAM_RECORD
{
    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Second is listed before First, the reverse of the older layout. Values read from an old
        // stream can thus only land correctly if they are placed by name and not by position.
        type.AddAttribute("Second", META_FIELD_OFFSET(TEST_STREAM_RECORD, Second),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("First", META_FIELD_OFFSET(TEST_STREAM_RECORD, First), GetStaticMetaTypeOf<INT16>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Added", META_FIELD_OFFSET(TEST_STREAM_RECORD, Added), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Name", META_FIELD_OFFSET(TEST_STREAM_RECORD, Name),
                          PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Second = 0;
    INT16 First = 0;
    // The older layout has no such field, so reading an old record must leave this value alone.
    // With a default of 0 an untouched field would look the same as one that had been cleared.
    INT32 Added = 99;
    PRIMITIVE_TEXT Name;
};
META_DEFINE_CLASS_BUILDER(TEST_STREAM_RECORD)
void TEST_STREAM_RECORD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_STREAM_RECORD", sizeof(TEST_STREAM_RECORD), nullptr);
}

// A value class with a virtual table, so an object to reflection, but no counted object.
class TEST_STREAM_SHAPE
{
public:
    virtual ~TEST_STREAM_SHAPE() = default;
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }
    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("Size", META_FIELD_OFFSET(TEST_STREAM_SHAPE, Size), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Size = 3;
};
META_DEFINE_CLASS_BUILDER(TEST_STREAM_SHAPE)
void TEST_STREAM_SHAPE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_STREAM_SHAPE", sizeof(TEST_STREAM_SHAPE), nullptr);
    // The flag makes IsObject() true for a class outside the counted objects, which
    // OnlyCountedTypesAreReadAsObjects needs: there the flag alone must not be enough to read the
    // value as an object.
    type.SetItIsObject(true);
}

// An object with a counted object inside it, two words just before that part, and a reference
// that may point at the part.
class TEST_STREAM_OWNER : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Low and High are listed before Part, so a read has filled both words by the time it
        // comes to the embedded object behind them.
        type.AddAttribute("Low", META_FIELD_OFFSET(TEST_STREAM_OWNER, Low), GetStaticMetaTypeOf<UINT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("High", META_FIELD_OFFSET(TEST_STREAM_OWNER, High), GetStaticMetaTypeOf<UINT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Part", META_FIELD_OFFSET(TEST_STREAM_OWNER, Part),
                          TEST_STREAM_NODE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Held", META_FIELD_OFFSET(TEST_STREAM_OWNER, Held),
                          GetStaticMetaTypeOf<COUNTED_REF_TO_<TEST_STREAM_NODE>>(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
    }
    // The alignment makes the two words fill the 8 bytes right before Part with no padding
    // between. Their values are patterns that can be found again in the written bytes, where
    // EmbeddedObjectsStayWithTheirOwner replaces them.
    alignas(8) UINT32 Low = 0x11111111;
    UINT32 High = 0x22222222;
    TEST_STREAM_NODE Part;
    COUNTED_REF_TO_<TEST_STREAM_NODE> Held;
};
META_DEFINE_CLASS_BUILDER(TEST_STREAM_OWNER)
void TEST_STREAM_OWNER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_STREAM_OWNER", sizeof(TEST_STREAM_OWNER),
                        META_OBJECT::GetStaticMetaType());
}

namespace
{
// The layout an older build had: First, Removed, Second, a removed text, Name.
struct OLD_RECORD
{
    INT16 First = 0;
    REAL64 Removed = 0.0;
    INT32 Second = 0;
    PRIMITIVE_TEXT RemovedText;
    PRIMITIVE_TEXT Name;
};

// Builds a type by hand that describes OLD_RECORD under the name the caller gives. Given the name
// of a current type, a stream written through it carries the old layout under that name, and the
// open then finds a current type of the same name with other attributes.
META_TYPE_REF MakeOldRecordType(const char *name)
{
    META_TYPE_REF type(new META_TYPE());
    type->SetName(META_TEXT(name));
    type->SetByteCount(sizeof(OLD_RECORD));
    type->AddAttribute("First", META_FIELD_OFFSET(OLD_RECORD, First), GetStaticMetaTypeOf<INT16>(),
                       META_TEXT(), META_ATTRIBUTE_PersistentField);
    type->AddAttribute("Removed", META_FIELD_OFFSET(OLD_RECORD, Removed), GetStaticMetaTypeOf<REAL64>(),
                       META_TEXT(), META_ATTRIBUTE_PersistentField);
    type->AddAttribute("Second", META_FIELD_OFFSET(OLD_RECORD, Second), GetStaticMetaTypeOf<INT32>(),
                       META_TEXT(), META_ATTRIBUTE_PersistentField);
    type->AddAttribute("RemovedText", META_FIELD_OFFSET(OLD_RECORD, RemovedText),
                       PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type->AddAttribute("Name", META_FIELD_OFFSET(OLD_RECORD, Name), PRIMITIVE_TEXT::GetStaticMetaType(),
                       META_TEXT(), META_ATTRIBUTE_PersistentField);
    return type;
}
} // namespace

TEST(MetaStream, HeaderOnlyStreamIsExactly49Bytes)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.Close();
    ASSERT_FALSE(IsErrorPending());
    const std::vector<UINT8> &bytes = stream.Bytes;
    // The header takes 4 + 28 bytes for the signature text with its count, 4 for the version, 1
    // for the tag flag and 4 for the index of the tables, 41 in all. Two words of tables without
    // any names follow and make 49.
    ASSERT_EQ(bytes.size(), 49u);
    EXPECT_EQ(WordAt(bytes, 0), 28u);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 32), "Quillmarsh Softworks Limited");
    EXPECT_EQ(WordAt(bytes, 32), 2u);
    EXPECT_EQ(bytes[36], 0);
    // The close has put the index of the tables here. Nothing was written after the header, so
    // they begin at 41, directly behind this word.
    EXPECT_EQ(WordAt(bytes, 37), 41u);
    EXPECT_EQ(WordAt(bytes, 41), 1u);
    EXPECT_EQ(WordAt(bytes, 45), 0u);

    stream.OpenMetaInput();
    EXPECT_FALSE(IsErrorPending());
    EXPECT_FALSE(stream.GetTagFlag());
    EXPECT_EQ(stream.GetVersion(), 2);
    // The open has to visit the tables and then come back, so that the first read starts right
    // behind the header.
    EXPECT_EQ(stream.GetByteIndex(), 41);
    stream.Close();

    stream.OpenMetaOutput(true);
    stream.Close();
    EXPECT_EQ(stream.Bytes[36], 1);
}

TEST(MetaStream, NeverClosedStreamReadsTablesAfterHeader)
{
    TEST_MEMORY_STREAM writer;
    writer.OpenMetaOutput(false);
    // The bytes are copied before any close, so the last word of the header still has its starting
    // value 0x80000000. A stream whose writer never finished is thus told from one whose tables
    // lie at a known index.
    const std::vector<UINT8> header = writer.Bytes;
    writer.CloseBase();
    ASSERT_EQ(header.size(), 41u);
    EXPECT_EQ(WordAt(header, 37), 0x80000000u);

    // Tables straight after the header: B = 1, one name "Hips".
    TEST_MEMORY_STREAM reader;
    reader.Bytes = header;
    PutWord(reader.Bytes, 1);
    PutWord(reader.Bytes, 1);
    PutWord(reader.Bytes, 4);
    for (char character : std::string("Hips"))
        reader.Bytes.push_back(UINT8(character));
    // This word no longer belongs to the tables. It is the content of the stream, the index 0 that
    // ReadName looks up to find the first name.
    PutWord(reader.Bytes, 0);
    reader.OpenMetaInput();
    ASSERT_FALSE(IsErrorPending());
    META_TEXT name;
    reader.ReadName(name);
    EXPECT_STREQ(name.GetCharacters(), "Hips");
    reader.Close();
}

TEST(MetaStream, BytesTextsAndNames)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    // The texts are stored as a count and their characters, the names as an index of one word
    // each. The parts take 4, 4 + 0, 4 + 3, 4 + 3 and 3 * 4 bytes, so the three indices lie at 22,
    // 26 and 30.
    stream.WriteUINT32(0x11223344u);
    stream.WriteText("", 0);
    stream.WriteText(META_TEXT("a\nb"));
    stream.WriteText(std::string("x\0y", 3).c_str(), 3);
    stream.WriteName("Hips");
    stream.WriteName("Knee");
    stream.WriteName("Hips");
    // Going back and writing one byte replaces the low byte of the first word, 0x44, and leaves
    // the length as it was. The first word therefore reads 0x11223355 afterwards.
    stream.SetByteIndex(0);
    stream.WriteByte(0x55);
    stream.SeekToEnd();
    EXPECT_EQ(stream.GetByteCount(), 4 + 4 + 7 + 7 + 12);
    stream.Close();
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(WordAt(stream.Bytes, 0), 0x11223355u);
    EXPECT_EQ(WordAt(stream.Bytes, 4), 0u);
    EXPECT_EQ(WordAt(stream.Bytes, 22), 0u);
    EXPECT_EQ(WordAt(stream.Bytes, 26), 1u);
    // The second Hips gets the index of the first one, so the three names are stored as 0, 1, 0.
    EXPECT_EQ(WordAt(stream.Bytes, 30), 0u);

    stream.OpenBinaryInput();
    EXPECT_EQ(stream.ReadUInt32(), 0x11223355u);
    META_TEXT text;
    stream.ReadText(text);
    EXPECT_TRUE(text.IsEmpty());
    stream.ReadText(text);
    EXPECT_STREQ(text.GetCharacters(), "a\nb");
    PRIMITIVE_TEXT with_nul;
    stream.ReadText(with_nul);
    // The count is checked together with the last character, because a comparison of C strings
    // would stop at the zero byte after x and miss a text that was cut short.
    EXPECT_EQ(with_nul.GetItemCount(), 3);
    EXPECT_EQ(with_nul.GetCharacters()[2], 'y');
    stream.Close();
    EXPECT_FALSE(IsErrorPending());

    stream.OpenTextOutput();
    // A text stream stores no count and turns each line break into two bytes, so 4 characters
    // become 6 bytes. Reading turns the pair back into one character, which is why the second
    // character read is already the line break.
    stream.WriteText(META_TEXT("a\nb\n"));
    stream.Close();
    EXPECT_EQ(std::string(stream.Bytes.begin(), stream.Bytes.end()), "a\r\nb\r\n");
    stream.OpenTextInput();
    char character = 0;
    stream.ReadCharacter(&character);
    stream.ReadCharacter(&character);
    EXPECT_EQ(character, '\n');
    stream.Close();
}

TEST(MetaStream, ReadErrorsCarryTheirTextsAndLines)
{
    struct CASE
    {
        std::vector<UINT8> Bytes;
        const char *Message;
        INT32 Line;
    };
    std::vector<CASE> cases;
    // Two bytes cannot fill the count word itself, so the read fails before any count can be
    // judged.
    cases.push_back({{1, 2}, "bad byte count", 637});
    {
        std::vector<UINT8> bytes;
        // 0x8000000 is the smallest count that is refused, one more than the 0x7FFFFFF used below.
        // The next case has all bits set, -1 as a signed number, and must be refused in the same
        // way and not be taken for a small count.
        PutWord(bytes, 0x8000000u);
        cases.push_back({bytes, "Invalid character count", 861});
    }
    {
        std::vector<UINT8> bytes;
        PutWord(bytes, 0xFFFFFFFFu);
        cases.push_back({bytes, "Invalid character count", 861});
    }
    {
        // 0x7FFFFFF passes the count check, then the stream is too short.
        std::vector<UINT8> bytes;
        PutWord(bytes, 0x7FFFFFFu);
        cases.push_back({bytes, "bad byte count", 637});
    }
    for (const CASE &test_case : cases)
    {
        TEST_MEMORY_STREAM stream;
        stream.Bytes = test_case.Bytes;
        stream.OpenBinaryInput();
        PRIMITIVE_TEXT text;
        stream.ReadText(text);
        INT32 line = 0;
        std::string source;
        EXPECT_EQ(TakePendingErrorMessage(&line, &source), test_case.Message);
        // The line and the source are compared as well as the message, so whoever changes what an
        // error carries has to change the expected numbers here too.
        EXPECT_EQ(line, test_case.Line);
        EXPECT_EQ(source, "KERNEL/COMMON/META/STREAM/meta_stream");
        stream.CloseBase();
    }

    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteByte(7);
    stream.WriteText("Other", 5);
    stream.Close();
    stream.OpenBinaryInput();
    // The stored byte is 7, so the check for 8 fails, yet the byte counts as read. The next call
    // then starts at the text; had the index stayed, it would take the 7 as part of the count.
    stream.ReadMandatoryByte(8);
    INT32 line = 0;
    EXPECT_EQ(TakePendingErrorMessage(&line), "bad mandatory scalar");
    EXPECT_EQ(line, 543);
    // Hello and Other both have 5 letters, so the counts agree and only the characters can give
    // the difference away.
    stream.SerializeMandatoryText("Hello");
    EXPECT_EQ(TakePendingErrorMessage(&line), "bad mandatory text");
    EXPECT_EQ(line, 909);
    stream.CloseBase();

    // A stream whose signature differs fails at the open.
    TEST_MEMORY_STREAM other;
    other.Bytes = {5, 0, 0, 0, 'H', 'e', 'l', 'l', 'o', 2, 0, 0, 0};
    other.OpenMetaInput();
    EXPECT_EQ(TakePendingErrorMessage(&line), "bad mandatory text");
    // The open read the wrong signature whole, 4 bytes of count and 5 letters, and stopped there
    // without reading the version behind it.
    EXPECT_EQ(other.GetByteIndex(), 9);
    other.CloseBase();
}

TEST(MetaStream, ObjectGraphsKeepIdentity)
{
    COUNTED_REF_TO_<TEST_STREAM_NODE> first(new TEST_STREAM_NODE());
    COUNTED_REF_TO_<TEST_STREAM_NODE> second(new TEST_STREAM_NODE());
    first->Value = 11;
    first->Label = "first \"one\"";
    first->Point.A = 3;
    first->Point.B = 4;
    first->Next = second.Get();
    first->Other = first.Get();
    first->Unsaved = 5;
    second->Value = 22;
    // The second node holds itself by reference, the shortest ring there is. The reader must meet
    // an id that is still being read and hand out that same object instead of making another.
    second->Next = second.Get();
    second->Other = first.Get();

    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(first->GetMetaType(), first.Get());
    // The second node was already written as the Next of the first, so this call and the one for
    // null add no new object. The reads below must give the same pointer that the first node's
    // Next holds.
    stream.WriteObject(second->GetMetaType(), second.Get());
    stream.WriteObject(nullptr, nullptr);
    stream.Close();
    ASSERT_FALSE(IsErrorPending());
    // A new object: 0x80000000 | 1, then its type index.
    EXPECT_EQ(WordAt(stream.Bytes, 41), 0x80000001u);
    // Break the cycle the writer built.
    second->Next.Reset();

    stream.OpenMetaInput();
    ASSERT_FALSE(IsErrorPending());
    COUNTED_REF_TO_<META_COUNTED_OBJECT> read_first(stream.ReadObject());
    COUNTED_REF_TO_<META_COUNTED_OBJECT> read_second(stream.ReadObject());
    EXPECT_EQ(stream.ReadObject(), nullptr);
    // The references taken from the reads must keep both objects alive after the close, when the
    // stream's table lets go of them.
    stream.Close();
    ASSERT_FALSE(IsErrorPending());
    auto *node = static_cast<TEST_STREAM_NODE *>(read_first.Get());
    auto *next = static_cast<TEST_STREAM_NODE *>(read_second.Get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetMetaType(), TEST_STREAM_NODE::GetStaticMetaType());
    EXPECT_EQ(node->Value, 11);
    EXPECT_STREQ(node->Label.GetCharacters(), "first \"one\"");
    EXPECT_EQ(node->Point.A, 3);
    EXPECT_EQ(node->Point.B, 4);
    EXPECT_EQ(node->Unsaved, 0);
    EXPECT_EQ(node->Next.Get(), next);
    EXPECT_EQ(node->Other.Get(), node);
    EXPECT_EQ(next->Value, 22);
    EXPECT_EQ(next->Next.Get(), next);
    EXPECT_EQ(next->Other.Get(), node);
    // The ring has been read back with the rest, so the copy needs the same break as the original
    // or it would never be freed.
    next->Next.Reset();
}

TEST(MetaStream, ClearingTheObjectTableDropsLinksOnEmbeddedObjectsBeforeTheirOwners)
{
    // Heap objects with an embedded object, each entered by the stream's table (the owner with
    // a reference, the embedded object with a link) and held by nothing else: whatever order
    // the table releases them in, no link may outlive its owner's storage.
    struct OWNER : public META_OBJECT
    {
        PRIMITIVE_TEXT Embedded;
    };
    META_STREAM_OBJECT_TABLE table;
    for (INT32 index = 0; index < 64; ++index)
    {
        OWNER *owner = new OWNER;
        // The embedded text is entered first but under the higher id, so the order of entry and
        // the order of ids disagree: for index 0 the text has id 2 and its owner id 1. A release
        // that relied on either order would meet the owner first in one of them.
        table.RegisterObject(2 * index + 2, &owner->Embedded);
        table.RegisterObject(2 * index + 1, owner);
    }
    EXPECT_EQ(table.GetObjectCount(), 128);
    table.Clear();
    EXPECT_EQ(table.GetObjectCount(), 0);
}

TEST(MetaStream, AClearedObjectTableKeepsItsRoomAndStartsAfresh)
{
    // Rounds of more and fewer objects than before through one table: a cleared table finds
    // none of the former ids or objects and has released each of them.
    META_STREAM_OBJECT_TABLE table;
    // The counts go up, down and up again, so the table must grow, then serve a small round in the
    // room of a large one, and then fill it again without meeting leftovers.
    for (const INT32 count : {600, 2000, 3, 900})
    {
        SCOPED_TRACE(count);
        std::vector<COUNTED_REF_TO_<TEST_STREAM_NODE>> nodes;
        for (INT32 index = 0; index < count; ++index)
        {
            nodes.emplace_back(new TEST_STREAM_NODE());
            // The id about to be given must still be free. As the later look-ups expect id index +
            // 1 for the object at index, a clear also has to start the ids at 1 again.
            EXPECT_EQ(table.FindObject(index + 1), nullptr);
            table.RegisterObject(table.TakeNextId(), nodes.back().Get());
        }
        EXPECT_EQ(table.GetObjectCount(), count);
        INT32 id = 0;
        for (INT32 index = 0; index < count; index += 7)
        {
            EXPECT_EQ(table.FindObject(index + 1), nodes[size_t(index)].Get());
            ASSERT_TRUE(table.FindObjectId(nodes[size_t(index)].Get(), id));
            EXPECT_EQ(id, index + 1);
            // One reference is the vector's and one the table's. After the clear the count must be
            // down to the vector's own.
            EXPECT_EQ(nodes[size_t(index)]->GetReferenceCount(), 2);
        }
        table.Clear();
        EXPECT_EQ(table.GetObjectCount(), 0);
        EXPECT_EQ(table.FindObject(1), nullptr);
        EXPECT_FALSE(table.FindObjectId(nodes[0].Get(), id));
        for (const COUNTED_REF_TO_<TEST_STREAM_NODE> &node : nodes)
            EXPECT_EQ(node->GetReferenceCount(), 1);
    }

    // An object whose release enters another one: the new hold stays, the old room goes.
    struct ENTERING_NODE : public META_OBJECT
    {
        META_STREAM_OBJECT_TABLE *Table = nullptr;
        META_COUNTED_OBJECT *Entered = nullptr;
        // This destructor runs while the table is being cleared, because the table holds the only
        // reference to the object. Table and Entered must be set before that.
        ~ENTERING_NODE() override { Table->RegisterObject(Table->TakeNextId(), Entered); }
    };
    COUNTED_REF_TO_<TEST_STREAM_NODE> entered(new TEST_STREAM_NODE());
    // These nodes are held by the table alone, so the clear below frees them all, and the table is
    // well filled when the entering object adds to it.
    for (INT32 index = 0; index < 300; ++index)
        table.RegisterObject(table.TakeNextId(), new TEST_STREAM_NODE());
    ENTERING_NODE *entering = new ENTERING_NODE;
    entering->Table = &table;
    entering->Entered = entered.Get();
    table.RegisterObject(table.TakeNextId(), entering);
    table.Clear();
    EXPECT_EQ(table.GetObjectCount(), 1);
    // The object entered during the clear got id 1. The clear must therefore take its objects out
    // and restart the ids before it releases them; an id or entry reset afterwards would wipe out
    // the new hold.
    EXPECT_EQ(table.FindObject(1), entered.Get());
    table.Clear();
    EXPECT_EQ(table.GetObjectCount(), 0);
    EXPECT_EQ(entered->GetReferenceCount(), 1);
}

TEST(MetaStream, AnObjectOnTheStackIsHeldByLinkWhateverBytesLieBeforeIt)
{
    // A read target on the stack right after what an earlier frame left there: the header of a
    // live heap block. The table must not count it as a heap object, whose last release would
    // free the stack.
    COUNTED_REF_TO_<TEST_STREAM_NODE> heap_node(new TEST_STREAM_NODE());
    struct STACK_FRAME
    {
        UINT64 LeftBytes;
        TEST_STREAM_NODE Node;
    } frame;
    // Copies the 8 bytes that lie right before a live heap object to the place right before the
    // node on the stack. The assertion after it makes sure that they do read as a block header
    // there, since the test would prove nothing otherwise.
    std::memcpy(&frame.LeftBytes, reinterpret_cast<const UINT8 *>(heap_node.Get()) - sizeof(UINT64),
                sizeof(UINT64));
    ASSERT_NE(GetPlainBlockHeader(&frame.Node), nullptr) << "the left bytes read as a header";
    META_STREAM_OBJECT_TABLE table;
    table.RegisterObject(table.TakeNextId(), &frame.Node);
    EXPECT_EQ(frame.Node.GetReferenceCount(), 0);
    // A link, not a reference, is what the table must have taken. The clear then drops the link
    // and leaves the node alive, to be destroyed as any local variable is.
    EXPECT_EQ(frame.Node.GetLinkCount(), 1);
    // Keeps a failure from freeing the stack.
    if (frame.Node.GetReferenceCount() != 0)
        frame.Node.AddReference();
    table.Clear();
    EXPECT_FALSE(META_COUNTED_OBJECT::IsDead(&frame.Node));
    EXPECT_EQ(frame.Node.GetLinkCount(), 0);
}

TEST(MetaStream, AnAddressFindsTheLastIdEnteredForItWhetherLookedUpEarlyOrLate)
{
    // The table files addresses at its first look-up by object: a table looked up from the start
    // and one looked up only at the end must answer alike after ids are taken over and objects
    // leave.
    for (const bool it_looks_up_early : {true, false})
    {
        SCOPED_TRACE(it_looks_up_early ? "looked up early" : "looked up late");
        COUNTED_REF_TO_<TEST_STREAM_NODE> a(new TEST_STREAM_NODE()), b(new TEST_STREAM_NODE()),
            c(new TEST_STREAM_NODE());
        META_STREAM_OBJECT_TABLE table;
        INT32 id = 0;
        // The entries move as follows: id 1 stays with a, id 2 goes from b to c, id 3 from a to c,
        // and b comes back as id 4. At the end the table holds a, c, c and b under ids 1 to 4,
        // hence the count of 4.
        table.RegisterObject(1, a.Get());
        if (it_looks_up_early)
        {
            EXPECT_TRUE(table.FindObjectId(a.Get(), id));
        }
        table.RegisterObject(2, b.Get());
        // A second id of the same object: the address finds the newer one.
        table.RegisterObject(3, a.Get());
        // Id 2 taken over: b leaves, c comes.
        table.RegisterObject(2, c.Get());
        table.RegisterObject(4, b.Get());
        // Id 3 taken over: a's address found id 3, which left, so it finds nothing now, though
        // id 1 still holds a.
        table.RegisterObject(3, c.Get());
        EXPECT_FALSE(table.FindObjectId(a.Get(), id));
        ASSERT_TRUE(table.FindObjectId(b.Get(), id));
        EXPECT_EQ(id, 4);
        // Object c sits under ids 2 and 3, and the address must give the one entered last. That id
        // 3 is higher is not what decides; it was entered for c after id 2.
        ASSERT_TRUE(table.FindObjectId(c.Get(), id));
        EXPECT_EQ(id, 3);
        EXPECT_EQ(table.FindObject(1), a.Get());
        EXPECT_EQ(table.FindObject(2), c.Get());
        EXPECT_EQ(table.GetObjectCount(), 4);
        // Objects entered after the first look-up are filed at once; forgotten ones leave.
        COUNTED_REF_TO_<TEST_STREAM_NODE> d(new TEST_STREAM_NODE());
        table.RegisterObject(5, d.Get());
        ASSERT_TRUE(table.FindObjectId(d.Get(), id));
        EXPECT_EQ(id, 5);
        // Forgetting goes by a range of addresses, here the storage of the node itself. Both
        // directions must lose the entry, address to id and id to object.
        table.ForgetObjectsIn(d.Get(), sizeof(TEST_STREAM_NODE));
        EXPECT_FALSE(table.FindObjectId(d.Get(), id));
        EXPECT_EQ(table.FindObject(5), nullptr);
    }
}

TEST(MetaStream, AnObjectLookedUpAgainAfterTheTableChangedFindsWhatAFreshLookUpFinds)
{
    // Each case registers and forgets objects between look-ups of the same object; every
    // answer must be the one of a table that replays the same steps and looks up only once.
    enum class STEP : UINT8
    {
        Register,
        Forget,
        Clear,
        LookUp
    };
    // Id counts only for Register and Object is not used by Clear; the unused places are filled
    // with 0. Object is 0 or 1, an index into the two nodes made for each case.
    struct ACTION
    {
        STEP Step;
        INT32 Id;
        INT32 Object;
    };
    struct CASE
    {
        const char *Name;
        std::vector<ACTION> Actions;
    };
    // The cases aim at an answer kept from an earlier look-up. In the one with the newer id taken
    // over, object 0 is found under 1 and then under 2; once object 1 takes id 2, neither the old
    // 2 nor the still older 1 may be given for it.
    const CASE cases[] = {
        {"forgotten after its look-up",
         {{STEP::Register, 1, 0}, {STEP::LookUp, 0, 0}, {STEP::Forget, 0, 0}, {STEP::LookUp, 0, 0}}},
        {"forgotten after its registration",
         {{STEP::Register, 1, 1},
          {STEP::LookUp, 0, 1},
          {STEP::Register, 2, 0},
          {STEP::Forget, 0, 0},
          {STEP::LookUp, 0, 0}}},
        {"id taken over by another object",
         {{STEP::Register, 1, 0}, {STEP::LookUp, 0, 0}, {STEP::Register, 1, 1}, {STEP::LookUp, 0, 0}}},
        {"entered again, then its newer id taken over",
         {{STEP::Register, 1, 0},
          {STEP::LookUp, 0, 0},
          {STEP::Register, 2, 0},
          {STEP::LookUp, 0, 0},
          {STEP::Register, 2, 1},
          {STEP::LookUp, 0, 0}}},
        {"cleared, then others entered",
         {{STEP::Register, 1, 0},
          {STEP::LookUp, 0, 0},
          {STEP::Clear, 0, 0},
          {STEP::Register, 1, 1},
          {STEP::LookUp, 0, 1},
          {STEP::LookUp, 0, 0}}},
        {"cleared, then entered under another id",
         {{STEP::Register, 1, 0},
          {STEP::LookUp, 0, 0},
          {STEP::Clear, 0, 0},
          {STEP::Register, 1, 1},
          {STEP::Register, 2, 0},
          {STEP::LookUp, 0, 0}}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // Both nodes are held here for the whole case, so a clear or a forget cannot free one, and
        // their addresses stay distinct and valid while the steps are replayed.
        COUNTED_REF_TO_<TEST_STREAM_NODE> objects[2] = {
            COUNTED_REF_TO_<TEST_STREAM_NODE>(new TEST_STREAM_NODE()),
            COUNTED_REF_TO_<TEST_STREAM_NODE>(new TEST_STREAM_NODE())};
        META_STREAM_OBJECT_TABLE table;
        for (size_t index = 0; index < test_case.Actions.size(); ++index)
        {
            const ACTION &action = test_case.Actions[index];
            TEST_STREAM_NODE *object = objects[action.Object].Get();
            if (action.Step == STEP::Register)
                table.RegisterObject(action.Id, object);
            else if (action.Step == STEP::Forget)
                table.ForgetObjectsIn(object, sizeof(TEST_STREAM_NODE));
            else if (action.Step == STEP::Clear)
                table.Clear();
            else
            {
                // The fresh table repeats each step before this one except the look-ups, so it
                // cannot have kept any earlier answer. Whether the object is found must agree, and
                // the ids are compared only if it is.
                META_STREAM_OBJECT_TABLE fresh_table;
                for (size_t replayed = 0; replayed < index; ++replayed)
                {
                    const ACTION &step = test_case.Actions[replayed];
                    TEST_STREAM_NODE *replayed_object = objects[step.Object].Get();
                    if (step.Step == STEP::Register)
                        fresh_table.RegisterObject(step.Id, replayed_object);
                    else if (step.Step == STEP::Forget)
                        fresh_table.ForgetObjectsIn(replayed_object, sizeof(TEST_STREAM_NODE));
                    else if (step.Step == STEP::Clear)
                        fresh_table.Clear();
                }
                INT32 id = 0, fresh_id = 0;
                const bool it_is_found = table.FindObjectId(object, id);
                ASSERT_EQ(it_is_found, fresh_table.FindObjectId(object, fresh_id)) << "step " << index;
                if (it_is_found)
                    EXPECT_EQ(id, fresh_id) << "step " << index;
            }
        }
    }
}

TEST(MetaStream, AddressesNearAndFarFindTheirIds)
{
    // Objects side by side in one block share pages of the address index; objects far apart
    // (other blocks, the stack) each take their own.
    struct OWNER : public META_OBJECT
    {
        PRIMITIVE_TEXT Parts[200];
    };
    COUNTED_REF_TO_<OWNER> owner(new OWNER);
    std::vector<COUNTED_REF_TO_<TEST_STREAM_NODE>> nodes;
    // This node lives on the stack, far from the heap blocks of the others. It gets id 5000, which
    // leaves a gap behind the last id in use, 3201.
    TEST_STREAM_NODE local;
    META_STREAM_OBJECT_TABLE table;
    INT32 id = 0;
    // A look-up in an empty table must simply find nothing. It also comes first on purpose for the
    // rest: everything entered below is filed as it comes and not in one go later.
    EXPECT_FALSE(table.FindObjectId(owner.Get(), id));
    table.RegisterObject(1, owner.Get());
    for (INT32 index = 0; index < 200; ++index)
        table.RegisterObject(index + 2, &owner->Parts[index]);
    for (INT32 index = 0; index < 3000; ++index)
    {
        nodes.emplace_back(new TEST_STREAM_NODE());
        // Id 1 is the owner and its parts take 2 to 201, so the nodes begin at 202.
        table.RegisterObject(index + 202, nodes.back().Get());
    }
    table.RegisterObject(5000, &local);
    ASSERT_TRUE(table.FindObjectId(owner.Get(), id));
    EXPECT_EQ(id, 1);
    for (INT32 index = 0; index < 200; ++index)
    {
        ASSERT_TRUE(table.FindObjectId(&owner->Parts[index], id)) << index;
        EXPECT_EQ(id, index + 2);
    }
    for (INT32 index = 0; index < 3000; ++index)
    {
        ASSERT_TRUE(table.FindObjectId(nodes[size_t(index)].Get(), id)) << index;
        EXPECT_EQ(id, index + 202);
    }
    ASSERT_TRUE(table.FindObjectId(&local, id));
    EXPECT_EQ(id, 5000);
    // An address inside an object that was never entered finds nothing.
    EXPECT_FALSE(table.FindObjectId(
        reinterpret_cast<const META_COUNTED_OBJECT *>(reinterpret_cast<const UINT8 *>(&owner->Parts[0]) + 8),
        id));
    // The table is cleared while the owner, the nodes and the local node are all still there, so
    // every hold is dropped on a living object.
    table.Clear();
    EXPECT_FALSE(table.FindObjectId(owner.Get(), id));
}

// Only a type whose objects are counted objects makes an object a reference holds; any other
// type with a virtual table, named where an object is written, is refused.
TEST(MetaStream, OnlyCountedTypesAreReadAsObjects)
{
    TEST_STREAM_SHAPE shape;
    PRIMITIVE_TEXT_RANGE range;
    TEST_STREAM_NODE node;
    const struct
    {
        META_TYPE *Type;
        void *Value;
        const char *Error;
    } case_table[] = {{TEST_STREAM_SHAPE::GetStaticMetaType(), &shape, "bad pointer type"},
                      {PRIMITIVE_TEXT_RANGE::GetStaticMetaType(), &range, "bad pointer type"},
                      {TEST_STREAM_NODE::GetStaticMetaType(), &node, ""}};
    for (const auto &test_case : case_table)
    {
        // The types all say that they are objects. This is asserted because the refusal must come
        // from what kind of object they are, not from a missing flag.
        ASSERT_TRUE(test_case.Type->IsObject());
        TEST_MEMORY_STREAM stream;
        stream.OpenMetaOutput(false);
        // The record of a new object is put together by hand, in the order WriteObject uses: the
        // new mark with id 1, the type, then the fields. The first two values are no counted
        // objects, so they cannot be passed to WriteObject.
        stream.WriteUINT32(0x80000001u);
        stream.WriteType(*test_case.Type);
        test_case.Type->Serialize(test_case.Value, stream);
        stream.Close();
        ASSERT_FALSE(IsErrorPending());
        stream.OpenMetaInput();
        COUNTED_REF_TO_<META_COUNTED_OBJECT> object(stream.ReadObject());
        EXPECT_EQ(TakePendingErrorMessage(), test_case.Error) << test_case.Type->GetName().GetCharacters();
        // An object comes back exactly when no error is expected; a refused type must give null
        // and not a half made object.
        EXPECT_EQ(object.IsNull(), *test_case.Error != 0);
        stream.CloseBase();
    }
}

// A part of an object is never handed out as an object of its own, whatever the words before
// it read; what the caller holds lives on after the close, with its part.
TEST(MetaStream, EmbeddedObjectsStayWithTheirOwner)
{
    // The two words before the part read as the header of a heap block in the stream.
    const auto write = [](TEST_STREAM_OWNER &owner, bool it_refers_to_the_part_after)
    {
        TEST_MEMORY_STREAM stream;
        stream.OpenMetaOutput(false);
        stream.WriteObject(owner.GetMetaType(), &owner);
        if (it_refers_to_the_part_after)
            stream.WriteObject(owner.Part.GetMetaType(), &owner.Part);
        stream.Close();
        EXPECT_FALSE(IsErrorPending());
        // Searches the finished bytes for the two patterns of Low and High and puts the header
        // bytes in their place. The length does not change, so the indices stored in the stream
        // stay right. The search stops where fewer than 8 bytes are left.
        for (size_t index = 0; index + 8 <= stream.Bytes.size(); ++index)
        {
            if (WordAt(stream.Bytes, index) == 0x11111111u && WordAt(stream.Bytes, index + 4) == 0x22222222u)
            {
                const UINT8 header[8] = {0, 0, 0, 0, 0xEB, 0xAD, 0x8E, 0};
                std::memcpy(&stream.Bytes[index], header, 8);
            }
        }
        return stream.Bytes;
    };
    // If padding came between High and Part, the header bytes would not end right before the part
    // and the cases below would no longer try what they are meant to.
    ASSERT_EQ(META_FIELD_OFFSET(TEST_STREAM_OWNER, Part), META_FIELD_OFFSET(TEST_STREAM_OWNER, Low) + 8);

    COUNTED_REF_TO_<TEST_STREAM_OWNER> owner(new TEST_STREAM_OWNER);
    owner->Part.Value = 41;
    const struct
    {
        bool ItIsHeldInside;
        bool ItIsReferredToAfter;
        const char *Error;
    } case_table[] = {
        {false, false, ""}, {true, false, "bad pointer type"}, {false, true, "bad pointer type"}};
    for (const auto &test_case : case_table)
    {
        // The cases differ in who refers to the part: nobody, the owner's own Held, or a second
        // object written after the owner. The last two must be refused, since a reference to the
        // part could outlive the owner that contains it.
        owner->Held = test_case.ItIsHeldInside ? &owner->Part : nullptr;
        TEST_MEMORY_STREAM stream;
        stream.Bytes = write(*owner, test_case.ItIsReferredToAfter);
        owner->Held.Reset();
        stream.OpenMetaInput();
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read_owner(stream.ReadObject());
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read_part;
        if (test_case.ItIsReferredToAfter)
            read_part = stream.ReadObject();
        EXPECT_EQ(TakePendingErrorMessage(), test_case.Error);
        stream.CloseBase();
        EXPECT_TRUE(read_part.IsNull());
        // The owner is handed out even when its reading ended in an error. Held is listed after
        // Part, so the part's 41 has been read by the time the reference to it is refused, and
        // Held stays null.
        ASSERT_FALSE(read_owner.IsNull());
        auto *read = static_cast<TEST_STREAM_OWNER *>(read_owner.Get());
        // High shows the replaced bytes, low byte first, which proves that the words before the
        // part did look like a header while it was read.
        EXPECT_EQ(read->High, 0x8EADEBu);
        EXPECT_EQ(read->Part.Value, 41) << "the part lives with its owner";
        EXPECT_TRUE(read->Held.IsNull());
    }
}

// A stored bool is one byte: any byte but 0 reads as true, and only 0 or 1 is stored.
TEST(MetaStream, AnyNonZeroByteReadsAsTrue)
{
    for (const UINT8 byte : {UINT8(0), UINT8(1), UINT8(66), UINT8(255)})
    {
        bool value = false;
        EXPECT_EQ(ReadBinary(GetStaticMetaTypeOf<bool>(), &value, {byte}), "");
        // The byte is copied out and compared as a number, because comparing the bool itself could
        // hide a stored 66. The 9 set before is neither 0 nor 1 and so shows a copy that did not
        // happen.
        UINT8 stored = 9;
        std::memcpy(&stored, &value, 1);
        EXPECT_EQ(stored, byte != 0 ? 1 : 0) << int(byte);
    }
    PRIMITIVE_ARRAY_OF_<bool> array;
    META_TYPE *array_type = GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<bool>>();
    array.SetItemCount(4);
    std::vector<UINT8> bytes = WriteBinary(array_type, &array);
    ASSERT_GE(bytes.size(), 4u);
    const UINT8 items[4] = {0, 2, 66, 1};
    // The items are the last four bytes of what was written, whatever comes before them. They are
    // overwritten with values a bool would never have written, and the array is emptied so that
    // the items can only come from the read.
    std::memcpy(&bytes[bytes.size() - 4], items, 4);
    array.SetItemCount(0);
    EXPECT_EQ(ReadBinary(array_type, &array, bytes), "");
    ASSERT_EQ(array.GetItemCount(), 4);
    for (INT32 index = 0; index < 4; ++index)
    {
        UINT8 stored = 9;
        std::memcpy(&stored, &array[index], 1);
        EXPECT_EQ(stored, index == 0 ? 0 : 1) << index;
    }
}

// A value whose persistent fields lie in runs broken by padding, an unsaved field, a field
// listed out of place and a bool.
struct TEST_STREAM_RUNS
{
    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("A", META_FIELD_OFFSET(TEST_STREAM_RUNS, A), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("B", META_FIELD_OFFSET(TEST_STREAM_RUNS, B), GetStaticMetaTypeOf<INT16>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        // The byte after C is padding, as D has to start on a multiple of 4. A read or write that
        // joins neighbouring fields into one copy must end its run here.
        type.AddAttribute("C", META_FIELD_OFFSET(TEST_STREAM_RUNS, C), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("D", META_FIELD_OFFSET(TEST_STREAM_RUNS, D), GetStaticMetaTypeOf<REAL32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Unsaved", META_FIELD_OFFSET(TEST_STREAM_RUNS, Unsaved),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_DescribedField);
        // H is listed before E but lies behind G in the struct, so a run can follow neither the
        // list alone nor the addresses alone. Fields may be joined only where both go on together.
        type.AddAttribute("H", META_FIELD_OFFSET(TEST_STREAM_RUNS, H), GetStaticMetaTypeOf<INT16>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("E", META_FIELD_OFFSET(TEST_STREAM_RUNS, E), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("F", META_FIELD_OFFSET(TEST_STREAM_RUNS, F), GetStaticMetaTypeOf<bool>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("G", META_FIELD_OFFSET(TEST_STREAM_RUNS, G), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 A = 0;
    INT16 B = 0;
    UINT8 C = 0;
    REAL32 D = 0.0f;
    INT32 Unsaved = 0;
    INT32 E = 0;
    bool F = false;
    UINT8 G = 0;
    INT16 H = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_STREAM_RUNS)
void TEST_STREAM_RUNS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_STREAM_RUNS", sizeof(TEST_STREAM_RUNS), nullptr);
}

// Fields are stored one after the other in the order they are listed, without the padding,
// the unsaved field or anything between them, and read back into their own places.
TEST(MetaStream, PersistentFieldsAreStoredInListOrderWithoutTheBytesBetween)
{
    TEST_STREAM_RUNS value;
    // Fills the whole value, padding included, with a byte that none of the expected bytes has.
    // Any byte between the fields that got into the stream would then show in the comparison. The
    // fields are set afterwards.
    std::memset(static_cast<void *>(&value), 0xAB, sizeof(value));
    value.A = 0x04030201;
    value.B = 0x0605;
    value.C = 0x07;
    value.D = 1.5f;
    value.Unsaved = 99;
    value.E = 0x0D0C0B0A;
    value.F = true;
    value.G = 0x11;
    value.H = 0x1312;
    const std::vector<UINT8> bytes = WriteBinary(TEST_STREAM_RUNS::GetStaticMetaType(), &value);
    std::vector<UINT8> expected = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    UINT32 real_bits;
    std::memcpy(&real_bits, &value.D, 4);
    PutWord(expected, real_bits);
    // After the 7 bytes of A, B and C and the 4 of D come H, E, F and G, 19 bytes in all. The
    // struct has 24, and the 5 left out are one byte of padding and the 4 of Unsaved.
    expected.insert(expected.end(), {0x12, 0x13, 0x0A, 0x0B, 0x0C, 0x0D, 0x01, 0x11});
    EXPECT_EQ(bytes, expected);

    TEST_STREAM_RUNS read;
    // Reading must leave a field that is not stored as the caller had it, so Unsaved has to be 5
    // still, and neither 0 nor the writer's 99.
    read.Unsaved = 5;
    EXPECT_EQ(ReadBinary(TEST_STREAM_RUNS::GetStaticMetaType(), &read, bytes), "");
    EXPECT_EQ(read.A, value.A);
    EXPECT_EQ(read.B, value.B);
    EXPECT_EQ(read.C, value.C);
    EXPECT_EQ(read.D, value.D);
    EXPECT_EQ(read.Unsaved, 5);
    EXPECT_EQ(read.E, value.E);
    EXPECT_TRUE(read.F);
    EXPECT_EQ(read.G, value.G);
    EXPECT_EQ(read.H, value.H);
}

TEST(MetaStream, ManyNamesAndObjectsKeepTheirIndicesAndIds)
{
    constexpr INT32 COUNT = 450;
    std::vector<COUNTED_REF_TO_<TEST_STREAM_NODE>> nodes;
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // Each name and each object twice: the second time is the same index, the same id.
    for (INT32 pass = 0; pass < 2; ++pass)
    {
        for (INT32 index = 0; index < COUNT; ++index)
        {
            stream.WriteName(("name" + std::to_string(index)).c_str());
            // The nodes are made in the first pass only and kept, so the second pass writes the
            // very same objects again and the stream can answer with their ids.
            if (pass == 0)
            {
                nodes.emplace_back(new TEST_STREAM_NODE());
                nodes.back()->Value = index;
            }
            stream.WriteObject(nodes[size_t(index)]->GetMetaType(), nodes[size_t(index)].Get());
        }
    }
    // The name array grows 200 names at a time.
    EXPECT_EQ(stream.GetNameTable().GetNameCount(), COUNT);
    EXPECT_EQ(stream.GetNameTable().GetCapacity(), 601);
    stream.Close();
    ASSERT_FALSE(IsErrorPending());

    stream.OpenMetaInput();
    ASSERT_FALSE(IsErrorPending());
    // The names are all there right after the open, before any ReadName, since they come from the
    // tables and not from the places where they are used.
    EXPECT_EQ(stream.GetNameTable().GetNameCount(), COUNT);
    std::vector<COUNTED_REF_TO_<META_COUNTED_OBJECT>> read_objects;
    for (INT32 pass = 0; pass < 2; ++pass)
    {
        for (INT32 index = 0; index < COUNT; ++index)
        {
            META_TEXT name;
            stream.ReadName(name);
            EXPECT_EQ(std::string(name.GetCharacters()), "name" + std::to_string(index));
            META_COUNTED_OBJECT *object = stream.ReadObject(TEST_STREAM_NODE::GetStaticMetaType());
            ASSERT_NE(object, nullptr);
            if (pass == 0)
                read_objects.emplace_back(object);
            else
                EXPECT_EQ(object, read_objects[size_t(index)].Get()) << index;
            EXPECT_EQ(static_cast<TEST_STREAM_NODE *>(object)->Value, index);
        }
    }
    INT32 id = 0;
    EXPECT_TRUE(stream.FindObjectId(read_objects[300].Get(), id));
    // Ids begin at 1 and are given in the order of first writing, so the object at index 300 has
    // id 301. Both directions of the look-up are tried while the stream is still open, because the
    // close empties the table.
    EXPECT_EQ(id, 301);
    EXPECT_EQ(stream.FindObject(301), read_objects[300].Get());
    stream.Close();
    EXPECT_FALSE(IsErrorPending());
    // The close released the table's hold on every object.
    EXPECT_EQ(read_objects[0]->GetReferenceCount(), 1);
}

TEST(MetaStream, VersionedReadingPlacesAndSkipsAttributes)
{
    // The old type has the name of the current one, which is how the reader pairs them. Each
    // stored attribute is then placed by its name, and those without a partner are skipped.
    META_TYPE_REF old_type = MakeOldRecordType("TEST_STREAM_RECORD");
    OLD_RECORD old_record;
    old_record.First = -3;
    old_record.Removed = 2.5;
    old_record.Second = 123456;
    old_record.RemovedText = "gone";
    old_record.Name = "kept";

    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    old_type->Serialize(&old_record, stream);
    // This word marks the end of the old record. Reading it back right proves that the conversion
    // consumed exactly the stored bytes, the two removed attributes included.
    stream.WriteUINT32(0xABCDEF01u);
    stream.Close();
    ASSERT_FALSE(IsErrorPending());

    TEST_DIAGNOSTICS diagnostics;
    META_TYPE *type = TEST_STREAM_RECORD::GetStaticMetaType();
    stream.OpenMetaInput();
    // The open has compared the stored layout with the current one and marked the type. The mark
    // belongs to this one stream: after the close the type must be unmarked and without a stream
    // index, or the next stream would read it with the wrong layout.
    EXPECT_TRUE(type->ItIsConverted());
    TEST_STREAM_RECORD record;
    type->Serialize(&record, stream);
    EXPECT_EQ(stream.ReadUInt32(), 0xABCDEF01u);
    stream.Close();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_FALSE(type->ItIsConverted());
    EXPECT_EQ(type->GetStreamIndex(), NO_INDEX);
    EXPECT_EQ(record.First, -3);
    EXPECT_EQ(record.Second, 123456);
    // Nothing in the old stream is called Added, so the value from the constructor stays.
    EXPECT_EQ(record.Added, 99);
    EXPECT_STREQ(record.Name.GetCharacters(), "kept");
    // A number can be stepped over by its fixed size, here 8 bytes. The text is reported as an
    // error line because its length stands in the stream itself, yet no error is left pending and
    // the fields after it are read right.
    EXPECT_TRUE(HasLogLine(diagnostics, "skip old attribute Removed, 8 bytes\n"));
    EXPECT_TRUE(
        HasLogLine(diagnostics, "error skip old attribute RemovedText of complex type PRIMITIVE_TEXT\n"));
}

TEST(MetaStream, UnchangedLayoutReadsWithoutConversion)
{
    TEST_STREAM_RECORD record;
    record.First = 5;
    record.Second = 6;
    record.Added = 7;
    record.Name = "name";
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    TEST_STREAM_RECORD::GetStaticMetaType()->Serialize(&record, stream);
    stream.Close();
    stream.OpenMetaInput();
    // The stored layout equals the current one, so the type must not be marked for conversion. The
    // four values read below then come in through the plain way of reading.
    EXPECT_FALSE(TEST_STREAM_RECORD::GetStaticMetaType()->ItIsConverted());
    TEST_STREAM_RECORD read;
    TEST_STREAM_RECORD::GetStaticMetaType()->Serialize(&read, stream);
    stream.Close();
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(read.First, 5);
    EXPECT_EQ(read.Second, 6);
    EXPECT_EQ(read.Added, 7);
    EXPECT_STREQ(read.Name.GetCharacters(), "name");
}

TEST(MetaStream, RenamedTypeReadsAsBadPointerType)
{
    // An object type whose name no current type has.
    META_TYPE_REF renamed(new META_CLASS_TYPE_OF_<TEST_STREAM_NODE>());
    renamed->SetName(META_TEXT("TEST_STREAM_NODE_OLD_NAME"));
    renamed->SetByteCount(sizeof(TEST_STREAM_NODE));
    renamed->AddAncestor(0, META_OBJECT::GetStaticMetaType());
    COUNTED_REF_TO_<TEST_STREAM_NODE> node(new TEST_STREAM_NODE());
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(renamed.Get(), node.Get());
    stream.Close();
    TEST_DIAGNOSTICS diagnostics;
    stream.OpenMetaInput();
    // The unknown name is only reported when the stream is opened. The error comes with the first
    // object that needs the type, so a stream that merely lists an unknown type can still be
    // opened.
    EXPECT_TRUE(HasLogLine(
        diagnostics, "unknown type TEST_STREAM_NODE_OLD_NAME (has been removed or not meta declared)\n"));
    EXPECT_EQ(stream.ReadObject(), nullptr);
    INT32 line = 0;
    EXPECT_EQ(TakePendingErrorMessage(&line), "bad pointer type");
    EXPECT_EQ(line, 170);
    stream.CloseBase();
}

TEST(MetaStream, PlaceholderFieldWritesNothing)
{
    // The name is not that of a type defined here, yet a type comes back that can be used in
    // calls. The 8 bytes asked for match the UINT64 it is tried on.
    META_TYPE *placeholder = FindMetaType("TEST_STREAM_DECLARED_REF", 8);
    UINT64 value = 0x1122334455667788ull;
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    placeholder->Serialize(&value, stream);
    EXPECT_EQ(stream.GetByteCount(), 0);
    stream.Close();
    stream.Bytes = {1, 2, 3, 4};
    stream.OpenBinaryInput();
    placeholder->Serialize(&value, stream);
    EXPECT_EQ(value, 0x1122334455667788ull);
    // Input mirrors output: nothing was written for such a field, so nothing may be taken from the
    // stream either, or each field after it would be read from the wrong place.
    EXPECT_EQ(stream.GetByteIndex(), 0);
    stream.Close();
}

TEST(MetaStream, KernelValuesRoundTrip)
{
    PRIMITIVE_UINT8_ARRAY bytes;
    bytes.SetItemCount(3);
    bytes[0] = 1;
    bytes[2] = 255;
    PRIMITIVE_UINT16_ARRAY halves;
    halves.SetItemCount(2);
    halves[1] = 0xBEEF;
    PRIMITIVE_UINT32_ARRAY words;
    words.SetItemCount(1);
    words[0] = 0xDEADBEEF;
    PRIMITIVE_UINT128_ARRAY quads;
    quads.SetItemCount(1);
    quads[0].Word[3] = 9;
    PRIMITIVE_INDEX_ARRAY indices;
    indices.SetItemCount(2);
    indices[0] = -1;
    indices[1] = 5;
    PRIMITIVE_TEXT_ARRAY texts;
    texts.SetItemCount(2);
    texts[0] = "alpha";
    texts[1] = "";
    PRIMITIVE_ARRAY_OF_<UINT32> generic;
    generic.SetItemCount(2);
    generic[0] = 4;
    generic[1] = 8;
    PRIMITIVE_TEXT text("text with \"quotes\"");
    PRIMITIVE_TIME time;
    time.SetSecondCount(1.5f);
    PRIMITIVE_NAME name("STREAM_TEST_NAME");
    COUNTED_REF_TO_<TEST_STREAM_NODE> node(new TEST_STREAM_NODE());
    META_OBJECT_REF_ARRAY references;
    references.SetItemCount(3);
    references[0] = node.Get();
    // The same node stands at two places with a null between them, which shows both that identity
    // is kept inside an array and that an empty place stays where it was.
    references[2] = node.Get();
    META_OBJECT_ACCESS access;
    access.SetLink(node.Get());

    // The first round uses a bare stream without tables and the second one a stream with header.
    // What refers to objects or names is left out of the first, as there would be nothing to look
    // it up in.
    for (const bool with_header : {false, true})
    {
        TEST_MEMORY_STREAM stream;
        if (with_header)
            stream.OpenMetaOutput(false);
        else
            stream.OpenBinaryOutput();
        // The element type is spelled out because a bare list of pointers to different classes has
        // no common type that the loop could deduce.
        for (META_COUNTED_OBJECT *object : std::initializer_list<META_COUNTED_OBJECT *>{
                 &bytes, &halves, &words, &quads, &indices, &texts, &text})
            stream.SerializeObject(*object);
        GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<UINT32>>()->Serialize(&generic, stream);
        // New objects need the trailer's type table.
        if (with_header)
        {
            stream.SerializeObject(references);
            META_OBJECT_ACCESS::GetStaticMetaType()->Serialize(&access, stream);
            PRIMITIVE_NAME::GetStaticMetaType()->Serialize(&name, stream);
        }
        PRIMITIVE_TIME::GetStaticMetaType()->Serialize(&time, stream);
        stream.Close();
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();

        PRIMITIVE_UINT8_ARRAY read_bytes;
        PRIMITIVE_UINT16_ARRAY read_halves;
        PRIMITIVE_UINT32_ARRAY read_words;
        PRIMITIVE_UINT128_ARRAY read_quads;
        PRIMITIVE_INDEX_ARRAY read_indices;
        PRIMITIVE_TEXT_ARRAY read_texts;
        PRIMITIVE_TEXT read_text;
        META_OBJECT_REF_ARRAY read_references;
        PRIMITIVE_ARRAY_OF_<UINT32> read_generic;
        META_OBJECT_ACCESS read_access;
        PRIMITIVE_TIME read_time;
        PRIMITIVE_NAME read_name;
        if (with_header)
            stream.OpenMetaInput();
        else
            stream.OpenBinaryInput();
        // The values have to be read in the order in which they were written, since nothing in the
        // stream says which is which. A value added to the writing half needs its partner at the
        // same place here.
        for (META_COUNTED_OBJECT *object : std::initializer_list<META_COUNTED_OBJECT *>{
                 &read_bytes, &read_halves, &read_words, &read_quads, &read_indices, &read_texts, &read_text})
            stream.SerializeObject(*object);
        GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<UINT32>>()->Serialize(&read_generic, stream);
        if (with_header)
        {
            stream.SerializeObject(read_references);
            META_OBJECT_ACCESS::GetStaticMetaType()->Serialize(&read_access, stream);
            PRIMITIVE_NAME::GetStaticMetaType()->Serialize(&read_name, stream);
        }
        PRIMITIVE_TIME::GetStaticMetaType()->Serialize(&read_time, stream);
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        ASSERT_EQ(read_bytes.GetItemCount(), 3);
        EXPECT_EQ(read_bytes[2], 255);
        EXPECT_EQ(read_halves[1], 0xBEEF);
        EXPECT_EQ(read_words[0], 0xDEADBEEFu);
        EXPECT_EQ(read_quads[0].Word[3], 9u);
        EXPECT_EQ(read_indices[0], -1);
        ASSERT_EQ(read_texts.GetItemCount(), 2);
        EXPECT_STREQ(read_texts[0].GetCharacters(), "alpha");
        EXPECT_STREQ(read_texts[1].GetCharacters(), "");
        EXPECT_STREQ(read_text.GetCharacters(), "text with \"quotes\"");
        ASSERT_EQ(read_generic.GetItemCount(), 2);
        EXPECT_EQ(read_generic[1], 8u);
        EXPECT_FLOAT_EQ(read_time.GetSecondCount(), 1.5f);
        stream.Close();
        EXPECT_FALSE(IsErrorPending());
        if (!with_header)
            continue;
        ASSERT_EQ(read_references.GetItemCount(), 3);
        EXPECT_NE(read_references[0].Get(), nullptr);
        EXPECT_EQ(read_references[1].Get(), nullptr);
        // Both places must give one object and not two equal ones. The access below has to find
        // that object too, although it was written later and as a link.
        EXPECT_EQ(read_references[2].Get(), read_references[0].Get());
        EXPECT_TRUE(read_access.ItIsLink());
        EXPECT_EQ(read_access.Get(), read_references[0].Get());
        EXPECT_EQ(read_name, name);
    }
}

TEST(MetaStream, TextForms)
{
    COUNTED_REF_TO_<TEST_STREAM_NODE> node(new TEST_STREAM_NODE());
    node->Value = 5;
    node->Label = "x";
    node->Point.A = 1;
    node->Point.B = 2;
    META_TEXT text;
    node->GetMetaType()->ToText(node.Get(), text, META_TEXT_CONVERSION_ToText);
    // A nested value puts its name on a line of its own and its fields 4 places further in, and an
    // empty reference or link prints as 0. Unsaved has a place in the list but not in the text.
    EXPECT_STREQ(text.GetCharacters(),
                 "Value = 5\nLabel = \"x\"\nPoint\n    a = 1\n    b = 2\nNext = 0\nOther = 0\n");

    // The name of an object is made from its address, so it differs from run to run and has to be
    // built here. The buffer has room for the 5 leading characters, up to 20 digits and the
    // closing zero.
    char address[40];
    std::snprintf(address, sizeof(address), "@obj_%llu",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(node.Get())));
    META_OBJECT_REF_ARRAY references;
    references.SetItemCount(2);
    references[0] = node.Get();
    META_TEXT array_text;
    references.GetMetaType()->ToText(&references, array_text, META_TEXT_CONVERSION_ToText);
    EXPECT_EQ(std::string(array_text.GetCharacters()), std::string("    += ") + address + "\n    += 0\n");

    // With 0 as the last argument the same call goes the other way and sets the value from the
    // text. The caret keeps the quote behind it from ending the text, so what arrives is a, a
    // quote and b.
    META_TEXT read_back("\"a^\"b\"");
    PRIMITIVE_TEXT value;
    PRIMITIVE_TEXT::GetStaticMetaType()->ToText(&value, read_back, 0);
    EXPECT_STREQ(value.GetCharacters(), "a\"b");
    INT32 number = 0;
    META_TEXT number_text("-12");
    GetStaticMetaTypeOf<INT32>()->ToText(&number, number_text, 0);
    EXPECT_EQ(number, -12);
}

TEST(MetaStream, ObjectGraphScript)
{
    COUNTED_REF_TO_<TEST_STREAM_NODE> first(new TEST_STREAM_NODE());
    COUNTED_REF_TO_<TEST_STREAM_NODE> second(new TEST_STREAM_NODE());
    first->Next = second.Get();
    first->Other = second.Get();
    second->Value = 1;
    TEST_MEMORY_STREAM stream;
    stream.OpenTextOutput();
    WriteObjectGraphScript(stream, *first);
    stream.Close();
    const auto name = [](const TEST_STREAM_NODE *node)
    { return "obj_" + std::to_string(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(node))); };
    // The script creates each object before it initializes any, so that the first block can name
    // the second node whose own block comes later. The second node is reached through both Next
    // and Other and is still created only once. The line ends are doubled because the stream was
    // opened for text.
    const std::string expected =
        "#include \"common.cfg\"\r\n"
        "create " +
        name(first.Get()) +
        ":TEST_STREAM_NODE\r\n"
        "create " +
        name(second.Get()) +
        ":TEST_STREAM_NODE\r\n"
        "\r\n"
        "initialize " +
        name(first.Get()) +
        "\r\n"
        "    Value = 7\r\n    Label = \"\"\r\n    Point\r\n        a = 0\r\n        b = 0\r\n"
        "    Next = @" +
        name(second.Get()) + "\r\n    Other = @" + name(second.Get()) +
        "\r\n\r\n"
        "initialize " +
        name(second.Get()) +
        "\r\n"
        "    Value = 1\r\n    Label = \"\"\r\n    Point\r\n        a = 0\r\n        b = 0\r\n"
        "    Next = 0\r\n    Other = 0\r\n\r\n";
    EXPECT_EQ(std::string(stream.Bytes.begin(), stream.Bytes.end()), expected);
}

TEST(MetaStream, CorruptStreamsFailCleanly)
{
    COUNTED_REF_TO_<TEST_STREAM_NODE> first(new TEST_STREAM_NODE());
    COUNTED_REF_TO_<TEST_STREAM_NODE> second(new TEST_STREAM_NODE());
    first->Label = "label";
    first->Next = second.Get();
    second->Other = first.Get();
    META_TYPE_REF old_type = MakeOldRecordType("TEST_STREAM_RECORD");
    OLD_RECORD old_record;
    old_record.Name = "n";
    TEST_MEMORY_STREAM writer;
    writer.OpenMetaOutput(false);
    writer.WriteObject(first->GetMetaType(), first.Get());
    // The record follows the object in its old layout, so the altered streams below also run
    // through the conversion, with its skipping of removed attributes, and not just through the
    // reading of objects.
    old_type->Serialize(&old_record, writer);
    writer.Close();
    ASSERT_FALSE(IsErrorPending());
    const std::vector<UINT8> original = writer.Bytes;

    const auto read_all = [](const std::vector<UINT8> &bytes)
    {
        TEST_MEMORY_STREAM stream;
        stream.Bytes = bytes;
        stream.OpenMetaInput();
        COUNTED_REF_TO_<META_COUNTED_OBJECT> object(stream.ReadObject(TEST_STREAM_NODE::GetStaticMetaType()));
        TEST_STREAM_RECORD record;
        TEST_STREAM_RECORD::GetStaticMetaType()->Serialize(&record, stream);
        // The outcome is noted before the error is cleared. The second clearing after the close
        // drops what the closing itself may have raised, so that no round passes an error on to
        // the next.
        const bool it_failed = IsErrorPending();
        ClearPendingError();
        stream.CloseBase();
        ClearPendingError();
        // Corrupt ids can close a cycle of references: break every one along the chain.
        COUNTED_REF_TO_<TEST_STREAM_NODE> node(static_cast<TEST_STREAM_NODE *>(object.Get()));
        // The next node is held before the current one lets go of it, or it could be freed in
        // between. The walk ends in a ring too: with A, B and back to A, both have lost their Next
        // when A is met again, so it stops there.
        while (!node.IsNull())
        {
            COUNTED_REF_TO_<TEST_STREAM_NODE> next(node->Next.Get());
            node->Next.Reset();
            node = next;
        }
        return it_failed;
    };
    EXPECT_FALSE(read_all(original));
    // Each shorter beginning must fail, down to the empty one. The tables stand at the end of a
    // closed stream, so even one missing byte takes something from them.
    for (size_t count = 0; count < original.size(); ++count)
        EXPECT_TRUE(read_all(std::vector<UINT8>(original.begin(), original.begin() + count))) << count;
    // The seed is fixed and the arithmetic wraps at 32 bits, so each run alters the same bits and
    // a failing round can be repeated.
    UINT32 seed = 12345;
    for (INT32 round = 0; round < 3000; ++round)
    {
        std::vector<UINT8> bytes = original;
        // A round flips 1 to 4 bits. The position and the bit are taken from higher bits of the
        // seed, since the lowest ones of such a generator repeat after a few steps.
        for (INT32 flip = 0; flip < 1 + round % 4; ++flip)
        {
            seed = seed * 1103515245u + 12345u;
            const size_t position = (seed >> 8) % bytes.size();
            bytes[position] ^= UINT8(1u << ((seed >> 4) % 8));
        }
        // The result is not checked, because a flipped bit may hit a plain number and leave a
        // stream that reads without error. What counts is that the reading comes to an end and the
        // program goes on.
        read_all(bytes);
    }
    second->Other.Reset();
}

namespace
{
INT32 CountLogLines(const TEST_DIAGNOSTICS &diagnostics, const char *text)
{
    INT32 count = 0;
    // Counts lines that equal the text in full, where HasLogLine stops at the first one. The text
    // it is used with below has no line break, because that message is reported without one.
    for (const std::string &line : diagnostics.GetTexts())
        count += line == text ? 1 : 0;
    return count;
}

// Two blocks "A" around a block "B"; the first "A" holds a block "C". Each holds one word.
std::vector<UINT8> WriteTaggedStream()
{
    TEST_MEMORY_STREAM writer;
    writer.OpenMetaOutput(true);
    EXPECT_NE(writer.GetRootTag(), nullptr);
    EXPECT_TRUE(writer.BeginTaggedBlock("A"));
    writer.WriteUINT32(1);
    // C is begun while A is still open and so becomes its child at depth 2. Each EndTaggedBlock
    // closes the innermost open block, which is why two of them follow.
    EXPECT_TRUE(writer.BeginTaggedBlock("C"));
    EXPECT_EQ(writer.GetTagDepth(), 2);
    writer.WriteUINT32(3);
    writer.EndTaggedBlock();
    writer.EndTaggedBlock();
    EXPECT_TRUE(writer.BeginTaggedBlock("B"));
    writer.WriteUINT32(2);
    writer.EndTaggedBlock();
    EXPECT_TRUE(writer.BeginTaggedBlock("A"));
    writer.WriteUINT32(4);
    writer.EndTaggedBlock();
    EXPECT_EQ(writer.GetTagDepth(), 0);
    writer.Close();
    EXPECT_FALSE(IsErrorPending());
    return writer.Bytes;
}
} // namespace

TEST(MetaStream, TaggedBlocksAreFoundByNameInAnyOrder)
{
    TEST_DIAGNOSTICS diagnostics;
    const std::vector<UINT8> bytes = WriteTaggedStream();
    EXPECT_EQ(CountLogLines(diagnostics, "no more tags"), 8);
    // '(' next depth name: the first "A" is followed by "B" at 77, its block "C" ends at 75.
    EXPECT_EQ(bytes[36], 1);
    EXPECT_EQ(bytes[41], '(');
    // A head takes 13 bytes: the bracket and three words. A begins at 41, its word 1 lies at 54, C
    // begins at 58 with its word at 71, and the two closing brackets stand at 75 and 76. B thus
    // begins at 77.
    EXPECT_EQ(WordAt(bytes, 42), 77u);
    EXPECT_EQ(WordAt(bytes, 46), 1u);
    EXPECT_EQ(WordAt(bytes, 50), 0u);
    EXPECT_EQ(WordAt(bytes, 54), 1u);
    EXPECT_EQ(WordAt(bytes, 59), 75u);
    EXPECT_EQ(WordAt(bytes, 63), 2u);
    EXPECT_EQ(bytes[75], ')');
    EXPECT_EQ(bytes[76], ')');
    EXPECT_EQ(WordAt(bytes, 78), 95u);
    // The second A is the last block on its level, so with no sibling to point at it points at its
    // own closing bracket, as C does with 75.
    EXPECT_EQ(WordAt(bytes, 96), 112u);
    EXPECT_EQ(bytes[112], ')');

    TEST_MEMORY_STREAM reader;
    reader.Bytes = bytes;
    reader.OpenMetaInput();
    ASSERT_FALSE(IsErrorPending());
    EXPECT_TRUE(reader.GetTagFlag());
    EXPECT_FALSE(reader.BeginTaggedBlock("Z"));
    // A search that finds nothing must leave the reader where it was, so that a caller can ask for
    // a block that may be absent and go on.
    EXPECT_EQ(reader.GetByteIndex(), 41);
    EXPECT_TRUE(reader.BeginTaggedBlock("B"));
    EXPECT_EQ(reader.ReadUInt32(), 2u);
    reader.EndTaggedBlock();
    // Ending a block that a sibling follows leaves the reader at that sibling.
    EXPECT_EQ(reader.GetByteIndex(), 95);
    // The reader stands at the second A, yet the first one is given, as it has not been taken so
    // far. The next request for A then gets the second, and a third request finds none.
    EXPECT_TRUE(reader.BeginTaggedBlock("A"));
    EXPECT_EQ(reader.ReadUInt32(), 1u);
    // Only the children of the open block are searched. B is a sibling of A, so it cannot be found
    // from inside it.
    EXPECT_FALSE(reader.BeginTaggedBlock("B"));
    EXPECT_TRUE(reader.BeginTaggedBlock("C"));
    EXPECT_EQ(reader.ReadUInt32(), 3u);
    reader.EndTaggedBlock();
    reader.EndTaggedBlock();
    EXPECT_TRUE(reader.BeginTaggedBlock("A"));
    EXPECT_EQ(reader.ReadUInt32(), 4u);
    reader.EndTaggedBlock();
    EXPECT_EQ(reader.GetByteIndex(), 113);
    EXPECT_FALSE(reader.BeginTaggedBlock("A"));
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    reader.Close();
    EXPECT_EQ(reader.GetRootTag(), nullptr);

    // Without the tag flag, or without header, blocks neither write nor read anything.
    TEST_MEMORY_STREAM untagged;
    untagged.OpenMetaOutput(false);
    EXPECT_FALSE(untagged.BeginTaggedBlock("A"));
    // Ending a block that was never begun does nothing here, so code that writes blocks can run
    // unchanged on a stream without tags; the 41 bytes are the header alone.
    untagged.EndTaggedBlock();
    EXPECT_EQ(untagged.GetByteCount(), 41);
    untagged.Close();
    untagged.OpenBinaryOutput();
    EXPECT_EQ(untagged.GetRootTag(), nullptr);
    EXPECT_FALSE(untagged.BeginTaggedBlock("A"));
    EXPECT_EQ(untagged.GetByteCount(), 0);
    untagged.Close();
    EXPECT_FALSE(IsErrorPending());
}

TEST(MetaStream, DroppedTaggedBlocksLeaveNoTrace)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(true);
    stream.BeginTaggedBlock("A");
    stream.WriteUINT32(1);
    stream.EndTaggedBlock();
    const INT32 after_first = stream.GetByteIndex();
    stream.BeginTaggedBlock("B");
    stream.WriteUINT32(9);
    // Dropping takes back the head and the content of B and goes to where B began. C is then
    // written over that place, and the link that A had to B has to lead to C instead.
    stream.DropTaggedBlock();
    EXPECT_EQ(stream.GetByteIndex(), after_first);
    EXPECT_EQ(stream.GetTagDepth(), 0);
    stream.BeginTaggedBlock("C");
    stream.WriteUINT32(3);
    stream.EndTaggedBlock();
    // A dropped last block gives the block before it its own end back.
    stream.BeginTaggedBlock("D");
    stream.DropTaggedBlock();
    stream.Close();
    ASSERT_FALSE(IsErrorPending());

    stream.OpenMetaInput();
    // Neither dropped block may be found. A link left pointing at one of them would lead the
    // search into the bytes of C or past the last block.
    EXPECT_FALSE(stream.BeginTaggedBlock("B"));
    EXPECT_FALSE(stream.BeginTaggedBlock("D"));
    const INT32 start = stream.GetByteIndex();
    EXPECT_TRUE(stream.BeginTaggedBlock("C"));
    // A block dropped on input can be taken again.
    stream.DropTaggedBlock();
    EXPECT_EQ(stream.GetByteIndex(), start);
    EXPECT_TRUE(stream.BeginTaggedBlock("C"));
    EXPECT_EQ(stream.ReadUInt32(), 3u);
    stream.EndTaggedBlock();
    // A lies before C and is taken after it, so the dropping and retaking of C has not disturbed
    // the search for the other blocks.
    EXPECT_TRUE(stream.BeginTaggedBlock("A"));
    EXPECT_EQ(stream.ReadUInt32(), 1u);
    stream.EndTaggedBlock();
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    stream.Close();
}

TEST(MetaStream, VersionOneBlocksAndFormerBlockNames)
{
    // Version 1 keeps one more word in every block head; the trailer follows the header.
    TEST_MEMORY_STREAM stream;
    PutWord(stream.Bytes, 28);
    for (char character : std::string(META_STREAM_SIGNATURE))
        stream.Bytes.push_back(UINT8(character));
    PutWord(stream.Bytes, 1);
    stream.Bytes.push_back(1);
    // The marker for tables right after the header. They hold one name here and take 4 + 4 + 4 +
    // 15 bytes, so the first block begins at 41 + 27 = 68, as the assertion below checks.
    PutWord(stream.Bytes, 0x80000000u);
    PutWord(stream.Bytes, 1);
    PutWord(stream.Bytes, 1);
    PutWord(stream.Bytes, 15);
    for (char character : std::string("SOLID_PRIMITIVE"))
        stream.Bytes.push_back(UINT8(character));
    ASSERT_EQ(stream.Bytes.size(), 68u);
    stream.Bytes.push_back('(');
    PutWord(stream.Bytes, 89);
    // The extra word of version 1 stands between the next index and the depth. Its value is
    // arbitrary; if the reader did not step over it, it would take it for the depth.
    PutWord(stream.Bytes, 0xDEADBEEFu);
    PutWord(stream.Bytes, 1);
    PutWord(stream.Bytes, 0);
    PutWord(stream.Bytes, 77);
    stream.Bytes.push_back(')');

    TEST_DIAGNOSTICS diagnostics;
    stream.OpenMetaInput();
    EXPECT_EQ(stream.GetVersion(), 1);
    // The block is stored under its former name and asked for by the current one. With the longer
    // head its content lies at 85 and its closing bracket at 89, so the reader ends at 90.
    EXPECT_TRUE(stream.BeginTaggedBlock("SOLID_OBJECT"));
    EXPECT_EQ(stream.ReadUInt32(), 77u);
    stream.EndTaggedBlock();
    EXPECT_EQ(stream.GetByteIndex(), 90);
    EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    stream.Close();
    EXPECT_TRUE(HasLogLine(diagnostics, "Former block name SOLID_PRIMITIVE for requested SOLID_OBJECT\n"));

    const struct
    {
        const char *Requested;
        const char *Former;
    } cases[] = {{"SOLID_OBJECT_CONTROLLER", "SOLID_BODY"},
                 {"SOLID_OBJECT_REF", "SOLID_PRIMITIVE_REF"},
                 {"SOLID_OBJECT_CONTROLLER_REF", "SOLID_BODY_REF"},
                 {"ItIsCollidable", "CanCollide"},
                 {"ItIsCompositePart", "ItIsComposite"},
                 {"SOLID_BODY", "SOLID_BODY"}};
    for (const auto &test_case : cases)
        EXPECT_STREQ(META_STREAM::GetFormerBlockName(test_case.Requested).GetCharacters(), test_case.Former);
}

TEST(MetaStream, CorruptTaggedStreamsFailCleanly)
{
    const std::vector<UINT8> original = WriteTaggedStream();
    const auto read_all = [](const std::vector<UINT8> &bytes)
    {
        TEST_MEMORY_STREAM stream;
        stream.Bytes = bytes;
        stream.OpenMetaInput();
        // The results of the calls are left unread on purpose: the sequence goes on through blocks
        // that were not found, so that ending, nesting and searching are all tried in a state no
        // proper stream would give.
        stream.BeginTaggedBlock("B");
        stream.ReadUInt32();
        stream.EndTaggedBlock();
        stream.BeginTaggedBlock("A");
        stream.BeginTaggedBlock("C");
        stream.EndTaggedBlock();
        stream.EndTaggedBlock();
        stream.BeginTaggedBlock("A");
        stream.EndTaggedBlock();
        const bool it_failed = IsErrorPending();
        ClearPendingError();
        stream.CloseBase();
        ClearPendingError();
        return it_failed;
    };
    EXPECT_FALSE(read_all(original));
    // The tables begin at 113, behind the last block, and each cut takes away at least part of
    // them. The open alone is therefore enough to make every shorter beginning fail.
    for (size_t count = 0; count < original.size(); ++count)
        EXPECT_TRUE(read_all(std::vector<UINT8>(original.begin(), original.begin() + count))) << count;
    UINT32 seed = 777;
    for (INT32 round = 0; round < 3000; ++round)
    {
        std::vector<UINT8> bytes = original;
        for (INT32 flip = 0; flip < 1 + round % 3; ++flip)
        {
            seed = seed * 1103515245u + 12345u;
            const size_t position = (seed >> 8) % bytes.size();
            bytes[position] ^= UINT8(1u << ((seed >> 4) % 8));
        }
        // As with the objects, an altered stream may still read without error, so the result is
        // dropped. An altered next index could lead backwards, and the search has to come to an
        // end in that case too.
        read_all(bytes);
    }
}
