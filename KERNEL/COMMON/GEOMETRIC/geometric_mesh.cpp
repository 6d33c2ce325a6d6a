#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"

#include <cmath>
#include <initializer_list>

namespace
{
MATH_VECTOR_3 GetAbsolute(const MATH_VECTOR_3 &vector)
{
    return {std::fabs(vector.X), std::fabs(vector.Y), std::fabs(vector.Z)};
}

enum QUERY_KIND
{
    QUERY_KIND_Nearest,
    QUERY_KIND_Farthest,
    QUERY_KIND_Any,
    QUERY_KIND_ForEach
};
} // namespace

// The record of one ray or segment query: the ray (a segment is its start and unit direction),
// what the box tests need precomputed, and the best hit so far.
struct GEOMETRIC_MESH::QUERY
{
    QUERY_KIND Kind;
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

    QUERY(QUERY_KIND kind, INT32 flag, const GEOMETRIC_RAY &ray)
        : Kind(kind), ItCullsBackFaces(flag != 0), Origin(ray.Origin), Direction(ray.Axis),
          AbsoluteDirection(GetAbsolute(ray.Axis)), BestDistance(GetFirstBestDistance(kind))
    {
    }
    QUERY(QUERY_KIND kind, INT32 flag, const GEOMETRIC_SEGMENT &segment)
        : Kind(kind), ItCullsBackFaces(flag != 0), Origin(segment.Origin), ItIsSegment(true),
          HalfVector((segment.Target - segment.Origin) * 0.5f), AbsoluteHalfVector(GetAbsolute(HalfVector)),
          Midpoint((segment.Origin + segment.Target) * 0.5f),
          Length((segment.Target - segment.Origin).GetLength()), BestDistance(GetFirstBestDistance(kind))
    {
        Direction.SetNormalizedDifference(segment.Origin, segment.Target);
        AbsoluteDirection = GetAbsolute(Direction);
    }

    static REAL32 GetFirstBestDistance(QUERY_KIND kind)
    {
        return kind == QUERY_KIND_Farthest ? -3.4028235e38f : 3.4028235e38f;
    }

    // The separating-axis test of the ray or the segment against the box.
    bool MeetsBox(const GEOMETRIC_BOX &box) const
    {
        const MATH_VECTOR_3 center = (box.Minimum + box.Maximum) * 0.5f;
        const MATH_VECTOR_3 h = box.Maximum - center;
        if (ItIsSegment)
        {
            const MATH_VECTOR_3 &w = HalfVector;
            const MATH_VECTOR_3 &a = AbsoluteHalfVector;
            const MATH_VECTOR_3 m = Midpoint - center;
            for (INT32 axis = 0; axis < 3; ++axis)
                if (std::fabs(m[axis]) > a[axis] + h[axis])
                    return false;
            return std::fabs(w.Y * m.Z - m.Y * w.Z) <= a.Y * h.Z + h.Y * a.Z &&
                   std::fabs(m.X * w.Z - w.X * m.Z) <= a.X * h.Z + h.X * a.Z &&
                   std::fabs(w.X * m.Y - m.X * w.Y) <= a.X * h.Y + h.X * a.Y;
        }
        const MATH_VECTOR_3 &d = Direction;
        const MATH_VECTOR_3 &a = AbsoluteDirection;
        const MATH_VECTOR_3 m = Origin - center;
        for (INT32 axis = 0; axis < 3; ++axis)
            if (std::fabs(m[axis]) > h[axis] && m[axis] * d[axis] >= 0.0f)
                return false;
        return std::fabs(m.Z * d.Y - m.Y * d.Z) <= h.Z * a.Y + h.Y * a.Z &&
               std::fabs(m.X * d.Z - m.Z * d.X) <= h.Z * a.X + h.X * a.Z &&
               std::fabs(m.Y * d.X - m.X * d.Y) <= h.Y * a.X + h.X * a.Y;
    }

