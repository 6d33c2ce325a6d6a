#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// Where the parts of a script line lie: its code part (up to the first "--" outside double
// quotes, a null character within quotes escaping the next one) is its first CodeCount
// characters, its command text (the code part without the blanks Trim removes) [First, End).
struct SCRIPT_LINE_SHAPE
{
    INT32 CodeCount;
    INT32 First;
    INT32 End;
};

// Finds the parts of the line without copying them.
SCRIPT_LINE_SHAPE GetScriptLineShape(const PRIMITIVE_TEXT &line);
// Copies the code part and the command text of the line of that shape, and gives the
// indentation (the leading blanks of the code part).
void GetScriptLineParts(const PRIMITIVE_TEXT &line, const SCRIPT_LINE_SHAPE &shape, PRIMITIVE_TEXT &code_part,
                        PRIMITIVE_TEXT &command_text, INT32 &indentation);
