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
#include <iostream>
#include <map>
#include <string>

namespace
{
// Runs the init function of the build entry after checking its lists.
void RunBuildEntry(const char *name)
{
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        const MODULE_ENTRY &entry = GetModuleEntry(index);
        if (std::strcmp(entry.Name, name) != 0)
            continue;
        EXPECT_STREQ(entry.DependencyList, "MEMORY META") << name;
        EXPECT_STREQ(entry.LibraryName, "QOR_KERNEL") << name;
        ASSERT_NE(entry.InitFunction, nullptr) << name;
        entry.RunInitFunction();
        return;
    }
    ADD_FAILURE() << name << " is not in the module table";
}

std::string Size(size_t byte_count)
{
    return std::to_string(byte_count) + " bytes";
}
} // namespace

TEST(MetaKernelTypes, BuildEntriesRegisterEveryKernelTypeWithItsAttributes)
{
    for (const char *name :
         {"BUILD_META", "BUILD_PRIMITIVE", "BUILD_PERFORMANCE", "BUILD_FOREIGN", "BUILD_SCRIPT"})
        RunBuildEntry(name);

    // The listing of the table, in its iteration order.
    std::map<std::string, std::string> listing;
    META_TYPE_TABLE &table = META_TYPE_TABLE::GetInstance();
    PRIMITIVE_HASH_ITERATOR iterator;
    for (table.StartIteration(iterator); !iterator.IsEmpty(); table.AdvanceIterator(iterator))
    {
        const META_TYPE &type = *META_TYPE_TABLE::GetIteratorType(iterator);
        listing[type.GetName().GetCharacters()] =
            DescribeRegistration(type, META_TEST_REGISTRATION_FORM_Long);
        std::cout << "Type[ " << type.GetIndex() << " ] " << type.GetName().GetCharacters() << " "
                  << DescribeRegistration(type, META_TEST_REGISTRATION_FORM_Long) << "\n";
    }

    typedef PRIMITIVE_TREE_OF_<INT32, UINT32> TREE;
    const std::string P = "/0x30";
    const std::map<std::string, std::string> expected = {
        {"META_COUNTED_OBJECT", Size(sizeof(META_COUNTED_OBJECT)) + " object"},
        {"META_OBJECT", Size(sizeof(META_OBJECT)) + " object : META_COUNTED_OBJECT"},
        {"META_COLLECTION", Size(sizeof(META_COLLECTION)) + " object : META_OBJECT"},
        {"META_COMPOUNDABLE_OBJECT", Size(sizeof(META_COMPOUNDABLE_OBJECT)) + " object : META_OBJECT"},
        {"META_VOLATILE_OBJECT", Size(sizeof(META_VOLATILE_OBJECT)) + " object : META_OBJECT"},
        {"META_OBJECT_REF", Size(sizeof(META_OBJECT_REF))},
        {"META_OBJECT_LINK", Size(sizeof(META_OBJECT_LINK))},
        {"META_OBJECT_ACCESS", Size(sizeof(META_OBJECT_ACCESS))},
        {"META_OBJECT_REF_ARRAY",
         Size(sizeof(META_OBJECT_REF_ARRAY)) + " object : META_COLLECTION items META_OBJECT_REF"},
        {"PRIMITIVE_INDEX_DISPENSER", Size(sizeof(PRIMITIVE_INDEX_DISPENSER)) + " object : META_OBJECT"},
        {"PRIMITIVE_COMPRESSED_NATURAL_TABLE", Size(sizeof(PRIMITIVE_COMPRESSED_NATURAL_TABLE)) +
                                                   " ItemCount:INT32@8" + P + " MaximumItem:UINT32@12" + P +
                                                   " BitCount:UINT32@16" + P +
                                                   " BitPackTable:PRIMITIVE_UINT32_ARRAY@24" + P},
        {"PRIMITIVE_RED_BLACK_TREE", Size(sizeof(PRIMITIVE_RED_BLACK_TREE)) + " object : META_OBJECT"},
        {"PRIMITIVE_NAME", Size(sizeof(PRIMITIVE_NAME))},
        {"PRIMITIVE_VOLATILE_NAME", Size(sizeof(PRIMITIVE_VOLATILE_NAME))},
        {"PRIMITIVE_STATIC_TEXT", Size(sizeof(PRIMITIVE_STATIC_TEXT))},
        {"PRIMITIVE_HASH_TEXT", Size(sizeof(PRIMITIVE_HASH_TEXT)) +
                                    " object : META_OBJECT Text:PRIMITIVE_TEXT@16" + P +
                                    " HashCode:UINT32@40" + P + " HashCodeIsValid:bool@44" + P},
        {"PRIMITIVE_TEXT_IDENTIFIER", Size(sizeof(PRIMITIVE_TEXT_IDENTIFIER)) + " Hash:UINT32@0" + P},
        {"PRIMITIVE_LINE_TABLE", Size(sizeof(PRIMITIVE_LINE_TABLE)) + " : PRIMITIVE_TEXT_ROPE"},
        {"PRIMITIVE_TEXT_ROPE", Size(sizeof(PRIMITIVE_TEXT_ROPE)) + " placeholder"},
        {"PRIMITIVE_TEXT", Size(sizeof(PRIMITIVE_TEXT)) + " object : PRIMITIVE_CHAR_ARRAY"},
        {"PRIMITIVE_CHAR_ARRAY", Size(sizeof(PRIMITIVE_CHAR_ARRAY)) + " object : META_COLLECTION items CHAR"},
        {"PRIMITIVE_WILD_CARD", Size(sizeof(PRIMITIVE_WILD_CARD)) + " object : PRIMITIVE_TEXT"},
        {"PRIMITIVE_TEXT_RANGE", Size(sizeof(PRIMITIVE_TEXT_RANGE)) + " object FirstItemIndex:INT32@8" + P +
                                     " ItemCount:INT32@12" + P},
        {"PRIMITIVE_TEXT_RANGE_TABLE",
         Size(sizeof(PRIMITIVE_TEXT_RANGE_TABLE)) + " object : PRIMITIVE_TEXT_RANGE_ARRAY"},
        {"PRIMITIVE_TEXT_RANGE_ARRAY", Size(sizeof(PRIMITIVE_TEXT_RANGE_ARRAY)) + " placeholder"},
        {"PRIMITIVE_TIME", Size(sizeof(PRIMITIVE_TIME)) + " simple SecondCount:REAL32@0" + P},
        {"PRIMITIVE_INDEX_ARRAY",
         Size(sizeof(PRIMITIVE_INDEX_ARRAY)) + " object : META_COLLECTION items INT32"},
        {"PRIMITIVE_TEXT_ARRAY",
         Size(sizeof(PRIMITIVE_TEXT_ARRAY)) + " object : META_COLLECTION items PRIMITIVE_TEXT"},
        {"PRIMITIVE_UINT8_ARRAY",
         Size(sizeof(PRIMITIVE_UINT8_ARRAY)) + " object : META_COLLECTION items UINT8"},
        {"PRIMITIVE_UINT16_ARRAY",
         Size(sizeof(PRIMITIVE_UINT16_ARRAY)) + " object : META_COLLECTION items UINT16"},
        {"PRIMITIVE_UINT32_ARRAY",
         Size(sizeof(PRIMITIVE_UINT32_ARRAY)) + " object : META_COLLECTION items UINT32"},
        {"PRIMITIVE_UINT128_ARRAY",
         Size(sizeof(PRIMITIVE_UINT128_ARRAY)) + " object : META_COLLECTION items UINT128"},
        {"PRIMITIVE_HASH_OF_<INT32,PRIMITIVE_STATIC_TEXT>",
         Size(sizeof(PRIMITIVE_NAME_TEXT_TABLE::TEXT_INDEX)) + " object : META_OBJECT"},
        {"PRIMITIVE_TREE_OF_<INT32,UINT32>", Size(sizeof(TREE)) + " object : PRIMITIVE_RED_BLACK_TREE"},
        {"PRIMITIVE_TREE_NODE_OF_<INT32,UINT32>",
         Size(sizeof(TREE::TREE_NODE)) + " object Item:INT32@40" + P + " Key:UINT32@44" + P},
        {"PRIMITIVE_ARRAY_OF_<UINT64>",
         Size(sizeof(PRIMITIVE_ARRAY_OF_<char *>)) + " object : META_COLLECTION items UINT64"},
        {"PERFORMANCE_TIMER", Size(sizeof(PERFORMANCE_TIMER)) + " object : META_OBJECT"},
    };
    for (const char *name :
         {"FOREIGN_TEXT", "FOREIGN_CHAR_ARRAY", "SCRIPT_CONFIGURATION", "SCRIPT_PROPERTY_EVALUATOR",
          "SCRIPT_PROPERTY_TABLE", "SCRIPT_PROPERTY_TABLE_REF", "SCRIPT_EXPRESSION_VALUE",
          "SCRIPT_EXPRESSION_EVALUATOR", "SCRIPT_FUNCTION_EVALUATOR", "SCRIPT_VARIABLE_EVALUATOR",
          "SCRIPT_LOG", "SCRIPT_WATCH_SYSTEM"})
        EXPECT_EQ(listing.count(name), 1u) << name << " is not registered";
    for (const auto &[name, description] : expected)
    {
        const auto found = listing.find(name);
        ASSERT_NE(found, listing.end()) << name << " is not registered";
        EXPECT_EQ(found->second, description) << name;
    }

    // The regular expression: its pattern characters, flags and literal texts, in order.
    const META_TYPE &expression_type = *PRIMITIVE_REGULAR_EXPRESSION::GetStaticMetaType();
    ASSERT_EQ(expression_type.GetAttributeCount(), 15);
    EXPECT_STREQ(expression_type.GetAttribute(0)->GetName().GetCharacters(), "NullCharacter");
    EXPECT_STREQ(expression_type.GetAttribute(12)->GetName().GetCharacters(), "PatternHasMultipleTerms");
    EXPECT_STREQ(expression_type.GetAttribute(14)->GetName().GetCharacters(), "TrailerText");
    EXPECT_EQ(expression_type.GetAttribute(14)->GetType(), PRIMITIVE_TEXT::GetStaticMetaType());
    EXPECT_TRUE(expression_type.HasAscendingOffsets());
    EXPECT_TRUE(table.CheckOffsets());
}
