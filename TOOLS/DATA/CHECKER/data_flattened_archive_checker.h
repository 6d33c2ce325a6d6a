#pragma once

class DATA_PACK_LIST;
class DATA_REPORT;

// Checks the flattened archives of packs.txt as the game meets them when nothing stands in for
// them: each one, copied with its read record into a folder of its own, mounted alone and read
// by the game's load, must load without a failed read (a "bad flattened archive" above all)
// to the same objects, written out by the meta stream writer, as its plain archive does.
class DATA_FLATTENED_ARCHIVE_CHECKER
{
public:
    // Reports every fault under the flattened archive's path; false when there was any. Runs
    // from inside the run folder with the plain archives mounted; uses the folder
    // "datatool_flattened_check" there and removes it; leaves the mounts, the pools and the
    // device as it found them.
    static bool Check(DATA_REPORT &report, const DATA_PACK_LIST &packs);
};
