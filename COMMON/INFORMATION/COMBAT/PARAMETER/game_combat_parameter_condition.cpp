#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

namespace
{
REAL32 GetReal(UINT32 bits)
{
    REAL32 value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

bool CompareReals(INT32 operator_index, REAL32 left, REAL32 right, REAL32 precision)
{
    switch (operator_index)
    {
    case GAME_COMBAT_OPERATOR_Equal:
        if (precision == 0.0f)
            return left == right;
        return right - precision <= left && left <= right + precision;
    case GAME_COMBAT_OPERATOR_NotEqual:
        if (precision == 0.0f)
            return left != right;
        return left < right - precision || left > right + precision;
    case GAME_COMBAT_OPERATOR_Less:
        return left < right;
    case GAME_COMBAT_OPERATOR_Greater:
        return left > right;
    case GAME_COMBAT_OPERATOR_LessOrEqual:
        return left <= right;
    case GAME_COMBAT_OPERATOR_GreaterOrEqual:
        return left >= right;
    default:
        return false;
    }
}

// The bounds b - p and b + p are taken in 64 bits, so that they never wrap.
bool CompareIntegers(INT32 operator_index, INT32 left, INT32 right, INT32 precision)
{
    switch (operator_index)
    {
    case GAME_COMBAT_OPERATOR_Equal:
        if (precision == 0)
            return left == right;
        return INT64(right) - precision <= left && left <= INT64(right) + precision;
    case GAME_COMBAT_OPERATOR_NotEqual:
        if (precision == 0)
            return left != right;
        return left < INT64(right) - precision || left > INT64(right) + precision;
    case GAME_COMBAT_OPERATOR_Less:
        return left < right;
    case GAME_COMBAT_OPERATOR_Greater:
        return left > right;
    case GAME_COMBAT_OPERATOR_LessOrEqual:
        return left <= right;
    case GAME_COMBAT_OPERATOR_GreaterOrEqual:
        return left >= right;
    default:
        return false;
    }
}

// BOOL (by the low bytes) and TEXT (by the name indices) know only "=" and "<>".
bool CompareForEquality(INT32 operator_index, UINT32 left, UINT32 right)
{
    if (operator_index == GAME_COMBAT_OPERATOR_Equal)
        return left == right;
    if (operator_index == GAME_COMBAT_OPERATOR_NotEqual)
        return left != right;
    return false;
}
} // namespace

UINT32 GAME_COMBAT_PARAMETER_CONDITION::GetPrecision(const GAME_COMBAT_PARAMETER_TABLE &table) const
{
    // Only the equalities of reals and integers read the precision.
    UINT32 precision = 0;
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
    if (ConditionOperatorIndex == GAME_COMBAT_OPERATOR_None)
        return UINT8(left) != 0;
    UINT32 right;
    UINT16 right_kind;
    SecondComputation.Evaluate(right, right_kind, table);
    switch (kind)
    {
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
        return CompareReals(ConditionOperatorIndex, GetReal(left), GetReal(right),
                            GetReal(GetPrecision(table)));
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
        return CompareIntegers(ConditionOperatorIndex, INT32(left), INT32(right), INT32(GetPrecision(table)));
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
        return CompareForEquality(ConditionOperatorIndex, UINT8(left), UINT8(right));
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
        return CompareForEquality(ConditionOperatorIndex, left, right);
    default:
        return false;
    }
}

bool GAME_COMBAT_PARAMETER_CONDITION::EvaluateInputCondition(const GAME_COMBAT_PARAMETER_TABLE &table,
                                                             INT32 player) const
{
    if (!IsPlayerInputParameter(player, FirstComputation.FirstParameterValue.GetParameterIndex()))
        return true;
    return Evaluate(table);
}

void GAME_COMBAT_PARAMETER_CONDITION::Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar)
{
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
            Precision.Read(*child, grammar);
            it_has_precision = true;
        }
    }
    const UINT16 left_kind = FirstComputation.FirstParameterValue.GetKind();
    if (ConditionOperatorIndex != GAME_COMBAT_OPERATOR_None &&
        left_kind != SecondComputation.FirstParameterValue.GetKind() && !IsErrorPending())
    {
        PRIMITIVE_TEXT message("different types : ");
        message.Append(node.GetText());
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
    }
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
    META_TYPE *computation_type = GAME_COMBAT_PARAMETER_COMPUTATION::GetStaticMetaType();
    type.AddAttribute("FirstComputation",
                      META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_CONDITION, FirstComputation), computation_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ConditionOperatorIndex",
                      META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_CONDITION, ConditionOperatorIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SecondComputation",
                      META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_CONDITION, SecondComputation), computation_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Precision", META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_CONDITION, Precision),
                      GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
