#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

class GEOMETRIC_RAY;
class GEOMETRIC_SEGMENT;

// Receives the hits of a mesh's segment visit.
class GEOMETRIC_MESH_HIT_LISTENER
{
public:
    virtual ~GEOMETRIC_MESH_HIT_LISTENER() = default;
    // Takes one hit: the triangle, its distance from the segment's start and its barycentric
    // u, v; answers false to stop the visit.
    virtual bool OnHit(INT32 triangle_index, REAL32 distance, REAL32 u, REAL32 v) = 0;
};

// What a mesh query keeps of its hits.
enum GEOMETRIC_MESH_QUERY_KIND
{
    GEOMETRIC_MESH_QUERY_KIND_Nearest,
    GEOMETRIC_MESH_QUERY_KIND_Farthest,
    GEOMETRIC_MESH_QUERY_KIND_Any,
    GEOMETRIC_MESH_QUERY_KIND_ForEach
};

// The record of one ray or segment query of a mesh: the ray (a segment is its start and unit
// direction), what the box tests need precomputed, and the best hit so far. Hits behind the
// origin, or beyond a segment's end, are never taken.
class GEOMETRIC_MESH_QUERY
{
public:
    GEOMETRIC_MESH_QUERY_KIND Kind;
    bool ItCullsBackFaces;
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 Direction;
    MATH_VECTOR_3 AbsoluteDirection;
    bool ItIsSegment = false;
    MATH_VECTOR_3 HalfVector;
    MATH_VECTOR_3 AbsoluteHalfVector;
    MATH_VECTOR_3 Midpoint;
    REAL32 Length = 0.0f;
    REAL32 BestDistance;
    REAL32 BestU = 0.0f;
    REAL32 BestV = 0.0f;
    INT32 BestTriangle = NO_INDEX;
    GEOMETRIC_MESH_HIT_LISTENER *Listener = nullptr;
    bool ItHasFound = false;
    bool ItIsStopped = false;

    // A ray query; a nonzero flag makes the triangle test one-sided.
    GEOMETRIC_MESH_QUERY(GEOMETRIC_MESH_QUERY_KIND kind, INT32 flag, const GEOMETRIC_RAY &ray);
    // A segment query; distances are world lengths from the segment's start.
    GEOMETRIC_MESH_QUERY(GEOMETRIC_MESH_QUERY_KIND kind, INT32 flag, const GEOMETRIC_SEGMENT &segment);

    // Tells whether the ray or the segment meets the box, by separating axes.
    bool MeetsBox(const GEOMETRIC_BOX &box) const;
    // Runs the triangle test on the corners and judges a hit by the query's kind.
    void TestTriangle(INT32 triangle_index, const MATH_VECTOR_3 &corner_a, const MATH_VECTOR_3 &corner_b,
                      const MATH_VECTOR_3 &corner_c);
    // Judges one hit of the triangle test by the query's kind.
    void TakeHit(INT32 triangle_index, REAL32 distance, REAL32 u, REAL32 v);
    // Copies the best hit to the outputs when there is one; returns the best triangle.
    INT32 GetBestHit(REAL32 &distance, REAL32 &u, REAL32 &v) const;
};
