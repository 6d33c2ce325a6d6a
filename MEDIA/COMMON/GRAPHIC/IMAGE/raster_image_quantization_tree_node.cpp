/*
 * Reduces a set of colours to a palette with a tree that splits the red, green and blue box in
 * eight at each level. The root needs SetBox first; then Insert adds the colours, Reduce merges
 * branches with small errors, AssignPalette numbers the remaining leaves and FindPaletteIndex maps
 * colours to those numbers. Insert and lookup take the same path because both use GetChildIndex. A
 * node counts as a leaf when it holds colours of its own, even if it still has children.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_quantization_tree_node.h"

#include <algorithm>
#include <limits>

namespace
{
// Shared by all trees, so it should be set before colours are inserted. From a root box of 0 to
// 255, eight halvings leave boxes of a single value.
INT32 MaximumDepth = 8;

// The square of the difference, as a real.
REAL32 GetSquare(UINT8 value, UINT8 center)
{
    const REAL32 difference = REAL32(value) - REAL32(center);
    return difference * difference;
}
} // namespace

RASTER_IMAGE_QUANTIZATION_TREE_NODE::RASTER_IMAGE_QUANTIZATION_TREE_NODE()
    : PassCount(0), OwnCount(0), RedSum(0), GreenSum(0), BlueSum(0), Error(0.0f), Depth(0), PaletteIndex(-1)
{
}

void RASTER_IMAGE_QUANTIZATION_TREE_NODE::Insert(const RASTER_RGBA_UINT8_PIXEL &color)
{
    RASTER_IMAGE_QUANTIZATION_TREE_NODE *node = this;
    while (true)
    {
        // Count and error grow on every node along the path, not just at the end, so each node
        // already knows the cost of having its whole branch merged into it.
        ++node->PassCount;
        node->Error += GetSquare(color.Red, node->Center.Red);
        node->Error += GetSquare(color.Green, node->Center.Green);
        node->Error += GetSquare(color.Blue, node->Center.Blue);
        // Colours are stored only at the maximum depth; nodes above it get colours of their own
        // only through Absorb.
        if (node->Depth >= MaximumDepth)
        {
            ++node->OwnCount;
            node->RedSum += color.Red;
            node->GreenSum += color.Green;
            node->BlueSum += color.Blue;
            return;
        }
        const INT32 index = node->GetChildIndex(color);
        if (node->ChildArray[index].IsNull())
        {
            COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> child(
                new RASTER_IMAGE_QUANTIZATION_TREE_NODE());
            const RASTER_RGBA_UINT8_PIXEL &minimum = node->BoxMinimum;
            const RASTER_RGBA_UINT8_PIXEL &maximum = node->BoxMaximum;
            const RASTER_RGBA_UINT8_PIXEL &center = node->Center;
            // The centre value belongs to the lower half, matching the strict comparison in
            // GetChildIndex. A box of 0 to 255 has centre 127 and splits into 0 to 127 and 128 to
            // 255.
            const auto low = [&index](INT32 bit, UINT8 minimum_value, UINT8 center_value)
            { return (index & bit) != 0 ? UINT8(center_value + 1) : minimum_value; };
            const auto high = [&index](INT32 bit, UINT8 center_value, UINT8 maximum_value)
            { return (index & bit) != 0 ? maximum_value : center_value; };
            child->SetBox(RASTER_RGBA_UINT8_PIXEL(low(1, minimum.Red, center.Red),
                                                  low(2, minimum.Green, center.Green),
                                                  low(4, minimum.Blue, center.Blue), 0),
                          RASTER_RGBA_UINT8_PIXEL(high(1, center.Red, maximum.Red),
                                                  high(2, center.Green, maximum.Green),
                                                  high(4, center.Blue, maximum.Blue), 0));
            child->Parent = node;
            child->Depth = node->Depth + 1;
            node->ChildArray[index] = child;
        }
        node = node->ChildArray[index].Get();
    }
}

void RASTER_IMAGE_QUANTIZATION_TREE_NODE::Reduce(INT32 leaf_count)
{
    REAL32 threshold = 0.0f;
    while (GetLeafCount() > leaf_count)
    {
        // When a pass merged nothing and the smallest error is not above the threshold, another
        // pass would change nothing, so the loop must end here. A pass merges all branches within
        // the threshold, so the count may also drop below leaf_count.
        if (!Prune(threshold) && GetMinimumError() <= threshold)
            return;
        threshold = GetMinimumError();
    }
}

bool RASTER_IMAGE_QUANTIZATION_TREE_NODE::Prune(REAL32 threshold)
{
    bool it_has_merged = false;
    for (INT32 index = 0; index < CHILD_COUNT; ++index)
    {
        RASTER_IMAGE_QUANTIZATION_TREE_NODE *child = ChildArray[index].Get();
        if (child == nullptr)
            continue;
        // Only children are tested, so the node on which Prune is called is never merged away
        // itself. MergeAll must come before Absorb, which drops the child along with anything
        // still below it; the child pointer is not to be used afterwards.
        if (threshold >= child->Error)
        {
            child->MergeAll();
            Absorb(index);
            it_has_merged = true;
        }
        else if (child->Prune(threshold))
            it_has_merged = true;
    }
    return it_has_merged;
}

void RASTER_IMAGE_QUANTIZATION_TREE_NODE::MergeAll()
{
    for (INT32 index = 0; index < CHILD_COUNT; ++index)
    {
        if (ChildArray[index].IsNull())
            continue;
        // Working from the bottom up, each child has gathered its own branch before its sums move
        // here.
        ChildArray[index]->MergeAll();
        Absorb(index);
    }
}

void RASTER_IMAGE_QUANTIZATION_TREE_NODE::Absorb(INT32 child_index)
{
    const RASTER_IMAGE_QUANTIZATION_TREE_NODE &child = *ChildArray[child_index];
    // PassCount and Error are not added: Insert already counted these colours in this node on
    // their way down.
    OwnCount += child.OwnCount;
    RedSum += child.RedSum;
    GreenSum += child.GreenSum;
    BlueSum += child.BlueSum;
    ChildArray[child_index].Reset();
}

INT32 RASTER_IMAGE_QUANTIZATION_TREE_NODE::GetLeafCount() const
{
    INT32 count = OwnCount > 0 ? 1 : 0;
    for (const COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> &child : ChildArray)
    {
        if (!child.IsNull())
            count += child->GetLeafCount();
    }
    return count;
}

REAL32 RASTER_IMAGE_QUANTIZATION_TREE_NODE::GetMinimumError() const
{
    if (OwnCount > 0)
        return Error;
    // A branch without stored colours returns the largest REAL32, so it never wins the minimum.
    REAL32 minimum = std::numeric_limits<REAL32>::max();
    for (const COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> &child : ChildArray)
    {
        if (!child.IsNull())
            minimum = std::min(minimum, child->GetMinimumError());
    }
    return minimum;
}

void RASTER_IMAGE_QUANTIZATION_TREE_NODE::AssignPalette(
    PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL> &palette_array, INT32 &next_index)
{
    // Children are numbered before their parent, and next_index runs on through the whole tree.
    for (COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> &child : ChildArray)
    {
        if (!child.IsNull())
            child->AssignPalette(palette_array, next_index);
    }
    // Skipping nodes without own colours also avoids a division by zero. Leaves beyond the end of
    // the palette array keep their old index, -1 if none was assigned.
    if (OwnCount <= 0 || next_index >= palette_array.GetItemCount())
        return;
    // The average is truncated: reds 10 and 13 give 23 / 2 = 11.
    palette_array[next_index] = RASTER_RGBA_UINT8_PIXEL(UINT8(RedSum / OwnCount), UINT8(GreenSum / OwnCount),
                                                        UINT8(BlueSum / OwnCount), 255);
    PaletteIndex = next_index;
    ++next_index;
}

INT32 RASTER_IMAGE_QUANTIZATION_TREE_NODE::FindPaletteIndex(const RASTER_RGBA_UINT8_PIXEL &color) const
{
    const RASTER_IMAGE_QUANTIZATION_TREE_NODE *node = this;
    while (true)
    {
        const RASTER_IMAGE_QUANTIZATION_TREE_NODE *child = node->ChildArray[node->GetChildIndex(color)].Get();
        // Merged branches have no child left, so the walk stops at the node that absorbed them. A
        // colour that was never inserted can stop at a node without a palette entry and get -1.
        if (child == nullptr)
            return node->PaletteIndex;
        node = child;
    }
}

INT32 RASTER_IMAGE_QUANTIZATION_TREE_NODE::GetChildIndex(const RASTER_RGBA_UINT8_PIXEL &color) const
{
    // Each channel sets one bit: with a centre of 127 in all three, (200, 50, 128) gives 1 + 0 + 4
    // = 5.
    return (color.Red > Center.Red ? 1 : 0) + (color.Green > Center.Green ? 2 : 0) +
           (color.Blue > Center.Blue ? 4 : 0);
}

void RASTER_IMAGE_QUANTIZATION_TREE_NODE::SetBox(const RASTER_RGBA_UINT8_PIXEL &minimum,
                                                 const RASTER_RGBA_UINT8_PIXEL &maximum)
{
    BoxMinimum = minimum;
    BoxMaximum = maximum;
    // The sums are made as int, so 128 + 255 does not wrap and gives a centre of 191.
    Center = RASTER_RGBA_UINT8_PIXEL(
        UINT8((minimum.Red + maximum.Red) / 2), UINT8((minimum.Green + maximum.Green) / 2),
        UINT8((minimum.Blue + maximum.Blue) / 2), UINT8((minimum.Alpha + maximum.Alpha) / 2));
}

INT32 RASTER_IMAGE_QUANTIZATION_TREE_NODE::GetMaximumDepth()
{
    return MaximumDepth;
}

void RASTER_IMAGE_QUANTIZATION_TREE_NODE::SetMaximumDepth(INT32 depth)
{
    MaximumDepth = depth;
}
