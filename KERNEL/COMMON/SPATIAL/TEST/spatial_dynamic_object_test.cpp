/*
 * Checks an object that owns a node hierarchy and carries a bounding sphere in it. The sphere is
 * given in the space of the transform root, which may lie below the root node, and is projected
 * into world space through that node's stored world matrix. Update refreshes the matrices before
 * projecting, while SetBoundingSphere projects at once with the matrices as they stand, so the two
 * can give different centers after a node has moved. Cloning rebuilds the hierarchy as separate
 * nodes.
 */
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// An object that counts its update hook.
class TEST_DYNAMIC_OBJECT : public SPATIAL_DYNAMIC_OBJECT
{
public:
    void OnUpdate() override { ++UpdateCount; }
    INT32 UpdateCount = 0;
};
} // namespace

TEST(SpatialDynamicObject, StartsVisibleOutsideEveryZoneWithoutNodes)
{
    SPATIAL_DYNAMIC_OBJECT_REF object(new SPATIAL_DYNAMIC_OBJECT);
    EXPECT_TRUE(object->ItIsVisible.Value);
    EXPECT_TRUE(object->ItIsVisible.ItHasChanged());
    EXPECT_EQ(object->ItIsVisible.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("it_is_visible"));
    EXPECT_EQ(object->BoundingSphere.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("bounding_sphere"));
    EXPECT_EQ(object->RootBoundingSphere.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("root_bounding_sphere"));
    EXPECT_EQ(object->ZoneIndex, -1);
    EXPECT_TRUE(object->BoundingSphere.Value.ItIsEmpty);
    EXPECT_TRUE(object->RootBoundingSphere.Value.ItIsEmpty);
    EXPECT_EQ(object->BoundingSphere.Value.Radius, 0.0f);
    EXPECT_TRUE(object->RootNode.IsNull());
    EXPECT_TRUE(object->TransformRootNode.IsNull());
    EXPECT_EQ(object->GetOwnerObject(), nullptr);
}

TEST(SpatialDynamicObject, TheFirstRootNodeIsAlsoTheTransformRoot)
{
    SPATIAL_DYNAMIC_OBJECT_REF object(new SPATIAL_DYNAMIC_OBJECT);
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF first(MakeNode("first"));
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF second(MakeNode("second"));
    object->SetRootNode(first.Get());
    EXPECT_EQ(object->RootNode.Get(), first.Get());
    EXPECT_EQ(object->TransformRootNode.Get(), first.Get());
    object->SetRootNode(second.Get());
    EXPECT_EQ(object->RootNode.Get(), second.Get());
    EXPECT_EQ(object->TransformRootNode.Get(), first.Get());
    // One reference is the local variable, the other the object's TransformRootNode; the object's
    // RootNode has already let go of this node.
    EXPECT_EQ(first->GetReferenceCount(), 2);

    object->SetTransformRootNode(second.Get());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    object->SetName(PRIMITIVE_NAME("object_name"));
    EXPECT_EQ(second->Name, PRIMITIVE_NAME("object_name"));
    EXPECT_EQ(second->Rotation.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("object_name_rotation"));

    // The rotation goes to the transform root, flagged only when it changes.
    second->Rotation.ClearItHasChanged();
    object->SetRotation(MATH_ROTATION::Identity);
    EXPECT_FALSE(second->Rotation.ItHasChanged());
    object->SetRotation(MATH_ROTATION(0, 1, 0, 0));
    EXPECT_TRUE(second->Rotation.ItHasChanged());
    EXPECT_EQ(second->Rotation.Value.Y, 1.0f);

    // The owner is held by a weak link.
    {
        COUNTED_REF_TO_<META_OBJECT> owner(new META_OBJECT);
        object->SetOwnerObject(owner.Get());
        EXPECT_EQ(object->GetOwnerObject(), owner.Get());
        // The count stays at 1, so the object does not keep its owner alive and has to cope with a
        // null owner later.
        EXPECT_EQ(owner->GetReferenceCount(), 1);
    }
    EXPECT_EQ(object->GetOwnerObject(), nullptr);
}

