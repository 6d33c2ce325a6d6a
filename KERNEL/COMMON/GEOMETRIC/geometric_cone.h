#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

class GEOMETRIC_SPHERE;

// A cone with apex Position, unit axis Axis and full aperture Angle (radians); AngleSinus and
// AngleCosinus hold the sine and cosine of half the aperture.
class GEOMETRIC_CONE
{
public:
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 Axis;
    REAL32 Angle;
    REAL32 AngleSinus;
    REAL32 AngleCosinus;

    // At the origin, axis (0, 0, -1), angle, sine and cosine 0.
    GEOMETRIC_CONE()
        : Position(0.0f, 0.0f, 0.0f), Axis(0.0f, 0.0f, -1.0f), Angle(0.0f), AngleSinus(0.0f),
          AngleCosinus(0.0f)
    {
    }

    // Sets the aperture and the sine and cosine of its half.
    void SetAngle(REAL32 angle);
    // Tells whether the sphere meets the cone.
    bool IntersectsSphere(const GEOMETRIC_SPHERE &sphere) const;

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_CONE) == 36);
