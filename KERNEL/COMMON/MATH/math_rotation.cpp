/*
 * Builds, combines, interpolates and converts rotations held as four components: X, Y, Z carry the
 * axis times the sine of half the angle, W the cosine. File-local helpers hold the shared
 * formulas: GetProduct for products, GetAxisAngleRotation for axis and angle, GetRotationFromRows
 * for axes and matrices. In a product a·b the turn of b acts first. Setters work out the new value
 * before they assign it, so an operand may be the object itself. The formulas expect unit length,
 * which few methods restore, and a rotation and its negation stand for the same turn.
 */
#include "KERNEL/COMMON/MATH/math_rotation.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include "KERNEL/COMMON/MATH/math_axis_angle.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_rotor.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cmath>

namespace
{
// The order matters: a half turn about X (1, 0, 0, 0) times one about Y (0, 1, 0, 0) gives (0, 0,
// 1, 0), and swapped operands give (0, 0, -1, 0).
MATH_ROTATION GetProduct(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    return {a.W * b.X + a.X * b.W + a.Y * b.Z - a.Z * b.Y, a.W * b.Y - a.X * b.Z + a.Y * b.W + a.Z * b.X,
            a.W * b.Z + a.X * b.Y - a.Y * b.X + a.Z * b.W, a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z};
}

// Equals the inverse only at unit length, as nothing is divided by the squared length.
MATH_ROTATION GetConjugate(const MATH_ROTATION &a)
{
    return {-a.X, -a.Y, -a.Z, a.W};
}

// Brings the four components to unit length unless they lie in the unit or the zero band.
void NormalizeRotation(MATH_ROTATION &rotation)
{
    // A near-zero length is left alone because dividing by it would blow up rounding noise, as
    // when a rotation is added to its own negation.
    const REAL32 square_length = MATH_ROTATION::GetDot(rotation, rotation);
    if (GetLengthBand(square_length) != MATH_LENGTH_BAND::Other)
        return;
    const REAL32 length = std::sqrt(square_length);
    rotation = {rotation.X / length, rotation.Y / length, rotation.Z / length, rotation.W / length};
}

MATH_ROTATION GetXTurn(REAL32 angle)
{
    MATH_ROTATION turn;
    turn.SetXRotation(angle);
    return turn;
}

MATH_ROTATION GetYTurn(REAL32 angle)
{
    MATH_ROTATION turn;
    turn.SetYRotation(angle);
    return turn;
}

MATH_ROTATION GetZTurn(REAL32 angle)
{
    MATH_ROTATION turn;
    turn.SetZRotation(angle);
    return turn;
}

// qZ·qY·qX from the sines and cosines of the half angles.
MATH_ROTATION GetEulerRotation(REAL32 sine_x, REAL32 cosine_x, REAL32 sine_y, REAL32 cosine_y, REAL32 sine_z,
                               REAL32 cosine_z)
{
    // The X turn acts first, then Y, then Z. With only x set, the other sines are 0 and cosines 1,
    // which leaves (sine_x, 0, 0, cosine_x).
    return {cosine_z * cosine_y * sine_x - sine_z * sine_y * cosine_x,
            cosine_z * sine_y * cosine_x + sine_z * cosine_y * sine_x,
            sine_z * cosine_y * cosine_x - cosine_z * sine_y * sine_x,
            cosine_z * cosine_y * cosine_x + sine_z * sine_y * sine_x};
}

// The rotation of the row-vector matrix whose rows are given as m[row][column].
MATH_ROTATION GetRotationFromRows(const REAL32 m[3][3])
{
    // For a unit rotation these four sums are 4W² - 1, 4X² - 1, 4Y² - 1 and 4Z² - 1, so the
    // greatest one marks the component of greatest size. Its square is at least 1/4, which keeps s
    // at about 1 or more and the divisions accurate. The rows must be orthonormal and
    // right-handed.
    const REAL32 trace = m[0][0] + m[1][1] + m[2][2];
    const REAL32 gx = m[0][0] - m[1][1] - m[2][2];
    const REAL32 gy = m[1][1] - m[0][0] - m[2][2];
    const REAL32 gz = m[2][2] - m[0][0] - m[1][1];
    if (trace >= gx && trace >= gy && trace >= gz)
    {
        // Here s is 2W: the identity has trace 3, so s is 2 and W is 1.
        const REAL32 s = std::sqrt(trace + 1.0f);
        const REAL32 twice = 2.0f * s;
        return {(m[1][2] - m[2][1]) / twice, (m[2][0] - m[0][2]) / twice, (m[0][1] - m[1][0]) / twice,
                s / 2.0f};
    }
    // A half turn about X has the diagonal 1, -1, -1: the trace is -1 and gx is 3, so s is 2, X is
    // 1 and W is 0.
    if (gx >= gy && gx >= gz)
    {
        const REAL32 s = std::sqrt(gx + 1.0f);
        const REAL32 twice = 2.0f * s;
        return {s / 2.0f, (m[0][1] + m[1][0]) / twice, (m[0][2] + m[2][0]) / twice,
                (m[1][2] - m[2][1]) / twice};
    }
    if (gy >= gz)
    {
        const REAL32 s = std::sqrt(gy + 1.0f);
        const REAL32 twice = 2.0f * s;
        return {(m[0][1] + m[1][0]) / twice, s / 2.0f, (m[1][2] + m[2][1]) / twice,
                (m[2][0] - m[0][2]) / twice};
    }
    const REAL32 s = std::sqrt(gz + 1.0f);
    const REAL32 twice = 2.0f * s;
    return {(m[0][2] + m[2][0]) / twice, (m[1][2] + m[2][1]) / twice, s / 2.0f, (m[0][1] - m[1][0]) / twice};
}

// Sets the rotation of the axis-angle record, or the identity for a zero angle.
MATH_ROTATION GetAxisAngleRotation(const MATH_VECTOR_3 &axis, REAL32 angle)
{
    if (angle == 0.0f)
        return MATH_ROTATION::Identity;
    // The axis is used as given, so one that is not of unit length yields a rotation that is not
    // either.
    const REAL32 sine = std::sin(angle / 2.0f);
    return {axis.X * sine, axis.Y * sine, axis.Z * sine, std::cos(angle / 2.0f)};
}

// The rotor conversion check reports as part of the sampled curves.
constexpr const char *ROTOR_CHECK_SOURCE_PATH = "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_";
} // namespace

