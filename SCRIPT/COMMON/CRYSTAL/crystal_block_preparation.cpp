#include "SCRIPT/COMMON/CRYSTAL/crystal_block_preparation.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"

#include <cstring>

namespace
{
const char *const OpenerWordTable[] = {"while", "for", "if",  "else",       "elseif", "class",   "statechart",
                                       "state", "on",  "set", "initialize", "create", "function"};

bool IsWordCharacter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '_';
}

// Tells whether the characters begin with the word, followed by no letter, digit or '_'.
bool BeginsWithWord(const char *characters, const char *word)
{
    const size_t length = std::strlen(word);
    return std::strncmp(characters, word, length) == 0 && !IsWordCharacter(characters[length]);
}

// The column of a line, tabs counting four, and its first character after the indentation.
void MeasureLine(const char *line, INT32 length, INT32 &column, INT32 &first_index)
{
    column = 0;
    first_index = 0;
    while (first_index < length && (line[first_index] == ' ' || line[first_index] == '\t'))
        column += line[first_index++] == '\t' ? 4 : 1;
}

// Appends the line "<column blanks>end;\n".
void AppendEndLine(PRIMITIVE_TEXT &result, INT32 column)
{
    for (INT32 index = 0; index < column; ++index)
        result.AppendCharacter(' ');
    result.AppendCharacters("end;\n");
}

// Closes the blocks the line closes, then opens its own.
void PrepareLine(PRIMITIVE_TEXT &result, PRIMITIVE_INT32_ARRAY &column_stack, const char *line, INT32 length,
                 bool it_is_closing_line)
{
    INT32 column;
    INT32 first_index;
    MeasureLine(line, length, column, first_index);
    const char *first = line + first_index;
    const unsigned char first_character = first_index < length ? static_cast<unsigned char>(*first) : 0;
    const bool it_is_skipped =
        first_character < 33 || first_character > 127 || std::strncmp(first, "--", 2) == 0;
    if (it_is_skipped && !it_is_closing_line)
        return;
    const bool it_is_else_line = BeginsWithWord(first, "else") || BeginsWithWord(first, "elseif");
    while (column_stack.GetItemCount() > 0 && column_stack.GetLastItem() >= column)
    {
        const INT32 top_column = column_stack.GetLastItem();
        if (!(top_column == column && it_is_else_line))
            AppendEndLine(result, top_column);
        column_stack.SetItemCount(column_stack.GetItemCount() - 1);
    }
    for (const char *word : OpenerWordTable)
    {
        if (BeginsWithWord(first, word))
        {
            column_stack.AppendItem(column);
            return;
        }
    }
}
} // namespace

bool PrepareBlocks(PRIMITIVE_TEXT &text)
{
    PRIMITIVE_TEXT result;
    PRIMITIVE_INT32_ARRAY column_stack;
    const char *characters = text.GetCharacters();
    const INT32 count = text.GetCharacterCount();
    INT32 start = 0;
    while (start < count)
    {
        INT32 end = start;
        while (end < count && characters[end] != '\n')
            ++end;
        if (end < count)
            ++end;
        // The line is examined as a NUL-terminated copy, so that no test reads past it.
        PRIMITIVE_TEXT copy;
        copy.AppendCharacters(characters + start, end - start);
        PrepareLine(result, column_stack, copy.GetCharacters(), copy.GetCharacterCount(), false);
        result.Append(copy);
        start = end;
    }
    PrepareLine(result, column_stack, "\n", 1, true);
    result.AppendCharacter('\n');
    text = result;
    return true;
}
