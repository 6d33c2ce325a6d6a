/*
 * Blends two poses field by field; a fraction of 0.25 between X positions 2 and 6 gives 3.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_pose.h"

void VARIABLE_POSE::Interpolate(VARIABLE_POSE &result, const VARIABLE_POSE &a, const VARIABLE_POSE &b,
                                REAL32 fraction)
{
    result.Position = a.Position + (b.Position - a.Position) * fraction;
    result.TranslationVelocity =
        a.TranslationVelocity + (b.TranslationVelocity - a.TranslationVelocity) * fraction;
    // The axis is blended by component, so it can come out shorter than unit length when the two
    // axes differ.
    result.RotationVelocity.Axis =
        a.RotationVelocity.Axis + (b.RotationVelocity.Axis - a.RotationVelocity.Axis) * fraction;
    result.RotationVelocity.Angle =
        a.RotationVelocity.Angle + (b.RotationVelocity.Angle - a.RotationVelocity.Angle) * fraction;
    result.Rotation.SetSlerp(a.Rotation, b.Rotation, fraction);
}
