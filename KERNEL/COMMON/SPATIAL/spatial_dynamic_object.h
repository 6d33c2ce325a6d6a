#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/variable_bool.h"
#include "KERNEL/COMMON/VARIABLE/variable_sphere.h"

// Anything that moves through the scene and is culled as a whole (a model, a particle system, a
// camera): a transform hierarchy held by its root node, a visibility switch, and a bounding
// sphere given in the space of the transform root node, kept projected into world space.
class SPATIAL_DYNAMIC_OBJECT : public META_OBJECT
{
public:
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF RootNode;
    // "it_is_visible".
    VARIABLE_BOOL ItIsVisible;
    // The stamp of the last visibility pass that decided the object.
    UINT32 VisitStamp;
    // The static world's zone of the object, -1 for none.
    INT32 ZoneIndex;
    // "root_bounding_sphere", the bounding sphere in world space.
    VARIABLE_SPHERE RootBoundingSphere;
    // "bounding_sphere", in the transform root node's space.
    VARIABLE_SPHERE BoundingSphere;
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF TransformRootNode;
    // Whether the last visibility pass that decided the object saw it.
    bool ItIsInView;
    // The object that owns this one (an entity), by weak link.
    META_OBJECT_LINK OwnerObject;

    // Visible, no node, zone -1, both spheres empty, not in view, no owner.
    SPATIAL_DYNAMIC_OBJECT();
    SPATIAL_DYNAMIC_OBJECT(const SPATIAL_DYNAMIC_OBJECT &) = delete;
    SPATIAL_DYNAMIC_OBJECT &operator=(const SPATIAL_DYNAMIC_OBJECT &) = delete;

    // When the sphere differs from the held one (two empty spheres are equal): takes it, raising
    // its flag, calls OnUpdate and recomputes the world sphere from the transform root's current
    // world matrix.
    virtual void SetBoundingSphere(const GEOMETRIC_SPHERE &sphere);
    // Takes the node as root node, and as transform root node when there is none yet.
    virtual void SetRootNode(SPATIAL_DYNAMIC_HIERARCHY_NODE *node);
    // Names the root node (and so the object's animated fields).
    virtual void SetName(const PRIMITIVE_NAME &name);
    // Updates the matrices of the root node's tree (and of the transform root's when it is
    // another node), calls OnUpdate, then recomputes the world sphere.
    virtual void Update();
    // Called before the world sphere is recomputed; does nothing here.
    virtual void OnUpdate();

    // Takes the node as transform root node.
    void SetTransformRootNode(SPATIAL_DYNAMIC_HIERARCHY_NODE *node);
    // OnUpdate, then the world sphere from the transform root's current world matrix.
    void UpdateRootBoundingSphere();
    // Sets the reference to a new tree of plain hierarchy nodes copied from the root node's: names
    // (SetName), visibilities, translations and rotations, raising their flags, children in order.
    // Empties the reference when there is no root node.
    void CloneHierarchy(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF &result) const;
    // Writes the rotation into the transform root node's rotation, raising its flag only when it
    // changes.
    void SetRotation(const MATH_ROTATION &rotation);
    // Sets the owner (null for none).
    void SetOwnerObject(META_OBJECT *owner) { OwnerObject.Assign(owner); }
    // Returns the owner while it lives, else null.
    META_OBJECT *GetOwnerObject() const { return OwnerObject.Get(); }

    META_DECLARE_CLASS()
    // Adds RootNode, ItIsVisible, RootBoundingSphere, BoundingSphere and TransformRootNode.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The world sphere from the bounding sphere and the transform root's world matrix: the centre
    // transformed as a point, the radius unscaled, empty when the radius is not above 0; its flag
    // raised.
    void ComputeRootBoundingSphere();
};
