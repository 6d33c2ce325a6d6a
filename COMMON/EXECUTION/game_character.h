#pragma once

#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

// The game's base character: a positionable with three start poses, rooted at its model's
// "player_1_center" node, whose pose is never copied from a solid object.
class GAME_CHARACTER : public VIRTUAL_POSITIONABLE
{
public:
    // A start pose: a position and two rotations.
    struct START_POSE
    {
        MATH_VECTOR_3 Position{0.0f, 0.0f, 0.0f};
        MATH_ROTATION Rotation;
        MATH_ROTATION OtherRotation;
    };

    START_POSE StartPoseTable[3];

    // The start poses at the origin with the identity rotations.
    GAME_CHARACTER() = default;

    // Returns the model's node "player_1_center"; null without a model or such a node.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetRootNode() const override;
    // Does nothing.
    void UpdatePose(REAL32 step) override;

    META_DECLARE_CLASS()
};
