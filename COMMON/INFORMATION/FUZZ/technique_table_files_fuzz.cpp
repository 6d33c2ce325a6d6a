/*
 * Feeds arbitrary bytes to the difficulty file reader of the combat technique table, then asks for
 * the difficulty and zone length of every technique index. Each run uses a table of its own, so no
 * values pass from one input to the next.
 */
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

// Reads the input into a technique table of its own as the difficulty file, and asks for every
// technique's values.
void ReadTechniqueTableFiles(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz.txt", bytes, byte_count);
    const PRIMITIVE_TEXT path = folder.GetLogicalPath("fuzz.txt");
    {
        COUNTED_REF_TO_<GAME_COMBAT_TECHNIQUE_TABLE> table(new GAME_COMBAT_TECHNIQUE_TABLE);
        // Making the table may itself leave an error pending; clearing it lets the reading start
        // without one.
        ClearPendingError();
        table->ReadDifficultyConfiguration(path);
        ClearPendingError();
        for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        {
            table->GetTechniqueDifficulty(technique);
            table->GetTechniqueZoneLength(technique);
        }
    }
    ClearPendingError();
    folder.Unmount();
}

void WriteTechniqueTableFilesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // Mixes good lines with an unknown zone letter, an unknown technique, a doubled blank, a
    // negative number and a last line without a line end.
    AppendSeedText(seed_array,
                   "display_result = true\nO_GOSHI 3 MEDIUM\n   UCHI_MATA 5 LONG\nHARAI_GOSHI 2 XL\n\n"
                   "NOT_A_TECHNIQUE 7 SHORT\nSEOI_OTOSHI  6 LONG\nTAI_OTOSHI -4 SHORT");
}
} // namespace

FUZZ_TARGET(technique_table_files, ReadTechniqueTableFiles, WriteTechniqueTableFilesSeeds);
