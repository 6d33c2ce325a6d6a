#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_curve_constant_evaluator.h"

// The texture offset of a scale curve and an offset curve, each looped on its own:
// (-(s.x - 1) c.x - o.x s.x, -(s.y - 1) c.y - o.y s.y, 0, 0) with s the scale sample, o the
// offset sample and c ScaleCenter; zeros when either curve is not usable.
class GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE_REF Vector2SampledScaleCurve;
    GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE_REF Vector2SampledOffsetCurve;
    // The last result.
    MATH_VECTOR_4 Result;
    MATH_VECTOR_2 ScaleCenter;

    // Kind 1, no curves, the result zero, the centre (0, 0).
    GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR() override = default;

    // Equal to another of the same two curve forms and centre.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the offset.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers Vector2SampledScaleCurve, Vector2SampledOffsetCurve and ScaleCenter, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
