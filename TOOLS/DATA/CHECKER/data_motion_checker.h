#pragma once

class DATA_MOTION_LIST;
class DATA_REPORT;

// Checks the motion list file that the mounted file system serves, through the engine's motion
// table: loaded into a fresh table, it holds exactly the list's motions, each once, with its
// name, cycling flag, duration and curves, every curve matching its description at every frame
// within the compressor's precision, and its events at their times.
class DATA_MOTION_CHECKER
{
public:
    // Reports every fault, naming the motion; false when there was any.
    static bool Check(DATA_REPORT &report, const DATA_MOTION_LIST &motions);
};
