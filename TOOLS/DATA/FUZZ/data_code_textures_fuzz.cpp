/*
 * Feeds fuzz input to the reader of the code texture list by writing it as the list's file in a
 * test folder and reading it back against three fixed heads. The report is thrown away, since only
 * the reader's behaviour on malformed text matters.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/READER/data_code_texture_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    // Made at the first input and kept for the following ones, which overwrite its file.
    static const TEST_FOLDER folder("fuzz_data_code_textures");
    return folder;
}

// Reads the input as "TEXTURE/code_textures.txt" over three heads.
void ReadDataCodeTextures(const UINT8 *bytes, size_t byte_count)
{
    static const std::vector<DATA_MODEL_HEAD> heads = {
        {"akira", "skin_light", "hair_black", "short", "small", "none", "oval", 1},
        {"Bruno", "skin_light", "hair_black", "long", "large", "full", "oval", 2},
        {"carlos", "skin_dark", "hair_brown", "bald", "small", "none", "oval", 3}};
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_CODE_TEXTURE_LIST::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    DATA_REPORT report;
    DATA_CODE_TEXTURE_LIST list;
    list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), heads);
    // Keeps one input's error from being pending when the next starts.
    ClearPendingError();
}

// Starts from the project's own list.
void WriteDataCodeTexturesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/TEXTURE/code_textures.txt");
}
} // namespace

FUZZ_TARGET(data_code_textures, ReadDataCodeTextures, WriteDataCodeTexturesSeeds);
