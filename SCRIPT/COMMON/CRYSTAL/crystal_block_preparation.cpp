/*
 * Turns indentation into explicit block ends. PrepareBlocks splits the text and passes each line
 * to PrepareLine, which adds the needed "end;" lines to the result before the line itself is
 * copied. The two share a stack of the columns of open blocks; its columns strictly increase
 * towards the top, because a line first removes those at or right of its own column.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_block_preparation.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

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
    // The character after the word is read only once the word has matched, so the index cannot
    // pass the terminator. "else" does not match "elseif", as an 'i' follows.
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
void AppendEndLine(PRIMITIVE_TEXT_ROPE &result, INT32 column)
{
    result.SetItemCount(result.GetItemCount() + 1);
    PRIMITIVE_TEXT &line = result.GetLastItem();
    line.SetItemCount(column + 5);
    std::memset(line.GetItemAddress(0), ' ', size_t(column));
    std::memcpy(line.GetItemAddress(column), "end;\n", 5);
}

// Closes the blocks the line closes, then opens its own.
void PrepareLine(PRIMITIVE_TEXT_ROPE &result, PRIMITIVE_INT32_ARRAY &column_stack, const PRIMITIVE_TEXT &line,
                 bool it_is_closing_line)
{
    INT32 column;
    INT32 first_index;
    MeasureLine(line.GetCharacters(), line.GetCharacterCount(), column, first_index);
    const char *first = line.GetCharacters() + first_index;
    // Unsigned, so that bytes above 127 do not turn negative in the range test below; a line
    // without a first character counts as 0 and is skipped.
    const unsigned char first_character =
        first_index < line.GetCharacterCount() ? static_cast<unsigned char>(*first) : 0;
    const bool it_is_skipped =
        first_character < 33 || first_character > 127 || std::strncmp(first, "--", 2) == 0;
    if (it_is_skipped && !it_is_closing_line)
        return;
    const bool it_is_else_line = BeginsWithWord(first, "else") || BeginsWithWord(first, "elseif");
    // With blocks open at 0, 2 and 4, a line at column 2 closes 4, then 2, and leaves 0 open.
    while (column_stack.GetItemCount() > 0 && column_stack.GetLastItem() >= column)
    {
        const INT32 top_column = column_stack.GetLastItem();
        // An else line takes over the block at its column: the old entry goes without an end and
        // the line pushes its own.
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
    PRIMITIVE_TEXT_ROPE lines;
    lines.SetSplitText(text, '\n', false);
    // The added line measures column 0, so it closes whatever is still open.
    lines.SetItemCount(lines.GetItemCount() + 1);
    lines.GetLastItem() = "\n";
    PRIMITIVE_TEXT_ROPE result;
    PRIMITIVE_INT32_ARRAY column_stack;
    for (INT32 index = 0; index < lines.GetItemCount(); ++index)
    {
        PrepareLine(result, column_stack, lines[index], index == lines.GetItemCount() - 1);
        result.SetItemCount(result.GetItemCount() + 1);
        result.GetLastItem() = lines[index];
    }
    result.GetJoinedText(text, 0, false);
    return true;
}
