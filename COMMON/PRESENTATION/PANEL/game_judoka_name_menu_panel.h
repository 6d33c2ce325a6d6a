#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"

// The naming of a new career judoka: seven letter columns of four letters each, walked with the
// pad's directions (wrapping), validate types the letter under the cursor, MenuY removes the last
// one, MenuX gives the name to the career judoka and opens the championship selection. Back
// returns to the presentation, the judoka's name untouched.
class GAME_JUDOKA_NAME_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_JudokaName;
    // The letter columns, numbered 1 to 7, and their rows.
    static constexpr INT32 COLUMN_COUNT = 7;
    static constexpr INT32 ROW_COUNT = 4;
    // The longest name.
    static constexpr INT32 MAXIMUM_NAME_LENGTH = 9;

    // Its layout files.
    GAME_JUDOKA_NAME_MENU_PANEL();

    // The base Load, the second pad left unread; the columns filled with their letters and a
    // blank line, the cursor shown, and the career judoka's picture.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step, then player one's cursor moves, letters typed or removed, back and accept;
    // the cursor drawn.
    void Update() override;

    // The letter at the column (1 to 7) and row (0 to 3); a space outside the grid.
    static UINT16 GetLetter(INT32 column, INT32 row);

    INT32 GetCursorColumn() const { return CursorColumn; }
    INT32 GetCursorRow() const { return CursorRow; }
    const FOREIGN_TEXT &GetEnteredName() const { return EnteredName; }

    META_DECLARE_CLASS()

private:
    // Writes the name typed so far.
    void ShowName() const;
    // Selects the row in the cursor's column, the blank line in the others.
    void ShowCursor() const;
    // Reads player one's pad; false when the frame ends on a screen request.
    bool ReadCommands(GAME_JOYPAD &joypad);

    INT32 CursorColumn = 1;
    INT32 CursorRow = 0;
    FOREIGN_TEXT EnteredName;
};
