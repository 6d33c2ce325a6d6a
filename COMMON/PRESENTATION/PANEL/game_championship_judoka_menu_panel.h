#pragma once

#include "COMMON/PRESENTATION/PANEL/game_player_panel.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

// The judoka selection of the championship: player one's judoka, then the championship
// options; back leads to the main menu. A profile judoka is loaded with MenuX.
class GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL : public GAME_PLAYER_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 4;

    // Its layout files.
    GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL();

    // The board, player one's marker, name and statistics, and the profile judokas' portraits.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then the first pad's choice, back, validate and profile load.
    void Update() override;
    // Takes player one's judoka.
    void OnLoaded() override;
    // Unless back: player one's judoka and the return screen are kept.
    void OnClosing() override;
    // Player one's glow blinks on his portrait.
    void AnimateGlows() override;

    META_DECLARE_CLASS()

private:
    // Player one's marker, name, statistics and load hint.
    void RefreshSelection();
    // Shows player one's glow at its blink's value.
    void ShowGlows();

    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> ProfileJudokas[2];
    bool BackRequested = false;
};
