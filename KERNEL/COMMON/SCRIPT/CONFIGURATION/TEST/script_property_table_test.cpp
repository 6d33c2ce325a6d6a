/*
 * Tests the property table as a list of path and value entries in which a path may occur more than
 * once. Storing a path again appends an entry, and lookups answer with the latest one, while dumps
 * and prefix searches still see the earlier ones. The tests also cover typed conversion and
 * defaults, section listing, stable value addresses, the difference between kept and defined
 * values, and the text form of a table reference.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table_ref.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Joins the names with "|" so that one comparison checks their number, order and spelling; A and C
// give "A|C", and no names give an empty string.
std::string GetJoinedNames(const PRIMITIVE_TEXT_ROPE &names)
{
    std::string joined;
    for (INT32 index = 0; index < names.GetItemCount(); ++index)
        joined += std::string(index == 0 ? "" : "|") + names[index].GetCharacters();
    return joined;
}
} // namespace

TEST(ScriptPropertyTableTest, PathSetAgainIsFoundWithItsLatestValueAndBothAreDumped)
{
    SCRIPT_PROPERTY_TABLE table;
    table.SetValue("INPUT\\JOYSTICK\\auto", SCRIPT_EXPRESSION_VALUE(INT32(1)));
    // The second store adds an entry instead of overwriting the first: the count becomes 2 and the
    // lookup returns the later text.
    table.SetValue("INPUT\\JOYSTICK\\auto", SCRIPT_EXPRESSION_VALUE("say \"yes\""));
    EXPECT_EQ(table.GetEntryCount(), 2);
    EXPECT_STREQ(table.GetText("INPUT\\JOYSTICK\\auto").GetCharacters(), "say \"yes\"");

    // Paths match exactly.
    EXPECT_TRUE(table.HasValue("INPUT\\JOYSTICK\\auto"));
    EXPECT_FALSE(table.HasValue("input\\joystick\\auto"));
    EXPECT_FALSE(table.HasValue("INPUT\\JOYSTICK\\auto "));
    EXPECT_FALSE(table.HasValue("INPUT/JOYSTICK/auto"));

    std::string logged_text;
    {
        TEST_DIAGNOSTICS diagnostics;
        table.Dump();
        // The text is copied out while the diagnostics object still exists, as it ends with this
        // block.
        logged_text = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    }
    // Entries are dumped in storing order, the hidden one included, and double quotes inside a
    // value are printed as ^.
    EXPECT_EQ(logged_text, "Property[0] : INPUT\\JOYSTICK\\auto = 1\n"
                           "Property[1] : INPUT\\JOYSTICK\\auto = say ^yes^\n");
}

TEST(ScriptPropertyTableTest, FindFormsLeaveTheirOutputAloneOnMissingPaths)
{
    SCRIPT_PROPERTY_TABLE table;
    table.SetValue("number", SCRIPT_EXPRESSION_VALUE("12abc"));

    // The outputs start at recognisable values, so that a failed lookup which wrote a zero or a
    // default would show up below.
    bool flag = true;
    UINT32 natural = 5;
    INT32 integer = -5;
    REAL32 real = 2.5f;
    MATH_VECTOR_2 vector_2(1.0f, 2.0f);
    MATH_VECTOR_3 vector_3(1.0f, 2.0f, 3.0f);
    MATH_VECTOR_4 vector_4(1.0f, 2.0f, 3.0f, 4.0f);
    PRIMITIVE_TEXT text("before");
    // Starts at a real address because FindValue differs from the other forms: on a missing path
    // it sets its output to null.
    const SCRIPT_EXPRESSION_VALUE *address = &table.GetEntry(0).Value;
    SCRIPT_EXPRESSION_VALUE copy(INT32(9));
    EXPECT_FALSE(table.FindBool(flag, "missing"));
    EXPECT_FALSE(table.FindNatural(natural, "missing"));
    EXPECT_FALSE(table.FindInt32(integer, "missing"));
    EXPECT_FALSE(table.FindReal(real, "missing"));
    EXPECT_FALSE(table.FindVector2(vector_2, "missing"));
    EXPECT_FALSE(table.FindVector3(vector_3, "missing"));
    EXPECT_FALSE(table.FindVector4(vector_4, "missing"));
    EXPECT_FALSE(table.FindText(text, "missing"));
    EXPECT_FALSE(table.FindValueCopy(copy, "missing"));
    EXPECT_FALSE(table.FindValue(address, "missing"));
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(table.GetValueAddress("missing"), nullptr);
    EXPECT_TRUE(flag);
    EXPECT_EQ(natural, 5u);
    EXPECT_EQ(integer, -5);
    EXPECT_EQ(real, 2.5f);
    EXPECT_EQ(vector_2, MATH_VECTOR_2(1.0f, 2.0f));
    EXPECT_EQ(vector_3, MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(vector_4, MATH_VECTOR_4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_STREQ(text.GetCharacters(), "before");
    EXPECT_EQ(copy.GetInt32(), 9);

    EXPECT_TRUE(table.FindInt32(integer, "number"));
    // Conversion of a text to a number takes the leading digits, so "12abc" gives 12.
    EXPECT_EQ(integer, 12);
    EXPECT_TRUE(table.FindText(text, "number"));
    EXPECT_STREQ(text.GetCharacters(), "12abc");
    EXPECT_TRUE(table.FindValueCopy(copy, "number"));
    EXPECT_TRUE(copy.IsText());
    EXPECT_TRUE(table.FindValue(address, "number"));
    // FindValue hands out the address of the stored value itself, the same one GetValueAddress
    // returns, whereas FindValueCopy fills the caller's own object.
    EXPECT_EQ(address, table.GetValueAddress("number"));
}

TEST(ScriptPropertyTableTest, TypedGetFormsConvertOrTakeTheDefault)
{
    SCRIPT_PROPERTY_TABLE table;
    table.SetValue("text", SCRIPT_EXPRESSION_VALUE("12abc"));
    table.SetValue("real", SCRIPT_EXPRESSION_VALUE(2.5f));
    table.SetValue("one", SCRIPT_EXPRESSION_VALUE(INT32(1)));
    table.SetValue("true text", SCRIPT_EXPRESSION_VALUE("true"));
    table.SetValue("true bool", SCRIPT_EXPRESSION_VALUE(true));
    SCRIPT_EXPRESSION_VALUE vector;
    vector.SetVector3(MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    table.SetValue("vector", vector);

    EXPECT_EQ(table.GetInt32("text", 7), 12);
    EXPECT_EQ(table.GetInt32("missing", 7), 7);
    EXPECT_EQ(table.GetNatural("text", 7), 12u);
    EXPECT_EQ(table.GetNatural("missing", 7), 7u);
    EXPECT_EQ(table.GetReal("real", 1.0f), 2.5f);
    EXPECT_EQ(table.GetReal("missing", 1.0f), 1.0f);
    // A single number fills the first component and leaves the others zero, so 2.5 becomes (2.5,
    // 0, 0).
    EXPECT_EQ(table.GetVector3("real"), MATH_VECTOR_3(2.5f, 0.0f, 0.0f));
    // Between vector sizes, missing components become zero and surplus ones are dropped: (1, 2, 3)
    // reads as (1, 2, 3, 0) here and as (1, 2) in the next check.
    EXPECT_EQ(table.GetVector4("vector"), MATH_VECTOR_4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(table.GetVector2("vector", MATH_VECTOR_2(8.0f, 9.0f)), MATH_VECTOR_2(1.0f, 2.0f));
    EXPECT_EQ(table.GetVector2("missing", MATH_VECTOR_2(8.0f, 9.0f)), MATH_VECTOR_2(8.0f, 9.0f));
    EXPECT_STREQ(table.GetText("vector").GetCharacters(), "1.000000,2.000000,3.000000");
    EXPECT_STREQ(table.GetText("missing", "fallback").GetCharacters(), "fallback");

    // Without a default the boolean compares the text form with "true"; with one it converts.
    EXPECT_FALSE(table.GetBool("one"));
    // The stored integer 1 has the text form "1", which is not "true", so the form without a
    // default gives false; this form converts the number and gives true.
    EXPECT_TRUE(table.GetBool("one", false));
    EXPECT_TRUE(table.GetBool("true text"));
    EXPECT_TRUE(table.GetBool("true bool"));
    EXPECT_FALSE(table.GetBool("missing"));
    EXPECT_TRUE(table.GetBool("missing", true));
}

TEST(ScriptPropertyTableTest, SectionNamesAreListedOnceWithOrWithoutNesting)
{
    SCRIPT_PROPERTY_TABLE table;
    // Each section entry holds the full path of a section with a closing backslash. The listing
    // cuts off the requested prefix and that backslash, so "P\A\" listed under "P\" becomes "A".
    table.DefineValue("P\\section", SCRIPT_EXPRESSION_VALUE("P\\A\\"));
    table.DefineValue("P\\A\\section", SCRIPT_EXPRESSION_VALUE("P\\A\\B\\"));
    table.DefineValue("P\\A\\B\\value", SCRIPT_EXPRESSION_VALUE(INT32(4)));
    table.DefineValue("P\\section", SCRIPT_EXPRESSION_VALUE("P\\C\\"));
    // A repeats an earlier record, so it must be listed once, at the place where it was first met.
    table.DefineValue("P\\section", SCRIPT_EXPRESSION_VALUE("P\\A\\"));
    table.DefineValue("Q\\section", SCRIPT_EXPRESSION_VALUE("Q\\D\\"));
    // A malformed record shorter than the prefix names nothing.
    table.DefineValue("P\\Z\\section", SCRIPT_EXPRESSION_VALUE(""));

    PRIMITIVE_TEXT_ROPE names;
    // Starts with one item to show that the call replaces what the rope held instead of appending
    // to it.
    names.SetItemCount(1);
    table.GetSectionNames(names, "P\\", false);
    EXPECT_EQ(GetJoinedNames(names), "A|C");
    table.GetSectionNames(names, "P\\", true);
    // With nesting, the record of P\A\section counts too, and its value "P\A\B\" is listed
    // relative to the prefix as "A\B".
    EXPECT_EQ(GetJoinedNames(names), "A|A\\B|C");
    table.GetSectionNames(names, "P\\A\\", false);
    EXPECT_EQ(GetJoinedNames(names), "B");

    // Every entry under the prefix, hidden ones included, in entry order.
    PRIMITIVE_INDEX_ARRAY entry_numbers;
    // The stale 99 must be gone after the call, as the search replaces the array's contents.
    entry_numbers.AppendItem(99);
    table.FindPathsWithPrefix(entry_numbers, "P\\A\\");
    ASSERT_EQ(entry_numbers.GetItemCount(), 2);
    EXPECT_EQ(entry_numbers[0], 1);
    EXPECT_EQ(entry_numbers[1], 2);
    table.FindPathsWithPrefix(entry_numbers, "P\\section");
    // The prefix matches the start of the whole path, so the three entries stored at P\section are
    // found: numbers 0, 3 and 4.
    EXPECT_EQ(entry_numbers.GetItemCount(), 3);
}

TEST(ScriptPropertyTableTest, ValueAddressesStayValidAsTheTableGrows)
{
    // Taken before the table exists and compared after the inner block ends, so allocations left
    // behind by the table or its values would change the count.
    const INT32 live_count = GetLiveAllocationCount();
    {
        SCRIPT_PROPERTY_TABLE table;
        table.SetValue("first", SCRIPT_EXPRESSION_VALUE("kept in place"));
        const SCRIPT_EXPRESSION_VALUE *first_value = table.GetValueAddress("first");
        const SCRIPT_EXPRESSION_VALUE *values[300];
        for (INT32 index = 0; index < 300; ++index)
        {
            const std::string path = "KEY\\" + std::to_string(index);
            table.SetValue(path.c_str(), SCRIPT_EXPRESSION_VALUE(index));
            // Each address is recorded right after its store, while the table still has to grow
            // for the later entries; callers may keep such pointers until the entries are cleared.
            values[index] = table.GetValueAddress(path.c_str());
        }
        // A value stored from the table's own entry.
        table.SetValue("copy", *first_value);
        // The source of the copy is a reference into the table, so the store must neither move nor
        // alter it.
        EXPECT_EQ(table.GetValueAddress("first"), first_value);
        EXPECT_STREQ(first_value->GetText().GetCharacters(), "kept in place");
        EXPECT_STREQ(table.GetText("copy").GetCharacters(), "kept in place");
        for (INT32 index = 0; index < 300; ++index)
        {
            const std::string path = "KEY\\" + std::to_string(index);
            ASSERT_EQ(table.GetValueAddress(path.c_str()), values[index]);
            ASSERT_EQ(values[index]->GetInt32(), index);
        }

        table.Clear();
        EXPECT_EQ(table.GetEntryCount(), 0);
        EXPECT_FALSE(table.HasValue("first"));
        // A cleared table can be used again, and the old text at this path must not come back.
        table.SetValue("first", SCRIPT_EXPRESSION_VALUE(INT32(2)));
        EXPECT_EQ(table.GetInt32("first"), 2);
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST(ScriptPropertyTableTest, LatestEntryOfEachPathIsFoundAcrossGrowthAndAfterClearingDefinedValues)
{
    SCRIPT_PROPERTY_TABLE table;
    // Every path is stored twice, the second time after many others, so that the index has grown
    // in between; paths of multiples of 3 are kept values, the others defined ones.
    for (INT32 round = 0; round < 2; ++round)
        for (INT32 index = 0; index < 200; ++index)
        {
            // The path is built from the index alone, so both rounds give the same one: index 10
            // is SECTION_3\value_10 each time.
            const std::string path =
                "SECTION_" + std::to_string(index % 7) + "\\value_" + std::to_string(index);
            // The round is part of the value, which tells the two entries apart: index 10 stores
            // 10 first and 1010 later.
            const SCRIPT_EXPRESSION_VALUE value(1000 * round + index);
            if (index % 3 == 0)
                table.SetValue(path.c_str(), value);
            else
                table.DefineValue(path.c_str(), value);
        }
    for (INT32 index = 0; index < 200; ++index)
    {
        const std::string path = "SECTION_" + std::to_string(index % 7) + "\\value_" + std::to_string(index);
        // Finding 1000 + index proves that the second round's entry wins; the default -1 would
        // mean that the path was lost.
        ASSERT_EQ(table.GetInt32(path.c_str(), -1), 1000 + index) << path;
    }

    // Removes the entries made by DefineValue and keeps those made by SetValue, so lookups must
    // still work for the entries that remain.
    table.ClearDefinedValues();
    for (INT32 index = 0; index < 200; ++index)
    {
        const std::string path = "SECTION_" + std::to_string(index % 7) + "\\value_" + std::to_string(index);
        // Index 9 was stored with SetValue and still gives 1009; index 10 was defined and now
        // gives the default -1.
        ASSERT_EQ(table.GetInt32(path.c_str(), -1), index % 3 == 0 ? 1000 + index : -1) << path;
    }
    // A path stored after the clear is found, and hides the kept one.
    table.DefineValue("SECTION_0\\value_0", SCRIPT_EXPRESSION_VALUE(INT32(7)));
    // The kept entry for this path holds 1000, but the newly defined 7 is later and therefore
    // found.
    EXPECT_EQ(table.GetInt32("SECTION_0\\value_0"), 7);
}

TEST(ScriptPropertyTableTest, ReferenceTextNamesTheTableByItsAddress)
{
    SCRIPT_PROPERTY_TABLE_REF reference;
    PRIMITIVE_TEXT text;
    reference.CopyText(text);
    // A null reference has the text "0", without the "@obj_" prefix.
    EXPECT_STREQ(text.GetCharacters(), "0");
    reference = new SCRIPT_PROPERTY_TABLE;
    reference.CopyText(text);
    // The address is written in decimal, as std::to_string does for an integer.
    EXPECT_EQ(std::string(text.GetCharacters()),
              "@obj_" + std::to_string(reinterpret_cast<std::uintptr_t>(reference.Get())));
}
