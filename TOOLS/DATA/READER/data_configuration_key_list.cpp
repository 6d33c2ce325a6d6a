/*
 * Parses keys.txt into the keys each configuration file defines and the rules their values follow.
 * Read tells lines apart by their first character: a margin line goes to ReadFileLine, which opens
 * a file, and an indented one to ReadKeyLine, which adds keys to the file last opened. The reader
 * keeps CurrentFile and KeyLines between calls, so it must be given the lines in file order. A bad
 * line is reported and skipped, so one pass can find the errors of several lines. FindFile and
 * GetTypeName serve lookups in the result.
 */
#include "TOOLS/DATA/READER/data_configuration_key_list.h"

#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <map>

namespace
{
constexpr const char *NUMBER_MARK = "%d";

// ReadKeyLine casts an index of this table to DATA_CONFIGURATION_KEY_TYPE and GetTypeName goes the
// other way, so the names must stay in the order of the enum.
const char *const TYPE_NAMES[] = {"bool", "integer", "real", "text", "vector3", "vector4"};
constexpr INT32 TYPE_COUNT = INT32(sizeof(TYPE_NAMES) / sizeof(TYPE_NAMES[0]));

// A key path: names of letters, digits and '_' joined by '\', one of them holding at most one
// "%d"; the last name is not "section", which the script gives its section entries.
bool IsKeyPath(const std::string &path)
{
    const size_t mark = path.find(NUMBER_MARK);
    if (mark != std::string::npos && path.find(NUMBER_MARK, mark + 1) != std::string::npos)
        return false;
    std::string names = path;
    // The mark is checked as if it were a digit: "Dan\Threshold%d" is read as "Dan\Threshold0",
    // and any other '%' is refused below.
    if (mark != std::string::npos)
        names.replace(mark, 2, "0");
    size_t start = 0;
    for (;;)
    {
        const size_t end = names.find('\\', start);
        const std::string name =
            names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty name comes from an empty path, a '\' at either end or two in a row.
        if (name.empty())
            return false;
        for (const char character : name)
        {
            if (!((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                  (character >= '0' && character <= '9') || character == '_'))
                return false;
        }
        if (end == std::string::npos)
            return name != "section";
        start = end + 1;
    }
}

// Reads "N..M" into the range; false when the field is no range of numbers 0 to 999 with N at
// most M.
bool ReadRange(const std::string &field, INT32 &first, INT32 &last)
{
    const size_t dots = field.find("..");
    if (dots == std::string::npos)
        return false;
    const auto read_number = [](const std::string &text, INT32 &number)
    {
        // Three digits at most keep the number within 999 and well inside the range of std::stoi,
        // which would throw on a larger one.
        if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        number = std::stoi(text);
        return true;
    };
    return read_number(field.substr(0, dots), first) && read_number(field.substr(dots + 2), last) &&
           first <= last;
}

bool IsRangeField(const std::string &field)
{
    // A leading digit is enough to take an option for a range, so "3-5" is reported as a bad range
    // and not as an unknown option.
    return !field.empty() && field[0] >= '0' && field[0] <= '9';
}

bool IsNumberType(DATA_CONFIGURATION_KEY_TYPE type)
{
    return type == DATA_CONFIGURATION_KEY_TYPE::Integer || type == DATA_CONFIGURATION_KEY_TYPE::Real;
}

// Reads the lines of keys.txt into the list, reporting every error in line order.
class DATA_CONFIGURATION_KEY_LINE_READER
{
public:
    DATA_CONFIGURATION_KEY_LINE_READER(DATA_REPORT &report, std::vector<DATA_CONFIGURATION_FILE_KEYS> &files)
        : Report(report), Files(files)
    {
    }

    // Starts the keys of the file a margin line names.
    void ReadFileLine(const std::vector<std::string> &fields, INT32 line);
    // Adds the keys of an indented line to the current file.
    void ReadKeyLine(const std::vector<std::string> &fields, INT32 line);

private:
    void AddError(INT32 line, const std::string &what)
    {
        Report.AddSourceError(DATA_CONFIGURATION_KEY_LIST::FILE_PATH, line, what);
    }

    DATA_REPORT &Report;
    std::vector<DATA_CONFIGURATION_FILE_KEYS> &Files;
    // The file the key lines belong to; null before the first file line or after a bad one.
    DATA_CONFIGURATION_FILE_KEYS *CurrentFile = nullptr;
    bool ItHasFileLine = false;
    // The line of each key of the current file.
    std::map<std::string, INT32> KeyLines;
};

void DATA_CONFIGURATION_KEY_LINE_READER::ReadFileLine(const std::vector<std::string> &fields, INT32 line)
{
    // The former file is closed before any check, so the keys under a bad file line are not added
    // to the file above it. KeyLines starts anew because the same key may stand under two files.
    CurrentFile = nullptr;
    ItHasFileLine = true;
    KeyLines.clear();
    const std::string &name = fields[0];
    // The shortest name accepted has one character before ".txt". The size test comes before
    // size() - 4, which would wrap around on a shorter name.
    if (fields.size() != 1 || !IsLogicalFileName(name) || name.size() < 5 ||
        name.compare(name.size() - 4, 4, ".txt") != 0)
    {
        AddError(line, "a file line names one configuration file, lower-case letters, digits, '_' and '.', "
                       "ending in .txt: " +
                           name);
        return;
    }
    for (const DATA_CONFIGURATION_FILE_KEYS &file : Files)
    {
        if (file.FileName == name)
        {
            AddError(line, "file listed twice (line " + std::to_string(file.Line) + "): " + name);
            return;
        }
    }
    Files.push_back({name, line, {}});
    // Points into Files, whose growth may move its elements. The pointer is replaced at the next
    // file line, and nothing is added to Files in between.
    CurrentFile = &Files.back();
}

void DATA_CONFIGURATION_KEY_LINE_READER::ReadKeyLine(const std::vector<std::string> &fields, INT32 line)
{
    if (CurrentFile == nullptr)
    {
        // Under a bad file line the keys are skipped: its error is reported.
        if (!ItHasFileLine)
            AddError(line, "a key line belongs to a file line above it");
        return;
    }
    if (fields.size() < 2)
    {
        AddError(line, "expected a key, its type and its options");
        return;
    }
    const std::string &path = fields[0];
    if (!IsKeyPath(path))
    {
        AddError(line, "a key is names of letters, digits and '_' joined by '\\', with at most one %d, "
                       "not ending in section: " +
                           path);
        return;
    }
    DATA_CONFIGURATION_KEY key;
    key.Line = line;
    INT32 type = 0;
    while (type < TYPE_COUNT && fields[1] != TYPE_NAMES[type])
        ++type;
    if (type == TYPE_COUNT)
    {
        AddError(line, "unknown type (bool, integer, real, text, vector3, vector4): " + fields[1]);
        return;
    }
    key.Type = DATA_CONFIGURATION_KEY_TYPE(type);
    // -1 stands for no range yet. Once a range is read, a second one on the line ends in the
    // unknown option error.
    INT32 first = -1, last = -1;
    bool it_rises = false;
    for (size_t index = 2; index < fields.size(); ++index)
    {
        const std::string &option = fields[index];
        if (option == "positive" && IsNumberType(key.Type))
            key.ItIsPositive = true;
        else if (option == "key_code" && key.Type == DATA_CONFIGURATION_KEY_TYPE::Integer)
            key.ItIsKeyCode = true;
        else if (option == "rising" && IsNumberType(key.Type))
            it_rises = true;
        else if (IsRangeField(option) && first < 0)
        {
            if (!ReadRange(option, first, last))
            {
                AddError(line, "a range is N..M, numbers from 0 to " +
                                   std::to_string(DATA_CONFIGURATION_KEY_LIST::MAXIMUM_NUMBER) +
                                   ", N at most M: " + option);
                return;
            }
        }
        else
        {
            AddError(line, "unknown option for a key of type " + fields[1] +
                               " (N..M, positive and rising for numbers, key_code for integers): " + option);
            return;
        }
    }
    const bool it_has_mark = path.find(NUMBER_MARK) != std::string::npos;
    // Both mismatches fail: a %d without a range has no numbers to stand for, and a range without
    // a %d would give the same path again and again.
    if (it_has_mark != (first >= 0))
    {
        AddError(line, "a key holding %d takes a range N..M, and only such a key: " + path);
        return;
    }
    if (it_rises && first < 0)
    {
        AddError(line, "rising compares the keys of a range: " + path);
        return;
    }
    // Gathered apart and added at the end, so a line that repeats a key adds none of its keys to
    // the file.
    std::vector<DATA_CONFIGURATION_KEY> keys;
    // Without a mark the loop runs once, for 0, and the path stays as written.
    for (INT32 number = it_has_mark ? first : 0; number <= (it_has_mark ? last : 0); ++number)
    {
        key.Path = path;
        if (it_has_mark)
            key.Path.replace(key.Path.find(NUMBER_MARK), 2, std::to_string(number));
        // For "Dan\Threshold%d" with 1..3 and rising, Threshold1 has no previous path, Threshold2
        // gets the path of Threshold1 and Threshold3 that of Threshold2.
        key.PreviousPath = it_rises && number > first ? keys.back().Path : std::string();
        const auto [found, it_is_new] = KeyLines.emplace(key.Path, line);
        if (!it_is_new)
        {
            AddError(line, "key listed twice (line " + std::to_string(found->second) + "): " + key.Path);
            return;
        }
        keys.push_back(key);
    }
    CurrentFile->Keys.insert(CurrentFile->Keys.end(), keys.begin(), keys.end());
}
} // namespace

bool DATA_CONFIGURATION_KEY_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Files.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    DATA_CONFIGURATION_KEY_LINE_READER reader(report, Files);
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        // Looked up in the raw line, because the fields no longer tell whether it was indented. A
        // line with fields has a first character.
        const bool it_is_indented = lines[index][0] == ' ' || lines[index][0] == '\t';
        if (it_is_indented)
            reader.ReadKeyLine(fields, INT32(index + 1));
        else
            reader.ReadFileLine(fields, INT32(index + 1));
    }
    return report.GetErrorCount() == error_count;
}

const DATA_CONFIGURATION_FILE_KEYS *DATA_CONFIGURATION_KEY_LIST::FindFile(const std::string &file_name) const
{
    // The pointer returned leads into Files, so it holds only until the next Read clears them.
    for (const DATA_CONFIGURATION_FILE_KEYS &file : Files)
    {
        if (file.FileName == file_name)
            return &file;
    }
    return nullptr;
}

const char *DATA_CONFIGURATION_KEY_LIST::GetTypeName(DATA_CONFIGURATION_KEY_TYPE type)
{
    return TYPE_NAMES[INT32(type)];
}
