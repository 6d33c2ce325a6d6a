/*
 * Implements the larger operations of the three-float vector: normalising, normals, frames,
 * interpolation and projection, along with its meta type and serialisation. The normalising
 * methods compute the squared length once, have it sorted into a unit, zero or other band, and act
 * on that band. The normal and frame builders end in Normalize, so degenerate input gives (0, 0,
 * 0) or a fixed fallback instead of a division by zero.
 */
#include "KERNEL/COMMON/MATH/math_vector_3.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
// Scales the vector to unit length within the given band result; false for a zero vector.
bool ApplyLengthBand(MATH_VECTOR_3 &vector, MATH_LENGTH_BAND band, REAL32 square_length)
{
    // Returns before any write, so a vector already in the unit band keeps its exact bits however
    // often it is normalised.
    if (band == MATH_LENGTH_BAND::Unit)
        return true;
    if (band == MATH_LENGTH_BAND::Zero)
    {
        vector = MATH_VECTOR_3::Zero;
        return false;
    }
    // One division and three products: (3, 0, 4) has square length 25, the factor is 0.2 and the
    // result (0.6, 0, 0.8).
    vector *= 1.0f / std::sqrt(square_length);
    return true;
}
} // namespace

REAL32 MATH_VECTOR_3::GetLength() const
{
    return std::sqrt(GetSquareLength());
}

bool MATH_VECTOR_3::Normalize()
{
    const REAL32 square_length = GetSquareLength();
    return ApplyLengthBand(*this, GetLengthBand(square_length), square_length);
}

bool MATH_VECTOR_3::NormalizeWithTolerance(REAL32 tolerance)
{
    const REAL32 square_length = GetSquareLength();
    return ApplyLengthBand(*this, GetLengthBand(square_length, tolerance), square_length);
}

// Works like NormalizeWithTolerance but leaves this vector alone and skips the square root in the
// unit and zero bands. In the other band (0, 3, 4) gives length 5 and direction (0, 0.6, 0.8).
void MATH_VECTOR_3::GetLengthAndDirection(REAL32 &length, MATH_VECTOR_3 &direction, REAL32 tolerance) const
{
    const REAL32 square_length = GetSquareLength();
    switch (GetLengthBand(square_length, tolerance))
    {
    case MATH_LENGTH_BAND::Unit:
        length = 1.0f;
        direction = *this;
        break;
    case MATH_LENGTH_BAND::Zero:
        length = 0.0f;
        direction = Zero;
        break;
    case MATH_LENGTH_BAND::Other:
        length = std::sqrt(square_length);
        direction = *this / length;
        break;
    }
}

const MATH_VECTOR_3 &MATH_VECTOR_3::SetNormalizedDifference(const MATH_VECTOR_3 &from,
                                                            const MATH_VECTOR_3 &to)
{
    *this = to - from;
    // The result is dropped, since a zero difference already leaves (0, 0, 0) here.
    Normalize();
    return to;
}

void MATH_VECTOR_3::Negate()
{
    X = -X;
    Y = -Y;
    Z = -Z;
}

// The right side is computed in full before the assignment, so the vector argument may be this
// same object.
void MATH_VECTOR_3::SetProduct(const MATH_VECTOR_3 &vector, const MATH_MATRIX_3X3 &matrix)
{
    const REAL32(&m)[3][3] = matrix.Element;
    *this = {vector.X * m[0][0] + vector.Y * m[1][0] + vector.Z * m[2][0],
             vector.X * m[0][1] + vector.Y * m[1][1] + vector.Z * m[2][1],
             vector.X * m[0][2] + vector.Y * m[1][2] + vector.Z * m[2][2]};
}

// Takes the dot product of each matrix row with the vector, where SetProduct uses the columns.
void MATH_VECTOR_3::SetTransposedProduct(const MATH_MATRIX_3X3 &matrix, const MATH_VECTOR_3 &vector)
{
    const REAL32(&m)[3][3] = matrix.Element;
    *this = {m[0][0] * vector.X + m[0][1] * vector.Y + m[0][2] * vector.Z,
             m[1][0] * vector.X + m[1][1] * vector.Y + m[1][2] * vector.Z,
             m[2][0] * vector.X + m[2][1] * vector.Y + m[2][2] * vector.Z};
}

// The order of the corners sets the sign: (0, 0, 0), (1, 0, 0), (0, 1, 0) gives (0, 0, 1), and
// swapping b and c gives (0, 0, -1). Corners on one line give a zero cross product and so (0, 0,
// 0).
void MATH_VECTOR_3::SetTriangleNormal(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c)
{
    *this = (b - a).GetCrossProduct(c - a);
    Normalize();
}

