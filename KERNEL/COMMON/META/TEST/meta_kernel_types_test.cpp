/*
 * Checks that running the build entries of the module table registers the kernel types with the
 * expected sizes, ancestors, item types and attributes. RunBuildEntry finds an entry by name,
 * compares its lists and runs its init function; the test then looks the types up in
 * META_TYPE_TABLE. DescribeRegistration turns each registration into one line of text, which is
 * compared with a table of expected lines. Types with long or less settled descriptions are tested
 * by presence or by selected attributes instead.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_compoundable_object.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_access.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_volatile_object.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERFORMANCE/performance_timer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_hash_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_regular_expression.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_static_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_identifier.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_volatile_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_wild_card.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_compressed_natural_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_dispenser.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_line_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_red_black_tree.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_tree_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint128_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace
{
// Runs the init function of the build entry after checking its lists.
void RunBuildEntry(const char *name)
{
    // The first entry with the name decides, and the search ends there. A later entry of the same
    // name would not be looked at.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        const MODULE_ENTRY &entry = GetModuleEntry(index);
        if (std::strcmp(entry.Name, name) != 0)
            continue;
        // Differences in the lists are reported without stopping, so the init function still runs
        // and the type checks after it stay meaningful.
        EXPECT_STREQ(entry.DependencyList, "MEMORY META") << name;
        EXPECT_STREQ(entry.LibraryName, "QOR_KERNEL") << name;
        // A fatal failure leaves only this helper, so the test goes on with the next build entry.
        ASSERT_NE(entry.InitFunction, nullptr) << name;
        entry.RunInitFunction();
        return;
    }
    // Reached only when no entry had the name, as a match returns from inside the loop.
    ADD_FAILURE() << name << " is not in the module table";
}

} // namespace

TEST(MetaKernelTypes, BuildEntriesRegisterEveryKernelTypeWithItsAttributes)
{
    // The entries have to run before the table is searched, because the lookups below expect the
    // registrations to be there.
    for (const char *name :
         {"BUILD_META", "BUILD_PRIMITIVE", "BUILD_PERFORMANCE", "BUILD_FOREIGN", "BUILD_SCRIPT"})
        RunBuildEntry(name);

    // The long form ends every attribute with a slash and its flags in hexadecimal, so this suffix
    // is the same for all attributes listed here.
    const std::string P = "/0x30";
    // Each line gives the byte count, the flags, the ancestors, the item type and then the
    // attributes as name, type, offset and flags. For PRIMITIVE_HASH_TEXT, the text at 16 takes 24
    // bytes and ends at 40, the hash code fills 40 to 43, the bool stands at 44, and padding
    // brings the size to 48. A change to a member, its type or its order therefore needs a
    // matching change here.
    const std::map<std::string, std::string> expected = {
        {"META_COUNTED_OBJECT", "16 bytes object"},
        {"META_OBJECT", "16 bytes object : META_COUNTED_OBJECT"},
        {"META_COLLECTION", "16 bytes object : META_OBJECT"},
        {"META_COMPOUNDABLE_OBJECT", "24 bytes object : META_OBJECT"},
        {"META_VOLATILE_OBJECT", "24 bytes object : META_OBJECT"},
        {"META_OBJECT_REF", "8 bytes"},
        {"META_OBJECT_LINK", "8 bytes"},
        {"META_OBJECT_ACCESS", "16 bytes"},
        {"META_OBJECT_REF_ARRAY", "24 bytes object : META_COLLECTION items META_OBJECT_REF"},
        {"PRIMITIVE_INDEX_DISPENSER", "48 bytes object : META_OBJECT"},
        {"PRIMITIVE_COMPRESSED_NATURAL_TABLE", "48 bytes ItemCount:INT32@8" + P + " MaximumItem:UINT32@12" +
                                                   P + " BitCount:UINT32@16" + P +
                                                   " BitPackTable:PRIMITIVE_UINT32_ARRAY@24" + P},
        {"PRIMITIVE_RED_BLACK_TREE", "32 bytes object : META_OBJECT"},
        {"PRIMITIVE_NAME", "4 bytes"},
        {"PRIMITIVE_VOLATILE_NAME", "4 bytes"},
        {"PRIMITIVE_STATIC_TEXT", "16 bytes"},
        {"PRIMITIVE_HASH_TEXT", "48 bytes object : META_OBJECT Text:PRIMITIVE_TEXT@16" + P +
                                    " HashCode:UINT32@40" + P + " HashCodeIsValid:bool@44" + P},
        {"PRIMITIVE_TEXT_IDENTIFIER", "4 bytes Hash:UINT32@0" + P},
        {"PRIMITIVE_LINE_TABLE", "56 bytes : PRIMITIVE_TEXT_ROPE"},
        {"PRIMITIVE_TEXT_ROPE", "56 bytes placeholder"},
        {"PRIMITIVE_TEXT", "24 bytes object : PRIMITIVE_CHAR_ARRAY"},
        {"PRIMITIVE_CHAR_ARRAY", "24 bytes object : META_COLLECTION items CHAR"},
        {"PRIMITIVE_WILD_CARD", "32 bytes object : PRIMITIVE_TEXT"},
        {"PRIMITIVE_TEXT_RANGE", "16 bytes object FirstItemIndex:INT32@8" + P + " ItemCount:INT32@12" + P},
        {"PRIMITIVE_TEXT_RANGE_TABLE", "24 bytes object : PRIMITIVE_TEXT_RANGE_ARRAY"},
        {"PRIMITIVE_TEXT_RANGE_ARRAY", "24 bytes placeholder"},
        {"PRIMITIVE_TIME", "4 bytes simple SecondCount:REAL32@0" + P},
        {"PRIMITIVE_INDEX_ARRAY", "24 bytes object : META_COLLECTION items INT32"},
        {"PRIMITIVE_TEXT_ARRAY", "24 bytes object : META_COLLECTION items PRIMITIVE_TEXT"},
        {"PRIMITIVE_UINT8_ARRAY", "24 bytes object : META_COLLECTION items UINT8"},
        {"PRIMITIVE_UINT16_ARRAY", "24 bytes object : META_COLLECTION items UINT16"},
        {"PRIMITIVE_UINT32_ARRAY", "24 bytes object : META_COLLECTION items UINT32"},
        {"PRIMITIVE_UINT128_ARRAY", "24 bytes object : META_COLLECTION items UINT128"},
        {"PRIMITIVE_HASH_OF_<INT32,PRIMITIVE_STATIC_TEXT>", "40 bytes object : META_OBJECT"},
        {"PRIMITIVE_TREE_OF_<INT32,UINT32>", "32 bytes object : PRIMITIVE_RED_BLACK_TREE"},
        {"PRIMITIVE_TREE_NODE_OF_<INT32,UINT32>", "48 bytes object Item:INT32@40" + P + " Key:UINT32@44" + P},
        {"PRIMITIVE_ARRAY_OF_<UINT64>", "32 bytes object : META_COLLECTION items UINT64"},
        {"PERFORMANCE_TIMER", "104 bytes object : META_OBJECT"},
    };
    META_TYPE_TABLE &table = META_TYPE_TABLE::GetInstance();
    // For these types only the presence in the table is tested; a change of their layout does not
    // show up here.
    for (const char *name :
         {"FOREIGN_TEXT", "FOREIGN_CHAR_ARRAY", "SCRIPT_CONFIGURATION", "SCRIPT_PROPERTY_EVALUATOR",
          "SCRIPT_PROPERTY_TABLE", "SCRIPT_PROPERTY_TABLE_REF", "SCRIPT_EXPRESSION_VALUE",
          "SCRIPT_EXPRESSION_EVALUATOR", "SCRIPT_FUNCTION_EVALUATOR", "SCRIPT_VARIABLE_EVALUATOR",
          "SCRIPT_LOG", "SCRIPT_WATCH_SYSTEM"})
        EXPECT_NE(table.GetType(META_TEXT(name)), nullptr) << name << " is not registered";
    // The entries' types, each with its layout and its attributes at ascending offsets.
    for (const auto &[name, description] : expected)
    {
        // The map is ordered by name, so failures appear in that order and not in the order of the
        // list above.
        META_TYPE *type = table.GetType(META_TEXT(name.c_str()));
        // A missing type ends the whole test, because the next lines dereference the pointer.
        ASSERT_NE(type, nullptr) << name << " is not registered";
        // Comparing the whole line also catches an attribute too many, which a search for the
        // expected ones would miss.
        EXPECT_EQ(DescribeRegistration(*type, META_TEST_REGISTRATION_FORM_Long), description) << name;
        // Asked separately because the text comparison would accept offsets out of order if the
        // expected line had them in the same order.
        EXPECT_TRUE(type->HasAscendingOffsets()) << name;
    }

    // The regular expression: its pattern characters, flags and literal texts, in order.
    const META_TYPE &expression_type = *PRIMITIVE_REGULAR_EXPRESSION::GetStaticMetaType();
    // The count must hold before the attributes are fetched, since index 14 is the last of 15.
    ASSERT_EQ(expression_type.GetAttributeCount(), 15);
    EXPECT_STREQ(expression_type.GetAttribute(0)->GetName().GetCharacters(), "NullCharacter");
    // Names are compared at indices 0, 12 and 14 only, so an attribute inserted or removed before
    // one of these places shifts the names and fails the test.
    EXPECT_STREQ(expression_type.GetAttribute(12)->GetName().GetCharacters(), "PatternHasMultipleTerms");
    EXPECT_STREQ(expression_type.GetAttribute(14)->GetName().GetCharacters(), "TrailerText");
    // Compares the type objects by address, so another type with the same name would not pass.
    EXPECT_EQ(expression_type.GetAttribute(14)->GetType(), PRIMITIVE_TEXT::GetStaticMetaType());
    EXPECT_TRUE(expression_type.HasAscendingOffsets());
}
