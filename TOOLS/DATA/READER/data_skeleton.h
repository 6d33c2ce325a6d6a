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

// A named point of the fighter's body that a partner's hand or foot comes to: a place in a
// node's frame.
struct DATA_SKELETON_POINT
{
    std::string Name;
    INT32 NodeIndex = -1;
    // The place in the node's frame, in metres.
    REAL32 Offset[3] = {};
    INT32 Line = 0;
};

// The range of a joint's turn about each axis of its node, in degrees.
struct DATA_JOINT_LIMITS
{
    INT32 NodeIndex = -1;
    REAL32 Minimum[3] = {};
    REAL32 Maximum[3] = {};
    INT32 Line = 0;
};

// The skeleton of one fighter, read from "MOTION/skeleton.txt" of the data folder through the
// script preprocessor (ReadMotionSource): outside blank lines, one node per line,
//     NODE PARENT X Y Z
// a lower-case name, its parent named on an earlier line ("-" for the root, which comes first
// and only once) and its rest offset from the parent in metres, and
//     point NAME NODE X Y Z                              a point in a node's frame, in metres
//     limits NODE XMIN XMAX YMIN YMAX ZMIN ZMAX          the ranges of a joint, in degrees
// name the places a partner grips or reaches and how far each joint turns; nodes come before
// the lines that name them. A motion drives each node's "<prefix><node>_rotation" field and the
// root's "<prefix><root>_translation".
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
    // The points, in file order.
    const std::vector<DATA_SKELETON_POINT> &GetPoints() const { return Points; }
    // The point of the name; null when none.
    const DATA_SKELETON_POINT *FindPoint(const std::string &name) const;
    // The limits of the joints, in file order.
    const std::vector<DATA_JOINT_LIMITS> &GetLimits() const { return Limits; }

private:
    // Reads a "point" or "limits" line.
    void ReadPointLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                       INT32 line);
    void ReadLimitsLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                        INT32 line);

    std::vector<DATA_SKELETON_NODE> Nodes;
    std::vector<DATA_SKELETON_POINT> Points;
    std::vector<DATA_JOINT_LIMITS> Limits;
};

// Reads a decimal real of the source ("-1.5", "2", "0.25"); false for anything else.
bool ReadSourceReal(REAL32 &value, const std::string &text);
