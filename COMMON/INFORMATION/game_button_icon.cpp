/*
 * Translates between action codes, cue letters and icons for button prompts. SetButtonIconLayout
 * rewrites a shared icon table, which GetButtonIcon reads and GetCueLetterAction consults for the
 * attack letters, so their results change with the layout. Glyph requests go through a replaceable
 * function pointer that starts out at the cue letters.
 */
#include "COMMON/INFORMATION/game_button_icon.h"

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
INT32 ButtonIconTable[BUTTON_ICON_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// The cue letter of each action code.
const char CUE_LETTER_TABLE[] = "NACBbxaUDRLudrl";

FOREIGN_TEXT GetCueLetterGlyph(INT32 action_code)
{
    FOREIGN_TEXT glyph;
    // Codes outside the table leave the text empty; code 2 gives "C".
    if (action_code >= 0 && action_code < BUTTON_ICON_COUNT)
        glyph.AppendCharacter(UINT16(CUE_LETTER_TABLE[action_code]));
    return glyph;
}

ACTION_GLYPH_FUNCTION ActionGlyphFunction = GetCueLetterGlyph;
} // namespace

void SetButtonIconLayout(bool it_is_console_layout)
{
    for (INT32 index = 0; index < BUTTON_ICON_COUNT; ++index)
        ButtonIconTable[index] = index;
    if (it_is_console_layout)
    {
        ButtonIconTable[1] = 4;
        ButtonIconTable[2] = 6;
        ButtonIconTable[3] = 5;
    }
}

INT32 GetButtonIcon(INT32 index)
{
    VALIDATE(index >= 0 && index < BUTTON_ICON_COUNT);
    return index >= 0 && index < BUTTON_ICON_COUNT ? ButtonIconTable[index] : 0;
}

INT32 GetCueLetterAction(char letter)
{
    // Only A, B and C ignore case and go through the table: B gives 3 in the plain layout and 5 in
    // the console layout.
    switch (letter)
    {
    case 'A':
    case 'a':
        return GetButtonIcon(1);
    case 'B':
    case 'b':
        return GetButtonIcon(3);
    case 'C':
    case 'c':
        return GetButtonIcon(2);
    case 'U':
        return 7;
    case 'D':
        return 8;
    case 'R':
        return 9;
    case 'L':
        return 10;
    case 'u':
        return 11;
    case 'd':
        return 12;
    case 'r':
        return 13;
    case 'l':
        return 14;
    default:
        return 0;
    }
}

FOREIGN_TEXT GetActionGlyph(INT32 action_code)
{
    return ActionGlyphFunction(action_code);
}

ACTION_GLYPH_FUNCTION SetActionGlyphFunction(ACTION_GLYPH_FUNCTION function)
{
    const ACTION_GLYPH_FUNCTION replaced = ActionGlyphFunction;
    // Null is never stored, so GetActionGlyph can call the pointer without a test.
    ActionGlyphFunction = function != nullptr ? function : GetCueLetterGlyph;
    return replaced;
}
