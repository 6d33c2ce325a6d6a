/*
 * Reads a tree of named nodes from text, one node a line, into a list where a parent stands before
 * its children. Each line is checked in turn for field count, name, parent and offset, and joins
 * the list only when it passes them all. A bad line is reported and skipped so that one run shows
 * the errors of many lines, but any error empties the list at the end.
 */
#include "TOOLS/DATA/data_skeleton.h"

#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_motion_source.h"
#include "TOOLS/DATA/data_report.h"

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

// Checks the spelling by hand before converting, because strtof alone would also take exponents,
// "inf", hexadecimal and trailing text. "-1.5", ".5" and "5." pass; "", "-", ".", "+1" and "1e3"
// fail, as does text over 16 characters. The value is left untouched when the spelling is refused.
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
        it_has_digits = it_has_digits || index > fraction_start;
    }
    if (!it_has_digits || index != text.size() || text.size() > 16)
        return false;
    value = std::strtof(text.c_str(), nullptr);
    return std::isfinite(value);
}

bool DATA_SKELETON::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Nodes.clear();
    std::vector<DATA_SOURCE_LINE> lines;
    if (!ReadMotionSource(report, data_folder, FILE_PATH, lines))
        return false;
    // The report may already hold errors from elsewhere, so success is judged by whether the count
    // grows from here.
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_SOURCE_LINE &source : lines)
    {
        const INT32 line = source.Line;
        const std::vector<std::string> fields = GetSourceFields(source.Text);
        if (fields.empty())
            continue;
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
        // The search covers accepted nodes only, so a name whose earlier line was refused is not a
        // duplicate.
        if (FindNode(node.Name) >= 0)
        {
            report.AddSourceError(source.Path, line,
                                  "node named twice (line " +
                                      std::to_string(Nodes[size_t(FindNode(node.Name))].Line) +
                                      "): " + node.Name);
            continue;
        }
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
            // Nodes holds only earlier accepted lines, so a parent's index is lower than its
            // child's and no cycle can form. A child of a refused line is reported here as well.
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
        // The call stands before the && so that every axis is read even after one fails; axes 0 to
        // 2 come from fields 2 to 4.
        for (INT32 axis = 0; axis < 3; ++axis)
            it_has_offset = ReadSourceReal(node.Offset[axis], fields[size_t(axis) + 2]) && it_has_offset;
        if (!it_has_offset)
        {
            report.AddSourceError(source.Path, line, "the offset is three decimal numbers of metres");
            continue;
        }
        Nodes.push_back(node);
    }
    // An empty list is an error of its own only when no line was refused.
    if (Nodes.empty() && report.GetErrorCount() == error_count)
        report.AddSourceError(FILE_PATH, 0, "the skeleton has no node");
    if (report.GetErrorCount() != error_count)
    {
        Nodes.clear();
        return false;
    }
    return true;
}

// Names are unique in the list, so the first match is the only one; -1 means none.
INT32 DATA_SKELETON::FindNode(const std::string &name) const
{
    for (size_t index = 0; index < Nodes.size(); ++index)
    {
        if (Nodes[index].Name == name)
            return INT32(index);
    }
    return -1;
}
