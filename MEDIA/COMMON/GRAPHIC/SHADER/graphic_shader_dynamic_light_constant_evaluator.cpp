/*
 * Feeds one property of the light now being rendered to a shader as a vector. GetVector4 looks up
 * CurrentDynamicLight on the current render target at each call, so the same evaluator gives
 * different results as the renderer moves from light to light, and the light has to be set before
 * the evaluation. FunctionIndex picks the property, and Result holds the answer between calls.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_dynamic_light_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

namespace
{
// The colour as (red, green, blue, alpha).
MATH_VECTOR_4 ToVector(const RASTER_RGBA_REAL_PIXEL &color)
{
    return MATH_VECTOR_4(color.Red, color.Green, color.Blue, color.Alpha);
}
} // namespace

// Index -1 matches no case in GetVector4, so the evaluator answers the zero vector until
// FunctionIndex is set.
GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR::GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR()
    : GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR(-1)
{
}

GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR::GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR(
    INT32 function_index)
    : FunctionIndex(function_index), Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
    EvaluationType = KIND_Vector4;
}

bool GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // The && stops at a different type name, so the cast is reached only for an object of this
    // class.
    return HasSameTypeName(other) &&
           FunctionIndex ==
               static_cast<const GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR &>(other).FunctionIndex;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR::GetVector4()
{
    const GRAPHIC_DYNAMIC_LIGHT *light = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().CurrentDynamicLight;
    // Without a light the caller still gets a valid pointer, to the previous light's value or to
    // zeros if nothing was computed yet.
    if (light == nullptr)
        return &Result;
    switch (FunctionIndex)
    {
    case FUNCTION_DiffuseColor:
        Result = ToVector(light->DiffuseColor);
        break;
    case FUNCTION_SpecularColor:
        Result = ToVector(light->SpecularColor);
        break;
    case FUNCTION_Position:
    {
        const MATH_VECTOR_3 position = light->GetPosition();
        // W is 1 because this is a point: a 4x4 transform then applies its translation to it.
        Result = MATH_VECTOR_4(position.X, position.Y, position.Z, 1.0f);
        break;
    }
    case FUNCTION_AttenuationStart:
    {
        const REAL32 start = light->AttenuationStart;
        // The scalar fills all four components, so a shader can read it from whichever one it
        // likes.
        Result = MATH_VECTOR_4(start, start, start, start);
        break;
    }
    // Together with the start, this factor turns a distance d into (d - start) * factor, 0 at the
    // start and 1 at the end, without a division in the shader. A start of 100 and an end of 300
    // give 1 / 200 = 0.005, so d = 200 maps to 0.5.
    case FUNCTION_OneOverAttenuationRange:
    {
        // Equal ends give an infinite factor, passed on as such.
        const REAL32 factor = 1.0f / (light->AttenuationEnd - light->AttenuationStart);
        Result = MATH_VECTOR_4(factor, factor, factor, factor);
        break;
    }
    default:
        break;
    }
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    // Result is left out because it is recomputed from the current light.
    type.AddAttribute("FunctionIndex",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR, FunctionIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