void MATH_ROTATION::ConvertStoredEulerAngles()
{
    // The largest REAL32 in W marks a value whose X, Y and Z are Euler angles in radians; a unit
    // rotation cannot hold it, its W lying in [-1, 1]. The angles are passed by value, so
    // overwriting the components is harmless.
    if (W == MATH_REAL32_MAXIMUM)
        SetFromEuler(X, Y, Z);
}

void MATH_ROTATION::SetProduct(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    *this = GetProduct(a, b);
}

void MATH_ROTATION::SetFastProduct(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    // Gives GetProduct's result, up to rounding, with eight component products instead of sixteen;
    // the half sums below cancel the unwanted terms. In X, for example, pa brings in a.W·b.W and
    // a.X·b.X, which the halved sum of pe to ph takes out again.
    const REAL32 pa = (a.W + a.X) * (b.W + b.X);
    const REAL32 pb = (a.Z - a.Y) * (b.Y - b.Z);
    const REAL32 pc = (a.W - a.X) * (b.Y + b.Z);
    const REAL32 pd = (a.Y + a.Z) * (b.W - b.X);
    const REAL32 pe = (a.X + a.Z) * (b.X + b.Y);
    const REAL32 pf = (a.X - a.Z) * (b.X - b.Y);
    const REAL32 pg = (a.W + a.Y) * (b.W - b.Z);
    const REAL32 ph = (a.W - a.Y) * (b.W + b.Z);
    *this = {pa - (pe + pf + pg + ph) / 2.0f, pc + (pe - pf + pg - ph) / 2.0f,
             pd + (pe - pf - pg + ph) / 2.0f, pb + (-pe - pf + pg + ph) / 2.0f};
}

void MATH_ROTATION::SetReverseProduct(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    *this = GetProduct(b, a);
}

// Applies a first and then undoes b.
void MATH_ROTATION::SetInverseProduct(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    *this = GetProduct(GetConjugate(b), a);
}

