/*
 * Computes a button from the values of other buttons. The constructors pack their arguments into a
 * list for one shared store routine; evaluation then saves the old value, brings the operands up
 * to date and applies the operator to them. Operands may themselves be evaluated buttons, so one
 * evaluation can run down a whole tree.
 */
#include "WORLD/COMMON/INPUT/input_evaluated_button.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

INPUT_EVALUATED_BUTTON::INPUT_EVALUATED_BUTTON() : OperandCount(0), Operator(NoOperator)
{
}

INPUT_EVALUATED_BUTTON::INPUT_EVALUATED_BUTTON(const INPUT_EVALUATED_BUTTON &other)
    : INPUT_BUTTON(other), OperandCount(0), Operator(NoOperator)
{
    *this = other;
}

INPUT_EVALUATED_BUTTON::INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INT32 operator_index)
{
    // SetOperands sets the count and the operator, which have no initial value in the constructors
    // that take operands.
    INPUT_BUTTON *const operand_list[] = {first};
    SetOperands(operand_list, 1, operator_index);
}

INPUT_EVALUATED_BUTTON::INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INPUT_BUTTON *second,
                                               INT32 operator_index)
{
    INPUT_BUTTON *const operand_list[] = {first, second};
    SetOperands(operand_list, 2, operator_index);
}

INPUT_EVALUATED_BUTTON::INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INPUT_BUTTON *second, INPUT_BUTTON *third,
                                               INT32 operator_index)
{
    INPUT_BUTTON *const operand_list[] = {first, second, third};
    SetOperands(operand_list, 3, operator_index);
}

INPUT_EVALUATED_BUTTON::INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INPUT_BUTTON *second, INPUT_BUTTON *third,
                                               INPUT_BUTTON *fourth, INT32 operator_index)
{
    INPUT_BUTTON *const operand_list[] = {first, second, third, fourth};
    SetOperands(operand_list, 4, operator_index);
}

INPUT_EVALUATED_BUTTON::INPUT_EVALUATED_BUTTON(INPUT_BUTTON *first, INPUT_BUTTON *second, INPUT_BUTTON *third,
                                               INPUT_BUTTON *fourth, INPUT_BUTTON *fifth,
                                               INT32 operator_index)
{
    INPUT_BUTTON *const operand_list[] = {first, second, third, fourth, fifth};
    SetOperands(operand_list, 5, operator_index);
}

INPUT_EVALUATED_BUTTON &INPUT_EVALUATED_BUTTON::operator=(const INPUT_EVALUATED_BUTTON &other)
{
    Value = other.Value;
    PreviousValue = other.PreviousValue;
    ValueStamp = other.ValueStamp;
    PreviousStamp = other.PreviousStamp;
    OperandCount = other.OperandCount;
    // Runs over the whole capacity, not just the count, so that operands left from a longer list
    // are replaced by the other button's null references.
    for (INT32 index = 0; index < OPERAND_CAPACITY; ++index)
        OperandArray[index] = other.OperandArray[index];
    Operator = other.Operator;
    return *this;
}

INPUT_EVALUATED_BUTTON::~INPUT_EVALUATED_BUTTON()
{
    for (INT32 index = OPERAND_CAPACITY - 1; index >= 0; --index)
        OperandArray[index].Reset();
}

void INPUT_EVALUATED_BUTTON::Evaluate()
{
    // Has to come before the new value is written, or the old one would be lost. The stamp limits
    // the move to one per frame: a second evaluation in the same frame must not copy the new value
    // over the previous one.
    if (IsStale(PreviousStamp))
    {
        PreviousValue = Value;
        PreviousStamp = GetFrameCounter();
    }
    for (INT32 index = 0; index < OperandCount; ++index)
    {
        if (!OperandArray[index].IsNull())
            OperandArray[index]->EvaluateOnce();
    }
    REAL32 value = 0.0f;
    // Without a result the value stays as it was, and after the move above it equals the previous
    // value.
    if (ComputeValue(value))
        SetValue(value);
}

void INPUT_EVALUATED_BUTTON::SetOperands(INPUT_BUTTON *const *operand_list, INT32 count, INT32 operator_index)
{
    OperandCount = count;
    for (INT32 index = 0; index < count; ++index)
        OperandArray[index] = operand_list[index];
    Operator = operator_index;
}

bool INPUT_EVALUATED_BUTTON::ComputeValue(REAL32 &value) const
{
    // The operands the operator reads must all be there.
    const INT32 needed_count = Operator >= NegativeHalf && Operator <= Complement ? 1 : 2;
    // An unknown operator counts as needing two operands; if it has them, the switch below turns
    // it away.
    if (OperandCount < needed_count)
        return false;
    for (INT32 index = 0; index < OperandCount; ++index)
    {
        // One null operand within the count stops the result, even one the operator does not read,
        // such as a third operand of a sum.
        if (OperandArray[index].IsNull())
            return false;
    }
    const REAL32 a = OperandArray[0]->Value;
    const REAL32 b = OperandCount > 1 ? OperandArray[1]->Value : 0.0f;
    switch (Operator)
    {
    case NegativeHalf:
        // With A at -0.4 this gives 0.4, and the positive half gives 0.
        value = a > 0.0f ? 0.0f : -a;
        return true;
    case PositiveHalf:
        value = a < 0.0f ? 0.0f : a;
        return true;
    case Complement:
        value = 1.0f - a;
        return true;
    case Sum:
        value = a + b;
        return true;
    case Difference:
        value = a - b;
        return true;
    case Product:
        value = a * b;
        return true;
    case AndNot:
        // B holds A back: with A at 1, a B of 0.25 leaves 0.75 and a B of 1 leaves 0.
        value = a * (1.0f - b);
        return true;
    case Maximum:
        // Operands 0.2, 0.7 and 0.5 give 0.7.
        value = a;
        for (INT32 index = 1; index < OperandCount; ++index)
            value = OperandArray[index]->Value > value ? OperandArray[index]->Value : value;
        return true;
    default:
        return false;
    }
}

META_DEFINE_NAMED_CLASS(INPUT_EVALUATED_BUTTON, "INPUT_EVALUATED_BUTTON")
