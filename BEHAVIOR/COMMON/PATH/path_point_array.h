#pragma once

#include "BEHAVIOR/COMMON/PATH/path_point.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The points of a found path, grown by the kernel's rule.
class PATH_POINT_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<PATH_POINT>
{
};
