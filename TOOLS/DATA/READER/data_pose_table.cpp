/*
 * Reads the poses of a fighter from text and hands them out by name, alone or layered with '+'.
 * Read walks the preprocessed lines with one current pose, the last in Poses: a pose line starts a
 * new one, and the lines after it fill its rotations and translation. Node names become indexes
 * through the skeleton, which must therefore be read first. FindLayeredPose builds a combined pose
 * on the first request and keeps it until the next Read, which discards all poses and so ends the
 * life of pointers handed out before.
 */
#include "TOOLS/DATA/READER/data_pose_table.h"

#include "TOOLS/DATA/READER/data_motion_source.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>

namespace
{
constexpr REAL32 RADIANS_PER_DEGREE = 3.14159265f / 180.0f;
} // namespace

bool IsMotionKeyWord(const std::string &word)
{
    for (const char *key_word :
         {"track", "place", "phase", "event", "hold", "reach", "plant", "release", "snap", "linear"})
        if (word == key_word)
            return true;
    return false;
}

bool DATA_POSE_TABLE::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_SKELETON &skeleton)
{
    // The layered poses are copies made from the old poses, so they must go together with them.
    Poses.clear();
    PoseIndexes.clear();
    LayeredPoses.clear();
    std::vector<DATA_SOURCE_LINE> lines;
    if (!ReadMotionSource(report, data_folder, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    // Each pose gets arrays of this size, so one node index serves Rotations, NamedNodes and
    // node_lines alike.
    const size_t node_count = skeleton.GetNodes().size();
    // The lines of the nodes the current pose turned.
    std::vector<INT32> node_lines;
    bool it_has_translation = false;
    for (const DATA_SOURCE_LINE &source : lines)
    {
        const INT32 line = source.Line;
        const std::vector<std::string> fields = GetTextFields(source.Text);
        if (fields.empty())
            continue;
        if (fields[0] == "pose")
        {
            if (fields.size() != 2 || !IsLogicalFileName(fields[1]))
            {
                report.AddSourceError(source.Path, line, "a pose line names one lower-case pose");
                continue;
            }
            if (IsMotionKeyWord(fields[1]))
            {
                report.AddSourceError(source.Path, line,
                                      "a pose is not named like a word of a key line: " + fields[1]);
                continue;
            }
            // Poses.size() is the index the pose will have once it is pushed below, so this must
            // come before the push_back.
            const auto [found, it_is_new] = PoseIndexes.emplace(fields[1], Poses.size());
            if (!it_is_new)
                report.AddSourceError(source.Path, line,
                                      "pose named twice (line " + std::to_string(Poses[found->second].Line) +
                                          "): " + fields[1]);
            // A pose with a repeated name is still added, so that the lines below it are checked
            // against a pose of their own and not against the one before. The error already
            // reported makes Read drop everything at the end.
            DATA_POSE pose;
            pose.Name = fields[1];
            pose.Line = line;
            // The quaternion 0, 0, 0, 1 is the identity, so a node the pose does not name stays
            // unturned.
            pose.Rotations.assign(node_count, MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f));
            pose.NamedNodes.assign(node_count, false);
            Poses.push_back(pose);
            // The checks for repeats work per pose, so both records start afresh here; 0 marks a
            // node not turned yet.
            node_lines.assign(node_count, 0);
            it_has_translation = false;
            continue;
        }
        if (Poses.empty())
        {
            report.AddSourceError(source.Path, line, "a node line before the first pose line");
            continue;
        }
        REAL32 values[3] = {};
        // The field count is tested first, which keeps the reads of fields 1 to 3 in range. A
        // translation line has the same shape as a node line, so one check serves both.
        if (fields.size() != 4 || !ReadSourceReal(values[0], fields[1]) ||
            !ReadSourceReal(values[1], fields[2]) || !ReadSourceReal(values[2], fields[3]))
        {
            report.AddSourceError(source.Path, line,
                                  "expected a node and three angles in degrees, or translation x y z");
            continue;
        }
        DATA_POSE &pose = Poses.back();
        // Tested before the skeleton is asked, so this word means the root's offset whatever the
        // nodes are called.
        if (fields[0] == "translation")
        {
            if (it_has_translation)
                report.AddSourceError(source.Path, line, "the pose moves its root twice");
            it_has_translation = true;
            pose.ItMovesRoot = true;
            for (INT32 axis = 0; axis < 3; ++axis)
                pose.Translation[axis] = values[axis];
            continue;
        }
        const INT32 node = skeleton.FindNode(fields[0]);
        if (node < 0)
        {
            report.AddSourceError(source.Path, line, "not a node of the skeleton: " + fields[0]);
            continue;
        }
        if (node_lines[size_t(node)] != 0)
        {
            report.AddSourceError(source.Path, line,
                                  "node turned twice in the pose (line " +
                                      std::to_string(node_lines[size_t(node)]) + "): " + fields[0]);
            continue;
        }
        node_lines[size_t(node)] = line;
        pose.NamedNodes[size_t(node)] = true;
        // The file gives degrees and the rotation takes radians: 90 becomes about 1.5708.
        pose.Rotations[size_t(node)].SetFromEuler(
            values[0] * RADIANS_PER_DEGREE, values[1] * RADIANS_PER_DEGREE, values[2] * RADIANS_PER_DEGREE);
    }
    // One error anywhere empties the table, so callers never get part of a file.
    if (report.GetErrorCount() != error_count)
    {
        Poses.clear();
        PoseIndexes.clear();
        return false;
    }
    return true;
}

const DATA_POSE *DATA_POSE_TABLE::FindPose(const std::string &name) const
{
    const auto found = PoseIndexes.find(name);
    return found == PoseIndexes.end() ? nullptr : &Poses[found->second];
}

// A plain name is answered straight from Poses. Otherwise the name is cut at each '+' and the
// parts are laid over one another from left to right; the first unknown part ends the search and
// nothing is stored.
const DATA_POSE *DATA_POSE_TABLE::FindLayeredPose(const std::string &name, std::string &missing_name) const
{
    if (const DATA_POSE *pose = FindPose(name))
        return pose;
    const auto found = LayeredPoses.find(name);
    if (found != LayeredPoses.end())
        return &found->second;
    DATA_POSE layered;
    size_t start = 0;
    // For "a+b" the size is 3: the first part ends at 1, the second starts at 2 and ends at 3, and
    // start becomes 4, which ends the loop. With <= a trailing '+' yields one more, empty part to
    // look up.
    while (start <= name.size())
    {
        const size_t end = std::min(name.find('+', start), name.size());
        const std::string part = name.substr(start, end - start);
        const DATA_POSE *pose = FindPose(part);
        if (pose == nullptr)
        {
            missing_name = part;
            return nullptr;
        }
        if (start == 0)
            layered = *pose;
        for (size_t node = 0; start != 0 && node < pose->Rotations.size(); ++node)
        {
            // Only nodes the overlay names are copied. Its other rotations are the identity and
            // would undo the turns of the layers below.
            if (pose->NamedNodes[node])
            {
                layered.Rotations[node] = pose->Rotations[node];
                layered.NamedNodes[node] = true;
            }
        }
        // The overlay's offset replaces the one below and is not added to it.
        if (start != 0 && pose->ItMovesRoot)
        {
            std::copy(std::begin(pose->Translation), std::end(pose->Translation), layered.Translation);
            layered.ItMovesRoot = true;
        }
        start = end + 1;
    }
    layered.Name = name;
    // Entries of a std::map do not move when others are added, so the returned pointer outlasts
    // later calls.
    return &LayeredPoses.emplace(name, layered).first->second;
}
