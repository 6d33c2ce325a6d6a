/*
 * Builds the parsing rules of the behaviour language. Construction has two phases: the initialiser
 * list gives every rule its name, its grammar and, except for Skip, the skip rule; the constructor
 * body then defines what each one matches. The split is needed because the rules refer to each
 * other in circles: an Expression may hold a Function, whose body is a StatementList, whose
 * statements hold Expressions. The local helpers turn lists of operands into nested two-operand
 * rules, so that the definitions read like a written grammar.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_grammar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(CRYSTAL_GRAMMAR, "CRYSTAL_GRAMMAR")

const char *const CRYSTAL_GRAMMAR::ReservedWordTable[RESERVED_WORD_COUNT] = {
    "and",      "break",  "class",  "do",   "end",   "else",       "elseif", "for",
    "function", "global", "if",     "in",   "local", "nil",        "not",    "on",
    "or",       "return", "repeat", "then", "state", "statechart", "until",  "while"};

namespace
{
typedef PARSED_RULE R;

// A literal: a character literal for one character, a text literal otherwise.
R L(const char *literal)
{
    return R(literal);
}

// a >> b >> ...
R Seq(const R &first, const R &second)
{
    return R::SequenceRule(first, second);
}

// Folds from the left: Seq(a, b, c) becomes SequenceRule(SequenceRule(a, b), c). Each step merges
// two arguments into one until the two-argument overload ends the recursion.
template <typename... REST> R Seq(const R &first, const R &second, const REST &...rest)
{
    return Seq(R::SequenceRule(first, second), rest...);
}

// a | b | ...
R Or(const R &first, const R &second)
{
    return R::OrRule(first, second);
}

// The same left fold for alternatives, which keeps them in their written order: Or(a, b, c) is
// OrRule(OrRule(a, b), c).
template <typename... REST> R Or(const R &first, const R &second, const REST &...rest)
{
    return Or(R::OrRule(first, second), rest...);
}

// !a, *a and +a.
R Optional(const R &operand)
{
    // The "!" in the notation above stands for zero or one occurrence, not for a negation.
    return R::ZeroOrOne(operand);
}

R Any(const R &operand)
{
    return R::ZeroOrMore(operand);
}

R Some(const R &operand)
{
    return R::OneOrMore(operand);
}

// The reserved words as the identifier rule takes them.
PRIMITIVE_TEXT_ARRAY MakeReservedWordArray()
{
    PRIMITIVE_TEXT_ARRAY words;
    // The loop visits every slot of the table, so RESERVED_WORD_COUNT must equal the number of
    // words: a larger count would leave null pointers to be turned into text.
    for (const char *word : CRYSTAL_GRAMMAR::ReservedWordTable)
        words.AppendItem(PRIMITIVE_TEXT(word));
    return words;
}
} // namespace

// Members are initialised in their order of declaration, not in the order of this list, so Skip
// must stay the first rule in the class: the others receive it as an argument.
CRYSTAL_GRAMMAR::CRYSTAL_GRAMMAR()
    : Skip("Skip", *this), UnaryOperator("UnaryOperator", *this, Skip),
      BinaryOperator("BinaryOperator", *this, Skip), Name("Name", *this, Skip),
      BooleanLiteral("BooleanLiteral", *this, Skip), RealLiteral("RealLiteral", *this, Skip),
      IntegerLiteral("IntegerLiteral", *this, Skip), NumericLiteral("NumericLiteral", *this, Skip),
      TextLiteral("TextLiteral", *this, Skip), VariableArgument("VariableArgument", *this, Skip),
      FieldSeparator("FieldSeparator", *this, Skip), Field("Field", *this, Skip),
      FieldList("FieldList", *this, Skip), TableConstructor("TableConstructor", *this, Skip),
      ParameterList("ParameterList", *this, Skip), FunctionBody("FunctionBody", *this, Skip),
      Function("Function", *this, Skip), FunctionCall("FunctionCall", *this, Skip),
      ArrayAccess("ArrayAccess", *this, Skip), FeatureAccessor("FeatureAccessor", *this, Skip),
      FeatureAccess("FeatureAccess", *this, Skip), Qualifier("Qualifier", *this, Skip),
      QualifiedBlock("QualifiedBlock", *this, Skip), QualifiedFeature("QualifiedFeature", *this, Skip),
      QualifiedExpression("QualifiedExpression", *this, Skip), Expression("Expression", *this, Skip),
      ExpressionList("ExpressionList", *this, Skip), Initialization("Initialization", *this, Skip),
      NameList("NameList", *this, Skip), Variable("Variable", *this, Skip),
      VariableList("VariableList", *this, Skip), FunctionNamePrefix("FunctionNamePrefix", *this, Skip),
      FunctionNameSuffix("FunctionNameSuffix", *this, Skip), FunctionName("FunctionName", *this, Skip),
      ClassStatement("ClassStatement", *this, Skip), StateChartStatement("StateChartStatement", *this, Skip),
      StateStatement("StateStatement", *this, Skip), OnStatement("OnStatement", *this, Skip),
      BecomeStatement("BecomeStatement", *this, Skip), SendStatement("SendStatement", *this, Skip),
      AssignmentStatement("AssignmentStatement", *this, Skip),
      FunctionCallStatement("FunctionCallStatement", *this, Skip), DoStatement("DoStatement", *this, Skip),
      WhileStatement("WhileStatement", *this, Skip), RepeatStatement("RepeatStatement", *this, Skip),
      IfStatement("IfStatement", *this, Skip), ReturnStatement("ReturnStatement", *this, Skip),
      BreakStatement("BreakStatement", *this, Skip), ForStatement("ForStatement", *this, Skip),
      ForeachStatement("ForeachStatement", *this, Skip), FunctionStatement("FunctionStatement", *this, Skip),
      LocalFunctionStatement("LocalFunctionStatement", *this, Skip),
      LocalVariableStatement("LocalVariableStatement", *this, Skip), Statement("Statement", *this, Skip),
      StatementList("StatementList", *this, Skip)
{
    Skip.Define(Or(SpaceCharacter, MakeLineCommentRule("--")));
    UnaryOperator.Define(Or(L("-"), L("not")));
    // Longer operators stand before their own prefixes, "<>" and "<=" before "<" and ">=" before
    // ">", so that taking the first alternative that fits does not stop after one character. Lua's
    // "~=" and "%" are not accepted.
    BinaryOperator.Define(Or(L("+"), L("-"), L("*"), L("/"), L("^"), L(".."), L("<>"), L("<="), L("<"),
                             L(">="), L(">"), L("=="), L("and"), L("or")));
    // Without the excluded words, "end" or "until" would match as a FunctionCallStatement made of
    // a bare Name, and the statement list of a block could run past its own closing word.
    Name.Define(MakeIdentifierRule(MakeReservedWordArray()));
    BooleanLiteral.Define(MakeBooleanRule());
    RealLiteral.Define(MakeSignedRealRule());
    IntegerLiteral.Define(MakeSignedIntegerRule());
    // The real comes first, here and in Expression: an integer tried first could stop after the 2
    // of 2.5.
    NumericLiteral.Define(Or(RealLiteral, IntegerLiteral));
    TextLiteral.Define(MakeTextLiteralRule('"', '^'));
    VariableArgument.Define(L("..."));
    FieldSeparator.Define(Or(L(","), L(";")));
    // The forms are a computed key, a named key and a plain value. The named form precedes the
    // plain one because the x of "x = 1" is an Expression by itself; "x == 1" fails the named form
    // at the second "=" and is read as a plain value. Any(Skip) is spelled out because "]" and "="
    // are adjacent literals, with no named rule between them to skip blanks.
    Field.Define(Or(Seq(L("["), Expression, L("]"), Any(Skip), L("="), Expression),
                    Seq(Name, L("="), Expression), Expression));
    // The last part allows a trailing separator: in "{1, 2,}" the second comma has no Field after
    // it, so it is left to the optional FieldSeparator.
    FieldList.Define(Seq(Field, Any(Seq(FieldSeparator, Field)), Optional(FieldSeparator)));
    TableConstructor.Define(Seq(L("{"), Optional(FieldList), L("}")));
    // The "..." may stand alone or close the list, as in "(a, b, ...)"; nothing can follow it.
    ParameterList.Define(
        Or(Seq(Name, Any(Seq(L(","), Name)), Optional(Seq(L(","), VariableArgument))), VariableArgument));
    FunctionBody.Define(Seq(L("("), Optional(ParameterList), L(")"), StatementList, L("end")));
    // A function used as a value carries a Name here, whereas Lua's own function expression has
    // none.
    Function.Define(Seq(L("function"), Name, FunctionBody));
    FunctionCall.Define(Seq(L("("), Optional(ExpressionList), L(")"), Optional(Qualifier)));
    ArrayAccess.Define(Seq(L("["), ExpressionList, L("]"), Optional(Qualifier)));
    FeatureAccessor.Define(Or(L("."), L(":")));
    FeatureAccess.Define(Seq(FeatureAccessor, QualifiedExpression));
    // Qualifiers chain to the right, each form ending in an optional further one. In "a.b[1](x)",
    // QualifiedFeature takes "a", FeatureAccess takes "." and the QualifiedExpression "b", whose
    // own qualifier is the ArrayAccess "[1]", whose qualifier is the FunctionCall "(x)".
    Qualifier.Define(Or(FeatureAccess, ArrayAccess, FunctionCall));
    QualifiedBlock.Define(Seq(L("("), Expression, L(")"), Optional(Qualifier)));
    QualifiedFeature.Define(Seq(Name, Optional(Qualifier)));
    QualifiedExpression.Define(Or(QualifiedFeature, QualifiedBlock));
    // There are no precedence levels: the right operand is a whole Expression, so "a * b + c"
    // nests as "a" followed by "* (b + c)". Code that reads the tree cannot take precedence from
    // its shape.
    const R tail = Any(Seq(BinaryOperator, Expression));
    // "nil" and a table constructor have no tail, so they can end a chain of operators but not
    // begin one. A unary operator covers the whole expression after it, so "not a and b" nests as
    // "not" applied to "a and b".
    Expression.Define(Or(L("nil"), Seq(BooleanLiteral, tail), Seq(RealLiteral, tail),
                         Seq(IntegerLiteral, tail), Seq(TextLiteral, tail), Seq(Function, tail),
                         TableConstructor, Seq(UnaryOperator, Expression), Seq(QualifiedExpression, tail)));
    ExpressionList.Define(Seq(Expression, Any(Seq(L(","), Expression))));
    Initialization.Define(Seq(L("="), ExpressionList));
    NameList.Define(Seq(Name, Any(Seq(L(","), Name))));
    Variable.Define(QualifiedExpression);
    VariableList.Define(Seq(Variable, Any(Seq(L(","), Variable))));
    // In "a.b.c:d" the prefix takes "a.b.c" and the suffix takes ":d"; only one colon part is
    // possible, and only at the end.
    FunctionNamePrefix.Define(Seq(Name, Any(Seq(L("."), Name))));
    FunctionNameSuffix.Define(Seq(L(":"), Name));
    FunctionName.Define(Seq(FunctionNamePrefix, Optional(FunctionNameSuffix)));
    ClassStatement.Define(Seq(L("class"), Name, StatementList, L("end")));
    // The grammar does not enforce how charts, states and handlers nest: each body is a general
    // StatementList, so functions and variables may stand in it too.
    StateChartStatement.Define(Seq(L("statechart"), Name, StatementList, L("end")));
    StateStatement.Define(Seq(L("state"), Name, Optional(Seq(L("inherits"), Name)), StatementList, L("end")));
    OnStatement.Define(Seq(L("on"), Name, StatementList, L("end")));
    // "become", "send", "inherits", "with", "to" and "seconds" are not in ReservedWordTable, so
    // they also remain valid as a Name.
    BecomeStatement.Define(Seq(L("become"), Name));
    // The order of the parts is fixed and only "to" is required, as in "send Open with Key to Door
    // in 2.5 seconds"; a delay must be a literal number, not an expression.
    SendStatement.Define(Seq(L("send"), Name, Optional(Seq(L("with"), Name)), L("to"), Name,
                             Optional(Seq(L("in"), NumericLiteral, L("seconds")))));
    AssignmentStatement.Define(Seq(VariableList, L("="), ExpressionList));
    FunctionCallStatement.Define(QualifiedExpression);
    DoStatement.Define(Seq(L("do"), StatementList, L("end")));
    WhileStatement.Define(Seq(L("while"), Expression, L("do"), StatementList, L("end")));
    // The closing word is "until", so this block takes no "end".
    RepeatStatement.Define(Seq(L("repeat"), StatementList, L("until"), Expression));
    // All branches share the single "end" after the last one.
    IfStatement.Define(Seq(L("if"), Expression, L("then"), StatementList,
                           Any(Seq(L("elseif"), Expression, L("then"), StatementList)),
                           Optional(Seq(L("else"), StatementList)), L("end")));
    ReturnStatement.Define(Seq(L("return"), Optional(ExpressionList)));
    BreakStatement.Define(L("break"));
    // Both loops begin with "for" and a Name; the next symbol separates them, "=" for the counted
    // loop, "," or "in" for the other. The third expression of the counted loop may be left out.
    ForStatement.Define(Seq(L("for"), Name, L("="), Expression, L(","), Expression,
                            Optional(Seq(L(","), Expression)), L("do"), StatementList, L("end")));
    ForeachStatement.Define(Seq(L("for"), Name, Any(Seq(L(","), Name)), L("in"), ExpressionList, L("do"),
                                StatementList, L("end")));
    FunctionStatement.Define(Seq(L("function"), FunctionName, FunctionBody));
    // "local" and "function" are adjacent literals, so the blanks between them must be matched
    // explicitly, and at least one is required.
    LocalFunctionStatement.Define(Seq(L("local"), Some(Skip), L("function"), Name, FunctionBody));
    LocalVariableStatement.Define(Seq(L("local"), NameList, Optional(Initialization)));
    // The order matters where one alternative can match the start of another. "state" is a prefix
    // of "statechart" and literals have no word boundary, so the chart comes first. "become" and
    // "send" come before the forms that begin with a Name, which could read "become Idle" as two
    // bare names. An assignment comes before a call, since the "a" of "a = 1" is a complete
    // FunctionCallStatement.
    Statement.Define(Or(ClassStatement, StateChartStatement, StateStatement, OnStatement, BecomeStatement,
                        SendStatement, WhileStatement, RepeatStatement, IfStatement, ReturnStatement,
                        BreakStatement, ForStatement, ForeachStatement, FunctionStatement,
                        LocalFunctionStatement, LocalVariableStatement, AssignmentStatement,
                        FunctionCallStatement));
    // Matches nothing as well, so every block may be empty; the semicolon is optional even between
    // statements on one line.
    StatementList.Define(Any(Seq(Statement, Optional(L(";")))));
}

CRYSTAL_GRAMMAR::~CRYSTAL_GRAMMAR()
{
    // A destructor's body runs before the members are destroyed, so all the rules still exist
    // while they are cleared.
    ClearRules();
}
