/*
 * Builds, combines and takes apart 4x4 float matrices for row vectors, with the translation in the
 * last row. The turn functions multiply on the right, so a turn takes effect after what the matrix
 * already does. Compose relies on this: it sets the scale, turns, then adds the translation, and
 * Decompose walks back from there. Interpolation takes both matrices apart, blends the parts and
 * composes them again. The projection and view setters overwrite the whole matrix and have the
 * viewer look along -Z.
 */
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

const MATH_MATRIX_4X4 MATH_MATRIX_4X4::Identity = {
    {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};

namespace
{
void SetZero(MATH_MATRIX_4X4 &matrix)
{
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            matrix.Element[row][column] = 0.0f;
}

// Rotates the pair of columns (first, second) of every row: this · (a turn in their plane).
void TurnColumns(MATH_MATRIX_4X4 &matrix, INT32 first, INT32 second, REAL32 sine, REAL32 cosine)
{
    // The pair (1, 0) with sine 1 and cosine 0 becomes (0, 1), so a positive angle takes the first
    // axis towards the second. Both values are read before either is written.
    for (INT32 row = 0; row < 4; ++row)
    {
        const REAL32 a = matrix.Element[row][first];
        const REAL32 b = matrix.Element[row][second];
        matrix.Element[row][first] = a * cosine - b * sine;
        matrix.Element[row][second] = a * sine + b * cosine;
    }
}

// Turns the pair of columns (first, second) by the angle; no angle, no change.
void TurnColumnsByAngle(MATH_MATRIX_4X4 &matrix, INT32 first, INT32 second, REAL32 angle)
{
    if (angle == 0.0f)
        return;
    const REAL32 sine = std::sin(angle);
    const REAL32 cosine = std::cos(angle);
    if (sine == 0.0f && cosine == 1.0f)
        return;
    TurnColumns(matrix, first, second, sine, cosine);
}

REAL32 Interpolate(REAL32 a, REAL32 b, REAL32 t)
{
    return a + (b - a) * t;
}
} // namespace

void MATH_MATRIX_4X4::Copy(const MATH_MATRIX_4X4 &matrix)
{
    *this = matrix;
}

void MATH_MATRIX_4X4::Multiply(const MATH_MATRIX_4X4 &a, const MATH_MATRIX_4X4 &b)
{
    MATH_MATRIX_4X4 temporary;
    // Elements of a and b are still read while the result is written, so a product into one of its
    // own operands is gathered in the temporary. For row vectors the result applies a first and
    // then b.
    MATH_MATRIX_4X4 &result = (this == &a || this == &b) ? temporary : *this;
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            result.Element[row][column] =
                a.Element[row][0] * b.Element[0][column] + a.Element[row][1] * b.Element[1][column] +
                a.Element[row][2] * b.Element[2][column] + a.Element[row][3] * b.Element[3][column];
    if (&result == &temporary)
        *this = temporary;
}

void MATH_MATRIX_4X4::SetInverse(const MATH_MATRIX_4X4 &matrix)
{
    // The sixteen elements are copied before anything is written, so the source may be this
    // matrix.
    const REAL32 m00 = matrix.Element[0][0], m01 = matrix.Element[0][1], m02 = matrix.Element[0][2],
                 m03 = matrix.Element[0][3];
    const REAL32 m10 = matrix.Element[1][0], m11 = matrix.Element[1][1], m12 = matrix.Element[1][2],
                 m13 = matrix.Element[1][3];
    const REAL32 m20 = matrix.Element[2][0], m21 = matrix.Element[2][1], m22 = matrix.Element[2][2],
                 m23 = matrix.Element[2][3];
    const REAL32 m30 = matrix.Element[3][0], m31 = matrix.Element[3][1], m32 = matrix.Element[3][2],
                 m33 = matrix.Element[3][3];

    // The 2x2 minors of columns 2 and 3, then of columns 0 and 1, by pairs of rows.
    const REAL32 a = m22 * m33 - m32 * m23;
    const REAL32 b = m12 * m33 - m32 * m13;
    const REAL32 c = m12 * m23 - m22 * m13;
    const REAL32 e = m02 * m23 - m22 * m03;
    const REAL32 f = m02 * m13 - m12 * m03;
    const REAL32 h = m02 * m33 - m32 * m03;
    const REAL32 p = m20 * m31 - m30 * m21;
    const REAL32 q = m10 * m31 - m30 * m11;
    const REAL32 r = m10 * m21 - m20 * m11;
    const REAL32 s = m00 * m21 - m20 * m01;
    const REAL32 t = m00 * m11 - m10 * m01;
    const REAL32 u = m00 * m31 - m30 * m01;

    // Cofactors, named by row and column of the source.
    const REAL32 d = m11 * a - m21 * b + m31 * c;
    const REAL32 j = m21 * h - m31 * e - m01 * a;
    const REAL32 i = m01 * b - m11 * h + m31 * f;
    const REAL32 g = m11 * e - m21 * f - m01 * c;
    const REAL32 c01 = m20 * b - m30 * c - m10 * a;
    const REAL32 c11 = m00 * a - m20 * h + m30 * e;
    const REAL32 c21 = m10 * h - m30 * f - m00 * b;
    const REAL32 c31 = m00 * c - m10 * e + m20 * f;
    const REAL32 c02 = m13 * p - m23 * q + m33 * r;
    const REAL32 c12 = m23 * u - m33 * s - m03 * p;
    const REAL32 c22 = m03 * q - m13 * u + m33 * t;
    const REAL32 c32 = m13 * s - m23 * t - m03 * r;
    const REAL32 c03 = m22 * q - m32 * r - m12 * p;
    const REAL32 c13 = m02 * p - m22 * u + m32 * s;
    const REAL32 c23 = m12 * u - m32 * t - m02 * q;
    const REAL32 c33 = m02 * r - m12 * s + m22 * t;

    // The determinant is expanded along the first column. The matrix must be invertible, as a zero
    // determinant makes k infinite. The cofactors go in transposed: c01 lands in row 1, column 0.
    const REAL32 determinant = m00 * d + m10 * j + m20 * i + m30 * g;
    const REAL32 k = 1.0f / determinant;
    *this = {{{k * d, k * j, k * i, k * g},
              {k * c01, k * c11, k * c21, k * c31},
              {k * c02, k * c12, k * c22, k * c32},
              {k * c03, k * c13, k * c23, k * c33}}};
}

void MATH_MATRIX_4X4::GetRowProduct(REAL32 result[4], REAL32 x, REAL32 y, REAL32 z, REAL32 w) const
{
    // The row vector stands left of the matrix: w = 1 adds the translation row, w = 0 leaves it
    // out, as a direction needs.
    for (INT32 column = 0; column < 4; ++column)
        result[column] =
            x * Element[0][column] + y * Element[1][column] + z * Element[2][column] + w * Element[3][column];
}

void MATH_MATRIX_4X4::SetFromPose(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation)
{
    // This call clears the last row, so the position has to be written after it.
    SetFromRotation(rotation);
    Element[3][0] = position.X;
    Element[3][1] = position.Y;
    Element[3][2] = position.Z;
}

void MATH_MATRIX_4X4::SetFromRotation(const MATH_ROTATION &rotation)
{
    MATH_MATRIX_3X3 matrix;
    matrix.SetFromRotation(rotation);
    SetFromMatrix3x3(matrix);
}

void MATH_MATRIX_4X4::SetFromMatrix3x3(const MATH_MATRIX_3X3 &matrix)
{
    // What the 3x3 matrix does not cover is filled from the identity, so no earlier content
    // survives.
    for (INT32 row = 0; row < 3; ++row)
    {
        for (INT32 column = 0; column < 3; ++column)
            Element[row][column] = matrix.Element[row][column];
        Element[row][3] = 0.0f;
    }
    Element[3][0] = 0.0f;
    Element[3][1] = 0.0f;
    Element[3][2] = 0.0f;
    Element[3][3] = 1.0f;
}

void MATH_MATRIX_4X4::SetScale(const MATH_VECTOR_3 &scale)
{
    SetZero(*this);
    Element[0][0] = scale.X;
    Element[1][1] = scale.Y;
    Element[2][2] = scale.Z;
    Element[3][3] = 1.0f;
}

void MATH_MATRIX_4X4::SetNormalizedAxes(const MATH_MATRIX_4X4 &matrix)
{
    for (INT32 row = 0; row < 4; ++row)
    {
        const REAL32 x = matrix.Element[row][0];
        const REAL32 y = matrix.Element[row][1];
        const REAL32 z = matrix.Element[row][2];
        const REAL32 length = std::sqrt(x * x + y * y + z * z);
        // A zero row has no direction and stays zero, which avoids 0 / 0.
        if (length == 0.0f)
        {
            Element[row][0] = x;
            Element[row][1] = y;
            Element[row][2] = z;
        }
        else
        {
            Element[row][0] = x / length;
            Element[row][1] = y / length;
            Element[row][2] = z / length;
        }
    }
    // The last row and column become those of the identity, so translation and projection drop out
    // and the unit axes remain.
    Element[0][3] = 0.0f;
    Element[1][3] = 0.0f;
    Element[2][3] = 0.0f;
    Element[3][0] = 0.0f;
    Element[3][1] = 0.0f;
    Element[3][2] = 0.0f;
    Element[3][3] = 1.0f;
}

void MATH_MATRIX_4X4::TurnX(REAL32 angle)
{
    // A positive angle takes Y towards Z.
    TurnColumnsByAngle(*this, 1, 2, angle);
}

void MATH_MATRIX_4X4::TurnY(REAL32 sine, REAL32 cosine)
{
    if (sine == 0.0f && cosine == 1.0f)
        return;
    // A turn about Y takes Z towards X: the pair (z, x) turns like (x, y) about Z.
    TurnColumns(*this, 2, 0, sine, cosine);
}

void MATH_MATRIX_4X4::TurnZ(REAL32 angle)
{
    TurnColumnsByAngle(*this, 0, 1, angle);
}

void MATH_MATRIX_4X4::TurnByEuler(const MATH_EULER &euler)
{
    // The turns are multiplied on the right, so X acts first and Z last, the order in which
    // MATH_EULER::SetFromRotation gives its angles.
    if (euler.X != 0.0f)
        TurnX(euler.X);
    if (euler.Y != 0.0f)
        TurnY(std::sin(euler.Y), std::cos(euler.Y));
    if (euler.Z != 0.0f)
        TurnZ(euler.Z);
}

void MATH_MATRIX_4X4::GetEulerAngles(REAL32 &x, REAL32 &y, REAL32 &z) const
{
    // The angles have the opposite sign of those passed to the turn functions: after TurnX(a) on
    // the identity, Element[2][1] is -sin(a) and x is -a. They belong to turns made about Z first,
    // then Y, then X, the reverse of the order in TurnByEuler.
    const REAL32 sine = Element[2][0];
    if (sine > -1.0f && sine < 1.0f)
    {
        x = std::atan2(Element[2][1], Element[2][2]);
        y = std::asin(-sine);
        z = std::atan2(Element[1][0], Element[0][0]);
    }
    else if (sine <= -1.0f)
    {
        // At a quarter turn of pitch X and Z turn about one line and the elements used above
        // vanish, so x is set to 0 and z takes the whole turn from the first row.
        x = 0.0f;
        y = MATH_HALF_PI;
        z = -std::atan2(Element[0][1], Element[0][2]);
    }
    else
    {
        x = 0.0f;
        y = -MATH_HALF_PI;
        z = std::atan2(-Element[0][1], -Element[0][2]);
    }
}

MATH_ROTATION MATH_MATRIX_4X4::GetRotation() const
{
    MATH_ROTATION rotation;
    rotation.SetFromAxes(*this);
    return rotation;
}

MATH_VECTOR_3 MATH_MATRIX_4X4::GetTranslation() const
{
    return {Element[3][0], Element[3][1], Element[3][2]};
}

void MATH_MATRIX_4X4::GetMatrix3x3(MATH_MATRIX_3X3 &matrix) const
{
    for (INT32 row = 0; row < 3; ++row)
        for (INT32 column = 0; column < 3; ++column)
            matrix.Element[row][column] = Element[row][column];
}

void MATH_MATRIX_4X4::Decompose(MATH_VECTOR_3 &translation, MATH_ROTATION &rotation,
                                MATH_VECTOR_3 &scale) const
{
    // Dividing by the last element brings a matrix that was multiplied as a whole back to w = 1.
    translation = GetTranslation() / Element[3][3];
    MATH_MATRIX_4X4 axes;
    // The scale must be off the rows before a rotation is read from them.
    axes.SetNormalizedAxes(*this);
    rotation.SetFromAxes(axes);
    // Undoing the rotation leaves the scale on the diagonal; the translation row plays no part.
    MATH_EULER euler;
    euler.SetFromRotation(rotation);
    MATH_MATRIX_4X4 unturned = *this;
    // Turns on the right cancel from the last to the first, hence Z, Y, X against the X, Y, Z of
    // TurnByEuler. With scale 2 and a quarter turn about Z, the first row (0, 2, 0) goes back to
    // (2, 0, 0).
    unturned.TurnZ(-euler.Z);
    unturned.TurnY(std::sin(-euler.Y), std::cos(-euler.Y));
    unturned.TurnX(-euler.X);
    scale = {unturned.Element[0][0], unturned.Element[1][1], unturned.Element[2][2]};
}

void MATH_MATRIX_4X4::DecomposeToEuler(MATH_VECTOR_3 &translation, MATH_VECTOR_3 &angles,
                                       MATH_VECTOR_3 &scale) const
{
    translation = GetTranslation() / Element[3][3];
    MATH_MATRIX_4X4 axes;
    axes.SetNormalizedAxes(*this);
    axes.GetEulerAngles(angles.X, angles.Y, angles.Z);
    // After the change of sign, TurnZ, TurnY and TurnX with these angles, in this order, rebuild
    // the rotation; the lines below undo it from X to Z.
    angles.Negate();
    MATH_MATRIX_4X4 unturned = *this;
    unturned.TurnX(-angles.X);
    unturned.TurnY(std::sin(-angles.Y), std::cos(-angles.Y));
    unturned.TurnZ(-angles.Z);
    scale = {unturned.Element[0][0], unturned.Element[1][1], unturned.Element[2][2]};
}

void MATH_MATRIX_4X4::DecomposeUniform(MATH_VECTOR_3 &translation, MATH_ROTATION &rotation,
                                       REAL32 &scale) const
{
    MATH_VECTOR_3 scales;
    Decompose(translation, rotation, scales);
    // The X scale stands for the three axes, so the result describes evenly scaled matrices.
    scale = scales.X;
}

void MATH_MATRIX_4X4::Compose(const MATH_VECTOR_3 &translation, const MATH_ROTATION &rotation,
                              const MATH_VECTOR_3 &scale)
{
    // A scale of exactly 1 takes the direct way through the quaternion. Otherwise the scale is set
    // before the turns, so that it acts along the unturned axes.
    if (scale == MATH_VECTOR_3(1.0f, 1.0f, 1.0f))
        SetFromRotation(rotation);
    else
    {
        SetScale(scale);
        if (!(rotation == MATH_ROTATION::Identity))
        {
            MATH_EULER euler;
            euler.SetFromRotation(rotation);
            TurnByEuler(euler);
        }
    }
    // This is a product with a translation matrix. Column 3 is (0, 0, 0, 1) after either branch,
    // so in effect just the last row changes and becomes the translation.
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 3; ++column)
            Element[row][column] += Element[row][3] * translation[column];
}

