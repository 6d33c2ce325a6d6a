/*
 * Grows, transforms and registers bounding spheres. The growing methods take an empty sphere as a
 * start without extent, so a bound can be gathered from a new sphere by repeated calls.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"

#include <cmath>

void GEOMETRIC_SPHERE::AddPoint(const MATH_VECTOR_3 &point)
{
    if (ItIsEmpty)
    {
        ItIsEmpty = false;
        Center = point;
        Radius = 0.0f;
        return;
    }
    // The small tolerance ignores points barely outside and also keeps the distance used as a
    // divisor below above zero.
    const REAL32 square_distance = (point - Center).GetSquareLength();
    if (square_distance <= Radius * Radius + 1e-6f)
        return;
    const REAL32 distance = std::sqrt(square_distance);
    // The new sphere spans from the old far side to the point: radius 1 around 0 and a point at x
    // = 3 give radius 2 around x = 1.
    const REAL32 radius = (Radius + distance) / 2.0f;
    Center = point + (Center - point) * (radius / distance);
    Radius = radius;
}

void GEOMETRIC_SPHERE::AddSphere(const GEOMETRIC_SPHERE &other)
{
    if (&other == this)
        return;
    if (ItIsEmpty)
    {
        ItIsEmpty = other.ItIsEmpty;
        Center = other.Center;
        Radius = other.Radius;
        return;
    }
    if (other.ItIsEmpty)
        return;
    const REAL32 radius_difference = other.Radius - Radius;
    const REAL32 square_distance = (Center - other.Center).GetSquareLength();
    // True when one sphere contains the other, and the larger is kept. Concentric spheres end
    // here, so the division by distance below never meets zero.
    if (radius_difference * radius_difference >= square_distance)
    {
        if (radius_difference >= 0.0f)
        {
            Center = other.Center;
            Radius = other.Radius;
        }
        return;
    }
    const REAL32 distance = std::sqrt(square_distance);
    // Radius 1 at x = 0 and radius 2 at x = 4 give the centre 4 · 5/8 = 2.5 and the radius 3.5,
    // spanning -1 to 6.
    Center = Center + (other.Center - Center) * ((distance + radius_difference) / (2.0f * distance));
    Radius = (distance + other.Radius + Radius) / 2.0f;
}

bool GEOMETRIC_SPHERE::SetTransformed(const GEOMETRIC_SPHERE &sphere, const MATH_MATRIX_4X4 &matrix)
{
    // Radius and centre are read before any field is written, so the sphere may be transformed
    // into itself.
    const REAL32 radius = sphere.Radius * matrix.GetScaleFactor();
    REAL32 image[4];
    matrix.GetRowProduct(image, sphere.Center.X, sphere.Center.Y, sphere.Center.Z, 1.0f);
    Center = {image[0] / image[3], image[1] / image[3], image[2] / image[3]};
    Radius = radius;
    // The negated test makes a NaN radius empty too.
    ItIsEmpty = !(radius > 1e-6f);
    return ItIsEmpty;
}

void GEOMETRIC_SPHERE::SetFromRange(const MATH_RANGE_OF_<MATH_VECTOR_3> &range)
{
    ItIsEmpty = range.ItIsEmpty;
    // An empty range leaves the old centre and radius in place; only the flag changes.
    if (range.ItIsEmpty)
        return;
    Center = (range.Minimum + range.Maximum) / 2.0f;
    Radius = (range.Maximum - range.Minimum).GetLength() / 2.0f;
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_SPHERE)

void GEOMETRIC_SPHERE::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_SPHERE", 20, true);
}

void GEOMETRIC_SPHERE::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "ItIsEmpty", META_FIELD_OFFSET(GEOMETRIC_SPHERE, ItIsEmpty),
                          GetStaticMetaTypeOf<bool>());
    AddGeometricAttribute(type, "Center", META_FIELD_OFFSET(GEOMETRIC_SPHERE, Center),
                          MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Radius", META_FIELD_OFFSET(GEOMETRIC_SPHERE, Radius),
                          GetStaticMetaTypeOf<REAL32>());
}
