/*
 * Tests the rules of a championship: which stage follows a bout, the final place, the draw of
 * seven opponents, the player's judoka, and the stamina of both sides. The rules are static
 * functions checked against tables, while a bracket object holds the drawn opponents and the
 * position of the next one. Random results come from a MATH_RANDOMIZER that the test seeds itself,
 * so each run repeats.
 */
#include "COMMON/EXECUTION/game_championship_bracket.h"

#include "KERNEL/COMMON/MATH/math_randomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Losing at stage 0, 1 or 2 leads to stage 4, 5 or 6, where a further loss ends the tournament.
// WLWL passes 0, 1, 5 and 6 and ends fifth; LWWW wins its way from 4 to third place.
TEST(GameChampionshipBracket, BoutResultsWalkTheStagesToTheFinalPlace)
{
    struct CASE
    {
        const char *Results; // 'W' won, 'L' lost or drawn
        INT32 Place;
        std::vector<INT32> Stages;
    } cases[] = {{"WWWW", 1, {0, 1, 2, 3}}, {"WWWL", 2, {0, 1, 2, 3}}, {"LWWW", 3, {0, 4, 5, 6}},
                 {"LL", 9, {0, 4}},         {"WLWL", 5, {0, 1, 5, 6}}, {"WWLL", 5, {0, 1, 2, 6}},
                 {"WLL", 7, {0, 1, 5}},     {"LWL", 7, {0, 4, 5}}};
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Results);
        INT32 stage = 0, place = 0;
        std::vector<INT32> stages;
        for (const char *result = test.Results; *result != 0; ++result)
        {
            // Stops a row that has more letters than its tournament has bouts.
            ASSERT_NE(stage, GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE) << "the tournament ended early";
            ASSERT_NE(GAME_CHAMPIONSHIP_BRACKET::GetStageLabel(stage), nullptr);
            stages.push_back(stage);
            const bool it_is_won = *result == 'W';
            // The place belongs to the stage just fought, so it is asked for before the stage
            // moves on. Each bout overwrites it and the last one counts.
            place = GAME_CHAMPIONSHIP_BRACKET::GetPlace(stage, it_is_won);
            stage = GAME_CHAMPIONSHIP_BRACKET::GetNextStage(stage, it_is_won);
        }
        EXPECT_EQ(stage, GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE);
        EXPECT_EQ(place, test.Place);
        EXPECT_EQ(stages, test.Stages);
    }
    EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetNextStage(GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE, true),
              GAME_CHAMPIONSHIP_BRACKET::OVER_STAGE);
    // Competitions 20 to 22 begin at these stages. A loss here still leads to the podium, and a
    // win gives 0 instead of a place.
    for (INT32 stage = 8; stage <= 10; ++stage)
    {
        EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetNextStage(stage, false),
                  GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE);
        EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetPlace(stage, true), 0);
    }
    EXPECT_STREQ(GAME_CHAMPIONSHIP_BRACKET::GetStageLabel(4), "Rep: First Round");
    EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetStageLabel(7), nullptr);
}

// The opponents are the seven lowest indices without the player's own: player 4 meets 0 to 3 and 5
// to 7, while players 8 and 12 lie outside 0 to 6 and change nothing.
TEST(GameChampionshipBracket, TheDrawShufflesTheSevenLowestOtherIndicesAndRepeatsForASeed)
{
    struct CASE
    {
        INT32 PlayerIndex;
        std::vector<INT32> Opponents;
    } cases[] = {{0, {1, 2, 3, 4, 5, 6, 7}},
                 {4, {0, 1, 2, 3, 5, 6, 7}},
                 {8, {0, 1, 2, 3, 4, 5, 6}},
                 {12, {0, 1, 2, 3, 4, 5, 6}}};
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.PlayerIndex);
        for (UINT32 seed : {1u, 77u, 4357u})
        {
            MATH_RANDOMIZER randomizer, again;
            randomizer.SetSeed(seed);
            again.SetSeed(seed);
            GAME_CHAMPIONSHIP_BRACKET bracket, repeated;
            // Draw answers the first opponent and moves the position to 1. The braces make a list
            // holding that index; parentheses would take it as a number of elements.
            std::vector<INT32> order{bracket.Draw(test.PlayerIndex, randomizer)};
            EXPECT_EQ(bracket.GetNextOpponentPosition(), 1);
            for (INT32 opponent = bracket.TakeNextOpponent(); opponent != -1;
                 opponent = bracket.TakeNextOpponent())
                order.push_back(opponent);
            ASSERT_EQ(order.size(), 7u);
            // One order in 5040 is sorted by pure chance, but with fixed seeds the outcome is the
            // same in each run.
            EXPECT_FALSE(std::is_sorted(order.begin(), order.end())) << "seed " << seed;
            // This comparison has to come before the sort, which destroys the drawn order.
            repeated.Draw(test.PlayerIndex, again);
            for (INT32 position = 0; position < 7; ++position)
                EXPECT_EQ(repeated.GetOpponentIndex(position), order[position]);
            std::sort(order.begin(), order.end());
            EXPECT_EQ(order, test.Opponents);
        }
    }
    GAME_CHAMPIONSHIP_BRACKET undrawn;
    EXPECT_EQ(undrawn.TakeNextOpponent(), -1);
}

