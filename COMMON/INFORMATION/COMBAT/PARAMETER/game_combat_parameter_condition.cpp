/*
 * Decides whether a condition holds on a parameter table and builds conditions from parse trees.
 * Evaluate computes the left side, then, if there is an operator, the right side and the
 * precision, and passes the words to Compare, which interprets them by the left side's kind. That
 * works because Read raises an error when the sides differ in kind and supplies a zero precision
 * of the left kind when the text names none. EvaluateInputCondition puts a filter before Evaluate,
 * so that only conditions on one player's input are tested.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

UINT32 GAME_COMBAT_PARAMETER_CONDITION::GetPrecision(const GAME_COMBAT_PARAMETER_TABLE &table) const
{
    // Only the equalities of reals and integers read the precision.
    UINT32 precision = 0;
    // Evaluate has to write a kind, but it is not used: Compare reads the precision's bits as the
    // left side's kind.
    UINT16 precision_kind;
    if (ConditionOperatorIndex == GAME_COMBAT_OPERATOR_Equal ||
        ConditionOperatorIndex == GAME_COMBAT_OPERATOR_NotEqual)
        Precision.Evaluate(precision, precision_kind, table);
    return precision;
}

bool GAME_COMBAT_PARAMETER_CONDITION::Evaluate(const GAME_COMBAT_PARAMETER_TABLE &table) const
{
    UINT32 left;
    UINT16 kind;
    FirstComputation.Evaluate(left, kind, table);
    // Only the low byte counts, which suits BOOL. A REAL 1.0 is the word 0x3F800000, whose low
    // byte is 0, so by itself it does not hold.
    if (ConditionOperatorIndex == GAME_COMBAT_OPERATOR_None)
        return UINT8(left) != 0;
    UINT32 right;
    UINT16 right_kind;
    SecondComputation.Evaluate(right, right_kind, table);
    // The right side's kind is ignored. As an example, left 1.45 and right 1.5 with "=" and
    // precision 0.1 hold, since 1.45 lies between 1.4 and 1.6; with precision 0 they do not.
    return Compare(kind, ConditionOperatorIndex, left, right, GetPrecision(table));
}

bool GAME_COMBAT_PARAMETER_CONDITION::EvaluateInputCondition(const GAME_COMBAT_PARAMETER_TABLE &table,
                                                             INT32 player) const
{
    // Only the very first value decides; an input parameter on the right side does not count. For
    // player 0, a condition starting with PlayerTwoLeg (26, outside 9 to 19) is true without being
    // evaluated.
    if (!IsPlayerInputParameter(player, FirstComputation.FirstParameterValue.GetParameterIndex()))
        return true;
    return Evaluate(table);
}

void GAME_COMBAT_PARAMETER_CONDITION::Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar)
{
    // Clears what an earlier Read left, since operator, second side and precision may be absent
    // from the new text.
    FirstComputation = GAME_COMBAT_PARAMETER_COMPUTATION();
    ConditionOperatorIndex = GAME_COMBAT_OPERATOR_None;
    SecondComputation = GAME_COMBAT_PARAMETER_COMPUTATION();
    Precision = GAME_COMBAT_PARAMETER_VALUE();
    bool it_has_first_computation = false;
    bool it_has_precision = false;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (grammar.IsNodeOfRule(*child, "ParameterComputation"))
        {
            (it_has_first_computation ? SecondComputation : FirstComputation).Read(*child, grammar);
            it_has_first_computation = true;
        }
        else if (grammar.IsNodeOfRule(*child, "ConditionOperator"))
            ConditionOperatorIndex = GetCombatOperatorIndex(child->GetText().GetCharacters());
        else if (grammar.IsNodeOfRule(*child, "ParameterValue"))
        {
            // Only a value directly under the condition arrives here, which is the one after "~";
            // compared values are consumed by the computations' own Read.
            Precision.Read(*child, grammar);
            it_has_precision = true;
        }
    }
    // The first value's kind stands for the whole side, because a computation's result keeps it.
    const UINT16 left_kind = FirstComputation.FirstParameterValue.GetKind();
    // The error may already be pending from one of the computations read above; its message about
    // the smaller expression is then kept.
    if (ConditionOperatorIndex != GAME_COMBAT_OPERATOR_None &&
        left_kind != SecondComputation.FirstParameterValue.GetKind() && !IsErrorPending())
    {
        PRIMITIVE_TEXT message("different types : ");
        message.Append(node.GetText());
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
    }
    // Gives "=" and "<>" a precision of the kind Compare will read; being 0, it selects the exact
    // comparison.
    if (!it_has_precision)
        Precision.SetZeroLiteral(left_kind);
}

META_DEFINE_CLASS_BUILDER(GAME_COMBAT_PARAMETER_CONDITION)

void GAME_COMBAT_PARAMETER_CONDITION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT_PARAMETER_CONDITION", sizeof(GAME_COMBAT_PARAMETER_CONDITION),
                        nullptr);
}

void GAME_COMBAT_PARAMETER_CONDITION::RegisterMetaMembers(META_TYPE &type)
{
    // Both sides are registered with this one type, so they share its attribute layout.
    META_TYPE *computation_type = GAME_COMBAT_PARAMETER_COMPUTATION::GetStaticMetaType();
    type.AddAttribute("FirstComputation",
                      META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_CONDITION, FirstComputation), computation_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    // The index is kept as a plain number here too, and depends on the numbering of
    // GAME_COMBAT_OPERATOR.
    type.AddAttribute("ConditionOperatorIndex",
                      META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_CONDITION, ConditionOperatorIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SecondComputation",
                      META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_CONDITION, SecondComputation), computation_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    // Registered last to follow the field order; the type test expects the four offsets 8, 56, 64
    // and 112.
    type.AddAttribute("Precision", META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_CONDITION, Precision),
                      GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
