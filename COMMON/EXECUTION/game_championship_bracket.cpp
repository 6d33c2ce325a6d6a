/*
 * Holds the tournament's rules as tables and small functions, plus the one piece of state, the
 * shuffled order of opponents. Draw fills that order and hands out its first entry;
 * TakeNextOpponent then walks through the rest, so no opponent comes twice in a draw. The other
 * functions are static and depend only on their arguments and, for random results, the randomizer.
 * After a bout, GetPlace and GetNextStage read the same table row, which keeps place and path in
 * agreement.
 */
#include "COMMON/EXECUTION/game_championship_bracket.h"

#include "KERNEL/COMMON/MATH/math_randomizer.h"

#include <algorithm>
#include <iterator>

namespace
{
// One row per played stage: where a win and a loss lead, and the place each gives. Beside a place
// other than 0 the stage is not followed, because GetNextStage looks at the place first.
struct STAGE
{
    const char *Label;
    INT32 WonStage;
    INT32 LostStage;
    INT32 WonPlace;
    INT32 LostPlace;
};

// Stages 0 to 6; a place of 0 goes on to the stage beside it.
const STAGE StageTable[7] = {{"First Round", 1, 4, 0, 0},      {"Quarter Final", 2, 5, 0, 0},
                             {"Semifinal", 3, 6, 0, 0},        {"Final", 0, 0, 1, 2},
                             {"Rep: First Round", 5, 0, 0, 9}, {"Rep: Second Round", 6, 0, 0, 7},
                             {"Rep: Final", 0, 0, 3, 5}};

const INT32 CompetitionDojoKindTable[24] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3,
                                            3, 3, 3, 3, 1, 2, 2, 3, 0, 0, 0, 0};

// Indexed by competition. The grades do not rise steadily: competition 15 has 7 and competition 16
// has 2.
const INT32 CompetitionOpponentDanTable[23] = {1, 1, 1, 2, 2, 2, 3, 4, 4, 4, 4, 5,
                                               5, 5, 6, 7, 2, 7, 7, 7, 7, 7, 7};

// Indexed by Dan and taken off a base loss of 20, so a larger offset means a fresher opponent: Dan
// 5 loses at least 12 in stage 1.
const REAL32 GradeOffsetTable[6] = {0.0f, 0.0f, 2.0f, 4.0f, 6.0f, 8.0f};

bool IsPlayedStage(INT32 stage)
{
    return stage >= 0 && stage < 7;
}
} // namespace

GAME_CHAMPIONSHIP_BRACKET::GAME_CHAMPIONSHIP_BRACKET() : OpponentIndexTable{}, NextOpponentPosition(0)
{
    std::fill(std::begin(OpponentIndexTable), std::end(OpponentIndexTable), -1);
}

INT32 GAME_CHAMPIONSHIP_BRACKET::Draw(INT32 player_judoka_index, MATH_RANDOMIZER &randomizer)
{
    // The loop ends when seven places are filled, whatever the player's index. Player 3 gives 0,
    // 1, 2, 4, 5, 6, 7; player 7 gives 0 to 6.
    INT32 position = 0;
    for (INT32 judoka_index = 0; position < OPPONENT_COUNT; ++judoka_index)
        if (judoka_index != player_judoka_index)
            OpponentIndexTable[position++] = judoka_index;
    for (INT32 swap_index = 0; swap_index < SWAP_COUNT; ++swap_index)
    {
        // The upper bound is excluded, so positions stay within 0 to 6. Drawing the same position
        // twice changes nothing.
        const INT32 first = randomizer.GetRandomInteger(0, OPPONENT_COUNT);
        const INT32 second = randomizer.GetRandomInteger(0, OPPONENT_COUNT);
        std::swap(OpponentIndexTable[first], OpponentIndexTable[second]);
    }
    NextOpponentPosition = 1;
    return OpponentIndexTable[0];
}

INT32 GAME_CHAMPIONSHIP_BRACKET::TakeNextOpponent()
{
    // Position 0 means that nothing has been drawn yet, so this also returns -1 before Draw.
    if (NextOpponentPosition <= 0 || NextOpponentPosition >= OPPONENT_COUNT)
        return -1;
    return OpponentIndexTable[NextOpponentPosition++];
}

INT32 GAME_CHAMPIONSHIP_BRACKET::GetPlayerJudokaIndex(INT32 selection, bool it_is_unnamed_profile_judoka,
                                                      MATH_RANDOMIZER &randomizer)
{
    // Gives 1 to 7, so a random player gets an index from 0 to 6.
    if (selection == 0 || it_is_unnamed_profile_judoka)
        selection = randomizer.GetRandomInteger(1, 8);
    return selection - 1;
}

