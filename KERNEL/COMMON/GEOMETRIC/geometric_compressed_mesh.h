#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_static_triangle_box_tree.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh_query.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

#include <cstddef>

class GEOMETRIC_TRIANGLE_MESH;

// One triangle found by GEOMETRIC_COMPRESSED_MESH::GetTrianglesInBox, 76 bytes: its three decoded
// corners and the record's own position in its table. The other bytes are the caller's.
class GEOMETRIC_BOX_TRIANGLE_RECORD
{
public:
    // A corner and the word after it, which is the caller's.
    struct CORNER
    {
        MATH_VECTOR_3 Point;
        UINT32 CallerWord;
    };

    CORNER CornerTable[3];
    UINT8 CallerByteTable[20];
    INT32 Position;
    UINT32 CallerWord;
};

static_assert(sizeof(GEOMETRIC_BOX_TRIANGLE_RECORD) == 76);
static_assert(offsetof(GEOMETRIC_BOX_TRIANGLE_RECORD, CornerTable[1]) == 16);
static_assert(offsetof(GEOMETRIC_BOX_TRIANGLE_RECORD, CornerTable[2]) == 32);
static_assert(offsetof(GEOMETRIC_BOX_TRIANGLE_RECORD, Position) == 68);

// Static triangle geometry in small form: points stored as 16-bit integers q standing for
// q·(1 / UpscaleValue) + PointTableCenter, 16-bit vertex numbers, and a compressed box tree over
// the triangles. Triangles are named by their position in the triangle table; NO_INDEX names
// none. A nonzero flag makes the triangle test one-sided. Hits behind a ray's origin or before a
// segment's start are never reported, nor hits beyond a segment's end; a mesh without points,
// triangles or tree reports no hit and leaves the outputs untouched.
class GEOMETRIC_COMPRESSED_MESH : public META_OBJECT
{
public:
    COUNTED_REF_TO_<MATH_COMPRESSED_VECTOR_3_ARRAY> PointTable;
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY> TriangleTable;
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE> BoxTree;
    MATH_VECTOR_3 PointTableCenter;
    REAL32 UpscaleValue;

    // No tables, no tree, centre at the origin, scale 1.
    GEOMETRIC_COMPRESSED_MESH();
    // A copy, sharing the tables and the tree; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_MESH(const GEOMETRIC_COMPRESSED_MESH &other);
    GEOMETRIC_COMPRESSED_MESH &operator=(const GEOMETRIC_COMPRESSED_MESH &) = default;
    // Releases the tree, then the triangle table, then the point table.
    ~GEOMETRIC_COMPRESSED_MESH() override;

    // Replaces the tables with the points compressed around the middle of their box at the given
    // scale (floor((p - centre)·scale), low 16 bits: the caller keeps |p - centre|·scale within
    // 32767) and the triangles' vertex numbers cut to their low 16 bits, then builds the tree.
    // The last argument is ignored. True.
    virtual bool Build(const MATH_POINT_ARRAY &point_table,
                       const GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangle_table, REAL32 upscale_value,
                       INT32 ignored_argument = 0);
    // Builds a new tree over the tables; false, with no tree, when there is no triangle, more than
    // 32768, or a triangle naming a point the table does not hold.
    virtual bool BuildBoxTree();
    // Replaces the tables with the triangle mesh's, at the scale that maps the largest half
    // extent to 32767 (1 when all points coincide), three vertex numbers per triangle, then builds
    // the tree; a mesh without points leaves this one empty.
    void BuildFromTriangleMesh(const GEOMETRIC_TRIANGLE_MESH &triangle_mesh);

    // Replaces the triangle mesh's tables with the decoded points and the vertex numbers.
    void GetTriangleMesh(GEOMETRIC_TRIANGLE_MESH &triangle_mesh) const;
    // Writes the decoded points at positions point_base.. of the triangle mesh's point table and
    // the triangles, their numbers reversed (i2, i1, i0) and offset by point_base, at triangle
    // positions triangle_base..; tables too small are grown. Both bases then advance by this
    // mesh's point and triangle counts.
    void AppendToTriangleMesh(GEOMETRIC_TRIANGLE_MESH &triangle_mesh, INT32 &point_base,
                              INT32 &triangle_base) const;
    // Returns the decoded point.
    MATH_VECTOR_3 GetPoint(INT32 point_index) const;

    // Appends every triangle the ray's line hits, wherever along it; true when the array holds at
    // least one entry afterwards, entries already in it included.
    bool FindRayHits(PRIMITIVE_INDEX_ARRAY &index_array, const GEOMETRIC_RAY &ray, INT32 flag) const;
    // Returns the triangle hit first along the ray with its distance and u, v, or NO_INDEX.
    INT32 FindNearestRayHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_RAY &ray,
                            INT32 flag) const;
    // Returns the first triangle found that the ray hits, or NO_INDEX.
    INT32 HasRayHit(const GEOMETRIC_RAY &ray, INT32 flag) const;
    // Returns the first triangle found that the segment hits, or NO_INDEX.
    INT32 HasSegmentHit(const GEOMETRIC_SEGMENT &segment, INT32 flag) const;
    // Returns the segment's hit nearest its start with the distance in world units and u, v, or
    // NO_INDEX.
    INT32 FindNearestSegmentHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_SEGMENT &segment,
                                INT32 flag) const;
    // Writes one record per triangle whose leaf box overlaps the box (touching counts) at
    // positions 0.. of the table, growing it when needed; items past them are left as they are.
    // Returns the number written.
    INT32 GetTrianglesInBox(PRIMITIVE_PLAIN_ARRAY_OF_<GEOMETRIC_BOX_TRIANGLE_RECORD> &record_table,
                            const GEOMETRIC_BOX &box) const;
    // Appends the three decoded corners of each triangle whose leaf box overlaps the box to the
    // point array; returns the number of triangles.
    INT32 AddTrianglesInBox(MATH_POINT_ARRAY &point_array, const GEOMETRIC_BOX &box) const;

private:
    // Drops the tree and the tables.
    void Clear();
    // Tells whether the mesh has points, triangles and a tree.
    bool CanBeQueried() const;
    // Tests the triangle against the query.
    void TestTriangle(GEOMETRIC_MESH_QUERY &query, INT32 triangle_index) const;
    // The ray and segment walk below one node whose box is node_box.
    void WalkNode(GEOMETRIC_MESH_QUERY &query, INT32 node_index, const GEOMETRIC_BOX &node_box) const;
    // The box walk below one node: hands each triangle of an overlapping leaf to the emitter.
    template <typename EMITTER>
    void WalkBox(const GEOMETRIC_BOX &box, INT32 node_index, const GEOMETRIC_BOX &node_box,
                 EMITTER &emitter) const;

public:
    META_DECLARE_CLASS()
};
