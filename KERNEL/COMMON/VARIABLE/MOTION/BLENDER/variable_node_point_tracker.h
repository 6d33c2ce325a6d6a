#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_point_frame_set.h"

class SPATIAL_DYNAMIC_HIERARCHY_NODE;

// Follows up to six named points through live hierarchy nodes: their world matrices, and
// velocities measured from the nodes' world positions between updates.
class VARIABLE_NODE_POINT_TRACKER
{
public:
    // One tracked node, its world position at the last update and its velocity.
    struct POINT_NODE
    {
        SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK Node;
        MATH_VECTOR_3 PreviousPosition{0.0f, 0.0f, 0.0f};
        MATH_VECTOR_3 Velocity{0.0f, 0.0f, 0.0f};
    };

    INT32 Count = 0;
    POINT_NODE NodeArray[VARIABLE_POINT_NAME_LIST::MAXIMUM_POINT_COUNT];

    // Links the node of every name of the list under the root (none where the tree has no such
    // node), with zero positions and velocities.
    void Bind(SPATIAL_DYNAMIC_HIERARCHY_NODE &root_node, const VARIABLE_POINT_NAME_LIST &names);
    // Measures each node's velocity as its world position's move since the last update over
    // the step; a step of 0 keeps the velocities.
    void Update(const PRIMITIVE_TIME &step);
    // Gives each point the node's world matrix and the measured velocity; a point whose node is
    // gone keeps its frame.
    void Evaluate(VARIABLE_POINT_FRAME_SET &frames) const;
};
