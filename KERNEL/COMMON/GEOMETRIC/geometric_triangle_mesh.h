#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

// A point table and a flat vertex index table, three 0-based point numbers per triangle.
class GEOMETRIC_TRIANGLE_MESH : public META_OBJECT
{
public:
    MATH_POINT_ARRAY PointTable;
    PRIMITIVE_INDEX_ARRAY VertexIndexTable;

    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_TRIANGLE_MESH();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_TRIANGLE_MESH(const GEOMETRIC_TRIANGLE_MESH &other);
    GEOMETRIC_TRIANGLE_MESH &operator=(const GEOMETRIC_TRIANGLE_MESH &) = default;

    // box = the box of all points; without points it stays the empty box.
    void GetBoundingBox(GEOMETRIC_BOX &box) const;
    // Lists the points and the vertex indices through LogFormat.
    void Log() const;
    // Merges points whose coordinates compare equal, keeping first occurrences in their order,
    // and renumbers the vertex indices; an index outside the point table is left as it is.
    void WeldPoints();

    // Reads an ".ase" file (with the node name) or an ".obj" file, the ending compared without
    // regard to case; another ending leaves the mesh unchanged. Returns whether a file was read.
    bool Import(const PRIMITIVE_TEXT &path, REAL32 scale, const PRIMITIVE_TEXT &node_name);
    // Replaces both tables with what an ".ase" file holds; a file that cannot be read leaves
    // both tables empty and answers false, a face naming a missing point as SetFromAseText.
    bool ReadAseFile(const PRIMITIVE_TEXT &path, REAL32 scale, const PRIMITIVE_TEXT &node_name);
    // Replaces both tables with what an ".obj" file holds; a file that cannot be read leaves
    // both tables empty and answers false, a face naming a missing point as SetFromObjText.
    bool ReadObjFile(const PRIMITIVE_TEXT &path, REAL32 scale);
    // Replaces both tables with the points and faces of the text of an ".ase" file: points are
    // scaled and turned from (x, y, z) to (x, z, -y), faces A, B, C are stored as B, C, A; with a
    // node name only the lines of the node whose "*NODE_NAME" line names it exactly are read.
    // A face naming a point the tables would not hold raises a PRIMITIVE_DATA_ERROR naming the
    // file path (when given) and the line, leaves the mesh as it was and answers false.
    bool SetFromAseText(const PRIMITIVE_TEXT &text, REAL32 scale, const PRIMITIVE_TEXT &node_name,
                        const PRIMITIVE_TEXT &file_path = PRIMITIVE_TEXT());
    // Replaces both tables with the scaled vertices and the faces, as fans around their first
    // vertex, of the text of an ".obj" file; faces of fewer than 3 vertices are skipped. A face
    // naming a vertex that does not exist (relative numbers included) raises a
    // PRIMITIVE_DATA_ERROR naming the file path (when given) and the line, leaves the mesh as it
    // was and answers false.
    bool SetFromObjText(const PRIMITIVE_TEXT &text, REAL32 scale,
                        const PRIMITIVE_TEXT &file_path = PRIMITIVE_TEXT());

    META_DECLARE_CLASS()
};

// text = the whole text of the file at the path; false, with an empty text, when it cannot be
// read. The mesh import reads its files through this one call.
bool ReadMeshTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path);
