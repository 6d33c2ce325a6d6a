#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The one place where the preprocessor reads files: the whole text of the file at a path,
// through the file system: a logical path ("CONFIG/game.txt", '/' or '\' between names) is
// found in what is mounted, a physical one (".\CONFIG\game.txt") read as it is. Carriage
// returns are dropped. Answers false, with the text untouched and no error raised, when there
// is no such file or it cannot be read.
bool ReadScriptTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path);
