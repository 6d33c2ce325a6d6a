#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"

// A node of a static box tree: a contiguous range of the tree's primitive index table, two child
// node indices (NO_INDEX for none) and the box of its primitives. A node without children is a
// leaf; the positive child's range is the front part of its parent's.
class GEOMETRIC_STATIC_BOX_TREE_NODE
{
public:
    INT32 TreePrimitiveIndexTableStartIndex;
    INT32 TreePrimitiveIndexTableIndexCount;
    INT32 PositiveChildNodeIndex;
    INT32 NegativeChildNodeIndex;
    GEOMETRIC_BOX BoundingVolume;

    // Every index NO_INDEX; the box is left uninitialised.
    GEOMETRIC_STATIC_BOX_TREE_NODE()
        : TreePrimitiveIndexTableStartIndex(NO_INDEX), TreePrimitiveIndexTableIndexCount(NO_INDEX),
          PositiveChildNodeIndex(NO_INDEX), NegativeChildNodeIndex(NO_INDEX)
    {
    }

    // Tells whether the node has no child.
    bool IsLeaf() const { return PositiveChildNodeIndex == NO_INDEX && NegativeChildNodeIndex == NO_INDEX; }

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_STATIC_BOX_TREE_NODE) == 40);

// The nodes of a static box tree, in blocks that never move.
class GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE : public PRIMITIVE_ROPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE>
{
public:
    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE(const GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE &other);
    GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE &operator=(const GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE &) = default;

    META_DECLARE_CLASS()
};

// A counted array of static box tree nodes.
class GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE>
{
public:
    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY(const GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY &other);
    GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY &operator=(const GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY &) = default;

    META_DECLARE_CLASS()
};
