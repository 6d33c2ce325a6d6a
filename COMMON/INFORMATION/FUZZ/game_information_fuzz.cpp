/*
 * Feeds arbitrary bytes to the reader of the rules file, then asks the resulting configuration for
 * a range of values. One function runs a single input and the other supplies well-formed starting
 * inputs, and the target at the end joins the two. The configuration is reached through free
 * functions and outlives a single call, so a run releases it before reading and again when done.
 */
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("game_information");
    return folder;
}

// Reads the input as a rules file into a new rules configuration and asks for the bonuses and
// values the game reads; the configuration is released again.
void ReadGameInformation(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    // The third seed includes this file by name and takes GOLD from it, so its "GOLD * 2" stands
    // for 30 * 2.
    folder.WriteFile("shared.txt", "#define GOLD 30\nset RankBonus\\Silver = 20\n");
    folder.WriteInput("rules.txt", bytes, byte_count);
    ReleaseGameInformationConfiguration();
    ReadGameInformationFile(folder.GetLogicalPath("rules.txt"));
    // A malformed input can leave an error pending, which must not carry over into the lookups.
    ClearPendingError();
    for (INT32 place = 0; place <= 4; ++place)
        for (INT32 medal = 0; medal <= 3; ++medal)
            GetRankBonus(place, medal);
    // The seeds name levels 4 and 16, the latter with a text instead of a number; none names level
    // 10.
    for (INT32 count : {4, 10, 16})
        GetGoldMedalCountBonus(count);
    SCRIPT_PROPERTY_TABLE &configuration = GetGameInformationConfiguration();
    configuration.GetIntegerValue("Dan\\Threshold1");
    configuration.GetRealValue("ComputeScore\\StaminaCharacteristicScoreMultiplier");
    ReleaseGameInformationConfiguration();
    ClearPendingError();
    folder.Unmount();
}

void WriteGameInformationSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "set RankBonus\\Gold = 50\nset RankBonus\\Silver = 30\nset RankBonus\\Bronze = 10\n"
                   "set GoldTresholdBonus\\MedalLevel4 = 100\nset Dan\\Threshold1 = 1000\n"
                   "set ComputeScore\\StaminaCharacteristicScoreMultiplier = 0.5\n");
    AppendSeedText(
        seed_array,
        "define\n    RankBonus\n        Gold = 50\n        Silver = 20\n    ComputeScore\n"
        "        Level2\n            IpponQualityThreshold = 0.75\n    Dan\n        Threshold1 = 100\n");
    AppendSeedText(seed_array, "#include \"shared.txt\"\nset RankBonus\\Gold = GOLD * 2\ntag RankBonus\n"
                               "set Bronze = 5\nset GoldTresholdBonus\\MedalLevel16 = \"many\"\n");
}
} // namespace

FUZZ_TARGET(game_information, ReadGameInformation, WriteGameInformationSeeds);
