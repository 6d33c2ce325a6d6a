#pragma once

#include "WORLD/COMMON/VIRTUAL/virtual_mark.h"

// A mark drawn as a grid of square cells, with the "grid" model.
class VIRTUAL_GRID : public VIRTUAL_MARK
{
public:
    REAL32 Width;
    REAL32 Depth;
    // The side of a cell.
    REAL32 Spacing;

    // 10 by 10 with cells of 2.5, representation name "grid".
    VIRTUAL_GRID();

    // Tells whether the point, carried into the grid's drawn frame, lies within the half sizes
    // brought to whole cells across and the half height up and down.
    bool Contains(const MATH_VECTOR_3 &point, REAL32 half_height) const;

    META_DECLARE_CLASS()
    // Adds Width, Depth and Spacing.
    static void RegisterMetaMembers(META_TYPE &type);
};
