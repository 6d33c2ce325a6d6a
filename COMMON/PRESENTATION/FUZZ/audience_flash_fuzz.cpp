/*
 * Feeds raw bytes to the flash position parser as text, starting from seeds of comma-separated
 * number rows.
 */
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <string>

namespace
{
// Reads the input as a dojo's flash file.
void ReadFlashFile(const UINT8 *bytes, size_t byte_count)
{
    // The copy supplies the closing null that c_str() promises; a zero byte inside the input cuts
    // the text short.
    const std::string text(reinterpret_cast<const char *>(bytes), byte_count);
    GAME_AUDIENCE_MANAGER::ReadFlashPositions(text.c_str(), "fuzz_flash.txt");
}

void WriteFlashSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array, "1.5,2,-3\n0,4.25,1\n-2,3,0.5");
    // Blank line, short row, letters, a number beyond the float range, and spaces around commas.
    AppendSeedText(seed_array, "\r\n1,2\nx,y,z\n1e40,0,0\n 7 , 8 , 9 \r\n");
}
} // namespace

FUZZ_TARGET(audience_flash, ReadFlashFile, WriteFlashSeeds);
