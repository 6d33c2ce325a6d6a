#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_static_box_tree_node.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_static_box_tree.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"

class GEOMETRIC_RAY;
class GEOMETRIC_SEGMENT;
class GEOMETRIC_SPHERE;

// The small form of the static box tree: 12-byte inner nodes whose children's boxes are 8-bit
// fractions of the node's own box, with one primitive per leaf and each leaf held inside its
// parent. n >= 2 primitives give n - 1 nodes, a single primitive one node; node 0 is the root,
// whose box is BoundingVolume. Build options are those of the static tree (the split strategies
// 0x02, 0x10, 0x08, 0x20), except that a split leaving one side empty is always halved by count.
// The tree knows its primitives only through GetPrimitiveCount, GetPrimitiveRangeBox and
// GetPrimitiveCenter.
class GEOMETRIC_COMPRESSED_STATIC_BOX_TREE : public META_OBJECT
{
public:
    // The most primitives a tree can hold: numbers are 16 bits wide.
    static constexpr INT32 MAXIMUM_PRIMITIVE_COUNT = 32768;

    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY NodeTable;
    GEOMETRIC_BOX BoundingVolume;
    INT32 NodeCount;
    INT32 BuildFlags;

    // No node, an empty bounding volume, every build flag set; the first object of the class checks
    // its virtual table.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE(const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE &other);
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE &operator=(const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE &) = default;

    // Returns the number of primitives: -1 for the base.
    virtual INT32 GetPrimitiveCount() const { return -1; }
    // box = the box of the primitives named at positions [start, start + count) of the index
    // list; false for the base.
    virtual bool GetPrimitiveRangeBox(GEOMETRIC_BOX &box, INT32 start, INT32 count,
                                      const PRIMITIVE_UINT16_ARRAY &index_list) const;
    // Returns the centre of the primitive on the axis (0 x, 1 y, 2 z): 0 for the base.
    virtual REAL32 GetPrimitiveCenter(INT32 primitive_index, INT32 axis) const;

    // Builds the tree over all primitives; false, with no node, when there are none, more than
    // 32768, or more than one and no split strategy among the build flags.
    bool Build();
    // Fills the node, which covers [start, start + count) of the index list inside node_box, and
    // builds its inner children inside their decoded boxes, positive first. False when a node
    // could not be split.
    bool BuildNode(INT32 node_index, INT32 start, INT32 count, const GEOMETRIC_BOX &node_box,
                   PRIMITIVE_UINT16_ARRAY &index_list);
    // Chooses the split of the node's range, encodes both child boxes against node_box and makes
    // each side a primitive or a new node; gives both sides' ranges. False, with nothing written,
    // when the range has several primitives and no split strategy is set.
    bool SplitNode(INT32 node_index, const GEOMETRIC_BOX &node_box, INT32 start, INT32 count,
                   INT32 &positive_start, INT32 &positive_count, INT32 &negative_start, INT32 &negative_count,
                   PRIMITIVE_UINT16_ARRAY &index_list);
    // Moves the primitives of the range whose centre on the axis lies strictly above the middle of
    // node_box to the front, in order; the front is the positive side, the rest the negative one.
    void PartitionNode(const GEOMETRIC_BOX &node_box, INT32 axis, INT32 start, INT32 count,
                       INT32 &positive_start, INT32 &positive_count, INT32 &negative_start,
                       INT32 &negative_count, PRIMITIVE_UINT16_ARRAY &index_list) const;
    // Returns the next node number, growing the table by 10 zeroed nodes when at most one is free.
    INT32 AddNode();
    // Stores the child box as the node's positive child box, encoded against node_box.
    static void EncodeFirstChildBox(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node,
                                    const GEOMETRIC_BOX &node_box, const GEOMETRIC_BOX &child_box);
    // Stores the child box as the node's negative child box, encoded against node_box.
    static void EncodeSecondChildBox(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node,
                                     const GEOMETRIC_BOX &node_box, const GEOMETRIC_BOX &child_box);

    // maximum_depth = the larger of itself and the depth of the deepest node below the node, the
    // node itself at current_depth + 1; leaves held in a node add no depth.
    void GetDepth(INT32 node_index, INT32 &maximum_depth, INT32 &current_depth) const;
    // Appends the primitives of the leaves below the node (whose box is node_box) whose boxes the
    // sphere meets, positive child first.
    void CollectSphere(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index, const GEOMETRIC_BOX &node_box,
                       const GEOMETRIC_SPHERE &sphere) const;
    // Appends the primitives of the leaves below the node whose boxes the ray meets.
    void CollectRay(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index, const GEOMETRIC_BOX &node_box,
                    const GEOMETRIC_RAY &ray) const;
    // Appends the primitives of the leaves below the node whose boxes the segment meets.
    void CollectSegment(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index, const GEOMETRIC_BOX &node_box,
                        const GEOMETRIC_SEGMENT &segment) const;
    // Appends every node below the node that has at least one primitive child, each before its
    // children, positive subtree first.
    void
    CollectLeafNodes(PRIMITIVE_PLAIN_ARRAY_OF_<const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE *> &node_list,
                     INT32 node_index) const;

private:
    // The shared walk of the collections: the test tells whether the shape meets a box.
    template <typename TEST>
    void CollectLeaves(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index, const GEOMETRIC_BOX &node_box,
                       const TEST &test) const;
    // Empties the tree.
    void Clear();

public:
    META_DECLARE_CLASS()
};
