#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A 4x4 matrix shader constant that holds its value as it was set.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The matrix the shader reads.
    MATH_MATRIX_4X4 Value;

    // Kind 2, the identity.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE();
    // Kind 2, the given matrix.
    explicit GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE(const MATH_MATRIX_4X4 &value);
    ~GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE() override = default;

    // Equal to another fixed matrix of the same sixteen elements.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Value.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override { return &Value; }

    GRAPHIC_DECLARE_CLASS()
    // Registers Value, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
