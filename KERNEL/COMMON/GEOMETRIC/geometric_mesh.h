#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh_query.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_static_triangle_box_tree.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// Static triangle geometry for ray and segment queries: shared point and triangle tables and a
// box tree over the triangles with one triangle per leaf. Triangles are named by their position
// in the triangle table; NO_INDEX names none. A nonzero flag makes the triangle test one-sided.
// Hits behind a ray's origin or before a segment's start are never reported, nor hits beyond a
// segment's end; a mesh without points, triangles or tree reports no hit and leaves the outputs
// untouched.
class GEOMETRIC_MESH : public META_OBJECT
{
public:
    COUNTED_REF_TO_<MATH_POINT_ARRAY> PointTable;
    COUNTED_REF_TO_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY> TriangleTable;
    COUNTED_REF_TO_<GEOMETRIC_STATIC_TRIANGLE_BOX_TREE> BoxTree;

    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_MESH();
    // A copy, sharing the tables and the tree; the first object of the class checks its virtual
    // table.
    GEOMETRIC_MESH(const GEOMETRIC_MESH &other);
    GEOMETRIC_MESH &operator=(const GEOMETRIC_MESH &) = default;

    // Releases the tree, then the triangle table, then the point table.
    ~GEOMETRIC_MESH() override;

    // Releases the tree and the tables, takes the two tables and builds the tree; true. A
    // triangle naming a point outside the point table raises a PRIMITIVE_DATA_ERROR, leaves the
    // mesh as it was and answers false.
    virtual bool Build(MATH_POINT_ARRAY *point_table, GEOMETRIC_INDEXED_TRIANGLE_ARRAY *triangle_table);
    // Builds a new tree over the tables; false, with no tree, when there is no triangle.
    virtual bool BuildBoxTree();

    // Appends every triangle the ray's line hits, wherever along it; true when the array holds
    // at least one entry afterwards, entries already in it included.
    bool FindRayHits(PRIMITIVE_INDEX_ARRAY &index_array, const GEOMETRIC_RAY &ray, INT32 flag) const;
    // Returns the triangle hit first along the ray with its distance and u, v, or NO_INDEX.
    INT32 FindNearestRayHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_RAY &ray,
                            INT32 flag) const;
    // Returns the triangle hit last along the ray with its distance and u, v, or NO_INDEX.
    INT32 FindFarthestRayHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_RAY &ray,
                             INT32 flag) const;
    // Returns the first triangle found that the ray hits, or NO_INDEX.
    INT32 HasRayHit(const GEOMETRIC_RAY &ray, INT32 flag) const;
    // Returns the first triangle found that the segment hits, or NO_INDEX.
    INT32 HasSegmentHit(const GEOMETRIC_SEGMENT &segment, INT32 flag) const;
    // Returns the segment's hit nearest its start with the distance in world units and u, v, or
    // NO_INDEX.
    INT32 FindNearestSegmentHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_SEGMENT &segment,
                                INT32 flag) const;
    // Returns the segment's hit nearest its end with the distance in world units and u, v, or
    // NO_INDEX.
    INT32 FindFarthestSegmentHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_SEGMENT &segment,
                                 INT32 flag) const;
    // Hands every hit of the segment to the listener, in tree order, until it answers false;
    // true when at least one hit was handed over.
    bool VisitSegmentHits(GEOMETRIC_MESH_HIT_LISTENER &listener, const GEOMETRIC_SEGMENT &segment,
                          INT32 flag) const;

private:
    // Tells whether the mesh has points, triangles and a tree.
    bool CanBeQueried() const;
    // Runs the walk of the query from the root and returns its best triangle.
    INT32 RunQuery(GEOMETRIC_MESH_QUERY &query) const;
    // The walk below one node.
    void WalkNode(GEOMETRIC_MESH_QUERY &query, INT32 node_index) const;

public:
    META_DECLARE_CLASS()
};
