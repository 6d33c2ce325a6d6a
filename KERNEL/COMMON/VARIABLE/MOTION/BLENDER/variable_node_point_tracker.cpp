/*
 * Follows live nodes by remembering where each one was. Bind links the nodes, Update turns the
 * movement between two calls into a velocity, and Evaluate copies the results out without
 * measuring anything, so Update has to run first for the velocities to be current.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_node_point_tracker.h"

#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"

void VARIABLE_NODE_POINT_TRACKER::Bind(SPATIAL_DYNAMIC_HIERARCHY_NODE &root_node,
                                       const VARIABLE_POINT_NAME_LIST &names)
{
    Count = names.GetCount();
    for (INT32 index = 0; index < Count; ++index)
    {
        POINT_NODE &point = NodeArray[index];
        point.Node = root_node.GetNode(names.NameArray[index]);
        point.PreviousPosition = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
        point.Velocity = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    }
}

void VARIABLE_NODE_POINT_TRACKER::Update(const PRIMITIVE_TIME &step)
{
    const REAL32 seconds = step.GetSecondCount();
    for (INT32 index = 0; index < Count; ++index)
    {
        POINT_NODE &point = NodeArray[index];
        const SPATIAL_DYNAMIC_HIERARCHY_NODE *node = point.Node.Get();
        // A missing node keeps its entry, so indices still match the name list.
        if (node == nullptr)
            continue;
        const MATH_VECTOR_3 position = node->GetWorldPosition();
        // Avoids dividing by zero. A move of 0.5 over 0.25 seconds gives a velocity of 2.
        if (seconds != 0.0f)
        {
            const MATH_VECTOR_3 move = position - point.PreviousPosition;
            point.Velocity = MATH_VECTOR_3(move.X / seconds, move.Y / seconds, move.Z / seconds);
        }
        // Stored even for a step of 0, so the next move is measured from here.
        point.PreviousPosition = position;
    }
}

void VARIABLE_NODE_POINT_TRACKER::Evaluate(VARIABLE_POINT_FRAME_SET &frames) const
{
    frames.Count = Count;
    for (INT32 index = 0; index < Count; ++index)
    {
        const SPATIAL_DYNAMIC_HIERARCHY_NODE *node = NodeArray[index].Node.Get();
        if (node == nullptr)
            continue;
        // The matrix is read now, whereas the velocity dates from the last Update.
        frames.FrameArray[index].Matrix = node->LocalToWorldTransformMatrix.Value;
        frames.FrameArray[index].Velocity = NodeArray[index].Velocity;
    }
}
