/*
 * Supplies the zone vertex centre of the current render target as a shader constant. Result is
 * both the answer and the memory of it: HasChanged compares the target with it and GetVector4
 * overwrites it, so a change stays reported until the vector is fetched.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_position_bias_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR::GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR::HasChanged()
{
    const MATH_VECTOR_3 &bias = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().ZoneVertexCenter;
    // W is left out because nothing here writes it after construction. A zero centre counts as
    // unchanged even before the first fetch.
    return bias.X != Result.X || bias.Y != Result.Y || bias.Z != Result.Z;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR::GetVector4()
{
    const MATH_VECTOR_3 &bias = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().ZoneVertexCenter;
    Result.X = bias.X;
    Result.Y = bias.Y;
    Result.Z = bias.Z;
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}
