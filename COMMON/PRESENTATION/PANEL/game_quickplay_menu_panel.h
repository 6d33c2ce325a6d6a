#pragma once

#include "COMMON/PRESENTATION/PANEL/game_combat_mode_panel.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

class GAME_QUICKPLAY_COMBAT_SEQUENCE;

// Quick play's options: round count, round duration, dojo (the five, the temple locked until
// unlocked), difficulty, game speed and visual cues. A second player may also validate.
class GAME_QUICKPLAY_MENU_PANEL : public GAME_COMBAT_MODE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 3;

    // Its layout files and lines.
    GAME_QUICKPLAY_MENU_PANEL();

    INT32 GetFirstDojoIndex() const override { return 0; }
    INT32 GetDojoCount() const override { return 5; }
    bool IsDojoSelectable(INT32) const override { return true; }
    void StartCombatSequence() override;

    // Moves the round count index by the delta, wrapping over the two counts.
    void ChangeRoundCount(INT32 delta);
    // The quick play sequence of the screen's values and the chosen judokas, configured.
    COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> CreateSequence();

    INT32 GetRoundCountIndex() const { return RoundCountIndex; }
    bool IsSecondPlayerActive() const { return SecondPlayerIsActive; }
    // The rounds of a round-count index.
    static INT32 GetRoundCount(INT32 round_count_index);

    META_DECLARE_CLASS()

protected:
    bool ChangeOwnOption(OPTION option, INT32 delta) override;
    bool ShowOwnOption(OPTION option, DISPLAY_LIST_BOX &list, INT32 line_index) override;
    void ReadOwnSettings(GAME_MENU_SEQUENCE &menu_sequence) override;
    void KeepOwnSettings(GAME_MENU_SEQUENCE &menu_sequence) override;
    // The second pad validates for a second player.
    bool UpdateOtherJoypads() override;

private:
    INT32 RoundCountIndex = 1;
    bool SecondPlayerIsActive = false;
};
