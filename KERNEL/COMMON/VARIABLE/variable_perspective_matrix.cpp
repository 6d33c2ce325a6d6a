/*
 * Computes a perspective projection from the vertical angle, the viewport's pixel counts and the
 * plane distances, and converts pixels to view-space points. Both use the counts bound in the base
 * class, which must be set before UpdateMatrix or GetViewPoint gives a useful result.
 */
#include "KERNEL/COMMON/VARIABLE/variable_perspective_matrix.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <cmath>

VARIABLE_PERSPECTIVE_MATRIX::VARIABLE_PERSPECTIVE_MATRIX() : VARIABLE_PERSPECTIVE_MATRIX(NO_IDENTIFIER)
{
}

VARIABLE_PERSPECTIVE_MATRIX::VARIABLE_PERSPECTIVE_MATRIX(UINT16 identifier)
    : VARIABLE_PROJECTION_MATRIX(identifier), YAngle(0.7853982f), Scaling(1.0f)
{
    // Base members cannot stand in this initializer list, so the base's 0.1 and 1 are replaced
    // here.
    NearPlaneDistance.SetValue(1.0f);
    FarPlaneDistance.SetValue(3000.0f);
}

VARIABLE_PERSPECTIVE_MATRIX &VARIABLE_PERSPECTIVE_MATRIX::operator=(const VARIABLE_PERSPECTIVE_MATRIX &other)
{
    // This also binds the viewport to the other's count fields, so both projections then follow
    // the same counts.
    VARIABLE_PROJECTION_MATRIX::operator=(other);
    YAngle.SetValue(other.YAngle.Value);
    Scaling.SetValue(other.Scaling.Value);
    return *this;
}

REAL32 VARIABLE_PERSPECTIVE_MATRIX::GetFocalDistance() const
{
    // At height 1080 and angle pi/4 this is 540 / 0.4142, about 1303.7. The angle must lie between
    // 0 and pi.
    return GetViewportHeight() * 0.5f / std::tan(YAngle.Value * 0.5f);
}

void VARIABLE_PERSPECTIVE_MATRIX::UpdateMatrix()
{
    // The height must not be 0. Square pixels at 1920 x 1080 give about 1.778.
    const REAL32 aspect = PixelAspectRatio.Value * GetViewportWidth() / GetViewportHeight();
    const REAL32 scaling = Scaling.Value;
    MATH_MATRIX_4X4 perspective;
    // The planes are scaled along with the points, so depth after the division by w stays the
    // same. With Scaling 2 and near 1, a point at z = -1 moves to -2, meets the near plane at 2
    // and still gets depth -1, but with w 2 instead of 1.
    perspective.SetPerspective(YAngle.Value, aspect, NearPlaneDistance.Value * scaling,
                               FarPlaneDistance.Value * scaling, 0.0f);
    MATH_MATRIX_4X4 scale;
    scale.SetScale(MATH_VECTOR_3(scaling, scaling, scaling));
    SetItHasChanged();
    Value.Multiply(scale, perspective);
}

MATH_VECTOR_3 VARIABLE_PERSPECTIVE_MATRIX::GetViewPoint(REAL32 x, REAL32 y) const
{
    // One unit is one pixel. At 1920 x 1080 the pixel (960, 540) gives x = y = 0 and the corner
    // (0, 0) gives x = -960, y = 540.
    return MATH_VECTOR_3(x - GetViewportWidth() * 0.5f, GetViewportHeight() * 0.5f - y, -GetFocalDistance());
}

META_DEFINE_CLASS_BUILDER(VARIABLE_PERSPECTIVE_MATRIX)

void VARIABLE_PERSPECTIVE_MATRIX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_PERSPECTIVE_MATRIX", INT32(sizeof(VARIABLE_PERSPECTIVE_MATRIX)),
                        VARIABLE_PROJECTION_MATRIX::GetStaticMetaType());
}

void VARIABLE_PERSPECTIVE_MATRIX::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("YAngle", META_FIELD_OFFSET(VARIABLE_PERSPECTIVE_MATRIX, YAngle),
                      VARIABLE_ANGLE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Scaling", META_FIELD_OFFSET(VARIABLE_PERSPECTIVE_MATRIX, Scaling),
                      VARIABLE_REAL::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
