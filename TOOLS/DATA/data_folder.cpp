/*
 * Reads source files below one absolute folder and supplies the small text helpers that parsers of
 * those files share. ReadLines builds on ReadBytes, which builds on GetFilePath, so path
 * conversion and the read error each sit in one place. The helpers below the class keep no state,
 * except TakeError, which empties the pending error.
 */
#include "TOOLS/DATA/data_folder.h"

#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <algorithm>
#include <cstring>

DATA_FOLDER::DATA_FOLDER(const PRIMITIVE_TEXT &physical_path)
    : PhysicalPath(GetAbsolutePhysicalPath(physical_path))
{
    // GetFilePath appends relative paths directly, so the separator must be there. The count is
    // tested first because an empty path has no last character to look at.
    if (PhysicalPath.GetCharacterCount() == 0 ||
        PhysicalPath.GetCharacters()[PhysicalPath.GetCharacterCount() - 1] != '\\')
        PhysicalPath.AppendCharacter('\\');
}

PRIMITIVE_TEXT DATA_FOLDER::GetFilePath(const std::string &relative_path) const
{
    return PRIMITIVE_TEXT::AddCharactersAfter(PhysicalPath, GetBackslashPath(relative_path).c_str());
}

bool DATA_FOLDER::Exists() const
{
    return PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(PhysicalPath);
}

bool DATA_FOLDER::HasFile(const std::string &relative_path) const
{
    return PERSISTENT_PHYSICAL_SYSTEM::HasFile(GetFilePath(relative_path));
}

bool DATA_FOLDER::ReadBytes(DATA_REPORT &report, const std::string &relative_path,
                            PRIMITIVE_UINT8_ARRAY &bytes) const
{
    if (!HasFile(relative_path) || !PhysicalReadBytes(bytes, GetFilePath(relative_path)))
    {
        report.AddSourceError(relative_path, 0, "cannot be read");
        return false;
    }
    return true;
}

bool DATA_FOLDER::ReadLines(DATA_REPORT &report, const std::string &relative_path,
                            std::vector<std::string> &lines) const
{
    PRIMITIVE_UINT8_ARRAY bytes;
    if (!ReadBytes(report, relative_path, bytes))
        return false;
    const char *characters = reinterpret_cast<const char *>(bytes.GetItemArray());
    const std::string text(characters, characters + bytes.GetItemCount());
    lines.clear();
    size_t start = 0;
    // A line feed ends a line rather than starting one: "a\n" gives one line, "a\n\nb" gives "a",
    // "" and "b", and an empty file gives none.
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Drops the carriage return of a CR LF line end, and just one, so files with either line
        // end read alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return true;
}

PRIMITIVE_TEXT GetAbsolutePhysicalPath(const PRIMITIVE_TEXT &path)
{
    const std::string text = path.GetCharacters();
    // A colon anywhere or a leading backslash counts as already rooted. A failure to get the
    // current directory below also hands the path back unchanged, without reporting anything.
    if (text.find(':') != std::string::npos || (!text.empty() && text[0] == '\\'))
        return path;
    PRIMITIVE_TEXT current;
    if (!PERSISTENT_PHYSICAL_SYSTEM::GetCurrentDirectoryPath(current))
        return path;
    // The host path of the current directory is absolute; it comes back through drive Z, so
    // that ".." may climb above the drive the current directory lies on.
    return GetPakPhysicalPath(GetHostPosixPath(current.GetCharacters()) + "/" + GetSlashPath(text));
}

