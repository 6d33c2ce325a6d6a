/*
 * Answers questions about career competitions from constant tables: opponent strength, level,
 * experience multiplier, grade points and title. The functions keep no state and need no order of
 * calls; GetChampionshipGradePoints builds on GetChampionshipLevel to compare a Dan with the
 * competition. Competition indexes start at 0, Dan and place numbers at 1.
 */
#include "COMMON/INFORMATION/game_career_championship_parameter_table.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
typedef GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE TABLE;

// The opponent's strength code (1 to 4, -1 for a missing round) per competition and round.
const INT32 StrengthTable[TABLE::COMPETITION_COUNT][TABLE::ROUND_COUNT] = {
    {1, 1, 1, 1, 1, 1, 2},       {1, 1, 1, 1, 1, 1, 2},      {1, 1, 1, 2, 1, 1, 2},
    {1, 1, 1, 2, 2, 2, 2},       {1, 1, 1, 2, 2, 2, 2},      {1, 2, 2, 2, 2, 2, 3},
    {1, 2, 3, 3, 2, 3, 3},       {1, 2, 3, 3, 3, 3, 3},      {1, 2, 3, 3, 3, 3, 3},
    {1, 2, 3, 3, 3, 3, 3},       {2, 2, 3, 3, 3, 3, 3},      {2, 3, 3, 3, 3, 3, 4},
    {2, 3, 3, 3, 3, 4, 4},       {3, 3, 3, 3, 3, 4, 4},      {3, 3, 4, 4, 4, 4, 4},
    {3, 4, 4, 4, 4, 4, 4},       {1, 1, 2, 2, 2, 2, 2},      {1, 2, 2, 2, 3, 3, 3},
    {2, 2, 3, 3, 3, 3, 4},       {4, 4, 4, 4, 4, 4, 4},      {3, -1, -1, -1, -1, -1, -1},
    {3, -1, -1, -1, -1, -1, -1}, {4, -1, -1, -1, -1, -1, -1}};

// Must stay in ascending order, because GetChampionshipLevel stops at the first threshold above
// the index.
const INT32 LevelThresholdTable[] = {3, 6, 7, 11, 14};

// The experience multipliers by level (rows, up to 3) and Dan (columns: 1, 2, 3, 4 or more).
const REAL32 ExperienceMultiplierTable[4][4] = {
    {1.0f, 0.4f, 0.15f, 0.0f}, {1.0f, 1.0f, 0.4f, 0.05f}, {1.0f, 1.0f, 1.0f, 0.1f}, {1.0f, 1.0f, 1.0f, 1.0f}};

// The grade points by row of a place.
const INT32 PlacePointTable[] = {10, 7, 5, 3, 1, 0, -1};

constexpr INT32 PLACE_POINT_ROW_COUNT = INT32(sizeof(PlacePointTable) / sizeof(PlacePointTable[0]));

bool IsCompetitionIndex(INT32 competition_index)
{
    return competition_index >= 0 && competition_index < TABLE::COMPETITION_COUNT;
}

// The strength of a table code.
INT32 ConvertIntegerToStrength(INT32 code)
{
    // Codes 1 to 4 become strengths 0 to 3; the -1 of a missing round falls through to the log
    // line and gives 3.
    if (code >= 1 && code <= 4)
        return code - 1;
    LogText("Error in GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE, function LOCAL_ConvertIntegerToStrength\n ");
    return 3;
}

// The grade points of a place; 0 for a place without an entry.
INT32 GetPlacePoints(INT32 place)
{
    // Place 5 shares row 3 with place 4, while 7 and 9 move to rows 4 and 5. Other places use
    // place - 1, so place 6 reads row 5 and place 8 falls outside the table.
    const INT32 row = place == 5 ? 3 : (place == 7 ? 4 : (place == 9 ? 5 : place - 1));
    return row >= 0 && row < PLACE_POINT_ROW_COUNT ? PlacePointTable[row] : 0;
}
} // namespace

INT32 GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE::GetAILevelOfChampionshipRound(INT32 competition_index,
                                                                              INT32 round_code)
{
    if (round_code >= 0 && round_code < ROUND_COUNT)
    {
        // The competition is checked only on this path, as round codes 8 to 10 do not read the
        // table.
        VALIDATE(IsCompetitionIndex(competition_index));
        if (!IsCompetitionIndex(competition_index))
            return 3;
        return ConvertIntegerToStrength(StrengthTable[competition_index][round_code]);
    }
    if (round_code == 8)
        return 2;
    if (round_code == 9 || round_code == 10)
        return 3;
    LogText("Error in GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE::GetAILevelOfChampionshipRound\n ");
    return 2;
}

INT32 GetChampionshipLevel(INT32 competition_index)
{
    VALIDATE(IsCompetitionIndex(competition_index));
    INT32 level = 0;
    for (INT32 threshold : LevelThresholdTable)
    {
        // Index 7 passes 3, 6 and 7 and stops at 11, which gives level 3.
        if (threshold > competition_index)
            break;
        ++level;
    }
    return level;
}

REAL32 GetChampionshipExperienceMultiplier(INT32 level, INT32 dan)
{
    VALIDATE(level >= 0);
    // Both indexes are clamped to the table: level 5 with Dan 3 reads row 3, column 2.
    const INT32 row = level < 0 ? 0 : (level > 3 ? 3 : level);
    const INT32 column = dan < 1 ? 0 : (dan > 4 ? 3 : dan - 1);
    return ExperienceMultiplierTable[row][column];
}

INT32 GetChampionshipGradePoints(INT32 place, INT32 previous_place, INT32 competition_index, INT32 dan)
{
    // The 64-bit subtraction cannot overflow on an extreme Dan. Competition 4 has level 1, so Dan
    // 3 still earns points and Dan 4 earns none.
    if (INT64(dan) - GetChampionshipLevel(competition_index) > 2)
        return 0;
    INT32 points = GetPlacePoints(place);
    if (previous_place != 0)
        points -= GetPlacePoints(previous_place);
    // Rising from place 3 to place 1 earns 10 - 5 = 5; the reverse gives -5 and is cut to 0.
    return points < 0 ? 0 : points;
}

FOREIGN_TEXT GetCompetitionTitle(INT32 competition_index)
{
    VALIDATE(IsCompetitionIndex(competition_index));
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (!IsCompetitionIndex(competition_index) || system == nullptr)
        return FOREIGN_TEXT();
    PRIMITIVE_TEXT label;
    label.Format("COMPETITION_%02d", competition_index + 1);
    return system->GetTranslation(PRIMITIVE_NAME(label));
}
