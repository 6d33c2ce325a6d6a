#pragma once

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/EXECUTION/game_mode_services.h"

// The explained turn-based bout: judokas 1 and 8 in the traditional dojo, five minutes, the
// visual cues on and the game speed at index 1 until it ends; its explanation manager, made by
// the screen, watches the bout and explains it.
class GAME_TURN_BASED_COMBAT_SEQUENCE : public GAME_COMBAT_SEQUENCE
{
public:
    // Dojo "traditional", judokas 1 and 8, AI level 2, kind 0.
    GAME_TURN_BASED_COMBAT_SEQUENCE();

    // Builds the arena and the bout, saves and sets the cue and speed options, attaches the
    // explanation manager to the bout, scoring level 2.
    void StartInLevel(GAME_LEVEL &level) override;
    // The manager's step, then the base update.
    void Update(const PRIMITIVE_TIME &step, GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence) override;
    // Detaches the manager, the base end, then restores the cue and speed options.
    void EndInLevel(GAME_LEVEL &level) override;
    // Once the winner is shown, the HUD tells the player for RESULT_TIME whether he won
    // ("MatchYouWin", else "MatchYouLoose"), as quick play does.
    void OnCombatEnded() override;
    // The seconds the result is shown.
    static constexpr REAL32 RESULT_TIME = 5.0f;
    // Returns the explanation manager, null outside the bout.
    GAME_MODE_SERVICES::TURN_BASED_MANAGER *GetTurnBasedManager() const { return TurnBasedManager.Get(); }

    META_DECLARE_CLASS()

protected:
    INT32 GetFinishedPanel() const override { return GAME_MENU_PANEL_INDEX_Tutorial; }

private:
    COUNTED_REF_TO_<GAME_MODE_SERVICES::TURN_BASED_MANAGER> TurnBasedManager;
    bool ItDisplayedVisualCues;
    INT32 SavedSpeedIndex;
};
