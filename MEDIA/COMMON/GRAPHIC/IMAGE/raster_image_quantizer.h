#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_quantization_tree_node.h"

class RASTER_IMAGE;

// Reduces a true-colour image to a palette of at most a requested number of colours, through
// an octree pruned by least error first, and maps its pixels to palette indices.
class RASTER_IMAGE_QUANTIZER
{
public:
    // Builds the tree from every pixel, row by row, reduces it to at most the colour count
    // leaves and fills the palette: colour count entries, (0, 0, 0, 255) past the leaves, in
    // post-order. A colour count outside 1 to 256 raises "bad colour count" and changes nothing.
    void Quantize(const RASTER_IMAGE &image, INT32 color_count);
    // Writes each pixel's palette index at x + y x width of the index array, which must hold
    // width x height bytes; 0 for a colour whose path ends without an index.
    void MapPixels(const RASTER_IMAGE &image, PRIMITIVE_UINT8_ARRAY &index_array) const;

    // The largest palette an index byte can address.
    static constexpr INT32 LARGEST_COLOR_COUNT = 256;

    COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> Root;
    PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL> PaletteArray;
};
