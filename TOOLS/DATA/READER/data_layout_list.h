#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// One control the code finds by name in a layout, with the kind it expects.
struct DATA_REQUIRED_CONTROL
{
    std::string Name;
    // "panel", "text", "list", "bar", "button", "checkbox", "dropdownlist" or "object".
    std::string Kind;
    INT32 Line = 0;
};

// The controls the code finds in one layout, by the layout's controls file name.
struct DATA_REQUIRED_LAYOUT
{
    std::string FileName;
    // The behaviour file the screen applies after it; empty when it applies none.
    std::string SpecificsFileName;
    INT32 Line = 0;
    std::vector<DATA_REQUIRED_CONTROL> Controls;
};

// The controls the code names in each layout, from "LAYOUT/required_controls.txt": outside
// comments ('#' to the end of the line) and blank lines, a line that is not indented names a
// layout's controls file ("game_start_menu_gui.txt"), then the behaviour file its screen applies
// when it applies one ("game_start_menu_specifics_gui.txt"); each indented line under it names a
// control and its kind. A data folder without the file requires nothing.
class DATA_LAYOUT_LIST
{
public:
    // The file read, below the data folder.
    static constexpr const char *FILE_PATH = "LAYOUT/required_controls.txt";
    // The kinds of control, in the order of the layout reader's name prefixes, with the type the
    // reader makes for each.
    static constexpr INT32 KIND_COUNT = 8;
    static const char *const KIND_NAMES[KIND_COUNT];
    static const char *const KIND_TYPE_NAMES[KIND_COUNT];

    // Reads the file; every error (a line out of place, a kind or name unknown, a layout or
    // control named twice) is reported before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    // The layouts, in the file's order.
    const std::vector<DATA_REQUIRED_LAYOUT> &GetLayouts() const { return Layouts; }
    // The layout of the controls file name; null when none is listed.
    const DATA_REQUIRED_LAYOUT *FindLayout(const std::string &file_name) const;
    // The reflected type name the reader makes for the kind; null for an unknown kind.
    static const char *GetKindTypeName(const std::string &kind);
    // The behaviour file of the controls file ("x_gui.txt" gives "x_specifics_gui.txt"); a name
    // that is no controls file comes back as it is.
    static std::string GetSpecificsFileName(const std::string &file_name);

private:
    std::vector<DATA_REQUIRED_LAYOUT> Layouts;
};
