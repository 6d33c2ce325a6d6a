/*
 * Reads the skeleton of a fighter, with its named points and joint limits, and checks each line
 * against the nodes accepted so far. Read sends point and limits lines to their own methods and
 * treats any other line as a node. All three look names up with FindNode, which sees only the
 * nodes already stored, and this is what forces nodes to stand before the lines that use them.
 * Links between the records are indexes into Nodes, so its order must not change after reading.
 * ReadSourceReal, the number reader used here, also serves the pose table.
 */
#include "TOOLS/DATA/READER/data_skeleton.h"

#include "TOOLS/DATA/READER/data_motion_source.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// A node name: lower-case letters, digits and '_', beginning with a letter.
bool IsNodeName(const std::string &name)
{
    if (name.empty() || name[0] < 'a' || name[0] > 'z')
        return false;
    for (const char character : name)
    {
        if (!((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') ||
              character == '_'))
            return false;
    }
    return true;
}
} // namespace

// Checks the form by hand before converting, because strtof alone would also take leading blanks,
// a '+', exponents, hexadecimal, "inf" and "nan", and would ignore trailing text. In "-1.5" the
// scan starts at 1, passes the '1', the point and the '5', and stops at 4, the size of the text.
// The value is left untouched when the form is wrong.
bool ReadSourceReal(REAL32 &value, const std::string &text)
{
    size_t index = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t digits_start = index;
    while (index < text.size() && text[index] >= '0' && text[index] <= '9')
        ++index;
    bool it_has_digits = index > digits_start;
    if (index < text.size() && text[index] == '.')
    {
        const size_t fraction_start = ++index;
        while (index < text.size() && text[index] >= '0' && text[index] <= '9')
            ++index;
        // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-." do not.
        it_has_digits = it_has_digits || index > fraction_start;
    }
    // Any character left over, such as a second point, leaves index short of the size. Texts
    // longer than 16 characters are refused even when well formed.
    if (!it_has_digits || index != text.size() || text.size() > 16)
        return false;
    value = std::strtof(text.c_str(), nullptr);
    return std::isfinite(value);
}

bool DATA_SKELETON::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Nodes.clear();
    Points.clear();
    Limits.clear();
    std::vector<DATA_SOURCE_LINE> lines;
    if (!ReadMotionSource(report, data_folder, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_SOURCE_LINE &source : lines)
    {
        const INT32 line = source.Line;
        const std::vector<std::string> fields = GetTextFields(source.Text);
        if (fields.empty())
            continue;
        // The two key words are tested before anything else, so no node can be called "point" or
        // "limits".
        if (fields[0] == "point")
        {
            ReadPointLine(report, fields, source.Path, line);
            continue;
        }
        if (fields[0] == "limits")
        {
            ReadLimitsLine(report, fields, source.Path, line);
            continue;
        }
        if (fields.size() != 5)
        {
            report.AddSourceError(source.Path, line, "expected a node, its parent and its offset x y z");
            continue;
        }
        DATA_SKELETON_NODE node;
        node.Name = fields[0];
        node.Line = line;
        if (!IsNodeName(node.Name))
        {
            report.AddSourceError(source.Path, line,
                                  "a node name is lower-case letters, digits and '_': " + node.Name);
            continue;
        }
        // The lookup runs before the node is stored, so a hit is always an earlier line.
        if (FindNode(node.Name) >= 0)
        {
            report.AddSourceError(source.Path, line,
                                  "node named twice (line " +
                                      std::to_string(Nodes[size_t(FindNode(node.Name))].Line) +
                                      "): " + node.Name);
            continue;
        }
        // The root keeps the default parent index of -1. "-" is accepted only while no node is
        // stored.
        if (fields[1] == "-")
        {
            if (!Nodes.empty())
            {
                report.AddSourceError(source.Path, line, "only the first node is the root: " + node.Name);
                continue;
            }
        }
        else
        {
            // Since the parent must already be stored, its index is lower than the child's. A
            // single pass from the front of Nodes therefore meets each parent before its children.
            node.ParentIndex = FindNode(fields[1]);
            if (node.ParentIndex < 0)
            {
                report.AddSourceError(source.Path, line,
                                      "the parent is not a node of an earlier line: " + fields[1]);
                continue;
            }
        }
        if (Nodes.empty() && node.ParentIndex >= 0)
        {
            report.AddSourceError(source.Path, line, "the first node is the root, whose parent is \"-\"");
            continue;
        }
        bool it_has_offset = true;
        // The three numbers are fields 2 to 4. The read stands left of the && so that each axis is
        // read even after one has failed.
        for (INT32 axis = 0; axis < 3; ++axis)
            it_has_offset = ReadSourceReal(node.Offset[axis], fields[size_t(axis) + 2]) && it_has_offset;
        if (!it_has_offset)
        {
            report.AddSourceError(source.Path, line, "the offset is three decimal numbers of metres");
            continue;
        }
        // Only a line that passed each check is stored. A later line that names a refused node is
        // reported as well, because FindNode does not know it.
        Nodes.push_back(node);
    }
    if (Nodes.empty() && report.GetErrorCount() == error_count)
        report.AddSourceError(FILE_PATH, 0, "the skeleton has no node");
    if (report.GetErrorCount() != error_count)
    {
        Nodes.clear();
        Points.clear();
        Limits.clear();
        return false;
    }
    return true;
}

