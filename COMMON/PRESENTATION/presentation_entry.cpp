// The program's entry point: the arguments become one command line, which the kernel's entry
// cuts into the argument vector of the main wrapper.

#include "COMMON/PRESENTATION/presentation_main.h"
#include "KERNEL/COMMON/PLATFORM/platform_entry_pc_xbox.h"

int main(int argument_count, char **argument_table)
{
    INT32 result;
    {
        PRIMITIVE_TEXT command_line;
        JoinCommandLine(command_line, argument_count, argument_table);
        result = RunProgramEntry(nullptr, command_line.GetCharacters(), RunProgram);
    }
    return result;
}
