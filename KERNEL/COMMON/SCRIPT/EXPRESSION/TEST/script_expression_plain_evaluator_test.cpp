#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_plain_evaluator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Tells whether the values hold the same: the kind, the member of the kind (a real bit for
// bit) and the variable.
testing::AssertionResult AreSameValues(const SCRIPT_EXPRESSION_VALUE &plain_value,
                                       const SCRIPT_EXPRESSION_VALUE &tree_value)
{
    if (plain_value.GetType() != tree_value.GetType())
        return testing::AssertionFailure()
               << "kind " << plain_value.GetType() << " instead of " << tree_value.GetType();
    if (plain_value.GetVariableAddress() != tree_value.GetVariableAddress() ||
        plain_value.GetVariableType() != tree_value.GetVariableType())
        return testing::AssertionFailure() << "another variable";
    bool it_is_same = true;
    switch (plain_value.GetType())
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
    {
        const UINT32 plain_bits = plain_value.GetNatural(), tree_bits = tree_value.GetNatural();
        it_is_same = plain_bits == tree_bits;
        break;
    }
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
    {
        const REAL32 plain_real = plain_value.GetReal(), tree_real = tree_value.GetReal();
        it_is_same = std::memcmp(&plain_real, &tree_real, sizeof(REAL32)) == 0;
        break;
    }
    default:
        it_is_same = plain_value.GetTextMember() == tree_value.GetTextMember();
        break;
    }
    if (!it_is_same)
        return testing::AssertionFailure()
               << "\"" << plain_value.GetText().GetCharacters() << "\" instead of \""
               << tree_value.GetText().GetCharacters() << "\"";
    return testing::AssertionSuccess();
}

// What an evaluation leaves: the value, the pending error's message and the checks reported.
struct OUTCOME
{
    SCRIPT_EXPRESSION_VALUE Value;
    std::string ErrorMessage;
    std::string Checks;
};

class ScriptExpressionPlainEvaluatorTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (PARSED_GRAMMAR::SpaceCharacter.GetDefinition() == nullptr)
            PARSED_GRAMMAR::DefineReadyMadeRules();
    }
    void SetUp() override { ClearPendingError(); }
    void TearDown() override { ClearPendingError(); }

    // Evaluates the text by Evaluate, or through the tree.
    OUTCOME Evaluate(const std::string &text, bool it_is_through_tree)
    {
        OUTCOME outcome;
        TEST_DIAGNOSTICS diagnostics;
        if (it_is_through_tree)
            Evaluator.EvaluateThroughTree(outcome.Value, PRIMITIVE_TEXT(text.c_str()), PRIMITIVE_TEXT(),
                                          false);
        else
            Evaluator.Evaluate(outcome.Value, PRIMITIVE_TEXT(text.c_str()), PRIMITIVE_TEXT(), false);
        outcome.ErrorMessage = TakePendingErrorMessage();
        outcome.Checks = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|");
        return outcome;
    }

    // Checks that the plain evaluator takes the text, alone or through Evaluate, and gives
    // what the tree gives, which raises nothing.
    void ExpectPlain(const std::string &text)
    {
        SCRIPT_EXPRESSION_VALUE plain_value;
        ASSERT_TRUE(SCRIPT_EXPRESSION_PLAIN_EVALUATOR::Evaluate(plain_value, text.c_str())) << text;
        const OUTCOME tree_outcome = Evaluate(text, true);
        EXPECT_EQ(tree_outcome.ErrorMessage, "") << text;
        EXPECT_EQ(tree_outcome.Checks, "") << text;
        EXPECT_TRUE(AreSameValues(plain_value, tree_outcome.Value)) << text;
        const OUTCOME outcome = Evaluate(text, false);
        EXPECT_TRUE(AreSameValues(outcome.Value, tree_outcome.Value)) << text;
        EXPECT_EQ(outcome.ErrorMessage, "") << text;
    }

    SCRIPT_EXPRESSION_EVALUATOR Evaluator;
};

