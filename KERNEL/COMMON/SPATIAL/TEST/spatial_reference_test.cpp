/*
 * Checks the run-time type descriptions of the references, links and reference arrays that point
 * at dynamic nodes and objects. Registration comes first: each type must be found in the type
 * table by its name and describe its size and kind. The text test then prints values through those
 * descriptions, and the last test sends them through memory streams. The stream test also provokes
 * errors and compares the pending message after each risky step, so that a failure is tied to the
 * step that raised it.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"

#include <gtest/gtest.h>

namespace
{
std::string GetText(META_TYPE &type, void *value)
{
    META_TEXT text;
    type.ToText(value, text, META_TEXT_CONVERSION_ToText);
    return text.GetCharacters();
}

// The expected text holds the address in decimal, not hexadecimal: an object at 0x10 gives
// "@obj_16".
std::string GetAddressText(const void *address)
{
    return "@obj_" + std::to_string(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
}
} // namespace

TEST(SpatialReference, TypesAreNamedReferencesLinksAndCollections)
{
    struct CASE
    {
        META_TYPE *Type;
        const char *Name;
        // A leading space marks a text that still lacks its size, which the loop puts in front;
        // the others are complete.
        const char *Registration;
    };
    // The size of an array object depends on the platform, so it is measured here. The size of the
    // node array serves for the object array as well, so the test also requires the two to be
    // equally large.
    const std::string array_size = std::to_string(sizeof(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY));
    const CASE cases[] = {
        {SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType(), "SPATIAL_DYNAMIC_HIERARCHY_NODE_REF",
         "8 reference"},
        {SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK::GetStaticMetaType(), "SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK",
         "8"},
        {SPATIAL_DYNAMIC_OBJECT_REF::GetStaticMetaType(), "SPATIAL_DYNAMIC_OBJECT_REF", "8 reference"},
        {SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY::GetStaticMetaType(),
         "SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY",
         " object : META_COLLECTION items SPATIAL_DYNAMIC_HIERARCHY_NODE_REF"},
        {SPATIAL_DYNAMIC_OBJECT_REF_ARRAY::GetStaticMetaType(), "SPATIAL_DYNAMIC_OBJECT_REF_ARRAY",
         " object : META_COLLECTION items SPATIAL_DYNAMIC_OBJECT_REF"}};
    for (const CASE &test_case : cases)
    {
        META_TYPE_REF found;
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(test_case.Name), found))
            << test_case.Name;
        // Compares addresses: the table must hand out the very type object that the static
        // accessor returns, not an equal one.
        EXPECT_EQ(found.Get(), test_case.Type) << test_case.Name;
        std::string expected = test_case.Registration;
        if (expected[0] == ' ')
            expected = array_size + expected;
        EXPECT_EQ(DescribeRegistration(*test_case.Type), expected) << test_case.Name;
        // A type with an item type, such as the two arrays, must report one template argument, and
        // a type without one must report none.
        EXPECT_EQ(test_case.Type->GetTemplateArgumentCount(),
                  test_case.Type->GetItemType() != nullptr ? 1 : 0)
            << test_case.Name;
    }
    EXPECT_TRUE(SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK::GetStaticMetaType()->ItIsLink());
}

TEST(SpatialReference, TextFormsNameTheTargetsAddress)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF reference;
    META_TYPE &reference_type = *SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType();
    EXPECT_EQ(GetText(reference_type, &reference), "0");
    reference = MakeNode("text_node");
    EXPECT_EQ(GetText(reference_type, &reference), GetAddressText(reference.Get()));

    SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK link(reference.Get());
    META_TYPE &link_type = *SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK::GetStaticMetaType();
    EXPECT_EQ(GetText(link_type, &link), GetAddressText(reference.Get()));
    COUNTED_LINK_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE> kept(reference.Get());
    // The link does not keep the node alive. Once the last counted reference goes, the link must
    // read as null and print like the empty reference above.
    reference.Reset();
    EXPECT_EQ(GetText(link_type, &link), "0") << "a destroyed target";

    SPATIAL_DYNAMIC_OBJECT_REF_ARRAY array;
    array.SetItemCount(2);
    // Two new items are null references, and each prints as a line of its own.
    EXPECT_EQ(GetText(*array.GetMetaType(), &array), "    += 0\n    += 0\n");
}

TEST(SpatialReference, ArraysStreamACountAndSharedTargets)
{
    SPATIAL_DYNAMIC_OBJECT_REF first(new SPATIAL_DYNAMIC_OBJECT);
    // Counted, as the stream may hold what it writes.
    COUNTED_REF_TO_<SPATIAL_DYNAMIC_OBJECT_REF_ARRAY> array(new SPATIAL_DYNAMIC_OBJECT_REF_ARRAY);
    // Slots 0 and 2 share one target around a null in slot 1, so the stream must carry both a
    // repeated object and an empty reference.
    array->AppendItem(first).AppendItem(SPATIAL_DYNAMIC_OBJECT_REF()).AppendItem(first);
    META_TYPE &type = *array->GetMetaType();
    TEST_MEMORY_STREAM stream;
    COUNTED_REF_TO_<SPATIAL_DYNAMIC_OBJECT_REF_ARRAY> read(new SPATIAL_DYNAMIC_OBJECT_REF_ARRAY);
    WriteAndRead(type, array.Get(), read.Get(), stream);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_EQ(read->GetItemCount(), 3);
    EXPECT_NE((*read)[0].Get(), nullptr);
    // Reading creates a new object; getting the written one back would mean that its address had
    // leaked through the stream.
    EXPECT_NE((*read)[0].Get(), first.Get());
    EXPECT_EQ((*read)[1].Get(), nullptr);
    EXPECT_EQ((*read)[2].Get(), (*read)[0].Get()) << "the back reference names the same object";

    // A target of another type is refused, and the old one let go.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF node_reference(MakeNode("wrong"));
    TEST_MEMORY_STREAM other;
    other.OpenMetaOutput(false);
    // The stream holds a dynamic object, while the reference that reads it below accepts hierarchy
    // nodes and already points at one.
    other.WriteObject(first->GetMetaType(), first.Get());
    other.Close();
    other.OpenMetaInput();
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType()->Serialize(&node_reference, other);
    EXPECT_EQ(TakePendingErrorMessage(), "bad pointer type");
    other.CloseBase();
    EXPECT_TRUE(node_reference.IsNull());

    // A count that the bytes cannot hold is refused before anything is sized.
    TEST_MEMORY_STREAM huge;
    // Taken low byte first, the first four bytes make 0x7FFFFFFF, the largest signed 32-bit count,
    // while only four more bytes follow it.
    huge.Bytes = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    huge.OpenBinaryInput();
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY children;
    children.GetMetaType()->SerializeAttributes(&children, huge);
    EXPECT_EQ(TakePendingErrorMessage(), "bad item count");
    huge.CloseBase();
    EXPECT_EQ(children.GetItemCount(), 0);
}