    // Judges one hit of the triangle test.
    void TakeHit(INT32 triangle_index, REAL32 distance, REAL32 u, REAL32 v)
    {
        // Behind the origin, or beyond a segment's end, is no hit.
        if (distance < 0.0f || (ItIsSegment && distance > Length))
            return;
        switch (Kind)
        {
        case QUERY_KIND_Nearest:
            if (!(distance < BestDistance))
                return;
            break;
        case QUERY_KIND_Farthest:
            if (!(distance > BestDistance))
                return;
            break;
        case QUERY_KIND_Any:
            ItIsStopped = true;
            break;
        case QUERY_KIND_ForEach:
            ItHasFound = true;
            if (!Listener->OnHit(triangle_index, distance, u, v))
                ItIsStopped = true;
            return;
        }
        BestDistance = distance;
        BestU = u;
        BestV = v;
        BestTriangle = triangle_index;
    }
};

GEOMETRIC_MESH::~GEOMETRIC_MESH()
{
    BoxTree.Reset();
    TriangleTable.Reset();
    PointTable.Reset();
}

bool GEOMETRIC_MESH::Build(MATH_POINT_ARRAY *point_table, GEOMETRIC_INDEXED_TRIANGLE_ARRAY *triangle_table)
{
    BoxTree.Reset();
    TriangleTable.Reset();
    PointTable.Reset();
    PointTable = point_table;
    TriangleTable = triangle_table;
    BuildBoxTree();
    return true;
}

bool GEOMETRIC_MESH::BuildBoxTree()
{
    GEOMETRIC_STATIC_TRIANGLE_BOX_TREE *box_tree = new GEOMETRIC_STATIC_TRIANGLE_BOX_TREE;
    BoxTree = box_tree;
    box_tree->MaximumLeafPrimitiveCount = 1;
    box_tree->PointTable = PointTable;
    box_tree->TriangleTable = TriangleTable;
    box_tree->BuildFlags |=
        GEOMETRIC_STATIC_BOX_TREE_FLAG_HalveWhenOneSided | GEOMETRIC_STATIC_BOX_TREE_FLAG_MeshBuilt;
    if (!box_tree->Build())
    {
        BoxTree.Reset();
        return false;
    }
    return true;
}

bool GEOMETRIC_MESH::FindRayHits(PRIMITIVE_INDEX_ARRAY &index_array, const GEOMETRIC_RAY &ray,
                                 INT32 flag) const
{
    if (!CanBeQueried())
        return false;
    PRIMITIVE_INDEX_ARRAY candidate_array;
    BoxTree->CollectRay(candidate_array, 0, ray);
    for (INT32 position = 0; position < candidate_array.GetItemCount(); ++position)
    {
        const GEOMETRIC_INDEXED_TRIANGLE &triangle = (*TriangleTable)[candidate_array[position]];
        const MATH_POINT_ARRAY &point_table = *PointTable;
        REAL32 distance, u, v;
        if (IntersectRayTriangle(distance, u, v, ray.Origin, ray.Axis,
                                 point_table[triangle.VertexIndexTable[0]],
                                 point_table[triangle.VertexIndexTable[1]],
                                 point_table[triangle.VertexIndexTable[2]], flag != 0))
            index_array.AppendItem(candidate_array[position]);
    }
    return index_array.GetItemCount() > 0;
}

INT32 GEOMETRIC_MESH::FindNearestRayHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_RAY &ray,
                                        INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    QUERY query(QUERY_KIND_Nearest, flag, ray);
    const INT32 triangle_index = RunQuery(query);
    if (triangle_index != NO_INDEX)
    {
        distance = query.BestDistance;
        u = query.BestU;
        v = query.BestV;
    }
    return triangle_index;
}