// A fixed sequence of pseudo-random numbers (xorshift64*).
class TEST_RANDOM
{
public:
    explicit TEST_RANDOM(UINT64 seed) : State(seed) {}
    UINT32 GetNextBelow(UINT32 count)
    {
        State ^= State >> 12;
        State ^= State << 25;
        State ^= State >> 27;
        return UINT32((State * 0x2545F4914F6CDD1Dull) >> 32) % count;
    }

private:
    UINT64 State;
};

// A random expression of plain operands and operators, blanks or none between them.
std::string MakeRandomExpression(TEST_RANDOM &random, INT32 depth)
{
    static const char *const operands[] = {"0",     "1",        "7",      "-3",          "2147483647",
                                           "2.5",   "0.25",     "1.0E1",  "3.5E-2",      "\"\"",
                                           "\"a\"", "\"true\"", "\"ab\"", "99999999999", "0.0"};
    static const char *const operators[] = {" + ", "-",    " * ",  " / ", " % ", "^",     " .. ", " = ",
                                            "<",   " <> ", " <= ", ">=",  " > ", " and ", " or ", ".."};
    static const char *const blanks[] = {"", " ", "\t", "  "};
    if (depth == 0 || random.GetNextBelow(4) == 0)
        return operands[random.GetNextBelow(sizeof(operands) / sizeof(operands[0]))];
    std::string text = MakeRandomExpression(random, depth - 1);
    text += operators[random.GetNextBelow(sizeof(operators) / sizeof(operators[0]))];
    text += MakeRandomExpression(random, depth - 1);
    switch (random.GetNextBelow(5))
    {
    case 0:
        return "(" + text + ")";
    case 1:
        return "not (" + text + ")";
    case 2:
        return "-(" + text + ")";
    default:
        return blanks[random.GetNextBelow(4)] + text + blanks[random.GetNextBelow(4)];
    }
}
} // namespace

TEST_F(ScriptExpressionPlainEvaluatorTest, PlainTextsGiveWhatTheTreeGives)
{
    const char *const texts[] = {
        // Right grouping at every level.
        "10 - 4 - 3",
        "8 / 4 / 2",
        "2 ^ 3 ^ 2",
        "\"a\" .. \"b\" .. \"c\"",
        // Integers wrap, divide toward zero, and a divisor of -1 negates.
        "-7 / 2",
        "-7 % 2",
        "2147483647 + 1",
        "65536 * 65536",
        "(-2147483647 - 1) / -1",
        "(-2147483647 - 1) % -1",
        // Literals read as the tree reads them: clamped, an exponent, one without digits.
        "99999999999",
        "-2147483648",
        "1.5E2",
        "3.5E-2 + 1",
        "0.1 + 0.2",
        // An integer meets a real as a real.
        "7.0 / 2",
        "7 / 2.0",
        "-2 ^ 2",
        "2 ^ -1",
        "1 / 0.0",
        "0.0 / 0.0",
        "-(3)",
        "- 3.5",
        "1 - -2",
        // Texts, the empty one too.
        "\"item \" .. \"12\"",
        "\"\"",
        "\"a\" .. \"\"",
        "\"x y, z!\"",
        // Relations of each pair of kinds they accept.
        "1 = 1.0",
        "2 <> 3",
        "2 >= 2",
        "2 <= 1",
        "10 > 9.5",
        "\"b\" > \"abc\"",
        "\"ab\" < \"abc\"",
        "\"ab\" = \"ab\"",
        "(1 < 2) = (4 > 3)",
        "0.0 / 0.0 = 0.0 / 0.0",
        // Logic converts each kind, and evaluates both operands.
        "(123 > 456) and not (12 < 50)",
        "1 < 2 or 3",
        "not 0",
        "not 0.0",
        "not 2.5",
        "not \"true\"",
        "not \"yes\"",
        "\"true\" and 1",
        "not(1<2)",
        "1 and2",
        // Blanks of every kind, parentheses nested.
        "  ( ( 7 ) )  ",
        "\t1\n+\r2\v*\f3 ",
        "((1 + 2.5) / (3 + 4.25))",
    };
    for (const char *text : texts)
        ExpectPlain(text);
}

