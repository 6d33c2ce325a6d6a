#pragma once

#include "BEHAVIOR/COMMON/PATH/path_reference.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"

// A walkable disc of the way-point graph, joined to its neighbours by the segments of its
// segment table. With the inner-radius flag the disc of InnerRadius at its centre is blocked.
class PATH_NODE : public META_OBJECT
{
public:
    // The flag of a node whose centre disc is blocked.
    static constexpr UINT32 INNER_RADIUS_FLAG = 0x10;
    // The search states of a node.
    static constexpr INT32 NO_SEARCH_STATE = 0;
    static constexpr INT32 OPEN_SEARCH_STATE = 4;
    static constexpr INT32 CLOSED_SEARCH_STATE = 8;

    // Flags, number, region and occupants 0, position (0, 0, 0), radius 1, inner radius 0, no
    // segment, the empty property set, no search state.
    PATH_NODE();
    // A copy of the other node's fields without its segments and search state.
    PATH_NODE(const PATH_NODE &other);
    PATH_NODE &operator=(const PATH_NODE &) = delete;
    // Releases the segments the table holds.
    ~PATH_NODE() override;

    // Sets the position, then recomputes the distance of every segment of the table.
    void SetPosition(const MATH_VECTOR_3 &position);
    void SetPosition(REAL32 x, REAL32 y, REAL32 z) { SetPosition(MATH_VECTOR_3(x, y, z)); }
    // Set the field of their name.
    void SetRadius(REAL32 radius) { Radius = radius; }
    void SetInnerRadius(REAL32 inner_radius) { InnerRadius = inner_radius; }
    void SetFlags(UINT32 flags) { Flags = flags; }
    void SetNumber(UINT32 number) { Number = number; }
    void SetRegion(UINT32 region) { Region = region; }
    // Tells whether the inner-radius flag is set.
    bool HasInnerRadius() const { return (Flags & INNER_RADIUS_FLAG) != 0; }

    // Appends a reference to the segment.
    void AddSegment(PATH_SEGMENT *segment);
    // Removes the segment from the table; false, changing nothing, when it is not there.
    bool RemoveSegment(const PATH_SEGMENT *segment);
    // Returns the index of the segment in the table, or 0x80000000.
    INT32 GetSegmentIndex(const PATH_SEGMENT *segment) const
    {
        return GetPathItemIndex(SegmentTable, segment);
    }
    // Returns the number of segments, and the one at a valid index.
    INT32 GetSegmentCount() const { return SegmentTable.GetItemCount(); }
    PATH_SEGMENT *GetSegment(INT32 index) const { return SegmentTable[index].Get(); }

    // Tells whether the point lies strictly inside the disc: Radius² > |point - Position|².
    bool IsInside(const MATH_VECTOR_3 &point) const
    {
        return Radius * Radius > (point - Position).GetSquareLength();
    }
    // Tells whether the point is inside the disc or the capsule of one of the segments.
    bool Contains(const MATH_VECTOR_3 &point) const;
    // Returns the first segment whose capsule contains the point, else null.
    PATH_SEGMENT *FindSegmentContaining(const MATH_VECTOR_3 &point) const;
    // Returns the first segment whose capsule contains both points, else null.
    PATH_SEGMENT *FindSegmentContainingBoth(const MATH_VECTOR_3 &first_point,
                                            const MATH_VECTOR_3 &second_point) const;
    // Returns the first segment whose living origin or next node is the node, else null.
    PATH_SEGMENT *FindSegmentTo(const PATH_NODE *node) const;

    UINT32 Flags;
    UINT32 Number;
    UINT32 Region;
    // Weighted by the cheapest-node queries; nothing in the library changes it.
    UINT32 OccupantCount;
    MATH_VECTOR_3 Position;
    REAL32 Radius;
    REAL32 InnerRadius;
    PATH_SEGMENT_REF_ARRAY SegmentTable;
    PRIMITIVE_PROPERTY_SET PropertySet;
    // The bookkeeping of the last search: state, cost so far, squared estimate to the goal and
    // the node the best path came from.
    INT32 SearchState;
    REAL32 SearchCost;
    REAL32 SearchEstimate;
    PATH_NODE *SearchParent;

    META_DECLARE_CLASS()
    // Adds Flags, Number, Region, Position, Radius, InnerRadius, SegmentTable and PropertySet.
    static void RegisterMetaMembers(META_TYPE &type);
};