void DATA_SKELETON::ReadPointLine(DATA_REPORT &report, const std::vector<std::string> &fields,
                                  const std::string &path, INT32 line)
{
    DATA_SKELETON_POINT point;
    point.Line = line;
    // The count is checked first, and the loop runs only while the line is valid, so the fields it
    // reads exist: x, y and z are fields 3 to 5.
    bool it_is_valid = fields.size() == 6 && IsNodeName(fields[1]);
    for (INT32 axis = 0; it_is_valid && axis < 3; ++axis)
        it_is_valid = ReadSourceReal(point.Offset[axis], fields[size_t(axis) + 3]);
    if (!it_is_valid)
    {
        report.AddSourceError(path, line,
                              "expected point, a lower-case name, a node and its place x y z in metres");
        return;
    }
    point.Name = fields[1];
    // An unknown node is reported before a repeated name, so a line gets one message at most.
    // Points are compared only with points, so a point may share its name with a node.
    point.NodeIndex = FindNode(fields[2]);
    if (point.NodeIndex < 0)
        report.AddSourceError(path, line, "the point's node is not a node of an earlier line: " + fields[2]);
    else if (const DATA_SKELETON_POINT *other = FindPoint(point.Name))
        report.AddSourceError(path, line,
                              "point named twice (line " + std::to_string(other->Line) + "): " + point.Name);
    else
        Points.push_back(point);
}

void DATA_SKELETON::ReadLimitsLine(DATA_REPORT &report, const std::vector<std::string> &fields,
                                   const std::string &path, INT32 line)
{
    DATA_JOINT_LIMITS limits;
    limits.Line = line;
    bool it_is_valid = fields.size() == 8;
    // The limits come in pairs, so axis 0 uses fields 2 and 3, axis 1 fields 4 and 5, and axis 2
    // fields 6 and 7. Equal bounds are allowed; a minimum above its maximum makes the line
    // invalid.
    for (INT32 axis = 0; it_is_valid && axis < 3; ++axis)
        it_is_valid = ReadSourceReal(limits.Minimum[axis], fields[size_t(2 * axis) + 2]) &&
                      ReadSourceReal(limits.Maximum[axis], fields[size_t(2 * axis) + 3]) &&
                      limits.Minimum[axis] <= limits.Maximum[axis];
    if (!it_is_valid)
    {
        report.AddSourceError(
            path, line,
            "expected limits, a node and the least and the greatest turn about X, Y and Z in "
            "degrees");
        return;
    }
    limits.NodeIndex = FindNode(fields[1]);
    // An unknown node gives -1 here, which matches nothing, because entries are stored only with a
    // real index.
    const bool it_is_named =
        std::any_of(Limits.begin(), Limits.end(),
                    [&](const DATA_JOINT_LIMITS &other) { return other.NodeIndex == limits.NodeIndex; });
    if (limits.NodeIndex < 0)
        report.AddSourceError(path, line, "the limits' node is not a node of an earlier line: " + fields[1]);
    else if (it_is_named)
        report.AddSourceError(path, line, "a joint's limits are given twice: " + fields[1]);
    else
        Limits.push_back(limits);
}

// The pointer leads into Points, so it holds only until a point is added or the skeleton is read
// again.
const DATA_SKELETON_POINT *DATA_SKELETON::FindPoint(const std::string &name) const
{
    for (const DATA_SKELETON_POINT &point : Points)
    {
        if (point.Name == name)
            return &point;
    }
    return nullptr;
}

// Names are unique once stored, so the first match is the only one. The search goes through the
// nodes in order, and callers must test for -1 before using the result as an index.
INT32 DATA_SKELETON::FindNode(const std::string &name) const
{
    for (size_t index = 0; index < Nodes.size(); ++index)
    {
        if (Nodes[index].Name == name)
            return INT32(index);
    }
    return -1;
}
