/*
 * Folds the positions of a vertex list into one axis-aligned box, component by component, in one
 * pass.
 */
#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"

#include <algorithm>
#include <vector>

// The box around the places of the vertices (any vertex with a `Position`); not empty.
template <class VERTEX> GEOMETRIC_BOX GetVerticesBoundingBox(const std::vector<VERTEX> &vertices)
{
    // Starting from a real vertex rather than zero matters: X values 5 and 7 give 5 to 7, not 0 to
    // 7.
    MATH_VECTOR_3 minimum = vertices.front().Position;
    MATH_VECTOR_3 maximum = minimum;
    for (const VERTEX &vertex : vertices)
    {
        minimum =
            MATH_VECTOR_3(std::min(minimum.X, vertex.Position.X), std::min(minimum.Y, vertex.Position.Y),
                          std::min(minimum.Z, vertex.Position.Z));
        maximum =
            MATH_VECTOR_3(std::max(maximum.X, vertex.Position.X), std::max(maximum.Y, vertex.Position.Y),
                          std::max(maximum.Z, vertex.Position.Z));
    }
    return GEOMETRIC_BOX(minimum, maximum);
}
