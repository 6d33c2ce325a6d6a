/*
 * Derives three turn angles from a unit quaternion and describes the class to the meta system. The
 * angles come from elements of the rotation matrix, with separate formulas near a pitch of ±π/2.
 */
#include "KERNEL/COMMON/MATH/math_euler.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/MATH/math_rotation.h"

#include <algorithm>
#include <cmath>

void MATH_EULER::SetFromRotation(const MATH_ROTATION &rotation)
{
    const REAL32 qx = rotation.X;
    const REAL32 qy = rotation.Y;
    const REAL32 qz = rotation.Z;
    const REAL32 qw = rotation.W;
    // This is minus the sine of Y. Rounding could take it past 1, and the square root or arc sine
    // would then give NaN.
    const REAL32 sine = std::clamp(2.0f * (qx * qz - qw * qy), -1.0f, 1.0f);
    const REAL32 r = 1.0f - 2.0f * (qy * qy + qz * qz);
    const REAL32 h = 1.0f - 2.0f * (qx * qx + qy * qy);
    REAL32 u = std::sqrt(1.0f - sine * sine);
    // With both negative, Y is taken beyond a quarter turn: the half turn (0, 1, 0, 0) gives Y =
    // -π and not half turns about X and Z.
    if (r < 0.0f && h < 0.0f)
        u = -u;
    if (std::fabs(u) > 0.001f)
    {
        X = std::atan2((2.0f * qw * qx + 2.0f * qy * qz) / u, h / u);
        Y = -std::atan2(sine, u);
        Z = std::atan2((2.0f * qw * qz + 2.0f * qx * qy) / u, r / u);
        return;
    }
    // X and Z now turn about one line, so X takes the whole turn.
    X = std::atan2(2.0f * qw * qx - 2.0f * qy * qz, 1.0f - 2.0f * (qz * qz + qx * qx));
    Y = -std::asin(sine);
    Z = 0.0f;
}

META_DEFINE_CLASS_BUILDER(MATH_EULER)

void MATH_EULER::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_EULER", sizeof(MATH_EULER));
}

void MATH_EULER::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(type, {"X", "Y", "Z"});
}

void MATH_EULER::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_EULER));
}
