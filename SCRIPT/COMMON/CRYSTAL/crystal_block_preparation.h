#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// Closes the blocks of a behaviour script that its indentation opens: a line beginning with
// one of the words "while", "for", "if", "else", "elseif", "class", "statechart", "state",
// "on", "set", "initialize", "create" or "function" opens a block at its column (a tab counts
// four columns); the next line at that column or left of it closes the block with an inserted
// line of that many blanks and "end;", except an "else" or "elseif" line at the block's own
// column. Blank lines and "--" comment lines close nothing; a last line feed closes every
// block still open, innermost first. The lines of the text stay as they were. Answers true.
bool PrepareBlocks(PRIMITIVE_TEXT &text);
