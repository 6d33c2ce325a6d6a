#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <vector>

class DATA_PACK_LIST;
class DATA_REPORT;
struct DATA_FLATTENED_ARCHIVE;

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
    // Runs the stage as Run does, but takes over from the built run folder (a physical path)
    // each flattened archive whose plain archive there has the same bytes as in this run
    // folder, and which it holds with its read record: the load would read the same bytes.
    // Adds the archives taken over; what they load is the run check's business.
    static bool RunTakingOver(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                              const DATA_PACK_LIST &packs, const PRIMITIVE_TEXT &built_run_folder_path,
                              std::vector<const DATA_FLATTENED_ARCHIVE *> &taken_over);
};
