#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"

// The career championship parameters, fixed data of the program: the computer opponent's
// strength in each round of the 23 career competitions, the competitions' levels, the
// experience multipliers by level and grade, and the grade points of a place.
class GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE
{
public:
    // The number of career competitions.
    static constexpr INT32 COMPETITION_COUNT = 23;
    // The number of rounds of the strength table.
    static constexpr INT32 ROUND_COUNT = 7;

    // The opponent's strength (0 to 3) in a round of a competition: rounds 0 to 6 from the
    // table (a round the competition lacks logs its error and gives 3), round 8 gives 2,
    // rounds 9 and 10 give 3, any other round logs its error and gives 2. A competition
    // outside 0 to 22 reports the check and gives 3.
    static INT32 GetAILevelOfChampionshipRound(INT32 competition_index, INT32 round_code);
};

// Returns the level of a competition: how many of the thresholds 3, 6, 7, 11 and 14 it reaches.
INT32 GetChampionshipLevel(INT32 competition_index);
// Returns the experience multiplier of a competition level (rows up to 3) and a grade (Dan 1, 2,
// 3, and 4 or more; a Dan below 1 reads as Dan 1).
REAL32 GetChampionshipExperienceMultiplier(INT32 level, INT32 dan);
// Returns the grade points of a place (1 gives 10, 2 gives 7, 3 gives 5, 4 and 5 give 3, 7 gives
// 1, 9 gives 0, any other place 0) less those of the previous place (0 for none), never below 0;
// 0 when the Dan is more than 2 above the competition's level.
INT32 GetChampionshipGradePoints(INT32 place, INT32 previous_place, INT32 competition_index, INT32 dan);
// Returns the translation of "COMPETITION_%02d" numbered from 1; the empty text, with the check
// reported, outside 0 to 22.
FOREIGN_TEXT GetCompetitionTitle(INT32 competition_index);
