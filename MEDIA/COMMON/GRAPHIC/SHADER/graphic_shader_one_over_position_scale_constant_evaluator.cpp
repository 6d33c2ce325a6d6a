/*
 * Offers the current render target's zone vertex scale and its reciprocal as one vector.
 * GetVector4 stores the scale itself in Result.X, and HasChanged compares that component with the
 * target's present scale to tell whether the constant is out of date.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_one_over_position_scale_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

// With X at 0, any nonzero scale counts as changed before the first evaluation.
GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR::
    GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 1.0f)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR::HasChanged()
{
    // An exact comparison works because X holds an unmodified copy of the scale.
    return GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().ZoneVertexScale != Result.X;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR::GetVector4()
{
    const REAL32 scale = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().ZoneVertexScale;
    const REAL32 one_over_scale = 1.0f / scale;
    // A scale of 4 gives (4, 0.25, 0.25, 0.25).
    Result = MATH_VECTOR_4(scale, one_over_scale, one_over_scale, one_over_scale);
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}