void MATH_VECTOR_3::SetQuadrangleNormal(const MATH_VECTOR_3 &point_0, const MATH_VECTOR_3 &point_1,
                                        const MATH_VECTOR_3 &point_2, const MATH_VECTOR_3 &point_3)
{
    // Each corner normal is normalised before it is added, so the corners weigh the same whatever
    // their triangle's area, and a collinear corner adds nothing. The sum stays local until the
    // last corner is read.
    MATH_VECTOR_3 corner_normal;
    corner_normal.SetTriangleNormal(point_0, point_1, point_2);
    MATH_VECTOR_3 sum = corner_normal;
    corner_normal.SetTriangleNormal(point_1, point_2, point_3);
    sum += corner_normal;
    corner_normal.SetTriangleNormal(point_2, point_3, point_0);
    sum += corner_normal;
    corner_normal.SetTriangleNormal(point_3, point_0, point_1);
    sum += corner_normal;
    *this = sum;
    Normalize();
}

void MATH_VECTOR_3::GetBasis(MATH_VECTOR_3 &x_axis, MATH_VECTOR_3 &y_axis, MATH_VECTOR_3 &z_axis) const
{
    z_axis = *this;
    // This is (0, 1, 0) × this direction, which has no Y part and so is horizontal.
    x_axis = {Z, 0.0f, -X};
    const REAL32 square_length = x_axis.GetSquareLength();
    // A nearly vertical direction leaves that product too short to give a reliable axis. X is then
    // fixed to the world X axis, and Y is picked by the sign of this Y so that the frame stays
    // right-handed: for up, (0, 1, 0) × (1, 0, 0) = (0, 0, -1).
    if (square_length >= -1.0000001e-6f && square_length <= 1.0000001e-6f)
    {
        x_axis = XAxis;
        y_axis = Y > 0.0f ? MATH_VECTOR_3(0.0f, 0.0f, -1.0f) : ZAxis;
        return;
    }
    x_axis.Normalize();
    y_axis = z_axis.GetCrossProduct(x_axis);
    y_axis.Normalize();
}

void MATH_VECTOR_3::SetSlerp(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to, REAL32 t)
{
    // The exact ends return the inputs unchanged, without rounding from the sines.
    if (t == 0.0f)
    {
        *this = from;
        return;
    }
    if (t == 1.0f)
    {
        *this = to;
        return;
    }
    const REAL32 cosine = from.GetDotProduct(to);
    // Nearly equal directions have a sine close to 0, which is the divisor below.
    if (cosine >= 0.999999f && cosine <= 1.000001f)
    {
        *this = from;
        return;
    }
    const REAL32 theta = std::acos(cosine);
    const REAL32 sine = std::sin(theta);
    // For directions 90 degrees apart and t = 0.5 both factors are sin(45°) / 1, about 0.707, so
    // the result is again a unit vector.
    const REAL32 from_factor = std::sin((1.0f - t) * theta) / sine;
    const REAL32 to_factor = std::sin(t * theta) / sine;
    *this = from * from_factor + to * to_factor;
}

bool MATH_VECTOR_3::ProjectToViewport(const MATH_VECTOR_3 &point, const MATH_MATRIX_4X4 &view,
                                      const MATH_MATRIX_4X4 &projection, REAL32 viewport_x, REAL32 viewport_y,
                                      REAL32 viewport_width, REAL32 viewport_height)
{
    REAL32 seen[4];
    REAL32 clip[4];
    view.GetRowProduct(seen, point.X, point.Y, point.Z, 1.0f);
    projection.GetRowProduct(clip, seen[0], seen[1], seen[2], seen[3]);
    // Tested before the divisions and before any component is written; a negative w passes.
    if (clip[3] == 0.0f)
        return false;
    // Maps -1 to 1 onto the viewport: 0.5 in a viewport 800 wide starting at 0 gives 1.5 * 800 *
    // 0.5 = 600. Z maps to 0 to 1 instead.
    X = (clip[0] / clip[3] + 1.0f) * viewport_width * 0.5f + viewport_x;
    Y = (clip[1] / clip[3] + 1.0f) * viewport_height * 0.5f + viewport_y;
    Z = (clip[2] / clip[3] + 1.0f) * 0.5f;
    return true;
}

REAL32 LOCAL_GetVectorCompressionPrecision(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second)
{
    return std::fmax(std::fmax(std::fabs(first.X - second.X), std::fabs(first.Y - second.Y)),
                     std::fabs(first.Z - second.Z));
}

META_DEFINE_CLASS_BUILDER(MATH_VECTOR_3)

void MATH_VECTOR_3::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_VECTOR_3", sizeof(MATH_VECTOR_3));
}

void MATH_VECTOR_3::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(type, {"X", "Y", "Z"});
}

void MATH_VECTOR_3::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_VECTOR_3));
}