void MATH_MATRIX_4X4::SetInterpolation(const MATH_MATRIX_4X4 &a, const MATH_MATRIX_4X4 &b, REAL32 t)
{
    // The ends are copied whole, which spares them rounding and keeps an uneven scale that the
    // steps below would lose.
    if (t == 0.0f)
    {
        *this = a;
        return;
    }
    if (t == 1.0f)
    {
        *this = b;
        return;
    }
    MATH_VECTOR_3 a_translation, b_translation, a_scale, b_scale;
    MATH_ROTATION a_rotation, b_rotation;
    a.Decompose(a_translation, a_rotation, a_scale);
    b.Decompose(b_translation, b_rotation, b_scale);
    MATH_ROTATION rotation;
    rotation.SetSlerp(a_rotation, b_rotation, t);
    // Between the ends the X scale serves for the three axes: 1 and 3 at t = 0.25 give 1.5. Both
    // inputs have been taken apart before Compose writes, so either may be this matrix.
    const REAL32 scale = Interpolate(a_scale.X, b_scale.X, t);
    Compose(a_translation + (b_translation - a_translation) * t, rotation, {scale, scale, scale});
}

REAL32 MATH_MATRIX_4X4::GetScaleFactor() const
{
    // A unit vector with equal components is sent through the matrix and the length of its image
    // measured. An even scale of 2 gives 2; scales of 1, 2 and 3 give the square root of 14 / 3,
    // about 2.16.
    const REAL32 diagonal = 0.57735026f;
    REAL32 image[4];
    GetRowProduct(image, diagonal, diagonal, diagonal, 1.0f);
    const MATH_VECTOR_3 scaled =
        MATH_VECTOR_3(image[0] / image[3], image[1] / image[3], image[2] / image[3]) - GetTranslation();
    const REAL32 square_length = scaled.GetSquareLength();
    // A length within about 1e-6 of 1 is answered as exactly 1, so rounding in a pure rotation
    // does not show up as scale.
    if (square_length >= 0.999998f && square_length <= 1.000002f)
        return 1.0f;
    return std::sqrt(square_length);
}

