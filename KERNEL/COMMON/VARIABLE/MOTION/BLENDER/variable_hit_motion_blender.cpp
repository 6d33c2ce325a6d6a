/*
 * Weights four hit reactions by the direction of a hit. The constructor adds the channels silent,
 * SetDirection projects the hit onto the sideways and forward axes of a rotation and fades each
 * reaction to its share, and CopyDirection takes over the weights another blender has reached.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_hit_motion_blender.h"

namespace
{
// The motion name base + suffix + postfix.
PRIMITIVE_NAME GetHitMotionName(const PRIMITIVE_TEXT &base, const char *suffix, const PRIMITIVE_TEXT &postfix)
{
    PRIMITIVE_TEXT name(base);
    name.AppendCharacters(suffix);
    name.Append(postfix);
    return PRIMITIVE_NAME(name);
}

REAL32 GetPositivePart(REAL32 value)
{
    return value > 0.0f ? value : 0.0f;
}
} // namespace

VARIABLE_HIT_MOTION_BLENDER::VARIABLE_HIT_MOTION_BLENDER(const PRIMITIVE_TEXT &base,
                                                         const PRIMITIVE_TEXT &postfix,
                                                         const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    Left = AddChannel(GetHitMotionName(base, "_left", postfix), fields, 0, 0.0f);
    Right = AddChannel(GetHitMotionName(base, "_right", postfix), fields, 0, 0.0f);
    Front = AddChannel(GetHitMotionName(base, "_front", postfix), fields, 0, 0.0f);
    Back = AddChannel(GetHitMotionName(base, "_back", postfix), fields, 0, 0.0f);
}

void VARIABLE_HIT_MOTION_BLENDER::SetDirection(const MATH_VECTOR_3 &direction, const MATH_ROTATION &rotation,
                                               const PRIMITIVE_TIME &time)
{
    const REAL32 x = rotation.X, y = rotation.Y, z = rotation.Z, w = rotation.W;
    const REAL32 a = direction.X, b = direction.Y, c = direction.Z;
    // This is the dot product of the direction with the rotation's turned x axis, and the next
    // value uses the turned z axis; the quaternion must have unit length. A quarter turn about y
    // (y = w = 0.7071) takes direction (1, 0, 0) to sideways 0 and forward 1.
    const REAL32 sideways =
        a * (1.0f - 2.0f * y * y - 2.0f * z * z) + 2.0f * b * (x * y + w * z) + 2.0f * c * (x * z - w * y);
    const REAL32 forward =
        2.0f * a * (x * z + w * y) + 2.0f * b * (y * z - w * x) + c * (1.0f - 2.0f * x * x - 2.0f * y * y);
    // Opposite reactions get opposite signs, so at most one of each pair has a target above 0.
    // Sideways 0.6 and forward -0.8 give right 0.6 and front 0.8; the targets are not normalised
    // to a sum of 1.
    Left->RetargetInfluence(GetPositivePart(-sideways), time);
    Right->RetargetInfluence(GetPositivePart(sideways), time);
    Front->RetargetInfluence(GetPositivePart(-forward), time);
    Back->RetargetInfluence(GetPositivePart(forward), time);
}

void VARIABLE_HIT_MOTION_BLENDER::CopyDirection(const VARIABLE_HIT_MOTION_BLENDER &other)
{
    // PeekValue reads a running fade without settling it, as other is const. A fade halfway from 0
    // to 1 is copied as a still 0.5.
    Left->Influence.SetValue(other.Left->Influence.PeekValue());
    Right->Influence.SetValue(other.Right->Influence.PeekValue());
    Front->Influence.SetValue(other.Front->Influence.PeekValue());
    Back->Influence.SetValue(other.Back->Influence.PeekValue());
}
