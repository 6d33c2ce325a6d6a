/*
 * Evaluates a shader constant from a two-component curve that repeats along the main frame clock.
 * GetVector4 passes the counted curve to SampleCurve, which folds the clock's time into the
 * curve's length and samples there, then widens the pair into Result. SampleCurve and
 * HaveSameCurveForm are static and take plain curve pointers, so the scale and scale-offset
 * evaluators loop and compare their own curves by the same rules. The class registers its curve as
 * its one persistent attribute; Result is recomputed at each call.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_curve_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cmath>

GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::SampleCurve(MATH_VECTOR_2 &sample, const CURVE *curve)
{
    if (curve == nullptr)
        return false;
    const INT32 sample_count = curve->SampleTable.GetItemCount();
    const REAL32 duration = curve->SampleDuration.GetSecondCount();
    // The negated comparison also turns away a NaN duration. Past this line the length is above
    // zero, which the fmod below needs, as fmod by zero gives NaN.
    if (sample_count <= 0 || !(duration > 0.0f))
        return false;
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    // Without a main clock the time is 0, so the curve stands still at its start.
    const REAL32 time = clock != nullptr ? clock->Time.GetSecondCount() : 0.0f;
    const REAL32 length = REAL32(sample_count) * duration;
    // Four samples of 0.5 s make a length of 2 s: time 5.25 gives 1.25. fmod keeps the sign of the
    // time, so -0.5 stays -0.5 here and becomes 1.5 below.
    REAL32 looped_time = std::fmod(time, length);
    // A time before the clock's start loops from the end too, never before the first sample.
    if (looped_time < 0.0f)
        looped_time += length;
    curve->GetValue(sample, PRIMITIVE_TIME(looped_time));
    return true;
}

bool GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::HaveSameCurveForm(const CURVE *first,
                                                                         const CURVE *second)
{
    if (first == nullptr || second == nullptr)
        return first == second;
    // Sample counts and values take no part, so two curves with different samples can still count
    // as the same form.
    return first->SampleDuration.GetSecondCount() == second->SampleDuration.GetSecondCount() &&
           first->ItIsCompressed == second->ItIsCompressed;
}

bool GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // The type name is compared first because the static_cast is valid only for an evaluator of
    // this class.
    return HasSameTypeName(other) &&
           HaveSameCurveForm(Vector2SampledCurve.Get(),
                             static_cast<const GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR &>(other)
                                 .Vector2SampledCurve.Get());
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::GetVector4()
{
    MATH_VECTOR_2 sample(0.0f, 0.0f);
    if (!SampleCurve(sample, Vector2SampledCurve.Get()))
        sample = MATH_VECTOR_2(0.0f, 0.0f);
    // The pointer returned leads to this member, so the next call overwrites what an earlier
    // caller still holds.
    Result = MATH_VECTOR_4(sample.X, sample.Y, 0.0f, 0.0f);
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute(
        "Vector2SampledCurve",
        META_FIELD_OFFSET(GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR, Vector2SampledCurve),
        GetStaticMetaTypeOf<CURVE_REF>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
