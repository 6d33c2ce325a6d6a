/*
 * Exercises the grammar parser from rule definition to finished tree. Small grammars wire up their
 * rules in their constructors; the tests feed them text and check the compact tree, the error
 * position and message, the trace, or the number of live allocations. In each grammar the rule
 * that parsing starts from is the one declared last. Nodes hold spans into the input instead of
 * copies, so any text whose spans are read must outlive its tree. The ready-made character rules
 * are defined once before the first test, because the grammar constructors use them.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_block_header.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

namespace
{
typedef PARSED_RULE R;

// List = Item >> *(',' >> Item), Item = +DigitCharacter, blanks skipped around both.
class LIST_GRAMMAR : public PARSED_GRAMMAR
{
public:
    LIST_GRAMMAR() : Skip("Skip", *this), Item("Item", *this, Skip), List("List", *this, Skip)
    {
        Skip.Define(BlankCharacter);
        Item.Define(R::OneOrMore(DigitCharacter));
        List.Define(R::SequenceRule(Item, R::ZeroOrMore(R::CharacterSequence(',', Item))));
    }
    // The rules are members of the derived class and are gone by the time the base destructor
    // runs, so they are cleared here, while they still exist.
    ~LIST_GRAMMAR() override { ClearRules(); }

    // Members are constructed in declaration order, and Skip has to come first because the other
    // rules are given it as their skip rule.
    PARSED_RULE Skip, Item, List;
};

// File = *Number, Number = +DigitCharacter, white space and line feeds skipped.
class NUMBER_FILE_GRAMMAR : public PARSED_GRAMMAR
{
public:
    NUMBER_FILE_GRAMMAR() : Skip("Skip", *this), Number("Number", *this, Skip), File("File", *this, Skip)
    {
        // Line feeds are skipped as well as blanks, so numbers on different lines become children
        // of one flat File: "1 2\n3\n" gives three.
        Skip.Define(SpaceCharacter);
        Number.Define(R::OneOrMore(DigitCharacter));
        File.Define(R::ZeroOrMore(Number));
    }
    ~NUMBER_FILE_GRAMMAR() override { ClearRules(); }

    PARSED_RULE Skip, Number, File;
};

// Sum = Term >> !('+' >> Sum), Term = Digit | '(' >> Sum >> ')': rules that refer to
// themselves and to a rule defined later.
class SUM_GRAMMAR : public PARSED_GRAMMAR
{
public:
    SUM_GRAMMAR()
        : Skip("Skip", *this), Digit("Digit", *this, Skip), Term("Term", *this, Skip), Sum("Sum", *this, Skip)
    {
        Skip.Define(BlankCharacter);
        Digit.Define(DigitCharacter);
        // The parentheses are plain characters rather than named rules, so a compact Term holds
        // either a Digit or a Sum and nothing for the brackets.
        Term.Define(R::OrRule(Digit, R::SequenceCharacter(R::CharacterSequence('(', Sum), ')')));
        // The recursion is on the right: "1+2+3" reads as the Term "1" followed by a Sum over
        // "2+3", so each further plus sign nests one level deeper.
        Sum.Define(R::SequenceRule(Term, R::ZeroOrOne(R::CharacterSequence('+', Sum))));
    }
    ~SUM_GRAMMAR() override { ClearRules(); }

    PARSED_RULE Skip, Digit, Term, Sum;
};

// A line per item: "12, 34" lines, line feeds skipped.
class LINE_FILE_GRAMMAR : public PARSED_GRAMMAR
{
public:
    LINE_FILE_GRAMMAR()
        : Skip("Skip", *this), Item("Item", *this, Skip), Line("Line", *this, Skip), File("File", *this, Skip)
    {
        Skip.Define(SpaceCharacter);
        Item.Define(R::OneOrMore(DigitCharacter));
        Line.Define(R::SequenceRule(Item, R::ZeroOrMore(R::CharacterSequence(',', Item))));
        // With line feeds skipped, a Line ends where no comma follows an Item, not at the line
        // feed itself. "1,2\n3\n" therefore gives a Line of two items and a Line of one.
        File.Define(R::ZeroOrMore(Line));
    }
    ~LINE_FILE_GRAMMAR() override { ClearRules(); }

    PARSED_RULE Skip, Item, Line, File;
};

// The subtree as "name rule-flag [begin,end) (children)", offsets from the input; "" for null.
std::string Describe(const PARSED_NODE *node, const char *input)
{
    // Offsets instead of pointers make trees of the same input comparable as strings. A child
    // whose parent pointer is wrong adds "!parent", so a broken link shows up as a text difference
    // too. Children are visited in a loop and only depth recurses.
    if (node == nullptr)
        return std::string();
    std::string text = std::string(node->GetRuleName().GetNameCharacters()) + " " +
                       std::to_string(node->GetItIsRule()) + " [" +
                       std::to_string(node->GetSpan().Begin - input) + "," +
                       std::to_string(node->GetSpan().End - input) + ") (";
    for (const PARSED_NODE *child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->GetParent() != node)
            text += "!parent ";
        text += Describe(child, input) + " ";
    }
    return text + ")";
}

std::string GetText(const PARSED_NODE *node)
{
    return node->GetText().GetCharacters();
}

class ParsedGrammarTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // Failed parses leave an error pending; clearing it keeps one test's failure out of the next
    // test's checks.
    void TearDown() override { ClearPendingError(); }
};
} // namespace

TEST_F(ParsedGrammarTest, AListKeepsOnlyItsRuleNodesAndLeavesTheSkipsOut)
{
    LIST_GRAMMAR grammar;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    // Spans point into the text: it outlives the tree.
    const PRIMITIVE_TEXT text(" 1, 2 ");
    ASSERT_TRUE(grammar.ParseScriptLine(tree, text));
    EXPECT_FALSE(IsErrorPending());
    ASSERT_FALSE(tree.IsNull());
    EXPECT_TRUE(tree->IsOfRule(grammar.List));
    EXPECT_TRUE(tree->IsRuleNode());
    // The input has six characters and the List covers offsets 1 to 5, so the blank on either side
    // is outside its span while the one after the comma stays inside.
    EXPECT_EQ(GetText(tree.Get()), "1, 2");
    ASSERT_EQ(tree->GetChildCount(), 2);
    EXPECT_TRUE(tree->GetChild(0)->IsOfRule(grammar.Item));
    EXPECT_EQ(GetText(tree->GetChild(0)), "1");
    EXPECT_TRUE(tree->GetChild(1)->IsOfRule(grammar.Item));
    EXPECT_EQ(GetText(tree->GetChild(1)), "2");
    EXPECT_EQ(tree->GetChild(0)->GetChildCount(), 0);
    EXPECT_EQ(tree->GetDepth(), 0);
    EXPECT_EQ(tree->GetChild(1)->GetDepth(), 1);
    EXPECT_EQ(tree->GetParent(), nullptr);
}

TEST_F(ParsedGrammarTest, AZeroOrMoreStartRuleParsesTheEmptyTextIntoOneEmptyNode)
{
    NUMBER_FILE_GRAMMAR grammar;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    // File is a zero-or-more rule, so matching nothing is a full match, and the result is a real
    // node with an empty span, not a null tree.
    ASSERT_TRUE(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT()));
    ASSERT_FALSE(tree.IsNull());
    EXPECT_TRUE(tree->IsOfRule(grammar.File));
    EXPECT_EQ(tree->GetChildCount(), 0);
    EXPECT_TRUE(tree->GetSpan().IsEmpty());
}

TEST_F(ParsedGrammarTest, OneUnconsumedFinalCharacterIsAccepted)
{
    struct CASE
    {
        const char *Text;
        bool ItMatches;
    };
    // What counts is how much is left after the longest List. "1, 2x" leaves one character and
    // passes, "1, 2xy" leaves two and fails. "1," matches just "1", leaving the comma; "1,,"
    // leaves two. A line feed is not a blank to this grammar, so "1, 2\n\n" fails as well.
    const CASE cases[] = {{"1, 2", true},    {"1, 2\n", true}, {"1, 2x", true}, {"1, 2\n\n", false},
                          {"1, 2xy", false}, {"1,", true},     {"1,,", false}};
    LIST_GRAMMAR grammar;
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<PARSED_NODE> tree;
        EXPECT_EQ(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT(test_case.Text)), test_case.ItMatches)
            << test_case.Text;
        // The three checks belong together: a match gives a tree and no error, a miss gives a null
        // tree and a pending error, which is cleared before the next case.
        EXPECT_EQ(tree.IsNull(), !test_case.ItMatches) << test_case.Text;
        EXPECT_EQ(IsErrorPending(), !test_case.ItMatches) << test_case.Text;
        ClearPendingError();
    }
}

TEST_F(ParsedGrammarTest, AFailedParseQuotesTheLineOfTheErrorAndTheGrammarStaysUsable)
{
    struct CASE
    {
        const char *Text;
        const char *Message;
    };
    // The message quotes the whole line around the error, with its line feed if it has one. In the
    // last case parsing stops at the y, yet the quote starts at "33".
    const CASE cases[] = {
        {"1\n2\n3x\n4\n", "invalid script line : 3x\n"},
        {"1\n2xy", "invalid script line : 2xy"},
        {"x\n", "invalid script line : x\n"},
        {"1 2\n33 4y5\n", "invalid script line : 33 4y5\n"},
    };
    NUMBER_FILE_GRAMMAR grammar;
    for (const CASE &test_case : cases)
    {
        // Starting with a node already in place shows that a failed parse empties the reference
        // instead of leaving the old tree there.
        COUNTED_REF_TO_<PARSED_NODE> tree(new PARSED_NODE);
        EXPECT_FALSE(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT(test_case.Text)));
        EXPECT_TRUE(tree.IsNull());
        ASSERT_TRUE(IsErrorPending());
        EXPECT_STREQ(GetPendingError()->GetMessage(), test_case.Message);
        EXPECT_NE(dynamic_cast<PRIMITIVE_DATA_ERROR *>(GetPendingError()), nullptr);
        EXPECT_STREQ(GetPendingError()->GetSourceFilePath(),
                     "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.cpp");
        ClearPendingError();
    }
    // The same grammar object has just failed four times, so this success shows that failures
    // leave no state behind in it.
    COUNTED_REF_TO_<PARSED_NODE> tree;
    EXPECT_TRUE(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT("1 2\n3\n")));
    EXPECT_EQ(tree->GetChildCount(), 3);
}

TEST_F(ParsedGrammarTest, BuildTreePointsAtTheFurthestCharacterReachedOrTheEndOfAShortMatch)
{
    LIST_GRAMMAR grammar;
    const char *text = "1, 2, x";
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const char *error_position = nullptr;
    EXPECT_FALSE(grammar.BuildTree(tree, error_position, text));
    // The list stopped after "2"; its span ends there.
    EXPECT_EQ(error_position, text + 4);

    const char *missing = "x1";
    EXPECT_FALSE(grammar.BuildTree(tree, error_position, missing));
    // Nothing matched at all here, and the first character was already wrong, so the error is at
    // the start.
    EXPECT_EQ(error_position, missing);

    EXPECT_TRUE(grammar.BuildTree(tree, error_position, "7"));
    // The variable still held the position from the previous call, so success has to overwrite it
    // with null.
    EXPECT_EQ(error_position, nullptr);

    const PARSED_RESULT raw = grammar.ParseText("1,2");
    EXPECT_EQ(raw.Hit, 1);
    EXPECT_EQ(raw.FullHit, 1);
    // The raw tree still holds the operator and terminal nodes.
    EXPECT_TRUE(raw.Node->IsOfRule(grammar.List));
    EXPECT_FALSE(raw.Node->GetFirstChild()->IsRuleNode());
}

TEST_F(ParsedGrammarTest, RulesReferToThemselvesAndToLaterRules)
{
    SUM_GRAMMAR grammar;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const PRIMITIVE_TEXT text("(1 + 2) + 3");
    ASSERT_TRUE(grammar.ParseScriptLine(tree, text));
    EXPECT_TRUE(tree->IsOfRule(grammar.Sum));
    // The outer Sum is the Term "(1 + 2)" and the Sum "3"; the plus sign leaves no node.
    ASSERT_EQ(tree->GetChildCount(), 2);
    const PARSED_NODE *first_term = tree->GetChild(0);
    EXPECT_EQ(GetText(first_term), "(1 + 2)");
    EXPECT_TRUE(first_term->GetFirstChild()->IsOfRule(grammar.Sum));
    EXPECT_EQ(GetText(first_term->GetFirstChild()), "1 + 2");
    EXPECT_TRUE(tree->GetChild(1)->IsOfRule(grammar.Sum));
    EXPECT_EQ(GetText(tree->GetChild(1)), "3");
    EXPECT_FALSE(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT("(1 + 2 + 3")));
}

TEST_F(ParsedGrammarTest, InputNestedBeyondTheDeepestRuleNestingMissesWithoutExhaustingTheStack)
{
    SUM_GRAMMAR grammar;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    // Each level of parentheses nests a Sum and a Term.
    const INT32 allowed_count = PARSED_SCANNER::MAXIMUM_RULE_DEPTH / 4;
    for (const INT32 count : {allowed_count, 100000})
    {
        const std::string text = std::string(size_t(count), '(') + "1" + std::string(size_t(count), ')');
        EXPECT_EQ(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT(text.c_str())), count == allowed_count)
            << count;
        ClearPendingError();
    }
    // No parentheses are needed to nest deeply: Sum recurses on its right, so 100000 repetitions
    // of "+1" ask for as many nested Sums and must miss as well.
    std::string chain = "1";
    for (INT32 index = 0; index < 100000; ++index)
        chain += "+1";
    EXPECT_FALSE(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT(chain.c_str())));
}

TEST_F(ParsedGrammarTest, FindRuleAnswersTheNamedRuleOfThisGrammarOnly)
{
    SUM_GRAMMAR grammar;
    EXPECT_EQ(grammar.FindRule(PRIMITIVE_NAME("Term")), &grammar.Term);
    EXPECT_EQ(grammar.FindRule(PRIMITIVE_NAME("Sum")), &grammar.Sum);
    // Names are case-sensitive, and "Item", which other grammars here use, is not found because
    // the lookup stays within this grammar.
    EXPECT_EQ(grammar.FindRule(PRIMITIVE_NAME("term")), nullptr);
    EXPECT_EQ(grammar.FindRule(PRIMITIVE_NAME("Item")), nullptr);
    EXPECT_EQ(grammar.FindRule(PRIMITIVE_NAME()), nullptr);

    // Rule tests by name: the node itself is not its own descendant.
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const PRIMITIVE_TEXT text("1 + 2");
    ASSERT_TRUE(grammar.ParseScriptLine(tree, text));
    const PARSED_NODE &term = *tree->GetChild(0);
    EXPECT_TRUE(grammar.IsNodeOfRule(*tree, "Sum"));
    EXPECT_FALSE(grammar.IsNodeOfRule(*tree, "Term"));
    EXPECT_FALSE(grammar.IsNodeOfRule(*tree, "Nothing"));
    EXPECT_TRUE(grammar.HasDescendantOfRule(*tree, "Digit"));
    // The root is a Sum but does not count; the match is the Sum over "2" below it. The Term over
    // "1" has just a Digit beneath it, so the next check is false.
    EXPECT_TRUE(grammar.HasDescendantOfRule(*tree, "Sum"));
    EXPECT_FALSE(grammar.HasDescendantOfRule(term, "Term"));
    EXPECT_FALSE(grammar.HasDescendantOfRule(*tree, "Nothing"));
}

TEST_F(ParsedGrammarTest, AStartRuleDefinedFromAnotherNamedRuleMakesBothNodes)
{
    class ALIAS_GRAMMAR : public PARSED_GRAMMAR
    {
    public:
        ALIAS_GRAMMAR() : Number("Number", *this), Start("Start", *this)
        {
            Number.Define(R::OneOrMore(DigitCharacter));
            // A named rule is referred to, not copied, so the definition is Number itself and
            // parsing "42" yields a Start node with a Number child over the same characters.
            Start.Define(Number);
        }
        ~ALIAS_GRAMMAR() override { ClearRules(); }
        PARSED_RULE Number, Start;
    } grammar;
    EXPECT_EQ(grammar.Start.GetDefinition(), &grammar.Number);
    EXPECT_EQ(grammar.GetStartRule(), &grammar.Start);
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const PRIMITIVE_TEXT text("42");
    ASSERT_TRUE(grammar.ParseScriptLine(tree, text));
    EXPECT_TRUE(tree->IsOfRule(grammar.Start));
    ASSERT_EQ(tree->GetChildCount(), 1);
    EXPECT_TRUE(tree->GetFirstChild()->IsOfRule(grammar.Number));
}

TEST_F(ParsedGrammarTest, DefiningFromAnUnnamedRuleCopiesItsDefinitionOfThatMoment)
{
    PARSED_RULE expression(R::OneOrMore(PARSED_GRAMMAR::DigitCharacter).GetDefinition());
    PARSED_PARSER *operator_parser = expression.GetDefinition();
    PARSED_RULE copy;
    // Unlike a named rule, an unnamed one hands over its current parser. Redefining the source
    // afterwards changes the source alone, and the copy keeps the old parser.
    copy.Define(expression);
    EXPECT_EQ(copy.GetDefinition(), operator_parser);
    expression.Define(PARSED_RULE('x'));
    EXPECT_EQ(copy.GetDefinition(), operator_parser);
    EXPECT_NE(expression.GetDefinition(), operator_parser);
}

TEST_F(ParsedGrammarTest, ClearingTheRulesLetsEveryParserGo)
{
    // Names are interned once for the process: a first grammar makes them.
    {
        SUM_GRAMMAR grammar;
        LIST_GRAMMAR other;
    }
    // The baseline is taken after the warm-up grammars are gone; otherwise the names they interned
    // would look like parsers that were not let go.
    const INT32 live_count = GetLiveAllocationCount();
    {
        SUM_GRAMMAR grammar;
        COUNTED_REF_TO_<PARSED_NODE> tree;
        EXPECT_TRUE(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT("1 + (2 + 3)")));
        EXPECT_GT(GetLiveAllocationCount(), live_count);
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
    {
        SUM_GRAMMAR grammar;
        // The destructor clears the rules again at the end of this block, so a second call must be
        // harmless, and the count checked below covers that too.
        grammar.ClearRules();
        EXPECT_EQ(grammar.GetRuleCount(), 0);
        EXPECT_EQ(grammar.GetStartRule(), nullptr);
        COUNTED_REF_TO_<PARSED_NODE> tree;
        // Without rules nothing matches, not even the empty text.
        EXPECT_FALSE(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT("")));
        ClearPendingError();
        EXPECT_EQ(grammar.Sum.GetDefinition(), nullptr);
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST_F(ParsedGrammarTest, TheTraceWritesTheRulesButNotTheSkipRule)
{
    TEST_DIAGNOSTICS diagnostics;
    LIST_GRAMMAR grammar;
    PARSED_RULE::SetItIsTracing(true);
    const PARSED_RESULT result = grammar.ParseText("1,x");
    // The flag is static and shared by all rules, so it is switched off before any expectation is
    // checked.
    PARSED_RULE::SetItIsTracing(false);
    EXPECT_EQ(result.Hit, 1);
    // The second Item is tried on "x" and fails, so the List gives the comma back and ends with
    // ",x" remaining. Skip is tested along the way but writes no line.
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "List tested on : '1,x'\n"
                                                                "Item tested on : '1,x'\n"
                                                                "Item hit, remaining : ',x'\n"
                                                                "Item tested on : 'x'\n"
                                                                "Item failed, remaining : 'x'\n"
                                                                "List hit, remaining : ',x'\n");
    EXPECT_FALSE(PARSED_RULE::GetItIsTracing());
}

TEST_F(ParsedGrammarTest, ALoopThatConsumesNothingEnds)
{
    class EMPTY_LOOP_GRAMMAR : public PARSED_GRAMMAR
    {
    public:
        EMPTY_LOOP_GRAMMAR() : Skip("Skip", *this), Start("Start", *this, Skip)
        {
            Skip.Define(R::ZeroOrOne(BlankCharacter));
            // The inner optional 'a' succeeds even on nothing, so a loop that ran for as long as
            // its body matched would stay at the 'b' for good. It has to stop once an iteration
            // consumes no input.
            Start.Define(R::SequenceCharacter(R::ZeroOrMore(R::ZeroOrOne(PARSED_RULE('a'))), 'b'));
        }
        ~EMPTY_LOOP_GRAMMAR() override { ClearRules(); }
        PARSED_RULE Skip, Start;
    } grammar;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const PRIMITIVE_TEXT text("  aab  ");
    EXPECT_TRUE(grammar.ParseScriptLine(tree, text));
    // Skip matches at most one blank, and can match nothing, yet both leading blanks are gone: the
    // skip rule is applied repeatedly and also has to end.
    EXPECT_EQ(GetText(tree.Get()), "aab");
}

// A benchmark rather than a timed test: building and dropping the tree of a long text must
// neither recurse along the sibling chains nor slow down with the number of lines.
TEST_F(ParsedGrammarTest, AHundredThousandLineTextBuildsAndDropsItsTree)
{
    const INT32 line_count = 100000;
    const char line[] = "12, 345,6\n";
    // The subtraction drops the terminator that sizeof counts: ten characters a line, so a million
    // in all.
    const INT32 line_length = INT32(sizeof(line)) - 1;
    PRIMITIVE_TEXT text;
    // Reserved at once: the text's growth rule grows a block only a little past each request.
    text.Reserve(line_count * line_length);
    for (INT32 index = 0; index < line_count; ++index)
        text.AppendCharacters(line, line_length);
    LINE_FILE_GRAMMAR grammar;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    ASSERT_TRUE(grammar.ParseScriptLine(tree, text));
    INT32 count = 0;
    for (const PARSED_NODE *line = tree->GetFirstChild(); line != nullptr; line = line->GetNextSibling())
        ++count;
    EXPECT_EQ(count, line_count);
    EXPECT_EQ(GetText(tree->GetLastChild()), "12, 345,6");
    EXPECT_EQ(tree->GetLastChild()->GetChildCount(), 3);
    // Dropping the tree explicitly makes its release part of the test: 100000 sibling Lines, each
    // with three Items.
    tree.Reset();
}

TEST_F(ParsedGrammarTest, ARuleRightAfterAnotherNeverReadsAsAHeapBlockWhateverItsBytesHeldBefore)
{
    // Two rules one after the other, as a grammar's members lie, built over bytes that held
    // block headers: the bytes before the second are the first one's tail.
    struct TWO_RULES
    {
        PARSED_RULE First, Second;
    };
    alignas(TWO_RULES) unsigned char storage[sizeof(TWO_RULES)];
    // Fills the storage with the header's magic number at every four-byte step, so whatever the
    // rule constructors leave unwritten still looks like a block header.
    for (size_t index = 0; index + sizeof(UINT32) <= sizeof(storage); index += sizeof(UINT32))
        std::memcpy(storage + index, &MEMORY_BLOCK_HEADER::MAGIC, sizeof(UINT32));
    TWO_RULES *rules = new (storage) TWO_RULES;
    // This is an assertion because the block below drops the last reference; if the rule were
    // taken for a heap block, that would free memory inside a local array.
    ASSERT_FALSE(IsHeapObject(&rules->Second)) << "its last reference would free it";
    {
        const COUNTED_REF_TO_<PARSED_RULE> reference(&rules->Second);
    }
    EXPECT_FALSE(META_COUNTED_OBJECT::IsDead(&rules->Second));
    // Placement new has no matching delete, so the destructor is called by hand.
    rules->~TWO_RULES();
}

TEST_F(ParsedGrammarTest, ATakenTreeCompactsToTheSameTreeAsACopyAndOnlyWhenNothingElseHoldsIt)
{
    SUM_GRAMMAR grammar;
    const auto parse = [&grammar](const char *input)
    {
        // The scanner ends with the lambda, but the node returned keeps spans into the input; the
        // callers pass string literals, which stay valid.
        PARSED_SCANNER scanner(input);
        return grammar.GetStartRule()->Parse(scanner).Node;
    };
    const auto dump = [](const PARSED_NODE *node)
    {
        TEST_DIAGNOSTICS diagnostics;
        node->Dump(0);
        return diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    };
    for (const char *input : {"7", "1+(2+3)", " ( 4 ) + 5 ", "((((9))))+1"})
    {
        // The expected text comes from a separate parse compacted by Compact, so the tree taken
        // below shares no nodes with it.
        const std::string expected = dump(parse(input)->Compact().Get());
        COUNTED_REF_TO_<PARSED_NODE> raw = parse(input);
        // The reference is passed by name because a successful take empties it; the two checks
        // that follow rely on that.
        const COUNTED_REF_TO_<PARSED_NODE> taken = PARSED_NODE::CompactTaken(raw);
        ASSERT_FALSE(taken.IsNull()) << input;
        EXPECT_TRUE(raw.IsNull()) << input;
        EXPECT_EQ(taken->GetParent(), nullptr) << input;
        EXPECT_EQ(dump(taken.Get()), expected) << input;
    }

    // A node held by a reference or a link elsewhere keeps its tree: the compact tree is copied.
    const std::string expected = dump(parse("1+2")->Compact().Get());
    COUNTED_REF_TO_<PARSED_NODE> raw = parse("1+2");
    // One extra reference to a child is enough to stop the nodes being reused: the result must
    // equal the expected tree while the raw tree, its parent pointers included, stays as it was.
    const COUNTED_REF_TO_<PARSED_NODE> kept(raw->GetFirstChild());
    const std::string raw_dump = dump(raw.Get());
    EXPECT_EQ(dump(PARSED_NODE::CompactTaken(raw).Get()), expected);
    ASSERT_FALSE(raw.IsNull());
    EXPECT_EQ(kept->GetParent(), raw.Get());
    EXPECT_EQ(dump(raw.Get()), raw_dump);
    COUNTED_REF_TO_<PARSED_NODE> linked_raw = parse("1+2");
    // A link two levels down must have the same effect as a reference, so looking at the root's
    // holders alone would not do.
    const COUNTED_LINK_TO_<PARSED_NODE> link(linked_raw->GetFirstChild()->GetFirstChild());
    EXPECT_EQ(dump(PARSED_NODE::CompactTaken(linked_raw).Get()), expected);
    ASSERT_FALSE(linked_raw.IsNull());
    EXPECT_EQ(link.Get(), linked_raw->GetFirstChild()->GetFirstChild());
}

TEST_F(ParsedGrammarTest, BuildTreeGivesTheCompactTreeAndErrorPositionOfAPlainParse)
{
    SUM_GRAMMAR sum;
    LIST_GRAMMAR list;
    LINE_FILE_GRAMMAR line_file;
    NUMBER_FILE_GRAMMAR number_file;
    const struct
    {
        const PARSED_GRAMMAR *Grammar;
        const char *Input;
    } cases[] = {{&sum, "7"},
                 {&sum, "1+(2+3)"},
                 {&sum, " ( 4 ) + 5 "},
                 {&sum, "((((9))))+1"},
                 {&sum, "1+"},
                 {&sum, "(1+2"},
                 {&sum, "1+2)"},
                 {&list, "1, 22 ,333"},
                 {&list, "1,,2"},
                 {&list, ""},
                 {&line_file, "1,2\n3\n"},
                 {&line_file, "1,2\nx"},
                 {&number_file, ""},
                 {&number_file, " 1 2 3 "},
                 {&number_file, "1 a"}};
    for (const auto &test_case : cases)
    {
        PARSED_SCANNER scanner(test_case.Input);
        const PARSED_RESULT plain = test_case.Grammar->GetStartRule()->Parse(scanner);
        const std::string expected =
            plain.FullHit != 0 ? Describe(plain.Node->Compact().Get(), test_case.Input) : std::string();
        // A full match has no error position, a short match reports the end of its span, and a
        // miss reports the furthest character reached. For the Sum input "1+2)", the match covers
        // "1+2", so the expected position is offset 3.
        const char *expected_error = plain.FullHit != 0 ? nullptr
                                     : plain.Hit != 0   ? plain.Node->GetSpan().End
                                                        : scanner.GetFurthestPosition();

        COUNTED_REF_TO_<PARSED_NODE> tree;
        // Starts out non-null, so that the null expected after a full match proves that BuildTree
        // wrote it.
        const char *error_position = test_case.Input;
        EXPECT_EQ(test_case.Grammar->BuildTree(tree, error_position, test_case.Input), plain.FullHit != 0)
            << test_case.Input;
        EXPECT_EQ(Describe(tree.Get(), test_case.Input), expected) << test_case.Input;
        EXPECT_EQ(error_position, expected_error) << test_case.Input;
        if (!tree.IsNull())
        {
            EXPECT_EQ(tree->GetParent(), nullptr) << test_case.Input;
            // A single reference means that the caller's variable is the root's sole owner, with
            // nothing left over from building the tree.
            EXPECT_EQ(tree->GetReferenceCount(), 1) << test_case.Input;
        }
    }
}
