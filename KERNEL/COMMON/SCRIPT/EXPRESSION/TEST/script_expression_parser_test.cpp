/*
 * Holds the script expression parser to the grammar: for the same text both must build the same
 * tree or both must find no match. The two use different tree structures, so each tree is written
 * out as a string of rule names, offsets and nested children, and the strings are compared. Chosen
 * texts cover the known edge cases, and texts generated from fixed seeds cover combinations nobody
 * listed. Further tests parse into a tree that is used again, nest deeper than the parser follows,
 * and convert between the two tree forms.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_grammar.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
// The tree written out: each node as its rule name, its span as offsets into the text, and
// its children in parentheses.
std::string DescribeParsedNode(const PARSED_NODE &node, const char *text)
{
    std::string description = node.GetRuleName().GetText().GetCharacters();
    // The span holds pointers into the parsed text, so the offsets make sense only if text is the
    // very buffer that was parsed, not a copy of it.
    description += "[" + std::to_string(node.GetSpan().Begin - text) + "," +
                   std::to_string(node.GetSpan().End - text) + "]";
    if (node.GetFirstChild() == nullptr)
        return description;
    description += "(";
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        description += (child == node.GetFirstChild() ? "" : " ") + DescribeParsedNode(*child, text);
    return description + ")";
}

// Must write exactly the same format as DescribeParsedNode, since the strings are compared
// character by character. Here nodes are indices into the tree, NO_INDEX ends a list of children,
// and the rule is only a number that the grammar turns into a name.
std::string DescribeTreeNode(const SCRIPT_EXPRESSION_TREE &tree, INT32 node, const PARSED_GRAMMAR &grammar,
                             const char *text)
{
    std::string description = grammar.GetRule(tree.GetRule(node))->GetName().GetText().GetCharacters();
    description += "[" + std::to_string(tree.GetSpan(node).Begin - text) + "," +
                   std::to_string(tree.GetSpan(node).End - text) + "]";
    if (tree.GetFirstChild(node) == NO_INDEX)
        return description;
    description += "(";
    for (INT32 child = tree.GetFirstChild(node); child != NO_INDEX; child = tree.GetNextSibling(child))
        description +=
            (child == tree.GetFirstChild(node) ? "" : " ") + DescribeTreeNode(tree, child, grammar, text);
    return description + ")";
}

class ScriptExpressionParserTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void TearDown() override { ClearPendingError(); }

    // The grammar's tree of the text, "no match" when it does not match.
    std::string DescribeGrammarParse(const char *text)
    {
        COUNTED_REF_TO_<PARSED_NODE> tree;
        const char *error_position = nullptr;
        // The error position is not compared, so the tests demand that both sides fail on the same
        // texts, not that they stop at the same place.
        if (!Grammar.BuildTree(tree, error_position, text))
            return "no match";
        return DescribeParsedNode(*tree, text);
    }

    // The parser's tree of the text, "no match" when it does not match.
    std::string DescribeParserParse(const char *text)
    {
        SCRIPT_EXPRESSION_TREE tree;
        return DescribeParserParseInto(tree, text);
    }

    // The same, parsing into the tree given, which may hold an earlier parse.
    std::string DescribeParserParseInto(SCRIPT_EXPRESSION_TREE &tree, const char *text)
    {
        const SCRIPT_EXPRESSION_PARSE result = SCRIPT_EXPRESSION_PARSER::Parse(tree, text);
        // Giving up on depth is not the same as finding no match; without this check it would be
        // written as "no match" and could agree with the grammar by accident.
        EXPECT_NE(result, SCRIPT_EXPRESSION_PARSE_TooDeep) << text;
        if (result != SCRIPT_EXPRESSION_PARSE_Match)
        {
            // A failed parse has to empty the tree, even one that held an earlier match.
            EXPECT_EQ(tree.GetNodeCount(), 0) << text;
            return "no match";
        }
        // Node 0 is the root and its subtree must end at the node count, so no node, such as a
        // leftover of an earlier parse, lies outside it.
        EXPECT_EQ(tree.GetNode(0).SubtreeEnd, tree.GetNodeCount()) << text;
        return DescribeTreeNode(tree, 0, Grammar, text);
    }

    SCRIPT_EXPRESSION_GRAMMAR Grammar;
};
} // namespace

TEST_F(ScriptExpressionParserTest, TextsParseToTheGrammarsTree)
{
    // Many texts break off or go wrong halfway, as in an open comment, a lone exponent or a
    // keyword run into a word, because there the parser has to back out just as the grammar does.
    const char *texts[] = {
        "1",
        "BASE_1 * 23 + BASE_2 - 7",
        "(BASE_3 + 2.5) / (BASE_4 + 17.25)",
        "\"item \" .. \"42\"",
        "(BASE_5 > BASE_6) and not (12 < 50)",
        "1.5E-3",
        "1.5E+",
        "1.5e",
        "12.",
        "$1F + #101 - 'c' * '^''",
        "\"a^\"b\" .. \"^\"",
        "AB_C.Xy\\Z(1, \"two\", F())",
        "A.B(",
        "F(1,)",
        "-2 ^ -3 ^ 4",
        "A < B < C",
        "A <= B",
        "A < = B",
        "not A = B and C or D",
        "not(A)",
        "notA",
        "nothing",
        "new GAME_X",
        "newGAME_X",
        "new Game",
        "@x_1, @y",
        "@ x",
        "@X",
        "1 + ",
        "1 +",
        "A * ",
        "1 and",
        "1 // note // + 2",
        "1 // open",
        "1 -- note\n",
        "1 -- note",
        "5 --3",
        " \t1\n",
        "\n\n  A , B , C  ",
        "(((1)))",
        "((1)",
        "()",
        "",
        " ",
        "x",
        "1 2",
        "1 23",
        "REAL.Pi * 2 % 3 / 4",
        "A .. B .. C",
        "A...B",
        "first.Label = \"mat\"",
        "F(1, 2) ^ (3)",
    };
    for (const char *text : texts)
        EXPECT_EQ(DescribeParserParse(text), DescribeGrammarParse(text)) << "'" << text << "'";
}

namespace
{
// A text of 1 to 12 pieces that reach every rule and the places where they fail: partial
// keywords, open comments and literals, stray characters, blanks.
std::string MakeGeneratedText(std::mt19937 &generator)
{
    static const char *const pieces[] = {
        " ",  "  ",    "\n",  "\t",   "1",  "23",     "4.5", "6.7E8",   "E",       "e",    "-",   "+",
        "*",  "/",     "%",   "^",    "..", ".",      "\\",  "=",       "<",       ">",    "<=",  "<>",
        ">=", "(",     ")",   ",",    "\"", "\"ab\"", "'",   "'c'",     "$",       "$AF",  "#",   "#01",
        "@",  "@ab_1", "A",   "AB",   "Ab", "A1",     "_",   "x",       "not",     "not ", "and", "and ",
        "or", "or ",   "new", "new ", "--", "--c\n",  "//",  "// c //", "BASE_12", "F(",   "X.Y"};
    const INT32 piece_count = INT32(sizeof(pieces) / sizeof(pieces[0]));
    // Both bounds are inclusive, hence the minus one here and the 12 as a possible length below.
    std::uniform_int_distribution<INT32> piece_distribution(0, piece_count - 1);
    std::uniform_int_distribution<INT32> length_distribution(1, 12);
    std::string text;
    const INT32 length = length_distribution(generator);
    // The pieces are joined without separators, so neighbours can merge into something new: "1"
    // and "23" become 123, and two "-" start a line comment.
    for (INT32 piece_index = 0; piece_index < length; ++piece_index)
        text += pieces[piece_distribution(generator)];
    return text;
}
} // namespace

TEST_F(ScriptExpressionParserTest, GeneratedTextsParseToTheGrammarsTree)
{
    // The fixed seed makes a failure repeatable, but the standard leaves the algorithm of
    // uniform_int_distribution open, so another library may generate other texts and another
    // number of matches.
    std::mt19937 generator(20261217);
    INT32 match_count = 0;
    for (INT32 text_index = 0; text_index < 20000; ++text_index)
    {
        const std::string text = MakeGeneratedText(generator);
        const std::string expected = DescribeGrammarParse(text.c_str());
        // Stops at the first difference, which keeps one fault from printing thousands of trees.
        ASSERT_EQ(DescribeParserParse(text.c_str()), expected) << "'" << text << "'";
        if (expected != "no match")
            ++match_count;
    }
    // The generator reaches both outcomes often enough to compare trees, not only failures.
    EXPECT_GT(match_count, 1000);
}

TEST_F(ScriptExpressionParserTest, OneTreeParsingTextsInTurnHoldsEachAsAFreshTreeWould)
{
    // Long and short texts, matching or not, one after the other into the same tree.
    std::mt19937 generator(1217);
    // Declared outside the loop so that each parse finds the nodes of the one before; the expected
    // string comes from a new tree each time.
    SCRIPT_EXPRESSION_TREE tree;
    for (INT32 text_index = 0; text_index < 3000; ++text_index)
    {
        std::string text = MakeGeneratedText(generator);
        // Every third text is made longer, "1" becoming "(1) + (1, 2 * 3)", so that shorter texts
        // follow longer ones and any node left behind would show.
        if (text_index % 3 == 0)
            text = "(" + text + ") + (1, 2 * 3)";
        ASSERT_EQ(DescribeParserParseInto(tree, text.c_str()), DescribeParserParse(text.c_str()))
            << "'" << text << "'";
    }
}

TEST_F(ScriptExpressionParserTest, NestingDeeperThanItFollowsIsLeftToTheGrammar)
{
    struct CASE
    {
        INT32 Depth;
        SCRIPT_EXPRESSION_PARSE Result;
    };
    // About fourteen rules a parenthesis: 60 levels stay within the parser's limit, 100 do not.
    const CASE cases[] = {{1, SCRIPT_EXPRESSION_PARSE_Match},
                          {60, SCRIPT_EXPRESSION_PARSE_Match},
                          {100, SCRIPT_EXPRESSION_PARSE_TooDeep}};
    for (const CASE &test_case : cases)
    {
        // Depth 2 gives "((1))". By the estimate above, 60 levels are about 840 nested rules and
        // 100 about 1400, so adding rule levels to the grammar can push the 60 case over the
        // limit.
        const std::string text =
            std::string(size_t(test_case.Depth), '(') + "1" + std::string(size_t(test_case.Depth), ')');
        SCRIPT_EXPRESSION_TREE tree;
        EXPECT_EQ(SCRIPT_EXPRESSION_PARSER::Parse(tree, text.c_str()), test_case.Result) << test_case.Depth;
        // A parse that gives up also leaves the tree empty, so a caller never finds half a tree in
        // it.
        EXPECT_EQ(tree.GetNodeCount() > 0, test_case.Result == SCRIPT_EXPRESSION_PARSE_Match)
            << test_case.Depth;
    }
}

TEST_F(ScriptExpressionParserTest, TreesConvertToParseNodesAndBack)
{
    for (const char *text : {"1", "F(1, X.Y) .. \"z\"", "not A = B and C or D", "@x, new AB"})
    {
        SCRIPT_EXPRESSION_TREE tree;
        ASSERT_EQ(SCRIPT_EXPRESSION_PARSER::Parse(tree, text), SCRIPT_EXPRESSION_PARSE_Match) << text;
        // The tree knows its rules only by number, so the grammar is needed to find the rule
        // objects, and again on the way back to find the numbers.
        const COUNTED_REF_TO_<PARSED_NODE> parsed_tree = tree.MakeParsedTree(Grammar);
        ASSERT_FALSE(parsed_tree.IsNull()) << text;
        // Compared with the grammar's own tree, so the converted nodes can stand in for a grammar
        // parse. The offsets agree only because the spans still point into the original text.
        EXPECT_EQ(DescribeParsedNode(*parsed_tree, text), DescribeGrammarParse(text)) << text;
        SCRIPT_EXPRESSION_TREE copy;
        ASSERT_TRUE(copy.SetFromParsedTree(*parsed_tree, Grammar)) << text;
        EXPECT_EQ(DescribeTreeNode(copy, 0, Grammar, text), DescribeTreeNode(tree, 0, Grammar, text)) << text;
    }
}
