/*
 * Builds grammar rules out of operators and literals and runs them against a scanner. The factory
 * functions wrap a new operator in an unnamed rule; using that rule as an operand, or passing it
 * to Define, takes over the operator and leaves the wrapper behind. At parse time a rule enters
 * the scanner's nesting count, skips, runs its definition, leaves the count and skips again. Parse
 * makes nodes on the way and Skim does not, but both must keep to the same steps. One trace flag
 * is shared by all rules and also changes how skipping works.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_rule.h"

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_and_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_character_literal.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_list_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_minus_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_one_or_more_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_or_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_sequence_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_sequential_and_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_sequential_or_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_text_literal.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_xor_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_zero_or_more_operator.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_zero_or_one_operator.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include <cstring>

META_DEFINE_NAMED_CLASS(PARSED_RULE, "PARSED_RULE")

namespace
{
// Read by every rule of every grammar, so switching it affects them all at once.
bool ItIsTracing = false;

// A rule cannot be copied or moved, so the new one is returned as an unnamed temporary and built
// directly in the caller's place. Holding it in a local variable first would not compile.
template <typename OPERATOR> PARSED_RULE MakeBinaryRule(PARSED_PARSER *left, PARSED_PARSER *right)
{
    return PARSED_RULE(static_cast<PARSED_PARSER *>(new OPERATOR(left, right)));
}

template <typename OPERATOR> PARSED_RULE MakeUnaryRule(PARSED_PARSER *operand)
{
    return PARSED_RULE(static_cast<PARSED_PARSER *>(new OPERATOR(operand)));
}
} // namespace

PARSED_RULE::PARSED_RULE() : ItIsReadyMade(0)
{
}

PARSED_RULE::PARSED_RULE(char character) : ItIsReadyMade(0)
{
    Definition = new PARSED_CHARACTER_LITERAL(character);
}

PARSED_RULE::PARSED_RULE(const PRIMITIVE_TEXT &text) : ItIsReadyMade(0)
{
    Definition = new PARSED_TEXT_LITERAL(text.GetCharacters());
}

PARSED_RULE::PARSED_RULE(const char *literal) : ItIsReadyMade(0)
{
    Definition = MakeLiteralParser(literal);
}

// The rule holds a counted reference on the parser. The factories pass their fresh operators in
// here, and such an operator lives on after the temporary rule once another rule or operator has
// taken a reference on it.
PARSED_RULE::PARSED_RULE(PARSED_PARSER *parser) : ItIsReadyMade(0)
{
    Definition = parser;
}

// The name is set before the rule is handed to the grammar, so AddRule already sees a named rule.
PARSED_RULE::PARSED_RULE(const char *name, PARSED_GRAMMAR &grammar) : ItIsReadyMade(0)
{
    SetName(name);
    grammar.AddRule(*this);
}

PARSED_RULE::PARSED_RULE(const char *name, PARSED_GRAMMAR &grammar, PARSED_PARSER &skip_parser)
    : ItIsReadyMade(0)
{
    SetName(name);
    SkipParser = &skip_parser;
    grammar.AddRule(*this);
}

PARSED_RULE::~PARSED_RULE()
{
    SkipParser.Reset();
    Definition.Reset();
}

PARSED_RULE &PARSED_RULE::Define(const PARSED_RULE &expression)
{
    // If named rule A is defined by an unnamed expression, A points straight at the expression's
    // operator. If it is defined by named rule B, A points at B itself, so B adds its own node
    // below A's, and a later change of B's definition shows through A.
    if (Name.IsEmpty() || expression.Name.IsEmpty())
        Definition = expression.Definition.Get();
    else
        Definition = const_cast<PARSED_RULE *>(&expression);
    return *this;
}

void PARSED_RULE::Skip(PARSED_SCANNER &scanner) const
{
    if (SkipParser.IsNull())
        return;
    // Where a skip with this parser just ended, another one consumes nothing: the input and
    // the position are the same, and the furthest position only grows. A skip that the
    // deepest nesting cut short is not remembered, and traces stay complete.
    if (!ItIsTracing && scanner.IsSkippedHere(SkipParser.Get()))
        return;
    // Compared again after the loop: a higher count means that a rule inside the skip was refused,
    // so the skip may have stopped too early.
    const INT32 refused_rule_count = scanner.GetRefusedRuleCount();
    // A skip item that consumes nothing would repeat for ever: it ends the loop. A skip item
    // that misses part-way (a comment without its end) leaves the position where it began.
    for (;;)
    {
        // With a skip parser that takes one blank per call, two blanks before a word give hits at
        // 0 and 1 and a miss at 2, and the position is put back to 2.
        const char *start = scanner.GetPosition();
        // A trace lists the rules inside the skip, which only Parse writes.
        const bool it_hits = ItIsTracing ? SkipParser->Parse(scanner).Hit != 0 : SkipParser->Skim(scanner);
        if (!it_hits)
        {
            scanner.SetPosition(start);
            break;
        }
        if (scanner.GetPosition() == start)
            break;
    }
    // Storing null on a refusal makes the next rule at this position run its skip again instead of
    // trusting a shortened one.
    scanner.SetSkippedHere(scanner.GetRefusedRuleCount() == refused_rule_count ? SkipParser.Get() : nullptr);
}

void PARSED_RULE::Trace(const char *format, const PARSED_SCANNER &scanner) const
{
    // Only the rule with this name stays silent; rules with other names that run inside it still
    // write their own lines.
    static const PRIMITIVE_NAME skip_name("Skip");
    if (Name == skip_name)
        return;
    LogFormat(format, Name.GetNameCharacters(), scanner.GetRestOfLine().GetCharacters());
}

PARSED_RESULT PARSED_RULE::Parse(PARSED_SCANNER &scanner) const
{
    // A refused rule misses before any skipping and must not call LeaveRule, since that call pairs
    // with a successful EnterRule only.
    if (!scanner.EnterRule())
        return scanner.MakeMiss();
    // Skipping comes before the trace line, so the trace shows the text that the definition is
    // tried on. The skipped part is not given back on a miss; the caller restores the position it
    // saved.
    Skip(scanner);
    if (ItIsTracing)
        Trace("%s tested on : '%s'\n", scanner);
    // A rule that has no definition yet misses here.
    PARSED_RESULT definition_result = ParseOperand(Definition.Get(), scanner);
    // Called before the result is looked at, so that hit and miss both leave the nesting level,
    // and the closing skip runs outside it.
    scanner.LeaveRule();
    if (definition_result.Hit == 0)
    {
        // Let go of the definition's miss first, so that the scanner reuses its node.
        definition_result.Node.Reset();
        if (ItIsTracing)
            Trace("%s failed, remaining : '%s'\n", scanner);
        return scanner.MakeMiss();
    }
    if (ItIsTracing)
        Trace("%s hit, remaining : '%s'\n", scanner);
    Skip(scanner);
    // Every parser that hits must supply a node, because it is used here without a check. The
    // reference stays valid as long as definition_result holds that node.
    const PARSED_SPAN &span = definition_result.Node->GetSpan();
    // On the input " ab  " with blanks skipped, the definition covers 1 to 3 and the closing skip
    // moves the position to 5, yet the rule node covers 1 to 3. The test below therefore looks at
    // the position and not at the span: here nothing is left, so the hit is full. It only ever
    // raises FullHit and never clears what MakeHit set.
    PARSED_RESULT result = scanner.MakeHit(span.Begin, span.End, Name, 1, definition_result.Node.Get());
    // One character may stay unconsumed: a final line feed that no skip takes.
    if (scanner.GetPosition() < scanner.GetBegin() || scanner.GetEnd() - scanner.GetPosition() <= 1)
        result.FullHit = 1;
    return result;
}

// The order of entering, skipping, matching, leaving and skipping again has to stay the same as in
// Parse; otherwise the two would end at different positions for the same text.
bool PARSED_RULE::Skim(PARSED_SCANNER &scanner) const
{
    if (!scanner.EnterRule())
        return false;
    Skip(scanner);
    const bool it_hits = SkimOperand(Definition.Get(), scanner);
    scanner.LeaveRule();
    if (!it_hits)
        return false;
    Skip(scanner);
    return true;
}

// The pointer is borrowed from the rule. For an unnamed temporary, the new operator must take its
// own reference before the temporary is destroyed. An unnamed rule without a definition gives
// null, which ParseOperand and SkimOperand treat as a miss.
PARSED_PARSER *PARSED_RULE::GetOperandParser(const PARSED_RULE &rule)
{
    if (rule.Name.IsEmpty())
        return rule.Definition.Get();
    return const_cast<PARSED_RULE *>(&rule);
}

PARSED_PARSER *PARSED_RULE::MakeLiteralParser(const char *text)
{
    // The first character is tested before the second is read, so the empty text is never read
    // past its end. Null and the empty text both go on to the text literal.
    if (text != nullptr && text[0] != 0 && text[1] == 0)
        return new PARSED_CHARACTER_LITERAL(text[0]);
    return new PARSED_TEXT_LITERAL(text);
}

// Chained choices nest to the left: for a | b | c, the unnamed rule of a | b gives up its operator
// as the left operand of the second one, and no extra rule node appears.
PARSED_RULE PARSED_RULE::OrRule(const PARSED_RULE &left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_OR_OPERATOR>(GetOperandParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::OrText(const PARSED_RULE &left, const char *right)
{
    return MakeBinaryRule<PARSED_OR_OPERATOR>(GetOperandParser(left), MakeLiteralParser(right));
}

// The character goes straight into a literal, so even character 0 gives a character literal,
// whereas a text starting with it would count as empty.
PARSED_RULE PARSED_RULE::OrCharacter(const PARSED_RULE &left, char right)
{
    return MakeBinaryRule<PARSED_OR_OPERATOR>(GetOperandParser(left), new PARSED_CHARACTER_LITERAL(right));
}

// Order decides the match: with "=" on the left and a rule for "==" on the right, the input "=="
// hits the single "=" and the longer rule is never tried. The longer alternative has to come
// first.
PARSED_RULE PARSED_RULE::TextOr(const char *left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_OR_OPERATOR>(MakeLiteralParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::CharacterOr(char left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_OR_OPERATOR>(new PARSED_CHARACTER_LITERAL(left), GetOperandParser(right));
}

// Chains nest as they do for OrRule: a >> b >> c becomes a sequence whose left operand is the
// sequence of a and b.
PARSED_RULE PARSED_RULE::SequenceRule(const PARSED_RULE &left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENCE_OPERATOR>(GetOperandParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::SequenceText(const PARSED_RULE &left, const char *right)
{
    return MakeBinaryRule<PARSED_SEQUENCE_OPERATOR>(GetOperandParser(left), MakeLiteralParser(right));
}

PARSED_RULE PARSED_RULE::SequenceCharacter(const PARSED_RULE &left, char right)
{
    return MakeBinaryRule<PARSED_SEQUENCE_OPERATOR>(GetOperandParser(left),
                                                    new PARSED_CHARACTER_LITERAL(right));
}

PARSED_RULE PARSED_RULE::TextSequence(const char *left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENCE_OPERATOR>(MakeLiteralParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::CharacterSequence(char left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENCE_OPERATOR>(new PARSED_CHARACTER_LITERAL(left),
                                                    GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::MinusRule(const PARSED_RULE &left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_MINUS_OPERATOR>(GetOperandParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::MinusText(const PARSED_RULE &left, const char *right)
{
    return MakeBinaryRule<PARSED_MINUS_OPERATOR>(GetOperandParser(left), MakeLiteralParser(right));
}

// Useful for "any character but one": a printable character minus the quote matches the letter x
// but misses on the quote itself.
PARSED_RULE PARSED_RULE::MinusCharacter(const PARSED_RULE &left, char right)
{
    return MakeBinaryRule<PARSED_MINUS_OPERATOR>(GetOperandParser(left), new PARSED_CHARACTER_LITERAL(right));
}

PARSED_RULE PARSED_RULE::TextMinus(const char *left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_MINUS_OPERATOR>(MakeLiteralParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::CharacterMinus(char left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_MINUS_OPERATOR>(new PARSED_CHARACTER_LITERAL(left), GetOperandParser(right));
}

// A rule defined by this result misses on every input, even where both operands would match. As
// one side of an OrRule it leaves the match to the other side.
PARSED_RULE PARSED_RULE::AndRule(const PARSED_RULE &left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_AND_OPERATOR>(GetOperandParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::AndText(const PARSED_RULE &left, const char *right)
{
    return MakeBinaryRule<PARSED_AND_OPERATOR>(GetOperandParser(left), MakeLiteralParser(right));
}

PARSED_RULE PARSED_RULE::AndCharacter(const PARSED_RULE &left, char right)
{
    return MakeBinaryRule<PARSED_AND_OPERATOR>(GetOperandParser(left), new PARSED_CHARACTER_LITERAL(right));
}

PARSED_RULE PARSED_RULE::TextAnd(const char *left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_AND_OPERATOR>(MakeLiteralParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::CharacterAnd(char left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_AND_OPERATOR>(new PARSED_CHARACTER_LITERAL(left), GetOperandParser(right));
}

// Cannot be used for separated items. Those are spelled out with a sequence and a repetition, such
// as item >> *(',' >> item).
PARSED_RULE PARSED_RULE::ListRule(const PARSED_RULE &left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_LIST_OPERATOR>(GetOperandParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::ListText(const PARSED_RULE &left, const char *right)
{
    return MakeBinaryRule<PARSED_LIST_OPERATOR>(GetOperandParser(left), MakeLiteralParser(right));
}

PARSED_RULE PARSED_RULE::ListCharacter(const PARSED_RULE &left, char right)
{
    return MakeBinaryRule<PARSED_LIST_OPERATOR>(GetOperandParser(left), new PARSED_CHARACTER_LITERAL(right));
}

PARSED_RULE PARSED_RULE::TextList(const char *left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_LIST_OPERATOR>(MakeLiteralParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::CharacterList(char left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_LIST_OPERATOR>(new PARSED_CHARACTER_LITERAL(left), GetOperandParser(right));
}

// Not interchangeable with SequenceRule, which does match its operands one after the other.
PARSED_RULE PARSED_RULE::SequentialAndRule(const PARSED_RULE &left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_AND_OPERATOR>(GetOperandParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::SequentialAndText(const PARSED_RULE &left, const char *right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_AND_OPERATOR>(GetOperandParser(left), MakeLiteralParser(right));
}

PARSED_RULE PARSED_RULE::SequentialAndCharacter(const PARSED_RULE &left, char right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_AND_OPERATOR>(GetOperandParser(left),
                                                          new PARSED_CHARACTER_LITERAL(right));
}

PARSED_RULE PARSED_RULE::TextSequentialAnd(const char *left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_AND_OPERATOR>(MakeLiteralParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::CharacterSequentialAnd(char left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_AND_OPERATOR>(new PARSED_CHARACTER_LITERAL(left),
                                                          GetOperandParser(right));
}

// Not interchangeable with OrRule: this result misses even when the left operand alone would
// match.
PARSED_RULE PARSED_RULE::SequentialOrRule(const PARSED_RULE &left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_OR_OPERATOR>(GetOperandParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::SequentialOrText(const PARSED_RULE &left, const char *right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_OR_OPERATOR>(GetOperandParser(left), MakeLiteralParser(right));
}

PARSED_RULE PARSED_RULE::SequentialOrCharacter(const PARSED_RULE &left, char right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_OR_OPERATOR>(GetOperandParser(left),
                                                         new PARSED_CHARACTER_LITERAL(right));
}

PARSED_RULE PARSED_RULE::TextSequentialOr(const char *left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_OR_OPERATOR>(MakeLiteralParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::CharacterSequentialOr(char left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_SEQUENTIAL_OR_OPERATOR>(new PARSED_CHARACTER_LITERAL(left),
                                                         GetOperandParser(right));
}

// Takes over its operands as the working operators do, so the mistake of using it shows only as a
// miss at parse time.
PARSED_RULE PARSED_RULE::XorRule(const PARSED_RULE &left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_XOR_OPERATOR>(GetOperandParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::XorText(const PARSED_RULE &left, const char *right)
{
    return MakeBinaryRule<PARSED_XOR_OPERATOR>(GetOperandParser(left), MakeLiteralParser(right));
}

PARSED_RULE PARSED_RULE::XorCharacter(const PARSED_RULE &left, char right)
{
    return MakeBinaryRule<PARSED_XOR_OPERATOR>(GetOperandParser(left), new PARSED_CHARACTER_LITERAL(right));
}

PARSED_RULE PARSED_RULE::TextXor(const char *left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_XOR_OPERATOR>(MakeLiteralParser(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::CharacterXor(char left, const PARSED_RULE &right)
{
    return MakeBinaryRule<PARSED_XOR_OPERATOR>(new PARSED_CHARACTER_LITERAL(left), GetOperandParser(right));
}

PARSED_RULE PARSED_RULE::ZeroOrOne(const PARSED_RULE &operand)
{
    return MakeUnaryRule<PARSED_ZERO_OR_ONE_OPERATOR>(GetOperandParser(operand));
}

PARSED_RULE PARSED_RULE::ZeroOrMore(const PARSED_RULE &operand)
{
    return MakeUnaryRule<PARSED_ZERO_OR_MORE_OPERATOR>(GetOperandParser(operand));
}

// The repetition takes all it can: for +a >> a on the input "aaa", all three are consumed by the
// repetition and the sequence misses for want of a fourth.
PARSED_RULE PARSED_RULE::OneOrMore(const PARSED_RULE &operand)
{
    return MakeUnaryRule<PARSED_ONE_OR_MORE_OPERATOR>(GetOperandParser(operand));
}

// While the trace is on, Skip runs the skip parser through Parse and ignores remembered skips, so
// parsing makes more nodes and repeats work.
void PARSED_RULE::SetItIsTracing(bool it_is_tracing)
{
    ItIsTracing = it_is_tracing;
}

bool PARSED_RULE::GetItIsTracing()
{
    return ItIsTracing;
}
