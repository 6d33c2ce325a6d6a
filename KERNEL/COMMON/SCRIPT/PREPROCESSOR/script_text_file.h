#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The one place where the preprocessor reads files: the whole text of the file at a logical
// path ("CONFIG/game.txt", '/' or '\' between names), relative to the data folder, which is
// the current folder. Carriage returns are dropped. Answers false, with the text untouched
// and no error raised, when there is no such file or it cannot be read.
bool ReadScriptTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path);
