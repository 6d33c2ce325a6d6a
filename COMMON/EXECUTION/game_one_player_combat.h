#pragma once

#include "COMMON/EXECUTION/game_combat.h"

// A bout between the player and the computer: player two bows at once, player one with the
// hips button of pad 0.
class GAME_ONE_PLAYER_COMBAT : public GAME_COMBAT
{
public:
    // The reflection's instance.
    GAME_ONE_PLAYER_COMBAT() = default;
    // The bout in the dojo with the pair, the referee, the duration and the computer's level.
    GAME_ONE_PLAYER_COMBAT(GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee,
                           const PRIMITIVE_TIME &duration, INT32 ai_level);

    // The base update, then the pending score taken over.
    void Update(const PRIMITIVE_TIME &step) override;
    // Player two always; player one when pad 0's hips button was pressed this step.
    bool IsSalutePressed(INT32 player_index) override;

    // The computer's level.
    INT32 AILevel = 0;

    META_DECLARE_CLASS()
};
