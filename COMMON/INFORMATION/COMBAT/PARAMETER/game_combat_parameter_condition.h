#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_computation.h"

#include <bit>

// A test over the parameter table: the truth of a computation, or two computations compared by
// "=", "<>", "<", ">", "<=" or ">=", equality taken within the precision. The comparison is
// chosen by the left side's kind; a side without kind never holds.
class GAME_COMBAT_PARAMETER_CONDITION
{
public:
    // Both computations empty, no operator, the precision unset.
    GAME_COMBAT_PARAMETER_CONDITION() : ConditionOperatorIndex(GAME_COMBAT_OPERATOR_None) {}
    // The truth of the computation.
    explicit GAME_COMBAT_PARAMETER_CONDITION(const GAME_COMBAT_PARAMETER_COMPUTATION &first_computation)
        : FirstComputation(first_computation), ConditionOperatorIndex(GAME_COMBAT_OPERATOR_None)
    {
    }
    // Two computations compared by the operator within the precision.
    GAME_COMBAT_PARAMETER_CONDITION(const GAME_COMBAT_PARAMETER_COMPUTATION &first_computation,
                                    INT32 operator_index,
                                    const GAME_COMBAT_PARAMETER_COMPUTATION &second_computation,
                                    const GAME_COMBAT_PARAMETER_VALUE &precision)
        : FirstComputation(first_computation), ConditionOperatorIndex(operator_index),
          SecondComputation(second_computation), Precision(precision)
    {
    }
    GAME_COMBAT_PARAMETER_CONDITION(const GAME_COMBAT_PARAMETER_CONDITION &) = default;
    GAME_COMBAT_PARAMETER_CONDITION &operator=(const GAME_COMBAT_PARAMETER_CONDITION &) = default;
    virtual ~GAME_COMBAT_PARAMETER_CONDITION() = default;

    // Tells whether the condition holds on the table now. Without an operator: the low byte of
    // the first computation is not 0. REAL and INT "=" hold within [b - p, b + p] (exactly when
    // p is 0), "<>" outside it; the orders ignore p. BOOL compares the low bytes and TEXT the
    // name indices, by "=" and "<>" only. A NaN compares false except by "<>" with p 0.
    bool Evaluate(const GAME_COMBAT_PARAMETER_TABLE &table) const;
    // Evaluate when the first computation's first value is one of the player's input
    // parameters; true for any other condition and for a player other than 0 or 1.
    bool EvaluateInputCondition(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player) const;

    // Builds the condition from a ParameterCondition node: the first ParameterComputation child
    // into the first computation, every later one into the second, a ConditionOperator child into
    // the operator, a ParameterValue child into the precision. With an operator, sides whose first
    // values differ in kind raise "different types : " and the node's text, unless an error is
    // pending. Without a precision, the precision is the zero literal of the left kind.
    void Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar);

    // Returns the bits of the precision for an equality, 0 for the other operators.
    UINT32 GetPrecision(const GAME_COMBAT_PARAMETER_TABLE &table) const;

    // Compares a left word of the kind with a right word by the operator, within the precision's
    // bits for REAL and INT equalities, as Evaluate does.
    static bool Compare(UINT16 kind, INT32 operator_index, UINT32 left, UINT32 right, UINT32 precision)
    {
        switch (kind)
        {
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
            return CompareReals(operator_index, std::bit_cast<REAL32>(left), std::bit_cast<REAL32>(right),
                                std::bit_cast<REAL32>(precision));
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
            return CompareIntegers(operator_index, INT32(left), INT32(right), INT32(precision));
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
            return CompareForEquality(operator_index, UINT8(left), UINT8(right));
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
            return CompareForEquality(operator_index, left, right);
        default:
            return false;
        }
    }

    GAME_COMBAT_PARAMETER_COMPUTATION FirstComputation;
    INT32 ConditionOperatorIndex;
    GAME_COMBAT_PARAMETER_COMPUTATION SecondComputation;
    GAME_COMBAT_PARAMETER_VALUE Precision;

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }
    META_DECLARE_VALUE_CLASS()
    // Adds FirstComputation, ConditionOperatorIndex, SecondComputation and Precision, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    static bool CompareReals(INT32 operator_index, REAL32 left, REAL32 right, REAL32 precision)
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
    static bool CompareIntegers(INT32 operator_index, INT32 left, INT32 right, INT32 precision)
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
    static bool CompareForEquality(INT32 operator_index, UINT32 left, UINT32 right)
    {
        if (operator_index == GAME_COMBAT_OPERATOR_Equal)
            return left == right;
        if (operator_index == GAME_COMBAT_OPERATOR_NotEqual)
            return left != right;
        return false;
    }
};
