#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_ref.h"

// A vector constant made of two vector evaluators, component by component: operator 0 the
// product, 1 the sum, 2 the first minus the second; any other operator, or a missing operand
// or value, leaves the result as it was.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The operators.
    enum OPERATOR : UINT32
    {
        OPERATOR_Multiply = 0,
        OPERATOR_Add = 1,
        OPERATOR_Subtract = 2
    };

    UINT32 BinaryOperator;
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF FirstOperand;
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF SecondOperand;
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, operator 0, no operands, the result (0, 0, 0, 0).
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR();
    ~GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR() override = default;

    // True when either operand has changed.
    bool HasChanged() override;
    // Equal to another binary operator of the same operator over the same two operand objects.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Combines the operands' vectors into the result.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers BinaryOperator, FirstOperand and SecondOperand, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
