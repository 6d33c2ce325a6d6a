/*
 * Checks that an object table finds the object added last under a repeated name, matches names by
 * case, leaves the caller's reference alone on a miss, and releases its objects when emptied.
 */
#include "KERNEL/COMMON/PERSISTENT/OBJECT/persistent_object_table.h"

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

#include <gtest/gtest.h>

#include <string>

TEST(PersistentObjectTable, FindsTheLatestObjectOfANameAndReleasesAll)
{
    COUNTED_REF_TO_<PERSISTENT_OBJECT_TABLE> table(new PERSISTENT_OBJECT_TABLE);
    META_OBJECT_REF found;
    EXPECT_FALSE(table->FindObject(found, "any"));
    EXPECT_TRUE(found.IsNull());

    META_OBJECT_REF first(new PERSISTENT_OBJECT_TABLE);
    META_OBJECT_REF second(new PERSISTENT_OBJECT_TABLE);
    table->AddObject(first.Get(), "name");
    table->AddObject(second.Get(), "name");
    // The extra names make the table grow between adding and looking up "name".
    for (INT32 index = 0; index < 20; ++index)
        table->AddObject(first.Get(), PRIMITIVE_TEXT(("other" + std::to_string(index)).c_str()));
    ASSERT_TRUE(table->FindObject(found, "name"));
    EXPECT_EQ(found.Get(), second.Get()) << "the second object under one name is found, also after growing";
    EXPECT_FALSE(table->FindObject(found, "Name"));
    EXPECT_EQ(found.Get(), second.Get()) << "absence leaves the reference";

    COUNTED_LINK_TO_<META_OBJECT> link(second.Get());
    // Both outside references to the second object must go first, since either would keep it alive
    // and the link valid.
    second.Reset();
    found.Reset();
    table->RemoveAllObjects();
    EXPECT_FALSE(link.IsValid()) << "the table's references are released";
    EXPECT_FALSE(table->FindObject(found, "name"));
    EXPECT_EQ(table->GetObjectCount(), 0);
}
