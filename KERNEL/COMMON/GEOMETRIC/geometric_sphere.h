#pragma once

#include "KERNEL/COMMON/MATH/math_range_of_.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

class MATH_MATRIX_4X4;

// A sphere that may be empty; a new sphere is empty with radius 0 and its centre unset.
class GEOMETRIC_SPHERE
{
public:
    bool ItIsEmpty;
    MATH_VECTOR_3 Center;
    REAL32 Radius;

    // The empty sphere of radius 0.
    GEOMETRIC_SPHERE() : ItIsEmpty(true), Radius(0.0f) {}
    // A sphere that is not empty.
    GEOMETRIC_SPHERE(const MATH_VECTOR_3 &center, REAL32 radius)
        : ItIsEmpty(false), Center(center), Radius(radius)
    {
    }

    // Grows the sphere to contain the point.
    void AddPoint(const MATH_VECTOR_3 &point);
    // Grows the sphere to contain the other sphere.
    void AddSphere(const GEOMETRIC_SPHERE &other);
    // Sets the image of the sphere under the matrix, its radius scaled by the matrix's uniform
    // scale; a radius not above 1e-6 makes it empty. Returns the new ItIsEmpty.
    bool SetTransformed(const GEOMETRIC_SPHERE &sphere, const MATH_MATRIX_4X4 &matrix);
    // Sets the sphere around a 3D range: empty when the range is, else centred between its
    // bounds with half their distance as radius.
    void SetFromRange(const MATH_RANGE_OF_<MATH_VECTOR_3> &range);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_SPHERE) == 20);
