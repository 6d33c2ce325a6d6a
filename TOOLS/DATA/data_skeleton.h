#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// One node of the fighter's skeleton.
struct DATA_SKELETON_NODE
{
    std::string Name;
    // The index of the parent node; -1 for the root.
    INT32 ParentIndex = -1;
    // The rest offset from the parent, in metres.
    REAL32 Offset[3] = {};
    // The node's line in its file.
    INT32 Line = 0;
};

// The skeleton of one fighter, read from "MOTION/skeleton.txt" of the data folder through the
// script preprocessor (ReadMotionSource): outside blank lines, one node per line,
//     NODE PARENT X Y Z
// a lower-case name, its parent named on an earlier line ("-" for the root, which comes first
// and only once) and its rest offset from the parent in metres. A motion drives each node's
// "<prefix><node>_rotation" field and the root's "<prefix><root>_translation".
class DATA_SKELETON
{
public:
    static constexpr const char *FILE_PATH = "MOTION/skeleton.txt";

    // Reads the skeleton; every error of the file is reported, in line order, before the
    // answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    // The nodes, in file order; the root first.
    const std::vector<DATA_SKELETON_NODE> &GetNodes() const { return Nodes; }
    // The index of the node of the name; -1 when none.
    INT32 FindNode(const std::string &name) const;

private:
    std::vector<DATA_SKELETON_NODE> Nodes;
};

// Reads a decimal real of the source ("-1.5", "2", "0.25"); false for anything else.
bool ReadSourceReal(REAL32 &value, const std::string &text);