TEST(GameChampionshipBracket, ASelectionOfZeroOrAnUnnamedProfileJudokaDrawsAnIndexFromZeroToSix)
{
    MATH_RANDOMIZER randomizer;
    randomizer.SetSeed(5);
    // Selections count from 1 and indices from 0, so 5 gives 4.
    EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetPlayerJudokaIndex(5, false, randomizer), 4);
    EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetPlayerJudokaIndex(12, false, randomizer), 11);
    std::vector<bool> seen(7, false);
    // A thousand draws over seven values make it practically impossible to miss one by chance, so
    // the count at the end shows that the whole range is reached.
    for (INT32 draw = 0; draw < 500; ++draw)
        for (const auto &[selection, it_is_unnamed] : {std::pair{0, false}, std::pair{12, true}})
        {
            const INT32 index =
                GAME_CHAMPIONSHIP_BRACKET::GetPlayerJudokaIndex(selection, it_is_unnamed, randomizer);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 7);
            seen[index] = true;
        }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 7);
}

// Stamina is 100 minus a loss drawn from the range. The first row loses from 20 up to but not
// including 26, so its stamina is above 74 and at most 80.
TEST(GameChampionshipBracket, TheOpponentsStaminaLossGrowsWithTheRoundAndFallsWithHisDan)
{
    struct CASE
    {
        INT32 Stage, Dan, Stamina;
        REAL32 Minimum, Maximum;
    } cases[] = {{1, 1, 2, 20.0f, 26.0f}, {4, 5, 0, 12.0f, 12.0f}, {2, 2, 3, 27.0f, 48.0f},
                 {5, 3, 1, 24.0f, 31.0f}, {3, 4, 2, 29.4f, 49.4f}, {6, 0, 0, 42.0f, 42.0f},
                 {2, 6, 1, 30.0f, 37.0f}, {3, 7, 0, 42.0f, 42.0f}, {8, 1, 2, 13.0f, 19.0f},
                 {10, 7, 0, 13.0f, 13.0f}};
    MATH_RANDOMIZER randomizer;
    randomizer.SetSeed(9);
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(testing::Message() << "stage " << test.Stage << " dan " << test.Dan);
        // No row expects -1, so an end that is not written shows up.
        REAL32 minimum = -1.0f, maximum = -1.0f;
        ASSERT_TRUE(GAME_CHAMPIONSHIP_BRACKET::GetOpponentStaminaLossRange(test.Stage, test.Dan, test.Stamina,
                                                                           minimum, maximum));
        EXPECT_FLOAT_EQ(minimum, test.Minimum);
        EXPECT_FLOAT_EQ(maximum, test.Maximum);
        for (INT32 draw = 0; draw < 50; ++draw)
        {
            const REAL32 stamina =
                GAME_CHAMPIONSHIP_BRACKET::GetOpponentStamina(test.Stage, test.Dan, test.Stamina, randomizer);
            // In the rows with a Stamina of 0 the range has no width, and the strict bound below
            // could not hold.
            if (test.Minimum == test.Maximum)
                ASSERT_FLOAT_EQ(stamina, 100.0f - test.Minimum);
            else
            {
                ASSERT_LE(stamina, 100.0f - test.Minimum);
                ASSERT_GT(stamina, 100.0f - test.Maximum);
            }
        }
    }
    REAL32 minimum, maximum;
    // Stage 0 has no range: the answer is false and the opponent keeps his full 100.
    EXPECT_FALSE(GAME_CHAMPIONSHIP_BRACKET::GetOpponentStaminaLossRange(0, 3, 5, minimum, maximum));
    EXPECT_FLOAT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetOpponentStamina(0, 3, 5, randomizer), 100.0f);
    EXPECT_FLOAT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetPlayerStamina(30.0f, 50.0f), 80.0f);
    // 60 + 55 makes 115, which is held at 100.
    EXPECT_FLOAT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetPlayerStamina(60.0f, 55.0f), 100.0f);
}

// Outside 0 to 22 the dojo kind and the Dan are -1, but the first stage is 0, the same as for an
// ordinary competition, so it cannot tell whether a competition exists.
TEST(GameChampionshipBracket, CompetitionsGiveTheirDojoTheirOpponentsDanAndTheirFirstStage)
{
    struct CASE
    {
        INT32 Competition, DojoKind, Dan, FirstStage;
    } cases[] = {{0, 1, 1, 0},  {3, 1, 2, 0},   {5, 1, 2, 0},    {6, 2, 3, 0},   {10, 2, 4, 0}, {11, 3, 5, 0},
                 {14, 3, 6, 0}, {15, 3, 7, 0},  {16, 1, 2, 0},   {17, 2, 7, 0},  {19, 3, 7, 0}, {20, 0, 7, 8},
                 {21, 0, 7, 9}, {22, 0, 7, 10}, {23, -1, -1, 0}, {-1, -1, -1, 0}};
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Competition);
        EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetCompetitionDojoKind(test.Competition), test.DojoKind);
        EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetCompetitionOpponentDan(test.Competition), test.Dan);
        EXPECT_EQ(GAME_CHAMPIONSHIP_BRACKET::GetCompetitionFirstStage(test.Competition), test.FirstStage);
    }
}
