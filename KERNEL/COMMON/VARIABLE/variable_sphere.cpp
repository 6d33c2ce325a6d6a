/*
 * Builds the empty sphere a field starts with.
 */
#include "KERNEL/COMMON/VARIABLE/variable_sphere.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GEOMETRIC_SPHERE VARIABLE_SPHERE::GetEmptySphere()
{
    GEOMETRIC_SPHERE sphere;
    // Only the centre is written; the rest comes from the sphere's constructor.
    sphere.Center = MATH_VECTOR_3::Zero;
    return sphere;
}

VARIABLE_DEFINE_TYPED_VARIABLE(VARIABLE_SPHERE, GEOMETRIC_SPHERE)
