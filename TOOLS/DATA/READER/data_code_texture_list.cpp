/*
 * Turns the lines of code_textures.txt into the texture names the game's code can ask for. Read
 * splits a line into fields and hands them to ReadLine, which checks the name, finds its format
 * with FindFormat, takes the role off the end and expands the format over its range into Names.
 * ReadLine answers with a message instead of reporting it, so Read can add the line number and go
 * on to the next line. Read also keeps the names seen so far, which is how a name given twice is
 * found.
 */
#include "TOOLS/DATA/READER/data_code_texture_list.h"

#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <map>

namespace
{
constexpr INT32 LARGEST_VALUE = 999;
const char *const FORMATS[] = {"%02d", "%d", "%s"};

bool IsNameCharacter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') ||
           character == '_';
}

// The name's format and where it stands; false when the name holds anything but name
// characters and at most one format.
bool FindFormat(const std::string &name, std::string &format, size_t &position)
{
    format.clear();
    position = std::string::npos;
    for (size_t index = 0; index < name.size();)
    {
        if (IsNameCharacter(name[index]))
        {
            ++index;
            continue;
        }
        // A character outside the name set must start one of FORMATS, and a second format fails
        // because the first is already held. For "belt_%02d" the format is "%02d" at position 5.
        const char *found = nullptr;
        for (const char *candidate : FORMATS)
            if (name.compare(index, std::string(candidate).size(), candidate) == 0)
                found = candidate;
        if (found == nullptr || !format.empty())
            return false;
        format = found;
        position = index;
        index += format.size();
    }
    return !name.empty();
}

bool ReadValue(const std::string &text, INT32 &value)
{
    // The digits test comes first and refuses a sign, so a value that passes lies in 0 to
    // LARGEST_VALUE.
    return text.find_first_not_of("0123456789") == std::string::npos && ReadSourceInteger(value, text) &&
           value <= LARGEST_VALUE;
}

// The value written as the format writes it.
std::string FormatValue(const std::string &format, INT32 value)
{
    // For 7, "%02d" gives "07" and "%d" gives "7"; 123 stays "123" under both, since two is a
    // least width.
    std::string digits = std::to_string(value);
    if (format == "%02d" && digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return digits;
}
} // namespace

std::string DATA_CODE_TEXTURE_LIST::ReadLine(const std::vector<std::string> &fields,
                                             const std::vector<DATA_MODEL_HEAD> &heads,
                                             DATA_CODE_TEXTURE_LINE &line)
{
    line.Format = fields[0];
    std::string format;
    size_t position = 0;
    if (!FindFormat(line.Format, format, position))
        return "a name holds lower-case letters, digits, '_' and at most one %d, %02d or %s: " + line.Format;
    std::vector<std::string> rest(fields.begin() + 1, fields.end());
    // The role is taken off first, so what remains can be checked by its count: nothing for a
    // plain name, two numbers for %d, a source and two numbers for %s.
    if (!rest.empty() && (rest.back() == "splash" || rest.back() == "frames"))
    {
        line.Role = rest.back() == "splash" ? DATA_CODE_TEXTURE_ROLE::Splash : DATA_CODE_TEXTURE_ROLE::Frames;
        rest.pop_back();
    }
    if (format.empty())
    {
        if (!rest.empty())
            return "a name without a format takes no values: " + rest[0];
        line.Names.push_back(line.Format);
    }
    else
    {
        const bool it_takes_source = format == "%s";
        std::string source;
        if (it_takes_source && !rest.empty())
        {
            source = rest[0];
            rest.erase(rest.begin());
        }
        INT32 first = 0;
        INT32 last = 0;
        if (it_takes_source && source != "heads" && source != "dojos")
            return "a name with %s takes heads or dojos and the first and last index";
        if (rest.size() != 2 || !ReadValue(rest[0], first) || !ReadValue(rest[1], last) || first > last)
            return std::string("a name with ") + format + " takes the first and last " +
                   (it_takes_source ? "index" : "value") + ", rising, from 0 to 999";
        // The loop below indexes the heads or the kind names by value, so last must stay below
        // this count. For a number format it is 0 and not consulted.
        const INT32 count = source == "heads" ? INT32(heads.size()) : source == "dojos" ? DOJO_KIND_COUNT : 0;
        if (it_takes_source && last >= count)
            return source + " go from 0 to " + std::to_string(count - 1) + ": " + std::to_string(last);
        for (INT32 value = first; value <= last; ++value)
        {
            const std::string text = source == "heads"   ? heads[size_t(value)].FirstName
                                     : source == "dojos" ? std::string(GetDojoKindName(value))
                                                         : FormatValue(format, value);
            // With "face_%d_a" and the range 1 to 3, this gives face_1_a, face_2_a and face_3_a.
            line.Names.push_back(line.Format.substr(0, position) + text +
                                 line.Format.substr(position + format.size()));
        }
    }
    // FindFormat checked the name as written, but the text put in for %s comes from the heads or
    // the dojo kinds and has not been checked yet.
    for (const std::string &name : line.Names)
        for (const char character : name)
            if (!IsNameCharacter(character))
                return "the code asks for texture names in lower case: " + name;
    if (line.Role == DATA_CODE_TEXTURE_ROLE::Frames && line.Names.size() < 2)
        return "a flip-book has two frames or more";
    return "";
}

bool DATA_CODE_TEXTURE_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                                  const std::vector<DATA_MODEL_HEAD> &heads)
{
    Lines.clear();
    std::vector<std::string> lines;
    // A missing file leaves lines empty, and Read then succeeds with an empty list.
    if (data_folder.HasFile(FILE_PATH) && !data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    std::map<std::string, INT32> name_lines;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        DATA_CODE_TEXTURE_LINE line;
        line.Line = INT32(index + 1);
        const std::string error = ReadLine(fields, heads, line);
        if (!error.empty())
        {
            report.AddSourceError(FILE_PATH, line.Line, error);
            continue;
        }
        bool it_is_new = true;
        for (const std::string &name : line.Names)
        {
            // emplace keeps the first line that gave the name, so a repeat can point to it. The
            // names of a refused line stay in the map, and a later repeat of them is reported too.
            const auto [found, it_is_added] = name_lines.emplace(name, line.Line);
            if (!it_is_added)
            {
                report.AddSourceError(FILE_PATH, line.Line,
                                      "name already given at line " + std::to_string(found->second) + ": " +
                                          name);
                it_is_new = false;
            }
        }
        if (it_is_new)
            Lines.push_back(line);
    }
    return report.GetErrorCount() == error_count;
}
