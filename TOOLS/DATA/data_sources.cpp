/*
 * Reads the sources of the data folder and gathers the files made from them in one table, against
 * which the packs are then read. Steps hand results on through the members: the motions' skeleton
 * goes to the models and arenas, the models' heads to the textures, the baked fonts to the texture
 * files and the sounds to the lesson voices. The order of the calls is therefore part of the
 * logic. A failing step ends the read and leaves the members of earlier steps filled.
 */
#include "TOOLS/DATA/data_sources.h"

#include "TOOLS/DATA/READER/data_turn_based_graph.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <map>

bool DATA_SOURCES::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    // Emptied first, so a second Read does not keep files of an earlier one.
    GeneratedFiles.clear();
    if (!data_folder.Exists())
    {
        report.AddError(std::string("data folder not found: ") +
                        data_folder.GetPhysicalPath().GetCharacters());
        return false;
    }
    if (!Labels.Read(report, data_folder))
        return false;
    Labels.WriteDictionaries(GeneratedFiles, report);
    if (!Techniques.Read(report, data_folder))
        return false;
    Techniques.WriteFiles(GeneratedFiles);
    if (!TrainingPaths.Read(report, data_folder))
        return false;
    TrainingPaths.WriteFiles(GeneratedFiles);
    if (!Motions.Read(report, data_folder) || !Motions.WriteFiles(report, data_folder, GeneratedFiles) ||
        !MotionChecks.Read(report, data_folder))
        return false;
    if (!Judokas.Read(report, data_folder))
        return false;
    Judokas.WriteFiles(GeneratedFiles);
    if (!Fonts.Read(report, data_folder) || !Fonts.Bake(report) || !Fonts.WriteFiles(report, GeneratedFiles))
        return false;
    // The portraits are drawn from the models' heads.
    if (!Models.Read(report, data_folder, Motions.GetSkeleton()))
        return false;
    std::vector<std::string> judoka_keys;
    for (const DATA_JUDOKA &judoka : Judokas.GetJudokas())
        judoka_keys.push_back(judoka.Key);
    std::vector<std::u16string> key_captions;
    std::map<INT32, std::u16string> key_code_captions;
    // Codes without a caption are skipped. The list goes to the check of the texts, while the map
    // keeps each caption's code for the language pictures.
    for (INT32 code = 1; code <= 255; ++code)
        if (const std::u16string *caption = Labels.FindKeyCaption(code))
        {
            key_captions.push_back(*caption);
            key_code_captions.emplace(code, *caption);
        }
    if (!Textures.Read(report, data_folder, Models.GetHeads(), judoka_keys) ||
        !Textures.CheckControlPictureTexts(report, key_captions) ||
        !Textures.MakeLanguagePictures(report, data_folder, key_code_captions) ||
        !Textures.WriteFiles(report, Fonts, GeneratedFiles))
        return false;
    if (!Models.WriteFiles(report, Motions.GetSkeleton(), GeneratedFiles))
        return false;
    if (!Dojos.Read(report, data_folder) || !Dojos.WriteFiles(report, Motions.GetSkeleton(), GeneratedFiles))
        return false;
    if (!Sounds.Read(report, data_folder, Motions) || !Sounds.WriteFiles(report, GeneratedFiles))
        return false;
    // Kept apart from GeneratedFiles: these files enter the packs through AddRootEntries below,
    // not through Packs.Read.
    DATA_GENERATED_FILE_TABLE lesson_voice_files;
    if (!LessonVoices.Read(report, data_folder, Labels, Sounds) ||
        !LessonVoices.WriteFiles(report, lesson_voice_files))
        return false;
    // Stands after the last WriteFiles into GeneratedFiles, because the packs are read against the
    // table as filled so far.
    if (!Packs.Read(report, data_folder, GeneratedFiles, Textures.GetJudokaPictureFileNames(),
                    {DATA_TURN_BASED_GRAPH::FILE_NAME}))
        return false;
    if (!lesson_voice_files.empty() && !Packs.AddRootEntries(LESSON_VOICE_ARCHIVE, lesson_voice_files))
    {
        report.AddSourceError(DATA_PACK_LIST::FILE_PATH, 0,
                              std::string("the lessons' voices go into ") + LESSON_VOICE_ARCHIVE +
                                  ", which is not declared");
        return false;
    }
    return Pending.Read(report, data_folder) && ConfigurationKeys.Read(report, data_folder) &&
           Layouts.Read(report, data_folder);
}
