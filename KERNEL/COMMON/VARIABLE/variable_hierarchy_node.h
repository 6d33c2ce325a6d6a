#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"

// The least named node of a transform hierarchy: a name and the world matrix field, named
// "local_to_world_transform_matrix" in every node. Derived nodes add the parent, the children
// and the local transform.
class VARIABLE_HIERARCHY_NODE : public META_OBJECT
{
public:
    PRIMITIVE_NAME Name;
    VARIABLE_TRANSFORM_MATRIX LocalToWorldTransformMatrix;

    // The empty name; the identity world matrix, changed.
    VARIABLE_HIERARCHY_NODE();
    // The other's name and matrix; the matrix keeps its identifier, has no binding and is changed.
    VARIABLE_HIERARCHY_NODE(const VARIABLE_HIERARCHY_NODE &other);
    // The other's name, and its matrix when some element differs (raising the change flag); the
    // identifier and the binding count stay.
    VARIABLE_HIERARCHY_NODE &operator=(const VARIABLE_HIERARCHY_NODE &other);

    // Stores the name.
    virtual void SetName(const PRIMITIVE_NAME &name);
    // Returns the node of the name in the subtree; none here, the base has no children.
    virtual VARIABLE_HIERARCHY_NODE *GetNode(const PRIMITIVE_NAME &name);

    META_DECLARE_CLASS()
    // Adds the attribute Name.
    static void RegisterMetaMembers(META_TYPE &type);
};
