/*
 * Feeds arbitrary bytes to the reader of technique statistics files, which fills a technique
 * configuration made for that run. The input and a small file it may include are written to a
 * folder, read through their logical path and unmounted at the end. The seeds show the plain form
 * and the preprocessed one.
 */
#include "COMMON/INFORMATION/game_technique_configuration.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("technique_statistics");
    return folder;
}

// Reads the input as a technique statistics file, preprocessed beside an included file of the
// folder, into a configuration of its own.
void ReadTechniqueStatistics(const UINT8 *bytes, size_t byte_count)
{
    // The test programs do not start the module that defines the ready-made rules.
    static const bool it_has_ready_made_rules = (PARSED_GRAMMAR::DefineReadyMadeRules(), true);
    (void)it_has_ready_made_rules;
    FUZZ_FOLDER &folder = GetFolder();
    // STRONG is 9 here, so the second seed's "#if STRONG > 5" holds and its ToriSpeed line is
    // kept.
    folder.WriteFile("shared.txt", "#define STRONG 9\nname P_ONE_O_GOSHI ToriStrength STRONG\n");
    folder.WriteInput("fuzz_stats.txt", bytes, byte_count);
    {
        // The inner block drops this reference to the configuration before the folder is
        // unmounted.
        COUNTED_REF_TO_<GAME_TECHNIQUE_CONFIGURATION> configuration(new GAME_TECHNIQUE_CONFIGURATION);
        ReadTechniqueStatisticsFile(*configuration, folder.GetLogicalPath("fuzz_stats.txt"));
        ClearPendingError();
        configuration->GetTechniqueName().GetCharacterCount();
    }
    folder.Unmount();
}

void WriteTechniqueStatisticsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // Values may follow the name on its line or on later lines, and one of them is negative.
    AppendSeedText(seed_array,
                   "-- o goshi\nname P_ONE_O_GOSHI_FALL_1\nToriStrength 3 ToriSpeed 2 ToriTiming 4\n"
                   "ToriStability 5 ToriBurst 1 ToriEnergy 2 ToriPrecision 6 ToriPerception 9\n"
                   "UkeStrength 4 UkeSpeed 5 UkeStability 6 UkeBurst -2 UkeExplosiveness 8\n"
                   "name P_TWO_O_GOSHI_FALL_2 UkeTiming 2 UkeEnergy 4 UkePrecision 1\n");
    AppendSeedText(seed_array,
                   "#include \"shared.txt\"\n#if STRONG > 5\nname HARAI_GOSHI ToriSpeed STRONG\n#endif\n");
}
} // namespace

FUZZ_TARGET(technique_statistics, ReadTechniqueStatistics, WriteTechniqueStatisticsSeeds);
