#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The files of an installed game, as physical paths relative to the working directory, in the
// order the start-up tests them: the flattened dojo and model archives, the data archives, the
// splash pictures, the sound archives and the two library files.
constexpr INT32 INSTALLED_FILE_COUNT = 21;

// The installed file paths, ".\PC\DOJO_PAK\traditional_dojo_flattened.pak" first.
extern const char *const INSTALLED_FILE_PATH_TABLE[INSTALLED_FILE_COUNT];
