#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat_player_action.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A sequence of pad actions shown in the lesson's sequence text as button glyphs, each entry
// pending or done; it ends once every entry is done.
class GAME_LESSON_STEP_SET : public GAME_LESSON_STEP
{
public:
    // An empty sequence.
    GAME_LESSON_STEP_SET();
    // The sequence of the letters, upper or lower case: A 1, C 2, B 3, U 7, D 8, R 9, L 10; any
    // other character is logged and skipped.
    explicit GAME_LESSON_STEP_SET(const PRIMITIVE_TEXT &text);
    // Empties the sequence and frees its storage.
    ~GAME_LESSON_STEP_SET() override;

    // Tells whether every entry is done: at once for an empty sequence.
    bool IsFinished() override;
    // Marks every entry pending and shows the sequence.
    void Start() override;
    // Hides the sequence.
    void Finish() override;
    // Marks done every entry whose action is 0 and shows the sequence again.
    void Update(const PRIMITIVE_TIME &step) override;

    // Returns the glyph of the action in the HUD's button font, shifted by 32 when done; 0 for
    // an action without glyph.
    static UINT16 GetGlyph(GAME_COMBAT_PLAYER_ACTION action, bool it_is_done);
    // Returns the sequence as glyphs, one per entry.
    FOREIGN_TEXT MakeSequenceText() const;

    // The actions, in order.
    PRIMITIVE_PLAIN_ARRAY_OF_<GAME_COMBAT_PLAYER_ACTION> ActionArray;
    // The done flag of each action.
    PRIMITIVE_PLAIN_ARRAY_OF_<bool> DoneFlagArray;

    META_DECLARE_CLASS()

private:
    // Gives the sequence text to the HUD's lesson sequence text.
    void ShowSequence() const;
};
