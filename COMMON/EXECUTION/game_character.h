#pragma once

#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

// The game's base character: a positionable whose drawn root is the model's node
// "player_1_center", whose pose the drawn model keeps (no solid object drives it), and which
// remembers three start poses.
class GAME_CHARACTER : public VIRTUAL_POSITIONABLE
{
public:
    // The number of start poses.
    static constexpr INT32 START_POSE_COUNT = 3;

    // The start poses: a position and two rotations each.
    MATH_VECTOR_3 StartPositionTable[START_POSE_COUNT];
    MATH_ROTATION StartRotationTable[START_POSE_COUNT];
    MATH_ROTATION StartSecondRotationTable[START_POSE_COUNT];

    // Every start pose at the origin with identity rotations.
    GAME_CHARACTER();

    // Returns the model's node "player_1_center"; null without model or node.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetRootNode() const override;
    // Does nothing: the motions write the drawn pose.
    void UpdatePose(REAL32 step) override;

    // Returns the model's node of the name; null without model or node.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *FindModelNode(const char *name) const;

    META_DECLARE_CLASS()
    // Adds nothing: the start poses are set by code.
    static void RegisterMetaMembers(META_TYPE &) {}
};
