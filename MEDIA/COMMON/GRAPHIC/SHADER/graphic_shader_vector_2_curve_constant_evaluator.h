#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A curve over the main clock, looped over its length: (s.x, s.y, 0, 0) with s its sample.
// Without a curve, a sample or a positive sample duration it gives zeros.
class GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    typedef MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_2> CURVE;
    typedef COUNTED_REF_TO_<CURVE> CURVE_REF;

    CURVE_REF Vector2SampledCurve;
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, no curve, the result zero.
    GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR() override = default;

    // Equal to another curve evaluator whose curve has the same duration and compression.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Samples the curve.
    const MATH_VECTOR_4 *GetVector4() override;

    // Samples the curve at the main clock's time modulo its length (sample count times sample
    // duration); false, the sample untouched, without a curve, a sample or a positive duration.
    static bool SampleCurve(MATH_VECTOR_2 &sample, const CURVE *curve);
    // True when both curves are none, or have the same sample duration and compression flag.
    static bool HaveSameCurveForm(const CURVE *first, const CURVE *second);

    GRAPHIC_DECLARE_CLASS()
    // Registers Vector2SampledCurve, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
