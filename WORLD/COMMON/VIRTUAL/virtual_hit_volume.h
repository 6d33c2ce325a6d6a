#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix_binding.h"

// One sphere of a hit object: a radius and an offset in the local frame of a bound transform
// matrix, and the sphere in world space as the last update left it. A copy takes the binding
// (the field's binding count rises by one), the radius and the offset, and starts with an
// empty world sphere; the destructor unbinds. A plain value whose virtual operations are its
// type getter and its destructor.
class VIRTUAL_HIT_VOLUME
{
public:
    // Unbound, radius 0, offset (0, 0, 0), world sphere empty with radius 0.
    VIRTUAL_HIT_VOLUME() : TransformMatrix(), Radius(0.0f), Offset(MATH_VECTOR_3::Zero), WorldSphere() {}
    // The binding, radius and offset of the other; an empty world sphere.
    VIRTUAL_HIT_VOLUME(const VIRTUAL_HIT_VOLUME &other);
    // Takes the binding (an unbound source leaves it), radius and offset of the other; the
    // world sphere becomes empty.
    VIRTUAL_HIT_VOLUME &operator=(const VIRTUAL_HIT_VOLUME &other);

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const;
    // Unbinds the matrix.
    virtual ~VIRTUAL_HIT_VOLUME() = default;

    // Recomputes the world sphere: the offset taken as a point through the bound matrix (row
    // vector, divided by its w), the radius unscaled, empty when the radius is 0 or below. An
    // unbound volume reports the check and gets an empty sphere of radius 0.
    void Update();
    // Update, then the sphere drawn after the simple-draw set-up; nothing is drawn in this build.
    void Draw();

    // Returns the world sphere of the last update.
    const GEOMETRIC_SPHERE &GetWorldSphere() const { return WorldSphere; }

    VARIABLE_TRANSFORM_MATRIX_BINDING TransformMatrix;
    REAL32 Radius;
    MATH_VECTOR_3 Offset;

    META_DECLARE_VALUE_CLASS()
    // Adds TransformMatrix, Radius and Offset.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    GEOMETRIC_SPHERE WorldSphere;
};
