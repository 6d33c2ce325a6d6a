#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// One lighting vector of the graphic system's lighting calculator: FunctionIndex 0 the diffuse
// colour, 1 the specular colour, 2 the light direction; null for any other index or without a
// calculator.
class GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The vectors.
    enum FUNCTION : INT32
    {
        FUNCTION_DiffuseColor = 0,
        FUNCTION_SpecularColor = 1,
        FUNCTION_LightDirection = 2
    };

    INT32 FunctionIndex;

    // Kind 1, index -1.
    GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR();
    // Kind 1, the index.
    explicit GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR(INT32 function_index);
    ~GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR() override = default;

    // Equal to another lighting-calculator evaluator of the same index.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // The calculator's vector itself.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers FunctionIndex, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
