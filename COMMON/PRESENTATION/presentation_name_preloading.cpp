/*
 * Fills two name tables from text files, one entry a line. Both preload functions read the whole
 * file through ReadNameFile and hand its lines to ForEachLine; the variable names are parsed by
 * PRESENTATION_VARIABLE_NAME_LINE::Read, the primitive names taken as they stand but for trailing
 * blanks. A file that is not found, or a table that has no instance, leaves nothing loaded.
 */
#include "COMMON/PRESENTATION/presentation_name_preloading.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace
{
constexpr INT32 MAXIMUM_NAME_CHARACTER_COUNT = 255;

bool IsBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n' ||
           character == '\v' || character == '\f';
}

// Reads the file's text when the file system has it.
bool ReadNameFile(const char *file_name, PRIMITIVE_TEXT &text)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PRIMITIVE_TEXT path(file_name);
    return system.HasInputFile(path) && system.ReadTextFile(text, path);
}

// Calls the function with each line of the text, without its line feed.
template <typename FUNCTION> void ForEachLine(const PRIMITIVE_TEXT &text, FUNCTION function)
{
    const char *characters = text.GetCharacters();
    const INT32 character_count = text.GetCharacterCount();
    INT32 line_start = 0;
    // The loop runs one step past the last character so that a last line without a line feed is
    // passed too.
    for (INT32 index = 0; index <= character_count; ++index)
    {
        if (index < character_count && characters[index] != '\n')
            continue;
        // Empty lines inside the text are passed, but not the empty rest after a final line feed:
        // "a\n\nb\n" gives "a", "" and "b".
        if (index < character_count || index > line_start)
            function(characters + line_start, index - line_start);
        line_start = index + 1;
    }
}

// Reads one integer in the C forms at the position, after optional blanks.
bool ReadInteger(const std::string &line, size_t &position, INT32 &value)
{
    const char *start = line.c_str() + position;
    char *end = nullptr;
    // strtoll leaves errno alone on success, so an old ERANGE would make a good number fail.
    errno = 0;
    // Base 0 takes the C prefixes: "16", "0x10" and "020" all give 16.
    const long long read_value = std::strtoll(start, &end, 0);
    if (end == start || errno == ERANGE)
        return false;
    // Only the range of long long is checked; a wider value is narrowed, so 0xFFFFFFFF becomes -1.
    value = INT32(read_value);
    position += size_t(end - start);
    return true;
}

// Passes the comma at the position and the blanks after it.
bool SkipComma(const std::string &line, size_t &position)
{
    if (position >= line.size() || line[position] != ',')
        return false;
    ++position;
    while (position < line.size() && IsBlank(line[position]))
        ++position;
    return true;
}
} // namespace

// Takes "speed, 3, 0x10" as Name "speed", Kind 3 and Word 16; text after the second number is
// ignored. On false the fields may be partly set, so they count only after true.
bool PRESENTATION_VARIABLE_NAME_LINE::Read(const char *characters, INT32 character_count)
{
    const std::string line(characters, size_t(character_count));
    size_t position = 0;
    while (position < line.size() && line[position] != ',' && line[position] != ' ')
        ++position;
    if (position == 0 || position > size_t(MAXIMUM_NAME_CHARACTER_COUNT))
        return false;
    Name = PRIMITIVE_TEXT(line.substr(0, position).c_str());
    // A blank after the name is matched by the blank of ", ": none is needed, any is passed.
    while (position < line.size() && IsBlank(line[position]))
        ++position;
    return SkipComma(line, position) && ReadInteger(line, position, Kind) && SkipComma(line, position) &&
           ReadInteger(line, position, Word);
}

void PreloadVariableNames()
{
    PRIMITIVE_TEXT text;
    if (!ReadNameFile(VARIABLE_NAME_FILE_NAME, text))
        return;
    VARIABLE_STACK_TABLE *table = VARIABLE_STACK_TABLE::GetInstance();
    if (table == nullptr)
        return;
    ForEachLine(text,
                [table](const char *characters, INT32 character_count)
                {
                    PRESENTATION_VARIABLE_NAME_LINE line;
                    // A line that does not parse is skipped and the rest still load.
                    if (line.Read(characters, character_count))
                        table->AddEntry(PRIMITIVE_NAME(line.Name.GetCharacters()), line.Kind, line.Word);
                });
}

void PreloadPrimitiveNames()
{
    PRIMITIVE_TEXT text;
    if (!ReadNameFile(PRIMITIVE_NAME_FILE_NAME, text))
        return;
    PRIMITIVE_NAME_TEXT_TABLE *table = PRIMITIVE_NAME_TEXT_TABLE::GetInstance();
    if (table == nullptr)
        return;
    ForEachLine(text,
                [table](const char *characters, INT32 character_count)
                {
                    // This also drops the carriage return of a "\r\n" line end, which would
                    // otherwise become part of the name. Leading blanks are kept.
                    while (character_count > 0 && IsBlank(characters[character_count - 1]))
                        --character_count;
                    table->FindOrAddName(std::string(characters, size_t(character_count)).c_str(), true);
                });
}
