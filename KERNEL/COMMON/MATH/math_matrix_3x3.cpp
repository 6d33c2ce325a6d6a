/*
 * Converts between unit quaternions, directions and 3x3 matrices whose rows are the turned axes,
 * and checks or mends the handedness of those rows. The checks work on normalised copies from
 * GetAxes, so the scale of the rows does not affect them.
 */
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/MATH/math_rotation.h"

#include <cmath>

const MATH_MATRIX_3X3 MATH_MATRIX_3X3::Identity = {
    {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};

void MATH_MATRIX_3X3::SetFromRotation(const MATH_ROTATION &rotation)
{
    const REAL32 x = rotation.X;
    const REAL32 y = rotation.Y;
    const REAL32 z = rotation.Z;
    const REAL32 w = rotation.W;
    // Nothing divides by the quaternion's length, so it must be 1. A quarter turn about Z, (0, 0,
    // 0.7071, 0.7071), gives the first row (0, 1, 0): X goes to Y.
    Element[0][0] = 1.0f - 2.0f * (y * y + z * z);
    Element[0][1] = 2.0f * (x * y + w * z);
    Element[0][2] = 2.0f * (x * z - w * y);
    Element[1][0] = 2.0f * (x * y - w * z);
    Element[1][1] = 1.0f - 2.0f * (x * x + z * z);
    Element[1][2] = 2.0f * (y * z + w * x);
    Element[2][0] = 2.0f * (x * z + w * y);
    Element[2][1] = 2.0f * (y * z - w * x);
    Element[2][2] = 1.0f - 2.0f * (x * x + y * y);
}

void MATH_MATRIX_3X3::GetAxes(MATH_VECTOR_3 &x_axis, MATH_VECTOR_3 &y_axis, MATH_VECTOR_3 &z_axis) const
{
    x_axis = GetRow(0);
    y_axis = GetRow(1);
    z_axis = GetRow(2);
    x_axis.NormalizeWithTolerance(1e-6f);
    y_axis.NormalizeWithTolerance(1e-6f);
    z_axis.NormalizeWithTolerance(1e-6f);
}

bool MATH_MATRIX_3X3::IsRotation(REAL32 tolerance) const
{
    MATH_VECTOR_3 x;
    MATH_VECTOR_3 y;
    MATH_VECTOR_3 z;
    GetAxes(x, y, z);
    // The three products are one determinant in cyclic order. They add up to 3 for a right-handed
    // orthonormal frame and to -3 for a mirrored one.
    const REAL32 sum = x.GetDotProduct(y.GetCrossProduct(z)) + y.GetDotProduct(z.GetCrossProduct(x)) +
                       z.GetDotProduct(x.GetCrossProduct(y));
    return std::fabs(sum - 3.0f) <= tolerance;
}

void MATH_MATRIX_3X3::MakeRightHanded(REAL32 tolerance)
{
    MATH_VECTOR_3 x;
    MATH_VECTOR_3 y;
    MATH_VECTOR_3 z;
    GetAxes(x, y, z);
    const REAL32 determinant = x.GetDotProduct(y.GetCrossProduct(z));
    if (determinant >= 1.0f - tolerance && determinant <= 1.0f + tolerance)
        return;
    // Negating one row turns a determinant of -1 into 1. The stored row is negated and not its
    // normalised copy, so its length stays.
    SetRow(1, -GetRow(1));
}

void MATH_MATRIX_3X3::SetFromDirection(const MATH_VECTOR_3 &direction)
{
    MATH_VECTOR_3 x;
    MATH_VECTOR_3 y;
    MATH_VECTOR_3 z;
    direction.GetBasis(x, y, z);
    SetRow(0, x);
    SetRow(1, y);
    SetRow(2, z);
}

MATH_ROTATION MATH_MATRIX_3X3::GetRotation() const
{
    MATH_ROTATION rotation;
    rotation.SetFromAxes(*this);
    return rotation;
}

META_DEFINE_CLASS_BUILDER(MATH_MATRIX_3X3)

void MATH_MATRIX_3X3::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_MATRIX_3X3", sizeof(MATH_MATRIX_3X3));
}

void MATH_MATRIX_3X3::RegisterMetaMembers(META_TYPE &type)
{
    // The names follow the memory order of Element, row by row.
    AddMathRealAttributes(type, {"Xx", "Xy", "Xz", "Yx", "Yy", "Yz", "Zx", "Zy", "Zz"});
}

void MATH_MATRIX_3X3::Serialize(META_STREAM &stream)
{
    // The memory layout is the streamed format, so reordering the elements would change the data.
    SerializeMathValue(stream, this, sizeof(MATH_MATRIX_3X3));
}
