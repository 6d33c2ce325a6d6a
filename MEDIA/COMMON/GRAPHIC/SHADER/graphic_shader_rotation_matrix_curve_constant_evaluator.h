#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_curve_constant_evaluator.h"

// A rotation about RotationCenter that follows a curve of angle pairs over the main clock:
// T(-c) x R x T(c), R turning by b = s.x and a = s.y radians with s the curve's sample; the
// identity without a usable curve. Its reflected base is META_OBJECT: its stream holds only its
// own two attributes.
class GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE_REF SampledRotationCurve;
    MATH_VECTOR_3 RotationCenter;
    // The last result.
    MATH_MATRIX_4X4 Result;

    // Kind 2, no curve, the centre at the origin, the identity.
    GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR() override = default;

    // Equal to another of the same curve form and centre.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the rotation.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers SampledRotationCurve and RotationCenter, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
