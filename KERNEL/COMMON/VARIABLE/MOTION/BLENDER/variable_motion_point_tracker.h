#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_point_frame_set.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"

// Follows up to six named points through a motion's curves: for each point the curves of
// name + "_position", name + "_orientation" and name + "_translation_velocity".
class VARIABLE_MOTION_POINT_TRACKER
{
public:
    // The three curves of one point, 0x80000000 where the motion has none.
    struct POINT_CURVES
    {
        INT32 PositionCurve = VARIABLE_MOTION::NO_CURVE;
        INT32 OrientationCurve = VARIABLE_MOTION::NO_CURVE;
        INT32 VelocityCurve = VARIABLE_MOTION::NO_CURVE;
    };

    INT32 Count = 0;
    POINT_CURVES CurveArray[VARIABLE_POINT_NAME_LIST::MAXIMUM_POINT_COUNT];
    COUNTED_LINK_TO_<VARIABLE_MOTION> Motion;

    // Finds the three curves of every name of the list in the motion and links the motion.
    void Bind(VARIABLE_MOTION &motion, const VARIABLE_POINT_NAME_LIST &names);
    // Sets a frame per point from its curves at the time, the point's matrix times the
    // transform; a curve the motion lacks leaves its part at the origin, unrotated or still.
    // Nothing once the motion is gone.
    void Evaluate(VARIABLE_POINT_FRAME_SET &frames, const PRIMITIVE_TIME &time,
                  const MATH_MATRIX_4X4 &transform) const;
};
