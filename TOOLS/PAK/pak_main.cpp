// diza-pak: "diza-pak build [--compressed] FOLDER ARCHIVE" writes a .pak archive of every file
// below the folder, each entry stored as it is or compressed; "diza-pak list ARCHIVE" prints
// its table.

#include "KERNEL/COMMON/META/module_table.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <cstdio>
#include <string>

namespace
{
// Returns the process's exit code: 0 when the command succeeded, 1 when it failed with its message
// on stderr, and 2 when the arguments fit neither command and the usage is printed.
int RunPak(int argument_count, char **argument_table)
{
    const std::string command = argument_count > 1 ? argument_table[1] : "";
    std::string message;
    // Tested before the command is known, and it changes the argument count that build needs:
    // "build --compressed X" has four arguments where five are wanted, so it ends in the usage
    // text.
    const bool it_compresses = argument_count > 2 && std::string(argument_table[2]) == "--compressed";
    if (command == "build" && argument_count == (it_compresses ? 5 : 4))
    {
        // The flag shifts both paths by one: folder and archive are arguments 3 and 4 with it, 2
        // and 3 without.
        const INT32 first = it_compresses ? 3 : 2;
        if (!BuildPakArchive(message, GetPakPhysicalPath(argument_table[first]),
                             GetPakPhysicalPath(argument_table[first + 1]), it_compresses))
        {
            std::fprintf(stderr, "diza-pak: %s\n", message.c_str());
            return 1;
        }
        return 0;
    }
    if (command == "list" && argument_count == 3)
    {
        std::vector<std::string> lines;
        if (!ListPakArchive(lines, message, GetPakPhysicalPath(argument_table[2])))
        {
            std::fprintf(stderr, "diza-pak: %s\n", message.c_str());
            return 1;
        }
        for (const std::string &line : lines)
            std::printf("%s\n", line.c_str());
        return 0;
    }
    std::fprintf(
        stderr,
        "usage: diza-pak build [--compressed] FOLDER ARCHIVE.pak\n       diza-pak list ARCHIVE.pak\n");
    return 2;
}
} // namespace

int main(int argument_count, char **argument_table)
{
    // The commands run between module start and shutdown. RunPak returns its code instead of
    // exiting, so the shutdown also follows a failure.
    InitializeModules();
    const int result = RunPak(argument_count, argument_table);
    ShutdownModules();
    return result;
}
