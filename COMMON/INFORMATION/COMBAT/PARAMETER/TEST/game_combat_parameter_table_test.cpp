/*
 * Checks the parameter and operator lookups, then a live parameter table, then the attributes
 * registered for the condition types. Most expectations are written as plain numbers rather than
 * taken from the enums, so renumbering a parameter, an operator or a value code, or moving a
 * registered field, fails here even if the code still agrees with itself. The table test compares
 * its properties with the lookup functions, so it relies on the first two tests for the truth of
 * those names and kinds.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition_array.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"

#include <gtest/gtest.h>

#include <string>

TEST(GameCombatParameter, NamesIndicesAndKindsFollowTheTableWithPlayerTwoSeventeenOn)
{
    struct CASE
    {
        const char *Name;
        INT32 Index;
        UINT16 Kind;
    };
    // The rows sample both ends of the table, both players and the four kinds. They are looked up
    // in both directions, so a name that appears twice in the table would show as a wrong index.
    const CASE cases[] = {
        {"MotionTime", 0, PRIMITIVE_PROPERTY_TYPE_INDEX_Real},
        {"TimeInState", 3, PRIMITIVE_PROPERTY_TYPE_INDEX_Real},
        {"ArtificialIntelligenceOutputResult", 4, PRIMITIVE_PROPERTY_TYPE_INDEX_Bool},
        {"PlayerOneLegStickYAxis", 8, PRIMITIVE_PROPERTY_TYPE_INDEX_Real},
        {"PlayerOneLeg", 9, PRIMITIVE_PROPERTY_TYPE_INDEX_Bool},
        {"PlayerOneRight", 19, PRIMITIVE_PROPERTY_TYPE_INDEX_Bool},
        {"PlayerOneTriggerState", 20, PRIMITIVE_PROPERTY_TYPE_INDEX_Text},
        {"PlayerOneInputAllowed", 21, PRIMITIVE_PROPERTY_TYPE_INDEX_Bool},
        {"PlayerTwoLeg", 26, PRIMITIVE_PROPERTY_TYPE_INDEX_Bool},
        {"PlayerTwoTriggerState", 37, PRIMITIVE_PROPERTY_TYPE_INDEX_Text},
        {"PlayerTriggerState", 39, PRIMITIVE_PROPERTY_TYPE_INDEX_Text},
        {"MiniGameWinnerIndex", 40, PRIMITIVE_PROPERTY_TYPE_INDEX_Int},
    };
    for (const CASE &test_case : cases)
    {
        EXPECT_EQ(GetCombatParameterIndex(test_case.Name), test_case.Index) << test_case.Name;
        EXPECT_STREQ(GetCombatParameterName(test_case.Index), test_case.Name);
        EXPECT_EQ(GetCombatParameterKind(test_case.Index), test_case.Kind) << test_case.Name;
    }
    // Every player-one parameter from 5 to 21 has its player-two twin 17 further, of the same kind.
    for (INT32 index = 5; index <= 21; ++index)
    {
        // Worked example: index 9 gives "PlayerOneLeg", which becomes "PlayerTwoLeg" and must be
        // found at 9 + 17 = 26 with the same BOOL kind.
        std::string twin = GetCombatParameterName(index);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It is an ASSERT because replacing nine characters of a name without that prefix
        // would make the later checks meaningless.
        ASSERT_EQ(twin.rfind("PlayerOne", 0), 0u) << index;
        twin.replace(0, 9, "PlayerTwo");
        EXPECT_EQ(GetCombatParameterIndex(twin.c_str()), index + GAME_COMBAT_PARAMETER_PlayerStride) << twin;
        EXPECT_EQ(GetCombatParameterKind(index), GetCombatParameterKind(index + 17)) << twin;
    }
    // Near misses: a lookup must match the whole name, including its case and without a trailing
    // blank.
    for (const char *name : {"motiontime", "MotionTime ", "", "PlayerThreeLeg"})
        EXPECT_EQ(GetCombatParameterIndex(name), -1) << name;
}

TEST(GameCombatParameter, ValueCodesOperatorsAndInputParameters)
{
    EXPECT_EQ(GetCombatParameterKind(42), PRIMITIVE_PROPERTY_TYPE_INDEX_Real);
    EXPECT_EQ(GetCombatParameterKind(43), PRIMITIVE_PROPERTY_TYPE_INDEX_Int);
    EXPECT_EQ(GetCombatParameterKind(44), PRIMITIVE_PROPERTY_TYPE_INDEX_Bool);
    EXPECT_EQ(GetCombatParameterKind(45), PRIMITIVE_PROPERTY_TYPE_INDEX_Text);
    // 41 is the gap between the last parameter, 40, and the first literal code, 42. The last entry
    // is the lowest INT32, which must be turned away before it can index the table.
    for (INT32 code : {-1, 41, 46, 1000, INT32(0x80000000)})
        EXPECT_EQ(GetCombatParameterKind(code), 0xFFFF) << code;

    // The order is that of GAME_COMBAT_OPERATOR, comparisons at 0 to 5 and arithmetic at 6 to 9.
    const char *const texts[] = {"=", "<>", "<", ">", "<=", ">=", "+", "-", "*", "/"};
    for (INT32 index = 0; index < 10; ++index)
    {
        EXPECT_STREQ(GetCombatOperatorText(index), texts[index]);
        EXPECT_EQ(GetCombatOperatorIndex(texts[index]), index);
    }
    // "=" is only a prefix of this text, and a prefix is no match.
    EXPECT_EQ(GetCombatOperatorIndex("=="), -1);
    EXPECT_EQ(GetCombatOperatorIndex(""), -1);

    // Runs one step beyond the table at both ends, so the edges of both input ranges (8 and 9, 19
    // and 20, 25 and 26, 36 and 37) are covered as well as invalid indices.
    for (INT32 index = -1; index <= 41; ++index)
    {
        EXPECT_EQ(IsPlayerInputParameter(0, index), index >= 9 && index <= 19) << index;
        EXPECT_EQ(IsPlayerInputParameter(1, index), index >= 26 && index <= 36) << index;
        EXPECT_FALSE(IsPlayerInputParameter(2, index)) << index;
        EXPECT_FALSE(IsPlayerInputParameter(-1, index)) << index;
    }
}

TEST(GameCombatParameterTable, HoldsTheFortyOneNamedKindedParametersAtZero)
{
    COUNTED_REF_TO_<GAME_COMBAT_PARAMETER_TABLE> table(new GAME_COMBAT_PARAMETER_TABLE);
    ASSERT_EQ(table->GetParameterCount(), 41);
    for (INT32 index = 0; index < 41; ++index)
    {
        const PRIMITIVE_PROPERTY &property = table->GetProperty(index);
        EXPECT_STREQ(property.GetName().GetNameCharacters(), GetCombatParameterName(index));
        EXPECT_EQ(property.GetTypeIndex(), GetCombatParameterKind(index)) << index;
        // The raw word is compared instead of a typed value, so one check serves the four kinds.
        EXPECT_EQ(property.GetValueWord(), 0u) << index;
    }
    // Defining again restores what writers changed.
    table->GetProperty(3).SetInteger(7);
    // Property 3 is REAL but was just written as an integer, so both its kind and its word have to
    // come back.
    table->DefineParameters();
    EXPECT_EQ(table->GetProperty(3).GetTypeIndex(), PRIMITIVE_PROPERTY_TYPE_INDEX_Real);
    EXPECT_EQ(table->GetProperty(3).GetValueWord(), 0u);
}

TEST(GameCombatParameterTypes, RegisterTheirAttributesInOrder)
{
    EXPECT_EQ(std::string(GAME_COMBAT_PARAMETER_TABLE::GetStaticMetaType()->GetName().GetCharacters()),
              "GAME_COMBAT_PARAMETER_TABLE");
    // The description starts with the size; attributes follow as name:type@offset in the order of
    // registration. The sizes of the table and the array are taken from sizeof, those of the
    // value, computation and condition are fixed numbers.
    EXPECT_EQ(DescribeRegistration(*GAME_COMBAT_PARAMETER_TABLE::GetStaticMetaType()),
              std::to_string(sizeof(GAME_COMBAT_PARAMETER_TABLE)) + " object : META_COUNTED_OBJECT");
    EXPECT_EQ(DescribeRegistration(*GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType()), "16");
    // The layout assumes 64-bit pointers: the virtual table pointer fills bytes 0 to 7, the first
    // value 8 to 23, the operator 24 to 27, padding follows up to 32, and 32 + 16 gives 48.
    EXPECT_EQ(DescribeRegistration(*GAME_COMBAT_PARAMETER_COMPUTATION::GetStaticMetaType()),
              "48 FirstParameterValue:GAME_COMBAT_PARAMETER_VALUE@8 ComputationOperatorIndex:INT32@24"
              " SecondParameterValue:GAME_COMBAT_PARAMETER_VALUE@32");
    // By the same reckoning, 8 + 48 puts the operator at 56, padding moves the second computation
    // to 64, 64 + 48 puts the precision at 112, and 112 + 16 gives 128.
    EXPECT_EQ(
        DescribeRegistration(*GAME_COMBAT_PARAMETER_CONDITION::GetStaticMetaType()),
        "128 FirstComputation:GAME_COMBAT_PARAMETER_COMPUTATION@8 ConditionOperatorIndex:INT32@56"
        " SecondComputation:GAME_COMBAT_PARAMETER_COMPUTATION@64 Precision:GAME_COMBAT_PARAMETER_VALUE@112");
    EXPECT_EQ(DescribeRegistration(*GAME_COMBAT_PARAMETER_CONDITION_ARRAY::GetStaticMetaType()),
              std::to_string(sizeof(GAME_COMBAT_PARAMETER_CONDITION_ARRAY)) +
                  " object : META_COLLECTION items GAME_COMBAT_PARAMETER_CONDITION");
    // One meta type per class, whatever asks for it.
    const GAME_COMBAT_PARAMETER_CONDITION condition;
    // Pointers are compared, not names: the virtual call on an object and the static call on its
    // class must give the same META_TYPE.
    EXPECT_EQ(condition.GetMetaType(), GAME_COMBAT_PARAMETER_CONDITION::GetStaticMetaType());
    EXPECT_EQ(condition.FirstComputation.GetMetaType(),
              GAME_COMBAT_PARAMETER_COMPUTATION::GetStaticMetaType());
    EXPECT_EQ(condition.Precision.GetMetaType(), GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType());
}
