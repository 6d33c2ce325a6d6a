#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <string>
#include <vector>

class DATA_REPORT;

// The folder of the hand-written sources ("DATA"). Files below it are named by relative paths
// with '/' separators ("PACK/packs.txt"), as the report shows them; failures are reported as
// errors of the file.
class DATA_FOLDER
{
public:
    // The folder at the physical path, made absolute (GetAbsolutePhysicalPath).
    explicit DATA_FOLDER(const PRIMITIVE_TEXT &physical_path);

    // The physical path of the folder, ending with '\'.
    const PRIMITIVE_TEXT &GetPhysicalPath() const { return PhysicalPath; }
    // The physical path of a file below the folder.
    PRIMITIVE_TEXT GetFilePath(const std::string &relative_path) const;
    // Tells whether the folder exists.
    bool Exists() const;
    // Tells whether a file (not a folder) exists at the relative path.
    bool HasFile(const std::string &relative_path) const;
    // Sets the bytes to the whole file; false with "cannot be read" reported when it cannot.
    bool ReadBytes(DATA_REPORT &report, const std::string &relative_path, PRIMITIVE_UINT8_ARRAY &bytes) const;
    // Sets the lines to the file's lines without their line ends; false with "cannot be read"
    // reported when it cannot. A last line without line feed is a line.
    bool ReadLines(DATA_REPORT &report, const std::string &relative_path,
                   std::vector<std::string> &lines) const;

private:
    PRIMITIVE_TEXT PhysicalPath;
};

// The physical path that names the same file wherever the current directory goes later: a path
// relative to the current directory (".\x", "..\x", "x") becomes a path of drive Z, rooted at
// the host's root folder; a path with a drive stays as it is.
PRIMITIVE_TEXT GetAbsolutePhysicalPath(const PRIMITIVE_TEXT &path);

// The path with every '/' turned into '\'.
std::string GetBackslashPath(const std::string &path);
// The path with every '\' turned into '/'.
std::string GetSlashPath(const std::string &path);
// The part of the path after its last '\' or '/'.
std::string GetPathFileName(const std::string &path);
// The part of the path up to and including its last '\' or '/'; "" when there is none.
std::string GetPathDirectory(const std::string &path);
// The text with the ASCII letters A-Z in lower case.
std::string GetLowercaseText(const std::string &text);
// Tells whether both arrays hold the same bytes.
bool HaveSameBytes(const PRIMITIVE_UINT8_ARRAY &left, const PRIMITIVE_UINT8_ARRAY &right);
// The text as the engine's text.
PRIMITIVE_TEXT GetPrimitiveText(const std::string &text);
// The fields of a text cut at blanks and tabs; a '#' is a character like any other.
std::vector<std::string> GetTextFields(const std::string &text);
// The fields of a source line: the line without its comment ('#' to the end), cut at blanks
// and tabs.
std::vector<std::string> GetLineFields(const std::string &line);
// Tells whether the name is a logical file name: lower-case letters, digits, '_' and '.', not
// empty.
bool IsLogicalFileName(const std::string &name);
// The cells of a tab-separated line, empty ones included.
std::vector<std::string> SplitAtTabs(const std::string &line);
// Tells whether a line of a table is skipped: blank, or a comment beginning with '#'.
bool IsSkippedLine(const std::string &line);
// Reads a decimal integer of the source: an optional '-' and one to nine digits, nothing else.
bool ReadSourceInteger(INT32 &value, const std::string &text);
// The bytes of the text, for a generated file.
PRIMITIVE_UINT8_ARRAY GetTextBytes(const std::string &text);
// The pending error's message, which is cleared; "" when none.
std::string TakeError();
