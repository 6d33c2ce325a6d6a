/*
 * Keeps a tree of named transform nodes consistent, computes their matrices, and copies the tree
 * or mends it after reading. A link between two nodes has two sides, the weak parent link and the
 * counted entry in the parent's child table, and SetParentNode and RemoveFromParentNode change
 * both together with the world matrix's supplier. The recursive walks down the tree go through
 * GetAttachedChildNode, so an entry that names another parent is passed over. Local matrices are
 * computed before world matrices, and a parent's world matrix before its children's. Only
 * UpdateTransformMatrices clears change flags; the other matrix methods leave them for it.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"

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
    // For a node named "hip" and the suffix "_rotation" the text becomes "hip_rotation"; the
    // suffix is what keeps the fields of one node apart.
    PRIMITIVE_TEXT text(name.GetNameCharacters());
    text.AppendCharacters(suffix);
    field.SetIdentifier(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(text.GetCharacters()));
}

// A copied node takes only the source's name and copies of its children; a read node mends its
// child table.
class SPATIAL_DYNAMIC_HIERARCHY_NODE_TYPE : public META_TYPE
{
public:
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<SPATIAL_DYNAMIC_HIERARCHY_NODE *>(destination)
                ->CopyFrom(*static_cast<const SPATIAL_DYNAMIC_HIERARCHY_NODE *>(source));
    }
    void EndSerialize(void *address) const override
    {
        static_cast<SPATIAL_DYNAMIC_HIERARCHY_NODE *>(address)->EndReading();
    }
};
} // namespace

SPATIAL_DYNAMIC_HIERARCHY_NODE::SPATIAL_DYNAMIC_HIERARCHY_NODE()
    : Visibility(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("node_visibility")),
      Translation(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("node_translation")),
      Rotation(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("node_rotation")),
      LocalToParentMatrix(
          VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("local_to_parent_transform_matrix"))
{
    Visibility.Value = 1.0f;
    // Changes pass from translation and rotation to the local matrix and on to the world matrix.
    // SetParentNode adds the parent's world matrix as a further supplier of the latter.
    LocalToParentMatrix.AddSupplier(Translation);
    LocalToParentMatrix.AddSupplier(Rotation);
    LocalToWorldTransformMatrix.AddSupplier(LocalToParentMatrix);
    CheckFirstConstruction(this);
}

SPATIAL_DYNAMIC_HIERARCHY_NODE::~SPATIAL_DYNAMIC_HIERARCHY_NODE()
{
    // The table gives up only its own references, so a child that is also held elsewhere outlives
    // this node.
    RemoveChildNodes();
    ChildNodeTable.SetEmpty();
    ParentNode.Reset();
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::SetName(const PRIMITIVE_NAME &name)
{
    Name = name;
    NameField(Visibility, name, "_visibility");
    NameField(Translation, name, "_translation");
    NameField(Rotation, name, "_rotation");
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *SPATIAL_DYNAMIC_HIERARCHY_NODE::GetNode(const PRIMITIVE_NAME &name)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF reference;
    FindNode(reference, name);
    return reference.Get();
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *SPATIAL_DYNAMIC_HIERARCHY_NODE::GetNode(const char *name)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF reference;
    FindNode(reference, PRIMITIVE_NAME(name));
    return reference.Get();
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::OnVisibilityChanged(const REAL32 &)
{
}

// Moves the node with its whole subtree. If A is the parent of B, a call on A with B is refused,
// because B finds A among its ancestors.
void SPATIAL_DYNAMIC_HIERARCHY_NODE::SetParentNode(SPATIAL_DYNAMIC_HIERARCHY_NODE *parent)
{
    // A repeated call keeps the node's place in the child table and adds no second entry. Null is
    // let through to the check below, since it would otherwise equal a root's empty link and pass
    // unreported.
    if (ParentNode.Get() == parent && parent != nullptr)
        return;
    // A loop of parents would never end the walks up and down the tree.
    if (META_COUNTED_OBJECT::IsNullOrDead(parent) || parent == this || parent->HasAncestorNode(this))
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate parent is a live node outside the subtree");
        return;
    }
    // The old parent's table may hold the only reference.
    const SPATIAL_DYNAMIC_HIERARCHY_NODE_REF kept(this);
    // Detaching needs the old link to find the table to leave and the supplier to drop, so it
    // comes before the new link is stored.
    RemoveFromParentNode();
    ParentNode.Assign(parent);
    parent->ChildNodeTable.AppendItem(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF(this));
    LocalToWorldTransformMatrix.AddSupplier(parent->LocalToWorldTransformMatrix);
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::RemoveFromParentNode()
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = ParentNode.Get();
    if (parent == nullptr)
        return;
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF kept;
    // The table may hold the last reference, and removing the entry would then destroy this node
    // before its link is cleared. At a count of zero no reference is taken, because dropping it
    // again would bring the count back to zero and release the node from in here.
    if (GetReferenceCount() != 0)
        kept.Assign(this);
    LocalToWorldTransformMatrix.RemoveSupplier(parent->LocalToWorldTransformMatrix);
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY &table = parent->ChildNodeTable;
    for (INT32 index = 0; index < table.GetItemCount(); ++index)
    {
        if (table[index].Get() == this)
        {
            table.ResizeRange(index, 1, 0);
            break;
        }
    }
    ParentNode.Reset();
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::RemoveChildNodes()
{
    while (ChildNodeTable.GetItemCount() > 0)
    {
        // The count shows whether the child took itself out. With 3 entries, an attached child
        // leaves 2; a null entry or one naming another parent leaves 3 and is cut off by setting
        // the count to 2. Each pass thus shortens the table, and the loop ends.
        const INT32 count = ChildNodeTable.GetItemCount();
        SPATIAL_DYNAMIC_HIERARCHY_NODE *child = ChildNodeTable[count - 1].Get();
        if (child != nullptr && child->ParentNode.Get() == this)
            child->RemoveFromParentNode();
        // An entry whose node does not name this node as its parent goes as it stands.
        if (ChildNodeTable.GetItemCount() == count)
            ChildNodeTable.SetItemCount(count - 1);
    }
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *SPATIAL_DYNAMIC_HIERARCHY_NODE::GetChildNode(INT32 index) const
{
    // Unlike GetAttachedChildNode, this checks the index and returns the entry whichever parent
    // its node names.
    return ChildNodeTable.IsValidIndex(index) ? ChildNodeTable[index].Get() : nullptr;
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *SPATIAL_DYNAMIC_HIERARCHY_NODE::GetRootNode()
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = this;
    // The climb ends only because parent links form no loop, which SetParentNode and
    // BreakParentLoop see to.
    while (node->ParentNode.IsValid())
        node = node->ParentNode.Get();
    return node;
}

bool SPATIAL_DYNAMIC_HIERARCHY_NODE::HasAncestorNode(const SPATIAL_DYNAMIC_HIERARCHY_NODE *node) const
{
    for (const SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = ParentNode.Get(); parent != nullptr;
         parent = parent->ParentNode.Get())
    {
        if (parent == node)
            return true;
    }
    return false;
}

bool SPATIAL_DYNAMIC_HIERARCHY_NODE::HasAncestorNodeNamed(const PRIMITIVE_NAME &name) const
{
    for (const SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = ParentNode.Get(); parent != nullptr;
         parent = parent->ParentNode.Get())
    {
        if (parent->Name == name)
            return true;
    }
    return false;
}

bool SPATIAL_DYNAMIC_HIERARCHY_NODE::FindNode(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF &reference,
                                              const PRIMITIVE_NAME &name)
{
    if (Name == name)
    {
        reference.Assign(this);
        return true;
    }
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
    {
        SPATIAL_DYNAMIC_HIERARCHY_NODE *child = GetAttachedChildNode(index);
        if (child != nullptr && child->FindNode(reference, name))
            return true;
    }
    // A miss in one subtree cannot wipe out a hit in another: a hit returns through all levels at
    // once, before any further child is searched.
    reference.Reset();
    return false;
}

bool SPATIAL_DYNAMIC_HIERARCHY_NODE::HasNode(const PRIMITIVE_NAME &name)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF reference;
    return FindNode(reference, name);
}

VARIABLE_TRANSFORM_MATRIX &SPATIAL_DYNAMIC_HIERARCHY_NODE::UpdateTransformMatrices()
{
    LocalToParentMatrix.SetFromPose(Translation, Rotation);
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = ParentNode.Get();
    // The parent's world matrix is used as it stands, so an update begun below the root does not
    // refresh the ancestors. With no rotation, a local translation of (1, 0, 0) under a parent at
    // (0, 2, 0) gives the world position (1, 2, 0).
    if (parent != nullptr)
        LocalToWorldTransformMatrix.SetProduct(LocalToParentMatrix, parent->LocalToWorldTransformMatrix);
    else
        LocalToWorldTransformMatrix.SetCopy(LocalToParentMatrix);
    const INT32 child_count = ChildNodeTable.GetItemCount();
    for (INT32 index = 0; index < child_count; ++index)
    {
        if (SPATIAL_DYNAMIC_HIERARCHY_NODE *child = GetAttachedChildNode(index))
            child->UpdateTransformMatrices();
    }
    // Clearing these before the loop would hide this node's change from its children and leave
    // their world matrices at the old pose. The visibility's flag is not touched here.
    Translation.ClearItHasChanged();
    Rotation.ClearItHasChanged();
    LocalToParentMatrix.ClearItHasChanged();
    LocalToWorldTransformMatrix.ClearItHasChanged();
    return LocalToWorldTransformMatrix;
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::UpdateLocalMatrices()
{
    LocalToParentMatrix.SetFromPose(Translation, Rotation);
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
    {
        if (SPATIAL_DYNAMIC_HIERARCHY_NODE *child = GetAttachedChildNode(index))
            child->UpdateLocalMatrices();
    }
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::UpdateWorldMatrixFromRoot()
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = ParentNode.Get();
    if (parent == nullptr)
    {
        LocalToWorldTransformMatrix.SetCopy(LocalToParentMatrix);
        return;
    }
    // The recursion climbs first and computes on the way back: for root R, child A and grandchild
    // B, a call on B computes R, A, then B. Local matrices are taken as they are, so they must be
    // current beforehand.
    parent->UpdateWorldMatrixFromRoot();
    LocalToWorldTransformMatrix.SetProduct(LocalToParentMatrix, parent->LocalToWorldTransformMatrix);
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::GetWorldMatrix(VARIABLE_TRANSFORM_MATRIX &result)
{
    // The order matters, as the world matrices are built from the local ones. Flags stay set
    // because only the line from the root to this node gets new world matrices; other branches
    // still need the flags at the next UpdateTransformMatrices.
    GetRootNode()->UpdateLocalMatrices();
    UpdateWorldMatrixFromRoot();
    // The header is put together anew instead of copied, so nothing but the identifier and the
    // changed flag reaches the caller's field.
    result.Header = VARIABLE_FIELD::CHANGED_FLAG | LocalToWorldTransformMatrix.GetIdentifier();
    result.Value = LocalToWorldTransformMatrix.Value;
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::GetRelativeTransformMatrix(
    MATH_MATRIX_4X4 &result, const SPATIAL_DYNAMIC_HIERARCHY_NODE *descendant) const
{
    // A null descendant or this node itself gives the identity.
    result = MATH_MATRIX_4X4::Identity;
    while (descendant != nullptr && descendant != this)
    {
        // For A above B above C, a call on A with C gives C's local matrix times B's; A's own is
        // left out. The stored local matrices are used without recomputing them.
        result.Multiply(result, descendant->LocalToParentMatrix.Value);
        descendant = descendant->ParentNode.Get();
    }
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::GetRelativePosition(MATH_VECTOR_3 &result,
                                                         const SPATIAL_DYNAMIC_HIERARCHY_NODE &node) const
{
    // Both world matrices are read as last computed, so they should be updated first. With no
    // rotation, a node at (5, 0, 0) seen from this one at (2, 0, 0) gives (3, 0, 0).
    MATH_MATRIX_4X4 inverse;
    inverse.SetInverse(LocalToWorldTransformMatrix.Value);
    const MATH_VECTOR_3 &position = node.GetWorldPosition();
    REAL32 product[4];
    inverse.GetRowProduct(product, position.X, position.Y, position.Z, 1.0f);
    // For matrices made of rotations and translations the fourth component is 1, and the division
    // changes nothing.
    result = MATH_VECTOR_3(product[0] / product[3], product[1] / product[3], product[2] / product[3]);
}

const MATH_VECTOR_3 &SPATIAL_DYNAMIC_HIERARCHY_NODE::GetWorldPosition() const
{
    // The cast relies on the vector being three consecutive reals, as the row's first three
    // elements are. The reference points into the matrix: it changes with the next update and must
    // not outlive the node.
    return *reinterpret_cast<const MATH_VECTOR_3 *>(LocalToWorldTransformMatrix.Value.Element[3]);
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::GetWorldRotation(MATH_ROTATION &result) const
{
    result = LocalToWorldTransformMatrix.Value.GetRotation();
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::CollectFieldBindings(VARIABLE_FIELD_BINDING_ARRAY &table,
                                                          const PRIMITIVE_TEXT &prefix)
{
    // The path is a local copy, so siblings all start from the same prefix. With the prefix "\", a
    // node "root" adds its fields under "\root\" and its child "arm" adds them under "\root\arm\"
    // in turn.
    VARIABLE_FIELD_PATH path(prefix);
    path.AppendCharacters(Name.GetNameCharacters());
    path.AppendCharacters("\\");
    table.AddFieldAtPath(Visibility, path);
    table.AddFieldAtPath(Translation, path);
    table.AddFieldAtPath(Rotation, path);
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
    {
        if (SPATIAL_DYNAMIC_HIERARCHY_NODE *child = GetAttachedChildNode(index))
            child->CollectFieldBindings(table, path);
    }
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::GetPath(PRIMITIVE_TEXT &path) const
{
    // The climb reaches the root before anything is appended, and the root assigns the text, so
    // whatever the caller's path held is replaced.
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = ParentNode.Get();
    if (parent != nullptr)
        parent->GetPath(path);
    else
        path = "\\";
    path.AppendCharacters(Name.GetNameCharacters());
    path.AppendCharacters("\\");
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::DeclareSuppliers()
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = ParentNode.Get();
    if (parent != nullptr)
        LocalToWorldTransformMatrix.AddSupplier(parent->LocalToWorldTransformMatrix);
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
    {
        if (SPATIAL_DYNAMIC_HIERARCHY_NODE *child = GetAttachedChildNode(index))
            child->DeclareSuppliers();
    }
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::SetChildNodesVisibility(REAL32 value)
{
    // The node's own visibility field is not written; the hook is how it learns the value.
    // Grandchildren keep theirs, since the loop does not descend.
    OnVisibilityChanged(value);
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
    {
        if (SPATIAL_DYNAMIC_HIERARCHY_NODE *child = GetAttachedChildNode(index))
            child->Visibility.SetValue(value);
    }
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::Dump(INT32 level) const
{
    MATH_ANGULATION angulation;
    angulation.SetFromRotation(Rotation.Value);
    LogIndentation(level);
    LogFormat("name \"%s\", translation %f %f %f, angulation %f %f %f\n", Name.GetNameCharacters(),
              double(Translation.Value.X), double(Translation.Value.Y), double(Translation.Value.Z),
              double(angulation.Pitch), double(angulation.Yaw), double(angulation.Roll));
    for (INT32 index = 0; index < ChildNodeTable.GetItemCount(); ++index)
    {
        if (SPATIAL_DYNAMIC_HIERARCHY_NODE *child = GetAttachedChildNode(index))
            child->Dump(level + 1);
    }
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::BreakParentLoop()
{
    // Two walkers, one twice as fast, meet only on a loop.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *slow = this;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *fast = this;
    do
    {
        // This walker needs no null test, because the fast one has followed the same links ahead
        // of it and would have ended the loop. If this is A and the parents run A to B to C to A,
        // the pairs (slow, fast) are (B, C), (C, B) and (A, A), where they meet.
        slow = slow->ParentNode.Get();
        fast = fast->ParentNode.Get();
        if (fast != nullptr)
            fast = fast->ParentNode.Get();
    } while (fast != nullptr && fast != slow);
    if (fast == nullptr)
        return;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *child_of_this = nullptr;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *child_of_meeting = nullptr;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = fast;
    do
    {
        // One full turn from the meeting point finds the loop's nodes whose parents are this node
        // and the meeting node. In the example above C is both. The latter is found on any loop,
        // since the turn ends by stepping onto the meeting node.
        SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = node->ParentNode.Get();
        if (parent == this)
            child_of_this = node;
        if (parent == fast)
            child_of_meeting = node;
        node = parent;
    } while (node != fast);
    // Here the node only leads into the loop from outside. Clearing one link is enough: if the
    // former parent's table still lists the child, GetAttachedChildNode passes over it.
    if (child_of_this == nullptr)
    {
        child_of_meeting->ParentNode.Reset();
        return;
    }
    child_of_this->ParentNode.Reset();
    // Going backwards keeps the indices still to be visited valid after a removal, and without a
    // break a child listed twice loses both entries.
    for (INT32 index = ChildNodeTable.GetItemCount() - 1; index >= 0; --index)
    {
        if (ChildNodeTable[index].Get() == child_of_this)
            ChildNodeTable.ResizeRange(index, 1, 0);
    }
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::EndReading()
{
    // A stream may hold any graph of nodes. The walks down the tree follow only children that
    // name their table's node as parent, so a loop of parent links is all that could keep them
    // going; it is closed by the last link read, whose node is read to its end after it.
    BreakParentLoop();
    // Links that come from a stream have not passed through SetParentNode, so their suppliers are
    // declared here. A node with a parent leaves this to the walk down from its root.
    if (!HasParentNode())
        DeclareSuppliers();
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::CopyFrom(const SPATIAL_DYNAMIC_HIERARCHY_NODE &source)
{
    // Assigned directly, not through SetName, so the fields keep the identifiers they have; their
    // values are not taken from the source either.
    Name = source.Name;
    // A pending error stops the copying and leaves the children attached so far.
    for (INT32 index = 0; index < source.ChildNodeTable.GetItemCount() && !IsErrorPending(); ++index)
    {
        const SPATIAL_DYNAMIC_HIERARCHY_NODE *child = source.GetAttachedChildNode(index);
        if (child == nullptr)
            continue;
        // The child's own type makes the copy, so a derived node stays derived, and that type's
        // CopyAttributes leads back here for the next generation.
        auto *copy = static_cast<SPATIAL_DYNAMIC_HIERARCHY_NODE *>(child->GetMetaType()->CreateCopy(child));
        // Attaching puts a counted reference into this node's table, which keeps the new copy
        // alive, and appending preserves the source's order.
        if (copy != nullptr)
            copy->SetParentNode(this);
    }
}

// Naming the node's own type class here is what makes reflection call CopyFrom and EndReading.
META_DEFINE_CLASS_BUILDER(
    SPATIAL_DYNAMIC_HIERARCHY_NODE,
    META_CLASS_TYPE_OF_<SPATIAL_DYNAMIC_HIERARCHY_NODE, SPATIAL_DYNAMIC_HIERARCHY_NODE_TYPE>)

void SPATIAL_DYNAMIC_HIERARCHY_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_DYNAMIC_HIERARCHY_NODE", sizeof(SPATIAL_DYNAMIC_HIERARCHY_NODE),
                        VARIABLE_HIERARCHY_NODE::GetStaticMetaType());
}

void SPATIAL_DYNAMIC_HIERARCHY_NODE::RegisterMetaMembers(META_TYPE &type)
{
    typedef SPATIAL_DYNAMIC_HIERARCHY_NODE NODE;
    // Reflection reaches a value by its offset and handles it by its type, so each row must agree
    // with the member's declaration.
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    // Both sides of a link are persistent, so a stream states it twice and the two may disagree;
    // this is why the walks compare the child's parent link.
    const ATTRIBUTE attributes[] = {
        {"ParentNode", META_FIELD_OFFSET(NODE, ParentNode),
         SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK::GetStaticMetaType()},
        {"ChildNodeTable", META_FIELD_OFFSET(NODE, ChildNodeTable),
         SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY::GetStaticMetaType()},
        {"Visibility", META_FIELD_OFFSET(NODE, Visibility), VARIABLE_REAL::GetStaticMetaType()},
        {"Translation", META_FIELD_OFFSET(NODE, Translation), VARIABLE_TRANSLATION::GetStaticMetaType()},
        {"Rotation", META_FIELD_OFFSET(NODE, Rotation), VARIABLE_ROTATION::GetStaticMetaType()},
        {"LocalToParentMatrix", META_FIELD_OFFSET(NODE, LocalToParentMatrix),
         VARIABLE_TRANSFORM_MATRIX::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
