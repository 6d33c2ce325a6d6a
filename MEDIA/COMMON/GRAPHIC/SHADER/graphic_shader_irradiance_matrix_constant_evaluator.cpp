/*
 * Hands a shader one of the lighting calculator's three irradiance matrices. ColorComponent, set
 * at construction or read back as a persistent attribute, picks the channel. GetMatrix4x4 looks
 * the calculator up at each evaluation and returns the address of its field, so no matrix is
 * stored here.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_irradiance_matrix_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"

// Passes 0, which is no COMPONENT value, so the evaluator answers null until ColorComponent is
// set.
GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR()
    : GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR(0)
{
}

GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR(
    UINT32 color_component)
    : ColorComponent(color_component)
{
    CheckFirstConstruction(this);
    // The kind matches GetMatrix4x4, the getter this class overrides.
    EvaluationType = KIND_Matrix4x4;
}

bool GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // The name test must come first: the cast is valid only for an object of this class, and &&
    // skips it otherwise.
    return HasSameTypeName(other) &&
           ColorComponent ==
               static_cast<const GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR &>(other).ColorComponent;
}

const MATH_MATRIX_4X4 *GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR::GetMatrix4x4()
{
    GRAPHIC_LIGHTING_CALCULATOR *calculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    if (calculator == nullptr)
        return nullptr;
    switch (ColorComponent)
    {
    case COMPONENT_Red:
        // The pointer leads into the calculator, so it shows later changes to the matrix and must
        // not outlive the calculator.
        return &calculator->RedIrradianceMatrix;
    case COMPONENT_Green:
        return &calculator->GreenIrradianceMatrix;
    case COMPONENT_Blue:
        return &calculator->BlueIrradianceMatrix;
    default:
        return nullptr;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    // The selector is all that needs storing, as the matrix comes from the calculator.
    type.AddAttribute("ColorComponent",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR, ColorComponent),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
