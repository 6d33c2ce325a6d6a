/*
 * Holds a triangle mesh with a box tree over it and answers ray and segment queries. Building
 * checks the indices, stores the two tables and makes the tree, which has to exist before a query
 * can find anything. Most queries set up a query object with a kind, a flag and a shape, then walk
 * the tree from its root; the object gathers the hits and carries the stop signal. Collecting all
 * ray hits instead takes candidates from the tree and tests each triangle here.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <initializer_list>

GEOMETRIC_MESH::GEOMETRIC_MESH()
{
    CheckFirstConstruction(this);
}

GEOMETRIC_MESH::GEOMETRIC_MESH(const GEOMETRIC_MESH &other)
    : META_OBJECT(other), PointTable(other.PointTable), TriangleTable(other.TriangleTable),
      BoxTree(other.BoxTree)
{
    CheckFirstConstruction(this);
}

GEOMETRIC_MESH::~GEOMETRIC_MESH()
{
    // The tree was given both tables, so it is released before them.
    BoxTree.Reset();
    TriangleTable.Reset();
    PointTable.Reset();
}

bool GEOMETRIC_MESH::Build(MATH_POINT_ARRAY *point_table, GEOMETRIC_INDEXED_TRIANGLE_ARRAY *triangle_table)
{
    // A vertex number outside the point table would send the tree build outside it.
    const INT32 point_count = point_table == nullptr ? 0 : point_table->GetItemCount();
    // A null table counts as empty: without triangles there is nothing to check, while any
    // triangle fails against a missing point table. The check is complete before a member changes,
    // so a refused build leaves the mesh as it was.
    const INT32 triangle_count = triangle_table == nullptr ? 0 : triangle_table->GetItemCount();
    for (INT32 triangle_index = 0; triangle_index < triangle_count; ++triangle_index)
        for (const INT32 point_index : (*triangle_table)[triangle_index].VertexIndexTable)
            if (point_index < 0 || point_index >= point_count)
            {
                RAISE_ERROR(PRIMITIVE_DATA_ERROR, "a mesh triangle names a point outside the point table");
                return false;
            }
    BoxTree.Reset();
    TriangleTable.Reset();
    PointTable.Reset();
    PointTable = point_table;
    TriangleTable = triangle_table;
    // The result is not passed on. When no tree could be built, BoxTree is null and CanBeQueried
    // turns the queries away.
    BuildBoxTree();
    return true;
}

bool GEOMETRIC_MESH::BuildBoxTree()
{
    GEOMETRIC_STATIC_TRIANGLE_BOX_TREE *box_tree = new GEOMETRIC_STATIC_TRIANGLE_BOX_TREE;
    // BoxTree takes the tree before it is built, so the failure path only has to reset the member.
    BoxTree = box_tree;
    box_tree->MaximumLeafPrimitiveCount = 1;
    box_tree->PointTable = PointTable;
    box_tree->TriangleTable = TriangleTable;
    // The flags are added to those the tree already has, and like the tables and the leaf size
    // they are set before Build runs.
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
    // The tree only narrows the choice by boxes, so each candidate still needs the exact test.
    // Hits keep the order of collection and are not sorted by distance.
    BoxTree->CollectRay(candidate_array, 0, ray);
    for (INT32 position = 0; position < candidate_array.GetItemCount(); ++position)
    {
        const GEOMETRIC_INDEXED_TRIANGLE &triangle = (*TriangleTable)[candidate_array[position]];
        const MATH_POINT_ARRAY &point_table = *PointTable;
        REAL32 distance, u, v;
        // A flag other than 0 culls back faces. The distance and u, v are needed only for the call
        // and are dropped.
        if (IntersectRayTriangle(distance, u, v, ray.Origin, ray.Axis,
                                 point_table[triangle.VertexIndexTable[0]],
                                 point_table[triangle.VertexIndexTable[1]],
                                 point_table[triangle.VertexIndexTable[2]], flag != 0))
            index_array.AppendItem(candidate_array[position]);
    }
    // The array is not cleared on entry, so items it already held also make the result true.
    return index_array.GetItemCount() > 0;
}

INT32 GEOMETRIC_MESH::FindNearestRayHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_RAY &ray,
                                        INT32 flag) const
{
    // On this early return distance, u and v are left unwritten, so the caller has to check the
    // index before reading them. The other nearest and farthest searches do the same.
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Nearest, flag, ray);
    RunQuery(query);
    return query.GetBestHit(distance, u, v);
}

INT32 GEOMETRIC_MESH::FindFarthestRayHit(REAL32 &distance, REAL32 &u, REAL32 &v, const GEOMETRIC_RAY &ray,
                                         INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Farthest, flag, ray);
    RunQuery(query);
    return query.GetBestHit(distance, u, v);
}

INT32 GEOMETRIC_MESH::HasRayHit(const GEOMETRIC_RAY &ray, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Any, flag, ray);
    // The result is a triangle index and not a truth value: a hit on triangle 0 gives 0, and a
    // mesh that cannot be queried gives NO_INDEX.
    return RunQuery(query);
}

INT32 GEOMETRIC_MESH::HasSegmentHit(const GEOMETRIC_SEGMENT &segment, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Any, flag, segment);
    return RunQuery(query);
}

INT32 GEOMETRIC_MESH::FindNearestSegmentHit(REAL32 &distance, REAL32 &u, REAL32 &v,
                                            const GEOMETRIC_SEGMENT &segment, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Nearest, flag, segment);
    RunQuery(query);
    return query.GetBestHit(distance, u, v);
}

INT32 GEOMETRIC_MESH::FindFarthestSegmentHit(REAL32 &distance, REAL32 &u, REAL32 &v,
                                             const GEOMETRIC_SEGMENT &segment, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Farthest, flag, segment);
    RunQuery(query);
    return query.GetBestHit(distance, u, v);
}

bool GEOMETRIC_MESH::VisitSegmentHits(GEOMETRIC_MESH_HIT_LISTENER &listener, const GEOMETRIC_SEGMENT &segment,
                                      INT32 flag) const
{
    if (!CanBeQueried())
        return false;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_ForEach, flag, segment);
    // The listener is held by pointer and has to be set before the walk starts; it is needed only
    // until this call returns.
    query.Listener = &listener;
    RunQuery(query);
    return query.ItHasFound;
}

bool GEOMETRIC_MESH::CanBeQueried() const
{
    // The null tests come first because the later terms dereference the same members. A node count
    // above 0 ensures that node 0, where the walk starts, exists.
    return !PointTable.IsNull() && !TriangleTable.IsNull() && !BoxTree.IsNull() && !PointTable->IsEmpty() &&
           !TriangleTable->IsEmpty() && BoxTree->NodeCount > 0;
}

INT32 GEOMETRIC_MESH::RunQuery(GEOMETRIC_MESH_QUERY &query) const
{
    // Callers check CanBeQueried first, since the walk reads the tree and both tables without
    // testing them.
    WalkNode(query, 0);
    return query.BestTriangle;
}

void GEOMETRIC_MESH::WalkNode(GEOMETRIC_MESH_QUERY &query, INT32 node_index) const
{
    const GEOMETRIC_STATIC_BOX_TREE_NODE &node = BoxTree->NodeTable[node_index];
    // A box that the query does not meet prunes the whole subtree below it. The stop flag is
    // tested here, between children and between triangles, so that a stopped query unwinds without
    // further tests.
    if (query.ItIsStopped || !query.MeetsBox(node.BoundingVolume))
        return;
    if (!node.IsLeaf())
    {
        // The positive child goes first whatever the query's direction, so triangles are not
        // visited in order of distance. A node may lack a child, which NO_INDEX marks.
        for (const INT32 child_index : {node.PositiveChildNodeIndex, node.NegativeChildNodeIndex})
            if (child_index != NO_INDEX && !query.ItIsStopped)
                WalkNode(query, child_index);
        return;
    }
    const MATH_POINT_ARRAY &point_table = *PointTable;
    // A leaf owns a run of the tree's index table: start 4 with count 2 covers positions 4 and 5.
    const INT32 start = node.TreePrimitiveIndexTableStartIndex;
    for (INT32 position = start;
         position < start + node.TreePrimitiveIndexTableIndexCount && !query.ItIsStopped; ++position)
    {
        // Positions in the tree's table are not triangle numbers; this lookup turns one into an
        // index of TriangleTable, which is what the query is given.
        const INT32 triangle_index = BoxTree->PrimitiveIndexTable[position];
        const GEOMETRIC_INDEXED_TRIANGLE &triangle = (*TriangleTable)[triangle_index];
        query.TestTriangle(triangle_index, point_table[triangle.VertexIndexTable[0]],
                           point_table[triangle.VertexIndexTable[1]],
                           point_table[triangle.VertexIndexTable[2]]);
    }
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_MESH)

void GEOMETRIC_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_MESH", sizeof(GEOMETRIC_MESH), META_OBJECT::GetStaticMetaType());
    // The offsets are derived from the members, so they follow a change of the class layout.
    AddGeometricAttribute(type, "PointTable", META_FIELD_OFFSET(GEOMETRIC_MESH, PointTable),
                          GetGeometricReferenceMetaType<MATH_POINT_ARRAY_REF>());
    AddGeometricAttribute(type, "TriangleTable", META_FIELD_OFFSET(GEOMETRIC_MESH, TriangleTable),
                          GetGeometricReferenceMetaType<GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF>());
    AddGeometricAttribute(type, "BoxTree", META_FIELD_OFFSET(GEOMETRIC_MESH, BoxTree),
                          GetGeometricReferenceMetaType<GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF>());
}
