#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_point_frame.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_point_name_list.h"

// The frames of up to six tracked points.
class VARIABLE_POINT_FRAME_SET
{
public:
    INT32 Count = 0;
    VARIABLE_POINT_FRAME FrameArray[VARIABLE_POINT_NAME_LIST::MAXIMUM_POINT_COUNT];

    // No frame.
    VARIABLE_POINT_FRAME_SET() = default;
    // The count and the first count frames of the other.
    VARIABLE_POINT_FRAME_SET(const VARIABLE_POINT_FRAME_SET &other) { *this = other; }
    // Copies the count and the first count frames.
    VARIABLE_POINT_FRAME_SET &operator=(const VARIABLE_POINT_FRAME_SET &other)
    {
        Count = other.Count;
        for (INT32 index = 0; index < Count && index < VARIABLE_POINT_NAME_LIST::MAXIMUM_POINT_COUNT; ++index)
            FrameArray[index] = other.FrameArray[index];
        return *this;
    }
};
