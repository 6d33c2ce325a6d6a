#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "TOOLS/PAK/pak_archive_entry.h"

#include <string>
#include <vector>

// One archive of the run folder as packs.txt declares it, with the files staged for it.
struct DATA_PACK
{
    // The archive's path below the PC folder, '\' separated ("AUDIO\interface_sounds.pak").
    std::string Path;
    // The line of packs.txt that declares it.
    INT32 Line = 0;
    // Its entries are stored compressed.
    bool ItIsCompressed = false;
    // A flattened archive without entries.
    bool ItIsFlattened = false;
    // The staged files, in the order of packs.txt.
    std::vector<PAK_ARCHIVE_ENTRY> Entries;
    // The line of packs.txt that names each entry.
    std::vector<INT32> EntryLines;
    // The file of each entry as packs.txt names it: a source below the data folder
    // ("CONFIG/x.txt") or a generated file ("generated\x.txt").
    std::vector<std::string> EntrySources;
};
