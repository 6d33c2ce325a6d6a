#pragma once

#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"

#include <utility>
#include <vector>

class DATA_FIGHTER_BODY;
class DATA_SKELETON;

// The flesh of a figure as balls following the skeleton's nodes, to measure how far a pose makes
// the figure pass through itself: between the balls of two nodes more than two joints apart
// (a forearm and the trunk, a hand and the head, the two shins) or of two limbs leaving the trunk
// at one node (the thighs), the two that overlap most. Other nodes nearer (a thigh and the belly,
// the upper arm and the chest) press into each other as the joint between them bends, and are
// not measured.
class DATA_FIGURE_VOLUME
{
public:
    // The deepest overlap of a pose: how deep, and the nodes of the two balls.
    struct OVERLAP
    {
        REAL32 Depth = 0.0f;
        INT32 FirstNode = -1;
        INT32 SecondNode = -1;
    };

    // The volume of the figure's balls over the skeleton, whose trunk runs through the nodes.
    DATA_FIGURE_VOLUME(const DATA_FIGURE_MESH &figure, const DATA_SKELETON &skeleton,
                       const std::vector<INT32> &trunk_nodes);

    // The deepest overlap of the figure posed as the body's nodes are; depth 0 and no nodes when
    // none overlap.
    OVERLAP GetDeepestOverlap(const DATA_FIGHTER_BODY &body) const;
    // The number of pairs of nodes whose balls are measured against each other.
    INT32 GetMeasuredPairCount() const { return INT32(Pairs.size()); }

private:
    struct BALL
    {
        MATH_VECTOR_3 Offset;
        REAL32 Radius = 0.0f;
    };
    // Each node's balls, offset from its place at the bind pose, and how far they reach.
    std::vector<std::vector<BALL>> Balls;
    std::vector<REAL32> Reaches;
    std::vector<std::pair<INT32, INT32>> Pairs;
};
