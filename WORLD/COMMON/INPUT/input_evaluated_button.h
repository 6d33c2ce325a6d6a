#pragma once

#include "WORLD/COMMON/INPUT/input_reference.h"

// A button computed from up to five other buttons with an operator: keys that stand in for a
// stick axis, or two buttons that form a chord. Its previous value is its own value at its last
// evaluation in an earlier input update.
class INPUT_EVALUATED_BUTTON : public INPUT_BUTTON
{
public:
    // The operators; A is the value of operand 0 and B that of operand 1.
    enum OPERATOR : INT32
    {
        NegativeHalf = 0, // 0 when A is above 0, else minus A
        PositiveHalf = 1, // A when A is not below 0, else 0
        Complement = 2,   // 1 minus A
        Sum = 3,          // A plus B
        Difference = 4,   // A minus B
        Product = 5,      // A times B
        AndNot = 6,       // A times (1 minus B)
        Maximum = 7,      // the largest of the operands, two at least
        NoOperator = INT32(0x80000000u)
    };
    static constexpr INT32 OPERAND_CAPACITY = 5;

    // Number of operands, 0 to 5.
    INT32 OperandCount;
    // The operands; those beyond the count are null.
    INPUT_BUTTON_REF OperandArray[OPERAND_CAPACITY];
    // One of the operators, NoOperator in a default button.
    INT32 Operator;

    // No operand, no operator.
    INPUT_EVALUATED_BUTTON();
    // The same operands and operator, values and stamps.
    INPUT_EVALUATED_BUTTON(const INPUT_EVALUATED_BUTTON &other);
    // The operands in order, then the operator; values 0, stamps never written.
    INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INT32 operator_index);
    INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INPUT_BUTTON *second, INT32 operator_index);
    INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INPUT_BUTTON *second, INPUT_BUTTON *third,
                           INT32 operator_index);
    INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INPUT_BUTTON *second, INPUT_BUTTON *third,
                           INPUT_BUTTON *fourth, INT32 operator_index);
    INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INPUT_BUTTON *second, INPUT_BUTTON *third,
                           INPUT_BUTTON *fourth, INPUT_BUTTON *fifth, INT32 operator_index);
    // Copies values, stamps, operands and operator.
    INPUT_EVALUATED_BUTTON &operator=(const INPUT_EVALUATED_BUTTON &other);
    // Releases the operands, the last first.
    ~INPUT_EVALUATED_BUTTON() override;

    // Moves the value to the previous value once per input update, evaluates every operand,
    // then writes the operator's result. An operator without the operands it reads, or an
    // unknown one, writes nothing.
    void Evaluate() override;

    META_DECLARE_CLASS()

private:
    // Stores the operands of the list, count of them.
    void SetOperands(INPUT_BUTTON *const *operand_list, INT32 count, INT32 operator_index);
    // Computes the operator's result from the operands' values; false when it has none.
    bool ComputeValue(REAL32 &value) const;
};
