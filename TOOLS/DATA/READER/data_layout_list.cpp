/*
 * Reads the list of layouts and controls that the code relies on, checking each line as it goes,
 * and answers lookups in it. Indentation alone decides a line's role: an unindented line opens a
 * layout and an indented one adds a control to the layout opened last, so the order of lines
 * matters. A bad line is reported and skipped, so one run can show several errors. The static
 * helpers that map a kind to its type name and a controls file to its behaviour file also serve as
 * checks while reading.
 */
#include "TOOLS/DATA/READER/data_layout_list.h"

#include "TOOLS/DATA/READER/data_text_cell.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <set>

const char *const DATA_LAYOUT_LIST::KIND_NAMES[KIND_COUNT] = {"panel",    "text",         "list",   "button",
                                                              "checkbox", "dropdownlist", "object", "bar"};
const char *const DATA_LAYOUT_LIST::KIND_TYPE_NAMES[KIND_COUNT] = {
    "DISPLAY_PANEL",     "DISPLAY_TEXT_BOX",      "DISPLAY_LIST_BOX",       "DISPLAY_BUTTON",
    "DISPLAY_CHECK_BOX", "DISPLAY_DROPDOWN_LIST", "DISPLAY_DYNAMIC_OBJECT", "DISPLAY_PROGRESS_BAR"};

bool DATA_LAYOUT_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    // Cleared before the file is looked for, so a second Read does not add to the first and a
    // missing file leaves an empty list.
    Layouts.clear();
    if (!data_folder.HasFile(FILE_PATH))
        return true;
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    // The report may already hold errors of other files, so success is judged by whether the count
    // grows from here.
    const INT32 error_count = report.GetErrorCount();
    std::set<std::string> control_names;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        // Taken from the raw line, since the split fields no longer show the indentation. Index 0
        // exists because a line with fields is not empty.
        const bool it_is_indented = lines[index][0] == ' ' || lines[index][0] == '\t';
        if (!it_is_indented)
        {
            const std::string &file_name = fields[0];
            // GetSpecificsFileName gives back unchanged a name that is no controls file, so the
            // equality refuses both a foreign name and a behaviour file put first.
            if (fields.size() > 2 || !IsLogicalFileName(file_name) ||
                GetSpecificsFileName(file_name) == file_name ||
                (fields.size() == 2 && fields[1] != GetSpecificsFileName(file_name)))
                report.AddSourceError(
                    FILE_PATH, line,
                    "a layout line names one controls file ending in _gui.txt, then its "
                    "behaviour file ending in _specifics_gui.txt when its screen applies one");
            else if (FindLayout(file_name) != nullptr)
                report.AddSourceError(FILE_PATH, line,
                                      "layout already on line " +
                                          std::to_string(FindLayout(file_name)->Line) + ": " + file_name);
            else
            {
                Layouts.push_back({file_name, fields.size() == 2 ? fields[1] : "", line, {}});
                // Control names are unique within one layout only; the next layout may use the
                // same ones.
                control_names.clear();
            }
            continue;
        }
        if (Layouts.empty())
        {
            report.AddSourceError(FILE_PATH, line, "a control line follows its layout's line");
            continue;
        }
        if (fields.size() != 2 || !IsUpperCaseIdentifier(fields[0]))
        {
            report.AddSourceError(FILE_PATH, line, "a control line is the control's name, then its kind");
            continue;
        }
        if (GetKindTypeName(fields[1]) == nullptr)
        {
            report.AddSourceError(FILE_PATH, line,
                                  "unknown kind " + fields[1] +
                                      ": panel, text, list, button, checkbox, dropdownlist, object or bar");
            continue;
        }
        if (!control_names.insert(fields[0]).second)
        {
            report.AddSourceError(FILE_PATH, line, "control already listed for its layout: " + fields[0]);
            continue;
        }
        Layouts.back().Controls.push_back({fields[0], fields[1], line});
    }
    return report.GetErrorCount() == error_count;
}

const DATA_REQUIRED_LAYOUT *DATA_LAYOUT_LIST::FindLayout(const std::string &file_name) const
{
    const auto found =
        std::find_if(Layouts.begin(), Layouts.end(),
                     [&](const DATA_REQUIRED_LAYOUT &layout) { return layout.FileName == file_name; });
    // The pointer leads into Layouts, so it must not be kept across another Read.
    return found == Layouts.end() ? nullptr : &*found;
}

const char *DATA_LAYOUT_LIST::GetKindTypeName(const std::string &kind)
{
    for (INT32 index = 0; index < KIND_COUNT; ++index)
        if (kind == KIND_NAMES[index])
            return KIND_TYPE_NAMES[index];
    return nullptr;
}

std::string DATA_LAYOUT_LIST::GetSpecificsFileName(const std::string &file_name)
{
    const auto ends_with = [&](const std::string &suffix)
    {
        return file_name.size() >= suffix.size() &&
               file_name.compare(file_name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // A behaviour file ends in "_gui.txt" too; without the second test it would get the suffix
    // twice.
    if (!ends_with("_gui.txt") || ends_with("_specifics_gui.txt"))
        return file_name;
    // 8 is the length of "_gui.txt": "game_start_menu_gui.txt" has 23 characters and keeps its
    // first 15, "game_start_menu".
    return file_name.substr(0, file_name.size() - 8) + "_specifics_gui.txt";
}
