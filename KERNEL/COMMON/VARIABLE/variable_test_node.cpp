/*
 * Keeps a tree of named nodes, each with a visibility, a translation and a rotation that can be
 * bound by name. A parent's table holds references to its children and each child links back to
 * its parent; SetParentNode and RemoveFromParent change both sides together, so the table should
 * not be edited directly. The other operations recurse from a node down through its table. World
 * matrices are built from the parent's, so UpdateTransformMatrices belongs on the root after
 * values change.
 */
#include "KERNEL/COMMON/VARIABLE/variable_test_node.h"

#include "KERNEL/COMMON/MATH/math_angulation.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_binding_array.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_path.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

namespace
{
// Gives the field the identifier of the name's text followed by the suffix.
void NameField(VARIABLE_FIELD &field, const PRIMITIVE_NAME &name, const char *suffix)
{
    // A node named "arm" gets the fields "arm_visibility", "arm_translation" and "arm_rotation".
    // Nodes of equal name therefore get equal field names, and only the path tells them apart.
    PRIMITIVE_TEXT text(name.GetNameCharacters());
    text.AppendCharacters(suffix);
    field.SetIdentifier(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(text.GetCharacters()));
}
} // namespace

VARIABLE_TEST_NODE::VARIABLE_TEST_NODE()
{
    CheckFirstConstruction(this);
}

VARIABLE_TEST_NODE::~VARIABLE_TEST_NODE()
{
    // Children may outlive this node through references held elsewhere, so their parent links are
    // cleared while this node still exists.
    RemoveAllChildren();
    ChildNodeTable.SetEmpty();
    ParentNode.Reset();
    Name = PRIMITIVE_NAME();
}

void VARIABLE_TEST_NODE::SetName(const PRIMITIVE_NAME &name)
{
    Name = name;
    NameField(Visibility, name, "_visibility");
    NameField(Translation, name, "_translation");
    NameField(Rotation, name, "_rotation");
}

void VARIABLE_TEST_NODE::SetParentNode(VARIABLE_TEST_NODE *parent)
{
    // The null test comes first because the last test calls a method on the parent. A parent
    // inside this node's subtree would close a loop, and the recursive methods would never end.
    // Null is refused as well: RemoveFromParent is the way to detach a node.
    if (META_COUNTED_OBJECT::IsNullOrDead(parent) || parent == this || parent->HasAncestorNode(this))
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate parent is a live node outside the subtree");
        return;
    }
    // Setting the same parent again keeps the node's place among its siblings.
    if (ParentNode.Get() == parent)
        return;
    // Between leaving the old table and entering the new one, the node may have no other
    // reference; this one keeps it alive. It also covers a node fresh from new, which nobody holds
    // yet.
    const VARIABLE_TEST_NODE_REF kept(this);
    RemoveFromParent();
    ParentNode.Assign(parent);
    parent->ChildNodeTable.AppendItem(VARIABLE_TEST_NODE_REF(this));
}

void VARIABLE_TEST_NODE::RemoveFromParent()
{
    VARIABLE_TEST_NODE *parent = ParentNode.Get();
    if (parent == nullptr)
        return;
    // The parent's table may hold the last reference.
    VARIABLE_TEST_NODE_REF kept;
    // At a count of 0, taking a reference and dropping it on return would bring the count back to
    // 0 and destroy the node from within its own method.
    if (GetReferenceCount() != 0)
        kept.Assign(this);
    VARIABLE_TEST_NODE_REF_ARRAY &table = parent->ChildNodeTable;
    for (INT32 index = 0; index < table.GetItemCount(); ++index)
    {
        if (table[index].Get() == this)
        {
            // Replaces one entry with none, so later siblings move down and keep their order.
            table.ResizeRange(index, 1, 0);
            break;
        }
    }
    ParentNode.Reset();
}

// Works from the end of the table. Each pass shortens it, either through the child's
// RemoveFromParent or by cutting the last entry, so the loop ends even when a child's parent link
// does not match.
void VARIABLE_TEST_NODE::RemoveAllChildren()
{
    while (ChildNodeTable.GetItemCount() > 0)
    {
        const INT32 count = ChildNodeTable.GetItemCount();
        VARIABLE_TEST_NODE *child = ChildNodeTable[count - 1].Get();
        if (child != nullptr && child->ParentNode.Get() == this)
            child->RemoveFromParent();
        // An entry whose node does not name this node as parent is dropped as it stands.
        if (ChildNodeTable.GetItemCount() == count)
            ChildNodeTable.SetItemCount(count - 1);
    }
}

// Searches depth first, this node before its children and the children in table order, so the
// first of several equal names is returned. Without a match the reference is null.
VARIABLE_TEST_NODE_REF VARIABLE_TEST_NODE::FindNode(const PRIMITIVE_NAME &name)
{
    if (Name == name)
        return VARIABLE_TEST_NODE_REF(this);
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
    {
        VARIABLE_TEST_NODE_REF found = ChildNodeTable[index]->FindNode(name);
        if (!found.IsNull())
            return found;
    }
    return VARIABLE_TEST_NODE_REF();
}

// Walks up the parent links. A node does not count as its own ancestor, which is why SetParentNode
// compares the parent with this separately.
bool VARIABLE_TEST_NODE::HasAncestorNode(const VARIABLE_TEST_NODE *node) const
{
    for (const VARIABLE_TEST_NODE *parent = ParentNode.Get(); parent != nullptr;
         parent = parent->ParentNode.Get())
    {
        if (parent == node)
            return true;
    }
    return false;
}

