/*
 * Constructs the rules of a condition with their names and grammar, then defines each from
 * characters, built-in makers or rules defined before it, ending with the whole expression; the
 * destructor clears them.
 */
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor_expression_grammar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR, "SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR")

namespace
{
typedef PARSED_RULE R;
} // namespace

SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR::SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR()
    : Skip("Skip", *this), RealLiteral("RealLiteral", *this, Skip),
      IntegerLiteral("IntegerLiteral", *this, Skip), BooleanLiteral("BooleanLiteral", *this, Skip),
      Literal("Literal", *this, Skip), RelationOperator("RelationOperator", *this, Skip),
      Expression("Expression", *this, Skip)
{
    // One blank or one whole comment counts as a unit to pass over between the parts of a
    // condition.
    Skip.Define(R::OrRule(SpaceCharacter, MakeLineCommentRule("--")));
    RealLiteral.Define(MakeSignedRealRule());
    IntegerLiteral.Define(MakeSignedIntegerRule());
    BooleanLiteral.Define(MakeBooleanRule());
    // Tried in this order, so 1.0 is a real and 1 an integer.
    Literal.Define(R::OrRule(R::OrRule(RealLiteral, IntegerLiteral), BooleanLiteral));
    // Two-character relations before their one-character beginnings.
    RelationOperator.Define(R::OrCharacter(
        R::OrCharacter(R::OrText(R::OrText(R::OrText(PARSED_RULE('='), "<="), ">="), "<>"), '<'), '>'));
    // A lone literal is already a complete expression, and at most one relation follows: 1 < 2
    // fits whole, while in 1 < 2 < 3 the expression ends after the 2.
    Expression.Define(R::SequenceRule(Literal, R::ZeroOrOne(R::SequenceRule(RelationOperator, Literal))));
}

SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR::~SCRIPT_PREPROCESSOR_EXPRESSION_GRAMMAR()
{
    // Done here because the member rules are destroyed only after this body ends.
    ClearRules();
}
