/*
 * Keeps a node's segment table and finds which of its segments covers a point or leads to another
 * node. Moving a node is passed on to its segments, whose distances depend on where it stands. The
 * table stays with the original: neither the copy constructor nor the attribute copy of the node's
 * meta type hands it on. The registration at the end leaves out the occupant count and the search
 * fields.
 */
#include "BEHAVIOR/COMMON/PATH/path_node.h"

#include "BEHAVIOR/COMMON/PATH/path_segment.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

PATH_NODE::PATH_NODE()
    : Flags(0), Number(0), Region(0), OccupantCount(0), Position(0.0f, 0.0f, 0.0f), Radius(1.0f),
      InnerRadius(0.0f), SearchState(NO_SEARCH_STATE), SearchCost(0.0f), SearchEstimate(0.0f),
      SearchParent(nullptr)
{
}

// SegmentTable is missing from the list, so it starts empty. The search fields restart too, so a
// copy made during a search is neither open nor closed.
PATH_NODE::PATH_NODE(const PATH_NODE &other)
    : META_OBJECT(other), Flags(other.Flags), Number(other.Number), Region(other.Region),
      OccupantCount(other.OccupantCount), Position(other.Position), Radius(other.Radius),
      InnerRadius(other.InnerRadius), PropertySet(other.PropertySet), SearchState(NO_SEARCH_STATE),
      SearchCost(0.0f), SearchEstimate(0.0f), SearchParent(nullptr)
{
}

PATH_NODE::~PATH_NODE()
{
    // Emptying the table here releases the segments while the node's other fields still exist.
    SegmentTable.SetEmpty();
}

void PATH_NODE::SetPosition(const MATH_VECTOR_3 &position)
{
    // The position must be stored before the loop, as the segments recompute from it. Writing the
    // public field directly skips the loop and leaves their distances stale.
    Position = position;
    for (INT32 index = 0; index < SegmentTable.GetItemCount(); ++index)
        SegmentTable[index]->UpdateDistance();
}

void PATH_NODE::AddSegment(PATH_SEGMENT *segment)
{
    // Nothing checks for duplicates: a segment added twice has two entries, and one RemoveSegment
    // call takes out just one.
    SegmentTable.AppendItem(PATH_SEGMENT_REF(segment));
}

bool PATH_NODE::RemoveSegment(const PATH_SEGMENT *segment)
{
    const INT32 index = GetSegmentIndex(segment);
    if (index == NO_INDEX)
        return false;
    // The segment may die with this reference: keep it alive until the table is in order.
    const PATH_SEGMENT_REF kept(SegmentTable[index]);
    // Replaces one item at the index with none, so a table of three becomes a table of two.
    SegmentTable.ResizeRange(index, 1, 0);
    return true;
}

bool PATH_NODE::Contains(const MATH_VECTOR_3 &point) const
{
    // A point exactly Radius from the centre fails the strict disc test, but can still pass
    // through a segment's capsule.
    return IsInside(point) || FindSegmentContaining(point) != nullptr;
}

PATH_SEGMENT *PATH_NODE::FindSegmentContaining(const MATH_VECTOR_3 &point) const
{
    // Where capsules overlap, table order decides which segment is returned.
    for (INT32 index = 0; index < SegmentTable.GetItemCount(); ++index)
    {
        if (SegmentTable[index]->Contains(point))
            return SegmentTable[index].Get();
    }
    return nullptr;
}

PATH_SEGMENT *PATH_NODE::FindSegmentContainingBoth(const MATH_VECTOR_3 &first_point,
                                                   const MATH_VECTOR_3 &second_point) const
{
    for (INT32 index = 0; index < SegmentTable.GetItemCount(); ++index)
    {
        // One capsule must hold both points; two points in different segments of this node do not
        // count.
        const PATH_SEGMENT &segment = *SegmentTable[index];
        if (segment.Contains(first_point) && segment.Contains(second_point))
            return SegmentTable[index].Get();
    }
    return nullptr;
}

PATH_SEGMENT *PATH_NODE::FindSegmentTo(const PATH_NODE *node) const
{
    for (INT32 index = 0; index < SegmentTable.GetItemCount(); ++index)
    {
        const PATH_SEGMENT &segment = *SegmentTable[index];
        // Either end may match, so the direction in which the segment was joined does not matter.
        if (segment.Origin.Get() == node || segment.Next.Get() == node)
            return SegmentTable[index].Get();
    }
    return nullptr;
}

namespace
{
// A copied node keeps no segment: they join the original to its neighbours.
class PATH_NODE_TYPE : public META_TYPE
{
public:
    void CopyAttributes(void *destination, const void *source) const override
    {
        // The base copy includes the registered SegmentTable, so the table is emptied after it;
        // emptying it first would be undone. Segments the destination held before are dropped as
        // well.
        META_TYPE::CopyAttributes(destination, source);
        static_cast<PATH_NODE *>(destination)->SegmentTable.SetEmpty();
    }
};
} // namespace

// Naming PATH_NODE_TYPE here is what puts its CopyAttributes override to use.
META_DEFINE_CLASS_BUILDER(PATH_NODE, META_CLASS_TYPE_OF_<PATH_NODE, PATH_NODE_TYPE>)

void PATH_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PATH_NODE", sizeof(PATH_NODE), META_OBJECT::GetStaticMetaType());
}

void PATH_NODE::RegisterMetaMembers(META_TYPE &type)
{
    META_TYPE *unsigned_type = GetStaticMetaTypeOf<UINT32>();
    META_TYPE *real_type = GetStaticMetaTypeOf<REAL32>();
    type.AddAttribute("Flags", META_FIELD_OFFSET(PATH_NODE, Flags), unsigned_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Number", META_FIELD_OFFSET(PATH_NODE, Number), unsigned_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Region", META_FIELD_OFFSET(PATH_NODE, Region), unsigned_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Position", META_FIELD_OFFSET(PATH_NODE, Position), MATH_VECTOR_3::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Radius", META_FIELD_OFFSET(PATH_NODE, Radius), real_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("InnerRadius", META_FIELD_OFFSET(PATH_NODE, InnerRadius), real_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    // Streaming a node therefore reaches its segments as well as its own values.
    type.AddAttribute("SegmentTable", META_FIELD_OFFSET(PATH_NODE, SegmentTable),
                      PATH_SEGMENT_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PropertySet", META_FIELD_OFFSET(PATH_NODE, PropertySet),
                      PRIMITIVE_PROPERTY_SET::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
