/*
 * Builds the rule network of the expression language by combining terminals, sequences, choices
 * and repetitions into named rules. The constructor first creates the rule objects, handing each
 * but Skip the Skip rule, and then defines them; two passes are needed because the definitions
 * form a cycle, from ExpressionList down through the operator levels to Block and back to
 * ExpressionList. Each binary level names the next tighter level as its left operand, so the
 * nesting of the rules is the operator precedence. The destructor clears the definitions while the
 * rule objects still exist.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_grammar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(SCRIPT_EXPRESSION_GRAMMAR, "SCRIPT_EXPRESSION_GRAMMAR")

namespace
{
typedef PARSED_RULE R;

// Three alternatives tried in order.
PARSED_RULE Or3(const PARSED_RULE &first, const PARSED_RULE &second, const PARSED_RULE &third)
{
    return R::OrRule(R::OrRule(first, second), third);
}
} // namespace

SCRIPT_EXPRESSION_GRAMMAR::SCRIPT_EXPRESSION_GRAMMAR()
    : Skip("Skip", *this), TextLiteral("TextLiteral", *this, Skip), CharLiteral("CharLiteral", *this, Skip),
      RealLiteral("RealLiteral", *this, Skip), HexadecimalLiteral("HexadecimalLiteral", *this, Skip),
      DecimalLiteral("DecimalLiteral", *this, Skip), BinaryLiteral("BinaryLiteral", *this, Skip),
      Literal("Literal", *this, Skip), ClassName("ClassName", *this, Skip),
      ClassFeatureName("ClassFeatureName", *this, Skip),
      ClassFeatureLetter("ClassFeatureLetter", *this, Skip), Block("Block", *this, Skip),
      MemberParameter("MemberParameter", *this, Skip), MemberSeparator("MemberSeparator", *this, Skip),
      MemberProperty("MemberProperty", *this, Skip), MemberIdentifier("MemberIdentifier", *this, Skip),
      MemberValue("MemberValue", *this, Skip), QualifiedExpression("QualifiedExpression", *this, Skip),
      AtomicExpression("AtomicExpression", *this, Skip), NegationOperator("NegationOperator", *this, Skip),
      NegationExpression("NegationExpression", *this, Skip),
      ExponentiationExpression("ExponentiationExpression", *this, Skip),
      MultiplicationOperator("MultiplicationOperator", *this, Skip),
      MultiplicationExpression("MultiplicationExpression", *this, Skip),
      AdditionOperator("AdditionOperator", *this, Skip),
      AdditionExpression("AdditionExpression", *this, Skip),
      RelationOperator("RelationOperator", *this, Skip),
      RelationExpression("RelationExpression", *this, Skip), NotOperator("NotOperator", *this, Skip),
      NotExpression("NotExpression", *this, Skip), AndExpression("AndExpression", *this, Skip),
      OrExpression("OrExpression", *this, Skip),
      InstantiationExpression("InstantiationExpression", *this, Skip),
      ReferenceIdentifier("ReferenceIdentifier", *this, Skip), Reference("Reference", *this, Skip),
      Expression("Expression", *this, Skip), ExpressionList("ExpressionList", *this, Skip),
      Script("Script", *this, Skip)
{
    Skip.Define(Or3(SpaceCharacter, MakeLineCommentRule("--"), MakeBlockCommentRule("//", "//")));
    TextLiteral.Define(MakeTextLiteralRule('"', '^'));
    CharLiteral.Define(MakeCharacterLiteralRule('\'', '^'));
    RealLiteral.Define(MakeUnsignedRealRule());
    HexadecimalLiteral.Define(R::CharacterSequence('$', R::OneOrMore(HexadecimalDigitCharacter)));
    DecimalLiteral.Define(MakeUnsignedIntegerRule());
    BinaryLiteral.Define(R::CharacterSequence('#', R::OneOrMore(BinaryDigitCharacter)));
    // RealLiteral stands before DecimalLiteral because the choice is ordered: for "1.5" the
    // integer rule would hit on "1" and leave ".5" behind.
    Literal.Define(R::OrRule(R::OrRule(Or3(CharLiteral, TextLiteral, BinaryLiteral), HexadecimalLiteral),
                             R::OrRule(RealLiteral, DecimalLiteral)));
    // Two capitals are required, so "BOOL" is a class name while "B" and "B1" fall to the two
    // rules below.
    ClassName.Define(
        R::SequenceRule(R::SequenceRule(UppercaseCharacter, UppercaseCharacter),
                        R::ZeroOrMore(R::CharacterOr('_', R::OrRule(UppercaseCharacter, DigitCharacter)))));
    ClassFeatureName.Define(
        R::SequenceRule(R::SequenceRule(UppercaseCharacter, R::OrRule(LowercaseCharacter, DigitCharacter)),
                        R::ZeroOrMore(R::OrRule(AlphabeticalCharacter, DigitCharacter))));
    ClassFeatureLetter.Define(UppercaseCharacter);
    // A block needs at least one expression, whereas MemberParameter below also accepts "()".
    Block.Define(R::SequenceCharacter(R::CharacterSequence('(', ExpressionList), ')'));
    MemberParameter.Define(
        R::SequenceCharacter(R::CharacterSequence('(', R::ZeroOrOne(ExpressionList)), ')'));
    MemberSeparator.Define(R::OrCharacter(PARSED_RULE('.'), '\\'));
    MemberProperty.Define(R::SequenceRule(MemberSeparator, MemberIdentifier));
    // The order matters: for "BOOL" the single-letter rule, if tried first, would take "B" and
    // leave "OOL".
    MemberIdentifier.Define(Or3(ClassName, ClassFeatureName, ClassFeatureLetter));
    MemberValue.Define(R::SequenceRule(R::SequenceRule(MemberIdentifier, R::ZeroOrMore(MemberProperty)),
                                       R::ZeroOrOne(MemberParameter)));
    QualifiedExpression.Define(R::OrRule(MemberValue, Block));
    AtomicExpression.Define(R::OrRule(Literal, QualifiedExpression));
    NegationOperator.Define(PARSED_RULE('-'));
    // The one optional sign binds tighter than "^", so "-2^2" groups as (-2)^2.
    NegationExpression.Define(R::SequenceRule(R::ZeroOrOne(NegationOperator), AtomicExpression));
    // The exponent starts again at this level, so a signed one such as "2^-1" is accepted and
    // "2^3^2" groups as 2^(3^2).
    ExponentiationExpression.Define(R::SequenceRule(
        NegationExpression, R::ZeroOrOne(R::CharacterSequence('^', ExponentiationExpression))));
    MultiplicationOperator.Define(R::OrCharacter(R::CharacterOr('*', PARSED_RULE('/')), '%'));
    MultiplicationExpression.Define(
        R::SequenceRule(ExponentiationExpression,
                        R::ZeroOrOne(R::SequenceRule(MultiplicationOperator, MultiplicationExpression))));
    AdditionOperator.Define(R::OrCharacter(R::TextOr("..", PARSED_RULE('+')), '-'));
    AdditionExpression.Define(R::SequenceRule(
        MultiplicationExpression, R::ZeroOrOne(R::SequenceRule(AdditionOperator, AdditionExpression))));
    // The two-character operators come before "<" and ">", which would otherwise hit on the first
    // character of "<=" and leave "=" for the operand.
    RelationOperator.Define(R::OrCharacter(
        R::OrCharacter(R::OrText(R::OrText(R::OrText(PARSED_RULE('='), "<="), ">="), "<>"), '<'), '>'));
    RelationExpression.Define(R::SequenceRule(
        AdditionExpression, R::ZeroOrOne(R::SequenceRule(RelationOperator, AdditionExpression))));
    NotOperator.Define(PARSED_RULE("not"));
    // "not" stands above the relations, so "not A = B" negates the whole comparison.
    NotExpression.Define(R::SequenceRule(R::ZeroOrOne(NotOperator), RelationExpression));
    AndExpression.Define(R::SequenceRule(NotExpression, R::ZeroOrOne(R::TextSequence("and", AndExpression))));
    // "A or B and C" groups as A or (B and C), because "and" is the tighter level.
    OrExpression.Define(R::SequenceRule(AndExpression, R::ZeroOrOne(R::TextSequence("or", OrExpression))));
    InstantiationExpression.Define(R::TextSequence("new", ClassName));
    ReferenceIdentifier.Define(
        R::SequenceRule(LowercaseCharacter,
                        R::ZeroOrMore(R::CharacterOr('_', R::OrRule(LowercaseCharacter, DigitCharacter)))));
    Reference.Define(R::CharacterSequence('@', ReferenceIdentifier));
    // References and instantiations are whole expressions, not operands; inside a larger
    // expression they need a block, as in "(@door) = A".
    Expression.Define(Or3(Reference, InstantiationExpression, OrExpression));
    ExpressionList.Define(R::SequenceRule(Expression, R::ZeroOrMore(R::CharacterSequence(',', Expression))));
    Script.Define(ExpressionList);
}

SCRIPT_EXPRESSION_GRAMMAR::~SCRIPT_EXPRESSION_GRAMMAR()
{
    // The rules refer to one another in a cycle, so the definitions are cleared here, before the
    // members are destroyed one after the other.
    ClearRules();
}
