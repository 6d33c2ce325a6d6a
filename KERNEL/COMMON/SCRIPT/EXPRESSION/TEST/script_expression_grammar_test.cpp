#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_grammar.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The tree as nested parentheses: a leaf is its text, an only child stands for its parent,
// a node with several children is "(" and their shapes separated by blanks ")".
std::string GetShape(const PARSED_NODE *node)
{
    if (node->GetChildCount() == 0)
        return node->GetText().GetCharacters();
    if (node->GetChildCount() == 1)
        return GetShape(node->GetFirstChild());
    std::string shape = "(";
    for (const PARSED_NODE *child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        shape += (child == node->GetFirstChild() ? "" : " ") + GetShape(child);
    return shape + ")";
}

class ScriptExpressionGrammarTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void TearDown() override { ClearPendingError(); }

    // Parses the whole text, kept until the next parse (the tree points into it); the pending
    // error is cleared.
    bool Parse(COUNTED_REF_TO_<PARSED_NODE> &tree, const char *text)
    {
        tree.Reset();
        Text = text;
        const bool it_parses = Grammar.ParseScriptLine(tree, Text);
        EXPECT_EQ(IsErrorPending(), !it_parses) << text;
        ClearPendingError();
        return it_parses;
    }

    SCRIPT_EXPRESSION_GRAMMAR Grammar;
    PRIMITIVE_TEXT Text;
};
} // namespace

TEST_F(ScriptExpressionGrammarTest, RulesComeInTheirOrderAndAllButSkipSkipBlanksAndComments)
{
    const char *names[] = {"Skip",
                           "TextLiteral",
                           "CharLiteral",
                           "RealLiteral",
                           "HexadecimalLiteral",
                           "DecimalLiteral",
                           "BinaryLiteral",
                           "Literal",
                           "ClassName",
                           "ClassFeatureName",
                           "ClassFeatureLetter",
                           "Block",
                           "MemberParameter",
                           "MemberSeparator",
                           "MemberProperty",
                           "MemberIdentifier",
                           "MemberValue",
                           "QualifiedExpression",
                           "AtomicExpression",
                           "NegationOperator",
                           "NegationExpression",
                           "ExponentiationExpression",
                           "MultiplicationOperator",
                           "MultiplicationExpression",
                           "AdditionOperator",
                           "AdditionExpression",
                           "RelationOperator",
                           "RelationExpression",
                           "NotOperator",
                           "NotExpression",
                           "AndExpression",
                           "OrExpression",
                           "InstantiationExpression",
                           "ReferenceIdentifier",
                           "Reference",
                           "Expression",
                           "ExpressionList",
                           "Script"};
    ASSERT_EQ(Grammar.GetRuleCount(), SCRIPT_EXPRESSION_GRAMMAR::RULE_COUNT);
    for (INT32 rule_index = 0; rule_index < Grammar.GetRuleCount(); ++rule_index)
    {
        const PARSED_RULE *rule = Grammar.GetRule(rule_index);
        EXPECT_STREQ(rule->GetName().GetText().GetCharacters(), names[rule_index]);
        EXPECT_EQ(rule->GetSkipParser(), rule_index == 0 ? nullptr : &Grammar.Skip) << names[rule_index];
    }
    EXPECT_EQ(Grammar.GetStartRule(), &Grammar.Script);
}

TEST_F(ScriptExpressionGrammarTest, WholeTextsParseOrFailAsTheLanguageSays)
{
    struct CASE
    {
        const char *Text;
        bool ItParses;
    };
    const CASE cases[] = {
        {"1.5E-3", true},                     // one real literal
        {"1.5e-3", false},                    // only upper-case exponents
        {"1.5e", true},                       // one stray character is tolerated
        {".5", false},                        // digits on both sides of the point
        {"$FF", true},                        // upper-case hexadecimal digits
        {"$ff", false},                       // lower-case ones are not digits
        {"#1010", true},                      // binary literal
        {"\"a^\"b\"", true},                  // escaped quote inside a text
        {"\"a\tb\"", false},                  // a tab is not printable
        {"\"a\xE9z\"", false},                // nor a byte from 128
        {"'x'", true},                        // one character
        {"'^''", true},                       // one escaped apostrophe
        {"'xy'", false},                      // two characters
        {"AB_C", true},                       // a class name
        {"A_B", false},                       // A then an unmatched _B
        {"Ab_c", false},                      // feature names have no '_'
        {"APPLICATION\\ArgumentCount", true}, // member path with backslash
        {"REAL.Pi", true},                    // member path with point
        {"F(1, 2)", true},                    // call with a list
        {"F()", true},                        // call without argument
        {"(1, 2, 3)", true},                  // block holding a list
        {"()", false},                        // a block needs a list
        {"1, \"two\", 3", true},              // the script is a list
        {"A < B", true},                      // one relation
        {"A < B < C", false},                 // relations do not chain
        {"A <> B", true},                     // inequality
        {"A < = B", false},                   // two-character operators are written together
        {"A .. B", true},                     // concatenation
        {"not(A)", true},                     // keyword without blank
        {"not A = B and C or D", true},       // the logical levels
        {"new GAME_X", true},                 // instantiation
        {"newGAME_X", true},                  // keyword without word boundary
        {"new Game", false},                  // only class names are instantiated
        {"@x_1", true},                       // reference
        {"@X", false},                        // references are lower case
        {"@x + 1", false},                    // references are no operands
        {"1 + new GAME_X", false},            // nor instantiations
        {"abc", false},                       // lower-case words are no names
        {"1 // note // + 2", true},           // block comment
        {"1 -- note\n", true},                // line comment with its line feed
        {"1 -- note", false},                 // a line comment needs its line feed
        {" \t1\n", true},                     // white space around
        {"", false},                          // an empty script
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<PARSED_NODE> tree;
        EXPECT_EQ(Parse(tree, test_case.Text), test_case.ItParses) << test_case.Text;
        EXPECT_EQ(tree.IsNull(), !test_case.ItParses) << test_case.Text;
    }
}

