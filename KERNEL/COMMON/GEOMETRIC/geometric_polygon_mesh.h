#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

class GEOMETRIC_TRIANGLE_MESH;

// A point table and an index table listing each face as its point numbers followed by -1.
// Copies and assignments copy both tables.
class GEOMETRIC_POLYGON_MESH : public META_OBJECT
{
public:
    MATH_POINT_ARRAY PointTable;
    PRIMITIVE_INDEX_ARRAY VertexIndexTable;

    // box = the box of all points; without points it stays the empty box.
    void GetBoundingBox(GEOMETRIC_BOX &box) const;
    // Lists the points and the vertex indices through LogFormat.
    void Log() const;
    // Reads the file as GEOMETRIC_TRIANGLE_MESH::Import does and keeps its triangles as faces;
    // another ending leaves the mesh unchanged. Returns whether a file was read.
    bool Import(const PRIMITIVE_TEXT &path, REAL32 scale, const PRIMITIVE_TEXT &node_name);
    // Sets the point table to a copy of the mesh's points and the index table to each triangle's
    // three point numbers followed by -1.
    void SetFromTriangleMesh(const GEOMETRIC_TRIANGLE_MESH &triangle_mesh);

    META_DECLARE_CLASS()
};
