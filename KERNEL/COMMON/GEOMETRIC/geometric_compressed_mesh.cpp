/*
 * Stores a triangle mesh with 16-bit coordinates around a common centre and answers ray, segment
 * and box queries on it. Both builds clear the mesh, set centre and scale, fill the point and
 * triangle tables and end in BuildBoxTree, which hands the tables, centre and scale to the tree. A
 * query first asks CanBeQueried, then goes down from node 0 with the tree's bounding volume, and
 * decodes points through GetPoint as it meets triangles. The tree gets its own centre and scale,
 * so changing the mesh's values or tables calls for a new BuildBoxTree.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_mesh.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_point_table.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cmath>

namespace
{
// The largest INT16. Scaling the largest half extent to it leaves one step spare on the negative
// side: a product that rounds to just below -32767 is floored to -32768, which still fits.
constexpr REAL32 LARGEST_STORED_VALUE = 32767.0f;

// The low 16 bits of floor(value) made a 32-bit integer; a value beyond the 32-bit range gives
// the integer 0x80000000, as the processor's conversion does, whose low bits are 0.
INT16 GetStoredValue(REAL32 value)
{
    // Floor rounds negatives down where a plain cast would go towards zero: 2.7 gives 2 and -0.5
    // gives -1. A NaN fails both range comparisons below and so takes the NO_INDEX branch too.
    const double floored = std::floor(double(value));
    const INT32 integer = floored >= -2147483648.0 && floored < 2147483648.0 ? INT32(floored) : NO_INDEX;
    // Values outside the 16-bit range wrap instead of stopping at the limit: 40000 is 0x9C40 and
    // is stored as -25536. The scale must therefore keep coordinates between -32768 and 32767 for
    // points to decode near where they were.
    return INT16(UINT16(UINT32(integer) & 0xFFFFu));
}

// Fills the compressed point table: floor((p - centre)·scale) per coordinate, low 16 bits.
void CompressPoints(MATH_COMPRESSED_VECTOR_3_ARRAY &compressed_table, const MATH_POINT_ARRAY &point_table,
                    const MATH_VECTOR_3 &center, REAL32 upscale_value)
{
    compressed_table.SetItemCount(point_table.GetItemCount());
    for (INT32 point_index = 0; point_index < point_table.GetItemCount(); ++point_index)
    {
        // With a centre X of 10 and a scale of 4, an X of 11.6 scales to about 6.4, is stored as 6
        // and decodes to 11.5. Flooring moves a coordinate down by less than one step of 1 /
        // upscale_value, apart from float rounding.
        const MATH_VECTOR_3 scaled = (point_table[point_index] - center) * upscale_value;
        compressed_table[point_index] = {GetStoredValue(scaled.X), GetStoredValue(scaled.Y),
                                         GetStoredValue(scaled.Z)};
    }
}

// Two boxes are apart as soon as one axis separates them. The comparisons are strict, so boxes
// that just touch count as overlapping. The empty box, whose minimum is the largest float,
// overlaps no box that ends below that value.
bool BoxesOverlap(const GEOMETRIC_BOX &first, const GEOMETRIC_BOX &second)
{
    for (INT32 axis = 0; axis < 3; ++axis)
        if (first.Minimum[axis] > second.Maximum[axis] || second.Minimum[axis] > first.Maximum[axis])
            return false;
    return true;
}
} // namespace

// Centre 0 and scale 1 make decoding leave a stored coordinate as it is. There are no tables or
// tree yet, so the queries find nothing until a build succeeds.
GEOMETRIC_COMPRESSED_MESH::GEOMETRIC_COMPRESSED_MESH()
    : PointTableCenter(0.0f, 0.0f, 0.0f), UpscaleValue(1.0f)
{
    CheckFirstConstruction(this);
}

GEOMETRIC_COMPRESSED_MESH::GEOMETRIC_COMPRESSED_MESH(const GEOMETRIC_COMPRESSED_MESH &other)
    : META_OBJECT(other), PointTable(other.PointTable), TriangleTable(other.TriangleTable),
      BoxTree(other.BoxTree), PointTableCenter(other.PointTableCenter), UpscaleValue(other.UpscaleValue)
{
    CheckFirstConstruction(this);
}

GEOMETRIC_COMPRESSED_MESH::~GEOMETRIC_COMPRESSED_MESH()
{
    Clear();
}

// The caller picks the scale here, and it must suit the extent of the points: at 100, coordinates
// may lie about 327 from the centre. The last parameter is not used. The result does not report
// whether the box tree was made; without one, the queries answer as for a mesh with no hits.
bool GEOMETRIC_COMPRESSED_MESH::Build(const MATH_POINT_ARRAY &point_table,
                                      const GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangle_table,
                                      REAL32 upscale_value, INT32)
{
    Clear();
    UpscaleValue = upscale_value;
    const GEOMETRIC_BOX box = GetPointBox(point_table);
    PointTableCenter = (box.Minimum + box.Maximum) * 0.5f;
    MATH_COMPRESSED_VECTOR_3_ARRAY *compressed_point_table = new MATH_COMPRESSED_VECTOR_3_ARRAY;
    // The member takes hold of the new table at once, and the local pointer stays for filling it.
    // The triangle table below is handled the same way.
    PointTable = compressed_point_table;
    CompressPoints(*compressed_point_table, point_table, PointTableCenter, UpscaleValue);
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY *compressed_triangle_table =
        new GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY;
    TriangleTable = compressed_triangle_table;
    compressed_triangle_table->SetItemCount(triangle_table.GetItemCount());
    for (INT32 triangle_index = 0; triangle_index < triangle_table.GetItemCount(); ++triangle_index)
        for (INT32 corner = 0; corner < 3; ++corner)
            (*compressed_triangle_table)[triangle_index].VertexIndexTable[corner] =
                UINT16(triangle_table[triangle_index].VertexIndexTable[corner]);
    BuildBoxTree();
    return true;
}

bool GEOMETRIC_COMPRESSED_MESH::BuildBoxTree()
{
    // The old tree goes first, so each early return leaves the mesh without a tree rather than
    // with one made for other tables.
    BoxTree.Reset();
    if (PointTable.IsNull() || TriangleTable.IsNull())
        return false;
    // A vertex number past the point table would send the build outside it.
    const INT32 point_count = PointTable->GetItemCount();
    for (INT32 triangle_index = 0; triangle_index < TriangleTable->GetItemCount(); ++triangle_index)
        for (const UINT16 point_index : (*TriangleTable)[triangle_index].VertexIndexTable)
            if (INT32(point_index) >= point_count)
                return false;
    GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE *box_tree =
        new GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE;
    BoxTree = box_tree;
    // Build takes no arguments, so the tree must have its tables, centre, scale and flags before
    // the call. It gets the mesh's own centre and scale so that both decode points alike.
    box_tree->PointTable = PointTable;
    box_tree->PointTableCenter = PointTableCenter;
    box_tree->UpscaleValue = UpscaleValue;
    box_tree->TriangleTable = TriangleTable;
    // The flags are added with OR, which keeps those the tree already has from its construction.
    box_tree->BuildFlags |=
        GEOMETRIC_STATIC_BOX_TREE_FLAG_HalveWhenOneSided | GEOMETRIC_STATIC_BOX_TREE_FLAG_MeshBuilt;
    if (!box_tree->Build())
    {
        // A tree that failed to build is dropped, so CanBeQueried turns queries away instead of
        // letting them walk it.
        BoxTree.Reset();
        return false;
    }
    return true;
}

// Unlike Build, this picks the scale itself, so that the points fill the 16-bit range. A mesh
// without points leaves this one cleared, with its earlier centre and scale still in place.
void GEOMETRIC_COMPRESSED_MESH::BuildFromTriangleMesh(const GEOMETRIC_TRIANGLE_MESH &triangle_mesh)
{
    Clear();
    if (triangle_mesh.PointTable.IsEmpty())
        return;
    const GEOMETRIC_BOX box = GetPointBox(triangle_mesh.PointTable);
    PointTableCenter = (box.Minimum + box.Maximum) * 0.5f;
    const MATH_VECTOR_3 half_extent = (box.Maximum - box.Minimum) * 0.5f;
    // One scale serves all three axes, so the widest axis sets it and the others use less of the
    // range. A box from (0,0,0) to (8,4,2) has half extents (4,2,1), so the scale is 32767 / 4 =
    // 8191.75. X = 8 is then stored as 32767, and Y = 4 as floor(16383.5) = 16383.
    REAL32 largest_half_extent = half_extent.X > half_extent.Y ? half_extent.X : half_extent.Y;
    if (half_extent.Z >= largest_half_extent)
        largest_half_extent = half_extent.Z;
    // Points that all coincide are all stored at the centre, whatever the scale.
    UpscaleValue = largest_half_extent > 0.0f ? LARGEST_STORED_VALUE / largest_half_extent : 1.0f;
    MATH_COMPRESSED_VECTOR_3_ARRAY *compressed_point_table = new MATH_COMPRESSED_VECTOR_3_ARRAY;
    PointTable = compressed_point_table;
    CompressPoints(*compressed_point_table, triangle_mesh.PointTable, PointTableCenter, UpscaleValue);
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY *compressed_triangle_table =
        new GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY;
    TriangleTable = compressed_triangle_table;
    // Integer division leaves out an unfinished triangle at the end: 7 indices make 2 triangles.
    const INT32 triangle_count = triangle_mesh.VertexIndexTable.GetItemCount() / 3;
    compressed_triangle_table->SetItemCount(triangle_count);
    for (INT32 triangle_index = 0; triangle_index < triangle_count; ++triangle_index)
        for (INT32 corner = 0; corner < 3; ++corner)
            (*compressed_triangle_table)[triangle_index].VertexIndexTable[corner] =
                UINT16(triangle_mesh.VertexIndexTable[triangle_index * 3 + corner]);
    BuildBoxTree();
}

void GEOMETRIC_COMPRESSED_MESH::GetTriangleMesh(GEOMETRIC_TRIANGLE_MESH &triangle_mesh) const
{
    // A missing table counts as empty, so a cleared mesh gives a triangle mesh with no points and
    // no indices. Corner order is kept here, whereas AppendToTriangleMesh reverses it.
    const INT32 point_count = PointTable.IsNull() ? 0 : PointTable->GetItemCount();
    const INT32 triangle_count = TriangleTable.IsNull() ? 0 : TriangleTable->GetItemCount();
    triangle_mesh.PointTable.SetItemCount(point_count);
    for (INT32 point_index = 0; point_index < point_count; ++point_index)
        triangle_mesh.PointTable[point_index] = GetPoint(point_index);
    triangle_mesh.VertexIndexTable.SetItemCount(triangle_count * 3);
    for (INT32 triangle_index = 0; triangle_index < triangle_count; ++triangle_index)
        for (INT32 corner = 0; corner < 3; ++corner)
            triangle_mesh.VertexIndexTable[triangle_index * 3 + corner] =
                (*TriangleTable)[triangle_index].VertexIndexTable[corner];
}

// Writes this mesh into a larger one at the given bases, then moves the bases past what was
// written, so that several meshes can be joined by passing the same two variables on. The triangle
// base counts triangles, not indices. A negative base leaves both the mesh and the bases alone.
void GEOMETRIC_COMPRESSED_MESH::AppendToTriangleMesh(GEOMETRIC_TRIANGLE_MESH &triangle_mesh,
                                                     INT32 &point_base, INT32 &triangle_base) const
{
    VALIDATE(point_base >= 0 && triangle_base >= 0);
    if (point_base < 0 || triangle_base < 0)
        return;
    const INT32 point_count = PointTable.IsNull() ? 0 : PointTable->GetItemCount();
    const INT32 triangle_count = TriangleTable.IsNull() ? 0 : TriangleTable->GetItemCount();
    // The tables grow when too short and are not cut when longer, so a caller may size them
    // beforehand for several meshes.
    if (triangle_mesh.PointTable.GetItemCount() < point_base + point_count)
        triangle_mesh.PointTable.SetItemCount(point_base + point_count);
    if (triangle_mesh.VertexIndexTable.GetItemCount() < (triangle_base + triangle_count) * 3)
        triangle_mesh.VertexIndexTable.SetItemCount((triangle_base + triangle_count) * 3);
    for (INT32 point_index = 0; point_index < point_count; ++point_index)
        triangle_mesh.PointTable[point_base + point_index] = GetPoint(point_index);
    for (INT32 triangle_index = 0; triangle_index < triangle_count; ++triangle_index)
    {
        const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE &triangle = (*TriangleTable)[triangle_index];
        // Indices are moved by the point base and the corners reversed, which turns the winding
        // round. With a point base of 100 and a triangle base of 10, a first triangle {1, 2, 3}
        // fills entries 30 to 32 with 103, 102, 101.
        for (INT32 corner = 0; corner < 3; ++corner)
            triangle_mesh.VertexIndexTable[(triangle_base + triangle_index) * 3 + corner] =
                point_base + triangle.VertexIndexTable[2 - corner];
    }
    point_base += point_count;
    triangle_base += triangle_count;
}

MATH_VECTOR_3 GEOMETRIC_COMPRESSED_MESH::GetPoint(INT32 point_index) const
{
    // Makes no check of its own: the point table must exist and the index lie inside it. The
    // queries rely on CanBeQueried for the first and on the index check in BuildBoxTree for the
    // second.
    return GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::DecodePoint((*PointTable)[point_index], PointTableCenter,
                                                              UpscaleValue);
}

bool GEOMETRIC_COMPRESSED_MESH::FindRayHits(PRIMITIVE_INDEX_ARRAY &index_array, const GEOMETRIC_RAY &ray,
                                            INT32 flag) const
{
    if (!CanBeQueried())
        return false;
    // Works in two stages: the tree collects candidate triangles for the ray, then each one is
    // tested exactly. Hits go behind whatever index_array already holds, and the result looks at
    // the whole array, so it speaks of this ray alone when the caller passes an empty one.
    PRIMITIVE_INDEX_ARRAY candidate_array;
    BoxTree->CollectRay(candidate_array, 0, BoxTree->BoundingVolume, ray);
    for (INT32 position = 0; position < candidate_array.GetItemCount(); ++position)
    {
        const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE &triangle = (*TriangleTable)[candidate_array[position]];
        REAL32 distance, u, v;
        if (IntersectRayTriangle(distance, u, v, ray.Origin, ray.Axis, GetPoint(triangle.VertexIndexTable[0]),
                                 GetPoint(triangle.VertexIndexTable[1]),
                                 GetPoint(triangle.VertexIndexTable[2]), flag != 0))
            index_array.AppendItem(candidate_array[position]);
    }
    return index_array.GetItemCount() > 0;
}

INT32 GEOMETRIC_COMPRESSED_MESH::FindNearestRayHit(REAL32 &distance, REAL32 &u, REAL32 &v,
                                                   const GEOMETRIC_RAY &ray, INT32 flag) const
{
    // Without tables or tree, distance, u and v are left unwritten, so the caller must look at the
    // returned index before using them.
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Nearest, flag, ray);
    WalkNode(query, 0, BoxTree->BoundingVolume);
    return query.GetBestHit(distance, u, v);
}

// Returns a triangle index, not a truth value: 0 names the first triangle, so compare the result
// with NO_INDEX. The triangle found depends on the order of the walk and need not be the nearest.
INT32 GEOMETRIC_COMPRESSED_MESH::HasRayHit(const GEOMETRIC_RAY &ray, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Any, flag, ray);
    WalkNode(query, 0, BoxTree->BoundingVolume);
    return query.BestTriangle;
}

INT32 GEOMETRIC_COMPRESSED_MESH::HasSegmentHit(const GEOMETRIC_SEGMENT &segment, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    // Same walk as for a ray; the query built from a segment makes the difference in what counts
    // as meeting a box or triangle.
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Any, flag, segment);
    WalkNode(query, 0, BoxTree->BoundingVolume);
    return query.BestTriangle;
}

INT32 GEOMETRIC_COMPRESSED_MESH::FindNearestSegmentHit(REAL32 &distance, REAL32 &u, REAL32 &v,
                                                       const GEOMETRIC_SEGMENT &segment, INT32 flag) const
{
    if (!CanBeQueried())
        return NO_INDEX;
    GEOMETRIC_MESH_QUERY query(GEOMETRIC_MESH_QUERY_KIND_Nearest, flag, segment);
    WalkNode(query, 0, BoxTree->BoundingVolume);
    return query.GetBestHit(distance, u, v);
}

// Picks triangles by their boxes in the tree, without an exact test, so a triangle may be listed
// though just its box meets the given one. The returned count says how many records are valid: a
// table that came with 10 records keeps 10 when 3 are found, and the last 7 hold old data.
INT32 GEOMETRIC_COMPRESSED_MESH::GetTrianglesInBox(
    PRIMITIVE_PLAIN_ARRAY_OF_<GEOMETRIC_BOX_TRIANGLE_RECORD> &record_table, const GEOMETRIC_BOX &box) const
{
    if (!CanBeQueried() || !BoxesOverlap(box, BoxTree->BoundingVolume))
        return 0;
    INT32 count = 0;
    const auto emit = [&](INT32 triangle_index)
    {
        if (count >= record_table.GetItemCount())
            record_table.SetItemCount(count + 1);
        GEOMETRIC_BOX_TRIANGLE_RECORD &record = record_table[count];
        const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE &triangle = (*TriangleTable)[triangle_index];
        for (INT32 corner = 0; corner < 3; ++corner)
            record.CornerTable[corner].Point = GetPoint(triangle.VertexIndexTable[corner]);
        record.Position = count;
        ++count;
    };
    WalkBox(box, 0, BoxTree->BoundingVolume, emit);
    return count;
}

// Chooses the same triangles as GetTrianglesInBox, but appends their corners behind the points
// already there, three in a row per triangle. The count is in triangles, so 2 means 6 new points.
INT32 GEOMETRIC_COMPRESSED_MESH::AddTrianglesInBox(MATH_POINT_ARRAY &point_array,
                                                   const GEOMETRIC_BOX &box) const
{
    if (!CanBeQueried() || !BoxesOverlap(box, BoxTree->BoundingVolume))
        return 0;
    INT32 count = 0;
    const auto emit = [&](INT32 triangle_index)
    {
        const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE &triangle = (*TriangleTable)[triangle_index];
        for (INT32 corner = 0; corner < 3; ++corner)
            point_array.AppendItem(GetPoint(triangle.VertexIndexTable[corner]));
        ++count;
    };
    WalkBox(box, 0, BoxTree->BoundingVolume, emit);
    return count;
}

void GEOMETRIC_COMPRESSED_MESH::Clear()
{
    // The tree is released before the tables it was given. Centre and scale stay, and both builds
    // set new ones before storing points.
    BoxTree.Reset();
    TriangleTable.Reset();
    PointTable.Reset();
}

bool GEOMETRIC_COMPRESSED_MESH::CanBeQueried() const
{
    // The null checks come first, since the later terms reach through the references. A node count
    // above 0 means node 0, where the walks start, exists.
    return !PointTable.IsNull() && !TriangleTable.IsNull() && !BoxTree.IsNull() && !PointTable->IsEmpty() &&
           !TriangleTable->IsEmpty() && BoxTree->NodeCount > 0;
}

void GEOMETRIC_COMPRESSED_MESH::TestTriangle(GEOMETRIC_MESH_QUERY &query, INT32 triangle_index) const
{
    const GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE &triangle = (*TriangleTable)[triangle_index];
    query.TestTriangle(triangle_index, GetPoint(triangle.VertexIndexTable[0]),
                       GetPoint(triangle.VertexIndexTable[1]), GetPoint(triangle.VertexIndexTable[2]));
}

// Nodes carry no box of their own here: both child boxes are worked out from the parent's, so the
// walk must pass each box down along with the node index. A child index names a triangle when the
// primitive flag of its side is set, and another node otherwise.
void GEOMETRIC_COMPRESSED_MESH::WalkNode(GEOMETRIC_MESH_QUERY &query, INT32 node_index,
                                         const GEOMETRIC_BOX &node_box) const
{
    if (query.ItIsStopped || !query.MeetsBox(node_box))
        return;
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node = BoxTree->NodeTable[node_index];
    GEOMETRIC_BOX positive_box, negative_box;
    node.GetPositiveBox(node_box, positive_box);
    node.GetNegativeBox(node_box, negative_box);
    // Triangles held directly by the node are tested before going down, so a hit on one can stop
    // the query before either subtree is opened. The second test asks ItIsStopped because the
    // first may have set it; the recursive calls ask it on entry.
    if (node.HasPositivePrimitive() && !node.HasEmptyPositiveBox() && query.MeetsBox(positive_box))
        TestTriangle(query, node.PositiveChildIndex);
    if (node.HasNegativePrimitive() && !node.HasEmptyNegativeBox() && !query.ItIsStopped &&
        query.MeetsBox(negative_box))
        TestTriangle(query, node.NegativeChildIndex);
    if (!node.HasPositivePrimitive())
        WalkNode(query, node.PositiveChildIndex, positive_box);
    if (!node.HasNegativePrimitive())
        WalkNode(query, node.NegativeChildIndex, negative_box);
}

// Follows the same path as WalkNode with a box in place of the query, but has no early stop: the
// emitter gets the index of each triangle whose box meets the given one. A node's own triangles
// come first, then the positive side, then the negative.
template <typename EMITTER>
void GEOMETRIC_COMPRESSED_MESH::WalkBox(const GEOMETRIC_BOX &box, INT32 node_index,
                                        const GEOMETRIC_BOX &node_box, EMITTER &emitter) const
{
    if (!BoxesOverlap(box, node_box))
        return;
    const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE &node = BoxTree->NodeTable[node_index];
    GEOMETRIC_BOX positive_box, negative_box;
    node.GetPositiveBox(node_box, positive_box);
    node.GetNegativeBox(node_box, negative_box);
    if (node.HasPositivePrimitive() && !node.HasEmptyPositiveBox() && BoxesOverlap(box, positive_box))
        emitter(node.PositiveChildIndex);
    if (node.HasNegativePrimitive() && !node.HasEmptyNegativeBox() && BoxesOverlap(box, negative_box))
        emitter(node.NegativeChildIndex);
    if (!node.HasPositivePrimitive())
        WalkBox(box, node.PositiveChildIndex, positive_box, emitter);
    if (!node.HasNegativePrimitive())
        WalkBox(box, node.NegativeChildIndex, negative_box, emitter);
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_MESH)

void GEOMETRIC_COMPRESSED_MESH::DefineMetaType(META_TYPE &type)
{
    // The offsets are taken from the class and follow the fields if those move, whereas the order
    // of the calls below is fixed by hand.
    typedef GEOMETRIC_COMPRESSED_MESH MESH;
    DefineClassMetaType(type, "GEOMETRIC_COMPRESSED_MESH", sizeof(MESH), META_OBJECT::GetStaticMetaType());
    // The attributes go in the stream's order, not the fields': the box tree comes last.
    AddGeometricAttribute(type, "PointTable", META_FIELD_OFFSET(MESH, PointTable),
                          MATH_COMPRESSED_VECTOR_3_ARRAY_REF::GetStaticMetaType());
    AddGeometricAttribute(type, "TriangleTable", META_FIELD_OFFSET(MESH, TriangleTable),
                          GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF>());
    AddGeometricAttribute(type, "PointTableCenter", META_FIELD_OFFSET(MESH, PointTableCenter),
                          MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "UpscaleValue", META_FIELD_OFFSET(MESH, UpscaleValue),
                          GetStaticMetaTypeOf<REAL32>());
    AddGeometricAttribute(type, "BoxTree", META_FIELD_OFFSET(MESH, BoxTree),
                          GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF>());
}
