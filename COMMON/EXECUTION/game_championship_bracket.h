#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class MATH_RANDOMIZER;

// A championship's draw of opponents and its stage table, with the rules that follow from the
// stage: the round after a bout, the final place, the opponent's starting stamina.
class GAME_CHAMPIONSHIP_BRACKET
{
public:
    // Opponents a tournament draws.
    static constexpr INT32 OPPONENT_COUNT = 7;
    // Swaps that shuffle the draw.
    static constexpr INT32 SWAP_COUNT = 100;
    // Stage of the podium, of a finished tournament and of the first special single bout.
    static constexpr INT32 PODIUM_STAGE = 7;
    static constexpr INT32 OVER_STAGE = -1;
    static constexpr INT32 FIRST_SPECIAL_STAGE = 8;
    // Competitions played as special single bouts, and their opponent.
    static constexpr INT32 FIRST_SPECIAL_COMPETITION = 20;
    static constexpr INT32 SPECIAL_OPPONENT_INDEX = 8;
    // Competitions of a career.
    static constexpr INT32 COMPETITION_COUNT = 23;
    // Grade offset of the opponent's stamina for a Dan past the table (6 and 7).
    static constexpr REAL32 HIGH_DAN_GRADE_OFFSET = 0.0f;
    // Full stamina.
    static constexpr REAL32 FULL_STAMINA = 100.0f;

    // No opponent drawn yet.
    GAME_CHAMPIONSHIP_BRACKET();

    // Fills the order with the seven lowest indices other than the player's, swaps two random
    // positions 100 times and returns the first opponent; the next position becomes 1.
    INT32 Draw(INT32 player_judoka_index, MATH_RANDOMIZER &randomizer);
    // Returns the opponent at the next position and moves on; -1 once all seven are taken.
    INT32 TakeNextOpponent();
    // Returns the opponent at a position of the order.
    INT32 GetOpponentIndex(INT32 position) const { return OpponentIndexTable[position]; }
    // Returns the position of the next opponent to take.
    INT32 GetNextOpponentPosition() const { return NextOpponentPosition; }

    // Returns the player's judoka index for a menu selection: the selection minus 1, or a random
    // number in [1, 8) minus 1 for a selection of 0 or an unnamed profile judoka.
    static INT32 GetPlayerJudokaIndex(INT32 selection, bool it_is_unnamed_profile_judoka,
                                      MATH_RANDOMIZER &randomizer);
    // Returns the stage after a bout of a stage, or PODIUM_STAGE when the bout gives a place;
    // OVER_STAGE after the podium.
    static INT32 GetNextStage(INT32 stage, bool it_is_won);
    // Returns the final place a bout of a stage gives (1, 2, 3, 5, 7 or 9), or 0 when the
    // tournament goes on.
    static INT32 GetPlace(INT32 stage, bool it_is_won);
    // Returns the title label of a stage, or nullptr for the podium and the special stages.
    static const char *GetStageLabel(INT32 stage);
    // Gets the range [minimum, maximum) the opponent's lost stamina is drawn in for a stage, his
    // Dan and his stamina characteristic; false for stage 0, which starts at full stamina.
    static bool GetOpponentStaminaLossRange(INT32 stage, INT32 dan, INT32 stamina_characteristic,
                                            REAL32 &minimum, REAL32 &maximum);
    // Returns the opponent's starting stamina for a stage: 100 minus a draw in the loss range.
    static REAL32 GetOpponentStamina(INT32 stage, INT32 dan, INT32 stamina_characteristic,
                                     MATH_RANDOMIZER &randomizer);
    // Returns player one's starting stamina: the recovery plus the stamina carried, at most 100.
    static REAL32 GetPlayerStamina(REAL32 recovery, REAL32 carried_stamina);

    // Returns the dojo kind of a career competition (0 to 22), or -1 outside.
    static INT32 GetCompetitionDojoKind(INT32 competition_index);
    // Returns the Dan of a career competition's opponents, or -1 outside.
    static INT32 GetCompetitionOpponentDan(INT32 competition_index);
    // Returns the first stage of a career competition: 8, 9, 10 for 20, 21, 22, else 0.
    static INT32 GetCompetitionFirstStage(INT32 competition_index);

private:
    INT32 OpponentIndexTable[OPPONENT_COUNT];
    INT32 NextOpponentPosition;
};
