#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

// A triangle given by its three corners; its parameters s, t >= 0 with s + t <= 1 name
// P0 + s·(P1 - P0) + t·(P2 - P0).
class GEOMETRIC_TRIANGLE
{
public:
    MATH_VECTOR_3 PointArray[3];

    // Returns the centroid, (p0 + p1 + p2) · 0.33333334.
    MATH_VECTOR_3 GetCenter() const;
    // Returns (p2 - p1) × (p0 - p1), not normalised.
    MATH_VECTOR_3 GetNormal() const;
    // Returns the normal brought to unit length, the zero vector for a degenerate triangle.
    MATH_VECTOR_3 GetUnitNormal() const;
    // Tells whether two of the corners are exactly equal.
    bool IsDegenerate() const;
    // Returns (1 - u - v)·p0 + v·pB + u·pA, with pA, pB = p1, p2 (or p2, p1 when reversed);
    // when asked, gives the index (0 for p0, 1 for pA, 2 for pB) of the corner nearest to it.
    MATH_VECTOR_3 GetPointAt(REAL32 u, REAL32 v, bool it_is_reversed, INT32 *nearest_index = nullptr) const;

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_TRIANGLE) == 36);
