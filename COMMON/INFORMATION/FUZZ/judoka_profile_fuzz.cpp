#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("judoka_profile");
    return folder;
}

// Reads the input as a judoka profile file, preprocessed beside an included file of the folder,
// into a judoka record of its own, and asks it for its scores.
void ReadJudokaProfile(const UINT8 *bytes, size_t byte_count)
{
    // The test programs do not start the module that defines the ready-made rules.
    static const bool it_has_ready_made_rules = (PARSED_GRAMMAR::DefineReadyMadeRules(), true);
    (void)it_has_ready_made_rules;
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteFile("shared.txt", "#define FAST 7\nname SHARED speed FAST\n");
    folder.WriteInput("fuzz_profile.txt", bytes, byte_count);
    {
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
        ClearPendingError();
        judoka->LoadProfileFile(folder.GetLogicalPath("fuzz_profile.txt"));
        ClearPendingError();
        judoka->GetCharacteristicScore();
        for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        {
            judoka->GetTechniquePerform(technique);
            judoka->GetTechniqueResist(technique);
        }
    }
    ClearPendingError();
    folder.Unmount();
}

void WriteJudokaProfileSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "-- level one\nname SORLIN\nbelt black strength 4 speed 3 timing 5 stability 2 burst 1 "
                   "stamina 6\ntechnique O_GOSHI 7\ntechnique UCHI_MATA -2\n"
                   "name DASTRO strength 300\ntechnique NOT_ONE 1\n");
    AppendSeedText(seed_array, "#include \"shared.txt\"\n#if FAST > 3\nname FASTER timing FAST\n#endif\n");
}
} // namespace

FUZZ_TARGET(judoka_profile, ReadJudokaProfile, WriteJudokaProfileSeeds);
