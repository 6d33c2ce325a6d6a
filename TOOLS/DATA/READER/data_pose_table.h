#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"

#include <map>
#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;
class DATA_SKELETON;

// One pose of a fighter: a rotation per node of the skeleton and an offset of the root from
// its rest place.
struct DATA_POSE
{
    std::string Name;
    INT32 Line = 0;
    // One rotation per skeleton node, in skeleton order; the identity where the pose names none.
    std::vector<MATH_ROTATION> Rotations;
    // The root's offset from its rest place, in metres.
    REAL32 Translation[3] = {};
    // Per skeleton node, whether the pose turns it; whether it moves the root.
    std::vector<bool> NamedNodes;
    bool ItMovesRoot = false;
};

// The poses of one fighter, read from "MOTION/poses.txt" of the data folder through the script
// preprocessor (ReadMotionSource): outside blank lines, "pose NAME" begins a pose, and each
// line after it turns one node of the skeleton,
//     NODE X Y Z
// by X degrees about the X axis, then Y about Y, then Z about Z; "translation X Y Z" moves the
// root from its rest place, in metres. Every pose has a unique lower-case name; a node is
// turned at most once per pose.
// Tells whether the word has a meaning of its own in a motion's key line (track, place, phase,
// event, hold, reach, plant, release, snap, linear), which no pose may be named.
bool IsMotionKeyWord(const std::string &word);

class DATA_POSE_TABLE
{
public:
    static constexpr const char *FILE_PATH = "MOTION/poses.txt";

    // Reads the poses of the skeleton's nodes; every error of the file is reported, in line
    // order, before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_SKELETON &skeleton);

    // The pose of the name; null when none.
    const DATA_POSE *FindPose(const std::string &name) const;
    // The pose of a name, or of layered names "BASE+OVERLAY+...": each overlay turns the nodes
    // it names (and moves the root when it does) over what comes before it. Null, with the
    // first name that is not a pose, when there is none.
    const DATA_POSE *FindLayeredPose(const std::string &name, std::string &missing_name) const;

private:
    std::vector<DATA_POSE> Poses;
    std::map<std::string, size_t> PoseIndexes;
    // The layered poses made so far, by their names.
    mutable std::map<std::string, DATA_POSE> LayeredPoses;
};