void MATH_MATRIX_4X4::SetFrustum(REAL32 left, REAL32 right, REAL32 bottom, REAL32 top, REAL32 near,
                                 REAL32 far)
{
    SetZero(*this);
    Element[0][0] = 2.0f * near / (right - left);
    Element[1][1] = 2.0f * near / (top - bottom);
    Element[2][0] = (left + right) / (right - left);
    Element[2][1] = (bottom + top) / (top - bottom);
    // Depth runs from -1 at near to 1 at far once divided by w, which is -z. With near 1 and far 3
    // the terms are -2 and -3: z = -3 gives 6 - 3 = 3 over w = 3. Opposite planes must differ, or
    // the divisors are 0.
    Element[2][2] = -(near + far) / (far - near);
    Element[2][3] = -1.0f;
    Element[3][2] = -2.0f * near * far / (far - near);
}

void MATH_MATRIX_4X4::SetPerspective(REAL32 field_of_view, REAL32 aspect, REAL32 near, REAL32 far,
                                     REAL32 mode)
{
    // The angle is halved because it spans both sides of the view axis; a field of π/2 gives a
    // cotangent of 1. A sine of 0 is replaced to keep the cotangent finite.
    REAL32 sine = std::sin(field_of_view / 2.0f);
    if (sine == 0.0f)
        sine = 1e-6f;
    const REAL32 cotangent = std::cos(field_of_view / 2.0f) / sine;
    REAL32 depth = far - near;
    if (depth == 0.0f)
        depth = 1e-6f;
    SetZero(*this);
    // Mode 0 projects with perspective, w being -z; another value projects in parallel, with w
    // staying 1.
    if (mode == 0.0f)
    {
        Element[0][0] = cotangent / aspect;
        Element[1][1] = cotangent;
        Element[2][2] = -(near + far) / depth;
        Element[2][3] = -1.0f;
        Element[3][2] = -2.0f * near * far / depth;
        return;
    }
    REAL32 width = 2.0f * ((near + (far - near) * mode) * cotangent * aspect);
    REAL32 height = 2.0f * (near * cotangent);
    if (width == 0.0f)
        width = 1e-6f;
    if (height == 0.0f)
        height = 1e-6f;
    Element[0][0] = 2.0f / width;
    Element[1][1] = 2.0f / height;
    Element[2][2] = -2.0f / depth;
    Element[3][2] = -(near + far) / depth;
    Element[3][3] = 1.0f;
}

