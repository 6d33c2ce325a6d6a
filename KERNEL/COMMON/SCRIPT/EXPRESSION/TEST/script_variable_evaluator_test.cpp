/*
 * Checks how attribute paths such as "Position.X" resolve to addresses inside described classes,
 * and how script values are stored and read there. Expectations come from the C++ members
 * themselves: a found address is compared with the member's own, and a stored value is read back
 * directly. Refused calls return false, and some tests also compare the messages collected
 * meanwhile. Static variables outlive a single test, so the fixture resets them before each one,
 * after the types have been built once for the suite.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/TEST/script_evaluator_test_classes.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest makes a new fixture object for each test, so Variables starts fresh, while the static
// globals need the explicit Reset.
class ScriptVariableEvaluatorTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { BuildScriptTestTypes(); }
    void SetUp() override { TEST_SCRIPT_GLOBALS::Reset(); }

    SCRIPT_VARIABLE_EVALUATOR Variables;
};
} // namespace

TEST_F(ScriptVariableEvaluatorTest, PathsResolveThroughAttributesAndBaseOffsets)
{
    TEST_SCRIPT_MOVER mover;
    const META_TYPE &mover_type = *TEST_SCRIPT_MOVER::GetStaticMetaType();
    // If the base part lay at offset zero, the paths below would pass even with base offsets
    // ignored. Both sides are cast to void pointers because comparing the typed pointers would
    // adjust one to the other and hide the difference.
    ASSERT_NE(static_cast<void *>(static_cast<TEST_SCRIPT_PLACE *>(&mover)), static_cast<void *>(&mover))
        << "the fixture needs a base part at a non-zero offset";
    // A path with the address and type it must resolve to; the address points into the mover
    // above.
    struct CASE
    {
        const char *Path;
        void *Address;
        META_TYPE *Type;
    };
    const CASE cases[] = {
        {"Position.X", &mover.Position.X, GetStaticMetaTypeOf<REAL32>()},
        {"Position.Z", &mover.Position.Z, GetStaticMetaTypeOf<REAL32>()},
        {"Position", &mover.Position, TEST_SCRIPT_VECTOR::GetStaticMetaType()},
        {"Weight", &mover.Weight, GetStaticMetaTypeOf<REAL32>()},
        {"Tag", &mover.Tag, GetStaticMetaTypeOf<INT32>()},
        {"Speed", &mover.Speed, GetStaticMetaTypeOf<REAL32>()},
    };
    for (const CASE &test_case : cases)
    {
        void *address = nullptr;
        META_TYPE *type = nullptr;
        ASSERT_TRUE(Variables.FindAttributeAddress(address, type, &mover, mover_type, test_case.Path))
            << test_case.Path;
        EXPECT_EQ(address, test_case.Address) << test_case.Path;
        EXPECT_EQ(type, test_case.Type) << test_case.Path;
    }

    // Collects the messages from here on, so the log compared below holds only those of the
    // failing lookups.
    TEST_DIAGNOSTICS diagnostics;
    void *address = nullptr;
    META_TYPE *type = nullptr;
    EXPECT_FALSE(Variables.FindAttributeAddress(address, type, &mover, mover_type, "Position.W"));
    // Speed does exist, but without an object there is no address to give, and the lookup reports
    // it as unknown too.
    EXPECT_FALSE(Variables.FindAttributeAddress(address, type, nullptr, mover_type, "Speed"));
    EXPECT_FALSE(Variables.FindStaticVariableAddress(address, type, *TEST_SCRIPT_DERIVED::GetStaticMetaType(),
                                                     "Count"));
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log),
              "unknown attribute Position.W\nunknown attribute Speed\nunknown variable Count\n");

    // A static path can go on into the object it names: Mover is the static variable and Tag a
    // member of it.
    ASSERT_TRUE(Variables.FindStaticVariableAddress(address, type, *TEST_SCRIPT_GLOBALS::GetStaticMetaType(),
                                                    "Mover.Tag"));
    EXPECT_EQ(address, &TEST_SCRIPT_GLOBALS::Mover.Tag);
}

TEST_F(ScriptVariableEvaluatorTest, ListSimpleAttributesSkipsTheUnsignedAndCharacterMembers)
{
    TEST_SCRIPT_RECORD record;
    SCRIPT_ADDRESS_ARRAY addresses;
    META_TYPE_ARRAY types;
    // A leftover entry that the call must remove, since its last argument asks for a restart.
    addresses.AppendItem(nullptr);
    SCRIPT_EXPRESSION_EVALUATOR::ListSimpleAttributes(addresses, types, &record,
                                                      *TEST_SCRIPT_RECORD::GetStaticMetaType(), true);
    // Declares the expected order: the nested Position is flattened into its components, and
    // Letter, Medium and Large are absent.
    const void *expected[] = {&record.Flag,       &record.Tiny,      &record.Short, &record.Count,
                              &record.Speed,      &record.Label,     &record.Name,  &record.Position.X,
                              &record.Position.Y, &record.Position.Z};
    // Stops the test on a wrong count, because the loop below indexes the expected array by the
    // number of addresses found.
    ASSERT_EQ(addresses.GetItemCount(), INT32(std::size(expected))) << "restart empties the lists";
    for (INT32 index = 0; index < addresses.GetItemCount(); ++index)
        EXPECT_EQ(addresses[index], expected[index]) << index;
    // The two lists run in parallel: entry 1 is Tiny in both.
    EXPECT_EQ(types[1].Get(), GetStaticMetaTypeOf<INT8>());

    // A list of values fills the same fields in the same order.
    SCRIPT_EXPRESSION_VALUE list;
    // The new value is already an empty list, so the conversion only hands out its items to be
    // filled.
    SCRIPT_EXPRESSION_VALUE_ARRAY &items = *list.ConvertToArray();
    for (const SCRIPT_EXPRESSION_VALUE &item :
         {SCRIPT_EXPRESSION_VALUE(true), SCRIPT_EXPRESSION_VALUE(INT32(300)),
          SCRIPT_EXPRESSION_VALUE(INT32(70000)), SCRIPT_EXPRESSION_VALUE("12"),
          SCRIPT_EXPRESSION_VALUE(INT32(2)), SCRIPT_EXPRESSION_VALUE(2.5f), SCRIPT_EXPRESSION_VALUE("nom")})
        items.AppendItem(item);
    // Seven values meet ten fields. The store still succeeds and ends with Name, before the
    // Position components are reached.
    ASSERT_TRUE(
        SCRIPT_VARIABLE_EVALUATOR::StoreValue(list, &record, *TEST_SCRIPT_RECORD::GetStaticMetaType()));
    EXPECT_TRUE(record.Flag);
    // 300 = 256 + 44 and 70000 = 65536 + 4464, so the remainders are what stays after narrowing.
    EXPECT_EQ(record.Tiny, INT8(44)) << "the low 8 bits";
    EXPECT_EQ(record.Short, INT16(4464)) << "the low 16 bits";
    // From here the kinds differ from the fields: the text "12" becomes an integer, the integer 2
    // a real, and the real 2.5 a text with six decimals.
    EXPECT_EQ(record.Count, 12);
    EXPECT_EQ(record.Speed, 2.0f);
    EXPECT_STREQ(record.Label.GetCharacters(), "2.500000");
    EXPECT_STREQ(record.Name.GetText().GetCharacters(), "nom");
}

TEST_F(ScriptVariableEvaluatorTest, FieldsStoreAndReadByTheirType)
{
    TEST_SCRIPT_RECORD record;
    META_TYPE &record_type = *TEST_SCRIPT_RECORD::GetStaticMetaType();
    EXPECT_TRUE(Variables.SetObjectAttribute("xyz", &record, record_type, "Letter"));
    EXPECT_EQ(record.Letter, 'x') << "the first character of the text form";
    // -1 keeps its 32 bits and reads as 4294967295 without a sign; 65537 = 65536 + 1 leaves 1 in
    // the 16-bit Medium.
    EXPECT_TRUE(Variables.SetObjectAttribute(INT32(-1), &record, record_type, "Large"));
    EXPECT_EQ(record.Large, 4294967295u);
    EXPECT_TRUE(Variables.SetObjectAttribute(INT32(65537), &record, record_type, "Medium"));
    EXPECT_EQ(record.Medium, 1);
    // A single real fills the first component of a structure. The text form read at the end shows
    // the other two at zero.
    EXPECT_TRUE(Variables.SetObjectAttribute(2.0f, &record, record_type, "Position"));
    EXPECT_EQ(record.Position.X, 2.0f);

    TEST_DIAGNOSTICS diagnostics;
    // A default value is an empty list, so there is nothing to store. This refusal is reported as
    // an Error, not as a Log entry.
    EXPECT_FALSE(Variables.SetObjectAttribute(SCRIPT_EXPRESSION_VALUE(), &record, record_type, "Position"));
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|"), "no value|")
        << "an empty list fills nothing";

    // Objects go into references whose target accepts them.
    META_OBJECT_REF table(new SCRIPT_PROPERTY_TABLE);
    META_OBJECT_REF globals(new TEST_SCRIPT_GLOBALS);
    SCRIPT_EXPRESSION_VALUE object_value;
    object_value.SetObject(table);
    EXPECT_TRUE(Variables.SetObjectAttribute(object_value, &record, record_type, "Anything"));
    EXPECT_EQ(record.Anything.Get(), table.Get());
    EXPECT_FALSE(Variables.SetObjectAttribute(object_value, &record, record_type, "Globals"))
        << "a table is no TEST_SCRIPT_GLOBALS";
    // A refused store leaves the reference as it was, here null.
    EXPECT_TRUE(record.Globals.IsNull());
    object_value.SetObject(globals);
    EXPECT_TRUE(Variables.SetObjectAttribute(object_value, &record, record_type, "Globals"));
    EXPECT_EQ(static_cast<META_OBJECT *>(record.Globals.Get()), globals.Get());

    // Reading records the variable; the unsigned and character fields read too.
    record.Large = 7;
    SCRIPT_EXPRESSION_VALUE value;
    ASSERT_TRUE(Variables.GetObjectAttribute(value, &record, record_type, "Large"));
    EXPECT_TRUE(value.IsNatural());
    // The value remembers where it was read from, not just what was there.
    EXPECT_EQ(value.GetVariableAddress(), &record.Large);
    ASSERT_TRUE(Variables.GetObjectAttribute(value, &record, record_type, "Letter"));
    EXPECT_TRUE(value.IsChar());
    ASSERT_TRUE(Variables.GetObjectAttribute(value, &record, record_type, "Globals"));
    EXPECT_EQ(value.GetObject(), globals.Get());
    ASSERT_TRUE(Variables.GetObjectAttribute(value, &record, record_type, "Position"));
    EXPECT_STREQ(value.GetText().GetCharacters(), "2.000000,0.000000,0.000000");
    // A structure is read as a list, and each component carries its own variable address, so an
    // item can be traced to its field.
    EXPECT_EQ(value.GetItems()[1].GetVariableAddress(), &record.Position.Y);
}

TEST_F(ScriptVariableEvaluatorTest, CollectionsAreAppendedToAndCleared)
{
    const META_TYPE &globals_type = *TEST_SCRIPT_GLOBALS::GetStaticMetaType();
    // The value is converted to the collection's item type before it is appended, which is why the
    // text "6" arrives as the number 6.
    EXPECT_TRUE(Variables.AppendStaticAttribute(INT32(5), globals_type, "Numbers"));
    EXPECT_TRUE(Variables.AppendStaticAttribute("6", globals_type, "Numbers"));
    ASSERT_EQ(TEST_SCRIPT_GLOBALS::Numbers.GetItemCount(), 2);
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Numbers[1], 6);
    // Count is a plain integer, so both appending and clearing refuse it.
    EXPECT_FALSE(Variables.AppendStaticAttribute(INT32(1), globals_type, "Count")) << "no collection";
    EXPECT_FALSE(Variables.ClearCollectionStaticVariable(globals_type, "Count"));
    EXPECT_TRUE(Variables.ClearCollectionStaticVariable(globals_type, "Numbers"));
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Numbers.GetItemCount(), 0);

    // Finds the type by its name first; an unknown name makes the call return false.
    EXPECT_TRUE(Variables.SetStaticAttributeByTypeName(INT32(9), "TEST_SCRIPT_GLOBALS", "Count"));
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Count, 9);
    SCRIPT_EXPRESSION_VALUE value;
    EXPECT_FALSE(Variables.GetStaticAttributeByTypeName(value, "NO_SUCH_TYPE_QX", "Count"));
}