TEST(SpatialDynamicObject, TheWorldSphereFollowsTheTransformRoot)
{
    COUNTED_REF_TO_<TEST_DYNAMIC_OBJECT> object(new TEST_DYNAMIC_OBJECT);
    SPATIAL_DYNAMIC_HIERARCHY_NODE *root = MakeNode("root");
    SPATIAL_DYNAMIC_HIERARCHY_NODE *hand = MakeNode("hand", root);
    // From here the object's reference keeps the tree alive; root and hand are plain pointers.
    object->SetRootNode(root);
    object->SetTransformRootNode(hand);
    root->Translation.SetValue(MATH_VECTOR_3(1, 2, 3));

    // A radius of 0 gives an empty sphere, where the transform root is.
    object->Update();
    EXPECT_EQ(object->UpdateCount, 1);
    EXPECT_EQ(object->RootBoundingSphere.Value.Center, MATH_VECTOR_3(1, 2, 3));
    EXPECT_TRUE(object->RootBoundingSphere.Value.ItIsEmpty);
    EXPECT_TRUE(object->RootBoundingSphere.ItHasChanged());
    EXPECT_FALSE(root->Translation.ItHasChanged());

    // The radius is not scaled; a changed sphere is projected at once, without any matrix update.
    root->Rotation.SetValue(MATH_ROTATION(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
    // The stored matrix of the hand still holds the translation (1, 2, 3) without the new turn, so
    // the center is (1, 0, 0) + (1, 2, 3) = (2, 2, 3). The next Update applies the quarter turn
    // about z, which takes (1, 0, 0) to (0, 1, 0) and the center to (1, 3, 3).
    object->SetBoundingSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3(1, 0, 0), 0.5f));
    EXPECT_EQ(object->UpdateCount, 2);
    EXPECT_EQ(object->RootBoundingSphere.Value.Center, MATH_VECTOR_3(2, 2, 3));
    EXPECT_FALSE(object->RootBoundingSphere.Value.ItIsEmpty);
    EXPECT_EQ(object->RootBoundingSphere.Value.Radius, 0.5f);
    object->Update();
    const MATH_VECTOR_3 center = object->RootBoundingSphere.Value.Center;
    EXPECT_NEAR(center.X, 1.0f, 1e-6f);
    EXPECT_NEAR(center.Y, 3.0f, 1e-6f);

    // Setting the sphere held (or another empty one) changes nothing.
    object->RootBoundingSphere.ClearItHasChanged();
    object->SetBoundingSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3(1, 0, 0), 0.5f));
    // The third call of the hook came from the Update above; setting an equal sphere returns
    // without projecting or calling the hook.
    EXPECT_EQ(object->UpdateCount, 3);
    EXPECT_FALSE(object->RootBoundingSphere.ItHasChanged());
    object->SetBoundingSphere(GEOMETRIC_SPHERE());
    GEOMETRIC_SPHERE other_empty;
    other_empty.Center = MATH_VECTOR_3(5, 5, 5);
    object->RootBoundingSphere.ClearItHasChanged();
    // Two empty spheres count as equal even though their centers differ, so the count stays at the
    // 4 reached by the first empty one.
    object->SetBoundingSphere(other_empty);
    EXPECT_EQ(object->UpdateCount, 4);
    EXPECT_FALSE(object->RootBoundingSphere.ItHasChanged());

    // A sphere of any radius in a homogeneous matrix is divided by w.
    hand->LocalToWorldTransformMatrix.Value = MATH_MATRIX_4X4::Identity;
    // Planted in the matrix itself, which works because SetBoundingSphere does not recompute it.
    // With w = 2 the center (4, 6, 8) becomes (2, 3, 4).
    hand->LocalToWorldTransformMatrix.Value.Element[3][3] = 2.0f;
    object->SetBoundingSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3(4, 6, 8), 1.0f));
    EXPECT_EQ(object->RootBoundingSphere.Value.Center, MATH_VECTOR_3(2, 3, 4));
    object->UpdateRootBoundingSphere();
    EXPECT_EQ(object->UpdateCount, 6);
}

TEST(SpatialDynamicObject, ClonesTheHierarchyAsPlainNodes)
{
    SPATIAL_DYNAMIC_OBJECT_REF object(new SPATIAL_DYNAMIC_OBJECT);
    // Starts out holding a node, so the null result shows that cloning an object without a root
    // empties the reference.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF result(MakeNode("stale"));
    object->CloneHierarchy(result);
    EXPECT_TRUE(result.IsNull());

    SPATIAL_DYNAMIC_HIERARCHY_NODE *root = MakeNode("clone_root");
    SPATIAL_DYNAMIC_HIERARCHY_NODE *left = MakeNode("clone_left", root);
    MakeNode("clone_right", root);
    left->Visibility.Value = 0.0f;
    left->Translation.Value = MATH_VECTOR_3(1, 2, 3);
    left->Rotation.Value = MATH_ROTATION(0, 1, 0, 0);
    object->SetRootNode(root);
    root->UpdateTransformMatrices();
    // With the source's flag down, the raised flag found on the clone cannot have been copied from
    // it.
    left->Visibility.ClearItHasChanged();

    object->CloneHierarchy(result);
    ASSERT_FALSE(result.IsNull());
    EXPECT_NE(result.Get(), root);
    EXPECT_EQ(DescribeTree(*result), "clone_root[clone_left clone_right]");
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *copy = result->GetChildNode(0);
    EXPECT_EQ(copy->Visibility.Value, 0.0f);
    EXPECT_EQ(copy->Translation.Value, MATH_VECTOR_3(1, 2, 3));
    EXPECT_EQ(copy->Rotation.Value.Y, 1.0f);
    EXPECT_TRUE(copy->Visibility.ItHasChanged());
    // The clone's fields are renamed along with the node, unlike those of a copy made through
    // CreateCopy, which keep the node_ identifiers.
    EXPECT_EQ(copy->Translation.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("clone_left_translation"));
    EXPECT_EQ(copy->GetMetaType(), SPATIAL_DYNAMIC_HIERARCHY_NODE::GetStaticMetaType());
}