void MATH_MATRIX_4X4::SetOrthographic(REAL32 left, REAL32 right, REAL32 bottom, REAL32 top, REAL32 near,
                                      REAL32 far)
{
    SetZero(*this);
    // The ranges are scaled to a length of 2 and centred on 0: left 0 and right 4 give the factor
    // 0.5 and the shift -1, so x = 4 lands on 1.
    Element[0][0] = 2.0f / (right - left);
    Element[1][1] = 2.0f / (top - bottom);
    Element[2][2] = -2.0f / (far - near);
    Element[3][0] = -(left + right) / (right - left);
    Element[3][1] = -(bottom + top) / (top - bottom);
    Element[3][2] = -(near + far) / (far - near);
    Element[3][3] = 1.0f;
}

void MATH_MATRIX_4X4::SetLookAt(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &target,
                                const MATH_VECTOR_3 &up)
{
    // The target must differ from the eye, and up must not be parallel to the view, or a zero
    // vector without direction is left to normalise.
    MATH_VECTOR_3 forward = target - eye;
    forward.Normalize();
    MATH_VECTOR_3 side = forward.GetCrossProduct(up);
    side.Normalize();
    const MATH_VECTOR_3 upward = side.GetCrossProduct(forward);
    // The axes go in as columns because a view matrix is the inverse of the viewer's pose, and the
    // inverse of a rotation is its transpose. The last row holds the negated eye position measured
    // along these axes, which moves the eye to the origin.
    const MATH_VECTOR_3 columns[3] = {side, upward, -forward};
    for (INT32 column = 0; column < 3; ++column)
    {
        Element[0][column] = columns[column].X;
        Element[1][column] = columns[column].Y;
        Element[2][column] = columns[column].Z;
    }
    Element[0][3] = 0.0f;
    Element[1][3] = 0.0f;
    Element[2][3] = 0.0f;
    Element[3][0] = -eye.GetDotProduct(side);
    Element[3][1] = -eye.GetDotProduct(upward);
    Element[3][2] = eye.GetDotProduct(forward);
    Element[3][3] = 1.0f;
}

