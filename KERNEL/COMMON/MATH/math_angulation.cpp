/*
 * Extracts pitch, yaw and roll from a quaternion, a matrix or a direction, and connects the type
 * to the meta system. Both rotation forms peel off the outermost turn first: they read the yaw,
 * undo it, read the pitch from what is left, undo that and read the roll. The order can't change,
 * since each reading relies on the earlier turns being gone.
 */
#include "KERNEL/COMMON/MATH/math_angulation.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
bool IsNearZero(REAL32 value)
{
    return value >= -1e-6f && value <= 1e-6f;
}

// atan2(y, x), 0 when both lie within ±1e-6 or the direction is shorter than 0.001.
REAL32 GetGuardedAngle(REAL32 y, REAL32 x)
{
    if (IsNearZero(y) && IsNearZero(x))
        return 0.0f;
    return GetAngleOfDirection(x, y, 0.0f, 0.001f);
}

// m · (the row-vector matrix of a turn about Y).
void TurnAboutY(REAL32 m[3][3], REAL32 angle)
{
    const REAL32 sine = std::sin(angle);
    const REAL32 cosine = std::cos(angle);
    for (INT32 row = 0; row < 3; ++row)
    {
        // Both old values are saved because the second formula still needs x after its element is
        // overwritten.
        const REAL32 x = m[row][0];
        const REAL32 z = m[row][2];
        m[row][0] = x * cosine + z * sine;
        m[row][2] = -x * sine + z * cosine;
    }
}

// m · (the row-vector matrix of a turn about X).
void TurnAboutX(REAL32 m[3][3], REAL32 angle)
{
    const REAL32 sine = std::sin(angle);
    const REAL32 cosine = std::cos(angle);
    for (INT32 row = 0; row < 3; ++row)
    {
        const REAL32 y = m[row][1];
        const REAL32 z = m[row][2];
        m[row][1] = y * cosine - z * sine;
        m[row][2] = y * sine + z * cosine;
    }
}
} // namespace

void MATH_ANGULATION::SetFromRotation(const MATH_ROTATION &rotation)
{
    MATH_ROTATION q = rotation;
    // The arguments are the X and Z components of the turned +Z axis. Looking straight up or down
    // both vanish, so yaw becomes 0 and any turn about the vertical ends up in the roll.
    Yaw = GetGuardedAngle(2.0f * (q.W * q.Y + q.Z * q.X), 1.0f - 2.0f * (q.X * q.X + q.Y * q.Y));
    MATH_ROTATION turn;
    turn.SetYRotation(-Yaw);
    // The inverse turn goes on the left because yaw is applied last; afterwards +Z has no X
    // component.
    q.SetProduct(turn, q);
    Pitch = -GetGuardedAngle(2.0f * (q.Z * q.Y - q.W * q.X), 1.0f - 2.0f * (q.X * q.X + q.Y * q.Y));
    turn.SetXRotation(-Pitch);
    q.SetProduct(turn, q);
    // With only the roll left, the turned +X axis lies in the XY plane and its angle is the roll.
    Roll = GetGuardedAngle(2.0f * (q.W * q.Z + q.Y * q.X), 1.0f - 2.0f * (q.Y * q.Y + q.Z * q.Z));
}

void MATH_ANGULATION::SetFromMatrix(const MATH_MATRIX_3X3 &matrix)
{
    REAL32 m[3][3];
    for (INT32 row = 0; row < 3; ++row)
        for (INT32 column = 0; column < 3; ++column)
            m[row][column] = matrix.Element[row][column];
    // Row 2 is the image of +Z and row 0 that of +X, as vectors are rows here.
    Yaw = GetGuardedAngle(m[2][0], m[2][2]);
    TurnAboutY(m, -Yaw);
    // After the turn m[2][2] holds the horizontal length of that image, so it must be read again.
    Pitch = -GetGuardedAngle(m[2][1], m[2][2]);
    TurnAboutX(m, -Pitch);
    Roll = GetGuardedAngle(m[0][1], m[0][0]);
}

void MATH_ANGULATION::SetFromDirection(const MATH_VECTOR_3 &direction, REAL32 roll)
{
    const REAL32 x = direction.X;
    const REAL32 y = direction.Y;
    const REAL32 z = direction.Z;
    Yaw = IsNearZero(z) && IsNearZero(x) ? 0.0f : std::atan2(x, z);
    // This projection equals √(x² + z²) once yaw is known. For (3, 4, 0) yaw is π/2, horizontal is
    // 3 and pitch is -atan2(4, 3) ≈ -0.927.
    const REAL32 horizontal = std::cos(Yaw) * z + std::sin(Yaw) * x;
    Pitch = IsNearZero(y) && IsNearZero(horizontal) ? 0.0f : -std::atan2(y, horizontal);
    Roll = roll;
}

META_DEFINE_CLASS_BUILDER(MATH_ANGULATION)

void MATH_ANGULATION::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_ANGULATION", sizeof(MATH_ANGULATION));
}

void MATH_ANGULATION::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(type, {"Pitch", "Yaw", "Roll"});
}

void MATH_ANGULATION::Serialize(META_STREAM &stream)
{
    // The raw bytes are the stored form, so reordering or resizing the fields would change how
    // existing data reads back.
    SerializeMathValue(stream, this, sizeof(MATH_ANGULATION));
}
