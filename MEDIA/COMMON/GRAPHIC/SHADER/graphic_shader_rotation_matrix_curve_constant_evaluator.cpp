/*
 * Builds a matrix that turns points about a fixed centre by two angles sampled from a curve. The
 * sampling and the comparison of curves are borrowed from the two-component curve evaluator; this
 * code turns the sample into a matrix. GetMatrix4x4 rebuilds Result from scratch on each call, so
 * no state carries over from one fetch to the next.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rotation_matrix_curve_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include <cmath>

GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR::
    GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR()
    : RotationCenter(0.0f, 0.0f, 0.0f), Result(MATH_MATRIX_4X4::Identity)
{
    // Replaces the kind set by the base constructor, marking that the value comes from
    // GetMatrix4x4 and not GetVector4.
    EvaluationType = KIND_Matrix4x4;
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    if (!HasSameTypeName(other))
        return false;
    const auto &rotation =
        static_cast<const GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR &>(other);
    // Curves are matched by form, so evaluators holding separate curve objects can still be equal;
    // the centre must match exactly.
    return GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::HaveSameCurveForm(
               SampledRotationCurve.Get(), rotation.SampledRotationCurve.Get()) &&
           RotationCenter.X == rotation.RotationCenter.X && RotationCenter.Y == rotation.RotationCenter.Y &&
           RotationCenter.Z == rotation.RotationCenter.Z;
}

const MATH_MATRIX_4X4 *GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR::GetMatrix4x4()
{
    // The reset serves two ends: it is the answer when sampling fails, and it supplies the fourth
    // column (0, 0, 0, 1), which the loops below never write.
    Result = MATH_MATRIX_4X4::Identity;
    MATH_VECTOR_2 angles(0.0f, 0.0f);
    if (!GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::SampleCurve(angles, SampledRotationCurve.Get()))
        return &Result;
    const REAL32 cos_b = std::cos(angles.X);
    const REAL32 sin_b = std::sin(angles.X);
    const REAL32 cos_a = std::cos(angles.Y);
    const REAL32 sin_a = std::sin(angles.Y);
    // For row vectors this turns about Z by a first, then about Y by b. With b = 0 and a = pi / 2
    // the point (1, 0, 0) goes to (0, -1, 0).
    const REAL32 rotation[3][3] = {
        {cos_b * cos_a, -sin_a, sin_b * cos_a}, {cos_b * sin_a, cos_a, sin_b * sin_a}, {-sin_b, 0.0f, cos_b}};
    const REAL32 center[3] = {RotationCenter.X, RotationCenter.Y, RotationCenter.Z};
    for (INT32 column = 0; column < 3; ++column)
    {
        // The last row moves the centre back after turning it: c - c R.
        REAL32 turned_center = 0.0f;
        for (INT32 row = 0; row < 3; ++row)
        {
            Result.Element[row][column] = rotation[row][column];
            turned_center += center[row] * rotation[row][column];
        }
        // Continuing that example with the centre (1, 0, 0): the turned centre is (0, -1, 0), the
        // last row becomes (1, 1, 0), and their sum puts the centre back at (1, 0, 0).
        Result.Element[3][column] = center[column] - turned_center;
    }
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    using CLASS = GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR;
    // Result is not registered, as it is rebuilt from these two attributes on every fetch.
    type.AddAttribute("SampledRotationCurve", META_FIELD_OFFSET(CLASS, SampledRotationCurve),
                      GetStaticMetaTypeOf<GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE_REF>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("RotationCenter", META_FIELD_OFFSET(CLASS, RotationCenter),
                      GetStaticMetaTypeOf<MATH_VECTOR_3>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
