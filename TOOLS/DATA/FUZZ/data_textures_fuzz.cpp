#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_font_list.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_texture_list.h"

#include <string>

namespace
{
// Pictures above this many pixels are read but not drawn, so that a run stays quick.
constexpr INT32 LARGEST_DRAWN_PIXEL_COUNT = 64 * 64;

const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_textures");
    return folder;
}

// Reads the input as "TEXTURE/textures.txt" and, when it reads, draws the small textures and
// writes their DDS bytes; texts find no font.
void ReadDataTextures(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_TEXTURE_LIST::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_TEXTURE_LIST list;
    if (list.Read(report, data_folder))
    {
        const DATA_FONT_LIST fonts;
        for (const DATA_TEXTURE_RECIPE &recipe : list.GetTextures())
        {
            DATA_TEXTURE_CANVAS canvas(1, 1);
            if (recipe.Width * recipe.Height <= LARGEST_DRAWN_PIXEL_COUNT &&
                DATA_TEXTURE_LIST::Draw(report, recipe, fonts, canvas))
                canvas.GetDdsBytes();
        }
    }
    ClearPendingError();
}

void WriteDataTexturesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/TEXTURE/textures.txt");
}
} // namespace

FUZZ_TARGET(data_textures, ReadDataTextures, WriteDataTexturesSeeds);
