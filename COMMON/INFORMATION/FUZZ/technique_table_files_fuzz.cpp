#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("technique_table_files");
    return folder;
}

// Reads the input into a technique table of its own as the difficulty file, then as the
// training file of each set (the last two as resist files), and asks for every value and path.
void ReadTechniqueTableFiles(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz.txt", bytes, byte_count);
    const PRIMITIVE_TEXT path = folder.GetLogicalPath("fuzz.txt");
    {
        COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table(new GAME_COMBAT_TECHNIQUE_TABLE);
        ClearPendingError();
        table->ReadDifficultyConfiguration(path);
        ClearPendingError();
        for (INT32 set_index = 0; set_index < GAME_COMBAT_TECHNIQUE_TABLE::TRAINING_PATH_SET_COUNT;
             ++set_index)
        {
            table->ReadTrainingPathFile(set_index, path, set_index >= 2);
            ClearPendingError();
        }
        for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        {
            table->GetTechniqueDifficulty(technique);
            table->GetTechniqueZoneLength(technique);
        }
        GAME_JUDOKA_PAIR_STATE_PATH path_copy;
        for (INT32 training = 0; training < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++training)
        {
            for (INT32 set_index = 0; set_index < GAME_COMBAT_TECHNIQUE_TABLE::TRAINING_PATH_SET_COUNT;
                 ++set_index)
                table->GetTrainingPath(set_index, training).GetTransitionCount();
            table->CopyTrainingPath(training, path_copy, true);
            table->CopyPerformAiPath(training, path_copy);
        }
    }
    ClearPendingError();
    folder.Unmount();
}

void WriteTechniqueTableFilesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "display_result = true\nO_GOSHI 3 MEDIUM\n   UCHI_MATA 5 LONG\nHARAI_GOSHI 2 XL\n\n"
                   "NOT_A_TECHNIQUE 7 SHORT\nSEOI_OTOSHI  6 LONG\nTAI_OTOSHI -4 SHORT");
    AppendSeedText(
        seed_array,
        "O_GOSHI: GUARD, P_ONE_GRIP, P_ONE_O_GOSHI\n  JUJI_KATAME_PLAYING: HOLDING, P_ONE_ARM_LOCK  \n"
        "UNKNOWN_TRAINING: GUARD, P_ONE_GRIP\nUCHI_MATA: GUARD, P_ONE_GRIP, NOWHERE\n"
        "TAI_OTOSHI: GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, "
        "GUARD, P_ONE_GRIP, GUARD\n\nHARAI_GOSHI: GUARD, P_ONE_GRIP");
}
} // namespace

FUZZ_TARGET(technique_table_files, ReadTechniqueTableFiles, WriteTechniqueTableFilesSeeds);
