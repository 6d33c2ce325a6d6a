#pragma once

class DATA_REPORT;
class DATA_TECHNIQUE_TABLE;

// Checks the technique data that the mounted file system serves, through the game's loaders:
// the statistics loader, with "tech.pak" mounted only while it reads as the game mounts it,
// loads a file for every technique, and each row of the statistics table is the table's weights
// minus 1; a fresh technique table reads each technique's difficulty value and the zone length
// of its word.
class DATA_TECHNIQUE_CHECKER
{
public:
    // Reports every fault, naming the technique; false when there was any. Leaves the
    // statistics table as it was and the technique table released, so that its next use reads
    // the files again; "tech.pak" stays mounted when it was.
    static bool Check(DATA_REPORT &report, const DATA_TECHNIQUE_TABLE &techniques);
};
