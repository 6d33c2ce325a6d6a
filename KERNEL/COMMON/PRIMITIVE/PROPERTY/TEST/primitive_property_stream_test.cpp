/*
 * Writes properties, sets, hashes and whole tables to a memory stream and reads them back into
 * fresh objects. Each test closes the output before opening the same stream for input, and reads
 * in the order of writing, since the values follow one another in the stream. What is compared
 * afterwards shows what travels: values and names do, while indices into the global tables are
 * found again from content or name. Those tables are shared by the whole test program, so the
 * names used here are chosen to be distinctive.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_definition.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_hash.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_type.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
PRIMITIVE_PROPERTY MakeProperty(const char *line)
{
    PRIMITIVE_PROPERTY property;
    property.SetFromText(PRIMITIVE_TEXT(line));
    return property;
}
} // namespace

TEST(PrimitivePropertyStream, PropertiesReadBackByType)
{
    META_OBJECT *target = new META_OBJECT;
    // The test keeps a reference of its own, apart from the one written[3] takes, and gives it
    // back near the end.
    target->AddReference();

    PRIMITIVE_PROPERTY_TABLE *enumerators = new PRIMITIVE_PROPERTY_TABLE;
    enumerators->SetFromText(PRIMITIVE_TEXT("Blue\nWhite"), false);
    PRIMITIVE_PROPERTY_TYPE colour(PRIMITIVE_NAME("STREAM_TEST_COLOUR"));
    colour.ItIsEnumeration = true;
    colour.PropertyTable = enumerators;

    PRIMITIVE_PROPERTY_SET nested;
    nested.SetFromText(PRIMITIVE_TEXT("StreamNested = 2"));

    // One property for each kind of value: integer, real, text, object, enumeration, nested set,
    // and an integer with a definition.
    std::vector<PRIMITIVE_PROPERTY> written(7);
    written[0] = MakeProperty("Count = -12");
    written[1] = MakeProperty("Speed = 0.25");
    written[2] = MakeProperty("Title = \"tomoe nage\"");
    written[3].SetName(PRIMITIVE_NAME("Owner"));
    written[3].SetObject(target);
    written[4].SetName(PRIMITIVE_NAME("Belt"));
    written[4].SetType(colour);
    // Selects the second enumerator, White.
    written[4].SetValueWord(1);
    written[5].SetName(PRIMITIVE_NAME("Nested"));
    written[5].SetSetIndex(nested.GetIndex());
    written[6].SetName(PRIMITIVE_NAME("Bounded"));
    written[6].SetInteger(3);
    written[6].SetDefinition(PRIMITIVE_PROPERTY_DEFINITION(0, 5));
    // Count gets the same limits as Bounded, so that reading can be seen to bring both back to one
    // definition.
    written[0].SetDefinition(PRIMITIVE_PROPERTY_DEFINITION(0, 5));

    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // Serialize works in both directions: the stream's open mode decides whether the property is
    // written or filled in.
    for (PRIMITIVE_PROPERTY &property : written)
        PRIMITIVE_PROPERTY::GetStaticMetaType()->Serialize(&property, stream);
    stream.Close();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();

    std::vector<PRIMITIVE_PROPERTY> read(written.size());
    stream.OpenMetaInput();
    for (PRIMITIVE_PROPERTY &property : read)
        PRIMITIVE_PROPERTY::GetStaticMetaType()->Serialize(&property, stream);
    stream.Close();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();

    // 3 and 4 are left out because they do not come back equal: the object pointer is read as null
    // and the enumeration's word as 0.
    for (INT32 index : {0, 1, 2, 5, 6})
        EXPECT_TRUE(read[index].IsEqual(written[index])) << index;
    EXPECT_STREQ(read[2].GetText(), "tomoe nage");
    EXPECT_TRUE(read[3].IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Ref));
    EXPECT_EQ(read[3].GetObject(), nullptr) << "object pointers are not stored";
    // The word written was 1; an enumeration property brings back its type but not its value.
    EXPECT_EQ(read[4].GetValueWord(), 0u);
    EXPECT_GE(read[4].GetTypeIndex(), PRIMITIVE_PROPERTY_TYPE_INDEX_FirstRegistered);
    // A set property keeps the index of its set as its value word, so GetInteger reads that index.
    EXPECT_EQ(read[5].GetInteger(), nested.GetIndex()) << "the nested set is found by content";
    EXPECT_EQ(read[6].GetDefinitionIndex(), written[6].GetDefinitionIndex());
    EXPECT_EQ(read[0].GetDefinitionIndex(), read[6].GetDefinitionIndex()) << "one definition, shared";
    target->Release();
    EXPECT_EQ(read[4].GetTypeIndex(), written[4].GetTypeIndex()) << "the type is found by name";
}

TEST(PrimitivePropertyStream, SetsAndHashesTravelWithTheirContent)
{
    PRIMITIVE_PROPERTY_SET set;
    set.SetFromText(PRIMITIVE_TEXT("StreamSetA = 1\nStreamSetB = \"b\""));
    PRIMITIVE_PROPERTY_HASH hash;
    // The repeated key makes two entries, so three are expected after reading.
    hash.SetFromText(PRIMITIVE_TEXT("Key = 4\nKey = 5\nOther = 1.5"));

    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    PRIMITIVE_PROPERTY_SET::GetStaticMetaType()->Serialize(&set, stream);
    hash.Serialize(stream);
    stream.Close();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();

    PRIMITIVE_PROPERTY_SET read_set;
    PRIMITIVE_PROPERTY_HASH read_hash;
    stream.OpenMetaInput();
    PRIMITIVE_PROPERTY_SET::GetStaticMetaType()->Serialize(&read_set, stream);
    read_hash.Serialize(stream);
    stream.Close();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    // The set is still in the global table, so equal content leads back to the same index.
    EXPECT_EQ(read_set.GetIndex(), set.GetIndex());
    EXPECT_EQ(read_hash.GetItemCount(), 3);
    PRIMITIVE_TEXT text, read_text;
    hash.ToText(text);
    read_hash.ToText(read_text);
    // Comparing lengths shows that nothing was lost even if the entries are listed in another
    // order.
    EXPECT_EQ(read_text.GetCharacterCount(), text.GetCharacterCount());
    PRIMITIVE_PROPERTY_HASH::NODE_REF node;
    ASSERT_TRUE(read_hash.FindNode(PRIMITIVE_TEXT("Other"), node));
    // 1.5 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(node->Value.GetReal(), 1.5f);
}

// A table of nested sets read back from a stream with header outlives the stream, whatever the
// order the stream lets go of the table and of the parts inside it.
TEST(PrimitivePropertyStream, ReadTablesOfNestedSetsOutliveTheirStream)
{
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    const INT32 set_count = set_table->GetTableCount();
    // The samples cover set names in a row, a bare \"#\" between them, and a nested block followed
    // by a further property.
    for (const char *lines : {"#j\n#\n#e", "#a\n#b\n#c", "Outer = #\n    Inner = 2\n#\nLast = 1"})
    {
        COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TABLE> table(new PRIMITIVE_PROPERTY_TABLE);
        table->SetFromText(PRIMITIVE_TEXT(lines), false);
        // Taken before the table goes through the stream, as the text the read table must
        // reproduce.
        PRIMITIVE_TEXT text;
        table->ToText(text, PRIMITIVE_TEXT());

        TEST_MEMORY_STREAM stream;
        stream.OpenMetaOutput(false);
        stream.WriteObject(table->GetMetaType(), table.Get());
        stream.Close();
        stream.OpenMetaInput();
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read(
            stream.ReadObject(PRIMITIVE_PROPERTY_TABLE::GetStaticMetaType()));
        // After closing, the table and its nested parts have to live on through the reference held
        // by read; the ToText below walks all of them.
        stream.Close();
        ASSERT_EQ(TakePendingErrorMessage(), "") << lines;
        ASSERT_FALSE(read.IsNull());
        PRIMITIVE_TEXT read_text;
        static_cast<PRIMITIVE_PROPERTY_TABLE *>(read.Get())->ToText(read_text, PRIMITIVE_TEXT());
        EXPECT_STREQ(read_text.GetCharacters(), text.GetCharacters()) << lines;
    }
    // Runs after the loop, when the tables naming these sets have been destroyed.
    set_table->RemoveTablesFrom(set_count);
}
