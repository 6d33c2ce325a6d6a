#pragma once

#include "COMMON/EXECUTION/game_combat.h"

// A bout between the player and the computer: player one on pad 0, player two a computer
// opponent of the bout's level; player two bows at once, player one with the hips button of
// pad 0.
class GAME_ONE_PLAYER_COMBAT : public GAME_COMBAT
{
public:
    // The reflection's instance.
    GAME_ONE_PLAYER_COMBAT() = default;
    // The bout in the dojo with the pair, the referee, the duration and the computer's level.
    GAME_ONE_PLAYER_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                           GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee, const PRIMITIVE_TIME &duration,
                           INT32 ai_level);

    // The base start, then the controllers.
    void Start() override;
    // The base reset, then player two's computer controller waits again.
    void ResetForNewBout() override;
    // The base update, then the pending score taken over.
    void Update(const PRIMITIVE_TIME &step) override;
    // For player index 1, the flag makes player two's computer controller passive.
    void OnModeEvent(INT32 player_index, bool flag) override;
    // Player two always; player one when pad 0's hips button was pressed this step.
    bool IsSalutePressed(INT32 player_index) override;
    // Player one's controller on pad 0 and player two's computer controller of the level, its
    // profile that of player two's judoka index.
    virtual void CreateControllers(INT32 level, const INT32 judoka_indices[2]);

    // The computer's level.
    INT32 AILevel = 0;

    META_DECLARE_CLASS()
};
