/*
 * Reads the list of what is still to be made and lets callers ask whether an installed file, a
 * type or a preview is on it. Read strips comments and blanks from each line, sorts the rest by
 * its spelling into one of three stores, and keeps the number of the line that lists it.
 * CheckPreviews compares the stored previews with the names the caller could not draw, so it needs
 * a Read before it. Both judge success by whether the report's error count grew while they ran.
 */
#include "TOOLS/DATA/READER/data_pending_list.h"

#include "TOOLS/DATA/READER/data_text_cell.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <string>
#include <vector>

bool DATA_PENDING_LIST::IsPreviewBaseName(const std::string &text)
{
    // Empty text needs its own test, because the search finds no foreign character in it either. A
    // path like ".\PC\PANEL\bumper1.dds" fails at its first character.
    return !text.empty() &&
           text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
}

bool DATA_PENDING_LIST::CheckPreviews(DATA_REPORT &report,
                                      const std::vector<std::string> &undrawn_names) const
{
    const INT32 error_count = report.GetErrorCount();
    for (const auto &[name, line] : PreviewLines)
        if (std::find(undrawn_names.begin(), undrawn_names.end(), name) == undrawn_names.end())
            report.AddSourceError(FILE_PATH, line,
                                  "its previews are drawn, so it is pending no more: " + name);
    for (const std::string &name : undrawn_names)
        if (PreviewLines.count(name) == 0)
            report.AddError(std::string(FILE_PATH) + ": the previews of " + name +
                            " cannot be drawn (no perform path in the graph, or no phase marks "
                            "on its motions) and it is not listed");
    return report.GetErrorCount() == error_count;
}

bool DATA_PENDING_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    // Line numbers count from 1, so 0 is free to mean that a file is not listed.
    for (INT32 &line : Lines)
        line = 0;
    TypeLines.clear();
    PreviewLines.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        // Without a '#', find gives npos and substr keeps the whole line.
        std::string path = lines[index].substr(0, lines[index].find('#'));
        path.erase(0, path.find_first_not_of(" \t"));
        // On a line of blanks alone the text is already empty here; the search gives npos, and
        // npos + 1 wraps to 0, a valid start for erase.
        path.erase(path.find_last_not_of(" \t") + 1);
        if (path.empty())
            continue;
        if (IsUpperCaseIdentifier(path))
        {
            // emplace leaves an existing entry as it is, so found still holds the first line for
            // the message.
            const auto [found, it_is_new] = TypeLines.emplace(path, line);
            if (!it_is_new)
                report.AddSourceError(FILE_PATH, line,
                                      "listed twice (line " + std::to_string(found->second) + "): " + path);
            continue;
        }
        if (IsPreviewBaseName(path))
        {
            const auto [found, it_is_new] = PreviewLines.emplace(path, line);
            if (!it_is_new)
                report.AddSourceError(FILE_PATH, line,
                                      "listed twice (line " + std::to_string(found->second) + "): " + path);
            continue;
        }
        INT32 found = -1;
        for (INT32 installed = 0; installed < INSTALLED_FILE_COUNT; ++installed)
        {
            // The match is exact, letter case and backslashes included.
            if (path == INSTALLED_FILE_PATH_TABLE[installed])
                found = installed;
        }
        if (found < 0)
            report.AddSourceError(FILE_PATH, line, "not an installed file: " + path);
        else if (Lines[found] != 0)
            report.AddSourceError(FILE_PATH, line,
                                  "listed twice (line " + std::to_string(Lines[found]) + "): " + path);
        else
            Lines[found] = line;
    }
    return report.GetErrorCount() == error_count;
}
