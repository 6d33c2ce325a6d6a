/*
 * Feeds fuzz input to the reader of the font list, written as the list's file in a test folder and
 * read from there.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    // One folder serves the whole run; each input replaces the file of the one before.
    static const TEST_FOLDER folder("fuzz_data_fonts");
    return folder;
}

// Reads the input as "FONT/fonts.txt"; the faces are not baked.
void ReadDataFonts(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_FONT_LIST::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_FONT_LIST list;
    list.Read(report, data_folder);
    // Malformed text may leave an error pending, which must not carry over to the next input.
    ClearPendingError();
}

// Starts from the project's own list.
void WriteDataFontsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/FONT/fonts.txt");
}
} // namespace

FUZZ_TARGET(data_fonts, ReadDataFonts, WriteDataFontsSeeds);
