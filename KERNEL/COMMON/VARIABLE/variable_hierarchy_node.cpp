/*
 * Implements a named node that carries a world matrix field. Construction and copying set up both
 * members, while lookup by name is left to derived nodes through a virtual method.
 */
#include "KERNEL/COMMON/VARIABLE/variable_hierarchy_node.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

// The identifier is looked up by a fixed text, so every node built this way asks for the same one.
VARIABLE_HIERARCHY_NODE::VARIABLE_HIERARCHY_NODE()
    : LocalToWorldTransformMatrix(
          VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("local_to_world_transform_matrix"))
{
    CheckFirstConstruction(this);
}

VARIABLE_HIERARCHY_NODE::VARIABLE_HIERARCHY_NODE(const VARIABLE_HIERARCHY_NODE &other)
    : META_OBJECT(other), Name(other.Name), LocalToWorldTransformMatrix(other.LocalToWorldTransformMatrix)
{
    CheckFirstConstruction(this);
}

// Assigning a node to itself needs no guard, since each member is simply assigned from its
// counterpart.
VARIABLE_HIERARCHY_NODE &VARIABLE_HIERARCHY_NODE::operator=(const VARIABLE_HIERARCHY_NODE &other)
{
    Name = other.Name;
    LocalToWorldTransformMatrix = other.LocalToWorldTransformMatrix;
    return *this;
}

void VARIABLE_HIERARCHY_NODE::SetName(const PRIMITIVE_NAME &name)
{
    Name = name;
}

// The name is ignored, so callers must be ready for null.
VARIABLE_HIERARCHY_NODE *VARIABLE_HIERARCHY_NODE::GetNode(const PRIMITIVE_NAME &)
{
    return nullptr;
}

META_DEFINE_CLASS_BUILDER(VARIABLE_HIERARCHY_NODE)

void VARIABLE_HIERARCHY_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_HIERARCHY_NODE", sizeof(VARIABLE_HIERARCHY_NODE),
                        META_OBJECT::GetStaticMetaType());
}

void VARIABLE_HIERARCHY_NODE::RegisterMetaMembers(META_TYPE &type)
{
    // Only the name is registered as an attribute; the world matrix is not.
    type.AddAttribute("Name", META_FIELD_OFFSET(VARIABLE_HIERARCHY_NODE, Name),
                      PRIMITIVE_NAME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
