// datatool: builds the game's run folder from the hand-written sources and checks it.
//   datatool build DATA RUN   makes RUN/PC and the library markers from DATA
//   datatool check DATA RUN   checks RUN against what DATA makes, read as the game reads it
//   datatool pak DATA PC      writes the archives and loose files of DATA/PACK/packs.txt into PC
//   datatool dict DATA OUT    writes the dictionaries made from DATA/TEXT into OUT
//   datatool font DATA OUT    writes the fonts and their atlases made from DATA/FONT into OUT
//   datatool tex DATA OUT     writes the textures made from DATA/TEXTURE into OUT
//   datatool sound DATA OUT   writes the sounds of DATA/AUDIO/sounds.txt and the lessons' voices into OUT

#include "HOST/SOUND/host_sound_device.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <cstdio>
#include <string>

namespace
{
int RunDataTool(int argument_count, char **argument_table)
{
    const std::string command = argument_count > 1 ? argument_table[1] : "";
    const bool it_is_motions = command == "motions" && argument_count == 3;
    if (!it_is_motions &&
        (argument_count != 4 ||
         (command != "build" && command != "check" && command != "pak" && command != "dict" &&
          command != "font" && command != "tex" && command != "sound")))
    {
        std::fprintf(stderr, "usage: datatool build DATA RUN\n"
                             "       datatool check DATA RUN\n"
                             "       datatool motions DATA\n"
                             "       datatool pak DATA PC\n"
                             "       datatool dict DATA OUT\n"
                             "       datatool font DATA OUT\n"
                             "       datatool tex DATA OUT\n"
                             "       datatool sound DATA OUT\n");
        return 2;
    }
    const PRIMITIVE_TEXT data_folder = GetPakPhysicalPath(argument_table[2]);
    DATA_REPORT report;
    if (it_is_motions)
    {
        CheckMotions(report, data_folder);
        report.Print("datatool");
        return report.HasErrors() ? 1 : 0;
    }
    const PRIMITIVE_TEXT target_folder = GetPakPhysicalPath(argument_table[3]);
    if (command == "build")
        BuildRunFolder(report, data_folder, target_folder);
    else if (command == "check")
        CheckRunFolder(report, data_folder, target_folder);
    else if (command == "pak")
        WritePacks(report, data_folder, target_folder);
    else if (command == "font")
        WriteFontFiles(report, data_folder, target_folder);
    else if (command == "tex")
        WriteTextureFiles(report, data_folder, target_folder);
    else if (command == "sound")
        WriteSoundFiles(report, data_folder, target_folder);
    else
        WriteGeneratedFiles(report, data_folder, target_folder);
    report.Print("datatool");
    return report.HasErrors() ? 1 : 0;
}
} // namespace

int main(int argument_count, char **argument_table)
{
    // The check loads every sample through the sound device and plays none: it needs no sound
    // card.
    UseSilentHostSoundOutput();
    InitializeModules();
    const int result = RunDataTool(argument_count, argument_table);
    ShutdownModules();
    return result;
}
