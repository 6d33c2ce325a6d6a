#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// One line of a motion source as the script preprocessor gives it, with the file below the data
// folder ("MOTION/CEREMONY/salute.txt") and the line it was written on.
struct DATA_SOURCE_LINE
{
    std::string Text;
    std::string Path;
    INT32 Line = 0;
};

// Reads a source of "MOTION/" through the engine's script preprocessor, as the graph's and the
// lessons' files are read: "--" comments, "#define" with or without arguments, and "#include"
// of a path below the data folder ("MOTION/REFEREE/signals.txt"), the folder "MOTION/" being
// mounted at "MOTION\" while it reads. Each line of the result names where it was written: the
// line of the include for the lines of a file that is not found, the line of the name for the
// lines of an expansion. Reports what the preprocessor refuses, with file and line; false when
// the source cannot be read or was refused.
bool ReadMotionSource(DATA_REPORT &report, const DATA_FOLDER &data_folder, const std::string &relative_path,
                      std::vector<DATA_SOURCE_LINE> &lines);
