#pragma once

#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of poses (a type declared by name and byte count only); new items are the identity pose.
class MATH_POSE_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<MATH_POSE>
{
public:
    META_DECLARE_CLASS()
};
