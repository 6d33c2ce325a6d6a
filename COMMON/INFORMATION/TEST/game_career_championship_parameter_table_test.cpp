/*
 * Checks the fixed championship rules: the opponents' strength by competition and round, the level
 * of a competition, the experience multiplier and the grade points. The functions are called
 * without an object, so the tests are tables of arguments and expected answers. Diagnostics are
 * captured as well, because a bad argument still gets a usable answer and only the log or an abort
 * report tells it apart.
 */
#include "COMMON/INFORMATION/game_career_championship_parameter_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

namespace
{
typedef GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE TABLE;
} // namespace

TEST(GameCareerChampionshipParameterTable, RoundsGiveTheOpponentsStrength)
{
    struct CASE
    {
        INT32 Competition, Round, Strength;
        const char *Log;
    } cases[] = {
        {0, 6, 1, ""},
        {19, 0, 3, ""},
        {0, 0, 0, ""},
        {6, 2, 2, ""},
        {15, 1, 3, ""},
        {22, 0, 3, ""},
        {20, 1, 3,
         "Error in GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE, function LOCAL_ConvertIntegerToStrength\n |"},
        {5, 8, 2, ""},
        {5, 9, 3, ""},
        {5, 10, 3, ""},
        {5, 7, 2, "Error in GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE::GetAILevelOfChampionshipRound\n |"},
        {5, -1, 2, "Error in GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE::GetAILevelOfChampionshipRound\n |"},
    };
    for (const CASE &test_case : cases)
    {
        // Made anew for each case, so that the joined log holds the texts of that case alone; an
        // empty Log means that nothing may be logged.
        TEST_DIAGNOSTICS diagnostics;
        EXPECT_EQ(TABLE::GetAILevelOfChampionshipRound(test_case.Competition, test_case.Round),
                  test_case.Strength)
            << test_case.Competition << ", " << test_case.Round;
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|"), test_case.Log);
    }
    // Competitions run from 0 to 22. One outside that range answers 3 and raises an abort report,
    // whereas a bad round of a valid competition only logs.
    TEST_DIAGNOSTICS diagnostics;
    EXPECT_EQ(TABLE::GetAILevelOfChampionshipRound(23, 0), 3);
    EXPECT_EQ(TABLE::GetAILevelOfChampionshipRound(-1, 6), 3);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|").size() > 0, true);
}

TEST(GameCareerChampionshipParameterTable, LevelsAndExperienceMultipliers)
{
    // One level for each competition, 23 in all; the loop indexes this array up to
    // COMPETITION_COUNT, so the two must grow together.
    const INT32 levels[] = {0, 0, 0, 1, 1, 1, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    for (INT32 competition = 0; competition < TABLE::COMPETITION_COUNT; ++competition)
        EXPECT_EQ(GetChampionshipLevel(competition), levels[competition]) << competition;
    // At level 0 the multiplier falls as the Dan rises: 1.0 at Dan 1, 0.4 at 2, 0.15 at 3 and 0.0
    // at 4. A higher level moves the fall to later Dans, as level 1 still gives 0.4 at Dan 3.
    struct CASE
    {
        INT32 Level, Dan;
        REAL32 Multiplier;
    } cases[] = {{0, 3, 0.15f}, {5, 9, 1.0f}, {0, 1, 1.0f}, {0, 4, 0.0f}, {1, 4, 0.05f},
                 {2, 5, 0.1f},  {1, 3, 0.4f}, {0, 2, 0.4f}, {2, 0, 1.0f}};
    for (const CASE &test_case : cases)
        EXPECT_EQ(GetChampionshipExperienceMultiplier(test_case.Level, test_case.Dan), test_case.Multiplier)
            << test_case.Level << ", " << test_case.Dan;
}

TEST(GameCareerChampionshipParameterTable, GradePointsAreThePlacesLessThePreviousPlaces)
{
    // Place 2 is worth 7 points and place 3 is worth 5, so 2 after 3 gives 7 - 5 = 2. The reverse
    // gives 0 and not -2, as points are not taken away. The Dan can also rule points out: winning
    // competition 2 gives 10 at Dan 2 but 0 at Dan 3.
    struct CASE
    {
        INT32 Place, PreviousPlace, Competition, Dan, Points;
    } cases[] = {
        {1, 0, 0, 1, 10},
        {2, 0, 0, 1, 7},
        {3, 0, 0, 1, 5},
        {4, 0, 0, 1, 3},
        {5, 0, 0, 1, 3},
        {7, 0, 0, 1, 1},
        {9, 0, 0, 1, 0},
        {2, 3, 0, 1, 2},
        {3, 2, 0, 1, 0},
        {1, 1, 0, 1, 0},
        {1, 0, 2, 5, 0},
        {1, 0, 2, 3, 0},
        {1, 0, 2, 2, 10},
        {1, 0, 14, 7, 10},
        // Places without an entry give 0.
        {8, 0, 0, 1, 0},
        {0, 0, 0, 1, 0},
        {-3, 0, 0, 1, 0},
        {12, 0, 0, 1, 0},
        {1, 8, 0, 1, 10},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(GetChampionshipGradePoints(test_case.Place, test_case.PreviousPlace, test_case.Competition,
                                             test_case.Dan),
                  test_case.Points)
            << test_case.Place << " after " << test_case.PreviousPlace << ", Dan " << test_case.Dan;
}
