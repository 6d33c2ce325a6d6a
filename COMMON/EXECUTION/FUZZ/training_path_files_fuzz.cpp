/*
 * Feeds arbitrary bytes to the training path reader of a pair state chart, then fetches and copies
 * the paths for every training technique. Each input is written once to a folder, and the same
 * file is read for every path set, with errors cleared between reads, before the lookups begin.
 * The chart lives for one input only, so nothing it holds carries over to the next.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("training_path_files");
    return folder;
}

// Reads the input as the training file of each set (the last two as resist files) into a chart
// of its own, without states (the paths name the states of the graph singleton), and asks for
// every path.
void ReadTrainingPathFiles(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz.txt", bytes, byte_count);
    const PRIMITIVE_TEXT path = folder.GetLogicalPath("fuzz.txt");
    {
        // The inner block ends the chart and the path copy before the folder is unmounted.
        COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> chart(new GAME_JUDOKA_PAIR_STATE_CHART(""));
        ClearPendingError();
        for (INT32 set_index = 0; set_index < GAME_JUDOKA_PAIR_STATE_CHART::TRAINING_PATH_SET_COUNT;
             ++set_index)
        {
            chart->ReadTrainingPathFile(set_index, path, set_index >= 2);
            ClearPendingError();
        }
        // One path takes every copy, so each lands on what the former copy left.
        GAME_JUDOKA_PAIR_STATE_PATH path_copy;
        for (INT32 training = 0; training < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++training)
        {
            for (INT32 set_index = 0; set_index < GAME_JUDOKA_PAIR_STATE_CHART::TRAINING_PATH_SET_COUNT;
                 ++set_index)
                chart->GetTrainingPath(set_index, training).GetTransitionCount();
            chart->CopyTrainingPath(training, path_copy, true);
            chart->CopyPerformAiPath(training, path_copy);
        }
    }
    ClearPendingError();
    folder.Unmount();
}

void WriteTrainingPathFilesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // The TAI_OTOSHI line names eleven states, hence ten transitions, one above the nine a path
    // holds; the last line has no line feed.
    AppendSeedText(
        seed_array,
        "O_GOSHI: GUARD, P_ONE_GRIP, P_ONE_O_GOSHI\n  JUJI_KATAME_PLAYING: HOLDING, P_ONE_ARM_LOCK  \n"
        "UNKNOWN_TRAINING: GUARD, P_ONE_GRIP\nUCHI_MATA: GUARD, P_ONE_GRIP, NOWHERE\n"
        "TAI_OTOSHI: GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, "
        "GUARD, P_ONE_GRIP, GUARD\n\nHARAI_GOSHI: GUARD, P_ONE_GRIP");
}
} // namespace

FUZZ_TARGET(training_path_files, ReadTrainingPathFiles, WriteTrainingPathFilesSeeds);
