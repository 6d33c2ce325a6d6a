#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The presentation's button-icon table: 15 entries, one per action code, each the icon shown
// for that action. Entries 1, 2 and 3 are the three configured attack buttons.

// The number of entries.
constexpr INT32 BUTTON_ICON_COUNT = 15;

// Fills the table: entry 0 gets 0, entries 4 to 14 their own index, entries 1, 2 and 3 the
// values 4, 6 and 5 with the console pad's layout, or 1, 2 and 3 without.
void SetButtonIconLayout(bool it_is_console_layout);
// Returns the entry of the index; 0, with the check reported, outside the table.
INT32 GetButtonIcon(INT32 index);

class FOREIGN_TEXT;

// Returns the action code of a cue letter: "A"/"a", "B"/"b", "C"/"c" give entries 1, 3 and 2
// of the table; "U" 7, "D" 8, "R" 9, "L" 10, "u" 11, "d" 12, "r" 13, "l" 14; any other 0.
INT32 GetCueLetterAction(char letter);
// The glyph text of an action code.
typedef FOREIGN_TEXT (*ACTION_GLYPH_FUNCTION)(INT32 action_code);
// Returns the glyph text of an action code. Until the button font exists it is the code's
// cue letter ("A", "C", "B" for the three attack buttons, "b", "x", "a" for codes 4 to 6).
FOREIGN_TEXT GetActionGlyph(INT32 action_code);
// Replaces the glyph function (null puts the cue letters back); returns the one replaced.
ACTION_GLYPH_FUNCTION SetActionGlyphFunction(ACTION_GLYPH_FUNCTION function);
