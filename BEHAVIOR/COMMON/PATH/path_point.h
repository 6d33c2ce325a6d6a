#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class PATH_NODE;

// One point of a found path: its position, the node it belongs to (not counted, may be null)
// and the flags of the segment that led to it.
class PATH_POINT : public META_OBJECT
{
public:
    // Position (0, 0, 0), no node, segment flags 0.
    PATH_POINT() : Position(0.0f, 0.0f, 0.0f), Node(nullptr), SegmentFlags(0) {}
    // The position, node and segment flags given.
    PATH_POINT(const MATH_VECTOR_3 &position, PATH_NODE *node, UINT32 segment_flags)
        : Position(position), Node(node), SegmentFlags(segment_flags)
    {
    }
    PATH_POINT(const PATH_POINT &other) = default;
    PATH_POINT &operator=(const PATH_POINT &other) = default;

    MATH_VECTOR_3 Position;
    PATH_NODE *Node;
    UINT32 SegmentFlags;

    META_DECLARE_CLASS()
    // Adds Position and SegmentFlags.
    static void RegisterMetaMembers(META_TYPE &type);
};
