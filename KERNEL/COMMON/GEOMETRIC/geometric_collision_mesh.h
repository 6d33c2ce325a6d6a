#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"

// A welded triangle mesh for collisions, built from a triangle soup, with the property set of
// its material.
class GEOMETRIC_COLLISION_MESH : public META_OBJECT
{
public:
    GEOMETRIC_TRIANGLE_MESH TriangleMesh;
    PRIMITIVE_PROPERTY_SET Material;

    // No triangle, the empty material.
    GEOMETRIC_COLLISION_MESH();
    GEOMETRIC_COLLISION_MESH(const GEOMETRIC_COLLISION_MESH &other);
    GEOMETRIC_COLLISION_MESH &operator=(const GEOMETRIC_COLLISION_MESH &) = default;

    // Sets the triangle mesh to a copy of the points and the three indices of every triangle in
    // order, welds its points and takes the material; true.
    virtual bool Build(const MATH_POINT_ARRAY &point_table,
                       const GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangle_table,
                       const PRIMITIVE_PROPERTY_SET &material);

    META_DECLARE_CLASS()
};
