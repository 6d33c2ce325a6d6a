#include "COMMON/INFORMATION/game_button_code.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
INT32 ButtonCodeTable[BUTTON_CODE_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// The glyph of each code in the button font; 0 where the glyph is a label's translation.
const UINT16 GLYPH_TABLE[BUTTON_CODE_COUNT] = {0,      0x0268, 0x0266, 0x0262, 0,      0,      0,     0x0175,
                                               0x0164, 0x0172, 0x016C, 0x0195, 0x0184, 0x0192, 0x018C};
// The labels of the console pad's names, codes 4 to 6.
const char *const CONSOLE_LABEL_TABLE[3] = {"button_b", "button_x", "button_a"};
} // namespace

void InitializeButtonCodeTable(bool it_uses_ps2_buttons)
{
    for (INT32 index = 0; index < BUTTON_CODE_COUNT; ++index)
        ButtonCodeTable[index] = index;
    if (it_uses_ps2_buttons)
    {
        ButtonCodeTable[1] = 4;
        ButtonCodeTable[2] = 6;
        ButtonCodeTable[3] = 5;
    }
}

INT32 GetButtonCode(INT32 raw_code)
{
    VALIDATE(raw_code >= 0 && raw_code < BUTTON_CODE_COUNT);
    return raw_code >= 0 && raw_code < BUTTON_CODE_COUNT ? ButtonCodeTable[raw_code] : 0;
}

INT32 GetButtonCodeForSequenceCharacter(char character)
{
    switch (character)
    {
    case 'A':
    case 'a':
        return GetButtonCode(1);
    case 'C':
    case 'c':
        return GetButtonCode(2);
    case 'B':
    case 'b':
        return GetButtonCode(3);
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
    case 'N':
    case 'n':
        return 0;
    default:
        LogFormat("Unrecognized sequence character : %c", character);
        return 0;
    }
}

INT32 GetPressedButtonForCode(INT32 code)
{
    switch (code)
    {
    case 4:
        return 1;
    case 5:
        return 3;
    case 6:
        return 2;
    default:
        return code;
    }
}

FOREIGN_TEXT GetButtonGlyphText(INT32 code)
{
    FOREIGN_TEXT glyph;
    if (code < 1 || code >= BUTTON_CODE_COUNT)
        return glyph;
    if (GLYPH_TABLE[code] != 0)
    {
        glyph.AppendCharacter(GLYPH_TABLE[code]);
        return glyph;
    }
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        glyph = system->GetTranslation(PRIMITIVE_NAME(CONSOLE_LABEL_TABLE[code - 4]));
    return glyph;
}

bool AppendButtonCommand(FOREIGN_TEXT &text, const char *letters, INT32 letter_count)
{
    INT32 code = 0;
    for (INT32 index = 0; index < letter_count; ++index)
        code += GetButtonCodeForSequenceCharacter(letters[index]);
    if (code == 0)
        return false;
    text.Append(GetButtonGlyphText(code));
    if (code >= 11 && code <= 14)
        text.AppendCharacter(UINT16('+'));
    else
    {
        text.AppendCharacter(UINT16(' '));
        text.AppendCharacter(UINT16(' '));
    }
    return true;
}
