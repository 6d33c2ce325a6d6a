#pragma once

#include "BEHAVIOR/COMMON/PATH/path_reference.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"

// A connection between two nodes, usable both ways. Both nodes hold it in their segment
// tables; it refers back to them by weak links only, so no strong cycle exists.
class PATH_SEGMENT : public META_OBJECT
{
public:
    // Flags and distance 0, null links, the empty property set.
    PATH_SEGMENT();
    // Joins the two nodes: the flags, the links, the distance, then a reference at the end of
    // the origin's segment table and then of the next node's.
    PATH_SEGMENT(PATH_NODE *origin, PATH_NODE *next, UINT32 flags);

    // Removes the segment from its origin's table, then from its next node's.
    void Disconnect();
    // Recomputes Distance: |Next.Position - Origin.Position| in double, stored as a float; 0
    // when an end is missing.
    void UpdateDistance();
    // Returns the end that is not the node: Next when the living origin is the node, else Origin.
    PATH_NODE *GetOtherNode(const PATH_NODE *node) const;

    // Tells whether the point lies strictly inside the capsule: beyond an end, that end's disc;
    // between them, the disc of radius interpolated from the origin's to the next node's. A
    // segment whose ends coincide contains nothing.
    bool Contains(const MATH_VECTOR_3 &point) const;
    // Sets the projection of the point on the segment's line (not clamped) and returns its line
    // parameter t, 0 at the origin and 1 at the next node.
    REAL32 ProjectPoint(const MATH_VECTOR_3 &point, MATH_VECTOR_3 &projection) const;

    UINT32 Flags;
    REAL32 Distance;
    PATH_NODE_LINK Origin;
    PATH_NODE_LINK Next;
    PRIMITIVE_PROPERTY_SET PropertySet;

    META_DECLARE_CLASS()
    // Adds Flags, Distance, Origin, Next and PropertySet.
    static void RegisterMetaMembers(META_TYPE &type);
};
