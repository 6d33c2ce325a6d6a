/*
 * Checks the copy rules of the plain hierarchy node, then takes a small tree of test nodes through
 * its life: naming, linking, updating, finding, collecting fields, copying and detaching. Much of
 * it turns on the field header, which holds a changed flag, a binding count and an identifier. The
 * flag decides which matrices an update recomputes, so the tests tell writes through SetValue from
 * writes straight into Value. Parents keep their children alive through counted references, and
 * the tree is taken apart at the end to show it.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_binding_array.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_path.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/variable_test_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
UINT16 GetIdentifier(const char *name)
{
    // The nodes get their field identifiers from this same shared table, so equal names give equal
    // numbers.
    return VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(name);
}

// Makes a test node of the name under the parent, or a root for none.
VARIABLE_TEST_NODE *MakeTestNode(const char *name, VARIABLE_TEST_NODE *parent = nullptr)
{
    // The result is a bare pointer: with a parent, the parent's child table keeps the node alive;
    // without one, the caller has to put it in a counted reference.
    VARIABLE_TEST_NODE *node = new VARIABLE_TEST_NODE;
    node->SetName(PRIMITIVE_NAME(name));
    if (parent != nullptr)
        node->SetParentNode(parent);
    return node;
}

// A binding array that keeps the path of every field it is given.
class TEST_PATH_ARRAY : public VARIABLE_FIELD_BINDING_ARRAY
{
public:
    void AddFieldAtPath(VARIABLE_FIELD &field, const VARIABLE_FIELD_PATH &path) override
    {
        // Noted before the base class runs, which still does its own work, so the array really
        // holds the fields.
        Paths.push_back({&field, path.GetCharacters()});
        VARIABLE_FIELD_BINDING_ARRAY::AddFieldAtPath(field, path);
    }
    std::vector<std::pair<VARIABLE_FIELD *, std::string>> Paths;
};
} // namespace

TEST(VariableHierarchyNode, CopiesTheNameAndTheMatrixButNeverTheBindings)
{
    COUNTED_REF_TO_<VARIABLE_HIERARCHY_NODE> node(new VARIABLE_HIERARCHY_NODE);
    EXPECT_TRUE(node->Name.IsEmpty());
    EXPECT_EQ(node->LocalToWorldTransformMatrix.Header,
              VARIABLE_FIELD::CHANGED_FLAG | GetIdentifier("local_to_world_transform_matrix"));
    EXPECT_EQ(node->GetNode(PRIMITIVE_NAME("")), nullptr);
    node->SetName(PRIMITIVE_NAME("base_node"));
    EXPECT_EQ(node->Name, PRIMITIVE_NAME("base_node"));
    node->LocalToWorldTransformMatrix.Value.Element[3][0] = 5.0f;
    // A binding and a lowered flag set the source apart from a fresh node: the copy has to show no
    // binding and a raised flag.
    node->LocalToWorldTransformMatrix.IncrementBindingCount();
    node->LocalToWorldTransformMatrix.ClearItHasChanged();

    COUNTED_REF_TO_<VARIABLE_HIERARCHY_NODE> copy(new VARIABLE_HIERARCHY_NODE(*node));
    EXPECT_EQ(copy->Name, node->Name);
    EXPECT_EQ(copy->LocalToWorldTransformMatrix.Value.Element[3][0], 5.0f);
    EXPECT_EQ(copy->LocalToWorldTransformMatrix.GetBindingCount(), 0);
    EXPECT_TRUE(copy->LocalToWorldTransformMatrix.ItHasChanged());

    // Assignment raises the flag only when an element differs; the target's header stays.
    copy->LocalToWorldTransformMatrix.ClearItHasChanged();
    // Gives the target a binding of its own, which both assignments below have to leave at one.
    copy->LocalToWorldTransformMatrix.IncrementBindingCount();
    *copy = *node;
    EXPECT_FALSE(copy->LocalToWorldTransformMatrix.ItHasChanged());
    // Writing the element directly leaves the source's flag down, so the flag that rises in the
    // copy comes from comparing 1 with 0, not from the source's header.
    node->LocalToWorldTransformMatrix.Value.Element[3][1] = 1.0f;
    *copy = *node;
    EXPECT_TRUE(copy->LocalToWorldTransformMatrix.ItHasChanged());
    EXPECT_EQ(copy->LocalToWorldTransformMatrix.GetBindingCount(), 1);
    // The bindings were counted up by hand, so they are counted down by hand before the nodes go.
    copy->LocalToWorldTransformMatrix.DecrementBindingCount();
    node->LocalToWorldTransformMatrix.DecrementBindingCount();

    // The matrix does not appear in the description: the name is the one registered attribute.
    EXPECT_EQ(DescribeRegistration(*VARIABLE_HIERARCHY_NODE::GetStaticMetaType()),
              std::to_string(sizeof(VARIABLE_HIERARCHY_NODE)) + " object : META_OBJECT Name:PRIMITIVE_NAME@" +
                  std::to_string(META_FIELD_OFFSET(VARIABLE_HIERARCHY_NODE, Name)));
}

TEST(VariableTestNode, KeepsASmallHierarchyWithItsOwnUpdate)
{
    // Made through reflection only, with placeholder types for its tree attributes.
    COUNTED_REF_TO_<VARIABLE_TEST_NODE> root(
        static_cast<VARIABLE_TEST_NODE *>(VARIABLE_TEST_NODE::GetStaticMetaType()->New()));
    ASSERT_FALSE(root.IsNull());
    const std::string registration = DescribeRegistration(*VARIABLE_TEST_NODE::GetStaticMetaType());
    EXPECT_NE(registration.find("ParentNode:VARIABLE_TEST_NODE_LINK@"), std::string::npos) << registration;
    EXPECT_NE(registration.find("LocalToWorldMatrix:VARIABLE_TRANSFORM_MATRIX@"), std::string::npos)
        << registration;
    // The top bit is the changed flag, the low sixteen bits are all set for no identifier, and the
    // bits between, the binding count, are zero.
    EXPECT_EQ(root->Visibility.Header, 0x8000FFFFu);
    EXPECT_EQ(root->Visibility.Value, 0.0f);
    EXPECT_EQ(root->LocalToWorldMatrix.Header, 0x8000FFFFu);

    root->SetName(PRIMITIVE_NAME("test_root"));
    // Naming a node gives its fields the identifiers of the node name, an underscore and the
    // field's own name. The matrix to the parent stays without one.
    EXPECT_EQ(root->Translation.GetIdentifier(), GetIdentifier("test_root_translation"));
    EXPECT_EQ(root->Visibility.GetIdentifier(), GetIdentifier("test_root_visibility"));
    EXPECT_EQ(root->LocalToParentMatrix.GetIdentifier(), VARIABLE_FIELD::NO_IDENTIFIER);
    VARIABLE_TEST_NODE *child = MakeTestNode("test_child", root.Get());
    VARIABLE_TEST_NODE *leaf = MakeTestNode("test_leaf", child);
    child->SetParentNode(root.Get());
    EXPECT_EQ(root->ChildNodeTable.GetItemCount(), 1) << "the current parent again adds nothing";

    // The fields of new nodes are flagged, so this first update computes the whole tree. It lowers
    // the flags of the translation and the world matrix but leaves that of the visibility.
    root->UpdateTransformMatrices();
    for (const VARIABLE_TEST_NODE *node : {root.Get(), child, leaf})
    {
        EXPECT_FALSE(node->LocalToWorldMatrix.ItHasChanged());
        EXPECT_FALSE(node->Translation.ItHasChanged());
        EXPECT_TRUE(node->Visibility.ItHasChanged());
        EXPECT_TRUE(IsEqualVariableValue(node->LocalToWorldMatrix.Value, MATH_MATRIX_4X4::Identity));
    }

    // A child's rotation recomputes the child and below, not the root.
    root->LocalToWorldMatrix.Value.Element[3][0] = 3.0f;
    // Both this write and the one above go straight into Value and raise no flag; the rotation
    // below goes through SetValue and does.
    leaf->Translation.Value = MATH_VECTOR_3(1, 0, 0);
    // A quarter turn about Z: the sine and cosine of half of 90 degrees are both the square root
    // of 0.5.
    child->Rotation.SetValue(MATH_ROTATION(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
    root->UpdateTransformMatrices();
    EXPECT_EQ(root->LocalToWorldMatrix.Value.Element[3][0], 3.0f);
    // The child takes the 3 from the root's matrix as it stands, although the root itself was not
    // recomputed.
    EXPECT_EQ(child->LocalToWorldMatrix.Value.Element[3][0], 3.0f);
    EXPECT_EQ(leaf->LocalToWorldMatrix.Value.Element[3][0], 3.0f)
        << "the leaf's own translation was not flagged";

    EXPECT_EQ(root->FindNode(PRIMITIVE_NAME("test_root")).Get(), root.Get());
    EXPECT_EQ(root->FindNode(PRIMITIVE_NAME("test_leaf")).Get(), leaf);
    EXPECT_TRUE(root->FindNode(PRIMITIVE_NAME("test_absent")).IsNull());

    TEST_PATH_ARRAY paths;
    root->CollectFieldBindings(paths, PRIMITIVE_TEXT(""));
    // Three nodes with three fields each, a node's own fields before those of its children. So
    // index 5 is the child's third field and index 6 the leaf's first. The path ends with the
    // node's name and a backslash and does not name the field.
    ASSERT_EQ(paths.Paths.size(), 9u);
    EXPECT_EQ(paths.Paths[0],
              std::make_pair(static_cast<VARIABLE_FIELD *>(&root->Visibility), std::string("test_root\\")));
    EXPECT_EQ(paths.Paths[5], std::make_pair(static_cast<VARIABLE_FIELD *>(&child->Rotation),
                                             std::string("test_root\\test_child\\")));
    EXPECT_EQ(paths.Paths[6].second, "test_root\\test_child\\test_leaf\\");
    // Emptied while the fields still live: the root is released below, before the array goes out
    // of scope.
    paths.SetEmpty();

    // A copied tree takes names and values, flagged, and leaves the matrices to the next update.
    COUNTED_REF_TO_<VARIABLE_TEST_NODE> copy(new VARIABLE_TEST_NODE);
    copy->CopyTree(*root);
    EXPECT_EQ(copy->Name, root->Name);
    ASSERT_EQ(copy->ChildNodeTable.GetItemCount(), 1);
    const VARIABLE_TEST_NODE &copied_child = *copy->ChildNodeTable[0];
    // The children are new nodes linked to the copy, not shared with the source tree.
    EXPECT_EQ(copied_child.ParentNode.Get(), copy.Get());
    EXPECT_EQ(copied_child.Rotation.Value.Z, child->Rotation.Value.Z);
    EXPECT_TRUE(copied_child.Rotation.ItHasChanged());
    // The identifier follows from the copied name, so it is the same as the source field's.
    EXPECT_EQ(copied_child.Rotation.GetIdentifier(), GetIdentifier("test_child_rotation"));
    EXPECT_EQ(copied_child.ChildNodeTable[0]->Translation.Value, MATH_VECTOR_3(1, 0, 0));
    EXPECT_TRUE(IsEqualVariableValue(copied_child.LocalToWorldMatrix.Value, MATH_MATRIX_4X4::Identity));

    // Detaching keeps a node held elsewhere; the destructor detaches the rest.
    COUNTED_REF_TO_<VARIABLE_TEST_NODE> kept(leaf);
    // The child's table gives up its reference here; without the one in kept, the leaf would be
    // destroyed and the check of its parent would read freed memory.
    leaf->RemoveFromParent();
    EXPECT_EQ(child->ChildNodeTable.GetItemCount(), 0);
    EXPECT_FALSE(leaf->ParentNode.IsValid());
    // A link does not keep its target alive. The root's table holds the child's last reference, so
    // the link turns invalid once the root goes.
    COUNTED_LINK_TO_<VARIABLE_TEST_NODE> child_link(child);
    root.Reset();
    EXPECT_FALSE(child_link.IsValid());
}
