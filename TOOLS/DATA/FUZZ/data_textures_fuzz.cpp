#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
// Pictures, and placed layers, above this many pixels are read but not drawn, so that a run
// stays quick.
constexpr INT32 LARGEST_DRAWN_PIXEL_COUNT = 64 * 64;

const TEST_FOLDER &GetFolder()
{
    static const TEST_FOLDER folder("fuzz_data_textures");
    return folder;
}

// The heads of the project's roster, each with the project's first skin and hair textures.
const std::vector<DATA_MODEL_HEAD> &GetHeads()
{
    static const std::vector<DATA_MODEL_HEAD> heads = []
    {
        std::vector<DATA_MODEL_HEAD> list;
        for (const char *name :
             {"akira", "bruno", "carlos", "dastro", "emil", "sorlin", "karl", "kenji", "varek"})
            list.push_back({name, "skin_light", "hair_black", "short", "small", "full", "oval", 0});
        return list;
    }();
    return heads;
}

// The judoka keys of the project's roster.
const std::vector<std::string> JUDOKA_KEYS = {"tamase",  "calvete",  "mendarro", "okrest", "haustrand",
                                              "ouzrane", "wendholm", "kirune",   "brannoc"};

// Tells whether the texture is small enough to draw, its placed layers and the textures it
// draws from too.
bool IsSmall(const DATA_TEXTURE_LIST &list, const DATA_TEXTURE_RECIPE &recipe)
{
    if (recipe.Width * recipe.Height > LARGEST_DRAWN_PIXEL_COUNT)
        return false;
    for (const DATA_TEXTURE_LAYER &layer : recipe.Layers)
    {
        if (layer.ItIsPlaced && layer.Width * layer.Height > LARGEST_DRAWN_PIXEL_COUNT)
            return false;
        std::vector<std::string> sources;
        if (layer.Recipe == "picture")
            sources.push_back(layer.Arguments[0]);
        else if (layer.Recipe == "head")
            sources = {"skin_light", "hair_black"};
        for (const std::string &name : sources)
            if (const DATA_TEXTURE_RECIPE *source = list.FindTexture(name);
                source != nullptr && !IsSmall(list, *source))
                return false;
    }
    return true;
}

// Reads the input as "TEXTURE/textures.txt" over the project's heads and, when it reads, draws
// the small textures and writes their DDS bytes; texts find no font.
void ReadDataTextures(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes(std::string("DATA/") + DATA_TEXTURE_LIST::FILE_PATH,
                      FUZZ_INPUT(bytes, bytes + byte_count));
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_TEXTURE_LIST list;
    if (list.Read(report, data_folder, GetHeads(), JUDOKA_KEYS))
    {
        const DATA_FONT_LIST fonts;
        list.GetJudokaPictureFileNames();
        for (const DATA_TEXTURE_RECIPE &recipe : list.GetTextures())
        {
            DATA_TEXTURE_CANVAS canvas(1, 1);
            if (IsSmall(list, recipe) && !DATA_TEXTURE_LIST::IsJudokaPicture(recipe) &&
                list.Draw(report, recipe, fonts, canvas))
                canvas.GetDdsBytes();
        }
    }
    ClearPendingError();
}

void WriteDataTexturesSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedFile(seed_array, "DATA/TEXTURE/textures.txt");
    AppendSeedText(seed_array, "skin 4x4 fill c8966e\nportrait 32x32 judoka tamase\n"
                               "end 64x48 judoka okrest winning\nbad 8x8 judoka nobody\n"
                               "placed 8x8 at 0 0 4 4 judoka kirune\nsmall 8x8 picture portrait\n");
}
} // namespace

FUZZ_TARGET(data_textures, ReadDataTextures, WriteDataTexturesSeeds);
