/*
 * Packs the boxes of a node's two children into bytes measured against the node's own box, and
 * unpacks them again. The setters divide a corner's distance from the node's corner by the node's
 * extent and the getters multiply it back, so both need the same node box or the child box comes
 * out displaced. A node holds no box of its own, so a reader has to decode from the root
 * downwards. The rest registers the node array with the meta type system and streams its nodes as
 * raw memory.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_static_box_tree_node.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

#include <cmath>

namespace
{
// The REAL32 nearest to 1/255.
constexpr REAL32 FRACTION_STEP = 0.003921569f;
// An absolute distance, not scaled by the size of the node box.
constexpr REAL32 OFFSET_TOLERANCE = 1e-6f;

bool IsEmptyBox(const GEOMETRIC_BOX &box)
{
    // Only the exact corners of the Empty constant count; any other inverted box is treated as an
    // ordinary one.
    return box.Minimum == GEOMETRIC_BOX::Empty.Minimum && box.Maximum == GEOMETRIC_BOX::Empty.Maximum;
}

// The fraction of the extent that the offset spans, in 1/255 steps rounded down. Float rounding
// can put the offset a little outside [0, extent]: the byte is kept within 0 .. 255.
UINT8 GetFraction(REAL32 offset, REAL32 extent)
{
    // Rounding down keeps the decoded corner on the outer side of the child. An offset of 2.5 in
    // an extent of 10 gives 63.75, stored as 63.
    const long double fraction = std::floor((long double)offset / (long double)extent * 255.0L);
    // The negated comparison also sends NaN to 0, the byte that decodes to the node's own corner
    // and so cuts nothing off.
    if (!(fraction > 0.0L))
        return 0;
    // Converting a value beyond the range of UINT8 would be undefined, so the limit is applied
    // before the cast.
    return fraction >= 255.0L ? 255 : UINT8(fraction);
}
} // namespace

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE::GetPositiveBox(const GEOMETRIC_BOX &node_box,
                                                               GEOMETRIC_BOX &box) const
{
    // This test comes first because SetPositiveBox leaves Flags and the table bytes as they were
    // for an empty child.
    if (HasEmptyPositiveBox())
    {
        box = GEOMETRIC_BOX::Empty;
        return;
    }
    box = node_box;
    // Shifting the x flag by the axis gives the bits 0x01, 0x02 and 0x04. With a node from 0 to 10
    // and byte 63 the minimum becomes about 2.47, just below an original 2.5. An axis without its
    // flag keeps the node's minimum, and its byte is not read.
    for (INT32 axis = 0; axis < 3; ++axis)
        if ((Flags & (GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositiveMinimumX << axis)) != 0)
            box.Minimum[axis] = REAL32(PositiveMinimumTable[axis]) * FRACTION_STEP *
                                    (node_box.Maximum[axis] - node_box.Minimum[axis]) +
                                node_box.Minimum[axis];
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE::GetNegativeBox(const GEOMETRIC_BOX &node_box,
                                                               GEOMETRIC_BOX &box) const
{
    if (HasEmptyNegativeBox())
    {
        box = GEOMETRIC_BOX::Empty;
        return;
    }
    box = node_box;
    // The bits run 0x08, 0x10, 0x20. With a node from 0 to 10 and byte 63 the maximum becomes
    // about 7.53, just above an original 7.5.
    for (INT32 axis = 0; axis < 3; ++axis)
        if ((Flags & (GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativeMaximumX << axis)) != 0)
            box.Maximum[axis] =
                node_box.Maximum[axis] - REAL32(NegativeMaximumTable[axis]) * FRACTION_STEP *
                                             (node_box.Maximum[axis] - node_box.Minimum[axis]);
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE::SetPositiveBox(const GEOMETRIC_BOX &node_box,
                                                               const GEOMETRIC_BOX &child_box)
{
    if (IsEmptyBox(child_box))
    {
        EmptyFlags |= GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG_Positive;
        return;
    }
    // A node may be set again, so an empty bit from an earlier call has to go or the getter would
    // ignore the new corner.
    EmptyFlags &= UINT8(~GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG_Positive);
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        const UINT8 flag = UINT8(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_PositiveMinimumX << axis);
        const REAL32 offset = child_box.Minimum[axis] - node_box.Minimum[axis];
        // Within the tolerance the flag is cleared and the byte left stale, so decoding returns
        // the node's corner without rounding. A larger negative offset, from a child reaching
        // outside the node, still sets the flag but is stored as 0.
        if (std::fabs(offset) > OFFSET_TOLERANCE)
        {
            PositiveMinimumTable[axis] = GetFraction(offset, node_box.Maximum[axis] - node_box.Minimum[axis]);
            Flags |= flag;
        }
        else
            Flags &= UINT8(~flag);
    }
}

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE::SetNegativeBox(const GEOMETRIC_BOX &node_box,
                                                               const GEOMETRIC_BOX &child_box)
{
    if (IsEmptyBox(child_box))
    {
        EmptyFlags |= GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG_Negative;
        return;
    }
    EmptyFlags &= UINT8(~GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_EMPTY_FLAG_Negative);
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        const UINT8 flag = UINT8(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_FLAG_NegativeMaximumX << axis);
        // Measured inwards from the node's maximum, so that rounding down again enlarges the
        // decoded box.
        const REAL32 offset = node_box.Maximum[axis] - child_box.Maximum[axis];
        if (std::fabs(offset) > OFFSET_TOLERANCE)
        {
            NegativeMaximumTable[axis] = GetFraction(offset, node_box.Maximum[axis] - node_box.Minimum[axis]);
            // Only this axis bit changes; the primitive flags in the same byte must survive.
            Flags |= flag;
        }
        else
            Flags &= UINT8(~flag);
    }
}

// Registration.

namespace
{
// The compressed nodes stream their count and one block of 12-byte nodes (node by node when the
// stream is item-wise).
class GEOMETRIC_COMPRESSED_NODE_ARRAY_TYPE : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY &array =
            *static_cast<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY *>(address);
        constexpr INT32 NODE_BYTE_COUNT = INT32(sizeof(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE));
        // The same call serves both directions; a negative result ends the work before the array
        // is touched.
        const INT32 count = SerializeItemCount(stream, array.GetItemCount(), NODE_BYTE_COUNT);
        if (count < 0)
            return;
        // When reading, the array must have its full size before the bytes are written into it.
        if (!stream.ItIsOutput())
            array.SetItemCount(count);
        // An empty array has no element 0 whose address could be taken.
        if (count > 0)
            SerializeItemBytes(stream, &array[0], count, NODE_BYTE_COUNT);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY *>(destination)
                ->CopyFrom(*static_cast<const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY *>(source));
    }
};

// The nodes are streamed as raw memory, so the size and field order of the class are the stream
// format.
static_assert(sizeof(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE) == 12);
} // namespace

// Names the array type above as the meta type, so that its serialising and copying are used for
// this class.
META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY,
                                              GEOMETRIC_COMPRESSED_NODE_ARRAY_TYPE>)

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineGeometricArrayMetaType(type, "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY",
                                 sizeof(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY), nullptr,
                                 META_COLLECTION::GetStaticMetaType());
}

GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY,
                                      PRIMITIVE_ARRAY_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE>)
