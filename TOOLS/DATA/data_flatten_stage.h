#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class DATA_PACK_LIST;
class DATA_REPORT;

// Writes the flattened archives of packs.txt into a run folder whose plain archives are
// written: from inside the folder, mounted as the game mounts it, each plain archive is
// mounted generating its flattened archive while the game's load reads it, then unmounted,
// which finishes the flattened archive and its read record beside it.
class DATA_FLATTEN_STAGE
{
public:
    // Writes every flattened archive of the list into the run folder (a physical path); false,
    // with the errors reported, when any load fails or a file is not written. Leaves the
    // current directory, the mounts, the pools and the device as it found them.
    static bool Run(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path, const DATA_PACK_LIST &packs);
};
