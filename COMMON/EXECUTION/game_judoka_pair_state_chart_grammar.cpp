/*
 * Builds the rules that read pair-state chart text and turns information-bit names into bit
 * numbers. The constructor first creates the rules as named, empty members tied to this grammar,
 * then defines them from single tokens up to whole states, so a later definition can refer to the
 * earlier ones. StateChart is the top of that tree: it repeats State, which holds StateTransition,
 * which holds conditions, motions and bit names. The name table serves both the BitField rule and
 * FindBit, so a name the grammar accepts also has a bit number.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_grammar.h"

#include <cstring>

// The position in this table is the bit number, so moving a name changes the bit it stands for.
// The size 19 is repeated in the BitField definition and in FindBit and must change with the
// table. No name here is the beginning of another, so the order of trial cannot cut a longer name
// short.
const char *const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR::BIT_NAME_TABLE[19] = {"ItIsPullingTechnique",
                                                                              "ItIsPushingTechnique",
                                                                              "ItIsTurningTechnique",
                                                                              "ItIsSweepingTechnique",
                                                                              "ItIsThrowingTechnique",
                                                                              "ItIsShortTechnique",
                                                                              "ItIsLongTechnique",
                                                                              "ItIsArmTechnique",
                                                                              "ItIsHipTechnique",
                                                                              "ItIsLegTechnique",
                                                                              "ItIsLock",
                                                                              "ItIsCounter",
                                                                              "ItIsDodge",
                                                                              "ItIsEscapeTechnique",
                                                                              "ItIsTraining",
                                                                              "ItDisplayVisualCue",
                                                                              "ItIsAllowed",
                                                                              "ItIsPlayerOneCondition",
                                                                              "ItIsPlayerTwoCondition"};

namespace
{
// The first count bit names, tried in bit order. Built as one expression: a rule variable of
// the function would be held by the grammar after the function returns.
PARSED_RULE MakeBitNameRule(INT32 count)
{
    // Ends the recursion. A count of 0 or less also gives the rule for the first name, not an
    // empty rule.
    if (count <= 1)
        return PARSED_RULE(GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR::BIT_NAME_TABLE[0]);
    // Nests to the left: a count of 3 gives ((name 0 or name 1) or name 2).
    return PARSED_RULE::OrText(MakeBitNameRule(count - 1),
                               GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR::BIT_NAME_TABLE[count - 1]);
}
} // namespace

// Members are built in the order the class declares them, so Skip has to stay the first rule
// declared: the others receive it in their constructors. It is itself built without a skip rule,
// being what the others pass over between tokens.
GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR::GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR()
    : Skip("Skip", *this), StateName("StateName", *this, Skip), ResourceName("ResourceName", *this, Skip),
      StateType("StateType", *this, Skip), HasCounter("HasCounter", *this, Skip),
      IAForbidden("IAForbidden", *this, Skip), MotionName_0("MotionName_0", *this, Skip),
      MotionName_1("MotionName_1", *this, Skip), QuotedText("QuotedText", *this, Skip),
      InformationMessage("InformationMessage", *this, Skip), ParameterName("ParameterName", *this, Skip),
      RealLiteral("RealLiteral", *this, Skip), IntegerLiteral("IntegerLiteral", *this, Skip),
      BooleanLiteral("BooleanLiteral", *this, Skip), TextLiteral("TextLiteral", *this, Skip),
      ParameterValue("ParameterValue", *this, Skip), ComputationOperator("ComputationOperator", *this, Skip),
      ParameterComputation("ParameterComputation", *this, Skip),
      ConditionOperator("ConditionOperator", *this, Skip),
      ParameterCondition("ParameterCondition", *this, Skip),
      StateTransitionCondition("StateTransitionCondition", *this, Skip), BitField("BitField", *this, Skip),
      InformationBitField("InformationBitField", *this, Skip),
      StateTransition("StateTransition", *this, Skip), State("State", *this, Skip),
      StateChart("StateChart", *this, Skip)
{
    typedef PARSED_RULE R;
    // A comment runs from "--" to its line feed, which it needs.
    Skip.Define(R::OrRule(
        SpaceCharacter,
        R::TextSequence("--",
                        R::SequenceCharacter(R::ZeroOrMore(R::MinusCharacter(AnyCharacter, '\n')), '\n'))));
    // Starts with a capital, so a lowercase keyword such as "become" can never be taken for a
    // state name.
    StateName.Define(
        R::SequenceRule(UppercaseCharacter,
                        R::ZeroOrMore(R::OrCharacter(R::OrRule(UppercaseCharacter, DigitCharacter), '_'))));
    // Needs at least one character. Keywords such as motion_1 fit this pattern too, so a keyword
    // that takes a name must be followed by that name.
    ResourceName.Define(R::OneOrMore(R::OrCharacter(R::OrRule(LowercaseCharacter, DigitCharacter), '_')));
    // This rule and the four after it accept the same text; what tells them apart is the keyword
    // before them in State or StateTransition.
    StateType.Define(ResourceName);
    HasCounter.Define(ResourceName);
    IAForbidden.Define(ResourceName);
    MotionName_0.Define(ResourceName);
    MotionName_1.Define(ResourceName);
    // There is no escape: the first quote after the opening one ends the text, so a message cannot
    // contain a quote. The empty text "" is accepted.
    QuotedText.Define(R::SequenceCharacter(
        R::CharacterSequence('"', R::ZeroOrMore(R::MinusCharacter(PrintableCharacter, '"'))), '"'));
    InformationMessage.Define(QuotedText);
    // Unlike a state name it may contain lowercase letters but no underscore.
    ParameterName.Define(R::SequenceRule(UppercaseCharacter, R::ZeroOrMore(AlphanumericCharacter)));
    RealLiteral.Define(MakeSignedRealRule());
    IntegerLiteral.Define(MakeSignedIntegerRule());
    BooleanLiteral.Define(MakeBooleanRule());
    TextLiteral.Define(MakeTextLiteralRule('"', '^'));
    // The order matters: tried first, the integer rule would take the 1 of 1.5 and leave .5
    // unread. ParameterName comes last, so a word that also fits the boolean rule is read as a
    // boolean.
    ParameterValue.Define(
        R::OrRule(R::OrRule(R::OrRule(R::OrRule(RealLiteral, IntegerLiteral), BooleanLiteral), TextLiteral),
                  ParameterName));
    ComputationOperator.Define(
        R::OrCharacter(R::OrCharacter(R::CharacterOr('+', PARSED_RULE('-')), '*'), '/'));
    // Takes one operator at most, so no precedence is needed: "A + B" fits, "A + B + C" does not.
    ParameterComputation.Define(
        R::SequenceRule(ParameterValue, R::ZeroOrOne(R::SequenceRule(ComputationOperator, ParameterValue))));
    // The two-character operators are tried first. Otherwise "<=" would match as '<' and the '='
    // left over would make the right-hand computation fail.
    ConditionOperator.Define(R::OrCharacter(
        R::OrCharacter(R::OrCharacter(R::OrText(R::TextOr("<=", PARSED_RULE(">=")), "<>"), '='), '<'), '>'));
    // A lone computation is a condition too. The '~' part sits inside the comparison and cannot
    // stand without it: "A = B ~ 0.1" fits, "A ~ 0.1" does not.
    ParameterCondition.Define(R::SequenceRule(
        ParameterComputation,
        R::ZeroOrOne(R::SequenceRule(R::SequenceRule(ConditionOperator, ParameterComputation),
                                     R::ZeroOrOne(R::CharacterSequence('~', ParameterValue))))));
    StateTransitionCondition.Define(
        R::TextSequence("if", R::SequenceRule(ParameterCondition,
                                              R::ZeroOrMore(R::TextSequence("and", ParameterCondition)))));
    // The count must equal the table size: a smaller one leaves the last names unreadable, a
    // larger one reads past the table.
    BitField.Define(MakeBitNameRule(19));
    InformationBitField.Define(R::SequenceRule(BitField, R::ZeroOrMore(R::CharacterSequence('|', BitField))));
    // Only the target is required, but the clauses have a fixed order. With motion_1 written
    // before motion_0, the transition ends after motion_1 and the motion_0 clause stays unread.
    // Several "if" clauses may follow one another.
    StateTransition.Define(R::TextSequence(
        "become",
        R::SequenceRule(
            StateName,
            R::SequenceRule(
                R::ZeroOrMore(StateTransitionCondition),
                R::SequenceRule(R::ZeroOrOne(R::TextSequence("motion_0", MotionName_0)),
                                R::SequenceRule(R::ZeroOrOne(R::TextSequence("motion_1", MotionName_1)),
                                                R::ZeroOrOne(R::TextSequence("information_bit_field",
                                                                             InformationBitField))))))));
    // The order is fixed here as well: has_counter and ia_forbidden come after the last
    // transition, and a "become" placed behind them is not read as part of the state.
    State.Define(R::TextSequence(
        "state",
        R::SequenceRule(
            StateName,
            R::SequenceRule(
                R::ZeroOrOne(R::TextSequence("state_type", StateType)),
                R::SequenceRule(
                    R::ZeroOrOne(R::TextSequence("message", InformationMessage)),
                    R::SequenceRule(
                        R::ZeroOrMore(StateTransition),
                        R::SequenceRule(R::ZeroOrOne(R::TextSequence("has_counter", HasCounter)),
                                        R::ZeroOrOne(R::TextSequence("ia_forbidden", IAForbidden)))))))));
    // Matches an empty text, and at a state it cannot read the repetition ends there without
    // failing.
    StateChart.Define(R::ZeroOrMore(State));
}

GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR::~GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR()
{
    // Runs in the destructor body because the member rules are still alive here; they are
    // destroyed right after it.
    ClearRules();
}

// Compares the whole name with case, so "itislock" gives -1. The name must not be null, and
// callers have to test for -1 before using the result as a bit.
INT32 GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR::FindBit(const char *name)
{
    for (INT32 bit = 0; bit < 19; ++bit)
    {
        if (std::strcmp(BIT_NAME_TABLE[bit], name) == 0)
            return bit;
    }
    return -1;
}
