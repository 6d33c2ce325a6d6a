#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_value.h"

// A value, or two values joined by "+", "-", "*" or "/". The arithmetic follows the second
// value's kind (REAL in floats, INT in wrapping 32-bit integers, any other kind none) applied
// to the first value's bits; the result keeps the first value's kind.
class GAME_COMBAT_PARAMETER_COMPUTATION final
{
public:
    // Both values unset, no operator.
    GAME_COMBAT_PARAMETER_COMPUTATION() : ComputationOperatorIndex(GAME_COMBAT_OPERATOR_None) {}
    // The first value alone.
    explicit GAME_COMBAT_PARAMETER_COMPUTATION(const GAME_COMBAT_PARAMETER_VALUE &first_value)
        : FirstParameterValue(first_value), ComputationOperatorIndex(GAME_COMBAT_OPERATOR_None)
    {
    }
    // Two values and an operator index.
    GAME_COMBAT_PARAMETER_COMPUTATION(const GAME_COMBAT_PARAMETER_VALUE &first_value, INT32 operator_index,
                                      const GAME_COMBAT_PARAMETER_VALUE &second_value)
        : FirstParameterValue(first_value), ComputationOperatorIndex(operator_index),
          SecondParameterValue(second_value)
    {
    }
    GAME_COMBAT_PARAMETER_COMPUTATION(const GAME_COMBAT_PARAMETER_COMPUTATION &) = default;
    GAME_COMBAT_PARAMETER_COMPUTATION &operator=(const GAME_COMBAT_PARAMETER_COMPUTATION &) = default;

    // Writes the result and its kind (the first value's). An INT division by 0 gives 0; an
    // operator other than the four gives the first value.
    void Evaluate(UINT32 &value, UINT16 &kind, const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        FirstParameterValue.Evaluate(value, kind, table);
        if (ComputationOperatorIndex != GAME_COMBAT_OPERATOR_None)
            ApplyOperator(value, table);
    }

    // Builds the computation from a ParameterComputation node: the first ParameterValue child
    // into the first value, every later one into the second, a ComputationOperator child into
    // the operator. With an operator, values whose codes differ in kind raise "different types
    // : " and the node's text, unless an error is pending.
    void Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar);

    GAME_COMBAT_PARAMETER_VALUE FirstParameterValue;
    INT32 ComputationOperatorIndex;
    GAME_COMBAT_PARAMETER_VALUE SecondParameterValue;

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }
    META_DECLARE_VALUE_CLASS()
    // Adds FirstParameterValue, ComputationOperatorIndex and SecondParameterValue, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // value = value op second value, by the second value's kind.
    void ApplyOperator(UINT32 &value, const GAME_COMBAT_PARAMETER_TABLE &table) const;
};
