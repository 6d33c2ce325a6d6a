/*
 * Computes and parses an expression of one value or two values joined by an arithmetic operator.
 * Values travel as raw 32-bit words with a separate kind: Evaluate writes the first value's word,
 * and ApplyOperator replaces it by the result, choosing float or integer arithmetic by the second
 * value's kind. Read fills the object from a parse tree and raises an error when the two kinds
 * differ; the constructors make no such check. The registration at the end describes the three
 * fields to the meta type system.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_computation.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

namespace
{
// first op second in 32-bit floats, as bits.
UINT32 ComputeReal(INT32 operator_index, UINT32 first_bits, UINT32 second_bits)
{
    // The words hold float bits, so they are copied and not converted: 0x3F800000 has to become
    // 1.0, not 1065353216.0.
    REAL32 first, second;
    std::memcpy(&first, &first_bits, sizeof(first));
    std::memcpy(&second, &second_bits, sizeof(second));
    switch (operator_index)
    {
    case GAME_COMBAT_OPERATOR_Add:
        first = first + second;
        break;
    case GAME_COMBAT_OPERATOR_Subtract:
        first = first - second;
        break;
    case GAME_COMBAT_OPERATOR_Multiply:
        first = first * second;
        break;
    case GAME_COMBAT_OPERATOR_Divide:
        // Zero is not caught here, unlike in ComputeInteger: IEEE floats give an infinity, or a
        // NaN for 0 / 0.
        first = first / second;
        break;
    default:
        // A comparison operator or an unknown index leaves the first value as it is.
        return first_bits;
    }
    UINT32 bits;
    std::memcpy(&bits, &first, sizeof(bits));
    return bits;
}

// first op second in wrapping 32-bit integers, "/" truncating toward zero, / 0 giving 0.
UINT32 ComputeInteger(INT32 operator_index, UINT32 first_bits, UINT32 second_bits)
{
    // Unsigned arithmetic wraps without undefined behaviour and yields the same bits as signed:
    // 0xFFFFFFFF + 2 gives 1, which is -1 + 2.
    switch (operator_index)
    {
    case GAME_COMBAT_OPERATOR_Add:
        return first_bits + second_bits;
    case GAME_COMBAT_OPERATOR_Subtract:
        return first_bits - second_bits;
    case GAME_COMBAT_OPERATOR_Multiply:
        return first_bits * second_bits;
    case GAME_COMBAT_OPERATOR_Divide:
    {
        // The step through INT32 keeps the sign: 0xFFFFFFFE becomes -2, not 4294967294. With -7 as
        // the first value, the quotient is then 3.
        const INT64 divisor = INT32(second_bits);
        if (divisor == 0)
            return 0;
        // In 64 bits the one overflowing quotient, -2147483648 / -1, wraps back on return.
        return UINT32(INT64(INT32(first_bits)) / divisor);
    }
    default:
        return first_bits;
    }
}
} // namespace

void GAME_COMBAT_PARAMETER_COMPUTATION::ApplyOperator(UINT32 &value,
                                                      const GAME_COMBAT_PARAMETER_TABLE &table) const
{
    // On entry value holds the first value's word, on return the result. The first word is read as
    // the second value's kind without conversion, so the arithmetic is meaningful only when both
    // kinds agree.
    UINT32 second;
    UINT16 second_kind;
    SecondParameterValue.Evaluate(second, second_kind, table);
    // For a BOOL, a TEXT or a value without kind neither branch runs, and value stays the first
    // value's word.
    if (second_kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
        value = ComputeReal(ComputationOperatorIndex, value, second);
    else if (second_kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Int)
        value = ComputeInteger(ComputationOperatorIndex, value, second);
}

void GAME_COMBAT_PARAMETER_COMPUTATION::Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar)
{
    // Starts from the empty state, so reading into a used object leaves no operator or second
    // value of the earlier expression.
    FirstParameterValue = GAME_COMBAT_PARAMETER_VALUE();
    ComputationOperatorIndex = GAME_COMBAT_OPERATOR_None;
    SecondParameterValue = GAME_COMBAT_PARAMETER_VALUE();
    bool it_has_first_value = false;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (grammar.IsNodeOfRule(*child, "ParameterValue"))
        {
            (it_has_first_value ? SecondParameterValue : FirstParameterValue).Read(*child, grammar);
            // From here on, further values go to the second place; in "MotionTime + 1.5" the
            // literal lands there.
            it_has_first_value = true;
        }
        else if (grammar.IsNodeOfRule(*child, "ComputationOperator"))
            ComputationOperatorIndex = GetCombatOperatorIndex(child->GetText().GetCharacters());
    }
    // An operator text that is not in the table gives -1 and counts as no operator, which also
    // skips this check. A pending error is left in place rather than followed by a second one.
    if (ComputationOperatorIndex != GAME_COMBAT_OPERATOR_None &&
        FirstParameterValue.GetKind() != SecondParameterValue.GetKind() && !IsErrorPending())
    {
        PRIMITIVE_TEXT message("different types : ");
        message.Append(node.GetText());
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
    }
}

META_DEFINE_CLASS_BUILDER(GAME_COMBAT_PARAMETER_COMPUTATION)

void GAME_COMBAT_PARAMETER_COMPUTATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT_PARAMETER_COMPUTATION", sizeof(GAME_COMBAT_PARAMETER_COMPUTATION),
                        nullptr);
}

void GAME_COMBAT_PARAMETER_COMPUTATION::RegisterMetaMembers(META_TYPE &type)
{
    // The names, offsets and order given here are what the type test expects: 8, 24 and 32.
    type.AddAttribute(
        "FirstParameterValue", META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_COMPUTATION, FirstParameterValue),
        GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    // Registered as a plain INT32, so a persisted index keeps its meaning only while
    // GAME_COMBAT_OPERATOR keeps its numbers.
    type.AddAttribute("ComputationOperatorIndex",
                      META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_COMPUTATION, ComputationOperatorIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute(
        "SecondParameterValue", META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_COMPUTATION, SecondParameterValue),
        GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
