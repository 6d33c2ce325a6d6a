#pragma once

#include "COMMON/EXECUTION/game_combat.h"

// A bout between two players, each on the pad of his index: each bows with the hips button of
// his own pad, and a validate press on either pad skips.
class GAME_TWO_PLAYER_COMBAT : public GAME_COMBAT
{
public:
    // The reflection's instance.
    GAME_TWO_PLAYER_COMBAT() = default;
    // The bout in the dojo with the pair, the referee and the duration.
    GAME_TWO_PLAYER_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                           GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee, const PRIMITIVE_TIME &duration);

    // The base start, then a player controller for each player on the pad of his index.
    void Start() override;
    // The base update, then the pending score taken over.
    void Update(const PRIMITIVE_TIME &step) override;
    // The player's own pad's hips button pressed this step.
    bool IsSalutePressed(INT32 player_index) override;
    // The validate button pressed this step on pad 0 or pad 1 while the controllers run.
    bool IsSkipPressed() override;

    META_DECLARE_CLASS()
};
