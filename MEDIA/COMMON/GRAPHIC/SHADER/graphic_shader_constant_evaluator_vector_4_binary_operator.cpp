/*
 * Combines two other vector evaluators, component by component, into one shader constant.
 * GetVector4 evaluates both operands first and then applies BinaryOperator. An operand may itself
 * be such an operator, so expressions can be nested, and HasChanged passes the question down
 * through them.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_binary_operator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

// EvaluationType keeps the vector kind set by the base class.
GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR::
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR()
    : BinaryOperator(OPERATOR_Multiply), Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR::HasChanged()
{
    // One changed operand is enough, and a missing operand counts as unchanged.
    return (FirstOperand.Get() != nullptr && FirstOperand->HasChanged()) ||
           (SecondOperand.Get() != nullptr && SecondOperand->HasChanged());
}

bool GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    if (!HasSameTypeName(other))
        return false;
    const auto &binary =
        static_cast<const GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR &>(other);
    // Operands are compared by address and not by their IsEqual. Two operators over separate
    // operands of equal value are unequal, and so are A + B and B + A.
    return BinaryOperator == binary.BinaryOperator && FirstOperand.Get() == binary.FirstOperand.Get() &&
           SecondOperand.Get() == binary.SecondOperand.Get();
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR::GetVector4()
{
    // Without both operands the last result stands, which is (0, 0, 0, 0) before the first
    // computation.
    if (FirstOperand.Get() == nullptr || SecondOperand.Get() == nullptr)
        return &Result;
    const MATH_VECTOR_4 *first = FirstOperand->GetVector4();
    const MATH_VECTOR_4 *second = SecondOperand->GetVector4();
    // An operand of another kind, such as a matrix, answers null for a vector.
    if (first == nullptr || second == nullptr)
        return &Result;
    switch (BinaryOperator)
    {
    case OPERATOR_Multiply:
        // For example (2, 3, 4, 1) times (0.5, 2, 1, 1) gives (1, 6, 4, 1).
        Result = MATH_VECTOR_4(first->X * second->X, first->Y * second->Y, first->Z * second->Z,
                               first->W * second->W);
        break;
    case OPERATOR_Add:
        Result = MATH_VECTOR_4(first->X + second->X, first->Y + second->Y, first->Z + second->Z,
                               first->W + second->W);
        break;
    case OPERATOR_Subtract:
        // Order matters here: (1, 1, 1, 1) minus (0.25, 0, 1, 0) gives (0.75, 1, 0, 1).
        Result = MATH_VECTOR_4(first->X - second->X, first->Y - second->Y, first->Z - second->Z,
                               first->W - second->W);
        break;
    // An unknown operator value, which stored data could hold, leaves the last result.
    default:
        break;
    }
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR)

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR",
                        sizeof(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR::RegisterMetaMembers(META_TYPE &type)
{
    using CLASS = GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR;
    // The operator is stored as a plain number, so renumbering the OPERATOR_ constants would
    // change the meaning of data already stored.
    type.AddAttribute("BinaryOperator", META_FIELD_OFFSET(CLASS, BinaryOperator),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FirstOperand", META_FIELD_OFFSET(CLASS, FirstOperand),
                      GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SecondOperand", META_FIELD_OFFSET(CLASS, SecondOperand),
                      GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
