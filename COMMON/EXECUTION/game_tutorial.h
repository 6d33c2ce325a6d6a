#pragma once

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"

// Lessons and technique tutorials: judokas 1 and 8 in the traditional dojo, no referee, an
// unlimited bout, the visual cues on and the game speed at index 3 until it ends.
class GAME_TUTORIAL : public GAME_COMBAT_SEQUENCE
{
public:
    // No lesson nor technique.
    static constexpr INT32 NONE = INT32(0x80000000u);

    // Dojo "traditional", judokas 1 and 8, AI level 0, kind 3, no technique.
    GAME_TUTORIAL();

    // Kind 2 with a lesson index, or kind 3 or 4 with a training technique number.
    void Configure(INT32 combat_kind, INT32 number);
    // Builds the arena without referee and the bout: kind 2 starts the lesson, kinds 3 and 4
    // the technique training (as defender for kind 4); saves and sets the cue and speed
    // options, scoring level 1.
    void StartInLevel(GAME_LEVEL &level) override;
    // The base end, then restores the cue and speed options.
    void EndInLevel(GAME_LEVEL &level) override;
    // Returns the lesson index or the training technique, NONE when unset.
    INT32 GetNumber() const { return Number; }

    META_DECLARE_CLASS()

protected:
    bool IsLessonMode() const override { return CombatKind == 2; }
    INT32 GetFinishedPanel() const override { return GAME_MENU_PANEL_INDEX_Tutorial; }

private:
    INT32 Number;
    bool ItDisplayedVisualCues;
    INT32 SavedSpeedIndex;
};
