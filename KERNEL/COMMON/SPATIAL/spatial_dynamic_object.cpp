/*
 * Keeps a moving object's world bounding sphere in step with its transform nodes. The local sphere
 * and the transform root's world matrix go into ComputeRootBoundingSphere, which writes the world
 * sphere. Update refreshes the matrices first, then calls the OnUpdate hook, then projects; the
 * other paths project with the matrices as they stand. The transform root's world matrix is also
 * registered as a supplier of the world sphere, so code that changes TransformRootNode has to move
 * that registration with it.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

namespace
{
// A read object follows its transform root and is updated once.
class SPATIAL_DYNAMIC_OBJECT_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        SPATIAL_DYNAMIC_OBJECT &object = *static_cast<SPATIAL_DYNAMIC_OBJECT *>(address);
        // The transform root is registered below as a plain persistent field, so reading it does
        // not pass through SetTransformRootNode; the supplier has to be added here.
        if (!object.TransformRootNode.IsNull())
            object.RootBoundingSphere.AddSupplier(object.TransformRootNode->LocalToWorldTransformMatrix);
        object.Update();
    }
};

// Copies the source's name, visibility, translation and rotation into the target, raising the
// flags, then new plain nodes for the source's children, in order.
void CopySubtree(SPATIAL_DYNAMIC_HIERARCHY_NODE &target, const SPATIAL_DYNAMIC_HIERARCHY_NODE &source)
{
    target.SetName(source.Name);
    // Values are written directly and flagged without a comparison, so a copied value equal to the
    // new node's default still counts as changed.
    target.Visibility.Value = source.Visibility.Value;
    target.Visibility.SetItHasChanged();
    target.Translation.Value = source.Translation.Value;
    target.Translation.SetItHasChanged();
    target.Rotation.Value = source.Rotation.Value;
    target.Rotation.SetItHasChanged();
    for (INT32 index = 0; index < source.GetChildNodeCount(); ++index)
    {
        const SPATIAL_DYNAMIC_HIERARCHY_NODE *child = source.GetAttachedChildNode(index);
        // Empty slots are dropped, not reproduced: children A, null, B give a copy with A and B,
        // so B's index goes from 2 to 1.
        if (child == nullptr)
            continue;
        SPATIAL_DYNAMIC_HIERARCHY_NODE *copy = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        // The copy gets its parent before its own children are made, so the tree grows from the
        // top down, one recursion level per tree level.
        copy->SetParentNode(&target);
        CopySubtree(*copy, *child);
    }
}
} // namespace

SPATIAL_DYNAMIC_OBJECT::SPATIAL_DYNAMIC_OBJECT()
    : ItIsVisible(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("it_is_visible"), true), VisitStamp(0),
      ZoneIndex(-1),
      RootBoundingSphere(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("root_bounding_sphere")),
      BoundingSphere(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("bounding_sphere")), ItIsInView(false)
{
    RootBoundingSphere.AddSupplier(BoundingSphere);
    CheckFirstConstruction(this);
}

void SPATIAL_DYNAMIC_OBJECT::SetBoundingSphere(const GEOMETRIC_SPHERE &sphere)
{
    // An equal sphere also skips OnUpdate and the projection, so this call cannot serve to refresh
    // the world sphere after a node has moved; Update or UpdateRootBoundingSphere does that.
    if (IsEqualVariableValue(BoundingSphere.Value, sphere))
        return;
    // Stored before OnUpdate so that an override sees the new sphere. An override that calls
    // SetBoundingSphere comes back in here, and the equality test ends the recursion once it
    // passes the same sphere again.
    BoundingSphere.Value = sphere;
    BoundingSphere.SetItHasChanged();
    OnUpdate();
    ComputeRootBoundingSphere();
}

void SPATIAL_DYNAMIC_OBJECT::SetRootNode(SPATIAL_DYNAMIC_HIERARCHY_NODE *node)
{
    RootNode.Assign(node);
    // Only the first non-null node becomes transform root. With A set and then B, RootNode is B
    // while the world sphere still follows A, until SetTransformRootNode is called.
    if (TransformRootNode.IsNull() && node != nullptr)
    {
        TransformRootNode.Assign(node);
        RootBoundingSphere.AddSupplier(node->LocalToWorldTransformMatrix);
    }
}

void SPATIAL_DYNAMIC_OBJECT::SetName(const PRIMITIVE_NAME &name)
{
    // Without a root node the name is dropped, not kept for later, so the root node has to be set
    // first.
    if (!RootNode.IsNull())
        RootNode->SetName(name);
}

void SPATIAL_DYNAMIC_OBJECT::Update()
{
    if (!RootNode.IsNull())
        RootNode->UpdateTransformMatrices();
    // Skips a second pass when both references hold the same node; a transform root without any
    // root node is still updated here.
    if (TransformRootNode.Get() != RootNode.Get() && !TransformRootNode.IsNull())
        TransformRootNode->UpdateTransformMatrices();
    OnUpdate();
    ComputeRootBoundingSphere();
}

void SPATIAL_DYNAMIC_OBJECT::OnUpdate()
{
}

void SPATIAL_DYNAMIC_OBJECT::SetTransformRootNode(SPATIAL_DYNAMIC_HIERARCHY_NODE *node)
{
    // The old matrix must be removed before Assign, while the reference still leads to the old
    // node. Passing the current node again removes and re-adds its matrix. The world sphere itself
    // is not recomputed here.
    if (!TransformRootNode.IsNull())
        RootBoundingSphere.RemoveSupplier(TransformRootNode->LocalToWorldTransformMatrix);
    TransformRootNode.Assign(node);
    if (!TransformRootNode.IsNull())
        RootBoundingSphere.AddSupplier(TransformRootNode->LocalToWorldTransformMatrix);
}

void SPATIAL_DYNAMIC_OBJECT::UpdateRootBoundingSphere()
{
    OnUpdate();
    ComputeRootBoundingSphere();
}

void SPATIAL_DYNAMIC_OBJECT::ComputeRootBoundingSphere()
{
    // Without a transform root the world sphere keeps its last value and its flag is not raised.
    if (TransformRootNode.IsNull())
        return;
    const MATH_MATRIX_4X4 &matrix = TransformRootNode->LocalToWorldTransformMatrix.Value;
    const MATH_VECTOR_3 &center = BoundingSphere.Value.Center;
    REAL32 product[4];
    // The fourth coordinate 1 makes the centre a point, so translation applies. A product of (22,
    // 0, 10, 2) gives the centre (11, 0, 5) after the division by the last component.
    matrix.GetRowProduct(product, center.X, center.Y, center.Z, 1.0f);
    GEOMETRIC_SPHERE &sphere = RootBoundingSphere.Value;
    sphere.Center = MATH_VECTOR_3(product[0] / product[3], product[1] / product[3], product[2] / product[3]);
    sphere.Radius = BoundingSphere.Value.Radius;
    // Emptiness comes from the radius and not from the local sphere's own flag: radius 0 gives
    // empty, 0.5 does not.
    sphere.ItIsEmpty = sphere.Radius <= 0.0f;
    RootBoundingSphere.SetItHasChanged();
}

void SPATIAL_DYNAMIC_OBJECT::CloneHierarchy(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF &result) const
{
    if (RootNode.IsNull())
    {
        result.Reset();
        return;
    }
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    CopySubtree(*root, *RootNode);
    // Assigned only when the copy is complete, so a tree held by the result until now stays held
    // while the source is being read.
    result = root;
}

void SPATIAL_DYNAMIC_OBJECT::SetRotation(const MATH_ROTATION &rotation)
{
    // Turns the transform root, which may differ from RootNode. The world sphere is not recomputed
    // here; a later Update does it.
    if (!TransformRootNode.IsNull())
        TransformRootNode->Rotation.SetValue(rotation);
}

META_DEFINE_CLASS_BUILDER(SPATIAL_DYNAMIC_OBJECT,
                          META_CLASS_TYPE_OF_<SPATIAL_DYNAMIC_OBJECT, SPATIAL_DYNAMIC_OBJECT_TYPE>)

void SPATIAL_DYNAMIC_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_DYNAMIC_OBJECT", sizeof(SPATIAL_DYNAMIC_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}

void SPATIAL_DYNAMIC_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    typedef SPATIAL_DYNAMIC_OBJECT OBJECT;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    // VisitStamp, ZoneIndex, ItIsInView and OwnerObject have no row, so they are not registered as
    // persistent fields.
    const ATTRIBUTE attributes[] = {
        {"RootNode", META_FIELD_OFFSET(OBJECT, RootNode),
         SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType()},
        {"ItIsVisible", META_FIELD_OFFSET(OBJECT, ItIsVisible), VARIABLE_BOOL::GetStaticMetaType()},
        {"RootBoundingSphere", META_FIELD_OFFSET(OBJECT, RootBoundingSphere),
         VARIABLE_SPHERE::GetStaticMetaType()},
        {"BoundingSphere", META_FIELD_OFFSET(OBJECT, BoundingSphere), VARIABLE_SPHERE::GetStaticMetaType()},
        {"TransformRootNode", META_FIELD_OFFSET(OBJECT, TransformRootNode),
         SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
