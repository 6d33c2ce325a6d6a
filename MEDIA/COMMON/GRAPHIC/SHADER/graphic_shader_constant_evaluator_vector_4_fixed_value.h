#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A shader constant of four reals that holds its value as it was set; users change it by writing
// Value.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The four reals the shader reads.
    MATH_VECTOR_4 Value;

    // The value (0, 0, 0, 0).
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE();
    // The given value.
    explicit GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(const MATH_VECTOR_4 &value);
    ~GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE() override = default;

    // Equal to another fixed vector of the same components.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Value.
    const MATH_VECTOR_4 *GetVector4() override { return &Value; }

    GRAPHIC_DECLARE_CLASS()
    // Registers Value, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