INT32 GAME_CHAMPIONSHIP_BRACKET::GetNextStage(INT32 stage, bool it_is_won)
{
    if (IsPlayedStage(stage))
    {
        const STAGE &entry = StageTable[stage];
        return GetPlace(stage, it_is_won) != 0 ? PODIUM_STAGE
                                               : (it_is_won ? entry.WonStage : entry.LostStage);
    }
    // Special bouts end on the podium whether won or lost, although GetPlace returns 0 for them;
    // the caller chooses the place.
    if (stage >= FIRST_SPECIAL_STAGE && stage < FIRST_SPECIAL_STAGE + 3)
        return PODIUM_STAGE;
    return OVER_STAGE;
}

INT32 GAME_CHAMPIONSHIP_BRACKET::GetPlace(INT32 stage, bool it_is_won)
{
    if (!IsPlayedStage(stage))
        return 0;
    return it_is_won ? StageTable[stage].WonPlace : StageTable[stage].LostPlace;
}

const char *GAME_CHAMPIONSHIP_BRACKET::GetStageLabel(INT32 stage)
{
    return IsPlayedStage(stage) ? StageTable[stage].Label : nullptr;
}

// Works out the loss as a base from stage and Dan, widened by the stamina characteristic. Stage 2,
// Dan 3, characteristic 4: minimum (20 - 4) * 1.5 = 24, maximum 24 + 4 * 7 = 52. On false the
// outputs are not written.
bool GAME_CHAMPIONSHIP_BRACKET::GetOpponentStaminaLossRange(INT32 stage, INT32 dan,
                                                            INT32 stamina_characteristic, REAL32 &minimum,
                                                            REAL32 &maximum)
{
    REAL32 factor, characteristic_factor;
    switch (stage)
    {
    case 1:
    case 4:
    case 8:
    case 9:
    case 10:
        factor = 1.0f;
        characteristic_factor = 3.0f;
        break;
    case 2:
    case 5:
        factor = 1.5f;
        characteristic_factor = 7.0f;
        break;
    case 3:
    case 6:
        factor = 2.1f;
        characteristic_factor = 10.0f;
        break;
    default:
        return false;
    }
    REAL32 grade_offset = HIGH_DAN_GRADE_OFFSET;
    // Special stages ignore the Dan: their minimum is 20 - 7 = 13.
    if (stage >= FIRST_SPECIAL_STAGE)
        grade_offset = 7.0f;
    else if (dan >= 0 && dan < 6)
        grade_offset = GradeOffsetTable[dan];
    minimum = (20.0f - grade_offset) * factor;
    maximum = minimum + static_cast<REAL32>(stamina_characteristic) * characteristic_factor;
    return true;
}

REAL32 GAME_CHAMPIONSHIP_BRACKET::GetOpponentStamina(INT32 stage, INT32 dan, INT32 stamina_characteristic,
                                                     MATH_RANDOMIZER &randomizer)
{
    REAL32 minimum, maximum;
    if (!GetOpponentStaminaLossRange(stage, dan, stamina_characteristic, minimum, maximum))
        return FULL_STAMINA;
    // A characteristic of 0 leaves an empty range, so nothing is drawn: stage 3 with Dan 0 loses
    // exactly 42 and starts at 58.
    if (minimum == maximum)
        return FULL_STAMINA - minimum;
    REAL32 loss = randomizer.GetRandomRealInRange(minimum, maximum);
    // The range is open at its top.
    if (loss >= maximum)
        loss = minimum;
    return FULL_STAMINA - loss;
}

REAL32 GAME_CHAMPIONSHIP_BRACKET::GetPlayerStamina(REAL32 recovery, REAL32 carried_stamina)
{
    return std::min(FULL_STAMINA, recovery + carried_stamina);
}

INT32 GAME_CHAMPIONSHIP_BRACKET::GetCompetitionDojoKind(INT32 competition_index)
{
    if (competition_index < 0 || competition_index >= COMPETITION_COUNT)
        return -1;
    return CompetitionDojoKindTable[competition_index];
}

INT32 GAME_CHAMPIONSHIP_BRACKET::GetCompetitionOpponentDan(INT32 competition_index)
{
    if (competition_index < 0 || competition_index >= COMPETITION_COUNT)
        return -1;
    return CompetitionOpponentDanTable[competition_index];
}

INT32 GAME_CHAMPIONSHIP_BRACKET::GetCompetitionFirstStage(INT32 competition_index)
{
    // Competition 21 gives 8 + 21 - 20 = 9. An index out of range gives 0 here, not -1.
    if (competition_index >= FIRST_SPECIAL_COMPETITION && competition_index < COMPETITION_COUNT)
        return FIRST_SPECIAL_STAGE + competition_index - FIRST_SPECIAL_COMPETITION;
    return 0;
}
