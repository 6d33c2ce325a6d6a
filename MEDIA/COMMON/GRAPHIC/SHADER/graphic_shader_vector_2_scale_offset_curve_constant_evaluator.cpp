/*
 * Combines a looping scale curve and a looping offset curve into one texture offset. GetVector4
 * samples both through the curve evaluator's static SampleCurve, which reads the same main clock
 * for each but folds the time by that curve's own length, so curves of different lengths drift
 * against each other. The two samples and ScaleCenter then go into Result, whose address is
 * returned and whose content lasts until the next call. IsEqual compares both curve forms and the
 * centre, but not the sample values.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_scale_offset_curve_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR::
    GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 0.0f), ScaleCenter(0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // Guards the cast below, which is valid only when the other evaluator is of this class.
    if (!HasSameTypeName(other))
        return false;
    const auto &curves =
        static_cast<const GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR &>(other);
    // Scale is matched with scale and offset with offset, so two evaluators that hold the same
    // pair of forms in swapped roles differ unless the two forms are alike.
    return GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::HaveSameCurveForm(
               Vector2SampledScaleCurve.Get(), curves.Vector2SampledScaleCurve.Get()) &&
           GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::HaveSameCurveForm(
               Vector2SampledOffsetCurve.Get(), curves.Vector2SampledOffsetCurve.Get()) &&
           ScaleCenter.X == curves.ScaleCenter.X && ScaleCenter.Y == curves.ScaleCenter.Y;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR::GetVector4()
{
    MATH_VECTOR_2 scale(0.0f, 0.0f);
    MATH_VECTOR_2 offset(0.0f, 0.0f);
    // Both curves are required: a usable scale curve without a usable offset curve gives zeros,
    // not the scale part alone. If the scale curve fails, the offset curve is not sampled.
    if (!GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::SampleCurve(scale,
                                                                       Vector2SampledScaleCurve.Get()) ||
        !GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::SampleCurve(offset,
                                                                       Vector2SampledOffsetCurve.Get()))
    {
        Result = MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f);
        return &Result;
    }
    // The offset is multiplied by the scale, so it acts as a shift subtracted before scaling. With
    // scale 2, centre 0.5 and offset 0.1 the result is -0.5 - 0.2 = -0.7; coordinate 0.6 then maps
    // to 1.2 - 0.7 = 0.5, the same as moving it to 0.5 first and scaling about the centre.
    Result = MATH_VECTOR_4(-(scale.X - 1.0f) * ScaleCenter.X - offset.X * scale.X,
                           -(scale.Y - 1.0f) * ScaleCenter.Y - offset.Y * scale.Y, 0.0f, 0.0f);
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    using CLASS = GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR;
    // One meta type serves both curve attributes, since both fields are the same counted reference
    // type.
    META_TYPE *curve_type =
        GetStaticMetaTypeOf<GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE_REF>();
    type.AddAttribute("Vector2SampledScaleCurve", META_FIELD_OFFSET(CLASS, Vector2SampledScaleCurve),
                      curve_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Vector2SampledOffsetCurve", META_FIELD_OFFSET(CLASS, Vector2SampledOffsetCurve),
                      curve_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ScaleCenter", META_FIELD_OFFSET(CLASS, ScaleCenter),
                      GetStaticMetaTypeOf<MATH_VECTOR_2>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
