#pragma once

#include "COMMON/PRESENTATION/presentation_installed_file_table.h"

class DATA_FOLDER;
class DATA_REPORT;

// The installed files that later stages will make, read from "pending.txt" of the data folder:
// outside comments ('#' to the end of the line) and blank lines, each line is one path of the
// installed-file table as it stands there (".\PC\PANEL\bumper1.dds").
class DATA_PENDING_LIST
{
public:
    // The file read, below the data folder.
    static constexpr const char *FILE_PATH = "pending.txt";

    // Reads the list; every error of the file is reported (a path that is not installed, a path
    // listed twice) before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    // Tells whether the installed file of the table index is pending.
    bool IsPending(INT32 index) const { return Lines[index] != 0; }
    // The line that lists the installed file of the table index; 0 when it is not pending.
    INT32 GetLine(INT32 index) const { return Lines[index]; }

private:
    INT32 Lines[INSTALLED_FILE_COUNT] = {};
};