// Works from the top down, since each world matrix needs its parent's finished one. Called on an
// inner node, it relies on the parent's matrix from the last update.
void VARIABLE_TEST_NODE::UpdateTransformMatrices()
{
    LocalToParentMatrix.SetFromPose(Translation, Rotation);
    const VARIABLE_TEST_NODE *parent = ParentNode.Get();
    // The local matrix comes first in the product. Without rotations, a child at (0, 2, 0) under a
    // root at (1, 0, 0) ends up at (1, 2, 0) in the world.
    if (parent != nullptr)
        LocalToWorldMatrix.SetProduct(LocalToParentMatrix, parent->LocalToWorldMatrix);
    else
        LocalToWorldMatrix.SetCopy(LocalToParentMatrix);
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
        ChildNodeTable[index]->UpdateTransformMatrices();
    // The flags are cleared after the children have run, so a child computes while its parent's
    // flags still stand. Visibility keeps its flag.
    Translation.ClearItHasChanged();
    Rotation.ClearItHasChanged();
    LocalToParentMatrix.ClearItHasChanged();
    LocalToWorldMatrix.ClearItHasChanged();
}

void VARIABLE_TEST_NODE::CollectFieldBindings(VARIABLE_FIELD_BINDING_ARRAY &binding_array,
                                              const PRIMITIVE_TEXT &path)
{
    // The path is extended in a local copy, so siblings start from the same prefix. From an empty
    // path, a node "root" uses "root\" and its child "arm" uses "root\arm\".
    VARIABLE_FIELD_PATH node_path(path);
    node_path.AppendCharacters(Name.GetNameCharacters());
    node_path.AppendCharacters("\\");
    binding_array.AddFieldAtPath(Visibility, node_path);
    binding_array.AddFieldAtPath(Translation, node_path);
    binding_array.AddFieldAtPath(Rotation, node_path);
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
        ChildNodeTable[index]->CollectFieldBindings(binding_array, node_path);
}

// Copies names, values and structure, not matrices, so UpdateTransformMatrices must follow. New
// children are added after existing ones. The source must not be this node or one of its
// ancestors: the copy would then keep meeting its own new children and never end.
void VARIABLE_TEST_NODE::CopyTree(const VARIABLE_TEST_NODE &source)
{
    SetName(source.Name);
    // Writing Value and raising the flag by hand marks the field as changed even when the value is
    // equal.
    Visibility.Value = source.Visibility.Value;
    Visibility.SetItHasChanged();
    Translation.Value = source.Translation.Value;
    Translation.SetItHasChanged();
    Rotation.Value = source.Rotation.Value;
    Rotation.SetItHasChanged();
    for (INT32 index = 0; index < source.ChildNodeTable.GetItemCount(); ++index)
    {
        VARIABLE_TEST_NODE *child = new VARIABLE_TEST_NODE;
        // The child gets its parent before its subtree is copied, so the parent's table owns it
        // from the start.
        child->SetParentNode(this);
        child->CopyTree(*source.ChildNodeTable[index]);
    }
}

// Logs one line per node, depth first, each level indented one step further. The quaternion is
// converted to pitch, yaw and roll for the log only.
void VARIABLE_TEST_NODE::Dump(INT32 indentation) const
{
    MATH_ANGULATION angulation;
    angulation.SetFromRotation(Rotation.Value);
    LogIndentation(indentation);
    LogFormat("name \"%s\", translation %f %f %f, angulation %f %f %f\n", Name.GetNameCharacters(),
              double(Translation.Value.X), double(Translation.Value.Y), double(Translation.Value.Z),
              double(angulation.Pitch), double(angulation.Yaw), double(angulation.Roll));
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
        ChildNodeTable[index]->Dump(indentation + 1);
}

META_DEFINE_CLASS_BUILDER(VARIABLE_TEST_NODE)

void VARIABLE_TEST_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_TEST_NODE", sizeof(VARIABLE_TEST_NODE),
                        META_OBJECT::GetStaticMetaType());
}

void VARIABLE_TEST_NODE::RegisterMetaMembers(META_TYPE &type)
{
    typedef VARIABLE_TEST_NODE NODE;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    // The link and array types are found by name and size, so these strings must match the names
    // those types are registered under.
    const ATTRIBUTE attributes[] = {
        {"Name", META_FIELD_OFFSET(NODE, Name), PRIMITIVE_NAME::GetStaticMetaType()},
        {"ParentNode", META_FIELD_OFFSET(NODE, ParentNode),
         FindMetaType("VARIABLE_TEST_NODE_LINK", INT32(sizeof(VARIABLE_TEST_NODE_LINK)))},
        {"ChildNodeTable", META_FIELD_OFFSET(NODE, ChildNodeTable),
         FindMetaType("VARIABLE_TEST_NODE_REF_ARRAY", INT32(sizeof(VARIABLE_TEST_NODE_REF_ARRAY)))},
        {"Visibility", META_FIELD_OFFSET(NODE, Visibility), VARIABLE_REAL::GetStaticMetaType()},
        {"Translation", META_FIELD_OFFSET(NODE, Translation), VARIABLE_TRANSLATION::GetStaticMetaType()},
        {"Rotation", META_FIELD_OFFSET(NODE, Rotation), VARIABLE_ROTATION::GetStaticMetaType()},
        {"LocalToParentMatrix", META_FIELD_OFFSET(NODE, LocalToParentMatrix),
         VARIABLE_TRANSFORM_MATRIX::GetStaticMetaType()},
        {"LocalToWorldMatrix", META_FIELD_OFFSET(NODE, LocalToWorldMatrix),
         VARIABLE_TRANSFORM_MATRIX::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
