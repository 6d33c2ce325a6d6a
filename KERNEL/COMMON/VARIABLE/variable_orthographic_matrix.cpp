/*
 * Computes a projection without perspective from the viewport's pixel counts and the two plane
 * distances.
 */
#include "KERNEL/COMMON/VARIABLE/variable_orthographic_matrix.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

REAL32 VARIABLE_ORTHOGRAPHIC_MATRIX::GetFocalDistance() const
{
    return 0.0f;
}

void VARIABLE_ORTHOGRAPHIC_MATRIX::UpdateMatrix()
{
    const REAL32 width = GetViewportWidth();
    const REAL32 height = GetViewportHeight();
    MATH_MATRIX_4X4 orthographic;
    // Points are scaled by 100 first, so the plane distances are too and the factor cancels in
    // depth. At width 800, x = 4 becomes 400, the right edge, and maps to 1. Both pixel counts
    // must be nonzero and the two planes must differ.
    orthographic.SetOrthographic(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f,
                                 100.0f * NearPlaneDistance.Value, 100.0f * FarPlaneDistance.Value);
    MATH_MATRIX_4X4 scale;
    scale.SetScale(MATH_VECTOR_3(100.0f, 100.0f, 100.0f));
    SetItHasChanged();
    Value.Multiply(scale, orthographic);
}

META_DEFINE_CLASS_BUILDER(VARIABLE_ORTHOGRAPHIC_MATRIX)

void VARIABLE_ORTHOGRAPHIC_MATRIX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_ORTHOGRAPHIC_MATRIX", INT32(sizeof(VARIABLE_ORTHOGRAPHIC_MATRIX)),
                        VARIABLE_PROJECTION_MATRIX::GetStaticMetaType());
}
