#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "KERNEL/COMMON/VARIABLE/variable_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"

class PRIMITIVE_TEXT;
class VARIABLE_FIELD_BINDING_ARRAY;

// One named node of a transform hierarchy (a bone, a model's root, a camera's root). Its
// visibility, translation and rotation are variable fields that motions write; from them it keeps
// its local-to-parent matrix, and from that and its parent's world matrix its world matrix,
// recomputing only what the change flags ask for. It owns its children by counted reference and
// knows its parent by a weak link.
class SPATIAL_DYNAMIC_HIERARCHY_NODE : public VARIABLE_HIERARCHY_NODE
{
public:
    // The members lie in the order of the attributes.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK ParentNode;
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY ChildNodeTable;
    VARIABLE_REAL Visibility;
    VARIABLE_TRANSLATION Translation;
    VARIABLE_ROTATION Rotation;
    VARIABLE_TRANSFORM_MATRIX LocalToParentMatrix;

    // Empty name, visibility 1, zero translation, identity rotation and matrices, no parent and
    // no child; the fields named "node_visibility", "node_translation", "node_rotation" and
    // "local_to_parent_transform_matrix", every one changed.
    SPATIAL_DYNAMIC_HIERARCHY_NODE();
    SPATIAL_DYNAMIC_HIERARCHY_NODE(const SPATIAL_DYNAMIC_HIERARCHY_NODE &) = delete;
    SPATIAL_DYNAMIC_HIERARCHY_NODE &operator=(const SPATIAL_DYNAMIC_HIERARCHY_NODE &) = delete;
    // Detaches every child, last first, then drops the parent link.
    ~SPATIAL_DYNAMIC_HIERARCHY_NODE() override;

    // Stores the name and names the visibility, translation and rotation after it ("_visibility",
    // "_translation", "_rotation"); only the identifiers change, the matrices keep theirs.
    void SetName(const PRIMITIVE_NAME &name) override;
    // Returns the first node of the name in pre-order, null when none; the caller holds no
    // reference, the tree keeps the node alive.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetNode(const PRIMITIVE_NAME &name) override;
    // Called by SetChildNodesVisibility with the value; does nothing here.
    virtual void OnVisibilityChanged(const REAL32 &value);

    // Structure.

    // Leaves the old parent and appends itself last to the parent's child table; nothing when the
    // parent is already the live parent. A null or dead parent, the node itself or a node of its
    // subtree is reported and changes nothing.
    void SetParentNode(SPATIAL_DYNAMIC_HIERARCHY_NODE *parent);
    // Leaves the live parent's child table (its first entry of this node) and clears the link.
    void RemoveFromParentNode();
    // Detaches the children, last first, until the table is empty.
    void RemoveChildNodes();
    // Returns the child at the index; null outside [0, count).
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetChildNode(INT32 index) const;
    // Returns the child at the index when it names this node as its parent, else null: the walks
    // down the tree go only through such children. The index is not checked.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetAttachedChildNode(INT32 index) const
    {
        SPATIAL_DYNAMIC_HIERARCHY_NODE *child = ChildNodeTable[index].Get();
        return child != nullptr && child->ParentNode.GetAddress() == this ? child : nullptr;
    }
    // Returns the number of children.
    INT32 GetChildNodeCount() const { return ChildNodeTable.GetItemCount(); }
    // Tells whether the parent link names a live node.
    bool HasParentNode() const { return ParentNode.IsValid(); }
    // Returns the live parent, null for a root.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetParentNode() const { return ParentNode.Get(); }
    // Returns the last node reached through live parent links, this node for a root.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetRootNode();
    // Tells whether the node is the parent, the parent's parent, and so on; false for itself.
    bool HasAncestorNode(const SPATIAL_DYNAMIC_HIERARCHY_NODE *node) const;
    // Tells whether an ancestor (not this node) bears the name.
    bool HasAncestorNodeNamed(const PRIMITIVE_NAME &name) const;

    // Search.

    // Sets the reference to the first node of the name in pre-order (a node before its
    // descendants, an earlier child's subtree before a later one) and answers true; on a miss
    // empties the reference and answers false.
    bool FindNode(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF &reference, const PRIMITIVE_NAME &name);
    // GetNode, not virtual, by the name's characters.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetNode(const char *name);
    // Tells whether a node of the subtree bears the name.
    bool HasNode(const PRIMITIVE_NAME &name);

    // Matrices.

    // The per-frame update of the subtree: the local matrix from a changed translation or
    // rotation, the world matrix from a changed local matrix or parent world matrix, then the
    // children (which still see this node's flags), then the transform flags of this node are
    // cleared (translation, rotation, local, world). Returns the world matrix field.
    VARIABLE_TRANSFORM_MATRIX &UpdateTransformMatrices();
    // Recomputes the local matrices of the subtree whose sources changed; clears no flag.
    void UpdateLocalMatrices();
    // Brings the local matrices of the whole tree and the world matrices from the root down to
    // this node up to date (clearing no flag), then gives a copy of the world matrix field: same
    // identifier, no binding, changed.
    void GetWorldMatrix(VARIABLE_TRANSFORM_MATRIX &result);
    // Gives the product of the local matrices from the descendant up to this node: it maps the
    // descendant's space into this node's. A node outside the subtree gives the product up to
    // its root.
    void GetRelativeTransformMatrix(MATH_MATRIX_4X4 &result,
                                    const SPATIAL_DYNAMIC_HIERARCHY_NODE *descendant) const;
    // Gives the world position of the node in this node's space, through the inverse of this
    // node's world matrix.
    void GetRelativePosition(MATH_VECTOR_3 &result, const SPATIAL_DYNAMIC_HIERARCHY_NODE &node) const;
    // Returns the translation row of the world matrix.
    const MATH_VECTOR_3 &GetWorldPosition() const;
    // Gives the rotation of the world matrix's upper 3x3 block.
    void GetWorldRotation(MATH_ROTATION &result) const;

    // Bindings and paths.

    // Adds the visibility, translation and rotation under prefix + name + "\", then the
    // children's under that path.
    void CollectFieldBindings(VARIABLE_FIELD_BINDING_ARRAY &table, const PRIMITIVE_TEXT &prefix);
    // Gives the path "\" + name + "\" of a root, the parent's path + name + "\" otherwise.
    void GetPath(PRIMITIVE_TEXT &path) const;
    // Declares, for every node of the subtree with a live parent, its world matrix a client of
    // the parent's.
    void DeclareSuppliers();

    // Visibility.

    // Calls OnVisibilityChanged, then sets the visibility of each direct child to the value.
    void SetChildNodesVisibility(REAL32 value);

    // Diagnostics.

    // Logs the name, translation and angulation of this node and of its subtree, one level
    // deeper for each generation.
    void Dump(INT32 level) const;
    // Dump from level 0.
    void DumpHierarchy() const { Dump(0); }

    // After reading: breaks a loop of parent links through the node, then declares the suppliers
    // of a root.
    void EndReading();
    // The reflection's copy: the source's name index and copies of its children, each made by
    // the child's own type and attached in order.
    void CopyFrom(const SPATIAL_DYNAMIC_HIERARCHY_NODE &source);

    META_DECLARE_CLASS()
    // Adds ParentNode, ChildNodeTable, Visibility, Translation, Rotation and LocalToParentMatrix.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Brings the world matrices from the root down to this node up to date by the update rule,
    // clearing no flag.
    void UpdateWorldMatrixFromRoot();
    // Cuts a loop of parent links that the node leads into: at the node whose parent is this
    // node (dropping it from the child table too) when the loop passes here, else at any node.
    void BreakParentLoop();
};
