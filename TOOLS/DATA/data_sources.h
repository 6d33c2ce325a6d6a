#pragma once

#include "TOOLS/DATA/CHECKER/data_motion_judo_checker.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_configuration_key_list.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/READER/data_judoka_list.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_layout_list.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/READER/data_pending_list.h"
#include "TOOLS/DATA/READER/data_technique_table.h"
#include "TOOLS/DATA/READER/data_training_path_list.h"
#include "TOOLS/DATA/SOUND/data_lesson_voice_list.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/data_generated_file_table.h"

class DATA_FOLDER;
class DATA_REPORT;

// What the data folder makes: the label table and the dictionaries generated from it, the technique
// table and the statistics and difficulty files generated from it, the training paths and their
// four training files, the motions and the motion list file generated from them, the thresholds of
// their checks, the judokas with their profiles, delay files and scripts, the fonts with their font
// files and atlases, the textures with their DDS files, the models with their entities and pools,
// the arenas with their regions, camera flights, light files and pools, the sounds with their WAV
// files and the sounds the game plays, the lessons' voices, packs.txt with every file it stages
// (the lessons' voices added at the root of LESSON_VOICE_ARCHIVE), what is pending, the keys of the
// configuration files, and the controls the code finds in the layouts.
class DATA_SOURCES
{
public:
    // The archive below PC that holds the lessons' voices.
    static constexpr const char *LESSON_VOICE_ARCHIVE = "AUDIO\\tutorial_streams.pak";

    // Reads the sources in that order, but the models before the textures, whose portraits
    // draw their heads; stops after the first source whose errors it reported (every error of
    // that source); false then.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    // The label table.
    const DATA_LABEL_TABLE &GetLabels() const { return Labels; }
    // The technique table.
    const DATA_TECHNIQUE_TABLE &GetTechniques() const { return Techniques; }
    // The training paths.
    const DATA_TRAINING_PATH_LIST &GetTrainingPaths() const { return TrainingPaths; }
    // The motions.
    const DATA_MOTION_LIST &GetMotions() const { return Motions; }
    // The thresholds of the motions' checks.
    const DATA_MOTION_CHECK_TABLE &GetMotionChecks() const { return MotionChecks; }
    // The judokas and the AI levels.
    const DATA_JUDOKA_LIST &GetJudokas() const { return Judokas; }
    // The baked fonts.
    const DATA_FONT_LIST &GetFonts() const { return Fonts; }
    // The texture recipes.
    const DATA_TEXTURE_LIST &GetTextures() const { return Textures; }
    // The models of the fighters and the referee.
    const DATA_MODEL_LIST &GetModels() const { return Models; }
    // The arenas of the dojo kinds.
    const DATA_DOJO_LIST &GetDojos() const { return Dojos; }
    // The synthesised sounds and the sounds the game plays.
    const DATA_SOUND_LIST &GetSounds() const { return Sounds; }
    // The voices of the lessons.
    const DATA_LESSON_VOICE_LIST &GetLessonVoices() const { return LessonVoices; }
    // The generated files, by logical file name.
    const DATA_GENERATED_FILE_TABLE &GetGeneratedFiles() const { return GeneratedFiles; }
    // The archives and loose files.
    const DATA_PACK_LIST &GetPacks() const { return Packs; }
    // The packs, to add the files drawn once the run folder is staged.
    DATA_PACK_LIST &GetPacks() { return Packs; }
    // The pending installed files and types.
    const DATA_PENDING_LIST &GetPending() const { return Pending; }
    // The keys each configuration file defines.
    const DATA_CONFIGURATION_KEY_LIST &GetConfigurationKeys() const { return ConfigurationKeys; }
    // The controls the code finds in each layout.
    const DATA_LAYOUT_LIST &GetLayouts() const { return Layouts; }

private:
    DATA_LABEL_TABLE Labels;
    DATA_TECHNIQUE_TABLE Techniques;
    DATA_TRAINING_PATH_LIST TrainingPaths;
    DATA_MOTION_LIST Motions;
    DATA_MOTION_CHECK_TABLE MotionChecks;
    DATA_JUDOKA_LIST Judokas;
    DATA_FONT_LIST Fonts;
    DATA_TEXTURE_LIST Textures;
    DATA_MODEL_LIST Models;
    DATA_DOJO_LIST Dojos;
    DATA_SOUND_LIST Sounds;
    DATA_LESSON_VOICE_LIST LessonVoices;
    DATA_GENERATED_FILE_TABLE GeneratedFiles;
    DATA_PACK_LIST Packs;
    DATA_PENDING_LIST Pending;
    DATA_CONFIGURATION_KEY_LIST ConfigurationKeys;
    DATA_LAYOUT_LIST Layouts;
};
