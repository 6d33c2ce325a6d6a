/*
 * Tests a sphere against a cone using the sine and cosine of the half aperture, which SetAngle
 * prepares. The sphere test divides by the sine, so a default cone needs a SetAngle call with a
 * nonzero aperture first.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_cone.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

#include <cmath>

// Angle must be changed through here, since a direct write leaves the sine and cosine stale.
void GEOMETRIC_CONE::SetAngle(REAL32 angle)
{
    Angle = angle;
    AngleSinus = std::sin(angle / 2.0f);
    AngleCosinus = std::cos(angle / 2.0f);
}

bool GEOMETRIC_CONE::IntersectsSphere(const GEOMETRIC_SPHERE &sphere) const
{
    const REAL32 radius = sphere.Radius;
    // The apex moved back along the axis so that the cone's surface lies one radius further out.
    const MATH_VECTOR_3 shifted_apex = Position - Axis * (radius / AngleSinus);
    const MATH_VECTOR_3 from_shifted_apex = sphere.Center - shifted_apex;
    const REAL32 along_axis = Axis.GetDotProduct(from_shifted_apex);
    if (along_axis <= 0.0f)
        return false;
    // Compares squares to avoid a root, which is valid only because along_axis is already known to
    // be positive.
    if (along_axis * along_axis < from_shifted_apex.GetSquareLength() * AngleCosinus * AngleCosinus)
        return false;
    const MATH_VECTOR_3 from_apex = sphere.Center - Position;
    const REAL32 behind = -Axis.GetDotProduct(from_apex);
    const REAL32 square_distance = from_apex.GetSquareLength();
    // Behind the apex the shifted cone reaches further than the sphere can, so where the apex is
    // the nearest cone point the sphere must contain it. With a half aperture of 30 degrees and
    // radius 1, a centre 1.5 straight behind passes the tests above but fails here, as 1 < 2.25.
    if (behind > 0.0f && behind * behind >= square_distance * AngleSinus * AngleSinus)
        return radius * radius >= square_distance;
    return true;
}

// Registration.

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_CONE, 36)

void GEOMETRIC_CONE::RegisterMetaMembers(META_TYPE &type)
{
    // The offsets are written as numbers and must follow the field order of the class.
    AddGeometricAttribute(type, "Position", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Axis", 12, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Angle", 24, GetStaticMetaTypeOf<REAL32>());
    AddGeometricAttribute(type, "AngleSinus", 28, GetStaticMetaTypeOf<REAL32>());
    AddGeometricAttribute(type, "AngleCosinus", 32, GetStaticMetaTypeOf<REAL32>());
}
