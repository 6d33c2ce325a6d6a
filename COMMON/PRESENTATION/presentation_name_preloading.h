#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The optional name files a build may ship to fix the interned names and the variable stack
// table before anything else enters a name. Both are read through the file system; an absent
// file changes nothing.

// The file of the variable stack table's entries: one "name, integer, integer" a line.
constexpr const char *VARIABLE_NAME_FILE_NAME = "variable_name.txt";
// The file of the interned names: one name a line.
constexpr const char *PRIMITIVE_NAME_FILE_NAME = "primitive_name_pc.txt";

// One line of the variable name file: the name (up to the first comma or blank, at most
// 255 characters), a comma, then two integers in the C forms (decimal, 0x hexadecimal,
// 0 octal) separated by a comma; blanks may follow each comma.
struct PRESENTATION_VARIABLE_NAME_LINE
{
    PRIMITIVE_TEXT Name;
    INT32 Kind = 0;
    INT32 Word = 0;

    // Reads the line; false, leaving the fields unspecified, when it does not match.
    bool Read(const char *characters, INT32 character_count);
};

// Adds every well-formed line of the variable name file to the variable stack table, which keeps
// the first integers of a name listed twice; a malformed line is skipped.
void PreloadVariableNames();
// Interns every line of the name file, its trailing blanks, tabs, carriage returns and line
// feeds cut, as a permanent name.
void PreloadPrimitiveNames();
