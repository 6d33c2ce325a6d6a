#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"

// A receiver of the triangle soup that a hierarchy's meshes make.
class GRAPHIC_TRIANGLE_CONSUMER
{
public:
    virtual ~GRAPHIC_TRIANGLE_CONSUMER() = default;

    // Receives the vertices and the triangles that index them.
    virtual void ReceiveTriangles(const MATH_POINT_ARRAY &vertices,
                                  const GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangles) = 0;
};
