/*
 * Turns a line of condition text into a parse tree and lets a condition array read its conditions
 * from that tree. The constructor first creates the named rules and then defines them from the
 * smallest part up: literals and names, values, computations, conditions, list. The Read methods
 * of computation and condition recognise child nodes by rule name, so strings such as
 * "ParameterValue" and "ConditionOperator" must stay as those methods spell them.
 */
#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition_array.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"

// The expression rules of the pair-state graph under their names, with a start rule that reads
// conditions joined by "and".
class GAME_COMBAT_PARAMETER_TEST_GRAMMAR : public PARSED_GRAMMAR
{
public:
    GAME_COMBAT_PARAMETER_TEST_GRAMMAR()
        : Skip("Skip", *this), ParameterName("ParameterName", *this, Skip),
          RealLiteral("RealLiteral", *this, Skip), IntegerLiteral("IntegerLiteral", *this, Skip),
          BooleanLiteral("BooleanLiteral", *this, Skip), TextLiteral("TextLiteral", *this, Skip),
          ParameterValue("ParameterValue", *this, Skip),
          ComputationOperator("ComputationOperator", *this, Skip),
          ParameterComputation("ParameterComputation", *this, Skip),
          ConditionOperator("ConditionOperator", *this, Skip),
          ParameterCondition("ParameterCondition", *this, Skip), ConditionList("ConditionList", *this, Skip)
    {
        typedef PARSED_RULE R;
        Skip.Define(BlankCharacter);
        // Any capitalised word fits; whether it names a parameter in the table is not decided
        // here.
        ParameterName.Define(R::SequenceRule(UppercaseCharacter, R::ZeroOrMore(AlphanumericCharacter)));
        RealLiteral.Define(MakeSignedRealRule());
        IntegerLiteral.Define(MakeSignedIntegerRule());
        BooleanLiteral.Define(MakeBooleanRule());
        TextLiteral.Define(MakeTextLiteralRule('"', '^'));
        // RealLiteral stands before IntegerLiteral: a first-match choice in the other order would
        // take the 1 of "1.5" and stop.
        ParameterValue.Define(R::OrRule(
            R::OrRule(R::OrRule(R::OrRule(RealLiteral, IntegerLiteral), BooleanLiteral), TextLiteral),
            ParameterName));
        ComputationOperator.Define(
            R::OrCharacter(R::OrCharacter(R::CharacterOr('+', PARSED_RULE('-')), '*'), '/'));
        // At most one operator fits, as the computation holds just two values; "A + B * C" is not
        // a single computation.
        ParameterComputation.Define(R::SequenceRule(
            ParameterValue, R::ZeroOrOne(R::SequenceRule(ComputationOperator, ParameterValue))));
        // The two-character operators come first, so that a first-match choice does not take "<"
        // out of "<=".
        ConditionOperator.Define(R::OrCharacter(
            R::OrCharacter(R::OrCharacter(R::OrText(R::TextOr("<=", PARSED_RULE(">=")), "<>"), '='), '<'),
            '>'));
        // A precision can only follow a complete comparison, as in "MotionTime = 1.5 ~ 0.1". It
        // hangs directly under the condition, while the compared values sit inside
        // ParameterComputation nodes, which is how Read tells them apart.
        ParameterCondition.Define(R::SequenceRule(
            ParameterComputation,
            R::ZeroOrOne(R::SequenceRule(R::SequenceRule(ConditionOperator, ParameterComputation),
                                         R::ZeroOrOne(R::CharacterSequence('~', ParameterValue))))));
        ConditionList.Define(
            R::SequenceRule(ParameterCondition, R::ZeroOrMore(R::TextSequence("and", ParameterCondition))));
    }
    // The destructor body runs before the members are destroyed, so the rules are cleared while
    // they still exist.
    ~GAME_COMBAT_PARAMETER_TEST_GRAMMAR() override { ClearRules(); }

    // Parses the text and appends its conditions to the array; false when it does not parse.
    bool ReadConditions(GAME_COMBAT_PARAMETER_CONDITION_ARRAY &array, const char *text) const
    {
        const PRIMITIVE_TEXT line(text);
        COUNTED_REF_TO_<PARSED_NODE> tree;
        // A failed parse returns before the array is touched.
        if (!ParseScriptLine(tree, line))
            return false;
        // The grammar goes along because nodes are matched to rule names through it. The result
        // true speaks for the parse alone, not for what reading the tree finds.
        array.Read(*tree, *this);
        return true;
    }

    // Members are constructed in this order, whatever the initializer list says; Skip must stay
    // first because the other rules receive it in their constructors.
    PARSED_RULE Skip, ParameterName, RealLiteral, IntegerLiteral, BooleanLiteral, TextLiteral, ParameterValue,
        ComputationOperator, ParameterComputation, ConditionOperator, ParameterCondition, ConditionList;
};
