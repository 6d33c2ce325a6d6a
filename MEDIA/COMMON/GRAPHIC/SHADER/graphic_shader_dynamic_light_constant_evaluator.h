#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A value of the current render target's dynamic light: FunctionIndex 1 its diffuse colour,
// 2 its specular colour, 3 its position (x, y, z, 1), 4 its attenuation start a as
// (a, a, a, a), 5 k = 1 / (end - start) as (k, k, k, k). Any other index, or no current light,
// keeps the last result.
class GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The values.
    enum FUNCTION : INT32
    {
        FUNCTION_DiffuseColor = 1,
        FUNCTION_SpecularColor = 2,
        FUNCTION_Position = 3,
        FUNCTION_AttenuationStart = 4,
        FUNCTION_OneOverAttenuationRange = 5
    };

    INT32 FunctionIndex;
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, index -1, the result zero.
    GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR();
    // Kind 1, the index, the result zero.
    explicit GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR(INT32 function_index);
    ~GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR() override = default;

    // Equal to another dynamic-light evaluator of the same index.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the selected value into the result.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers FunctionIndex, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
