#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Button codes of the input sequences: 0 no input, 1 to 3 the three attack buttons, 4 to 6 the
// console pad's names of them, 7 to 10 the stick pushes, 11 to 14 the stick turns and 15 to 18
// the joint presses (arms with hips, arms with legs, hips with legs, all three). The global
// table maps a raw code to the code whose glyph is shown.

// The number of codes, 0 to 18.
constexpr INT32 BUTTON_CODE_COUNT = 19;
// The first joint press.
constexpr INT32 FIRST_JOINT_BUTTON_CODE = 15;

// Fills the table: entry 0 gets 0, entries 4 to 14 their own index, entries 1, 2 and 3 the
// codes 4, 6 and 5 with the console pad's buttons, or 1, 2 and 3 without.
void InitializeButtonCodeTable(bool it_uses_ps2_buttons);
// Returns the shown code of a raw code; 0, with the check reported, outside the table.
INT32 GetButtonCode(INT32 raw_code);
// Returns the code of a sequence character: 'A'/'a', 'C'/'c', 'B'/'b' give entries 1, 2 and 3
// of the table; 'U' 7, 'D' 8, 'R' 9, 'L' 10, 'u' 11, 'd' 12, 'r' 13, 'l' 14; 'N'/'n' 0. Any
// other character is logged and gives 0.
INT32 GetButtonCodeForSequenceCharacter(char character);
// Returns the button a press must give for a shown code: 1, 3 and 2 for 4, 5 and 6, else the
// code itself.
INT32 GetPressedButtonForCode(INT32 code);
// Returns the attack buttons that sequence letters ask for, as bits: 1 arms ('A'/'a'), 2 legs
// ('C'/'c'), 4 hips ('B'/'b'); any other letter adds nothing.
INT32 GetAttackButtonMask(const char *letters, INT32 letter_count);
// Returns the shown code of one input given by its sequence letters: one attack button, one
// stick move, or the joint press of two or three attack buttons ('N' and repeats count for
// nothing). 0 when no letter asks for a press, or, logged, when a stick move comes with another
// press (no glyph shows that).
INT32 GetButtonCodeForLetters(const char *letters, INT32 letter_count);
// Returns the attack buttons of a joint press code (15 to 18), each 1 (arms), 2 (legs) or 3
// (hips), 0 after the last; all 0 for any other code.
void GetJointButtons(INT32 code, INT32 (&button_table)[3]);
// Returns the one-glyph text of a code (1 to 18) in the button font; codes 4 to 6 are the
// translations of "button_b", "button_x" and "button_a", and a joint press with the console
// pad's names joins its buttons' names with "+". Any other code gives an empty text.
FOREIGN_TEXT GetButtonGlyphText(INT32 code);
// Returns the keys (or pad buttons) of a code by their names in the button dictionary: the
// attack buttons ("button_arms", "button_legs", "button_hips") and the stick pushes
// ("button_forward", "button_backward", "button_right", "button_left"), a joint press's names
// joined with " + ". Empty for the stick turns and any other code.
FOREIGN_TEXT GetButtonKeyText(INT32 code);
// Appends the command of one input, given by its sequence letters as GetButtonCodeForLetters
// reads them: the code's glyph, then "+" after a stick turn (11 to 14) or two blanks after
// anything else; nothing when the code is 0. Answers whether it appended.
bool AppendButtonCommand(FOREIGN_TEXT &text, const char *letters, INT32 letter_count);
