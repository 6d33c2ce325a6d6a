/*
 * Checks a table that finds objects by name and holds a reference to each. Adding a name again
 * hides the earlier object, and emptying the table releases its references.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_object_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

#include <gtest/gtest.h>

TEST(PersistentObjectTable, NamesFindTheLatestObjectUntilTheTableIsEmptied)
{
    PERSISTENT_OBJECT_TABLE table;
    META_OBJECT_REF found;
    EXPECT_FALSE(table.FindObject(found, "first"));

    META_OBJECT_REF first(new SCRIPT_PROPERTY_TABLE), second(new SCRIPT_PROPERTY_TABLE);
    for (INT32 index = 0; index < 20; ++index)
        table.AddObject(first.Get(), PRIMITIVE_TEXT::AddCharactersBefore(
                                         "name", PRIMITIVE_TEXT(std::to_string(index).c_str())));
    table.AddObject(first.Get(), "twice");
    table.AddObject(second.Get(), "twice");
    ASSERT_TRUE(table.FindObject(found, "twice"));
    EXPECT_EQ(found.Get(), second.Get()) << "the newer object stands in front";
    ASSERT_TRUE(table.FindObject(found, "name13"));
    EXPECT_EQ(found.Get(), first.Get());
    // Drops the last reference outside the table's and the test's own, so counts below depend on
    // those alone.
    found.Reset();

    // A plain pointer, which adds no reference to the count checked below.
    META_COUNTED_OBJECT *watched = second.Get();
    second.Reset();
    EXPECT_EQ(watched->GetReferenceCount(), 1) << "the table holds it";
    // The link keeps the dead object's memory readable for IsDead, and must be given back
    // afterwards.
    watched->AddLink();
    table.RemoveAllObjects();
    EXPECT_TRUE(META_COUNTED_OBJECT::IsDead(watched)) << "released with the table's reference";
    META_COUNTED_OBJECT::ReleaseLink(watched);
    EXPECT_FALSE(table.FindObject(found, "twice"));
    EXPECT_EQ(table.GetObjectCount(), 0);
}
