// diza-pak: "diza-pak build FOLDER ARCHIVE" writes a plain .pak archive of every file below the
// folder; "diza-pak list ARCHIVE" prints its table.

#include "KERNEL/COMMON/META/module_table.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <cstdio>
#include <string>

namespace
{
int RunPak(int argument_count, char **argument_table)
{
    const std::string command = argument_count > 1 ? argument_table[1] : "";
    std::string message;
    if (command == "build" && argument_count == 4)
    {
        if (!BuildPakArchive(message, GetPakPhysicalPath(argument_table[2]),
                             GetPakPhysicalPath(argument_table[3])))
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
    std::fprintf(stderr, "usage: diza-pak build FOLDER ARCHIVE.pak\n       diza-pak list ARCHIVE.pak\n");
    return 2;
}
} // namespace

int main(int argument_count, char **argument_table)
{
    InitializeModules();
    const int result = RunPak(argument_count, argument_table);
    ShutdownModules();
    return result;
}
