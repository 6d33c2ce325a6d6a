/*
 * Turns a motion's curves into frames for named points. Bind does the name lookups once and stores
 * curve indices, so Evaluate only samples by index. The indices belong to the motion they were
 * found in, so following another motion needs a new Bind.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_point_tracker.h"

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

namespace
{
// The curve of the point name followed by the ending.
INT32 FindPointCurve(const VARIABLE_MOTION &motion, const PRIMITIVE_NAME &name, const char *ending)
{
    // For a point named "hand" and the ending "_position", the field looked up is "hand_position".
    // Its identifier, not its text, selects the curve.
    PRIMITIVE_TEXT field_name(name.GetNameCharacters());
    field_name.AppendCharacters(ending);
    return motion.GetCurveIndex(
        VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME(field_name)));
}

// The curve's value at the time into the reals; nothing for a curve the motion lacks.
void GetCurveValue(REAL32 *value, const VARIABLE_MOTION &motion, INT32 curve_index,
                   const PRIMITIVE_TIME &time)
{
    // A missing curve leaves the caller's reals untouched, so whatever they were initialised with
    // becomes the result.
    if (curve_index != VARIABLE_MOTION::NO_CURVE)
        motion.GetValue(value, time, curve_index);
}
} // namespace

void VARIABLE_MOTION_POINT_TRACKER::Bind(VARIABLE_MOTION &motion, const VARIABLE_POINT_NAME_LIST &names)
{
    Count = names.GetCount();
    for (INT32 index = 0; index < Count; ++index)
    {
        CurveArray[index].PositionCurve = FindPointCurve(motion, names.NameArray[index], "_position");
        CurveArray[index].OrientationCurve = FindPointCurve(motion, names.NameArray[index], "_orientation");
        CurveArray[index].VelocityCurve =
            FindPointCurve(motion, names.NameArray[index], "_translation_velocity");
    }
    Motion.Assign(&motion);
}

void VARIABLE_MOTION_POINT_TRACKER::Evaluate(VARIABLE_POINT_FRAME_SET &frames, const PRIMITIVE_TIME &time,
                                             const MATH_MATRIX_4X4 &transform) const
{
    const VARIABLE_MOTION *motion = Motion.Get();
    // Before the first Bind, or once the motion is gone, the frames keep their old contents, count
    // included.
    if (motion == nullptr)
        return;
    frames.Count = Count;
    for (INT32 index = 0; index < Count; ++index)
    {
        REAL32 position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // The last component of 1 makes this the identity rotation, used when the motion has no
        // orientation curve.
        REAL32 orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        REAL32 velocity[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        GetCurveValue(position, *motion, CurveArray[index].PositionCurve, time);
        GetCurveValue(orientation, *motion, CurveArray[index].OrientationCurve, time);
        GetCurveValue(velocity, *motion, CurveArray[index].VelocityCurve, time);
        // The transform affects only the matrix. An unrotated point at (1, 0, 0) under a
        // translation by (5, 0, 0) lands at (6, 0, 0), while its velocity stays exactly as the
        // curve gave it.
        frames.FrameArray[index].Set(
            MATH_VECTOR_3(position[0], position[1], position[2]),
            MATH_ROTATION(orientation[0], orientation[1], orientation[2], orientation[3]),
            MATH_VECTOR_3(velocity[0], velocity[1], velocity[2]), transform);
    }
}
