#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"

// A welded triangle mesh for collisions, built from a triangle soup.
class GEOMETRIC_COLLISION_MESH : public META_OBJECT
{
public:
    GEOMETRIC_TRIANGLE_MESH TriangleMesh;

    // Sets the triangle mesh to a copy of the points and the three indices of every triangle in
    // order, then welds its points; true.
    virtual bool Build(const MATH_POINT_ARRAY &point_table,
                       const GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangle_table);
};
