/*
 * Checks how the operators that combine rules match, which nodes they build and where they leave
 * the scanner. Many checks go through ParseWith, which runs a rule over an input with a fresh
 * scanner and flattens the result into plain values to compare. Others look at the parser objects
 * themselves for names, types, operands and live allocations, or run parsing and skimming side by
 * side. The ready-made rules serve as operands, so the suite defines them before its first test.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_parser.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
typedef PARSED_RULE R;

// The outcome of one parser over one input: hit, full hit, span, child count of the node
// and where the scanner stopped.
struct OUTCOME
{
    bool ItHits;
    // Set when the match reaches the end of the input: zero or more digits match "12" fully, but
    // not "12x".
    bool ItIsFull;
    std::string Span;
    INT32 ChildCount;
    INT32 Position;
    std::string NodeName;
};

OUTCOME ParseWith(const PARSED_RULE &rule, const char *input)
{
    PARSED_SCANNER scanner(input);
    const PARSED_RESULT result = PARSED_PARSER::ParseOperand(PARSED_RULE::GetOperandParser(rule), scanner);
    // A miss carries a node too, so the node is read without looking at the hit first. The texts
    // are copied because the outcome outlives the result.
    const PARSED_SPAN &span = result.Node->GetSpan();
    return {result.Hit != 0,
            result.FullHit != 0,
            std::string(span.Begin, span.End),
            result.Node->GetChildCount(),
            INT32(scanner.GetPosition() - input),
            result.Node->GetRuleName().GetNameCharacters()};
}

class ParsedOperatorTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
};
} // namespace

TEST_F(ParsedOperatorTest, TheChoiceCommitsToTheFirstAlternativeThatMatches)
{
    const R ab_or_a = R::SequenceCharacter(R::OrText(R("ab"), "a"), 'c');
    // There is no way back into a choice once an alternative has matched. On "abc" this rule takes
    // 'a', then wants 'c' but meets 'b', and the whole sequence misses without trying "ab". The
    // rule above tries "ab" first and so matches both "abc" and "ac".
    const R a_or_ab = R::SequenceCharacter(R::OrText(R("a"), "ab"), 'c');
    struct CASE
    {
        const R *Rule;
        const char *Input;
        bool ItHits;
        const char *Span;
    };
    const CASE cases[] = {{&ab_or_a, "ac", true, "ac"},
                          {&ab_or_a, "abc", true, "abc"},
                          {&a_or_ab, "abc", false, ""},
                          {&a_or_ab, "ac", true, "ac"}};
    for (const CASE &test_case : cases)
    {
        const OUTCOME outcome = ParseWith(*test_case.Rule, test_case.Input);
        EXPECT_EQ(outcome.ItHits, test_case.ItHits) << test_case.Input;
        if (test_case.ItHits)
        {
            EXPECT_EQ(outcome.Span, test_case.Span) << test_case.Input;
            EXPECT_TRUE(outcome.ItIsFull) << test_case.Input;
            EXPECT_EQ(outcome.NodeName, "SequenceOperator");
        }
    }
    // The choice adds no node: the hit is the alternative's own.
    EXPECT_EQ(ParseWith(R::OrCharacter(R('x'), 'y'), "y").NodeName, "CharacterLiteral");
    EXPECT_FALSE(ParseWith(R::CharacterOr('x', R('y')), "z").ItHits);
}

TEST_F(ParsedOperatorTest, RepetitionsAreGreedyAndGiveBackAFailedAttempt)
{
    const R &digit = PARSED_GRAMMAR::DigitCharacter;
    struct CASE
    {
        // In these labels * stands for zero or more, + for one or more, ! for zero or one and >>
        // for a sequence.
        const char *Name;
        OUTCOME Outcome;
        OUTCOME Expected;
    };
    // The expected values follow the field order of OUTCOME. For *('a' >> 'b') on "aba" the first
    // round takes "ab"; the second takes 'a' and fails at the end, so the scanner returns to 2 and
    // the node keeps one child. An optional digit on an empty input is a full hit, since its empty
    // match already lies at the end.
    const CASE cases[] = {
        {"*Digit on 12x",
         ParseWith(R::ZeroOrMore(digit), "12x"),
         {true, false, "12", 2, 2, "ZeroOrMoreOperator"}},
        {"*Digit on x", ParseWith(R::ZeroOrMore(digit), "x"), {true, false, "", 0, 0, "ZeroOrMoreOperator"}},
        {"*Digit on 12",
         ParseWith(R::ZeroOrMore(digit), "12"),
         {true, true, "12", 2, 2, "ZeroOrMoreOperator"}},
        {"*('a' >> 'b') on aba",
         ParseWith(R::ZeroOrMore(R::CharacterSequence('a', R('b'))), "aba"),
         {true, false, "ab", 1, 2, "ZeroOrMoreOperator"}},
        {"+Digit on x", ParseWith(R::OneOrMore(digit), "x"), {false, false, "", 0, 0, ""}},
        {"+Digit on 123",
         ParseWith(R::OneOrMore(digit), "123"),
         {true, true, "123", 3, 3, "OneOrMoreOperator"}},
        {"+('a' >> 'b') on ababa",
         ParseWith(R::OneOrMore(R::CharacterSequence('a', R('b'))), "ababa"),
         {true, false, "abab", 2, 4, "OneOrMoreOperator"}},
        {"!Digit on x", ParseWith(R::ZeroOrOne(digit), "x"), {true, false, "", 0, 0, "ZeroOrOneOperator"}},
        {"!Digit on 1", ParseWith(R::ZeroOrOne(digit), "1"), {true, true, "1", 1, 1, "ZeroOrOneOperator"}},
        {"!Digit on empty", ParseWith(R::ZeroOrOne(digit), ""), {true, true, "", 0, 0, "ZeroOrOneOperator"}},
    };
    for (const CASE &test_case : cases)
    {
        const OUTCOME &outcome = test_case.Outcome;
        const OUTCOME &expected = test_case.Expected;
        EXPECT_EQ(outcome.ItHits, expected.ItHits) << test_case.Name;
        EXPECT_EQ(outcome.ItIsFull, expected.ItIsFull) << test_case.Name;
        EXPECT_EQ(outcome.Span, expected.Span) << test_case.Name;
        EXPECT_EQ(outcome.ChildCount, expected.ChildCount) << test_case.Name;
        EXPECT_EQ(outcome.Position, expected.Position) << test_case.Name;
        EXPECT_EQ(outcome.NodeName, expected.NodeName) << test_case.Name;
    }
}

TEST_F(ParsedOperatorTest, TheDifferenceMissesWheneverTheRightOperandMatches)
{
    const R not_quote = R::MinusCharacter(PARSED_GRAMMAR::PrintableCharacter, '"');
    EXPECT_FALSE(ParseWith(not_quote, "\"").ItHits);
    const OUTCOME x = ParseWith(not_quote, "x");
    EXPECT_TRUE(x.ItHits);
    EXPECT_EQ(x.NodeName, "MinusOperator");
    EXPECT_EQ(x.Span, "x");
    EXPECT_EQ(x.ChildCount, 1);
    EXPECT_TRUE(x.ItIsFull);

    // A longer right match still excludes the left one; a miss goes back to the start.
    const OUTCOME longer = ParseWith(R::MinusText(R('a'), "ab"), "ab");
    EXPECT_FALSE(longer.ItHits);
    EXPECT_EQ(longer.Position, 0);
    // A shorter right match excludes the left one as well: 'a' covers just one of the two
    // characters of "ab", yet the result is a miss.
    const OUTCOME shorter = ParseWith(R::MinusCharacter(R("ab"), 'a'), "ab");
    EXPECT_FALSE(shorter.ItHits);
    // The right operand "ac" does not match here, so the left match stands and the scanner must
    // end behind "ab", at 2, not where the right operand was tried.
    const OUTCOME kept = ParseWith(R::TextMinus("ab", R("ac")), "abc");
    EXPECT_TRUE(kept.ItHits);
    EXPECT_EQ(kept.Position, 2);
    EXPECT_FALSE(ParseWith(R::CharacterMinus('q', R('x')), "x").ItHits);
}

TEST_F(ParsedOperatorTest, ASequenceNestsToTheLeftAndFailsAsAWhole)
{
    PARSED_SCANNER scanner("abc");
    // On "abc" the outer node gets two children: the inner sequence with "ab" and the literal with
    // "c". Chaining sequences therefore deepens the raw tree on the left instead of widening it.
    const R rule = R::SequenceCharacter(R::TextSequence("a", R('b')), 'c');
    const PARSED_RESULT result = rule.GetDefinition()->Parse(scanner);
    ASSERT_EQ(result.Hit, 1);
    const PARSED_NODE *first = result.Node->GetFirstChild();
    EXPECT_EQ(std::string(first->GetRuleName().GetNameCharacters()), "SequenceOperator");
    EXPECT_EQ(first->GetText(), PRIMITIVE_TEXT("ab"));
    EXPECT_EQ(result.Node->GetChild(1)->GetText(), PRIMITIVE_TEXT("c"));

    const OUTCOME short_input = ParseWith(rule, "abx");
    EXPECT_FALSE(short_input.ItHits);
    EXPECT_EQ(short_input.NodeName, "");
    // The miss node sits at the furthest point reached.
    EXPECT_EQ(short_input.Span, "");
    // An empty text matches without taking a character, even at the end of the input, so it cannot
    // make the sequence fail.
    EXPECT_TRUE(ParseWith(R::SequenceRule(R("ab"), R("")), "ab").ItHits);
}

TEST_F(ParsedOperatorTest, AChoiceOfNamedRulesLeavesTheMatchedRuleUnderTheEnclosingOne)
{
    class CHOICE_GRAMMAR : public PARSED_GRAMMAR
    {
    public:
        CHOICE_GRAMMAR()
            : Skip("Skip", *this), A("A", *this, Skip), B("B", *this, Skip), Pair("Pair", *this, Skip)
        {
            Skip.Define(BlankCharacter);
            A.Define(R('a'));
            B.Define(R('b'));
            Pair.Define(R::SequenceRule(R::OrRule(A, B), R::OrRule(A, B)));
        }
        ~CHOICE_GRAMMAR() override { ClearRules(); }
        // Members are constructed in the order of declaration, and the other three take Skip in
        // their constructors, so Skip has to come first.
        PARSED_RULE Skip, A, B, Pair;
    } grammar;
    const PRIMITIVE_TEXT text("b a");
    COUNTED_REF_TO_<PARSED_NODE> tree;
    ASSERT_TRUE(grammar.ParseScriptLine(tree, text));
    // The choices, the sequence and the skipped blank leave no node in this tree: "b a" gives just
    // a B and an A, in input order.
    ASSERT_EQ(tree->GetChildCount(), 2);
    EXPECT_TRUE(tree->GetChild(0)->IsOfRule(grammar.B));
    EXPECT_TRUE(tree->GetChild(1)->IsOfRule(grammar.A));
}

TEST_F(ParsedOperatorTest, TheInertOperatorsKeepNoOperandAndNeverMatch)
{
    const R a('a');
    // Interns the names once, so that the counts below see only the parsers.
    {
        R warm_up = R::AndText(a, "bc");
        R operators[] = {R::ListRule(a, a), R::SequentialAndRule(a, a), R::SequentialOrRule(a, a),
                         R::XorRule(a, a)};
    }
    // Taken after the warm-up objects are gone and before the table is built, so the difference is
    // what the table holds.
    const INT32 live_count = GetLiveAllocationCount();
    struct CASE
    {
        R Rule;
        const char *Name;
        const char *TypeName;
    };
    const CASE cases[] = {
        {R::AndRule(a, a), "AndOperator", "PARSED_AND_OPERATOR"},
        {R::AndText(a, "bc"), "AndOperator", "PARSED_AND_OPERATOR"},
        {R::CharacterAnd('a', a), "AndOperator", "PARSED_AND_OPERATOR"},
        {R::ListCharacter(a, 'a'), "ListOperator", "PARSED_LIST_OPERATOR"},
        {R::TextList("a", a), "ListOperator", "PARSED_LIST_OPERATOR"},
        {R::SequentialAndText(a, "a"), "SequentialAndOperator", "PARSED_SEQUENTIAL_AND_OPERATOR"},
        {R::SequentialOrRule(a, a), "SequentialOrOperator", "PARSED_SEQUENTIAL_OR_OPERATOR"},
        {R::CharacterXor('a', a), "XorOperator", "PARSED_XOR_OPERATOR"},
    };
    // Each case holds one operator; the literals given to them are freed at once.
    EXPECT_EQ(GetLiveAllocationCount(), live_count + INT32(std::size(cases)));
    for (const CASE &test_case : cases)
    {
        // The cast is unchecked, so each rule in the table must be defined by an operator with two
        // operands.
        const PARSED_BINARY_PARSER *parser =
            static_cast<PARSED_BINARY_PARSER *>(test_case.Rule.GetDefinition());
        EXPECT_STREQ(parser->GetName().GetNameCharacters(), test_case.Name);
        EXPECT_STREQ(parser->GetMetaType()->GetName().GetCharacters(), test_case.TypeName);
        EXPECT_EQ(parser->GetLeft(), nullptr);
        EXPECT_EQ(parser->GetRight(), nullptr);
        // With 'a' on both sides, an input such as "a" meets both operands. A miss even there
        // shows that the operator itself refuses, not its operands.
        for (const char *input : {"", "a", "aa", "abc"})
            EXPECT_FALSE(ParseWith(test_case.Rule, input).ItHits) << test_case.Name << " on " << input;
    }
}

TEST_F(ParsedOperatorTest, OperatorsAreNamedAndTypedAfterTheirKind)
{
    const R a('a');
    struct CASE
    {
        R Rule;
        const char *Name;
        const char *TypeName;
    };
    const CASE cases[] = {
        {R::OrRule(a, a), "OrOperator", "PARSED_OR_OPERATOR"},
        {R::SequenceRule(a, a), "SequenceOperator", "PARSED_SEQUENCE_OPERATOR"},
        {R::MinusRule(a, a), "MinusOperator", "PARSED_MINUS_OPERATOR"},
        {R::ZeroOrOne(a), "ZeroOrOneOperator", "PARSED_ZERO_OR_ONE_OPERATOR"},
        {R::ZeroOrMore(a), "ZeroOrMoreOperator", "PARSED_ZERO_OR_MORE_OPERATOR"},
        {R::OneOrMore(a), "OneOrMoreOperator", "PARSED_ONE_OR_MORE_OPERATOR"},
    };
    for (const CASE &test_case : cases)
    {
        const PARSED_PARSER *parser = test_case.Rule.GetDefinition();
        EXPECT_STREQ(parser->GetName().GetNameCharacters(), test_case.Name);
        EXPECT_STREQ(parser->GetMetaType()->GetName().GetCharacters(), test_case.TypeName);
    }
    // An unnamed operand gives its definition, a text of one character a character literal.
    const R sequence = R::SequenceText(a, "b");
    // Comparing pointers shows that the operator shares the operand's parser instead of copying
    // it. The cast relies on a sequence having two operands.
    const auto *binary = static_cast<const PARSED_BINARY_PARSER *>(sequence.GetDefinition());
    EXPECT_EQ(binary->GetLeft(), a.GetDefinition());
    EXPECT_STREQ(binary->GetRight()->GetMetaType()->GetName().GetCharacters(), "PARSED_CHARACTER_LITERAL");
    const R longer = R::SequenceText(a, "bc");
    EXPECT_STREQ(static_cast<const PARSED_BINARY_PARSER *>(longer.GetDefinition())
                     ->GetRight()
                     ->GetMetaType()
                     ->GetName()
                     .GetCharacters(),
                 "PARSED_TEXT_LITERAL");
}

TEST_F(ParsedOperatorTest, SkimmingLeavesTheScannerAsParsingDoes)
{
    PARSED_GRAMMAR grammar;
    PARSED_RULE skip("Skip", grammar);
    // Skips white space, line comments and block comments whose opening and closing marks are the
    // same, which lets one rule cover choices, repetition and multi-character marks.
    skip.Define(R::OrRule(R::OrRule(PARSED_GRAMMAR::SpaceCharacter, MakeLineCommentRule("--")),
                          MakeBlockCommentRule("//", "//")));
    PARSED_RULE word("Word", grammar, skip);
    word.Define(R::OneOrMore(PARSED_GRAMMAR::AlphabeticalCharacter));
    const R blank_or_any =
        R::OrRule(PARSED_GRAMMAR::BlankCharacter, R::MinusCharacter(PARSED_GRAMMAR::AnyCharacter, 'x'));
    const R repeated = R::ZeroOrMore(R::OrText(R('a'), "bc"));
    const R *rules[] = {&skip, &word, &blank_or_any, &repeated};
    // Comments left open matter most here: the scanner runs far ahead, fails and has to come back,
    // which is where skimming and parsing could part.
    const char *inputs[] = {
        "",  " ",      "\t\n  a", "-- note\nb", "-- no end", "// block //", "// open /", "  word  -- x\n",
        "x", "abcbca", "bd",      "/",          "-"};
    // Each rule starts at every offset of each input, the end included, so a start in the middle
    // of a comment mark is covered too.
    for (const R *rule : rules)
        for (const char *input : inputs)
            for (INT32 start = 0; start <= INT32(std::strlen(input)); ++start)
            {
                // Each way gets its own scanner, as the furthest position remains from earlier
                // attempts. Both read the same characters, so their positions can be compared as
                // pointers.
                PARSED_SCANNER parsed(input), skimmed(input);
                parsed.SetPosition(input + start);
                skimmed.SetPosition(input + start);
                const PARSED_PARSER *parser = PARSED_RULE::GetOperandParser(*rule);
                const bool it_hits = parser->Parse(parsed).Hit != 0;
                EXPECT_EQ(parser->Skim(skimmed), it_hits) << input << " from " << start;
                EXPECT_EQ(skimmed.GetPosition(), parsed.GetPosition()) << input << " from " << start;
                EXPECT_EQ(skimmed.GetFurthestPosition(), parsed.GetFurthestPosition())
                    << input << " from " << start;
            }
    // Clears the grammar while the rules are alive: locals are destroyed in reverse order, so word
    // and skip go before the grammar.
    grammar.ClearRules();
}
