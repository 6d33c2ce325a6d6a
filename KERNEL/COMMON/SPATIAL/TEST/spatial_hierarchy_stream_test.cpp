/*
 * Writes node trees and dynamic objects to a memory stream and reads them back, including cut
 * streams and links that form no tree. WriteObject and ReadObject carry the bytes between the two
 * sides, and ReadObject turns a pending error into text, so a test sees success as an empty
 * string. The last two tests set ParentNode or ChildNodeTable directly to build states that
 * SetParentNode refuses or does not produce, then check that walks end and nodes are still
 * released.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <gtest/gtest.h>

namespace
{
// The bytes of the object written through a stream with header.
std::vector<UINT8> WriteObject(META_COUNTED_OBJECT &object)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(object.GetMetaType(), &object);
    // The stream is closed before its bytes are taken, so the result includes whatever closing
    // writes.
    stream.Close();
    return stream.Bytes;
}

// Reads an object of the type from the bytes, kept only when reading and closing succeed; the
// error raised, "" when none.
std::string ReadObject(const std::vector<UINT8> &bytes, META_TYPE *type,
                       COUNTED_REF_TO_<META_COUNTED_OBJECT> &object)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    META_COUNTED_OBJECT *read = stream.ReadObject(type);
    // The object is kept only if no error is pending, which must be asked before the message is
    // taken. Closing can raise an error of its own; it is reported when reading raised none, and
    // the object is then dropped again.
    if (!IsErrorPending())
        object = read;
    std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    if (error.empty())
        error = TakePendingErrorMessage();
    if (!error.empty())
        object.Reset();
    return error;
}
} // namespace

TEST(SpatialHierarchyStream, TreesAndDynamicObjectsRoundTrip)
{
    SPATIAL_DYNAMIC_OBJECT_REF object(new SPATIAL_DYNAMIC_OBJECT);
    SPATIAL_DYNAMIC_HIERARCHY_NODE *root = MakeNode("stream_root");
    SPATIAL_DYNAMIC_HIERARCHY_NODE *arm = MakeNode("stream_arm", root);
    MakeNode("stream_hand", arm);
    MakeNode("stream_leg", root);
    arm->Translation.SetValue(MATH_VECTOR_3(0, 1, 0));
    root->Translation.SetValue(MATH_VECTOR_3(3, 0, 0));
    object->SetRootNode(root);
    object->SetTransformRootNode(arm);
    object->SetBoundingSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3(0, 0, 1), 2.0f));
    object->ItIsVisible.SetValue(false);

    COUNTED_REF_TO_<META_COUNTED_OBJECT> read;
    ASSERT_EQ(ReadObject(WriteObject(*object), SPATIAL_DYNAMIC_OBJECT::GetStaticMetaType(), read), "");
    auto *copy = static_cast<SPATIAL_DYNAMIC_OBJECT *>(read.Get());
    ASSERT_NE(copy, nullptr);
    ASSERT_FALSE(copy->RootNode.IsNull());
    EXPECT_NE(copy->RootNode.Get(), root);
    EXPECT_EQ(DescribeTree(*copy->RootNode), "stream_root[stream_arm[stream_hand] stream_leg]");
    // The arm was added before the leg, and reading keeps the order of the children, so index 0 is
    // the arm.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *read_arm = copy->RootNode->GetChildNode(0);
    EXPECT_EQ(copy->TransformRootNode.Get(), read_arm) << "one node, referenced twice";
    EXPECT_EQ(read_arm->Translation.Value, MATH_VECTOR_3(0, 1, 0));
    EXPECT_EQ(read_arm->Translation.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("stream_arm_translation"));
    EXPECT_FALSE(copy->ItIsVisible.Value);
    EXPECT_EQ(copy->ZoneIndex, -1);
    // The read object was updated: the sphere follows the arm, at (3, 1, 1).
    EXPECT_FALSE(copy->RootBoundingSphere.Value.ItIsEmpty);
    EXPECT_EQ(copy->RootBoundingSphere.Value.Center, MATH_VECTOR_3(3, 1, 1));
    EXPECT_EQ(copy->RootBoundingSphere.Value.Radius, 2.0f);
    EXPECT_EQ(read_arm->GetWorldPosition(), MATH_VECTOR_3(3, 1, 0));
}

TEST(SpatialHierarchyStream, EveryTruncationFailsCleanly)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(MakeNode("cut_root"));
    MakeNode("cut_leaf", MakeNode("cut_branch", root.Get()));
    const std::vector<UINT8> bytes = WriteObject(*root);
    // The lengths run from 0 to one byte short of the whole, so the empty stream is tried and the
    // complete one, which would succeed, is not.
    for (size_t count = 0; count < bytes.size(); ++count)
    {
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read;
        const std::string error = ReadObject(std::vector<UINT8>(bytes.begin(), bytes.begin() + count),
                                             SPATIAL_DYNAMIC_HIERARCHY_NODE::GetStaticMetaType(), read);
        EXPECT_NE(error, "") << count;
    }
}

TEST(SpatialHierarchyStream, AStoredLoopOfParentsIsCutIntoATree)
{
    // Two nodes, each the other's parent and child.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF first(MakeNode("loop_first"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *second = MakeNode("loop_second", first.Get());
    // Set directly because SetParentNode ignores a parent from the node's own subtree. The table
    // entry below adds a counted reference back to the first node, which closes the loop.
    first->ParentNode.Assign(second);
    second->ChildNodeTable.AppendItem(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF(first.Get()));
    const std::vector<UINT8> bytes = WriteObject(*first);
    // The loop is undone by hand once the bytes are taken; otherwise the two nodes would hold each
    // other and outlive the test.
    first->ParentNode.Reset();
    second->ChildNodeTable.SetEmpty();

    COUNTED_REF_TO_<META_COUNTED_OBJECT> read;
    ASSERT_EQ(ReadObject(bytes, SPATIAL_DYNAMIC_HIERARCHY_NODE::GetStaticMetaType(), read), "");
    auto *node = static_cast<SPATIAL_DYNAMIC_HIERARCHY_NODE *>(read.Get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetRootNode()->GetRootNode(), node->GetRootNode()) << "the walk up ends";
    node->GetRootNode()->UpdateTransformMatrices();
    EXPECT_FALSE(node->HasAncestorNode(node));
    COUNTED_LINK_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE> link(node);
    // Drops the test's only counted reference to what was read. The plain pointer node must not be
    // used after this, so the link is asked instead.
    read.Reset();
    EXPECT_FALSE(link.IsValid()) << "no reference loop keeps the nodes alive";
}

TEST(SpatialHierarchyStream, ChildrenThatNameAnotherParentAreNotWalked)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF owner(MakeNode("owner"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF other(MakeNode("other"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *foreign = MakeNode("foreign", other.Get());
    // Appending to the table does not change the node's ParentNode, which still leads to other.
    // The description marks such an entry with an exclamation mark and an empty one as null.
    owner->ChildNodeTable.AppendItem(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF(foreign));
    owner->ChildNodeTable.AppendItem(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF());
    EXPECT_EQ(DescribeTree(*owner), "owner[foreign! null]");

    foreign->Translation.SetValue(MATH_VECTOR_3(1, 0, 0));
    owner->UpdateTransformMatrices();
    EXPECT_TRUE(foreign->Translation.ItHasChanged());
    EXPECT_EQ(owner->GetNode("foreign"), nullptr);
    TEST_PATH_BINDING_ARRAY table;
    owner->CollectFieldBindings(table, PRIMITIVE_TEXT("\\"));
    // Three entries are the owner's own visibility, translation and rotation; the foreign node's
    // fields are not collected.
    EXPECT_EQ(table.Paths.size(), 3u);
    // The table holds plain pointers to the owner's fields, so it is emptied before the owner is
    // destroyed.
    table.SetEmpty();

    // Destroying the owner drops such entries and leaves the node to its parent.
    COUNTED_LINK_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE> owner_link(owner.Get());
    owner.Reset();
    EXPECT_FALSE(owner_link.IsValid());
    EXPECT_EQ(DescribeTree(*other), "other[foreign]");
}
