/*
 * Checks what parameter conditions answer on a table of values, from single values and
 * computations up to whole lists. Most tests read a condition from text with the test grammar and
 * compare its answer with an expected one; others build codes and words by hand to reach cases
 * outside the text. The later tests take each condition's own Evaluate as the reference: a list
 * answers from a flat form it keeps, and must agree with its conditions after changes of value,
 * kind, count and content.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/TEST/game_combat_parameter_test_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Values are compared as 32-bit words, so an expected real is given by its bits and must match
// exactly.
UINT32 GetBits(REAL32 value)
{
    UINT32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The inverse of GetBits; it also shows what an integer's word means when arithmetic reads it as a
// real.
REAL32 GetReal(UINT32 bits)
{
    REAL32 value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// GoogleTest calls SetUpTestSuite before it makes the suite's first fixture object, and Grammar is
// made with that object. Defining the rules in SetUp instead would come too late for the grammar.
class GameCombatParameterEvaluationTest : public testing::Test
{
protected:
    // The grammar takes the ready-made rules' definitions when it is made.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // A new table for each test, so no value or kind carries over from the one before.
    void SetUp() override { Table.Assign(new GAME_COMBAT_PARAMETER_TABLE); }
    // Compute leaves reading errors pending; cleared here, they do not show up in the next test's
    // Holds.
    void TearDown() override { ClearPendingError(); }

    // The conditions of the text, all true on the table; reading must raise nothing.
    bool Holds(const char *text)
    {
        // The list must be new in each call because ReadConditions appends to the list it gets.
        GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
        EXPECT_TRUE(Grammar.ReadConditions(conditions, text)) << text;
        EXPECT_EQ(TakePendingErrorMessage(), "") << text;
        return conditions.AreAllTrue(*Table);
    }
    // The single computation of the text evaluated on the table.
    void Compute(UINT32 &value, UINT16 &kind, const char *text)
    {
        // The results come back through parameters because the ASSERT macros need a function that
        // returns void. When one fails, it leaves only this function, and value and kind stay as
        // the caller set them.
        GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
        ASSERT_TRUE(Grammar.ReadConditions(conditions, text)) << text;
        ASSERT_EQ(conditions.GetItemCount(), 1);
        // A computation standing alone is read as a condition, whose first computation is the one
        // wanted.
        conditions[0].FirstComputation.Evaluate(value, kind, *Table);
    }

    GAME_COMBAT_PARAMETER_TEST_GRAMMAR Grammar;
    COUNTED_REF_TO_<GAME_COMBAT_PARAMETER_TABLE> Table;
};
} // namespace

TEST_F(GameCombatParameterEvaluationTest, ConditionsCompareByTheLeftKindWithinThePrecision)
{
    struct CASE
    {
        const char *Condition;
        REAL32 MotionTime;
        INT32 Winner;
        bool ItHolds;
    };
    // The integer rows also fix the arithmetic at its edges. Division truncates toward zero, so -3
    // / 2 is -1; 2147483647 + 1 wraps to -2147483648; -2147483648 / -1 stays -2147483648; and 5 /
    // 0 gives 0. The bounds, in contrast, must not wrap: 2147483647 ~ 1 does not reach round to
    // -2147483648.
    const CASE cases[] = {
        {"TimeInState >= 0.5", 0.0f, 0, false},
        {"MotionTime = 1.0 ~ 0.1", 0.9f, 0, true},
        {"MotionTime = 1.0 ~ 0.1", 1.1f, 0, true},
        {"MotionTime = 1.0 ~ 0.1", 1.11f, 0, false},
        {"MotionTime = 1.0 ~ 0.1", 0.89f, 0, false},
        {"MotionTime <> 1.0 ~ 0.1", 0.9f, 0, false},
        {"MotionTime <> 1.0 ~ 0.1", 1.1f, 0, false},
        {"MotionTime <> 1.0 ~ 0.1", 1.11f, 0, true},
        {"MotionTime <> 1.0 ~ 0.1", 0.89f, 0, true},
        {"MotionTime = 1.0", 1.0f, 0, true},
        {"MotionTime = 1.0", 1.0000001f, 0, false},
        {"MotionTime <> 1.0", 1.0000001f, 0, true},
        {"MotionTime < 1.0", 0.5f, 0, true},
        {"MotionTime > 1.0", 1.0f, 0, false},
        {"MotionTime <= 1.0", 1.0f, 0, true},
        {"MotionTime - 0.2 < 0.8", 0.99f, 0, true},
        {"MotionTime - 0.2 < 0.8", 1.01f, 0, false},
        {"MotionTime = MotionDuration", 0.0f, 0, true},
        {"MiniGameWinnerIndex = 1", 0.0f, 1, true},
        {"MiniGameWinnerIndex = 1", 0.0f, 2, false},
        {"MiniGameWinnerIndex = 1 ~ 1", 0.0f, 0, true},
        {"MiniGameWinnerIndex = 1 ~ 1", 0.0f, 2, true},
        {"MiniGameWinnerIndex = 1 ~ 1", 0.0f, 3, false},
        {"MiniGameWinnerIndex <> 1 ~ 1", 0.0f, -1, true},
        {"MiniGameWinnerIndex < 0", 0.0f, -1, true},
        {"MiniGameWinnerIndex >= 2147483647", 0.0f, 2147483647, true},
        // The bounds b - p and b + p do not wrap.
        {"MiniGameWinnerIndex = 2147483647 ~ 1", 0.0f, 2147483647, true},
        {"MiniGameWinnerIndex = 2147483647 ~ 1", 0.0f, -2147483647 - 1, false},
        {"MiniGameWinnerIndex = -2147483648 ~ 1", 0.0f, -2147483647 - 1, true},
        {"MiniGameWinnerIndex <> -2147483648 ~ 1", 0.0f, 2147483647, true},
        {"MiniGameWinnerIndex * 2 = 6", 0.0f, 3, true},
        {"MiniGameWinnerIndex / 2 = 1", 0.0f, 3, true},
        {"MiniGameWinnerIndex / 2 = 1", 0.0f, -3, false},
        {"MiniGameWinnerIndex / 2 = -1", 0.0f, -3, true},
        {"MiniGameWinnerIndex + 1 = -2147483648", 0.0f, 2147483647, true},
        {"MiniGameWinnerIndex / -1 = -2147483648", 0.0f, -2147483647 - 1, true},
        {"MiniGameWinnerIndex / 0 = 0", 0.0f, 5, true},
        {"MotionTime >= 0.5 and MiniGameWinnerIndex = 1", 0.5f, 1, true},
        {"MotionTime >= 0.5 and MiniGameWinnerIndex = 1", 0.5f, 0, false},
    };
    for (const CASE &test_case : cases)
    {
        // Both parameters are set for every row, including the one its condition does not name, so
        // no row depends on the row before it.
        Table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(test_case.MotionTime);
        Table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(test_case.Winner);
        EXPECT_EQ(Holds(test_case.Condition), test_case.ItHolds)
            << test_case.Condition << " with MotionTime " << test_case.MotionTime << ", winner "
            << test_case.Winner;
    }
    // TimeInState has no column in the table: the first row above read it unset, and here it
    // stands exactly on the bound, where ">=" and ">" part.
    Table->GetProperty(GAME_COMBAT_PARAMETER_TimeInState).SetReal(0.5f);
    EXPECT_TRUE(Holds("TimeInState >= 0.5"));
    EXPECT_FALSE(Holds("TimeInState > 0.5"));
}

TEST_F(GameCombatParameterEvaluationTest, BooleansTestTheirLowByteAndTextsTheirNames)
{
    // A boolean parameter alone is a whole condition, which holds when the parameter is true.
    // Nothing has been set yet, so this reads the new table's false.
    EXPECT_FALSE(Holds("PlayerOneLeg"));
    EXPECT_TRUE(Holds("PlayerOneLeg = false"));
    Table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(true);
    EXPECT_TRUE(Holds("PlayerOneLeg"));
    EXPECT_TRUE(Holds("PlayerOneLeg = true"));
    EXPECT_FALSE(Holds("PlayerOneLeg <> true"));
    // Only the low byte counts: 0x100 is false, 0x101 true.
    Table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetValueWord(0x100);
    EXPECT_FALSE(Holds("PlayerOneLeg"));
    EXPECT_TRUE(Holds("PlayerOneLeg = false"));
    Table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetValueWord(0x101);
    EXPECT_TRUE(Holds("PlayerOneLeg = true"));
    // BOOL knows no order.
    EXPECT_FALSE(Holds("PlayerOneLeg >= false"));
    // The parameter is true here, so as numbers both 1 >= 0 and 1 <= 1 would hold; the false
    // answers show that ordering is refused, not computed.
    EXPECT_FALSE(Holds("PlayerOneLeg <= true"));

    EXPECT_TRUE(Holds("PlayerTriggerState = \"\""));
    Table->GetProperty(GAME_COMBAT_PARAMETER_PlayerTriggerState).SetText("HOLDING");
    EXPECT_TRUE(Holds("PlayerTriggerState = \"HOLDING\""));
    // Names differ by case, so this is another name.
    EXPECT_FALSE(Holds("PlayerTriggerState = \"holding\""));
    EXPECT_TRUE(Holds("PlayerTriggerState <> \"THROWN\""));
    // In alphabetical order HOLDING stands before ZZZ and after A, so this test and the next would
    // both hold if texts had an order.
    EXPECT_FALSE(Holds("PlayerTriggerState < \"ZZZ\""));
    EXPECT_FALSE(Holds("PlayerTriggerState > \"A\""));
    // The right side may be a parameter too; neither of these was set, and they compare equal.
    EXPECT_TRUE(Holds("PlayerOneTriggerState = PlayerTwoTriggerState"));
}

// The second operand's kind picks the arithmetic and the first operand's kind is the result's.
// Booleans and texts have no arithmetic: the first value comes through unchanged, so "A" + "B"
// gives the name index of "A". A real divided by zero gives infinity, not an error.
TEST_F(GameCombatParameterEvaluationTest, ComputationsFollowTheSecondKindAndKeepTheFirst)
{
    struct CASE
    {
        const char *Computation;
        UINT16 Kind;
        UINT32 Value;
    };
    Table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(1.0f);
    const CASE cases[] = {
        {"2 / 3", PRIMITIVE_PROPERTY_TYPE_INDEX_Int, 0},
        {"-7 / 2", PRIMITIVE_PROPERTY_TYPE_INDEX_Int, UINT32(-3)},
        {"2 * -3", PRIMITIVE_PROPERTY_TYPE_INDEX_Int, UINT32(-6)},
        {"2.0 / 3.0", PRIMITIVE_PROPERTY_TYPE_INDEX_Real, GetBits(2.0f / 3.0f)},
        {"MotionTime - 0.2", PRIMITIVE_PROPERTY_TYPE_INDEX_Real, GetBits(1.0f - 0.2f)},
        {"MotionTime + MotionTime", PRIMITIVE_PROPERTY_TYPE_INDEX_Real, GetBits(2.0f)},
        {"1.0 / 0.0", PRIMITIVE_PROPERTY_TYPE_INDEX_Real, GetBits(std::numeric_limits<REAL32>::infinity())},
        {"true + true", PRIMITIVE_PROPERTY_TYPE_INDEX_Bool, 1},
        {"\"A\" + \"B\"", PRIMITIVE_PROPERTY_TYPE_INDEX_Text, UINT32(PRIMITIVE_NAME("A").GetIndex())},
        {"7", PRIMITIVE_PROPERTY_TYPE_INDEX_Int, 7},
    };
    for (const CASE &test_case : cases)
    {
        // A filler word, so that a computation that left the value unwritten would fail its row.
        UINT32 value = 0xDEADBEEF;
        UINT16 kind = 0;
        Compute(value, kind, test_case.Computation);
        EXPECT_EQ(kind, test_case.Kind) << test_case.Computation;
        EXPECT_EQ(value, test_case.Value) << test_case.Computation;
    }
    UINT32 value;
    UINT16 kind;
    Compute(value, kind, "2.0 / 3.0");
    // A check in readable decimals beside the exact bits in the table above.
    EXPECT_NEAR(GetReal(value), 0.6667f, 1e-4f);

    // Mixed kinds (reported when read): the second kind's arithmetic on the first value's bits.
    const GAME_COMBAT_PARAMETER_COMPUTATION mixed(GAME_COMBAT_PARAMETER_VALUE(43, 2),
                                                  GAME_COMBAT_OPERATOR_Add,
                                                  GAME_COMBAT_PARAMETER_VALUE(42, GetBits(1.0f)));
    // The word 2 read as a real is about 2.8e-45, which vanishes when 1.0 is added. The result is
    // therefore the bits of 1.0f, 0x3F800000, still labelled as an integer.
    mixed.Evaluate(value, kind, *Table);
    EXPECT_EQ(kind, PRIMITIVE_PROPERTY_TYPE_INDEX_Int);
    EXPECT_EQ(value, GetBits(GetReal(2) + 1.0f));
}

TEST_F(GameCombatParameterEvaluationTest, NaNAndValuesWithoutKindNeverHold)
{
    // Every comparison with NaN is false except "not equal", so equality, the ordered operators
    // and both bounds of a precision fail.
    Table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(std::nanf(""));
    for (const char *condition :
         {"MotionTime = 1.0", "MotionTime < 1.0", "MotionTime >= 1.0", "MotionTime = 1.0 ~ 0.5",
          "MotionTime <> 1.0 ~ 0.5", "MotionTime = MotionTime"})
        EXPECT_FALSE(Holds(condition)) << condition;
    // Without a precision, "<>" is the plain inequality of reals, which NaN satisfies even against
    // itself. With one, as in the loop above, it asks for a value below or above the bounds, and
    // NaN is neither.
    EXPECT_TRUE(Holds("MotionTime <> 1.0"));
    EXPECT_TRUE(Holds("MotionTime <> MotionTime"));

    // Unset values and codes outside the table: no kind, so no comparison and no truth.
    const GAME_COMBAT_PARAMETER_VALUE one(43, 1);
    // The literal codes run from 42 to 45, so 41 and 46 stand just outside them; the others are
    // negative or far too large.
    for (INT32 code : {-1, 41, 46, 0x7FFFFFFF, INT32(0x80000000)})
    {
        const GAME_COMBAT_PARAMETER_VALUE value(code, 1);
        UINT32 bits;
        UINT16 kind;
        value.Evaluate(bits, kind, *Table);
        // An unknown code must still write both results, since the caller passes them
        // uninitialised.
        EXPECT_EQ(kind, GAME_COMBAT_NO_KIND) << code;
        EXPECT_EQ(bits, 0u) << code;
        // Runs over the six comparisons and past both their ends. The value is compared with
        // itself and a precision of 1, so even the most favourable equality must fail for want of
        // a kind.
        for (INT32 operator_index = -1; operator_index < 10; ++operator_index)
        {
            const GAME_COMBAT_PARAMETER_CONDITION condition(GAME_COMBAT_PARAMETER_COMPUTATION(value),
                                                            operator_index,
                                                            GAME_COMBAT_PARAMETER_COMPUTATION(value), one);
            EXPECT_FALSE(condition.Evaluate(*Table)) << code << " " << operator_index;
        }
    }
    // Operator indices outside the six comparisons hold nothing, and a property of another kind
    // (here a set) compares as no kind.
    for (INT32 operator_index : {6, 9, 10, -2})
    {
        // Both sides are the integer 1, so only the operator index can make this false.
        const GAME_COMBAT_PARAMETER_CONDITION condition(
            GAME_COMBAT_PARAMETER_COMPUTATION(one), operator_index, GAME_COMBAT_PARAMETER_COMPUTATION(one),
            GAME_COMBAT_PARAMETER_VALUE(43, 0));
        EXPECT_FALSE(condition.Evaluate(*Table)) << operator_index;
    }
    Table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex)
        .SetTypeIndex(PRIMITIVE_PROPERTY_TYPE_INDEX_Set);
    // Both "=" and "<>" fail: a value without a comparable kind is not counted as different
    // either.
    EXPECT_FALSE(Holds("MiniGameWinnerIndex = 0"));
    EXPECT_FALSE(Holds("MiniGameWinnerIndex <> 0"));
}

TEST_F(GameCombatParameterEvaluationTest, ListsStopAtTheFirstFalseAndFilterByPlayerInput)
{
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
    // An empty list has no condition that could fail, so it holds, also for a player's input.
    EXPECT_TRUE(conditions.AreAllTrue(*Table));
    EXPECT_TRUE(conditions.AreAllInputConditionsTrue(*Table, 0));

    ASSERT_TRUE(Grammar.ReadConditions(conditions, "PlayerOneLeg and PlayerTwoArm and TimeInState > 1.0"));
    ASSERT_TRUE(Grammar.ReadConditions(conditions, "PlayerOneInputAllowed"));
    ASSERT_EQ(conditions.GetItemCount(), 4) << "Read appends";
    // The answers per player look only at conditions on that player's input and count the rest as
    // true. Player 0 is tested by PlayerOneLeg and player 1 by PlayerTwoArm; 2 and -1 have no
    // input parameter in the list, so nothing is left to fail.
    EXPECT_FALSE(conditions.AreAllTrue(*Table));
    EXPECT_FALSE(conditions.AreAllInputConditionsTrue(*Table, 0));
    EXPECT_FALSE(conditions.AreAllInputConditionsTrue(*Table, 1));
    EXPECT_TRUE(conditions.AreAllInputConditionsTrue(*Table, 2));
    EXPECT_TRUE(conditions.AreAllInputConditionsTrue(*Table, -1));

    Table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(true);
    EXPECT_TRUE(conditions.AreAllInputConditionsTrue(*Table, 0)) << "the others' conditions count as true";
    EXPECT_FALSE(conditions.AreAllInputConditionsTrue(*Table, 1));
    Table->GetProperty(GAME_COMBAT_PARAMETER_PlayerTwoArm).SetBoolean(true);
    EXPECT_TRUE(conditions.AreAllInputConditionsTrue(*Table, 1));
    // Both players' inputs hold now, but TimeInState is still unset and not above 1.0.
    EXPECT_FALSE(conditions.AreAllTrue(*Table));
    Table->GetProperty(GAME_COMBAT_PARAMETER_TimeInState).SetReal(2.0f);
    EXPECT_FALSE(conditions.AreAllTrue(*Table)) << "PlayerOneInputAllowed is no input parameter";
    Table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed).SetBoolean(true);
    EXPECT_TRUE(conditions.AreAllTrue(*Table));
}

TEST_F(GameCombatParameterEvaluationTest, ListsFollowTheKindsTheTableHoldsAndTheirOwnChanges)
{
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
    ASSERT_TRUE(Grammar.ReadConditions(conditions, "MiniGameWinnerIndex = 1 and MotionTime >= 0.5"));
    // Kept as a reference into the table, so each write below is what the next evaluation reads.
    PRIMITIVE_PROPERTY &winner = Table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex);
    Table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(0.5f);
    const auto it_holds_each = [&conditions, this]
    { return conditions[0].Evaluate(*Table) && conditions[1].Evaluate(*Table); };
    winner.SetInteger(1);
    // This first evaluation lets the list take its flat form while the parameter is an integer;
    // the steps below then change things under that form.
    EXPECT_TRUE(conditions.AreAllTrue(*Table));
    // A writer gave the parameter another kind: it compares by that kind, as each condition does.
    winner.SetReal(1.0f);
    // The literal is still the integer 1. The condition itself fails on the real 1.0, so the list
    // must not go on answering by the integer comparison it took.
    EXPECT_FALSE(it_holds_each());
    EXPECT_EQ(conditions.AreAllTrue(*Table), it_holds_each());
    // The kind is read from the table at each evaluation, so setting it back is enough; the list
    // need not forget its form.
    winner.SetInteger(1);
    EXPECT_TRUE(conditions.AreAllTrue(*Table));
    // A condition changed in place counts once the list forgets what it took.
    conditions[1].ConditionOperatorIndex = GAME_COMBAT_OPERATOR_Greater;
    // A write through the item operator does not tell the list, so whoever changes a condition in
    // place must call this. MotionTime is 0.5, and 0.5 > 0.5 fails.
    conditions.ForgetFlatForm();
    EXPECT_FALSE(conditions.AreAllTrue(*Table));
    // A change of count is seen at once.
    conditions.SetItemCount(1);
    // Only the condition on the winner is left, which holds; the failing one went with the count.
    EXPECT_TRUE(conditions.AreAllTrue(*Table));
}

// A list tests each value first against a range of plain words and answers in full outside it: a
// condition that holds only in full (a boolean's word above its low byte, an integer or a real
// below 0) lets the list go on to the next, one that fails stops it.
TEST_F(GameCombatParameterEvaluationTest, ListsGoOnAfterConditionsThatHoldOnlyInFull)
{
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
    ASSERT_TRUE(Grammar.ReadConditions(
        conditions, "PlayerOneLeg = true and MiniGameWinnerIndex > -5 and MotionTime < 1.0"));
    struct VALUE
    {
        const char *Name;
        UINT32 Word;
    };
    // For each condition: a plain word that holds, a word that holds only in full, one that fails.
    const VALUE legs[] = {{"leg 1", 1}, {"leg 0x101", 0x101}, {"leg 0", 0}};
    // Words with the top bit set lie outside the plain range: -2 is 0xFFFFFFFE and holds against
    // "> -5", while -7 fails.
    const VALUE winners[] = {{"winner 3", 3}, {"winner -2", UINT32(-2)}, {"winner -7", UINT32(-7)}};
    const VALUE times[] = {
        {"time 0.5", GetBits(0.5f)}, {"time -0.5", GetBits(-0.5f)}, {"time 2", GetBits(2.0f)}};
    PRIMITIVE_PROPERTY &leg = Table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg);
    PRIMITIVE_PROPERTY &winner = Table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex);
    PRIMITIVE_PROPERTY &time = Table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime);
    // These calls give the parameters their kinds; the loops then replace only the words.
    leg.SetBoolean(false);
    winner.SetInteger(0);
    time.SetReal(0.0f);
    // All 27 combinations are tried. In 8 of them, 2 x 2 x 2, each condition holds, plainly or
    // only in full, and the list must reach its end.
    for (const VALUE &leg_value : legs)
        for (const VALUE &winner_value : winners)
            for (const VALUE &time_value : times)
            {
                leg.SetValueWord(leg_value.Word);
                winner.SetValueWord(winner_value.Word);
                time.SetValueWord(time_value.Word);
                bool each_holds = true;
                for (INT32 index = 0; index < conditions.GetItemCount(); ++index)
                    each_holds = each_holds && conditions[index].Evaluate(*Table);
                EXPECT_EQ(conditions.AreAllTrue(*Table), each_holds)
                    << leg_value.Name << ", " << winner_value.Name << ", " << time_value.Name;
                // PlayerOneLeg is the only input of player 0 in the list, so the first condition
                // alone decides.
                EXPECT_EQ(conditions.AreAllInputConditionsTrue(*Table, 0), conditions[0].Evaluate(*Table))
                    << leg_value.Name;
            }
}

// A list evaluates a form of its conditions it keeps between evaluations: after each change that
// must make it take the conditions again, it answers as its conditions do, one by one.
TEST_F(GameCombatParameterEvaluationTest, ListsAnswerAsTheirConditionsAfterEachChange)
{
    using LIST = GAME_COMBAT_PARAMETER_CONDITION_ARRAY;
    // One change that must make a list take its conditions again. The changes are lambdas without
    // captures, which convert to the plain function pointer.
    struct CASE
    {
        const char *Name;
        // Changes the list, or puts another in its place; both lists were evaluated before.
        void (*Change)(std::unique_ptr<LIST> &list, LIST &other);
    };
    const CASE cases[] = {
        {"a shorter list, its first condition changed",
         [](std::unique_ptr<LIST> &list, LIST &)
         {
             (*list)[0].ConditionOperatorIndex = GAME_COMBAT_OPERATOR_NotEqual;
             // No ForgetFlatForm here: the new count alone must make the list take the changed
             // condition. The winner is 1, so "<> 1" now fails.
             list->SetItemCount(1);
         }},
        {"a longer list",
         [](std::unique_ptr<LIST> &list, LIST &other)
         {
             // The list must grow before item 2 exists to be assigned; the item it gets is the
             // other list's failing condition.
             list->SetItemCount(3);
             (*list)[2] = other[0];
         }},
        {"the other list assigned", [](std::unique_ptr<LIST> &list, LIST &other) { *list = other; }},
        {"a condition changed in place, then forgotten",
         [](std::unique_ptr<LIST> &list, LIST &)
         {
             (*list)[1].ConditionOperatorIndex = GAME_COMBAT_OPERATOR_Less;
             // MotionTime is 0.5, so "< 0.5" fails where ">= 0.5" held.
             list->ForgetFlatForm();
         }},
        {"a copy of the other list, whose condition then changes",
         [](std::unique_ptr<LIST> &list, LIST &other)
         {
             // The copy keeps ">" while its source changes to ">=", which would hold as 0.25 >=
             // 0.25. A copy that shared the source's form would give the wrong answer.
             list = std::make_unique<LIST>(other);
             other[0].ConditionOperatorIndex = GAME_COMBAT_OPERATOR_GreaterOrEqual;
             other.ForgetFlatForm();
         }},
    };
    Table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(1);
    Table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(0.5f);
    // Each of the five changes turns the list's answer from true to false, so a list still
    // answering from its old form would be caught.
    for (const CASE &test_case : cases)
    {
        // The list holds, the other list, which its condition evaluates itself, does not.
        std::unique_ptr<LIST> list = std::make_unique<LIST>();
        LIST other;
        ASSERT_TRUE(Grammar.ReadConditions(*list, "MiniGameWinnerIndex = 1 and MotionTime >= 0.5"));
        ASSERT_TRUE(Grammar.ReadConditions(other, "MotionTime - 0.25 > 0.25"));
        // These two evaluations are part of the setup: they make both lists take a flat form,
        // without which there would be nothing out of date to find.
        ASSERT_TRUE(list->AreAllTrue(*Table));
        // 0.5 - 0.25 is exactly 0.25, which is not above 0.25.
        ASSERT_FALSE(other.AreAllTrue(*Table));
        test_case.Change(list, other);
        bool each_holds = true;
        for (INT32 index = 0; index < list->GetItemCount(); ++index)
            each_holds = each_holds && (*list)[index].Evaluate(*Table);
        EXPECT_EQ(list->AreAllTrue(*Table), each_holds) << test_case.Name;
    }
}

// A list of any length stops at its first condition that fails, wherever it stands: each list of
// up to nine conditions "MiniGameWinnerIndex <> i" (i = 1, 2...) on each winner from 0 past the
// last, where at most the condition of the winner fails, some holding only in full.
TEST_F(GameCombatParameterEvaluationTest, ListsOfEveryLengthFailAtEachCondition)
{
    PRIMITIVE_PROPERTY &winner = Table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex);
    for (INT32 count = 0; count <= 9; ++count)
    {
        GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
        conditions.SetItemCount(count);
        // Item 0 excludes winner 1, item 1 winner 2, and so on. The items are filled before the
        // first evaluation, so the list has no older form to forget.
        for (INT32 index = 0; index < count; ++index)
            conditions[index] = GAME_COMBAT_PARAMETER_CONDITION(
                GAME_COMBAT_PARAMETER_COMPUTATION(
                    GAME_COMBAT_PARAMETER_VALUE(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex, 0)),
                GAME_COMBAT_OPERATOR_NotEqual,
                GAME_COMBAT_PARAMETER_COMPUTATION(
                    GAME_COMBAT_PARAMETER_VALUE(GAME_COMBAT_VALUE_CODE_IntegerLiteral, UINT32(index + 1))),
                GAME_COMBAT_PARAMETER_VALUE(GAME_COMBAT_VALUE_CODE_IntegerLiteral, 0));
        // With 3 conditions the winners run from 0 to 4: 1, 2 and 3 fail at the first, second and
        // third condition, while 0 and 4 pass them all.
        for (INT32 value = 0; value <= count + 1; ++value)
        {
            winner.SetInteger(value);
            bool each_holds = true;
            for (INT32 index = 0; index < count; ++index)
                each_holds = each_holds && conditions[index].Evaluate(*Table);
            // Checks the reference itself, so that a mistake shared by the conditions and the list
            // cannot pass as agreement.
            EXPECT_EQ(each_holds, value == 0 || value > count) << count << " conditions, winner " << value;
            EXPECT_EQ(conditions.AreAllTrue(*Table), each_holds) << count << " conditions, winner " << value;
        }
    }
}

// A list's own form of a parameter against a constant answers as the condition itself, for every
// kind of constant, operator, precision and value the table may hold, of any kind: the bounds of
// the 32-bit integers, signed zeros, infinities, NaN and subnormal reals, negative and NaN
// precisions.
TEST_F(GameCombatParameterEvaluationTest, ListsAnswerAsEachConditionForEveryConstantAndValue)
{
    constexpr REAL32 infinity = std::numeric_limits<REAL32>::infinity();
    // The smallest real above zero, a subnormal; it would compare equal to zero if subnormals were
    // flushed.
    constexpr REAL32 tiny = std::numeric_limits<REAL32>::denorm_min();
    constexpr REAL32 largest = std::numeric_limits<REAL32>::max();
    constexpr INT32 lowest = std::numeric_limits<INT32>::min();
    constexpr INT32 highest = std::numeric_limits<INT32>::max();
    const REAL32 reals[] = {0.0f,     -0.0f,    1.0f,      -1.0f,         0.5f,         tiny, -tiny, largest,
                            -largest, infinity, -infinity, std::nanf(""), 1.0f + 1e-7f, 0.9f, 1.1f};
    const REAL32 real_precisions[] = {0.0f, -0.0f, 0.1f, -0.1f, tiny, infinity, std::nanf("")};
    // The limits and their neighbours meet precisions that push b - p or b + p past 32 bits, such
    // as 2147483647 + 1.
    const INT32 integers[] = {0, 1, -1, 5, lowest, highest, lowest + 1, highest - 1};
    const INT32 integer_precisions[] = {0, 1, -1, 2, highest, lowest};
    const UINT32 texts[] = {0, UINT32(PRIMITIVE_NAME("A").GetIndex()),
                            UINT32(PRIMITIVE_NAME("B").GetIndex())};

    // The right side of one condition: the code of the literal, its value word, and the word of a
    // precision with the same code.
    struct CONSTANT
    {
        INT32 Code;
        UINT32 Word;
        UINT32 Precision;
    };
    // Gives 160 constants: 15 x 7 reals, 8 x 6 integers, 3 booleans, 3 texts and the unset value.
    std::vector<CONSTANT> constants;
    for (REAL32 real : reals)
        for (REAL32 precision : real_precisions)
            constants.push_back({GAME_COMBAT_VALUE_CODE_RealLiteral, GetBits(real), GetBits(precision)});
    for (INT32 integer : integers)
        for (INT32 precision : integer_precisions)
            constants.push_back({GAME_COMBAT_VALUE_CODE_IntegerLiteral, UINT32(integer), UINT32(precision)});
    // 0x101 is true by its low byte but differs from 1 as a whole word, so a form that compared
    // whole words would show here.
    for (UINT32 word : {0u, 1u, 0x101u})
        constants.push_back({GAME_COMBAT_VALUE_CODE_BooleanLiteral, word, 0});
    for (UINT32 word : texts)
        constants.push_back({GAME_COMBAT_VALUE_CODE_TextLiteral, word, 0});
    constants.push_back({GAME_COMBAT_VALUE_CODE_Unset, 0, 0});

    // Every value word above, and the words at the ends of the 32 bits, under every kind a property
    // may hold, the kinds next to each compared kind among them.
    std::vector<UINT32> words = {0x100, 0x101,      0xFF,       2,          4,          6,
                                 3,     0x7F800001, 0xFFC00000, 0xFFFFFFFF, 0xFFFFFFFE, 0x80000000};
    // Values go in as bare words because each is tried under every kind: the bits of 1.0f,
    // 0x3F800000, are also read as an integer and as a name index. Repeated words only repeat a
    // case.
    for (REAL32 real : reals)
        words.push_back(GetBits(real));
    for (INT32 integer : integers)
        words.push_back(UINT32(integer));
    for (UINT32 word : texts)
        words.push_back(word);
    const UINT16 kinds[] = {PRIMITIVE_PROPERTY_TYPE_INDEX_Bool,
                            PRIMITIVE_PROPERTY_TYPE_INDEX_Int,
                            PRIMITIVE_PROPERTY_TYPE_INDEX_Real,
                            PRIMITIVE_PROPERTY_TYPE_INDEX_Text,
                            PRIMITIVE_PROPERTY_TYPE_INDEX_Set,
                            PRIMITIVE_PROPERTY_TYPE_INDEX_FirstRegistered,
                            UINT16(PRIMITIVE_PROPERTY_TYPE_INDEX_None - 1),
                            PRIMITIVE_PROPERTY_TYPE_INDEX_None};

    PRIMITIVE_PROPERTY &property = Table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime);
    INT32 failure_count = 0;
    for (const CONSTANT &constant : constants)
    {
        // The range goes beyond the comparisons to operators that are none, for which both the
        // condition and the list must answer false.
        for (INT32 operator_index = GAME_COMBAT_OPERATOR_None; operator_index <= GAME_COMBAT_OPERATOR_Add;
             ++operator_index)
        {
            // One list serves all 304 pairs of 8 kinds and 38 words, so it is tested as it is
            // used: its form is taken once, then read while value and kind change.
            GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
            conditions.SetItemCount(1);
            conditions[0] = GAME_COMBAT_PARAMETER_CONDITION(
                GAME_COMBAT_PARAMETER_COMPUTATION(
                    GAME_COMBAT_PARAMETER_VALUE(GAME_COMBAT_PARAMETER_MotionTime, 0)),
                operator_index,
                GAME_COMBAT_PARAMETER_COMPUTATION(GAME_COMBAT_PARAMETER_VALUE(constant.Code, constant.Word)),
                GAME_COMBAT_PARAMETER_VALUE(constant.Code, constant.Precision));
            for (UINT16 kind : kinds)
            {
                for (UINT32 word : words)
                {
                    // Kind and word are written separately, to make pairs that the typed setters
                    // would not produce, such as a boolean with the word 0xFFFFFFFF.
                    property.SetTypeIndex(kind);
                    property.SetValueWord(word);
                    const bool it_holds = conditions[0].Evaluate(*Table);
                    // The count goes up only when the answers differ. The first ten differences
                    // are printed with their case; later ones are only counted, for the check at
                    // the end.
                    if (conditions.AreAllTrue(*Table) != it_holds && ++failure_count <= 10)
                        ADD_FAILURE() << "constant code " << constant.Code << " word " << std::hex
                                      << constant.Word << " precision " << constant.Precision << std::dec
                                      << " operator " << operator_index << ", value kind " << kind << " word "
                                      << std::hex << word << ": the condition gives " << it_holds;
                }
            }
        }
    }
    // Leaves no made-up word in the property when the fixture lets go of the table.
    property.SetTypeIndex(PRIMITIVE_PROPERTY_TYPE_INDEX_None);
    property.SetValueWord(0);
    EXPECT_EQ(failure_count, 0);
}
