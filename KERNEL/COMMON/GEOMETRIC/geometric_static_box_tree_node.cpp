/*
 * Describes the box tree node and its two containers to the meta type system and gives the node
 * rope its own streaming. A node is registered as a plain 40-byte value with five attributes, and
 * the rope's type writes or reads a count followed by the nodes in index order. That order has to
 * hold, because child links are indices into the same rope. A pending error ends the streaming
 * before the next node.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_static_box_tree_node.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_array_type_of_.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

namespace
{
// The node rope streams its count and then each node through the node type; reading empties
// the rope first.
class GEOMETRIC_NODE_ROPE_TYPE : public MATH_ARRAY_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE>
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        // The cast from void adjusts nothing, so address must be that of the rope object itself.
        GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE &rope =
            *static_cast<GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE *>(address);
        META_TYPE *node_type = GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType();
        // When reading, the count that comes back replaces the rope's own; a negative one ends the
        // work with the rope unchanged.
        const INT32 count =
            SerializeItemCount(stream, rope.GetItemCount(), GetMinimumStreamByteCount(node_type));
        if (count < 0)
            return;
        if (!stream.ItIsOutput())
        {
            rope.SetItemCount(0);
            rope.SetItemCount(count);
        }
        // Nodes go one at a time because a rope lies in separate blocks, not in one run of memory.
        // After an error while reading, the rope keeps its full count although the later nodes
        // were not read.
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
            node_type->Serialize(&rope[index], stream);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(GEOMETRIC_STATIC_BOX_TREE_NODE)

void GEOMETRIC_STATIC_BOX_TREE_NODE::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_STATIC_BOX_TREE_NODE", 40, false);
}

void GEOMETRIC_STATIC_BOX_TREE_NODE::RegisterMetaMembers(META_TYPE &type)
{
    // The offsets are written out by hand and must follow the member order: four INT32 of 4 bytes,
    // then the box at 16, whose 24 bytes complete the 40.
    AddGeometricAttribute(type, "TreePrimitiveIndexTableStartIndex", 0, GetStaticMetaTypeOf<INT32>());
    AddGeometricAttribute(type, "TreePrimitiveIndexTableIndexCount", 4, GetStaticMetaTypeOf<INT32>());
    AddGeometricAttribute(type, "PositiveChildNodeIndex", 8, GetStaticMetaTypeOf<INT32>());
    AddGeometricAttribute(type, "NegativeChildNodeIndex", 12, GetStaticMetaTypeOf<INT32>());
    AddGeometricAttribute(type, "BoundingVolume", 16, GEOMETRIC_BOX::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY,
                                              MATH_ARRAY_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY>>)

void GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineGeometricArrayMetaType(
        type, "GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY", sizeof(GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY),
        GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType(), META_COLLECTION::GetStaticMetaType());
}

// Unlike the array above, the rope names the local type class, which is what brings in the
// streaming by node.
META_DEFINE_CLASS_BUILDER(GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE,
                          META_CLASS_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE, GEOMETRIC_NODE_ROPE_TYPE>)

void GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE::DefineMetaType(META_TYPE &type)
{
    DefineGeometricArrayMetaType(
        type, "GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE", sizeof(GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE),
        GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType(), META_COLLECTION::GetStaticMetaType());
}

GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE,
                                      PRIMITIVE_ROPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE>)
GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY,
                                      PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE>)
