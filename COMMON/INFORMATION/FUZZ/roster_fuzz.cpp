/*
 * Feeds arbitrary bytes to the loader of the predefined judoka roster and, if it accepts them,
 * asks for the texts of each entry. The roster is shared by free functions and not held by an
 * object, so a run has to empty it before the next input.
 */
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("roster");
    return folder;
}

// Reads the input as the roster and asks for every judoka's names, key and country; the roster
// is emptied again.
void ReadRoster(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("roster.txt", bytes, byte_count);
    if (LoadPredefinedJudokaRoster(folder.GetLogicalPath("roster.txt")))
    {
        for (INT32 judoka = 0; judoka < GetPredefinedJudokaCount(); ++judoka)
        {
            GetPredefinedJudokaName(judoka);
            GetPredefinedJudokaNameWithCountry(judoka);
            GetPredefinedJudokaFileKey(judoka);
            GetPredefinedJudokaFirstName(judoka);
            GetPredefinedJudokaCountryCode(judoka);
        }
    }
    // Runs after a refused file too, so that entries read before the refusal cannot remain.
    ClearPredefinedJudokaRoster();
    ClearPendingError();
    folder.Unmount();
}

void WriteRosterSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "Jean Sorlin FRA\nPaolo Dastro ITA\nIvan Varek CZE\nKenji Mori JPN\nHans Vogel GER\n"
                   "Piet Smit NED\nJuan Ruiz ESP\nTom Hall GBR\nAli Kaya TUR\n");
    // The same nine entries with blank lines, leading blanks, a tab, a surplus word and a carriage
    // return.
    AppendSeedText(seed_array,
                   "\n  Jean\tSorlin FRA extra\r\nPaolo Dastro ITA\nIvan Varek CZE\nKenji Mori JPN\n"
                   "Hans Vogel GER\nPiet Smit NED\nJuan Ruiz ESP\nTom Hall GBR\nAli Kaya TUR\n\n");
}
} // namespace

FUZZ_TARGET(roster, ReadRoster, WriteRosterSeeds);
