#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class DATA_REPORT;

// The data tool's commands. Folders are physical paths; every error goes to the report and the
// answer is false when there was any.

// Builds the run folder from the data folder: makes every generated file (DATA_SOURCES), packs what packs.txt
// lists into a staging folder inside the run folder with the installed folders and the library
// markers, writes its flattened archives (DATA_FLATTEN_STAGE), checks the staging folder as the game will
// read it, and only then puts its PC folder and markers in place of the run folder's. A failed build leaves
// the run folder as it was; what else the run folder holds (saves, recordings) stays. A flattened
// archive whose plain archive the run folder already holds alike is taken over from it rather
// than loaded again (DATA_FLATTEN_STAGE::RunTakingOver); when the check refuses one, all are made
// again.
bool BuildRunFolder(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                    const PRIMITIVE_TEXT &run_folder_path);
// Stages the data folder in the staging folder of the run folder as BuildRunFolder does, up to
// its flattened archives and the turn-based screen list, without the pictures, and runs only the
// given checks of the mounted files on it (DATA_RUN_CHECKER::CheckMounted); the run folder stays
// as it was. Lets one check be tried on data without the whole build.
bool CheckStagedData(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                     const PRIMITIVE_TEXT &run_folder_path, UINT32 mounted_checks);
// Reads only the data folder's motions, their checks' thresholds and the models, and runs the
// motions' judo checks (DATA_MOTION_JUDO_CHECKER) without a run folder, the continuity at the
// graph's states aside: a quick loop while keying motions. Each reported rule gets a note with
// the count of the motions that break it.
bool CheckMotions(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path);
// Checks the run folder against what the data folder makes (DATA_RUN_CHECKER).
bool CheckRunFolder(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                    const PRIMITIVE_TEXT &run_folder_path);
// Writes the archives and loose files of packs.txt straight into the PC folder, without the
// flattened archives the game's loads write.
bool WritePacks(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                const PRIMITIVE_TEXT &pc_folder_path);
// Writes the generated files (the dictionaries) into the output folder.
bool WriteGeneratedFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                         const PRIMITIVE_TEXT &output_folder_path);
// Writes the font files and their atlases of FONT/fonts.txt into the output folder.
bool WriteFontFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                    const PRIMITIVE_TEXT &output_folder_path);
// Writes the textures of TEXTURE/textures.txt into the output folder.
bool WriteTextureFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                       const PRIMITIVE_TEXT &output_folder_path);
// Writes the WAV files of the sounds of AUDIO/sounds.txt and of the lessons' voices into the
// output folder.
bool WriteSoundFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                     const PRIMITIVE_TEXT &output_folder_path);
