#pragma once

#include "COMMON/PRESENTATION/presentation_installed_file_table.h"

#include <map>
#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// What later stages will make, read from "pending.txt" of the data folder: outside comments
// ('#' to the end of the line) and blank lines, each line is either one path of the
// installed-file table as it stands there (".\PC\PANEL\bumper1.dds"), or the name of a
// reflected type that a configuration file initializes before the engine has it
// ("VIRTUAL_APPLICATION": upper-case letters, digits and '_'), or the base name of a training
// motion's previews that cannot be drawn yet ("o_goshi": lower-case letters, digits and '_').
class DATA_PENDING_LIST
{
public:
    // The file read, below the data folder.
    static constexpr const char *FILE_PATH = "pending.txt";

    // Reads the list; every error of the file is reported (a path that is not installed, a path
    // or type listed twice) before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    // Tells whether the installed file of the table index is pending.
    bool IsPending(INT32 index) const { return Lines[index] != 0; }
    // The line that lists the installed file of the table index; 0 when it is not pending.
    INT32 GetLine(INT32 index) const { return Lines[index]; }
    // Tells whether the type of the name is pending.
    bool IsPendingType(const std::string &type_name) const { return TypeLines.count(type_name) != 0; }
    // The pending types, by name, with the line that lists each.
    const std::map<std::string, INT32> &GetTypes() const { return TypeLines; }
    // The pending preview base names, with the line that lists each.
    const std::map<std::string, INT32> &GetPreviews() const { return PreviewLines; }
    // Reports a listed preview that is drawn and a preview that is not drawn nor listed, so that
    // the list only shrinks; false when there was any.
    bool CheckPreviews(DATA_REPORT &report, const std::vector<std::string> &undrawn_names) const;
    // Tells whether the text reads as a preview base name.
    static bool IsPreviewBaseName(const std::string &text);

private:
    INT32 Lines[INSTALLED_FILE_COUNT] = {};
    std::map<std::string, INT32> TypeLines;
    std::map<std::string, INT32> PreviewLines;
};
