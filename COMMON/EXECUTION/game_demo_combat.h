#pragma once

#include "COMMON/EXECUTION/game_combat.h"

// A self-running demonstration bout between two computer opponents: untimed, the HUD's
// demonstration banner shown and its round texts hidden; both fighters bow at once and nothing
// skips.
class GAME_DEMO_COMBAT : public GAME_COMBAT
{
public:
    // The reflection's instance.
    GAME_DEMO_COMBAT() = default;
    // The bout in the dojo with the pair, the referee, the duration and the computer's level.
    GAME_DEMO_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                     GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee, const PRIMITIVE_TIME &duration,
                     INT32 ai_level);

    // Untimed, the base start, the banner shown, the round texts hidden, then the controllers.
    void Start() override;
    // The pair's stamina step, the base update, both controllers' extra update, then the
    // pending score taken over.
    void Update(const PRIMITIVE_TIME &step) override;
    // Always.
    bool IsSalutePressed(INT32 player_index) override { return true; }
    // Never.
    bool IsSkipPressed() override { return false; }
    // A computer controller of the level for each player, its profile that of his judoka index.
    virtual void CreateControllers(INT32 level, const INT32 judoka_indices[2]);

    // The computer's level.
    INT32 AILevel = 0;

    META_DECLARE_CLASS()
};