TEST_F(ScriptExpressionGrammarTest, LiteralsAndNamesAreTakenByTheirOwnRule)
{
    struct CASE
    {
        const char *Text;
        const PARSED_RULE &Rule;
        const char *MatchedText;
    };
    const CASE cases[] = {
        {"1.5E-3", Grammar.RealLiteral, "1.5E-3"},
        {"12.5", Grammar.RealLiteral, "12.5"},
        {"1.5e", Grammar.RealLiteral, "1.5"},
        {"12", Grammar.DecimalLiteral, "12"},
        {"$1F", Grammar.HexadecimalLiteral, "$1F"},
        {"#1010", Grammar.BinaryLiteral, "#1010"},
        {"\"a^\"b\"", Grammar.TextLiteral, "\"a^\"b\""},
        {"'^^'", Grammar.CharLiteral, "'^^'"},
        {"AB_C", Grammar.ClassName, "AB_C"},
        {"RENDERING", Grammar.ClassName, "RENDERING"},
        {"ArgumentCount", Grammar.ClassFeatureName, "ArgumentCount"},
        {"X1", Grammar.ClassFeatureName, "X1"},
        {"X", Grammar.ClassFeatureLetter, "X"},
        {"newGAME_X", Grammar.ClassName, "GAME_X"},
        {"@my_name2", Grammar.ReferenceIdentifier, "my_name2"},
        {"A <= B", Grammar.RelationOperator, "<="},
        {"A >= B", Grammar.RelationOperator, ">="},
        {"A <> B", Grammar.RelationOperator, "<>"},
        {"A .. B", Grammar.AdditionOperator, ".."},
        {"A % B", Grammar.MultiplicationOperator, "%"},
        {"A\\B.C", Grammar.MemberSeparator, "\\"},
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<PARSED_NODE> tree;
        ASSERT_TRUE(Parse(tree, test_case.Text)) << test_case.Text;
        const PARSED_NODE *node = PARSED_NODE::FindDescendantOfRule(tree.Get(), test_case.Rule);
        ASSERT_NE(node, nullptr) << test_case.Text;
        EXPECT_STREQ(node->GetText().GetCharacters(), test_case.MatchedText) << test_case.Text;
    }
}

TEST_F(ScriptExpressionGrammarTest, PrecedenceAndRightGroupingComeFromTheRuleOrder)
{
    struct CASE
    {
        const char *Text;
        const char *Shape;
    };
    const CASE cases[] = {
        {"10 - 4 - 3", "(10 - (4 - 3))"},
        {"8 / 4 / 2", "(8 / (4 / 2))"},
        {"2 ^ 3 ^ 2", "(2 (3 2))"},
        {"-2 ^ 2", "((- 2) 2)"},
        {"1 + 2 * 3", "(1 + (2 * 3))"},
        {"1 * 2 + 3", "((1 * 2) + 3)"},
        {"(1 + 2) * 3", "((1 + 2) * 3)"},
        {"not A = B", "(not (A = B))"},
        {"A + 1 < B .. C", "((A + 1) < (B .. C))"},
        {"A or B and C", "(A (B C))"},
        {"F(1, X.Y)", "(F (1 (X (. Y))))"},
        {"1 // 2 // + 3", "(1 + 3)"},
        {"1, @x, new AB", "(1 x AB)"},
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<PARSED_NODE> tree;
        ASSERT_TRUE(Parse(tree, test_case.Text)) << test_case.Text;
        EXPECT_TRUE(tree->IsOfRule(Grammar.Script));
        EXPECT_EQ(GetShape(tree.Get()), test_case.Shape) << test_case.Text;
    }
}

TEST_F(ScriptExpressionGrammarTest, AFailedParseQuotesTheLineWhereMatchingStopped)
{
    COUNTED_REF_TO_<PARSED_NODE> tree;
    EXPECT_FALSE(Grammar.ParseScriptLine(tree, PRIMITIVE_TEXT("1 + $ff\n2\n")));
    ASSERT_TRUE(IsErrorPending());
    EXPECT_NE(dynamic_cast<PRIMITIVE_DATA_ERROR *>(GetPendingError()), nullptr);
    EXPECT_STREQ(GetPendingError()->GetMessage(), "invalid script line : 1 + $ff\n");
}

TEST_F(ScriptExpressionGrammarTest, ALineParsesToTheCompactTreeOfAPlainParse)
{
    const auto dump = [](const PARSED_NODE *node)
    {
        TEST_DIAGNOSTICS diagnostics;
        node->Dump(0);
        return diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    };
    for (const char *text :
         {"1", "-2.5 * (Count + 4) / Pos.X % 3", "\"item \" .. \"7\"",
          "(BASE > 2) and not (3 < 50) or A <> B", "F(1, 'c', $FF, #101), @x_1", "new GAME_X",
          "APPLICATION\\ArgumentCount(1) .. \"x\" -- note\n", "1.5E-3 ^ 2 // block // + 1"})
    {
        COUNTED_REF_TO_<PARSED_NODE> tree;
        ASSERT_TRUE(Parse(tree, text)) << text;
        PARSED_SCANNER scanner(Text.GetCharacters());
        const PARSED_RESULT plain = Grammar.GetStartRule()->Parse(scanner);
        ASSERT_NE(plain.FullHit, 0) << text;
        EXPECT_EQ(dump(tree.Get()), dump(plain.Node->Compact().Get())) << text;
    }
}