INT32 GEOMETRIC_MESH::FindFarthestRayHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_RAY &ray,
                                         INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    QUERY query(QUERY_KIND_Farthest, flag, ray);
    const INT32 triangle_index = RunQuery(query);
    if (triangle_index != NO_INDEX)
    {
        distance = query.BestDistance;
        u = query.BestU;
        v = query.BestV;
    }
    return triangle_index;
}

INT32 GEOMETRIC_MESH::HasRayHit(const GEOMETRIC_RAY &ray, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    QUERY query(QUERY_KIND_Any, flag, ray);
    return RunQuery(query);
}

INT32 GEOMETRIC_MESH::HasSegmentHit(const GEOMETRIC_SEGMENT &segment, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    QUERY query(QUERY_KIND_Any, flag, segment);
    return RunQuery(query);
}

INT32 GEOMETRIC_MESH::FindNearestSegmentHit(REAL32 &distance, REAL32 &u, REAL32 &v,
                                            const GEOMETRIC_SEGMENT &segment, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    QUERY query(QUERY_KIND_Nearest, flag, segment);
    const INT32 triangle_index = RunQuery(query);
    if (triangle_index != NO_INDEX)
    {
        distance = query.BestDistance;
        u = query.BestU;
        v = query.BestV;
    }
    return triangle_index;
}

INT32 GEOMETRIC_MESH::FindFarthestSegmentHit(REAL32 &distance, REAL32 &u, REAL32 &v,
                                             const GEOMETRIC_SEGMENT &segment, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    QUERY query(QUERY_KIND_Farthest, flag, segment);
    const INT32 triangle_index = RunQuery(query);
    if (triangle_index != NO_INDEX)
    {
        distance = query.BestDistance;
        u = query.BestU;
        v = query.BestV;
    }
    return triangle_index;
}

bool GEOMETRIC_MESH::VisitSegmentHits(GEOMETRIC_MESH_HIT_LISTENER &listener, const GEOMETRIC_SEGMENT &segment,
                                      INT32 flag) const
{
    if (!CanBeQueried())
        return false;
    QUERY query(QUERY_KIND_ForEach, flag, segment);
    query.Listener = &listener;
    RunQuery(query);
    return query.ItHasFound;
}

bool GEOMETRIC_MESH::CanBeQueried() const
{
    return !PointTable.IsNull() && !TriangleTable.IsNull() && !BoxTree.IsNull() && !PointTable->IsEmpty() &&
           !TriangleTable->IsEmpty() && BoxTree->NodeCount > 0;
}

INT32 GEOMETRIC_MESH::RunQuery(QUERY &query) const
{
    WalkNode(query, 0);
    return query.BestTriangle;
}

void GEOMETRIC_MESH::WalkNode(QUERY &query, INT32 node_index) const
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = BoxTree->NodeTable[node_index];
    if (query.ItIsStopped || !query.MeetsBox(node.BoundingVolume))
        return;
    if (!node.IsLeaf())
    {
        for (const INT32 child_index : {node.PositiveChildNodeIndex, node.NegativeChildNodeIndex})
            if (child_index != NO_INDEX && !query.ItIsStopped)
                WalkNode(query, child_index);
        return;
    }
    const MATH_POINT_ARRAY &point_table = *PointTable;
    const INT32 start = node.TreePrimitiveIndexTableStartIndex;
    for (INT32 position = start;
         position < start + node.TreePrimitiveIndexTableIndexCount && !query.ItIsStopped; ++position)
    {
        const INT32 triangle_index = BoxTree->PrimitiveIndexTable[position];
        const GEOMETRIC_INDEXED_TRIANGLE &triangle = (*TriangleTable)[triangle_index];
        REAL32 distance, u, v;
        if (IntersectRayTriangle(distance, u, v, query.Origin, query.Direction,
                                 point_table[triangle.VertexIndexTable[0]],
                                 point_table[triangle.VertexIndexTable[1]],
                                 point_table[triangle.VertexIndexTable[2]], query.ItCullsBackFaces))
            query.TakeHit(triangle_index, distance, u, v);
    }
}
