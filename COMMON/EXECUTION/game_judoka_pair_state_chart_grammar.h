#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

// The language of the pair-state graph files: states with their type, message, transitions
// (target, "if" clauses of parameter conditions joined by "and", motions, information bits),
// counter and computer-opponent flags. Blanks, line breaks and "--" comments up to a line
// feed may stand between any two tokens.
class GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR : public PARSED_GRAMMAR
{
public:
    // The names of the 19 information bits, in bit order.
    static const char *const BIT_NAME_TABLE[19];

    // Defines every rule; StateChart, the start rule, last.
    GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR();
    // Breaks the cycles between the rules.
    ~GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR() override;

    // Returns the bit of the information-bit name, -1 for any other text.
    static INT32 FindBit(const char *name);

    PARSED_RULE Skip, StateName, ResourceName, StateType, HasCounter, IAForbidden, MotionName_0, MotionName_1,
        QuotedText, InformationMessage, ParameterName, RealLiteral, IntegerLiteral, BooleanLiteral,
        TextLiteral, ParameterValue, ComputationOperator, ParameterComputation, ConditionOperator,
        ParameterCondition, StateTransitionCondition, BitField, InformationBitField, StateTransition, State,
        StateChart;
};
