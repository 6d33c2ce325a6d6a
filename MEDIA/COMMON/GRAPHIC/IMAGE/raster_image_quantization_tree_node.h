#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

// A node of the colour quantiser's octree: a colour box halved per level on red, green and
// blue, the colours inserted through it and the squared distances of them from its centre,
// and the colours it holds itself when it is a leaf of the palette.
class RASTER_IMAGE_QUANTIZATION_TREE_NODE : public META_COUNTED_OBJECT
{
public:
    static constexpr INT32 CHILD_COUNT = 8;

    // No colour, no child, no parent, depth 0, palette index -1.
    RASTER_IMAGE_QUANTIZATION_TREE_NODE();

    // Counts the colour through this node and down to the node at the maximum depth, which
    // holds it; missing children are made with their half boxes on the way.
    void Insert(const RASTER_RGBA_UINT8_PIXEL &color);
    // Prunes with a rising threshold until at most the leaf count leaves remain, or a pass
    // changes nothing.
    void Reduce(INT32 leaf_count);
    // Merges into this node every child whose error is within the threshold, with its subtree;
    // prunes the other children. Returns whether any child was merged.
    bool Prune(REAL32 threshold);
    // Merges every child's subtree into this node: own counts and colour sums move up.
    void MergeAll();
    // The leaves below and at this node: nodes holding colours of their own.
    INT32 GetLeafCount() const;
    // A leaf's own error; otherwise the smallest of the children's, or the largest real when
    // there is no child.
    REAL32 GetMinimumError() const;
    // Gives the leaves, children first in slot order, the palette entries from the next index
    // on: their average colour with alpha 255.
    void AssignPalette(PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL> &palette_array, INT32 &next_index);
    // The palette index of the deepest node the colour's path reaches; -1 when it has none.
    INT32 FindPaletteIndex(const RASTER_RGBA_UINT8_PIXEL &color) const;
    // The slot of the child whose box holds the colour: (red > centre) + 2 (green > centre)
    // + 4 (blue > centre).
    INT32 GetChildIndex(const RASTER_RGBA_UINT8_PIXEL &color) const;
    // Sets the box, the centre being its middle.
    void SetBox(const RASTER_RGBA_UINT8_PIXEL &minimum, const RASTER_RGBA_UINT8_PIXEL &maximum);

    // The depth at which colours stay: 8, where a box is one value wide.
    static INT32 GetMaximumDepth();
    // Sets the depth at which colours stay.
    static void SetMaximumDepth(INT32 depth);

    INT32 PassCount;
    INT32 OwnCount;
    INT64 RedSum;
    INT64 GreenSum;
    INT64 BlueSum;
    REAL32 Error;
    COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> ChildArray[CHILD_COUNT];
    COUNTED_LINK_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> Parent;
    RASTER_RGBA_UINT8_PIXEL BoxMinimum;
    RASTER_RGBA_UINT8_PIXEL BoxMaximum;
    RASTER_RGBA_UINT8_PIXEL Center;
    INT32 Depth;
    INT32 PaletteIndex;

    META_DECLARE_NAMED_CLASS("RASTER_IMAGE_QUANTIZATION_TREE_NODE",
                             INT32(sizeof(RASTER_IMAGE_QUANTIZATION_TREE_NODE)))

private:
    // Adds the child's own count and colour sums to this node's and drops the child.
    void Absorb(INT32 child_index);
};
