#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_curve_constant_evaluator.h"

// The offset that keeps ScaleCenter fixed while texture coordinates are scaled by the scale
// curve's sample s: (-(s.x - 1) c.x, -(s.y - 1) c.y, 0, 0); zeros without a usable curve.
class GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE_REF Vector2SampledScaleCurve;
    // The last result.
    MATH_VECTOR_4 Result;
    MATH_VECTOR_2 ScaleCenter;

    // Kind 1, no curve, the result zero, the centre (0, 0).
    GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR() override = default;

    // Equal to another of the same curve form and centre.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the offset.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers Vector2SampledScaleCurve and ScaleCenter, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
