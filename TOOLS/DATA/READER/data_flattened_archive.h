#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>

struct DATA_FLATTEN_LOADER;

// One flattened archive of the run folder as packs.txt declares it: written, with its read
// record, while the game's load reads the plain archive beside it.
struct DATA_FLATTENED_ARCHIVE
{
    // The flattened archive's path below the PC folder ("HEAD_PAK\judoka_body_flattened.pak").
    std::string Path;
    // Its read record's path below the PC folder: the extension ".reads".
    std::string RecordPath;
    // The declared plain archive it is flattened from, beside it.
    std::string SourcePath;
    // The game's load that reads it.
    const DATA_FLATTEN_LOADER *Loader = nullptr;
    // The line of packs.txt that declares it.
    INT32 Line = 0;
};
