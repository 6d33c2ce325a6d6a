/*
 * Measures how deeply a posed fighter's body runs into itself, with spheres attached to skeleton
 * nodes. The constructor turns the figure's spheres into offsets from their nodes and lists once
 * the node pairs worth comparing. GetDeepestOverlap then moves the spheres with a body's node
 * matrices and returns the deepest overlap among those pairs. Node indices must mean the same in
 * figure, skeleton and body.
 */
#include "TOOLS/DATA/CHECKER/data_figure_volume.h"

#include "TOOLS/DATA/BUILDER/data_figure_builder.h"
#include "TOOLS/DATA/READER/data_fighter_body.h"
#include "TOOLS/DATA/READER/data_skeleton.h"

#include <algorithm>

namespace
{
// Nodes this many joints apart or fewer are not measured against each other.
constexpr INT32 NEAR_JOINT_COUNT = 2;

// The number of joints between two nodes of the skeleton.
INT32 GetJointCount(const DATA_SKELETON &skeleton, INT32 first, INT32 second)
{
    // Lists the first node's ancestors, itself included, then climbs from the second until it
    // meets that list. Siblings meet at their parent, index 1 after 1 step, which gives 2. Nodes
    // with no common ancestor get the sum of both climbs.
    std::vector<INT32> first_line;
    for (INT32 node = first; node >= 0; node = skeleton.GetNodes()[size_t(node)].ParentIndex)
        first_line.push_back(node);
    INT32 second_steps = 0;
    for (INT32 node = second; node >= 0; node = skeleton.GetNodes()[size_t(node)].ParentIndex, ++second_steps)
    {
        const auto found = std::find(first_line.begin(), first_line.end(), node);
        if (found != first_line.end())
            return INT32(found - first_line.begin()) + second_steps;
    }
    return INT32(first_line.size()) + second_steps;
}

MATH_VECTOR_3 MovePoint(const MATH_MATRIX_4X4 &matrix, const MATH_VECTOR_3 &point)
{
    REAL32 moved[4];
    matrix.GetRowProduct(moved, point.X, point.Y, point.Z, 1.0f);
    return MATH_VECTOR_3(moved[0], moved[1], moved[2]);
}
} // namespace

DATA_FIGURE_VOLUME::DATA_FIGURE_VOLUME(const DATA_FIGURE_MESH &figure, const DATA_SKELETON &skeleton,
                                       const std::vector<INT32> &trunk_nodes)
{
    const std::vector<MATH_VECTOR_3> places = DATA_FIGURE_BUILDER::GetBindPlaces(skeleton);
    const INT32 node_count = INT32(places.size());
    Balls.resize(size_t(node_count));
    Reaches.assign(size_t(node_count), 0.0f);
    for (const DATA_FIGURE_SPHERE &sphere : figure.GetSpheres())
    {
        if (sphere.Node < 0 || sphere.Node >= node_count)
            continue;
        // Kept relative to the node's bind place, so that a pose's node matrix can carry it along.
        const MATH_VECTOR_3 offset = sphere.Center - places[size_t(sphere.Node)];
        Balls[size_t(sphere.Node)].push_back({offset, sphere.Radius});
        Reaches[size_t(sphere.Node)] =
            std::max(Reaches[size_t(sphere.Node)], offset.GetLength() + sphere.Radius);
    }
    const auto it_is_trunk = [&](INT32 node)
    { return std::find(trunk_nodes.begin(), trunk_nodes.end(), node) != trunk_nodes.end(); };
    // Two limbs on the same trunk node are just 2 joints apart and would be dropped as near, so
    // they are let in here.
    const auto it_is_limb_pair = [&](INT32 first, INT32 second)
    {
        const INT32 parent = skeleton.GetNodes()[size_t(first)].ParentIndex;
        return parent >= 0 && parent == skeleton.GetNodes()[size_t(second)].ParentIndex &&
               it_is_trunk(parent) && !it_is_trunk(first) && !it_is_trunk(second);
    };
    for (INT32 first = 0; first < node_count; ++first)
        for (INT32 second = first + 1; second < node_count; ++second)
            if (!Balls[size_t(first)].empty() && !Balls[size_t(second)].empty() &&
                (GetJointCount(skeleton, first, second) > NEAR_JOINT_COUNT || it_is_limb_pair(first, second)))
                Pairs.emplace_back(first, second);
}

DATA_FIGURE_VOLUME::OVERLAP DATA_FIGURE_VOLUME::GetDeepestOverlap(const DATA_FIGHTER_BODY &body) const
{
    OVERLAP deepest;
    // Each node's balls placed once, when a pair first needs them.
    std::vector<std::vector<MATH_VECTOR_3>> placed(Balls.size());
    const auto place = [&](INT32 node) -> const std::vector<MATH_VECTOR_3> &
    {
        std::vector<MATH_VECTOR_3> &centers = placed[size_t(node)];
        // Empty means not placed yet, since nodes in Pairs have at least one ball. The outer
        // vector never changes size, so both references taken below stay valid.
        if (centers.empty())
            for (const BALL &ball : Balls[size_t(node)])
                centers.push_back(MovePoint(body.GetNodeMatrix(node), ball.Offset));
        return centers;
    };
    for (const auto &[first, second] : Pairs)
    {
        const REAL32 apart = (body.GetNodePosition(first) - body.GetNodePosition(second)).GetLength();
        // No ball reaches farther from its node than its reach, so this pair cannot beat the
        // deepest overlap. With reaches 0.3 and 0.2 and a depth of 0.1, nodes 0.45 apart are
        // skipped, as they could overlap by 0.05 at most.
        if (apart >= Reaches[size_t(first)] + Reaches[size_t(second)] - deepest.Depth)
            continue;
        const std::vector<MATH_VECTOR_3> &first_centers = place(first);
        const std::vector<MATH_VECTOR_3> &second_centers = place(second);
        for (size_t a = 0; a < first_centers.size(); ++a)
            for (size_t b = 0; b < second_centers.size(); ++b)
            {
                const REAL32 depth = Balls[size_t(first)][a].Radius + Balls[size_t(second)][b].Radius -
                                     (first_centers[a] - second_centers[b]).GetLength();
                if (depth > deepest.Depth)
                    deepest = {depth, first, second};
            }
    }
    return deepest;
}
