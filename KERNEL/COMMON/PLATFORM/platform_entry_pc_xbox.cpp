/*
 * Turns a command line into an argument vector and runs the main wrapper with it. CutCommandLine
 * writes NULs into the text it is given and stores pointers into it, so that text must stay alive
 * and unchanged while the vector is in use. JoinCommandLine goes the other way and builds such a
 * line from a main-style vector.
 */
#include "KERNEL/COMMON/PLATFORM/platform_entry_pc_xbox.h"

#include <cstring>

namespace
{
// A writable array rather than a literal, because the vector holds plain char pointers.
char ProgramName[] = "main.exe";
const void *ApplicationInstanceHandle;
} // namespace

void CutCommandLine(PRIMITIVE_TEXT &command_line, PLATFORM_ARGUMENT_ARRAY &argument_array)
{
    argument_array.SetEmpty();
    char *program_name = ProgramName;
    argument_array.AppendItem(program_name);
    if (command_line.GetCharacterCount() == 0)
        return;
    char *character = command_line.GetItemAddress(0);
    char *const end = character + command_line.GetCharacterCount();
    while (character < end)
    {
        char *const start = character;
        bool it_is_inside_quotes = false;
        // In a  "b c"  d the first blank ends a, the blank between the quotes is stepped over, and
        // the arguments are a, "b c" and d.
        while (character < end && (*character != ' ' || it_is_inside_quotes))
        {
            if (*character == '"')
                it_is_inside_quotes = !it_is_inside_quotes;
            ++character;
        }
        // Nothing was passed when the line begins with a blank, so no empty argument is added.
        if (character > start)
        {
            char *argument = start;
            argument_array.AppendItem(argument);
        }
        // Here no blank is left to overwrite; the last argument ends with the text itself.
        if (character == end)
            return;
        *character++ = 0;
        while (character < end && *character == ' ')
            ++character;
    }
}

void JoinCommandLine(PRIMITIVE_TEXT &command_line, INT32 argument_count, const char *const *argument_table)
{
    command_line = "";
    for (INT32 index = 1; index < argument_count; ++index)
    {
        if (index > 1)
            command_line.AppendCharacter(' ');
        // Cutting separates at blanks alone, so an argument with a tab but no blank needs no
        // quotes.
        const bool it_holds_blank = std::strchr(argument_table[index], ' ') != nullptr;
        if (it_holds_blank)
            command_line.AppendCharacter('"');
        command_line.AppendCharacters(argument_table[index]);
        if (it_holds_blank)
            command_line.AppendCharacter('"');
    }
}

INT32 RunProgramEntry(const void *instance_handle, const char *command_line,
                      PLATFORM_PROGRAM_FUNCTION run_program)
{
    // Stored before the wrapper runs, so the program can ask for the handle from its start.
    ApplicationInstanceHandle = instance_handle;
    // Cutting writes into the text, so it works on a copy, which lives here until the wrapper
    // returns.
    PRIMITIVE_TEXT command_line_copy(command_line);
    PLATFORM_ARGUMENT_ARRAY argument_array;
    CutCommandLine(command_line_copy, argument_array);
    return run_program(argument_array.GetItemCount(), argument_array.GetItemArray());
}

const void *GetApplicationInstanceHandle()
{
    return ApplicationInstanceHandle;
}
