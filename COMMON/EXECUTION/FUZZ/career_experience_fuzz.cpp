/*
 * Feeds arbitrary bytes to the reader of the game's rules file and then uses whatever rules came
 * out to compute career experience. Each input goes through one shared folder object: it is
 * written as a file, read into a freshly released configuration, applied to four bouts, and
 * released again before the folder is unmounted. The configuration is global state, so a release
 * on both sides keeps one input's rules from reaching the next.
 */
#include "COMMON/EXECUTION/game_career_bout_experience.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    // Built on the first call and kept for all later inputs.
    static FUZZ_FOLDER folder("career_experience");
    return folder;
}

// Reads the input as a rules file into a new rules configuration and weighs the experience of a
// few career bouts by it: lost and won, quiet and busy, short and endless.
void ComputeCareerExperience(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("rules.txt", bytes, byte_count);
    ReleaseGameInformationConfiguration();
    ReadGameInformationFile(folder.GetLogicalPath("rules.txt"));
    // Malformed rules are expected here; an error they leave pending must not carry over into the
    // computation.
    ClearPendingError();
    // Bouts 0 and 1 are quiet, 2 and 3 busy; the even ones are won. Bout 3, for example, is a busy
    // loss with three penalties.
    for (INT32 bout = 0; bout < 4; ++bout)
    {
        GAME_JUDOKA_CONFIGURATION judoka;
        GAME_CAREER_BOUT_EXPERIENCE::STATISTICS statistics;
        const bool it_is_busy = bout >= 2;
        statistics.ItIsWon = bout % 2 == 0;
        statistics.BoutDuration = it_is_busy ? 1.0e9f : 300.0f;
        statistics.ElapsedTime = it_is_busy ? 0.0f : 120.0f;
        statistics.RhythmPrecision = it_is_busy ? 1.0e6f : 2.5f;
        statistics.AttemptedTechniqueCount = it_is_busy ? 100000 : 3;
        statistics.AttemptedCounterCount = it_is_busy ? 100000 : 1;
        statistics.SuccessfulTechniqueCount = it_is_busy ? 100000 : 1;
        statistics.SuccessfulCounterCount = it_is_busy ? 100000 : 1;
        statistics.IpponCount = 1;
        statistics.PenaltyCount = bout;
        statistics.NoBowMalus = it_is_busy ? -1000000 : 0;
        statistics.PerformedTechniqueList.AppendItem(bout);
        statistics.IpponTechniqueList.AppendItem(bout);
        GAME_CAREER_BOUT_EXPERIENCE experience;
        experience.Compute(statistics, it_is_busy ? 1000.0f : 1.5f, judoka);
    }
    ReleaseGameInformationConfiguration();
    ClearPendingError();
    folder.Unmount();
}

void WriteCareerExperienceSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/CONFIG/game_information.txt");
    AppendSeedText(seed_array, "set CombatWinExperience\\Base = 50\nset CombatWinExperience\\Maximum = 300\n"
                               "set SpecialSkillBonus\\AggressivenessMultiplier = 2\n"
                               "set SpecialSkillBonus\\CounterTechniqueMultiplier = 5.5\n");
}
} // namespace

FUZZ_TARGET(career_experience, ComputeCareerExperience, WriteCareerExperienceSeeds);