// The result r satisfies a·r = b for a unit a, so it is the step from a to b expressed in the
// frame of a.
void MATH_ROTATION::SetRelativeRotation(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    *this = GetProduct(GetConjugate(a), b);
}

void MATH_ROTATION::SetConjugate(const MATH_ROTATION &a)
{
    *this = GetConjugate(a);
}

// The product of a with itself, where the cross terms cancel; at unit length it turns by twice the
// angle.
void MATH_ROTATION::SetSquare(const MATH_ROTATION &a)
{
    *this = {2.0f * a.W * a.X, 2.0f * a.W * a.Y, 2.0f * a.W * a.Z,
             a.W * a.W - a.X * a.X - a.Y * a.Y - a.Z * a.Z};
}

void MATH_ROTATION::SetNormalizedSum(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    *this = {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.W + b.W};
    // Operands of opposite sign can cancel to a sum in the zero band, which then stays
    // unnormalized.
    NormalizeRotation(*this);
}

void MATH_ROTATION::SetNormalizedDifference(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    *this = {a.X - b.X, a.Y - b.Y, a.Z - b.Z, a.W - b.W};
    NormalizeRotation(*this);
}

REAL32 MATH_ROTATION::GetDot(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
}

void MATH_ROTATION::SetExponential(const MATH_VECTOR_3 &vector)
{
    // The vector's length is half the turn angle: (0, 0, pi/2) gives the half turn (0, 0, 1, 0),
    // whereas SetFromRotationVector reads the same vector as a quarter turn. The factor 1 at
    // length 0 avoids 0 / 0 and leads to the identity.
    const REAL32 theta = vector.GetLength();
    const REAL32 factor = theta == 0.0f ? 1.0f : std::sin(theta) / theta;
    *this = {vector.X * factor, vector.Y * factor, vector.Z * factor, std::cos(theta)};
}

