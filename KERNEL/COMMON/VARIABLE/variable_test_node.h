#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"

class PRIMITIVE_TEXT;
class VARIABLE_FIELD_BINDING_ARRAY;
class VARIABLE_TEST_NODE;

typedef COUNTED_REF_TO_<VARIABLE_TEST_NODE> VARIABLE_TEST_NODE_REF;
typedef COUNTED_LINK_TO_<VARIABLE_TEST_NODE> VARIABLE_TEST_NODE_LINK;
typedef PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_TEST_NODE_REF> VARIABLE_TEST_NODE_REF_ARRAY;

// A self-contained node of a small transform hierarchy: a name, a weak link to its parent, its
// children by counted reference, and unnamed visibility, translation, rotation and matrix fields.
// It names its animated fields after itself and updates its matrices from changed fields. Only
// reflection makes one.
class VARIABLE_TEST_NODE : public META_OBJECT
{
public:
    PRIMITIVE_NAME Name;
    VARIABLE_TEST_NODE_LINK ParentNode;
    VARIABLE_TEST_NODE_REF_ARRAY ChildNodeTable;
    VARIABLE_REAL Visibility;
    VARIABLE_TRANSLATION Translation;
    VARIABLE_ROTATION Rotation;
    VARIABLE_TRANSFORM_MATRIX LocalToParentMatrix;
    VARIABLE_TRANSFORM_MATRIX LocalToWorldMatrix;

    // Empty name, no parent, no child; every field unnamed and changed, visibility 0, zero
    // translation, identity rotation and matrices.
    VARIABLE_TEST_NODE();
    VARIABLE_TEST_NODE(const VARIABLE_TEST_NODE &) = delete;
    VARIABLE_TEST_NODE &operator=(const VARIABLE_TEST_NODE &) = delete;
    // Detaches every child, last first, then drops the parent link.
    ~VARIABLE_TEST_NODE() override;

    // Stores the name and names the visibility, translation and rotation after it ("_visibility",
    // "_translation", "_rotation"); only the identifiers change.
    void SetName(const PRIMITIVE_NAME &name);
    // Leaves the old parent and appends itself last to the parent's child table; nothing when the
    // parent is already the live parent. A null, dead or descendant parent is reported and
    // changes nothing.
    void SetParentNode(VARIABLE_TEST_NODE *parent);
    // Leaves the live parent's child table (its first entry of this node) and clears the link.
    void RemoveFromParent();
    // Detaches the children, last first, until the table is empty.
    void RemoveAllChildren();
    // Returns the first node of the name in pre-order, this node first; null when none.
    VARIABLE_TEST_NODE_REF FindNode(const PRIMITIVE_NAME &name);
    // Recomputes, parent before children, the matrices whose sources changed, then clears the
    // transform flags (the visibility keeps its flag).
    void UpdateTransformMatrices();
    // Adds the visibility, translation and rotation under path + name + "\", then the children's.
    void CollectFieldBindings(VARIABLE_FIELD_BINDING_ARRAY &binding_array, const PRIMITIVE_TEXT &path);
    // Takes the source's name (SetName) and field values, raising their flags, and copies of its
    // children in order; the matrices are left to the next update.
    void CopyTree(const VARIABLE_TEST_NODE &source);
    // Logs the name, translation and angulation of this node and of its subtree, one level deeper
    // for each generation.
    void Dump(INT32 indentation) const;

    META_DECLARE_CLASS()
    // Adds Name, ParentNode, ChildNodeTable, Visibility, Translation, Rotation,
    // LocalToParentMatrix and LocalToWorldMatrix.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Tells whether the node is the parent, the parent's parent, and so on.
    bool HasAncestorNode(const VARIABLE_TEST_NODE *node) const;
};
