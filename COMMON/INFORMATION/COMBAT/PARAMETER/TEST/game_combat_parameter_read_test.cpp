/*
 * Parses short condition texts through the test grammar and checks what comes out: parameter
 * codes, literal bits, operators, the default precision and the error messages. ReadCondition
 * parses one text and takes the pending error, and ReadValue builds on it to return the first
 * value of the left side. The pending error lives outside the fixture object, so it has to be
 * taken or cleared before the next text is read. The last loop calls the grammar directly because
 * it also needs the source of the error.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/TEST/game_combat_parameter_test_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Copies the representation, where a cast would convert the number: 1.5f gives 0x3FC00000, not 1.
// Comparing bits also makes the match exact, with no tolerance.
UINT32 GetBits(REAL32 value)
{
    UINT32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// A text literal is stored as the index of its name, so the expected number is found by making the
// same name here instead of being written out.
UINT32 GetNameIndex(const char *characters)
{
    return UINT32(PRIMITIVE_NAME(characters).GetIndex());
}

// A new fixture object, and so a new Grammar, is made for each test. SetUpTestSuite runs before
// the first of them is constructed, which puts the rule definitions in place in time for the
// Grammar member.
class GameCombatParameterReadTest : public testing::Test
{
protected:
    // The grammar takes the ready-made rules' definitions when it is made.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // A test that stops at a failed ASSERT may leave its error pending, and the next test would
    // then report it as its own.
    void TearDown() override { ClearPendingError(); }

    // The one condition of the text, and the error its reading raised ("" for none).
    std::string ReadCondition(GAME_COMBAT_PARAMETER_CONDITION &condition, const char *text)
    {
        GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
        // EXPECT is needed here because ASSERT returns without a value, which a function returning
        // a string cannot do.
        EXPECT_TRUE(Grammar.ReadConditions(conditions, text)) << text;
        EXPECT_EQ(conditions.GetItemCount(), 1) << text;
        // With no condition read, the caller's object keeps its former contents; the checks above
        // have already failed by then.
        if (conditions.GetItemCount() > 0)
            condition = conditions[0];
        return TakePendingErrorMessage();
    }
    // The first value of the text's condition.
    GAME_COMBAT_PARAMETER_VALUE ReadValue(const char *text)
    {
        // Only the first value of the left side is returned, so the texts passed in can be a lone
        // literal or parameter name.
        GAME_COMBAT_PARAMETER_CONDITION condition;
        EXPECT_EQ(ReadCondition(condition, text), "") << text;
        return condition.FirstComputation.FirstParameterValue;
    }

    GAME_COMBAT_PARAMETER_TEST_GRAMMAR Grammar;
};
} // namespace

TEST_F(GameCombatParameterReadTest, ValuesAreLiteralsOfTheirRuleElseParameterNames)
{
    // Code is the parameter index. Codes 42 to 45 mark real, integer, boolean and text literals,
    // while lower codes name a parameter, whose literal stays 0.
    struct CASE
    {
        const char *Text;
        INT32 Code;
        UINT32 Literal;
    };
    // Integers are compared as unsigned bits, so "-3" is expected as 0xFFFFFFFD. "99999999999"
    // does not fit in 32 bits and is expected to stop at the largest INT32, 0x7FFFFFFF, without
    // raising an error.
    const CASE cases[] = {
        {"1.5", 42, GetBits(1.5f)},
        {"-0.25", 42, GetBits(-0.25f)},
        {"2.5E2", 42, GetBits(250.0f)},
        {"1.0E-1", 42, GetBits(0.1f)},
        {"17", 43, 17},
        {"-3", 43, UINT32(-3)},
        {"99999999999", 43, 0x7FFFFFFF},
        {"true", 44, 1},
        {"false", 44, 0},
        {"\"HOLDING\"", 45, GetNameIndex("HOLDING")},
        {"\"\"", 45, 0},
        {"MotionTime", 0, 0},
        {"PlayerTwoRight", 36, 0},
        {"MiniGameWinnerIndex", 40, 0},
    };
    for (const CASE &test_case : cases)
    {
        const GAME_COMBAT_PARAMETER_VALUE value = ReadValue(test_case.Text);
        EXPECT_EQ(value.GetParameterIndex(), test_case.Code) << test_case.Text;
        EXPECT_EQ(value.GetLiteral(), test_case.Literal) << test_case.Text;
    }
}

TEST_F(GameCombatParameterReadTest, TextLiteralsResolveTheirEscapes)
{
    struct CASE
    {
        const char *Text;
        const char *Name;
    };
    // The caret starts an escape, and two upper-case hex digits give a character: ^41 is "A". An
    // unknown escape vanishes with its letter, so "a^qb" gives "ab". A bad second digit is dropped
    // with the first, so "^4xb" gives "b", and the lower-case "a" in "^4a" does not count as a
    // digit. An escape cut off by the end of the text gives nothing.
    const CASE cases[] = {
        {"\"a^^b\"", "a^b"},      {"\"a^\"b\"", "a\"b"}, {"\"a^'b\"", "a'b"}, {"\"a^nb\"", "a\nb"},
        {"\"a^rb^t\"", "a\rb\t"}, {"\"^41^7E\"", "A~"},  {"\"a^qb\"", "ab"},  {"\"^4xb\"", "b"},
        {"\"^4a\"", ""},          {"\"x^2\"", "x"},
    };
    for (const CASE &test_case : cases)
    {
        const GAME_COMBAT_PARAMETER_VALUE value = ReadValue(test_case.Text);
        EXPECT_EQ(value.GetParameterIndex(), 45) << test_case.Text;
        EXPECT_EQ(value.GetLiteral(), GetNameIndex(test_case.Name)) << test_case.Text;
    }
}

TEST_F(GameCombatParameterReadTest, ConditionsReadTheirPartsAndDefaultThePrecisionToTheLeftKind)
{
    GAME_COMBAT_PARAMETER_CONDITION condition;
    // This text fills every part of a condition: a computation on both sides, the comparison, and
    // an explicit precision after "~".
    ASSERT_EQ(ReadCondition(condition, "MotionTime - 0.2 >= TimeInState * 2.0 ~ 0.05"), "");
    EXPECT_EQ(condition.FirstComputation.FirstParameterValue.GetParameterIndex(), 0);
    EXPECT_EQ(condition.FirstComputation.ComputationOperatorIndex, GAME_COMBAT_OPERATOR_Subtract);
    EXPECT_EQ(condition.FirstComputation.SecondParameterValue.GetLiteral(), GetBits(0.2f));
    EXPECT_EQ(condition.ConditionOperatorIndex, GAME_COMBAT_OPERATOR_GreaterOrEqual);
    EXPECT_EQ(condition.SecondComputation.FirstParameterValue.GetParameterIndex(), 3);
    EXPECT_EQ(condition.SecondComputation.ComputationOperatorIndex, GAME_COMBAT_OPERATOR_Multiply);
    EXPECT_EQ(condition.Precision.GetParameterIndex(), 42);
    EXPECT_EQ(condition.Precision.GetLiteral(), GetBits(0.05f));

    struct CASE
    {
        const char *Text;
        INT32 PrecisionCode;
    };
    // Without "~" the precision becomes a zero literal of the left side's kind: MotionTime is
    // real, so its code is 42. The last text shows that this needs no right side.
    const CASE cases[] = {{"MotionTime = 1.0", 42},
                          {"MiniGameWinnerIndex = 1", 43},
                          {"PlayerOneLeg = true", 44},
                          {"PlayerTriggerState = \"A\"", 45},
                          {"PlayerOneLeg", 44}};
    for (const CASE &test_case : cases)
    {
        ASSERT_EQ(ReadCondition(condition, test_case.Text), "") << test_case.Text;
        EXPECT_EQ(condition.Precision.GetParameterIndex(), test_case.PrecisionCode) << test_case.Text;
        EXPECT_EQ(condition.Precision.GetLiteral(), 0u) << test_case.Text;
    }
    // A parameter standing alone leaves the comparison operator at none and the right side's value
    // at -1.
    ASSERT_EQ(ReadCondition(condition, "PlayerOneLeg"), "");
    EXPECT_EQ(condition.ConditionOperatorIndex, GAME_COMBAT_OPERATOR_None);
    EXPECT_EQ(condition.SecondComputation.FirstParameterValue.GetParameterIndex(), -1);
    EXPECT_EQ(condition.FirstComputation.ComputationOperatorIndex, GAME_COMBAT_OPERATOR_None);
}

TEST_F(GameCombatParameterReadTest, BadNamesAndMixedKindsRaiseDataErrorsAndTheRestIsRead)
{
    GAME_COMBAT_PARAMETER_CONDITION condition;
    // An unknown name yields the index -1 and an error, but parsing goes on. As the left side then
    // has no kind, the default precision has none to take and stays at -1 too.
    EXPECT_EQ(ReadCondition(condition, "MotionTme >= 0.5"), "unknown parameter name : MotionTme");
    EXPECT_EQ(condition.FirstComputation.FirstParameterValue.GetParameterIndex(), -1);
    EXPECT_EQ(condition.ConditionOperatorIndex, GAME_COMBAT_OPERATOR_GreaterOrEqual)
        << "the rest is still read";
    EXPECT_EQ(condition.SecondComputation.FirstParameterValue.GetParameterIndex(), 42);
    EXPECT_EQ(condition.Precision.GetParameterIndex(), -1) << "no kind, no zero literal";

    struct CASE
    {
        const char *Text;
        const char *Error;
    };
    // The message quotes the smallest part where the kinds clash: "MotionTime + 1 > 0.5" reports
    // only "MotionTime + 1", while "MotionTime >= 1" is quoted whole. The precision is not held to
    // the kind of the sides, so "~ 1" after a real comparison raises nothing.
    const CASE cases[] = {
        {"MiniGameWinnerIndex = 1.0", "different types : MiniGameWinnerIndex = 1.0"},
        {"MotionTime >= 1", "different types : MotionTime >= 1"},
        {"PlayerOneLeg = 1", "different types : PlayerOneLeg = 1"},
        {"MotionTime + 1 > 0.5", "different types : MotionTime + 1"},
        {"1 = 1 + 1.0", "different types : 1 + 1.0"},
        {"MotionTime * 2", "different types : MotionTime * 2"},
        {"MiniGameWinnerIndex", ""},
        {"MotionTime = 1.0 ~ 1", ""},
        {"MotionTime = Nothing", "unknown parameter name : Nothing"},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(ReadCondition(condition, test_case.Text), test_case.Error) << test_case.Text;

    // Each error names the class that read the node; the first error raised stands.
    const struct
    {
        const char *Text;
        const char *Source;
        const char *Error;
    } sources[] = {
        {"Nothing", "game_combat_parameter_value.cpp", "unknown parameter name : Nothing"},
        {"MotionTime + 1", "game_combat_parameter_computation.cpp", "different types : MotionTime + 1"},
        {"MotionTime = 1", "game_combat_parameter_condition.cpp", "different types : MotionTime = 1"},
        {"Nothing + 1.0 = Other", "game_combat_parameter_value.cpp", "unknown parameter name : Nothing"},
    };
    // In the last text both "Nothing" and "Other" are unknown, and only the first is reported.
    for (const auto &test_case : sources)
    {
        GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
        // Data errors do not make the parse itself fail, so the result is true even for these
        // texts and the error has to be taken separately.
        ASSERT_TRUE(Grammar.ReadConditions(conditions, test_case.Text));
        std::string source;
        EXPECT_EQ(TakePendingErrorMessage(nullptr, &source), test_case.Error) << test_case.Text;
        // The file name is looked for anywhere in the source string, so other text around it does
        // not matter.
        EXPECT_NE(source.find(test_case.Source), std::string::npos) << source;
    }
}
