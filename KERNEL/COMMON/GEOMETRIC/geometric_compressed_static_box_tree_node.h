#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// Bits of a compressed node's Flags.
enum GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG : UINT8
{
    // The positive child's minimum x, y, z is stored in PositiveMinimumTable.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositiveMinimumX = 0x01,
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositiveMinimumY = 0x02,
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositiveMinimumZ = 0x04,
    // The negative child's maximum x, y, z is stored in NegativeMaximumTable.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativeMaximumX = 0x08,
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativeMaximumY = 0x10,
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativeMaximumZ = 0x20,
    // The positive child is a primitive.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositivePrimitive = 0x40,
    // The negative child is a primitive.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativePrimitive = 0x80
};

// Bits of a compressed node's EmptyFlags.
enum GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG : UINT8
{
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG_Positive = 0x01,
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG_Negative = 0x02
};

// An inner node of a compressed box tree, 12 bytes: the boxes of its two children, each stored as
// one corner quantised to 1/255 of the node's own box (the positive child's minimum, the negative
// child's maximum), the other corner being the node's. A child is a node number or, when its
// primitive flag is set, a primitive number. The node's own box is known only from its parent.
class GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE
{
public:
    UINT8 Flags;
    UINT8 EmptyFlags;
    UINT16 PositiveChildIndex;
    UINT16 NegativeChildIndex;
    UINT8 PositiveMinimumTable[3];
    UINT8 NegativeMaximumTable[3];

    // Tells whether the positive child is a primitive.
    bool HasPositivePrimitive() const
    {
        return (Flags & GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositivePrimitive) != 0;
    }
    // Tells whether the negative child is a primitive.
    bool HasNegativePrimitive() const
    {
        return (Flags & GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativePrimitive) != 0;
    }
    // Tells whether the positive child's box is empty.
    bool HasEmptyPositiveBox() const
    {
        return (EmptyFlags & GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG_Positive) != 0;
    }
    // Tells whether the negative child's box is empty.
    bool HasEmptyNegativeBox() const
    {
        return (EmptyFlags & GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG_Negative) != 0;
    }

    // box = the positive child's box inside the node box: the node box with the flagged minima
    // raised to minimum + q·0.003921569·extent; the empty box when its empty bit is set.
    void GetPositiveBox(const GEOMETRIC_BOX &node_box, GEOMETRIC_BOX &box) const;
    // box = the negative child's box inside the node box: the node box with the flagged maxima
    // lowered to maximum - q·0.003921569·extent; the empty box when its empty bit is set.
    void GetNegativeBox(const GEOMETRIC_BOX &node_box, GEOMETRIC_BOX &box) const;
    // Stores the child box as the positive child's: the empty bit for the empty box, else per axis
    // q = floor((child minimum - node minimum) / extent·255) when they differ by more than 1e-6.
    // The decoded box contains the child box up to float rounding.
    void SetPositiveBox(const GEOMETRIC_BOX &node_box, const GEOMETRIC_BOX &child_box);
    // Stores the child box as the negative child's, from the distance of its maximum to the node
    // maximum, as SetPositiveBox does for the minimum.
    void SetNegativeBox(const GEOMETRIC_BOX &node_box, const GEOMETRIC_BOX &child_box);
};

static_assert(sizeof(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE) == 12);

// The nodes of a compressed box tree; node 0 is the root and new nodes start zeroed.
class GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY
    : public PRIMITIVE_ARRAY_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE>
{
public:
    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY(
        const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY &other);
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY &
    operator=(const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY &) = default;

    META_DECLARE_CLASS()
};
