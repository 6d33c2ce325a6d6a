/*
 * Checks the static box tree and the triangle mesh that owns it. Corner lists go into
 * MESH_FIXTURE, which fills a point table and a triangle table and lets the mesh build its BoxTree
 * from them. The tests then read the tree's nodes and index table directly, or send rays, segments
 * and spheres through mesh and tree and compare the answers with hand-computed values or a
 * brute-force loop. Triangle numbers follow the order of the corners, so triangle n has its
 * corners from 3n on. The last test checks that a refused build leaves the mesh unchanged.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_intersection.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace
{
// A heap mesh over heap tables built from the triangles' corners, three points per triangle.
class MESH_FIXTURE
{
public:
    // Takes corners in groups of three, so seven points would give two triangles and leave the
    // seventh unnamed. An empty list gives empty tables, after which the mesh has no BoxTree, as
    // BuildRejectsAnEmptySet expects.
    explicit MESH_FIXTURE(const std::vector<MATH_VECTOR_3> &corners)
    {
        PointTable = new MATH_POINT_ARRAY;
        TriangleTable = new GEOMETRIC_INDEXED_TRIANGLE_ARRAY;
        PointTable->SetItems(corners.data(), INT32(corners.size()));
        for (INT32 index = 0; index + 2 < INT32(corners.size()); index += 3)
            TriangleTable->AppendItem({{index, index + 1, index + 2}});
        Mesh = new GEOMETRIC_MESH;
        // The mesh holds on to these very table objects, not to copies, as the pointer comparisons
        // in the last test show.
        Mesh->Build(PointTable.Get(), TriangleTable.Get());
    }

    COUNTED_REF_TO_<MATH_POINT_ARRAY> PointTable;
    COUNTED_REF_TO_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY> TriangleTable;
    COUNTED_REF_TO_<GEOMETRIC_MESH> Mesh;
};

// A triangle in the plane z parallel to xy around (x, y).
void AddTriangle(std::vector<MATH_VECTOR_3> &corners, REAL32 x, REAL32 y, REAL32 z)
{
    // The corners run counter-clockwise seen from +z: the edges (2, 0, 0) and (1, 2, 0) have the
    // cross product (0, 0, 4). The culling checks depend on this facing, so swapping two corners
    // would reverse them.
    corners.push_back({x - 1.0f, y - 1.0f, z});
    corners.push_back({x + 1.0f, y - 1.0f, z});
    corners.push_back({x, y + 1.0f, z});
}

// Counts the primitive-centre calls of a triangle tree.
class COUNTING_TREE : public GEOMETRIC_STATIC_TRIANGLE_BOX_TREE
{
public:
    mutable INT32 CenterCallCount = 0;
    REAL32 GetPrimitiveCenter(INT32 primitive_index, INT32 axis) const override
    {
        ++CenterCallCount;
        // Passes the base result through unchanged, so a build with this class splits just as the
        // plain triangle tree does.
        return GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GetPrimitiveCenter(primitive_index, axis);
    }
};

// Records the triangles a visit reports and gives the same preset answer to each. The answer
// decides whether the visit goes on.
class STOPPING_LISTENER : public GEOMETRIC_MESH_HIT_LISTENER
{
public:
    INT32 CallCount = 0;
    bool Answer = false;
    std::vector<INT32> TriangleList;
    bool OnHit(INT32 triangle_index, REAL32, REAL32, REAL32) override
    {
        // The hit is recorded before the answer is given, so the triangle that ends a visit is
        // still counted and listed.
        ++CallCount;
        TriangleList.push_back(triangle_index);
        return Answer;
    }
};
} // namespace

TEST(GeometricStaticBoxTree, NodeCountsAndSplits)
{
    std::vector<MATH_VECTOR_3> corners;
    AddTriangle(corners, 0, 0, 0);
    const MESH_FIXTURE one(corners);
    ASSERT_FALSE(one.Mesh->BoxTree.IsNull());
    // A single triangle needs no split: the root is itself the leaf.
    EXPECT_EQ(one.Mesh->BoxTree->NodeCount, 1);
    EXPECT_EQ(one.Mesh->BoxTree->NodeTable.GetItemCount(), 1);
    EXPECT_TRUE(one.Mesh->BoxTree->NodeTable[0].IsLeaf());

    for (const INT32 triangle_count : {2, 7, 64, 333})
    {
        corners.clear();
        // No two triangles share a centroid, since index % 17 and index / 17 together identify the
        // index. Triangle 20, for instance, stands at x = 9, y = 2, z = 0.
        for (INT32 index = 0; index < triangle_count; ++index)
            AddTriangle(corners, REAL32(index % 17) * 3.0f, REAL32(index / 17) * 2.0f, REAL32(index % 5));
        const MESH_FIXTURE fixture(corners);
        const GEOMETRIC_STATIC_BOX_TREE &tree = *fixture.Mesh->BoxTree;
        // With two children per inner node and one triangle per leaf, n leaves need n - 1 inner
        // nodes. For 333 triangles that is 665 nodes, well past the block item count of 200
        // checked below.
        EXPECT_EQ(tree.NodeCount, 2 * triangle_count - 1) << triangle_count;
        EXPECT_EQ(tree.NodeTable.GetItemCount(), tree.NodeCount) << triangle_count;
        EXPECT_EQ(tree.NodeTable.GetBlockItemCount(), 200);
        EXPECT_TRUE(tree.IsComplete());
        PRIMITIVE_PLAIN_ARRAY_OF_<const GEOMETRIC_STATIC_BOX_TREE_NODE *> leaf_list;
        tree.CollectLeafNodes(leaf_list, 0);
        ASSERT_EQ(leaf_list.GetItemCount(), triangle_count);
        // A leaf names a position in PrimitiveIndexTable, not a triangle, hence the lookup below.
        // With n leaves of one entry, n different numbers in the set mean that no triangle is
        // missing or held twice.
        std::set<INT32> seen;
        for (INT32 index = 0; index < leaf_list.GetItemCount(); ++index)
        {
            EXPECT_EQ(leaf_list[index]->TreePrimitiveIndexTableIndexCount, 1);
            seen.insert(tree.PrimitiveIndexTable[leaf_list[index]->TreePrimitiveIndexTableStartIndex]);
        }
        EXPECT_EQ(INT32(seen.size()), triangle_count);
        // Every node's box is the exact box of its range.
        for (INT32 node_index = 0; node_index < tree.NodeCount; ++node_index)
        {
            const GEOMETRIC_STATIC_BOX_TREE_NODE &node = tree.NodeTable[node_index];
            GEOMETRIC_BOX box;
            // Recomputes the box from the node's range in the index table. The comparison is
            // exact, so a build that padded its boxes would fail here.
            tree.GetPrimitiveRangeBox(box, node.TreePrimitiveIndexTableStartIndex,
                                      node.TreePrimitiveIndexTableIndexCount);
            EXPECT_EQ(box.Minimum, node.BoundingVolume.Minimum);
            EXPECT_EQ(box.Maximum, node.BoundingVolume.Maximum);
        }
    }
}

TEST(GeometricStaticBoxTree, CoincidentCentroidsAreHalvedByCount)
{
    std::vector<MATH_VECTOR_3> corners;
    for (INT32 index = 0; index < 4; ++index)
    {
        // The centroid is the origin whatever the size: for size 2 the corners (-2, -2), (2, -2)
        // and (0, 4) sum to zero. No plane can separate the centroids, which leaves only the
        // division by count.
        const REAL32 size = REAL32(index + 1);
        corners.push_back({-size, -size, 0});
        corners.push_back({size, -size, 0});
        corners.push_back({0, 2 * size, 0});
    }
    const MESH_FIXTURE fixture(corners);
    const GEOMETRIC_STATIC_BOX_TREE &tree = *fixture.Mesh->BoxTree;
    // Four triangles are halved to 2 and 2, then to single ones: 1 + 2 + 4 = 7 nodes.
    ASSERT_EQ(tree.NodeCount, 7);
    // The root's two children take the neighbouring slots 1 and 2. A depth-first numbering would
    // put a one-triangle leaf in slot 2.
    EXPECT_EQ(tree.NodeTable[1].TreePrimitiveIndexTableIndexCount, 2);
    EXPECT_EQ(tree.NodeTable[2].TreePrimitiveIndexTableIndexCount, 2);
    // Halving keeps the order.
    EXPECT_EQ((std::vector<INT32>(tree.PrimitiveIndexTable.GetItemArray(),
                                  tree.PrimitiveIndexTable.GetItemArray() + 4)),
              (std::vector<INT32>{0, 1, 2, 3}));

    // Without the halving flag a node that cannot be split stays a leaf.
    COUNTED_REF_TO_<COUNTING_TREE> unsplit(new COUNTING_TREE);
    unsplit->PointTable = fixture.PointTable;
    unsplit->TriangleTable = fixture.TriangleTable;
    unsplit->BuildFlags = GEOMETRIC_STATIC_BOX_TREE_FLAG_LargestAxis;
    // Build still answers true: one leaf with four triangles is a valid result, unlike the empty
    // set in BuildRejectsAnEmptySet.
    ASSERT_TRUE(unsplit->Build());
    EXPECT_EQ(unsplit->NodeCount, 1);
    EXPECT_EQ(unsplit->NodeTable[0].TreePrimitiveIndexTableIndexCount, 4);
}

TEST(GeometricStaticBoxTree, CentroidOnTheMiddleGoesNegative)
{
    // Centroids at x = 0, 3 and 6: the box runs from -1 to 7, its middle is 3.
    std::vector<MATH_VECTOR_3> corners;
    AddTriangle(corners, 0, 0, 0);
    AddTriangle(corners, 3, 0, 0);
    AddTriangle(corners, 6, 0, 0);
    const MESH_FIXTURE fixture(corners);
    const GEOMETRIC_STATIC_BOX_TREE &tree = *fixture.Mesh->BoxTree;
    const GEOMETRIC_STATIC_BOX_TREE_NODE &root = tree.NodeTable[0];
    // The box is longest along x, 8 against 2 in y. Only the centroid at 6 lies beyond the middle,
    // so the positive child gets triangle 2 alone, and the centroid at exactly 3 joins the one at
    // 0.
    EXPECT_EQ(tree.NodeTable[root.PositiveChildNodeIndex].TreePrimitiveIndexTableIndexCount, 1);
    // The positive side comes first in the index table, so triangle 2 moves to the front.
    EXPECT_EQ(tree.PrimitiveIndexTable[0], 2);
    EXPECT_EQ(tree.NodeTable[root.NegativeChildNodeIndex].TreePrimitiveIndexTableIndexCount, 2);
}

TEST(GeometricStaticBoxTree, BuildRejectsAnEmptySet)
{
    COUNTED_REF_TO_<GEOMETRIC_STATIC_TRIANGLE_BOX_TREE> tree(new GEOMETRIC_STATIC_TRIANGLE_BOX_TREE);
    // No tables have been set, so there is nothing to build from, and NodeCount must stay 0.
    EXPECT_FALSE(tree->Build());
    EXPECT_EQ(tree->NodeCount, 0);
    COUNTED_REF_TO_<GEOMETRIC_STATIC_BOX_TREE> base(new GEOMETRIC_STATIC_BOX_TREE);
    EXPECT_FALSE(base->Build());

    const MESH_FIXTURE empty({});
    EXPECT_TRUE(empty.Mesh->BoxTree.IsNull());
    // Distinct starting values show that a miss leaves the three outputs untouched, so a caller
    // must look at the returned index before using them.
    REAL32 distance = 7.0f, u = 8.0f, v = 9.0f;
    const GEOMETRIC_RAY ray{{0, 0, 5}, {0, 0, -1}};
    EXPECT_EQ(empty.Mesh->FindNearestRayHit(distance, u, v, ray, 0), NO_INDEX);
    EXPECT_EQ(empty.Mesh->FindFarthestRayHit(distance, u, v, ray, 0), NO_INDEX);
    EXPECT_EQ(empty.Mesh->HasRayHit(ray, 0), NO_INDEX);
    EXPECT_EQ(distance, 7.0f);
    EXPECT_EQ(u, 8.0f);
    EXPECT_EQ(v, 9.0f);
    PRIMITIVE_INDEX_ARRAY hits;
    hits.AppendItem(3);
    // The answer is false although the array already holds an entry. With a tree present, a
    // missing ray answers true in that situation, as RayAndSegmentQueries checks.
    EXPECT_FALSE(empty.Mesh->FindRayHits(hits, ray, 0));
    EXPECT_EQ(hits.GetItemCount(), 1);
}

TEST(GeometricMesh, RayAndSegmentQueries)
{
    // Three stacked triangles at z = 0, 1 and 2, and one apart at x = 10.
    std::vector<MATH_VECTOR_3> corners;
    AddTriangle(corners, 0, 0, 0);
    AddTriangle(corners, 0, 0, 1);
    AddTriangle(corners, 0, 0, 2);
    AddTriangle(corners, 10, 0, 0);
    const MESH_FIXTURE fixture(corners);
    const GEOMETRIC_MESH &mesh = *fixture.Mesh;
    REAL32 distance = 0, u = 0, v = 0;

    // Downwards from z = 1.5: the triangle at z = 2 lies behind the origin and never wins.
    const GEOMETRIC_RAY down{{0, 0, 1.5f}, {0, 0, -1}};
    // Along this ray the triangles lie at -0.5 for z = 2, 0.5 for z = 1 and 1.5 for z = 0, so the
    // nearest is triangle 1 and the farthest triangle 0.
    EXPECT_EQ(mesh.FindNearestRayHit(distance, u, v, down, 0), 1);
    EXPECT_FLOAT_EQ(distance, 0.5f);
    EXPECT_EQ(mesh.FindFarthestRayHit(distance, u, v, down, 0), 0);
    EXPECT_FLOAT_EQ(distance, 1.5f);
    // Either triangle ahead is a correct answer; demanding one of them would tie the test to the
    // order of the tree walk.
    const INT32 any = mesh.HasRayHit(down, 0);
    EXPECT_TRUE(any == 0 || any == 1) << any;
    // Upwards from below with culling: the triangles face +z, so none is hit from below.
    const GEOMETRIC_RAY up{{0, 0, -1}, {0, 0, 1}};
    // The last argument switches culling: with 1 the back faces are ignored, with 0 the same ray
    // hits triangle 0.
    EXPECT_EQ(mesh.FindNearestRayHit(distance, u, v, up, 1), NO_INDEX);
    EXPECT_EQ(mesh.FindNearestRayHit(distance, u, v, up, 0), 0);

    // The farthest segment hit is the triangle nearer the end.
    const GEOMETRIC_SEGMENT segment{{0, 0, 3}, {0, 0, 0.5f}};
    // The segment is 2.5 long and passes z = 2 after 1 and z = 1 after 2; z = 0 would come at 3,
    // past the end. Distances are lengths from the start point, not fractions of the segment.
    EXPECT_EQ(mesh.FindFarthestSegmentHit(distance, u, v, segment, 0), 1);
    EXPECT_FLOAT_EQ(distance, 2.0f);
    EXPECT_EQ(mesh.FindNearestSegmentHit(distance, u, v, segment, 0), 2);
    EXPECT_FLOAT_EQ(distance, 1.0f);
    // Triangle 0 may not be the answer, even though the endless line through the segment crosses
    // it.
    EXPECT_NE(mesh.HasSegmentHit(segment, 0), 0);
    const GEOMETRIC_SEGMENT short_segment{{0, 0, 3}, {0, 0, 2.5f}};
    // This segment is 0.5 long and ends before z = 2, which is 1 away from its start.
    EXPECT_EQ(mesh.HasSegmentHit(short_segment, 0), NO_INDEX);
    EXPECT_EQ(mesh.FindNearestSegmentHit(distance, u, v, short_segment, 0), NO_INDEX);

    // The visit stops after the first false answer, and goes through every hit otherwise.
    STOPPING_LISTENER stopping;
    // The return value tells that something was hit, not what the listener answered: it is true
    // here although OnHit answered false.
    EXPECT_TRUE(mesh.VisitSegmentHits(stopping, segment, 0));
    EXPECT_EQ(stopping.CallCount, 1);
    STOPPING_LISTENER going_on;
    going_on.Answer = true;
    EXPECT_TRUE(mesh.VisitSegmentHits(going_on, segment, 0));
    // Sorted because the order of the visit is not part of what is checked.
    std::sort(going_on.TriangleList.begin(), going_on.TriangleList.end());
    EXPECT_EQ(going_on.TriangleList, (std::vector<INT32>{1, 2}));
    STOPPING_LISTENER none;
    EXPECT_FALSE(mesh.VisitSegmentHits(none, short_segment, 0));
    EXPECT_EQ(none.CallCount, 0);

    // Entries already in the array count.
    PRIMITIVE_INDEX_ARRAY hits;
    const GEOMETRIC_RAY missing{{0, 0, 5}, {1, 0, 0}};
    // The answer tells whether the array holds anything afterwards, not whether this ray added
    // something: false while it is empty, true once 42 is in it. A caller that wants the result of
    // one ray has to start with an empty array.
    EXPECT_FALSE(mesh.FindRayHits(hits, missing, 0));
    hits.AppendItem(42);
    EXPECT_TRUE(mesh.FindRayHits(hits, missing, 0));
    EXPECT_EQ(hits.GetItemCount(), 1);
    EXPECT_TRUE(mesh.FindRayHits(hits, down, 0));
    // Skips the 42 appended above, since new hits come after the existing entries.
    std::vector<INT32> found(hits.GetItemArray() + 1, hits.GetItemArray() + hits.GetItemCount());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<INT32>{0, 1})) << "the triangle behind lies in no box the ray passes";
}

TEST(GeometricMesh, MissingRayVisitsOnlyTheRoot)
{
    std::vector<MATH_VECTOR_3> corners;
    for (INT32 index = 0; index < 8; ++index)
        AddTriangle(corners, REAL32(index) * 3.0f, 0, 0);
    const MESH_FIXTURE fixture(corners);
    const GEOMETRIC_STATIC_BOX_TREE &tree = *fixture.Mesh->BoxTree;
    // The triangles reach from x = -1 to 22 with y between -1 and 1, so a ray along x at y = 10
    // misses the root box itself.
    const GEOMETRIC_RAY missing{{0, 10, 0}, {1, 0, 0}};
    EXPECT_FALSE(RayIntersectsBox(missing, tree.NodeTable[0].BoundingVolume));
    PRIMITIVE_INDEX_ARRAY candidates;
    tree.CollectRay(candidates, 0, missing);
    EXPECT_EQ(candidates.GetItemCount(), 0);
    REAL32 distance = 0, u = 0, v = 0;
    EXPECT_EQ(fixture.Mesh->FindNearestRayHit(distance, u, v, missing, 0), NO_INDEX);
    // A ray through the root box but between the triangles reaches no leaf.
    const GEOMETRIC_RAY above{{-5, 0, 0.5f}, {1, 0, 0}};
    tree.CollectRay(candidates, 0, above);
    EXPECT_EQ(candidates.GetItemCount(), 0);
}

TEST(GeometricMesh, TreeQueriesMatchBruteForce)
{
    // The fixed seed gives the same generator sequence on each run, so a failing query_index can
    // be repeated. The coordinates may still differ between standard libraries, which are free in
    // how the distribution uses that sequence.
    std::mt19937 generator(20240611u);
    std::uniform_real_distribution<REAL32> coordinate(-10.0f, 10.0f);
    std::uniform_real_distribution<REAL32> offset(-2.0f, 2.0f);
    std::vector<MATH_VECTOR_3> corners;
    const INT32 triangle_count = 300;
    for (INT32 index = 0; index < triangle_count; ++index)
    {
        const MATH_VECTOR_3 center(coordinate(generator), coordinate(generator), coordinate(generator));
        for (INT32 corner = 0; corner < 3; ++corner)
            corners.push_back(center +
                              MATH_VECTOR_3(offset(generator), offset(generator), offset(generator)));
    }
    const MESH_FIXTURE fixture(corners);
    const GEOMETRIC_MESH &mesh = *fixture.Mesh;
    ASSERT_EQ(mesh.BoxTree->NodeCount, 2 * triangle_count - 1);

    INT32 hit_count = 0;
    for (INT32 query_index = 0; query_index < 400; ++query_index)
    {
        const MATH_VECTOR_3 start(coordinate(generator), coordinate(generator), coordinate(generator));
        const MATH_VECTOR_3 end(coordinate(generator), coordinate(generator), coordinate(generator));
        // Queries 0, 3, 6 and so on cull back faces. The brute force gets the same flag, so both
        // sides apply one rule.
        const INT32 flag = query_index % 3 == 0 ? 1 : 0;
        const GEOMETRIC_RAY ray{start, end - start};
        const GEOMETRIC_SEGMENT segment{start, end};
        MATH_VECTOR_3 unit;
        unit.SetNormalizedDifference(start, end);
        const REAL32 length = (end - start).GetLength();

        // Brute force over every triangle.
        REAL32 nearest_ray = 3.4028235e38f, farthest_ray = -3.4028235e38f;
        REAL32 nearest_segment = 3.4028235e38f, farthest_segment = -3.4028235e38f;
        // line_hits also takes triangles behind the origin, where t is negative. FindRayHits may
        // return some of those, so its result is later checked to lie between ray_hits and
        // line_hits instead of against one exact set.
        std::set<INT32> line_hits, ray_hits, segment_hits;
        for (INT32 triangle = 0; triangle < triangle_count; ++triangle)
        {
            const MATH_VECTOR_3 *p = &corners[size_t(triangle) * 3];
            REAL32 t, u, v;
            if (IntersectRayTriangle(t, u, v, ray.Origin, ray.Axis, p[0], p[1], p[2], flag != 0))
            {
                line_hits.insert(triangle);
                if (t >= 0.0f)
                {
                    ray_hits.insert(triangle);
                    nearest_ray = std::min(nearest_ray, t);
                    farthest_ray = std::max(farthest_ray, t);
                }
            }
            // Both ends belong to the segment: t = 0 and t = length count as hits.
            if (IntersectRayTriangle(t, u, v, start, unit, p[0], p[1], p[2], flag != 0) && t >= 0.0f &&
                t <= length)
            {
                segment_hits.insert(triangle);
                nearest_segment = std::min(nearest_segment, t);
                farthest_segment = std::max(farthest_segment, t);
            }
        }
        hit_count += INT32(ray_hits.size() + segment_hits.size());

        REAL32 distance = 0, u = 0, v = 0;
        const INT32 nearest = mesh.FindNearestRayHit(distance, u, v, ray, flag);
        // An ASSERT, because the distances below mean nothing if the two sides disagree on whether
        // there is a hit.
        ASSERT_EQ(nearest != NO_INDEX, !ray_hits.empty()) << query_index;
        if (nearest != NO_INDEX)
        {
            EXPECT_TRUE(ray_hits.count(nearest));
            // Compared without a tolerance, so the mesh must reach the same floating-point result
            // as the direct IntersectRayTriangle call. The index is only checked for membership,
            // so a tie between two triangles does not fail.
            EXPECT_EQ(distance, nearest_ray) << query_index;
            EXPECT_EQ(mesh.FindFarthestRayHit(distance, u, v, ray, flag) != NO_INDEX, true);
            EXPECT_EQ(distance, farthest_ray) << query_index;
        }
        const INT32 any_ray = mesh.HasRayHit(ray, flag);
        // Folds two checks into one: a returned index gives 1 only if it is a real hit, and
        // NO_INDEX gives 0, which is right only when the brute force found nothing.
        EXPECT_EQ(any_ray == NO_INDEX ? 0u : ray_hits.count(any_ray), ray_hits.empty() ? 0u : 1u)
            << query_index;

        const INT32 nearest_on_segment = mesh.FindNearestSegmentHit(distance, u, v, segment, flag);
        ASSERT_EQ(nearest_on_segment != NO_INDEX, !segment_hits.empty()) << query_index;
        if (nearest_on_segment != NO_INDEX)
        {
            EXPECT_EQ(distance, nearest_segment) << query_index;
            mesh.FindFarthestSegmentHit(distance, u, v, segment, flag);
            EXPECT_EQ(distance, farthest_segment) << query_index;
        }
        const INT32 any_segment = mesh.HasSegmentHit(segment, flag);
        EXPECT_EQ(any_segment == NO_INDEX ? 0u : segment_hits.count(any_segment),
                  segment_hits.empty() ? 0u : 1u);
        STOPPING_LISTENER listener;
        listener.Answer = true;
        EXPECT_EQ(mesh.VisitSegmentHits(listener, segment, flag), !segment_hits.empty());
        EXPECT_EQ(std::set<INT32>(listener.TriangleList.begin(), listener.TriangleList.end()), segment_hits);
        // The set comparison above hides duplicates; a triangle reported twice would make the list
        // longer than the set.
        EXPECT_EQ(listener.TriangleList.size(), segment_hits.size());

        // The collected hits hold every hit ahead of the origin and only hits of the line.
        PRIMITIVE_INDEX_ARRAY collected;
        mesh.FindRayHits(collected, ray, flag);
        const std::set<INT32> collected_set(collected.GetItemArray(),
                                            collected.GetItemArray() + collected.GetItemCount());
        // std::includes needs sorted ranges, which std::set provides, and looks for the second
        // range inside the first.
        EXPECT_TRUE(
            std::includes(collected_set.begin(), collected_set.end(), ray_hits.begin(), ray_hits.end()));
        EXPECT_TRUE(
            std::includes(line_hits.begin(), line_hits.end(), collected_set.begin(), collected_set.end()));

        // The sphere collection holds every triangle with a corner inside the sphere.
        GEOMETRIC_SPHERE sphere;
        sphere.Center = start;
        sphere.Radius = 3.0f;
        PRIMITIVE_INDEX_ARRAY in_sphere;
        mesh.BoxTree->CollectSphere(in_sphere, 0, sphere);
        const std::set<INT32> sphere_set(in_sphere.GetItemArray(),
                                         in_sphere.GetItemArray() + in_sphere.GetItemCount());
        EXPECT_EQ(INT32(sphere_set.size()), in_sphere.GetItemCount());
        for (INT32 triangle = 0; triangle < triangle_count; ++triangle)
            for (INT32 corner = 0; corner < 3; ++corner)
            {
                // 9 is the squared radius. The check runs one way only: a triangle collected
                // without a corner inside the sphere does not fail.
                if ((corners[size_t(triangle) * 3 + corner] - start).GetSquareLength() < 9.0f)
                {
                    EXPECT_TRUE(sphere_set.count(triangle)) << triangle;
                }
            }
        PRIMITIVE_INDEX_ARRAY on_segment;
        mesh.BoxTree->CollectSegment(on_segment, 0, segment);
        const std::set<INT32> segment_set(on_segment.GetItemArray(),
                                          on_segment.GetItemArray() + on_segment.GetItemCount());
        // CollectSegment may return more than the real hits, so these only have to be contained in
        // its result.
        EXPECT_TRUE(
            std::includes(segment_set.begin(), segment_set.end(), segment_hits.begin(), segment_hits.end()));
    }
    // Guards against passing because nothing was ever hit, when the comparisons above would agree
    // trivially.
    EXPECT_GT(hit_count, 100);
}

TEST(GeometricMesh, BuildRefusesAVertexNumberOutsideThePointTable)
{
    std::vector<MATH_VECTOR_3> corners;
    AddTriangle(corners, 0, 0, 0);
    MESH_FIXTURE fixture(corners);
    GEOMETRIC_MESH &mesh = *fixture.Mesh;
    const GEOMETRIC_STATIC_TRIANGLE_BOX_TREE *box_tree = mesh.BoxTree.Get();
    ASSERT_NE(box_tree, nullptr);
    // With three points the valid numbers are 0 to 2. 3 is the first past the end, -1 the first
    // below, and the last value is the smallest INT32, which would overflow if negated.
    for (const INT32 bad_index : {3, -1, INT32(0x80000000)})
    {
        COUNTED_REF_TO_<MATH_POINT_ARRAY> point_table(new MATH_POINT_ARRAY);
        point_table->SetItems(corners.data(), 3);
        COUNTED_REF_TO_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY> triangle_table(
            new GEOMETRIC_INDEXED_TRIANGLE_ARRAY);
        triangle_table->AppendItem({{0, 1, 2}});
        // The bad number sits behind a valid triangle, so the build has to look past the first one
        // before it replaces anything.
        triangle_table->AppendItem({{0, bad_index, 2}});
        EXPECT_FALSE(mesh.Build(point_table.Get(), triangle_table.Get())) << bad_index;
        EXPECT_TRUE(IsErrorPending()) << bad_index;
        // The pending error outlives the call; left in place, it would make IsErrorPending true in
        // the next pass whatever Build did.
        ClearPendingError();
        // The mesh keeps its tables and its tree.
        EXPECT_EQ(mesh.PointTable.Get(), fixture.PointTable.Get());
        EXPECT_EQ(mesh.TriangleTable.Get(), fixture.TriangleTable.Get());
        EXPECT_EQ(mesh.BoxTree.Get(), box_tree);
    }
}