void MATH_MATRIX_4X4::SetLookAtWithRoll(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &target, REAL32 roll)
{
    // m is another name for Element, so the steps below change this matrix. It starts as a move of
    // the eye to the origin and is then turned by heading, pitch and roll.
    REAL32(&m)[4][4] = Element;
    *this = Identity;
    m[3][0] = -eye.X;
    m[3][1] = -eye.Y;
    m[3][2] = -eye.Z;
    const MATH_VECTOR_3 d = target - eye;

    // A target straight above or below gives no heading, and horizontal would be 0 as a divisor.
    if (!(eye.X == target.X && eye.Z == target.Z))
    {
        const REAL32 horizontal = std::sqrt(d.X * d.X + d.Z * d.Z);
        const REAL32 s = d.X / horizontal;
        const REAL32 c = -d.Z / horizontal;
        if (!(s == 0.0f && c == 1.0f))
        {
            // This turn about Y brings the target's heading onto -Z: with the eye at the origin
            // and the target at (1, 0, 0), s is 1 and c is 0, and the first row becomes (0, 0,
            // -1).
            m[0][0] = c;
            m[0][2] = -s;
            m[2][0] = s;
            m[2][2] = c;
            m[1][0] = 0.0f;
            m[1][2] = 0.0f;
            m[3][0] = -eye.Z * s - eye.X * c;
            m[3][2] = eye.X * s - eye.Z * c;
        }
    }

    if (!(eye == target))
    {
        const REAL32 length = d.GetLength();
        const REAL32 e = -d.Y / length;
        const REAL32 g = std::sqrt(d.X * d.X + d.Z * d.Z) / length;
        if (!(e == 0.0f && g == 1.0f))
        {
            // The turn about X mixes columns 1 and 2. Within a row column 1 is computed first,
            // while column 2 still holds its old value. Rows 0 and 2 have 0 in column 1, which
            // shortens their terms.
            m[0][1] = -e * m[0][2];
            m[0][2] = g * m[0][2];
            m[1][1] = g - e * m[1][2];
            m[1][2] = g * m[1][2] + e;
            m[2][1] = -e * m[2][2];
            m[2][2] = g * m[2][2];
            m[3][1] = -e * m[3][2] - eye.Y * g;
            m[3][2] = g * m[3][2] - eye.Y * e;
        }
    }

    // Roll comes last and turns about the view axis, so the target stays in the centre.
    if (roll != 0.0f)
    {
        const REAL32 sine = std::sin(roll);
        const REAL32 cosine = std::cos(roll);
        if (!(sine == 0.0f && cosine == 1.0f))
            TurnColumns(*this, 0, 1, sine, cosine);
    }
}

META_DEFINE_CLASS_BUILDER(MATH_MATRIX_4X4)

void MATH_MATRIX_4X4::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_MATRIX_4X4", sizeof(MATH_MATRIX_4X4));
}

void MATH_MATRIX_4X4::RegisterMetaMembers(META_TYPE &type)
{
    // W is the last row, so Wx, Wy and Wz name the translation.
    AddMathRealAttributes(type, {"Xx", "Xy", "Xz", "Xw", "Yx", "Yy", "Yz", "Yw", "Zx", "Zy", "Zz", "Zw", "Wx",
                                 "Wy", "Wz", "Ww"});
}

void MATH_MATRIX_4X4::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_MATRIX_4X4));
}