std::string GetBackslashPath(const std::string &path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::string GetSlashPath(const std::string &path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string GetPathFileName(const std::string &path)
{
    // Both separators are accepted, so "PACK/packs.txt" and "PACK\packs.txt" both give
    // "packs.txt"; a path ending in a separator gives "".
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string GetPathDirectory(const std::string &path)
{
    const size_t separator = path.find_last_of("\\/");
    // Keeps the separator, so that this result followed by GetPathFileName's gives the path again:
    // "PACK/" and "packs.txt".
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string GetLowercaseText(const std::string &text)
{
    std::string result = text;
    for (char &character : result)
    {
        // Compares character ranges instead of using the locale, so bytes outside A-Z, those of
        // UTF-8 text included, stay as they are.
        if (character >= 'A' && character <= 'Z')
            character = char(character - 'A' + 'a');
    }
    return result;
}

bool HaveSameBytes(const PRIMITIVE_UINT8_ARRAY &left, const PRIMITIVE_UINT8_ARRAY &right)
{
    // Sizes are compared first so that memcmp stays within both arrays; two empty arrays are equal
    // without their pointers being used.
    return left.GetItemCount() == right.GetItemCount() &&
           (left.GetItemCount() == 0 ||
            std::memcmp(left.GetItemArray(), right.GetItemArray(), size_t(left.GetItemCount())) == 0);
}

PRIMITIVE_TEXT GetPrimitiveText(const std::string &text)
{
    return PRIMITIVE_TEXT(text.c_str());
}

std::vector<std::string> GetTextFields(const std::string &text)
{
    std::vector<std::string> fields;
    size_t index = 0;
    while (index < text.size())
    {
        while (index < text.size() && (text[index] == ' ' || text[index] == '\t'))
            ++index;
        const size_t start = index;
        while (index < text.size() && text[index] != ' ' && text[index] != '\t')
            ++index;
        // Blanks at the end of the text leave an empty range here, which is not a field: " a  b "
        // gives "a" and "b".
        if (index > start)
            fields.push_back(text.substr(start, index - start));
    }
    return fields;
}

std::vector<std::string> GetLineFields(const std::string &line)
{
    // Without a '#', find returns npos and substr keeps the whole line. "mat 14 14 # note" gives
    // three fields, and a line that is all comment gives none.
    return GetTextFields(line.substr(0, line.find('#')));
}

bool IsLogicalFileName(const std::string &name)
{
    if (name.empty())
        return false;
    for (const char character : name)
    {
        if (!((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') ||
              character == '_' || character == '.'))
            return false;
    }
    return true;
}

std::vector<std::string> SplitAtTabs(const std::string &line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    // Ends at the piece after the last tab, so there is one more cell than tabs: "a\t\tb" gives
    // "a", "" and "b", and an empty line gives one empty cell.
    for (;;)
    {
        const size_t end = line.find('\t', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

bool IsSkippedLine(const std::string &line)
{
    // An empty line is caught by the first test, before line[0] is looked at. The '#' must be the
    // first character; after a blank it does not make a comment.
    return line.find_first_not_of(" \t") == std::string::npos || line[0] == '#';
}

bool ReadSourceInteger(INT32 &value, const std::string &text)
{
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // Refuses "" and a lone "-". Nine digits reach at most 999999999, which INT32 holds, so the
    // sum below cannot overflow.
    if (text.size() == start || text.size() - start > 9)
        return false;
    INT32 magnitude = 0;
    for (size_t index = start; index < text.size(); ++index)
    {
        if (text[index] < '0' || text[index] > '9')
            return false;
        magnitude = magnitude * 10 + (text[index] - '0');
    }
    // Set once every digit has passed, so a refused text leaves the caller's value untouched.
    // "-12" builds 1, then 12, and gives -12.
    value = start == 1 ? -magnitude : magnitude;
    return true;
}

PRIMITIVE_UINT8_ARRAY GetTextBytes(const std::string &text)
{
    PRIMITIVE_UINT8_ARRAY bytes;
    for (const char character : text)
        *static_cast<UINT8 *>(bytes.AddItem()) = UINT8(character);
    return bytes;
}

std::string TakeError()
{
    // Copied into a string before the clear, since the message belongs to the error being dropped.
    const std::string message = IsErrorPending() ? GetPendingError()->GetMessage() : "";
    ClearPendingError();
    return message;
}
