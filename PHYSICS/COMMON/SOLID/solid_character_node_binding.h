#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"

// The binding of a character body to one node of its transform hierarchy: the node, by weak
// link, with a scale and a rotation.
class SOLID_CHARACTER_NODE_BINDING
{
public:
    SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK Node;
    REAL32 Scale;
    MATH_ROTATION Rotation;

    // No node, scale 1.0, identity rotation.
    SOLID_CHARACTER_NODE_BINDING() : Scale(1.0f), Rotation(MATH_ROTATION::Identity) {}

    META_DECLARE_VALUE_CLASS()
};
