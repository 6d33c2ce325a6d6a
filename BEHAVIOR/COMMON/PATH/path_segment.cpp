/*
 * Keeps one connection's geometry and its place in the tables of its two nodes. Construction sets
 * the links, measures the length, then enters both tables; Disconnect undoes the entries. The
 * point tests read node positions and radii afresh, whereas Distance is a stored copy that goes
 * stale when an end moves, until UpdateDistance runs again.
 */
#include "BEHAVIOR/COMMON/PATH/path_segment.h"

#include "BEHAVIOR/COMMON/PATH/path_node.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include <cmath>

PATH_SEGMENT::PATH_SEGMENT() : Flags(0), Distance(0.0f)
{
}

PATH_SEGMENT::PATH_SEGMENT(PATH_NODE *origin, PATH_NODE *next, UINT32 flags)
    : Flags(flags), Distance(0.0f), Origin(origin), Next(next)
{
    // The links must be set by now, since UpdateDistance reads both ends through them. The nodes
    // then receive a segment that is already measured. Neither pointer is tested, so both must be
    // non-null.
    UpdateDistance();
    origin->AddSegment(this);
    next->AddSegment(this);
}

void PATH_SEGMENT::Disconnect()
{
    // The last reference may go with the second removal: the segment lives until both are done.
    const PATH_SEGMENT_REF kept(this);
    if (PATH_NODE *origin = Origin.Get())
        origin->RemoveSegment(this);
    if (PATH_NODE *next = Next.Get())
        next->RemoveSegment(this);
}

void PATH_SEGMENT::UpdateDistance()
{
    const PATH_NODE *origin = Origin.Get();
    const PATH_NODE *next = Next.Get();
    if (origin == nullptr || next == nullptr)
    {
        Distance = 0.0f;
        return;
    }
    // Widening one operand makes the whole expression run in double, so squaring large coordinates
    // does not overflow a float. Ends at (0, 0, 0) and (3, 0, 4) give 5.
    const REAL64 x = REAL64(next->Position.X) - origin->Position.X;
    const REAL64 y = REAL64(next->Position.Y) - origin->Position.Y;
    const REAL64 z = REAL64(next->Position.Z) - origin->Position.Z;
    Distance = REAL32(std::sqrt(x * x + y * y + z * z));
}

PATH_NODE *PATH_SEGMENT::GetOtherNode(const PATH_NODE *node) const
{
    return Origin.Get() == node ? Next.Get() : Origin.Get();
}

bool PATH_SEGMENT::Contains(const MATH_VECTOR_3 &point) const
{
    const PATH_NODE *origin = Origin.Get();
    const PATH_NODE *next = Next.Get();
    if (origin == nullptr || next == nullptr)
        return false;
    const MATH_VECTOR_3 &a = origin->Position;
    const MATH_VECTOR_3 &b = next->Position;
    const MATH_VECTOR_3 axis = b - a;
    // Coinciding ends give 0 / 0: every comparison below fails.
    const REAL32 t = (point - a).GetDotProduct(axis) / axis.GetSquareLength();
    if (t <= 0.0f)
        return origin->Radius * origin->Radius > (point - a).GetSquareLength();
    if (t >= 1.0f)
        return next->Radius * next->Radius > (point - b).GetSquareLength();
    // With ends at x = 0 and x = 10 and radii 1 and 3, the point (5, 1.5, 0) has t = 0.5 and
    // radius 2; 4 > 2.25 puts it inside.
    const REAL32 radius = (1.0f - t) * origin->Radius + t * next->Radius;
    const MATH_VECTOR_3 centre = a + axis * t;
    return radius * radius > (centre - point).GetSquareLength();
}

REAL32 PATH_SEGMENT::ProjectPoint(const MATH_VECTOR_3 &point, MATH_VECTOR_3 &projection) const
{
    const PATH_NODE *origin = Origin.Get();
    const PATH_NODE *next = Next.Get();
    if (origin == nullptr || next == nullptr)
    {
        projection = point;
        return 0.0f;
    }
    const MATH_VECTOR_3 axis = next->Position - origin->Position;
    const REAL32 t = (point - origin->Position).GetDotProduct(axis) / axis.GetSquareLength();
    // A point beyond an end projects beyond it: with ends at x = 0 and x = 10, a point at x = 15
    // gives t = 1.5.
    projection = origin->Position + axis * t;
    return t;
}

META_DEFINE_CLASS_BUILDER(PATH_SEGMENT)

void PATH_SEGMENT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PATH_SEGMENT", sizeof(PATH_SEGMENT), META_OBJECT::GetStaticMetaType());
}

void PATH_SEGMENT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Flags", META_FIELD_OFFSET(PATH_SEGMENT, Flags), GetStaticMetaTypeOf<UINT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    // The length is stored, not derived again on reading, which is why PATH_WORLD::Load checks its
    // sign.
    type.AddAttribute("Distance", META_FIELD_OFFSET(PATH_SEGMENT, Distance), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Origin", META_FIELD_OFFSET(PATH_SEGMENT, Origin), PATH_NODE_LINK::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Next", META_FIELD_OFFSET(PATH_SEGMENT, Next), PATH_NODE_LINK::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PropertySet", META_FIELD_OFFSET(PATH_SEGMENT, PropertySet),
                      PRIMITIVE_PROPERTY_SET::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
