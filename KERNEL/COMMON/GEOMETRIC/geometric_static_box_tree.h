#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_static_box_tree_node.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

class GEOMETRIC_RAY;
class GEOMETRIC_SEGMENT;
class GEOMETRIC_SPHERE;

// Build options of a static box tree. The first strategy set among 0x02, 0x10, 0x08, 0x20 (in
// that order) chooses how a node is split.
enum GEOMETRIC_STATIC_BOX_TREE_FLAG : INT32
{
    // Halve a node by count when the chosen split leaves one side empty.
    GEOMETRIC_STATIC_BOX_TREE_FLAG_HalveWhenOneSided = 0x01,
    // Split at the middle of the axis of largest extent.
    GEOMETRIC_STATIC_BOX_TREE_FLAG_LargestAxis = 0x02,
    // Set by the mesh builders; no build step tests it.
    GEOMETRIC_STATIC_BOX_TREE_FLAG_MeshBuilt = 0x04,
    // Try the axes by decreasing extent, taking the first that splits.
    GEOMETRIC_STATIC_BOX_TREE_FLAG_FirstSplittingAxis = 0x08,
    // Split at the middle of the axis that divides the primitives most evenly.
    GEOMETRIC_STATIC_BOX_TREE_FLAG_MostBalancedAxis = 0x10,
    // No axis split: halve by count.
    GEOMETRIC_STATIC_BOX_TREE_FLAG_ByCount = 0x20,
    // A node whose box exceeds the size limits is not a leaf, whatever its count.
    GEOMETRIC_STATIC_BOX_TREE_FLAG_SizeLimits = 0x40,
    GEOMETRIC_STATIC_BOX_TREE_FLAG_Default = 0x7FFFFFFF
};

// Fills the table with the axes by decreasing half extent; equal extents keep the lower axis first.
void GetAxesByDecreasingExtent(INT32 (&axis_table)[3], const MATH_VECTOR_3 &half_extent);

// A two-way hierarchy of boxes over a fixed set of primitives, built once and then queried. The
// tree knows its primitives only through GetPrimitiveCount, GetPrimitiveRangeBox and
// GetPrimitiveCenter; node 0 is the root.
class GEOMETRIC_STATIC_BOX_TREE : public META_OBJECT
{
public:
    GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE NodeTable;
    INT32 NodeCount;
    PRIMITIVE_INDEX_ARRAY PrimitiveIndexTable;
    INT32 MaximumLeafPrimitiveCount;
    MATH_VECTOR_3 MaximumLeafSize;
    INT32 BuildFlags;

    // No node, 51 nodes per block, at most 1 primitive per leaf, every build flag set, no size
    // limit.
    GEOMETRIC_STATIC_BOX_TREE();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_STATIC_BOX_TREE(const GEOMETRIC_STATIC_BOX_TREE &other);
    GEOMETRIC_STATIC_BOX_TREE &operator=(const GEOMETRIC_STATIC_BOX_TREE &) = default;

    // Gives the point and distance of the segment's closest hit on the primitives and answers
    // true; false for the base.
    virtual bool FindClosestHit(MATH_VECTOR_3 &point, REAL32 &distance,
                                const GEOMETRIC_SEGMENT &segment) const;
    // The same with the surface normal at the hit; false for the base.
    virtual bool FindClosestHitWithNormal(MATH_VECTOR_3 &point, REAL32 &distance, MATH_VECTOR_3 &normal,
                                          const GEOMETRIC_SEGMENT &segment) const;
    // Returns the number of primitives: 0 for the base.
    virtual INT32 GetPrimitiveCount() const { return 0; }
    // box = the box of the primitives at positions [start, start + count) of the primitive
    // index table; false for the base.
    virtual bool GetPrimitiveRangeBox(GEOMETRIC_BOX &box, INT32 start, INT32 count) const;
    // Returns the centre of the primitive on the axis (0 x, 1 y, 2 z): 0 for the base.
    virtual REAL32 GetPrimitiveCenter(INT32 primitive_index, INT32 axis) const;
    // Builds the tree over all primitives; false, with no node, when there is none.
    virtual bool Build();

    // Gives the node its box, splits it, builds its positive child and goes on down its
    // negative chain.
    void BuildNode(INT32 node_index);
    // Leaves the node a leaf or gives it two children; tells whether it was split.
    bool SplitNode(INT32 node_index);
    // Moves the primitives of the node whose centre on the axis lies strictly above the middle of
    // its box to the front of its range, in order; returns how many moved.
    INT32 PartitionNode(INT32 node_index, INT32 axis);
    // maximum_depth = the larger of itself and the depth of the deepest node below the node,
    // the node itself at current_depth + 1.
    void GetDepth(INT32 node_index, INT32 &maximum_depth, INT32 &current_depth) const;
    // Tells whether a tree of one primitive per leaf holds 2n - 1 nodes for n primitives.
    bool IsComplete() const;

    // Appends the primitives of the leaves below the node whose boxes the sphere meets; a node
    // whose eight corners all lie inside the sphere gives all its primitives at once.
    void CollectSphere(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index,
                       const GEOMETRIC_SPHERE &sphere) const;
    // Appends the primitives of the leaves below the node whose boxes the ray meets.
    void CollectRay(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index, const GEOMETRIC_RAY &ray) const;
    // Appends the primitives of the leaves below the node whose boxes the segment meets.
    void CollectSegment(PRIMITIVE_INDEX_ARRAY &index_array, INT32 node_index,
                        const GEOMETRIC_SEGMENT &segment) const;
    // Appends every leaf below the node, positive subtrees first.
    void CollectLeafNodes(PRIMITIVE_PLAIN_ARRAY_OF_<const GEOMETRIC_STATIC_BOX_TREE_NODE *> &node_list,
                          INT32 node_index) const;

private:
    // Takes two new nodes, growing the table by 100 when fewer than 2 are free; returns the
    // index of the first.
    INT32 AddNodePair();
    // Appends the primitives of the node's range.
    void AppendRange(PRIMITIVE_INDEX_ARRAY &index_array, const GEOMETRIC_STATIC_BOX_TREE_NODE &node) const;

public:
    META_DECLARE_CLASS()
};