TEST_F(ScriptExpressionPlainEvaluatorTest, OtherTextsAreLeftToTheTree)
{
    std::string deep_text = "1";
    for (INT32 index = 0; index < 300; ++index)
        deep_text = "(" + deep_text + ")";
    std::string long_number(70, '1');
    std::string long_text = "\"" + std::string(300, 'x') + "\"";
    const std::string texts[] = {
        // Member values, references, objects, other literals, lists, escapes and comments.
        "BOOL.True",
        "REAL.Pi * 2",
        "@x",
        "new GAME_X",
        "$FF",
        "#101",
        "'c'",
        "\"a^\"b\"",
        "1, 2",
        "(1, 2)",
        "1 -- note\n",
        "1 // note //",
        "1 + 1 // 2",
        "true",
        // What the tree's evaluation converts or checks.
        "7 / 0",
        "7 % 0",
        "7 % 2.0",
        "\"a\" .. 1",
        "1 .. 2",
        "1.5 .. \"x\"",
        "\"1\" + 2",
        "-\"x\"",
        "1 = \"1\"",
        "(1 < 2) = 1",
        "\"a\" ^ 2",
        "(1 < 2) + 1",
        // What the grammar alone decides: a last character left over, a text that does not match,
        // a nesting past the plain evaluator's depth.
        "1 +",
        "1 -",
        "1.5E",
        "1,",
        "(1",
        "1)",
        "1 < 2 < 3",
        "",
        "   ",
        "nothing",
        "not",
        "1 .5",
        deep_text,
        long_number,
        long_text + " .. " + long_text,
    };
    for (const std::string &text : texts)
    {
        SCRIPT_EXPRESSION_VALUE value("unchanged");
        EXPECT_FALSE(SCRIPT_EXPRESSION_PLAIN_EVALUATOR::Evaluate(value, text.c_str())) << text;
        EXPECT_TRUE(value.IsText() && value.GetTextMember().IsEqualToCharacters("unchanged")) << text;
        // Evaluate reads them as the tree does, with the same errors and checks.
        const OUTCOME tree_outcome = Evaluate(text, true);
        const OUTCOME outcome = Evaluate(text, false);
        EXPECT_TRUE(AreSameValues(outcome.Value, tree_outcome.Value)) << text;
        EXPECT_EQ(outcome.ErrorMessage, tree_outcome.ErrorMessage) << text;
        EXPECT_EQ(outcome.Checks, tree_outcome.Checks) << text;
    }
}

TEST_F(ScriptExpressionPlainEvaluatorTest, GeneratedTextsGiveWhatTheTreeGives)
{
    TEST_RANDOM random(0x5EED2026);
    INT32 plain_count = 0;
    const INT32 text_count = 3000;
    for (INT32 index = 0; index < text_count; ++index)
    {
        const std::string text = MakeRandomExpression(random, 4);
        SCRIPT_EXPRESSION_VALUE plain_value;
        const bool it_is_plain = SCRIPT_EXPRESSION_PLAIN_EVALUATOR::Evaluate(plain_value, text.c_str());
        const OUTCOME tree_outcome = Evaluate(text, true);
        if (it_is_plain)
        {
            ++plain_count;
            EXPECT_TRUE(AreSameValues(plain_value, tree_outcome.Value)) << text;
            EXPECT_EQ(tree_outcome.ErrorMessage, "") << text;
            EXPECT_EQ(tree_outcome.Checks, "") << text;
        }
        const OUTCOME outcome = Evaluate(text, false);
        EXPECT_TRUE(AreSameValues(outcome.Value, tree_outcome.Value)) << text;
        EXPECT_EQ(outcome.ErrorMessage, tree_outcome.ErrorMessage) << text;
        EXPECT_EQ(outcome.Checks, tree_outcome.Checks) << text;
    }
    // The texts reach the plain evaluation, not only the tree.
    EXPECT_GT(plain_count, text_count / 4);
}