void MATH_ROTATION::SetLogarithm(const MATH_ROTATION &rotation)
{
    const MATH_VECTOR_3 vector(rotation.X, rotation.Y, rotation.Z);
    const REAL32 length = vector.GetLength();
    // Without a vector part there is no axis to scale, so W = 1 and W = -1 both give zero.
    if (length == 0.0f)
    {
        *this = {0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    // For a negative W the arc tangent is negative, which gives the logarithm of the negated
    // rotation: the same turn by the shorter way. SetExponential then returns that negated form. W
    // = 0 is a half turn and is set apart to avoid the division.
    const REAL32 theta = rotation.W == 0.0f ? MATH_HALF_PI : std::atan(length / rotation.W);
    const MATH_VECTOR_3 result = vector * (theta / length);
    *this = {result.X, result.Y, result.Z, 0.0f};
}

void MATH_ROTATION::SetRelativeLogarithm(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    SetLogarithm(GetProduct(GetConjugate(a), b));
}

REAL32 MATH_ROTATION::GetDistance(const MATH_ROTATION &other) const
{
    // Comparing matrices instead of components gives a rotation and its negation the distance 0. A
    // half turn about X reverses two rows, each difference having length 2, so the result is
    // 4·pi/4 = pi. Between the ends it is not the angle itself: a quarter turn about X gives about
    // 2.22, not 1.57.
    MATH_MATRIX_3X3 first;
    MATH_MATRIX_3X3 second;
    GetMatrix3x3(first);
    other.GetMatrix3x3(second);
    REAL32 sum = 0.0f;
    for (INT32 row = 0; row < 3; ++row)
        sum += (first.GetRow(row) - second.GetRow(row)).GetLength();
    return sum * MATH_QUARTER_PI;
}

void MATH_ROTATION::SetXRotation(REAL32 angle)
{
    *this =
        angle == 0.0f ? Identity : MATH_ROTATION(std::sin(angle / 2.0f), 0.0f, 0.0f, std::cos(angle / 2.0f));
}

void MATH_ROTATION::SetYRotation(REAL32 angle)
{
    *this =
        angle == 0.0f ? Identity : MATH_ROTATION(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f));
}

void MATH_ROTATION::SetZRotation(REAL32 angle)
{
    *this =
        angle == 0.0f ? Identity : MATH_ROTATION(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
}

// The turn is the right operand and acts first, so it goes about the rotation's own X axis.
void MATH_ROTATION::SetLocalXTurn(const MATH_ROTATION &rotation, REAL32 angle)
{
    *this = angle == 0.0f ? rotation : GetProduct(rotation, GetXTurn(angle));
}

// The turn is the left operand and acts last, so it goes about the fixed X axis.
void MATH_ROTATION::SetGlobalXTurn(const MATH_ROTATION &rotation, REAL32 angle)
{
    *this = angle == 0.0f ? rotation : GetProduct(GetXTurn(angle), rotation);
}

void MATH_ROTATION::SetLocalYTurn(const MATH_ROTATION &rotation, REAL32 angle)
{
    *this = angle == 0.0f ? rotation : GetProduct(rotation, GetYTurn(angle));
}

void MATH_ROTATION::SetGlobalYTurn(const MATH_ROTATION &rotation, REAL32 angle)
{
    *this = angle == 0.0f ? rotation : GetProduct(GetYTurn(angle), rotation);
}

void MATH_ROTATION::SetLocalZTurn(const MATH_ROTATION &rotation, REAL32 angle)
{
    *this = angle == 0.0f ? rotation : GetProduct(rotation, GetZTurn(angle));
}

void MATH_ROTATION::SetGlobalZTurn(const MATH_ROTATION &rotation, REAL32 angle)
{
    *this = angle == 0.0f ? rotation : GetProduct(GetZTurn(angle), rotation);
}

void MATH_ROTATION::GetAxisAngle(MATH_AXIS_ANGLE &record) const
{
    // The limit corresponds to a vector part of length 1e-6; below it the axis would be mostly
    // rounding noise, so the Z axis with angle 0 stands in.
    const REAL32 square_length = X * X + Y * Y + Z * Z;
    if (square_length > 1e-12f)
    {
        // The angle covers 0 to 2 pi and is not shortened: W = -0.5 gives 240 degrees, not 120
        // about the opposite axis.
        const REAL32 length = std::sqrt(square_length);
        record.Axis = {X / length, Y / length, Z / length};
        // W may pass 1 by rounding in a near-identity rotation.
        record.Angle = 2.0f * GetClampedArcCosine(W);
        return;
    }
    record.Axis = MATH_VECTOR_3::ZAxis;
    record.Angle = 0.0f;
}

void MATH_ROTATION::SetFromAxisAngle(const MATH_VECTOR_3 &axis, REAL32 angle)
{
    *this = GetAxisAngleRotation(axis, angle);
}

void MATH_ROTATION::SetFromAxisAngleRecord(const MATH_AXIS_ANGLE &record)
{
    *this = GetAxisAngleRotation(record.Axis, record.Angle);
}

void MATH_ROTATION::SetFromRotationVector(const MATH_VECTOR_3 &vector)
{
    const REAL32 theta = vector.GetLength();
    // The negated test also sends a NaN length to the identity.
    if (!(theta > 1e-6f))
    {
        *this = Identity;
        return;
    }
    // The vector's length is the full angle in radians, hence the halving; dividing by theta makes
    // its direction the unit axis.
    const MATH_VECTOR_3 part = vector * (std::sin(theta / 2.0f) / theta);
    *this = {part.X, part.Y, part.Z, std::cos(theta / 2.0f)};
}

// Keeps the axis and multiplies the angle, so 0.5 makes a 90 degree turn one of 45 and a negative
// factor turns backwards. With a negative W the angle being scaled is the one above 180 degrees.
void MATH_ROTATION::SetScaledAngle(REAL32 factor)
{
    MATH_AXIS_ANGLE record;
    GetAxisAngle(record);
    *this = GetAxisAngleRotation(record.Axis, record.Angle * factor);
}

// The rotor's Z serves as the angle, the axis coming from GetAxis.
void MATH_ROTATION::SetFromRotor(const MATH_ROTOR &rotor)
{
    *this = GetAxisAngleRotation(rotor.GetAxis(), rotor.Z);
}

void MATH_ROTATION::CheckRotorRoundTrip() const
{
    MATH_ROTOR rotor;
    rotor.SetFromRotation(*this);
    MATH_ROTATION rotor_quaternion;
    rotor_quaternion.SetFromRotor(rotor);
    // Components are compared directly, so a round trip ending in the negated rotation counts as a
    // mismatch although the turn is the same.
    if (!(MATH_IsRoughlyEqual(rotor_quaternion.X, X, 0.001f) &&
          MATH_IsRoughlyEqual(rotor_quaternion.Y, Y, 0.001f) &&
          MATH_IsRoughlyEqual(rotor_quaternion.Z, Z, 0.001f) &&
          MATH_IsRoughlyEqual(rotor_quaternion.W, W, 0.001f)))
        PRIMITIVE_AbortInFile(
            ROTOR_CHECK_SOURCE_PATH, __LINE__,
            "can't validate MATH_IsRoughlyEqual( rotor_quaternion.X, quaternion.X, 0.001f ) "
            "&& MATH_IsRoughlyEqual( rotor_quaternion.Y, quaternion.Y, 0.001f ) && "
            "MATH_IsRoughlyEqual( rotor_quaternion.Z, quaternion.Z, 0.001f ) && "
            "MATH_IsRoughlyEqual( rotor_quaternion.W, quaternion.W, 0.001f )");
}

void MATH_ROTATION::GetAngularVelocity(MATH_AXIS_ANGLE &record, const MATH_ROTATION &a,
                                       const MATH_ROTATION &b, REAL32 duration)
{
    // The axis is in the frame of a and the angle becomes radians per unit of duration: a quarter
    // turn over 0.5 gives pi. The duration must not be 0.
    GetProduct(GetConjugate(a), b).GetAxisAngle(record);
    record.Angle /= duration;
}

void MATH_ROTATION::SetFromEuler(REAL32 x, REAL32 y, REAL32 z)
{
    *this = GetEulerRotation(std::sin(x / 2.0f), std::cos(x / 2.0f), std::sin(y / 2.0f), std::cos(y / 2.0f),
                             std::sin(z / 2.0f), std::cos(z / 2.0f));
}

// Same composition as SetFromEuler, with the fast sine and cosine in place of the exact ones.
void MATH_ROTATION::SetFromEulerFast(REAL32 x, REAL32 y, REAL32 z)
{
    *this = GetEulerRotation(GetFastSine(x / 2.0f), GetFastCosine(x / 2.0f), GetFastSine(y / 2.0f),
                             GetFastCosine(y / 2.0f), GetFastSine(z / 2.0f), GetFastCosine(z / 2.0f));
}

void MATH_ROTATION::SetFromEulerByTrace(REAL32 x, REAL32 y, REAL32 z)
{
    const REAL32 sx = std::sin(x);
    const REAL32 cx = std::cos(x);
    const REAL32 sy = std::sin(y);
    const REAL32 cy = std::cos(y);
    const REAL32 sz = std::sin(z);
    const REAL32 cz = std::cos(z);
    // Takes W from the trace of the Z·Y·X matrix and the rest from its off-diagonal differences,
    // using sines and cosines of whole angles. The root makes W non-negative, so the result can be
    // the negation of SetFromEuler's: x = 270 degrees gives W = 0.707 here and -0.707 there. W
    // must stay clear of 0, as it divides the others.
    const REAL32 w = std::sqrt((cy + cz) * cx + sx * sy * sz + cy * cz + 1.0f) / 2.0f;
    const REAL32 quadruple = 4.0f * w;
    *this = {((cy + cz) * sx - cx * sy * sz) / quadruple, ((cx * cz + 1.0f) * sy + sx * sz) / quadruple,
             ((cx + cy) * sz - sx * sy * cz) / quadruple, w};
}

// Roll about Z acts first, then pitch about X, then yaw about Y, an order different from that of
// SetFromEuler.
void MATH_ROTATION::SetFromAngulation(REAL32 pitch, REAL32 yaw, REAL32 roll)
{
    *this = GetProduct(GetProduct(GetYTurn(yaw), GetXTurn(pitch)), GetZTurn(roll));
}

void MATH_ROTATION::SetFromAxes(const MATH_VECTOR_3 &x_axis, const MATH_VECTOR_3 &y_axis,
                                const MATH_VECTOR_3 &z_axis)
{
    // Each row is where the rotation takes the matching coordinate axis.
    const REAL32 rows[3][3] = {
        {x_axis.X, x_axis.Y, x_axis.Z}, {y_axis.X, y_axis.Y, y_axis.Z}, {z_axis.X, z_axis.Y, z_axis.Z}};
    *this = GetRotationFromRows(rows);
}

void MATH_ROTATION::SetFromAxes(const MATH_MATRIX_3X3 &matrix)
{
    *this = GetRotationFromRows(matrix.Element);
}

void MATH_ROTATION::SetFromAxes(const MATH_MATRIX_4X4 &matrix)
{
    // Only the upper left 3x3 block counts; the last row and column are ignored.
    const REAL32(&m)[4][4] = matrix.Element;
    const REAL32 rows[3][3] = {
        {m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
    *this = GetRotationFromRows(rows);
}

void MATH_ROTATION::SetFromDirection(const MATH_VECTOR_3 &direction)
{
    // A direction of no length defines no basis.
    if (GetLengthBand(direction.GetSquareLength()) == MATH_LENGTH_BAND::Zero)
    {
        *this = Identity;
        return;
    }
    MATH_VECTOR_3 x_axis;
    MATH_VECTOR_3 y_axis;
    MATH_VECTOR_3 z_axis;
    direction.GetBasis(x_axis, y_axis, z_axis);
    SetFromAxes(x_axis, y_axis, z_axis);
}

void MATH_ROTATION::SetFromUpDirection(const MATH_VECTOR_3 &direction)
{
    // Perpendicular to both Y and the direction. It vanishes when the direction lies along Y, and
    // -X then takes its place: for +Y itself the axes come out as X, Y, Z, the identity. The
    // direction becomes the Y axis as given, so it must have unit length.
    MATH_VECTOR_3 horizontal = MATH_VECTOR_3::YAxis.GetCrossProduct(direction);
    if (!horizontal.Normalize())
        horizontal = -MATH_VECTOR_3::XAxis;
    SetFromAxes(-horizontal, direction, direction.GetCrossProduct(horizontal));
}

void MATH_ROTATION::SetFromPoints(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c)
{
    MATH_VECTOR_3 x_axis;
    MATH_VECTOR_3 towards_c;
    x_axis.SetNormalizedDifference(a, b);
    towards_c.SetNormalizedDifference(a, c);
    // The plane's normal. Its length before normalizing is the sine of the angle between the two
    // unit sides, so the points must not lie on one line.
    MATH_VECTOR_3 z_axis = x_axis.GetCrossProduct(towards_c);
    z_axis.Normalize();
    // The second cross product makes Y perpendicular to X, which the side towards c need not be.
    MATH_VECTOR_3 y_axis = z_axis.GetCrossProduct(x_axis);
    y_axis.Normalize();
    SetFromAxes(x_axis, y_axis, z_axis);
}

void MATH_ROTATION::SetShortestArc(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b)
{
    // For unit vectors k is twice the cosine of half the angle, so the cross product over k has
    // the sine of the half angle as its length. X to Y gives k = 1.414 and (0, 0, 0.707, 0.707).
    // Rounding can take the dot product below -1 and make k NaN, which the negated test below also
    // catches.
    const REAL32 k = std::sqrt(2.0f * (a.GetDotProduct(b) + 1.0f));
    // Opposite vectors have no single shortest arc: take the half turn of SetRotationBetween.
    if (!(k > 1e-6f))
    {
        SetRotationBetween(a, b);
        return;
    }
    const MATH_VECTOR_3 axis = a.GetCrossProduct(b) / k;
    *this = {axis.X, axis.Y, axis.Z, k / 2.0f};
}

void MATH_ROTATION::SetRotationBetween(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b)
{
    const REAL32 cosine = a.GetDotProduct(b);
    // Within about 0.26 degrees of each other the cross product is too short to give a reliable
    // axis.
    if (cosine > 0.99999f)
    {
        *this = Identity;
        return;
    }
    if (cosine < -0.99999f)
    {
        // Nearly opposite vectors: any axis perpendicular to a serves for the half turn. This one
        // vanishes when a lies along Z, where the second choice takes over.
        MATH_VECTOR_3 axis(-a.Y, a.X, 0.0f);
        if (std::sqrt(a.X * a.X + a.Y * a.Y) < 1e-6f)
            axis = {-a.Z, 0.0f, a.X};
        axis.Normalize();
        *this = {axis.X, axis.Y, axis.Z, 0.0f};
        return;
    }
    MATH_VECTOR_3 axis = a.GetCrossProduct(b);
    axis.Normalize();
    // Half-angle formulas: a cosine of 0.5, 60 degrees, gives a sine of 0.5 and W = 0.866.
    const REAL32 sine = std::sqrt((1.0f - cosine) / 2.0f);
    *this = {axis.X * sine, axis.Y * sine, axis.Z * sine, std::sqrt((1.0f + cosine) / 2.0f)};
}

void MATH_ROTATION::SetSpherical(const MATH_ROTATION &a, const MATH_ROTATION &b, REAL32 t)
{
    MATH_ROTATION other = b;
    REAL32 cosine = GetDot(a, b);
    // Of b and its negation, the one nearer to a gives the shorter way round.
    if (cosine < 0.0f)
    {
        other = {-b.X, -b.Y, -b.Z, -b.W};
        cosine = -cosine;
    }
    REAL32 a_factor = 1.0f - t;
    REAL32 b_factor = t;
    // Close rotations keep the linear weights, since sin(theta) would approach 0 as a divisor.
    // Otherwise, for a quarter turn apart, theta is 45 degrees and t = 0.5 gives both weights
    // 0.541.
    if (cosine < 0.999999f)
    {
        const REAL32 theta = std::acos(cosine);
        const REAL32 sine = std::sin(theta);
        a_factor = std::sin((1.0f - t) * theta) / sine;
        b_factor = std::sin(t * theta) / sine;
    }
    *this = {a_factor * a.X + b_factor * other.X, a_factor * a.Y + b_factor * other.Y,
             a_factor * a.Z + b_factor * other.Z, a_factor * a.W + b_factor * other.W};
}

void MATH_ROTATION::SetSlerp(const MATH_ROTATION &a, const MATH_ROTATION &b, REAL32 t)
{
    SetSpherical(a, b, t);
    // Removes the drift of rounding and of the linear weights, which SetSpherical leaves in.
    NormalizeRotation(*this);
}

void MATH_ROTATION::SetLinear(const MATH_ROTATION &a, const MATH_ROTATION &b, REAL32 t)
{
    MATH_ROTATION other = b;
    if (GetDot(a, b) < 0.0f)
        other = {-b.X, -b.Y, -b.Z, -b.W};
    // The result is not normalized: halfway between the identity and a quarter turn its length is
    // about 0.924.
    const REAL32 a_factor = 1.0f - t;
    *this = {a_factor * a.X + t * other.X, a_factor * a.Y + t * other.Y, a_factor * a.Z + t * other.Z,
             a_factor * a.W + t * other.W};
}

void MATH_ROTATION::GetMatrix3x3(MATH_MATRIX_3X3 &matrix) const
{
    matrix.SetFromRotation(*this);
}

void MATH_ROTATION::GetMatrix4x4(MATH_MATRIX_4X4 &matrix) const
{
    matrix.SetFromRotation(*this);
}

// Returns the greatest component error. Each component takes the smaller of difference and sum, so
// a flipped sign costs nothing: 0.5 against -0.5 counts as 0. The sign is chosen per component,
// not once for the whole rotation.
REAL32 LOCAL_GetQuaternionCompressionPrecision(const MATH_ROTATION &first, const MATH_ROTATION &second)
{
    const REAL32 a[4] = {first.X, first.Y, first.Z, first.W};
    const REAL32 b[4] = {second.X, second.Y, second.Z, second.W};
    REAL32 precision = 0.0f;
    for (INT32 index = 0; index < 4; ++index)
        precision =
            std::fmax(precision, std::fmin(std::fabs(a[index] - b[index]), std::fabs(a[index] + b[index])));
    return precision;
}

META_DEFINE_CLASS_BUILDER(MATH_ROTATION)

void MATH_ROTATION::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_ROTATION", sizeof(MATH_ROTATION));
}

void MATH_ROTATION::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(type, {"X", "Y", "Z", "W"});
}

void MATH_ROTATION::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_ROTATION));
    // Runs only after a read that left no error, so the Euler marker is not looked for in
    // components that may not have been filled.
    if (stream.ItIsInput() && !IsErrorPending())
        ConvertStoredEulerAngles();
}
