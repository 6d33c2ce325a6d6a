#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// One training path: whether it is a resist path, its training technique's identifier and the
// pair states it passes, in order.
struct DATA_TRAINING_PATH
{
    bool ItIsResist = false;
    std::string Identifier;
    std::vector<std::string> States;
    // The path's line in its file.
    INT32 Line = 0;
};

// The training paths, read from "RULES/training_paths.txt" of the data folder: per line
// "perform" or "resist", a blank and "ID: STATE, STATE, ..." with one blank after each ':' and
// ',', ID a training technique given once per kind, two to ten upper-case state names. Blank
// lines and lines beginning with "#" are skipped. The perform paths make the two perform
// training files, the resist paths the two resist files, each line ending with a line feed.
class DATA_TRAINING_PATH_LIST
{
public:
    static constexpr const char *FILE_PATH = "RULES/training_paths.txt";
    // The most transitions a path holds.
    static constexpr INT32 MAXIMUM_TRANSITION_COUNT = 9;
    // The training files, in set order: two perform files, then two resist files.
    static const char *const FILE_NAMES[4];

    // Reads the paths; every error of the file is reported, in line order, before the answer:
    // false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Adds the four training files to the generated files.
    void WriteFiles(DATA_GENERATED_FILE_TABLE &generated) const;

    // The paths, in file order.
    const std::vector<DATA_TRAINING_PATH> &GetPaths() const { return Paths; }

private:
    std::vector<DATA_TRAINING_PATH> Paths;
};
