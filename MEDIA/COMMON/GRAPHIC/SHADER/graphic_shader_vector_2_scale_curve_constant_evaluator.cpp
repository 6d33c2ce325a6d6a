/*
 * Turns a looping scale curve into the texture offset that holds ScaleCenter in place. GetVector4
 * takes the scale from the curve evaluator's static SampleCurve, so the looping and the tests for
 * a usable curve are the same as there, and stores the offset in Result. IsEqual likewise borrows
 * HaveSameCurveForm and adds the centre. The curve and the centre are registered as persistent,
 * while Result is derived anew at each call.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_scale_curve_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR::
    GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 0.0f), ScaleCenter(0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // This test has to come before the cast below, which relies on the other object being of this
    // class.
    if (!HasSameTypeName(other))
        return false;
    const auto &scale = static_cast<const GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR &>(other);
    // The centres are compared exactly, without a tolerance, and two evaluators without a curve
    // match when their centres do.
    return GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::HaveSameCurveForm(
               Vector2SampledScaleCurve.Get(), scale.Vector2SampledScaleCurve.Get()) &&
           ScaleCenter.X == scale.ScaleCenter.X && ScaleCenter.Y == scale.ScaleCenter.Y;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR::GetVector4()
{
    MATH_VECTOR_2 scale(0.0f, 0.0f);
    if (!GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::SampleCurve(scale, Vector2SampledScaleCurve.Get()))
    {
        // The zeros are written out because the formula below would not give them: a scale left at
        // 0 would yield ScaleCenter itself as the offset.
        Result = MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f);
        return &Result;
    }
    // With scale 2 and centre 0.5 the offset is -(2 - 1) * 0.5 = -0.5, so coordinate 0.5 maps to
    // 0.5 * 2 - 0.5 = 0.5 and stays put. A scale of 1 gives no offset.
    Result = MATH_VECTOR_4(-(scale.X - 1.0f) * ScaleCenter.X, -(scale.Y - 1.0f) * ScaleCenter.Y, 0.0f, 0.0f);
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    using CLASS = GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR;
    type.AddAttribute("Vector2SampledScaleCurve", META_FIELD_OFFSET(CLASS, Vector2SampledScaleCurve),
                      GetStaticMetaTypeOf<GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE_REF>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ScaleCenter", META_FIELD_OFFSET(CLASS, ScaleCenter),
                      GetStaticMetaTypeOf<MATH_VECTOR_2>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
