/*
 * Builds the frustum a field starts with.
 */
#include "KERNEL/COMMON/VARIABLE/variable_plane_frustum.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GEOMETRIC_PLANE_FRUSTUM VARIABLE_PLANE_FRUSTUM::GetDefaultFrustum()
{
    GEOMETRIC_PLANE_FRUSTUM frustum;
    // Clears the whole plane array; the plane count stays as the constructor set it.
    for (GEOMETRIC_PLANE &plane : frustum.PlaneArray)
        plane = GEOMETRIC_PLANE(MATH_VECTOR_3::Zero, 0.0f);
    return frustum;
}

VARIABLE_DEFINE_TYPED_VARIABLE(VARIABLE_PLANE_FRUSTUM, GEOMETRIC_PLANE_FRUSTUM)
