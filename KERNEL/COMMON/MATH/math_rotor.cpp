/*
 * Converts a turn between axis-angle, quaternion and elevation-heading-angle form, and packs the
 * three angles into 32-bit key words or 16-bit delta words. A quaternion passes through an
 * axis-angle record, whose axis gives X and Y and whose angle is copied to Z. A key word stands
 * alone, while a delta word has meaning only with the reference it was made from. In both words
 * one range is shared by the three angles, so the largest of them sets the step for the others.
 */
#include "KERNEL/COMMON/MATH/math_rotor.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/MATH/math_axis_angle.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <algorithm>
#include <cmath>

namespace
{
// π/96, the largest difference a delta word holds at range 0; range 1 doubles it.
constexpr REAL32 DELTA_STEP_ANGLE = 0.032724924f;

REAL32 GetKeyAngle(UINT32 field, UINT32 range)
{
    // The last factor is 1/511, so field 511 is exactly 0 and fields 0 and 1022 are the two ends
    // of the range.
    return REAL32(INT32(field) - 511) * REAL32(range + 1) * MATH_QUARTER_PI * 0.0019569471f;
}

REAL32 GetDeltaAngle(UINT32 field, UINT32 range)
{
    return REAL32(INT32(field) - 15) * REAL32(range + 1) * DELTA_STEP_ANGLE * 0.06666667f;
}

REAL32 GetLargestMagnitude(REAL32 x, REAL32 y, REAL32 z)
{
    return std::fmax(std::fmax(std::fabs(x), std::fabs(y)), std::fabs(z));
}
} // namespace

MATH_VECTOR_3 MATH_ROTOR::GetAxis() const
{
    const REAL32 elevation_cosine = std::cos(X);
    return {elevation_cosine * std::sin(Y), std::sin(X), elevation_cosine * std::cos(Y)};
}

void MATH_ROTOR::SetFromAxisAngle(const MATH_AXIS_ANGLE &record)
{
    const MATH_VECTOR_3 &axis = record.Axis;
    const REAL32 horizontal = std::sqrt(axis.X * axis.X + axis.Z * axis.Z);
    const REAL32 length = std::sqrt(horizontal * horizontal + axis.Y * axis.Y);
    // The horizontal length is never negative, so the elevation stays within ±π/2; a zero axis
    // gives 0.
    X = length > 1e-6f ? std::atan2(axis.Y / length, horizontal / length) : 0.0f;
    // A vertical axis has no heading and takes 0.
    Y = horizontal > 1e-6f ? std::atan2(axis.X / horizontal, axis.Z / horizontal) : 0.0f;
    Z = record.Angle;
}

void MATH_ROTOR::SetFromRotation(const MATH_ROTATION &rotation)
{
    MATH_AXIS_ANGLE record;
    rotation.GetAxisAngle(record);
    SetFromAxisAngle(record);
}

void MATH_ROTOR::SetFromKeyWord(UINT32 word)
{
    const UINT32 range = word >> 30;
    X = GetKeyAngle(word & 0x3FFu, range);
    Y = GetKeyAngle((word >> 10) & 0x3FFu, range);
    Z = GetKeyAngle((word >> 20) & 0x3FFu, range);
}

UINT32 MATH_ROTOR::GetKeyWord() const
{
    const REAL32 angles[3] = {GetNormalizedAngle(X), GetNormalizedAngle(Y), GetNormalizedAngle(Z)};
    const REAL32 largest = GetLargestMagnitude(angles[0], angles[1], angles[2]);
    UINT32 range = 0;
    // Takes the smallest range that holds the largest angle. For 1.0 that is range 1 (up to π/2):
    // the field is INT32(325.3 + 511.5) = 836, which reads back as 325 · (π/2) / 511 ≈ 0.999.
    while (range < 3 && largest > REAL32(range + 1) * MATH_QUARTER_PI)
        ++range;
    const REAL32 scale = 511.0f / (REAL32(range + 1) * MATH_QUARTER_PI);
    UINT32 word = range << 30;
    for (INT32 index = 0; index < 3; ++index)
        word |= (UINT32(INT32(angles[index] * scale + 511.5f)) & 0x3FFu) << (10 * index);
    return word;
}

void MATH_ROTOR::SetFromDeltaWord(UINT16 word, const MATH_ROTOR &reference)
{
    const UINT32 range = UINT32(word) >> 15;
    // Each angle reads only its own component of the reference, so the reference may be this
    // rotor. The sum is not normalised.
    X = reference.X + GetDeltaAngle(word & 0x1Fu, range);
    Y = reference.Y + GetDeltaAngle((word >> 5) & 0x1Fu, range);
    Z = reference.Z + GetDeltaAngle((word >> 10) & 0x1Fu, range);
}

UINT16 MATH_ROTOR::GetDeltaWord(const MATH_ROTOR &reference) const
{
    // Moving the reference by whole turns keeps a step across ±π small: from 3.14 to -3.14 the
    // difference is about 0.003, not -6.28.
    const REAL32 differences[3] = {X - GetNearestAngle(reference.X, X), Y - GetNearestAngle(reference.Y, Y),
                                   Z - GetNearestAngle(reference.Z, Z)};
    const REAL32 largest = GetLargestMagnitude(differences[0], differences[1], differences[2]);
    VALIDATE(largest <= 2.0f * DELTA_STEP_ANGLE);
    const UINT32 range = largest > DELTA_STEP_ANGLE ? 1 : 0;
    const REAL32 scale = 15.0f / (REAL32(range + 1) * DELTA_STEP_ANGLE);
    UINT32 word = range << 15;
    for (INT32 index = 0; index < 3; ++index)
    {
        // A field outside 0 .. 30 would wrap into another step: keep the nearest one.
        const INT32 field = std::clamp(INT32(differences[index] * scale + 15.5f), 0, 30);
        word |= UINT32(field) << (5 * index);
    }
    return UINT16(word);
}

META_DEFINE_CLASS_BUILDER(MATH_ROTOR)

void MATH_ROTOR::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_ROTOR", sizeof(MATH_ROTOR));
}

void MATH_ROTOR::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(type, {"X", "Y", "Z"});
}

void MATH_ROTOR::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_ROTOR));
}
