/*
 * Compares each texture file, read back by name, with the picture its recipe draws. Check loads
 * the file through GRAPHIC_DDS_FILE, draws the recipe afresh with DATA_TEXTURE_LIST::Draw and lets
 * CompareLevels match the two byte for byte. This depends on drawing being repeatable: the same
 * recipe and fonts must give the same bytes. A faulty texture is reported and the loop goes on to
 * the next.
 */
#include "TOOLS/DATA/data_texture_checker.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_texture_list.h"

#include <cstring>

namespace
{
// The device format of A8R8G8B8.
constexpr UINT32 A8R8G8B8_FORMAT = 21;

// What is wrong with the file read against the drawn picture; "" when nothing.
std::string CompareLevels(const GRAPHIC_DDS_FILE &file, const DATA_TEXTURE_CANVAS &picture)
{
    // The header tests come before the loop because it relies on them: with format, size and level
    // count equal, the byte count of a drawn level also applies to the level in the file.
    if (file.GetDeviceFormat() != A8R8G8B8_FORMAT)
        return "is not A8R8G8B8";
    if (file.Header.Width != UINT32(picture.GetWidth()) || file.Header.Height != UINT32(picture.GetHeight()))
        return "is " + std::to_string(file.Header.Width) + "x" + std::to_string(file.Header.Height) +
               ", not the recipe's size";
    if (file.Header.MipmapCount != UINT32(picture.GetLevelCount()))
        return "does not hold every mipmap level";
    DATA_TEXTURE_CANVAS level = picture;
    for (INT32 index = 0; index < picture.GetLevelCount(); ++index)
    {
        const std::vector<UINT8> bytes = level.GetLevelBytes();
        const UINT8 *read = file.GetLevelOffset(index);
        if (read == nullptr || std::memcmp(read, bytes.data(), bytes.size()) != 0)
            return "level " + std::to_string(index) + " is not the recipe's picture";
        level = level.GetHalf();
    }
    return "";
}
} // namespace

bool DATA_TEXTURE_CHECKER::Check(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures,
                                 const DATA_FONT_LIST &fonts)
{
    // Errors reported before this call do not count against the answer.
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_TEXTURE_RECIPE &recipe : textures.GetTextures())
    {
        const std::string file_name = recipe.Name + ".dds";
        // The first layer's line stands for the whole recipe, which must hold at least one layer.
        const INT32 line = recipe.Layers.front().Line;
        GRAPHIC_DDS_FILE file;
        file.SetFilePath(GetPrimitiveText(file_name));
        file.ReadAll();
        if (IsErrorPending() || file.GetData() == nullptr)
        {
            report.AddSourceError(DATA_TEXTURE_LIST::FILE_PATH, line,
                                  "the game cannot read " + file_name +
                                      (IsErrorPending() ? ": " + TakeError() : ""));
            continue;
        }
        DATA_TEXTURE_CANVAS picture(1, 1);
        // Draw has already reported its own error, so nothing is added here.
        if (!DATA_TEXTURE_LIST::Draw(report, recipe, fonts, picture))
            continue;
        // The answer is the end of a sentence that the report begins with the file name.
        const std::string fault = CompareLevels(file, picture);
        if (!fault.empty())
            report.AddSourceError(DATA_TEXTURE_LIST::FILE_PATH, line,
                                  file_name + " as the game reads it " + fault);
    }
    return report.GetErrorCount() == error_count;
}
