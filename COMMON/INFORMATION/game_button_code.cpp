/*
 * Turns sequence letters into button codes, and codes into the text that shows them. A command
 * goes from its letters through GetButtonCodeForLetters to one code, and from there through
 * GetButtonGlyphText to glyphs or translated labels. ButtonCodeTable is the state they share: its
 * entries 1 to 3 choose between the plain glyphs and the console pad's labels, so
 * InitializeButtonCodeTable changes what later calls return. Until it is called, each code maps to
 * itself.
 */
#include "COMMON/INFORMATION/game_button_code.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <iterator>

namespace
{
INT32 ButtonCodeTable[BUTTON_CODE_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

// The glyph of each code in the button font; 0 where the glyph is a label's translation.
const UINT16 GLYPH_TABLE[BUTTON_CODE_COUNT] = {0,      0x0268, 0x0266, 0x0262, 0,      0,      0,
                                               0x0175, 0x0164, 0x0172, 0x016C, 0x0195, 0x0184, 0x0192,
                                               0x018C, 0x026A, 0x026B, 0x026C, 0x026D};
// The labels of the console pad's names, codes 4 to 6.
const char *const CONSOLE_LABEL_TABLE[3] = {"button_b", "button_x", "button_a"};
// The attack buttons of each joint press, codes 15 to 18 (1 arms, 2 legs, 3 hips).
const INT32 JOINT_BUTTON_TABLE[4][3] = {{1, 3, 0}, {1, 2, 0}, {3, 2, 0}, {1, 3, 2}};
// The joint press code of each set of attack buttons (bit 0 arms, 1 legs, 2 hips) of two or more.
const INT32 JOINT_CODE_TABLE[8] = {0, 0, 0, 16, 0, 15, 17, 18};
// The button dictionary's names of the pressed buttons 1 to 3 (arms, legs, hips) and 7 to 10
// (forward, backward, right, left); null for the others.
const char *const KEY_LABEL_TABLE[11] = {nullptr,           "button_arms",  "button_legs", "button_hips",
                                         nullptr,           nullptr,        nullptr,       "button_forward",
                                         "button_backward", "button_right", "button_left"};
} // namespace

void InitializeButtonCodeTable(bool it_uses_ps2_buttons)
{
    // Resetting every entry first lets a switch back from the console pad's names leave no 4, 6 or
    // 5 behind.
    for (INT32 index = 0; index < BUTTON_CODE_COUNT; ++index)
        ButtonCodeTable[index] = index;
    if (it_uses_ps2_buttons)
    {
        // Raw codes run arms, legs, hips, but the labels of 4, 5 and 6 are button_b, button_x and
        // button_a, so legs take 6 and hips 5. GetPressedButtonForCode undoes this mapping and
        // must change with it.
        ButtonCodeTable[1] = 4;
        ButtonCodeTable[2] = 6;
        ButtonCodeTable[3] = 5;
    }
}

INT32 GetButtonCode(INT32 raw_code)
{
    VALIDATE(raw_code >= 0 && raw_code < BUTTON_CODE_COUNT);
    // The range is tested again so that a bad code gives 0 instead of a read outside the table,
    // should the run go on after the check.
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
    // Case matters from here on: upper case is a stick push, lower case a stick turn. These codes
    // skip the table, which maps 7 to 14 to themselves.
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

// Bits are joined with "or", so repeats and order make no difference: "AaB" gives 1 | 1 | 4 = 5.
INT32 GetAttackButtonMask(const char *letters, INT32 letter_count)
{
    INT32 attack_mask = 0;
    for (INT32 index = 0; index < letter_count; ++index)
    {
        switch (letters[index])
        {
        case 'A':
        case 'a':
            attack_mask |= 1;
            break;
        case 'C':
        case 'c':
            attack_mask |= 2;
            break;
        case 'B':
        case 'b':
            attack_mask |= 4;
            break;
        default:
            break;
        }
    }
    return attack_mask;
}

INT32 GetButtonCodeForLetters(const char *letters, INT32 letter_count)
{
    const INT32 attack_mask = GetAttackButtonMask(letters, letter_count);
    INT32 move_code = 0;
    bool it_has_two_moves = false;
    for (INT32 index = 0; index < letter_count; ++index)
    {
        // Attack letters are already in the mask, so only stick moves can set move_code; 'N'
        // yields 0 and is passed over too.
        if (GetAttackButtonMask(&letters[index], 1) != 0)
            continue;
        if (const INT32 code = GetButtonCodeForSequenceCharacter(letters[index]); code != 0)
        {
            // A repeated move is accepted, a different one is not: "UU" stays 7, while "UR" meets
            // 9 after 7 and sets the flag.
            it_has_two_moves = it_has_two_moves || (move_code != 0 && move_code != code);
            move_code = code;
        }
    }
    if (move_code != 0 && (attack_mask != 0 || it_has_two_moves))
    {
        LogFormat("No glyph for the command : %.*s", int(letter_count), letters);
        return 0;
    }
    if (move_code != 0)
        return move_code;
    // Single buttons go through the table and may come out as 4 to 6. Joint presses keep their own
    // code whatever the table holds: "AB" has mask 5 and gives 15. An empty mask gives 0.
    switch (attack_mask)
    {
    case 1:
        return GetButtonCode(1);
    case 2:
        return GetButtonCode(2);
    case 4:
        return GetButtonCode(3);
    default:
        return JOINT_CODE_TABLE[attack_mask];
    }
}

void GetJointButtons(INT32 code, INT32 (&button_table)[3])
{
    const bool it_is_joint = code >= FIRST_JOINT_BUTTON_CODE && code < BUTTON_CODE_COUNT;
    // The code is tested before it becomes an index, so other codes never reach the table; code 16
    // reads row 1, which is 1, 2, 0.
    for (INT32 index = 0; index < 3; ++index)
        button_table[index] = it_is_joint ? JOINT_BUTTON_TABLE[code - FIRST_JOINT_BUTTON_CODE][index] : 0;
}

FOREIGN_TEXT GetButtonGlyphText(INT32 code)
{
    FOREIGN_TEXT glyph;
    if (code < 1 || code >= BUTTON_CODE_COUNT)
        return glyph;
    // With the console pad's names, a joint press names its buttons.
    if (code >= FIRST_JOINT_BUTTON_CODE && ButtonCodeTable[1] != 1)
    {
        INT32 button_table[3];
        GetJointButtons(code, button_table);
        for (INT32 index = 0; index < 3 && button_table[index] != 0; ++index)
        {
            if (index > 0)
                glyph.AppendCharacter(UINT16('+'));
            // The table holds 4 to 6 for these buttons here, all below the joint codes, so the
            // call goes just one level deep. Code 15 has buttons 1 and 3, which become 4 and 5:
            // the labels of button_b and button_x with "+" between.
            glyph.Append(GetButtonGlyphText(ButtonCodeTable[button_table[index]]));
        }
        return glyph;
    }
    if (GLYPH_TABLE[code] != 0)
    {
        glyph.AppendCharacter(GLYPH_TABLE[code]);
        return glyph;
    }
    // Only 4 to 6 get this far, as the other codes in range have a glyph, so the index is 0 to 2.
    // Without a language system the text stays empty.
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        glyph = system->GetTranslation(PRIMITIVE_NAME(CONSOLE_LABEL_TABLE[code - 4]));
    return glyph;
}

FOREIGN_TEXT GetButtonKeyText(INT32 code)
{
    FOREIGN_TEXT text;
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (system == nullptr)
        return text;
    INT32 button_table[3];
    GetJointButtons(code, button_table);
    // A code that is no joint press is treated as a list of one button: 6 becomes 2, the legs.
    // Code 0 leaves the list empty, and so the text.
    if (button_table[0] == 0)
        button_table[0] = GetPressedButtonForCode(code);
    for (INT32 index = 0; index < 3 && button_table[index] != 0; ++index)
    {
        const INT32 button = button_table[index];
        // Stick turns, 11 to 14, fall beyond the eleven names and end here. The bounds are tested
        // before the lookup that relies on them.
        if (button < 0 || button >= INT32(std::size(KEY_LABEL_TABLE)) || KEY_LABEL_TABLE[button] == nullptr)
            return FOREIGN_TEXT();
        if (index > 0)
            for (const char character : {' ', '+', ' '})
                text.AppendCharacter(UINT16(character));
        text.Append(system->GetTranslation(PRIMITIVE_NAME(KEY_LABEL_TABLE[button])));
    }
    return text;
}

bool AppendButtonCommand(FOREIGN_TEXT &text, const char *letters, INT32 letter_count)
{
    const INT32 code = GetButtonCodeForLetters(letters, letter_count);
    if (code == 0)
        return false;
    text.Append(GetButtonGlyphText(code));
    // A stick turn ends in "+", so a command appended next reads as joined to it; the two blanks
    // set other commands apart.
    if (code >= 11 && code <= 14)
        text.AppendCharacter(UINT16('+'));
    else
    {
        text.AppendCharacter(UINT16(' '));
        text.AppendCharacter(UINT16(' '));
    }
    return true;
}
