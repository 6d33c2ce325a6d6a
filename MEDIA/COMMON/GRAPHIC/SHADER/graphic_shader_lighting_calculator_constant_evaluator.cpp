/*
 * Supplies a shader with one of three vectors held by the lighting calculator. FunctionIndex
 * selects the vector, and GetVector4 returns the address of the calculator's own field after
 * fetching the calculator anew. The evaluator therefore keeps no result, and its meta description
 * adds just the index.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_lighting_calculator_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"

// The unset value is -1 and not 0, because 0 already selects the diffuse colour.
GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR::GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR()
    : GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR(-1)
{
}

GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR::GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR(
    INT32 function_index)
    : FunctionIndex(function_index)
{
    CheckFirstConstruction(this);
    // Announces a single vector, the form GetVector4 delivers.
    EvaluationType = KIND_Vector4;
}

bool GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // The index is read through the cast only once the type names agree; two evaluators of
    // different classes are unequal whatever their indexes.
    return HasSameTypeName(other) &&
           FunctionIndex == static_cast<const GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR &>(other)
                                .FunctionIndex;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR::GetVector4()
{
    // Fetched at each evaluation and not kept, so no calculator pointer can go stale in the
    // evaluator.
    GRAPHIC_LIGHTING_CALCULATOR *calculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    if (calculator == nullptr)
        return nullptr;
    switch (FunctionIndex)
    {
    case FUNCTION_DiffuseColor:
        // Not a copy: the caller sees the vector as the calculator holds it when it reads through
        // the pointer.
        return &calculator->DiffuseColorVector;
    case FUNCTION_SpecularColor:
        return &calculator->SpecularColorVector;
    case FUNCTION_LightDirection:
        return &calculator->LightDirection;
    // Takes in the default index -1 as well as indexes above 2, which may come from stored data.
    default:
        return nullptr;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("FunctionIndex",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR, FunctionIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
