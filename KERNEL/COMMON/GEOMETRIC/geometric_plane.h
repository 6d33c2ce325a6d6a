#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

class GEOMETRIC_CONE;

// The plane of the points x with Normal·x = OriginDistance; x lies in front when
// Normal·x - OriginDistance > 0.
class GEOMETRIC_PLANE
{
public:
    MATH_VECTOR_3 Normal;
    REAL32 OriginDistance;

    // Leaves the plane uninitialised.
    GEOMETRIC_PLANE() = default;
    // Sets normal and distance.
    constexpr GEOMETRIC_PLANE(const MATH_VECTOR_3 &normal, REAL32 origin_distance)
        : Normal(normal), OriginDistance(origin_distance)
    {
    }

    // Tells whether both planes hold the same normal and distance.
    bool operator==(const GEOMETRIC_PLANE &other) const
    {
        return Normal == other.Normal && OriginDistance == other.OriginDistance;
    }

    // Returns Normal·point - OriginDistance.
    REAL32 GetSignedDistance(const MATH_VECTOR_3 &point) const
    {
        return Normal.GetDotProduct(point) - OriginDistance;
    }
    // Sets the plane through three points, its normal along (b - a) × (c - a) of the
    // normalised edges; collinear points give a zero normal.
    void SetFromPoints(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c);
    // Tells whether the apex, or else one rim point at the given height, lies in front.
    bool IsConePartlyInFront(const GEOMETRIC_CONE &cone, REAL32 height) const;

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_PLANE) == 16);
