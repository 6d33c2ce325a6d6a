#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"

// The roster of the nine predefined judokas, numbered 0 to 8, read from "roster.txt": nine
// lines, each a first name, a surname and a three-letter country code separated by blanks
// (further fields ignored). Each judoka answers his display name (the surname in capitals),
// the same with a line feed and the country code in parentheses, his file key (the surname in
// lower case, the prefix of his profile files), his first name and his country code. The
// roster is read on the first question, or by LoadPredefinedJudokaRoster; until it is read
// well every answer is empty.

// Returns 9, the number of predefined judokas.
INT32 GetPredefinedJudokaCount();
// Reads the roster file. A missing file, a line without three fields or without a three-letter
// country code, and fewer or more than nine judokas are reported with the file and line; the
// roster is then empty. Answers whether it was read.
bool LoadPredefinedJudokaRoster(const PRIMITIVE_TEXT &file_name = "roster.txt");
// Empties the roster; the next question reads "roster.txt" again.
void ClearPredefinedJudokaRoster();

// The answers for a judoka number; a number outside 0 to 8 reports the check and answers empty.

// Returns the surname in capitals.
FOREIGN_TEXT GetPredefinedJudokaName(INT32 judoka_index);
// Returns the surname in capitals, a line feed and the country code in parentheses.
FOREIGN_TEXT GetPredefinedJudokaNameWithCountry(INT32 judoka_index);
// Returns the surname in lower case.
PRIMITIVE_TEXT GetPredefinedJudokaFileKey(INT32 judoka_index);
// Returns the first name as the roster gives it.
PRIMITIVE_TEXT GetPredefinedJudokaFirstName(INT32 judoka_index);
// Returns the three-letter country code as the roster gives it.
PRIMITIVE_TEXT GetPredefinedJudokaCountryCode(INT32 judoka_index);
