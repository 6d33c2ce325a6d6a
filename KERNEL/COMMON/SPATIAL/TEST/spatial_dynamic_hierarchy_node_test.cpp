/*
 * Checks trees of named spatial nodes: renaming, matrix updates, searches, moves between parents,
 * copies, destruction and the text dump. A test holds the root by a counted reference and reaches
 * the nodes below through plain pointers, which stay valid while a parent's child table holds
 * them. Values go in through SetValue, which marks the field as changed, or straight into Value,
 * which leaves the flag alone. An update walks down from the node it is called on and recomputes
 * what the flags ask for, so a matrix planted through Value shows whether it was recomputed.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_tree.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
UINT16 GetIdentifier(const char *name)
{
    return VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(name);
}

// The four transform flags of a node: translation, rotation, local, world.
std::string DescribeFlags(const SPATIAL_DYNAMIC_HIERARCHY_NODE &node)
{
    // One digit is added per field in the order of the list, so a fresh node gives "1111" and an
    // updated one "0000". The casts give fields of different types the single pointer type that
    // the list needs.
    std::string flags;
    for (const VARIABLE_FIELD *field :
         {static_cast<const VARIABLE_FIELD *>(&node.Translation),
          static_cast<const VARIABLE_FIELD *>(&node.Rotation),
          static_cast<const VARIABLE_FIELD *>(&node.LocalToParentMatrix),
          static_cast<const VARIABLE_FIELD *>(&node.LocalToWorldTransformMatrix)})
        flags += field->ItHasChanged() ? "1" : "0";
    return flags;
}

MATH_MATRIX_4X4 MakeTranslationMatrix(REAL32 x, REAL32 y, REAL32 z)
{
    // Starts from the identity and fills the first three elements of the fourth row, the place
    // GetWorldPosition reads: a planted (9, 9, 9) comes back as that position.
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    matrix.Element[3][0] = x;
    matrix.Element[3][1] = y;
    matrix.Element[3][2] = z;
    return matrix;
}

// A node that counts its visibility hook.
class TEST_VISIBILITY_NODE : public SPATIAL_DYNAMIC_HIERARCHY_NODE
{
public:
    void OnVisibilityChanged(const REAL32 &value) override
    {
        ++CallCount;
        LastValue = value;
    }
    INT32 CallCount = 0;
    // Starts at -1, which the test does not pass, so a recorded 0 proves that the hook ran with 0.
    REAL32 LastValue = -1.0f;
};
} // namespace

TEST(SpatialDynamicHierarchyNode, StartsNamedByItsFieldsAndRenamesOnlyTheAnimatedOnes)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF node(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    EXPECT_TRUE(node->Name.IsEmpty());
    EXPECT_EQ(node->Visibility.Value, 1.0f);
    EXPECT_EQ(node->Translation.Value, MATH_VECTOR_3(0, 0, 0));
    // The two matrices have fixed identifiers, while the three animated fields begin with node_, a
    // prefix that SetName replaces by the node's name.
    EXPECT_EQ(node->LocalToWorldTransformMatrix.GetIdentifier(),
              GetIdentifier("local_to_world_transform_matrix"));
    EXPECT_EQ(node->LocalToParentMatrix.GetIdentifier(), GetIdentifier("local_to_parent_transform_matrix"));
    EXPECT_EQ(node->Visibility.GetIdentifier(), GetIdentifier("node_visibility"));
    EXPECT_EQ(node->Translation.GetIdentifier(), GetIdentifier("node_translation"));
    EXPECT_EQ(node->Rotation.GetIdentifier(), GetIdentifier("node_rotation"));
    EXPECT_EQ(DescribeFlags(*node), "1111");
    EXPECT_TRUE(node->Visibility.ItHasChanged());

    // Renaming keeps values, flags and binding counts.
    node->Translation.ClearItHasChanged();
    node->Rotation.IncrementBindingCount();
    // Written straight into Value, so the flag cleared above stays down and the check after
    // SetName can show that renaming does not raise it.
    node->Translation.Value = MATH_VECTOR_3(1, 2, 3);
    node->SetName(PRIMITIVE_NAME("test_spine"));
    EXPECT_EQ(node->Name, PRIMITIVE_NAME("test_spine"));
    EXPECT_EQ(node->Visibility.GetIdentifier(), GetIdentifier("test_spine_visibility"));
    EXPECT_EQ(node->Translation.GetIdentifier(), GetIdentifier("test_spine_translation"));
    EXPECT_EQ(node->Rotation.GetIdentifier(), GetIdentifier("test_spine_rotation"));
    EXPECT_EQ(node->LocalToParentMatrix.GetIdentifier(), GetIdentifier("local_to_parent_transform_matrix"));
    EXPECT_EQ(node->LocalToWorldTransformMatrix.GetIdentifier(),
              GetIdentifier("local_to_world_transform_matrix"));
    EXPECT_EQ(node->Translation.Value, MATH_VECTOR_3(1, 2, 3));
    EXPECT_FALSE(node->Translation.ItHasChanged());
    EXPECT_EQ(node->Rotation.GetBindingCount(), 1);
    node->Rotation.DecrementBindingCount();
}

TEST(SpatialDynamicHierarchyNode, UpdatesOnlyTheMatricesWhoseSourcesChanged)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(MakeNode("root"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *child = MakeNode("child", root.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE *grandchild = MakeNode("grandchild", child);

    // A fresh tree computes every matrix once and clears every transform flag.
    EXPECT_EQ(&root->UpdateTransformMatrices(), &root->LocalToWorldTransformMatrix);
    for (const SPATIAL_DYNAMIC_HIERARCHY_NODE *node : {root.Get(), child, grandchild})
    {
        EXPECT_EQ(DescribeFlags(*node), "0000") << node->Name.GetNameCharacters();
        EXPECT_TRUE(IsEqualVariableValue(node->LocalToWorldTransformMatrix.Value, MATH_MATRIX_4X4::Identity));
        EXPECT_TRUE(node->Visibility.ItHasChanged()) << "the visibility keeps its flag";
    }

    // Nothing changed: nothing is recomputed (a planted value survives).
    grandchild->LocalToWorldTransformMatrix.Value = MakeTranslationMatrix(9, 9, 9);
    root->UpdateTransformMatrices();
    EXPECT_EQ(grandchild->GetWorldPosition(), MATH_VECTOR_3(9, 9, 9));

    // The root's translation alone: its matrices, and every world matrix below, but no local
    // matrix below (a planted local matrix is used as it stands).
    child->LocalToParentMatrix.Value = MakeTranslationMatrix(0, 10, 0);
    // The grandchild's raised flag makes it rebuild its local matrix, with 5 on z. The child's
    // flags are down, so its planted matrix stays: (1, 0, 0) + (0, 10, 0) + (0, 0, 5) = (1, 10,
    // 5).
    grandchild->Translation.SetValue(MATH_VECTOR_3(0, 0, 5));
    root->Translation.SetValue(MATH_VECTOR_3(1, 0, 0));
    root->UpdateTransformMatrices();
    EXPECT_EQ(root->GetWorldPosition(), MATH_VECTOR_3(1, 0, 0));
    EXPECT_EQ(child->GetWorldPosition(), MATH_VECTOR_3(1, 10, 0));
    EXPECT_EQ(grandchild->GetWorldPosition(), MATH_VECTOR_3(1, 10, 5));
    EXPECT_EQ(DescribeFlags(*grandchild), "0000");

    // A child's rotation: the child and its subtree, not the root.
    root->LocalToWorldTransformMatrix.Value = MakeTranslationMatrix(7, 7, 7);
    // A quarter turn about z: the half angle is 45 degrees, whose sine and cosine are both the
    // square root of 0.5. The raised flag makes the child rebuild its local matrix from its
    // fields, so the planted offset of 10 is lost, while the root's planted (7, 7, 7) serves as
    // the parent matrix.
    child->Rotation.SetValue(MATH_ROTATION(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
    root->UpdateTransformMatrices();
    EXPECT_EQ(root->GetWorldPosition(), MATH_VECTOR_3(7, 7, 7));
    EXPECT_EQ(child->GetWorldPosition(), MATH_VECTOR_3(7, 7, 7)) << "the child's own translation is 0";
    // The grandchild's offset (0, 0, 5) lies on the axis of the turn and is not moved by it, so z
    // becomes 7 + 5 = 12, within floating-point tolerance.
    const MATH_VECTOR_3 position = grandchild->GetWorldPosition();
    EXPECT_NEAR(position.X, 7.0f, 1e-5f);
    EXPECT_NEAR(position.Z, 12.0f, 1e-5f);

    // Updating a subtree alone reads the parent's world matrix and leaves the parent's flags.
    root->Translation.SetValue(MATH_VECTOR_3(2, 0, 0));
    child->Translation.SetValue(MATH_VECTOR_3(0, 1, 0));
    // The update starts at the child and does not refresh the root first: (0, 1, 0) is added to
    // the stored (7, 7, 7), giving (7, 8, 7), and the root's new translation has no effect yet.
    // Current world matrices need an update from the root.
    child->UpdateTransformMatrices();
    EXPECT_EQ(root->Translation.ItHasChanged(), true);
    EXPECT_EQ(child->GetWorldPosition(), MATH_VECTOR_3(7, 8, 7));
}

TEST(SpatialDynamicHierarchyNode, FindsNodesInPreOrderAndEmptiesTheReferenceOnAMiss)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(MakeNode("hips"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *spine = MakeNode("spine", root.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE *deep_hand = MakeNode("hand", spine);
    SPATIAL_DYNAMIC_HIERARCHY_NODE *leg = MakeNode("leg", root.Get());
    MakeNode("hand", leg);
    SPATIAL_DYNAMIC_HIERARCHY_NODE *second_spine = MakeNode("spine", leg);

    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF reference;
    EXPECT_TRUE(root->FindNode(reference, PRIMITIVE_NAME("hand")));
    EXPECT_EQ(reference.Get(), deep_hand) << "an earlier child's whole subtree first";
    // Started at leg, the search covers that node and its subtree, so the earlier spine under hips
    // is not found.
    EXPECT_TRUE(leg->FindNode(reference, PRIMITIVE_NAME("spine")));
    EXPECT_EQ(reference.Get(), second_spine);
    EXPECT_EQ(root->GetNode(PRIMITIVE_NAME("hips")), root.Get());
    EXPECT_EQ(root->GetNode("leg"), leg);
    EXPECT_EQ(static_cast<VARIABLE_HIERARCHY_NODE *>(root.Get())->GetNode(PRIMITIVE_NAME("spine")), spine)
        << "the virtual form";
    EXPECT_TRUE(root->HasNode(PRIMITIVE_NAME("hand")));
    EXPECT_FALSE(spine->HasNode(PRIMITIVE_NAME("leg")));

    // The reference still holds the second spine from the search before. Its count is read now
    // because the miss empties the reference; a count one lower afterwards shows that the old hold
    // was released.
    const UINT16 count = reference->GetReferenceCount();
    EXPECT_FALSE(root->FindNode(reference, PRIMITIVE_NAME("tail")));
    EXPECT_TRUE(reference.IsNull());
    EXPECT_EQ(second_spine->GetReferenceCount(), count - 1);
    EXPECT_EQ(root->GetNode("tail"), nullptr);

    EXPECT_EQ(deep_hand->GetRootNode(), root.Get());
    EXPECT_EQ(root->GetRootNode(), root.Get());
    EXPECT_TRUE(deep_hand->HasAncestorNode(root.Get()));
    EXPECT_FALSE(deep_hand->HasAncestorNode(deep_hand));
    EXPECT_FALSE(deep_hand->HasAncestorNode(leg));
    EXPECT_TRUE(deep_hand->HasAncestorNodeNamed(PRIMITIVE_NAME("spine")));
    EXPECT_FALSE(deep_hand->HasAncestorNodeNamed(PRIMITIVE_NAME("hand")));
    PRIMITIVE_TEXT path;
    deep_hand->GetPath(path);
    EXPECT_STREQ(path.GetCharacters(), "\\hips\\spine\\hand\\");
    // The text still holds the longer path, so this also shows that GetPath replaces the text
    // instead of appending to it.
    root->GetPath(path);
    EXPECT_STREQ(path.GetCharacters(), "\\hips\\");
}

TEST(SpatialDynamicHierarchyNode, MovesBetweenParentsKeepingItselfAlive)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF first(MakeNode("first"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF second(MakeNode("second"));
    MakeNode("a", second.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE *moved = MakeNode("moved", first.Get());
    MakeNode("below", moved);
    EXPECT_EQ(moved->GetReferenceCount(), 1) << "the old parent's table holds the only reference";

    moved->SetParentNode(first.Get());
    EXPECT_EQ(DescribeTree(*first), "first[moved[below]]") << "the current parent: nothing";

    // The old table holds the last reference, so the move has to hold the node itself between
    // leaving one table and entering the other; otherwise the node would be destroyed halfway. The
    // new parent appends it after its existing child.
    moved->SetParentNode(second.Get());
    EXPECT_EQ(DescribeTree(*first), "first");
    EXPECT_EQ(DescribeTree(*second), "second[a moved[below]]");
    EXPECT_EQ(moved->GetParentNode(), second.Get());
    EXPECT_EQ(moved->GetReferenceCount(), 1);
    EXPECT_TRUE(moved->HasParentNode());

    // A parent inside the node's own subtree, the node itself or none would make no tree.
    moved->SetParentNode(moved->GetChildNode(0));
    moved->SetParentNode(moved);
    moved->SetParentNode(nullptr);
    EXPECT_EQ(DescribeTree(*second), "second[a moved[below]]");
    EXPECT_EQ(moved->GetChildNode(1), nullptr);
    EXPECT_EQ(moved->GetChildNode(-1), nullptr);

    // Detached while something else holds it, it lives on as a root; the children go last first.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF kept(moved);
    // The extra reference lets the count fall from 2 to 1 here. Without it the removal would
    // destroy the node and the checks through the plain pointer would read freed memory.
    moved->RemoveFromParentNode();
    EXPECT_FALSE(moved->HasParentNode());
    EXPECT_EQ(DescribeTree(*second), "second[a]");
    moved->RemoveFromParentNode();
    MakeNode("other", second.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF a(second->GetChildNode(0));
    second->RemoveChildNodes();
    EXPECT_EQ(second->GetChildNodeCount(), 0);
    EXPECT_FALSE(a->HasParentNode());
}

TEST(SpatialDynamicHierarchyNode, WorldMatricesOnDemandComposeTheParents)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(MakeNode("root"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *child = MakeNode("child", root.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE *grandchild = MakeNode("grandchild", child);
    // Leaves the stored matrices at identity with the flags down. They are out of date once the
    // translations below are set, so the (1, 2, 3) found later must come from the current fields.
    root->UpdateTransformMatrices();
    root->Translation.SetValue(MATH_VECTOR_3(1, 0, 0));
    child->Translation.SetValue(MATH_VECTOR_3(0, 2, 0));
    grandchild->Translation.SetValue(MATH_VECTOR_3(0, 0, 3));

    // Given another identifier, a binding count of 1 and a lowered flag, so the checks can tell
    // that GetWorldMatrix resets the whole field and not just its value.
    VARIABLE_TRANSFORM_MATRIX result(GetIdentifier("node_translation"));
    result.IncrementBindingCount();
    result.ClearItHasChanged();
    grandchild->GetWorldMatrix(result);
    EXPECT_EQ(result.GetIdentifier(), GetIdentifier("local_to_world_transform_matrix"));
    EXPECT_EQ(result.GetBindingCount(), 0);
    EXPECT_TRUE(result.ItHasChanged());
    EXPECT_TRUE(IsEqualVariableValue(result.Value, MakeTranslationMatrix(1, 2, 3)));
    EXPECT_TRUE(grandchild->Translation.ItHasChanged()) << "no flag is cleared";

    MATH_MATRIX_4X4 relative;
    // Gives the grandchild in the root's space: the root's own (1, 0, 0) drops out and (0, 2, 0) +
    // (0, 0, 3) remains.
    root->GetRelativeTransformMatrix(relative, grandchild);
    EXPECT_TRUE(IsEqualVariableValue(relative, MakeTranslationMatrix(0, 2, 3)));
    grandchild->GetRelativeTransformMatrix(relative, grandchild);
    EXPECT_TRUE(IsEqualVariableValue(relative, MATH_MATRIX_4X4::Identity));

    root->UpdateTransformMatrices();
    MATH_VECTOR_3 position;
    child->GetRelativePosition(position, *grandchild);
    EXPECT_EQ(position, MATH_VECTOR_3(0, 0, 3));
    root->Rotation.SetValue(MATH_ROTATION(0, std::sqrt(0.5f), 0, std::sqrt(0.5f)));
    root->UpdateTransformMatrices();
    MATH_ROTATION rotation;
    grandchild->GetWorldRotation(rotation);
    // A quaternion and its negative describe the same rotation, so absolute values are compared.
    // The grandchild has no turn of its own and shows the root's quarter turn about y.
    EXPECT_NEAR(std::fabs(rotation.Y), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(std::fabs(rotation.W), std::sqrt(0.5f), 1e-5f);
}

TEST(SpatialDynamicHierarchyNode, CollectsFieldsUnderTheirPaths)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(MakeNode("body"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *arm = MakeNode("arm", root.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE *leg = MakeNode("leg", root.Get());
    TEST_PATH_BINDING_ARRAY table;
    // The prefix is one backslash, and a node adds its name and another backslash for itself and
    // its subtree. A node's visibility, translation and rotation come before its children's
    // fields, and the two matrices are not collected.
    root->CollectFieldBindings(table, PRIMITIVE_TEXT("\\"));
    const std::vector<std::pair<VARIABLE_FIELD *, std::string>> expected = {
        {&root->Visibility, "\\body\\"},      {&root->Translation, "\\body\\"},
        {&root->Rotation, "\\body\\"},        {&arm->Visibility, "\\body\\arm\\"},
        {&arm->Translation, "\\body\\arm\\"}, {&arm->Rotation, "\\body\\arm\\"},
        {&leg->Visibility, "\\body\\leg\\"},  {&leg->Translation, "\\body\\leg\\"},
        {&leg->Rotation, "\\body\\leg\\"}};
    EXPECT_EQ(table.Paths, expected);
    EXPECT_EQ(arm->Translation.GetBindingCount(), 1);
}

TEST(SpatialDynamicHierarchyNode, SetsTheDirectChildrensVisibilityAfterTheHook)
{
    COUNTED_REF_TO_<TEST_VISIBILITY_NODE> root(new TEST_VISIBILITY_NODE);
    SPATIAL_DYNAMIC_HIERARCHY_NODE *shown = MakeNode("shown", root.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE *hidden = MakeNode("hidden", root.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE *grandchild = MakeNode("grandchild", hidden);
    hidden->Visibility.Value = 0.0f;
    // Fresh nodes start with the flag up; unless it is lowered first, the later checks could not
    // tell a change from the initial state.
    for (SPATIAL_DYNAMIC_HIERARCHY_NODE *node : {shown, hidden, grandchild})
        node->Visibility.ClearItHasChanged();
    root->SetChildNodesVisibility(0.0f);
    EXPECT_EQ(root->CallCount, 1);
    EXPECT_EQ(root->LastValue, 0.0f);
    EXPECT_EQ(shown->Visibility.Value, 0.0f);
    EXPECT_TRUE(shown->Visibility.ItHasChanged());
    EXPECT_FALSE(hidden->Visibility.ItHasChanged()) << "already 0";
    EXPECT_EQ(grandchild->Visibility.Value, 1.0f) << "only the direct children";
}

TEST(SpatialDynamicHierarchyNode, CopiesTakeTheNameAndCopiesOfTheChildren)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(MakeNode("root"));
    MakeNode("left", root.Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE *right = MakeNode("right", root.Get());
    MakeNode("finger", right);
    root->Translation.SetValue(MATH_VECTOR_3(4, 5, 6));

    META_TYPE *type = root->GetMetaType();
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF copy(
        static_cast<SPATIAL_DYNAMIC_HIERARCHY_NODE *>(type->CreateCopy(root.Get())));
    ASSERT_FALSE(copy.IsNull());
    EXPECT_EQ(DescribeTree(*copy), "root[left right[finger]]");
    EXPECT_NE(copy->GetChildNode(1), right);
    EXPECT_EQ(copy->GetChildNode(1)->GetParentNode(), copy.Get());
    EXPECT_EQ(copy->Translation.Value, MATH_VECTOR_3(0, 0, 0)) << "the fields keep their constructed values";
    // The copy is named root, yet its field still has the identifier of a newly constructed node.
    // Copying the name is therefore not the same as SetName, which would give root_translation.
    EXPECT_EQ(copy->Translation.GetIdentifier(), GetIdentifier("node_translation"));
    EXPECT_EQ(DescribeTree(*root), "root[left right[finger]]");
}

TEST(SpatialDynamicHierarchyNode, ReleasingTheRootDestroysTheSubtree)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(MakeNode("root"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *child = MakeNode("child", root.Get());
    // Links do not keep their target alive, so they can report whether the nodes were destroyed,
    // which the plain pointers could not.
    COUNTED_LINK_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE> child_link(child);
    COUNTED_LINK_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE> grandchild_link(MakeNode("grandchild", child));
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF kept(MakeNode("kept", child));
    root.Reset();
    EXPECT_FALSE(child_link.IsValid());
    EXPECT_FALSE(grandchild_link.IsValid());
    EXPECT_FALSE(kept->HasParentNode()) << "a node held elsewhere survives as a root";
}

TEST(SpatialDynamicHierarchyNode, DumpsOneIndentedLinePerNode)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(MakeNode("dump_root"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *child = MakeNode("dump_child", root.Get());
    child->Translation.SetValue(MATH_VECTOR_3(1, 2, 3));
    child->Rotation.SetValue(MATH_ROTATION(0, std::sqrt(0.5f), 0, std::sqrt(0.5f)));
    std::string captured_log;
    {
        // Log texts are captured while this object lives, so they are copied into the outer string
        // before the block ends.
        TEST_DIAGNOSTICS diagnostics;
        root->DumpHierarchy();
        captured_log = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    }
    const size_t child_line =
        captured_log.find("\n\tname \"dump_child\", translation 1.000000 2.000000 3.000000, "
                          "angulation ");
    EXPECT_EQ(
        captured_log.rfind("name \"dump_root\", translation 0.000000 0.000000 0.000000, angulation ", 0), 0u)
        << captured_log;
    ASSERT_NE(child_line, std::string::npos) << captured_log;
    // The child's quaternion is a quarter turn about y, and pi / 2 is 1.570796. The search begins
    // at the child's line, so the root's line before it cannot supply the match.
    EXPECT_NE(captured_log.find(" 1.570796 ", child_line), std::string::npos) << "the yaw of the child";
    EXPECT_EQ(captured_log.back(), '\n');
}
