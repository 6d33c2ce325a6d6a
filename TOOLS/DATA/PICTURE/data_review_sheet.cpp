/*
 * Draws PNG overview sheets from finished preview pictures, one sheet per family, and leaves a
 * sheet alone while its inputs are unchanged. WriteSheets groups the motions by family and
 * compares a hash of their texts and picture bytes with the one stored beside the PNG. On a
 * difference MakeSheet composes the sheet by blending small canvases (text strips, places, decoded
 * DDS pictures) onto a large one, and WritePng saves it. The hash is written last, so a sheet that
 * failed is tried again on the next run. Failures come back as false, and WriteSheets reports them
 * and goes on with the next family.
 */
#include "TOOLS/DATA/PICTURE/data_review_sheet.h"

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_png_image_format.h"
#include "TOOLS/DATA/PICTURE/data_picture_stage.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <cstring>
#include <map>

namespace
{
// The fonts of the strips, drawn at their atlas scale, and their colours.
constexpr const char *TITLE_FAMILY = "futuraxk";
constexpr INT32 TITLE_SIZE = 20;
constexpr const char *CAPTION_FAMILY = "futuraxk";
constexpr INT32 CAPTION_SIZE = 16;
constexpr DATA_TEXTURE_COLOR TITLE_COLOR = {255, 255, 255, 255};
constexpr DATA_TEXTURE_COLOR NAME_COLOR = {235, 235, 235, 255};
constexpr DATA_TEXTURE_COLOR COMMAND_COLOR = {255, 200, 64, 255};
// The ground of a picture's place, seen where a picture is missing.
constexpr DATA_TEXTURE_COLOR PLACE_COLOR = {64, 64, 70, 255};
// The 4 magic bytes and the 124-byte DDS header; the first level's pixels start right after them.
constexpr INT32 DDS_HEADER_SIZE = 128;

// The sheet's width: eight places in a row between the margins.
INT32 GetSheetWidth()
{
    // With the present constants 2 * 8 + 8 * 256 + 7 * 4 = 2092 pixels.
    return 2 * DATA_REVIEW_SHEET::MARGIN + 8 * DATA_REVIEW_SHEET::PICTURE_SIDE +
           7 * DATA_REVIEW_SHEET::PICTURE_GAP;
}

// Draws the text centred on a strip of the size at (x, y) of the sheet.
bool DrawStripText(DATA_TEXTURE_CANVAS &sheet, INT32 x, INT32 y, INT32 width, INT32 height,
                   const DATA_FONT_LIST &fonts, const char *family, INT32 size,
                   const DATA_TEXTURE_COLOR &color, const std::u16string &text, std::string &error)
{
    // An empty text counts as drawn, so a motion without a command just leaves its strip blank.
    if (text.empty())
        return true;
    // The strip starts transparent and DrawCanvas skips transparent pixels, so the sheet's ground
    // stays visible around the glyphs. Its size also cuts off a long text before it can reach the
    // neighbouring strip.
    DATA_TEXTURE_CANVAS strip(width, height);
    if (!fonts.DrawText(strip, family, size, color, text, error))
        return false;
    sheet.DrawCanvas(strip, x, y);
    return true;
}

// Widens byte by byte, so the text must be plain ASCII: a multi-byte character would become
// several separate ones.
std::u16string GetWideText(const std::string &text)
{
    return std::u16string(text.begin(), text.end());
}

// The hash of what a family's sheet is drawn from: its motions' texts and pictures' bytes.
std::string GetSheetHash(const std::string &family, const std::vector<const DATA_REVIEW_MOTION *> &motions,
                         const DATA_GENERATED_FILE_TABLE &pictures)
{
    // Layout, colours and fonts do not enter the hash. After a change to them, change this leading
    // text as well, or sheets already written stay as they are.
    std::string inputs = "sheet 1 " + family;
    for (const DATA_REVIEW_MOTION *motion : motions)
    {
        for (const std::u16string *text : {&motion->Name, &motion->Command})
        {
            inputs += "\n";
            // Characters go in as decimal numbers, "AB" as "65 66 ". The space keeps 6, 55 apart
            // from 65, 5, and the line break before each text keeps the name apart from the
            // command.
            for (const char16_t character : *text)
                inputs += std::to_string(unsigned(character)) + " ";
        }
        for (const std::string &name : motion->PictureNames)
        {
            inputs += "\n" + name + " ";
            const auto found = pictures.find(name + ".dds");
            // A missing picture adds its name alone, so the hash changes, and the sheet is
            // redrawn, once the picture exists.
            if (found != pictures.end())
                inputs += DATA_PICTURE_STAGE::GetHashText(
                    std::string(reinterpret_cast<const char *>(found->second.GetItemArray()),
                                size_t(found->second.GetItemCount())));
        }
    }
    return DATA_PICTURE_STAGE::GetHashText(inputs);
}
} // namespace

bool DATA_REVIEW_SHEET::ReadDdsPicture(const PRIMITIVE_UINT8_ARRAY &bytes, DATA_TEXTURE_CANVAS &picture)
{
    // The header must be complete before the sizes are read from it.
    if (bytes.GetItemCount() < DDS_HEADER_SIZE)
        return false;
    UINT32 height = 0, width = 0;
    // The height stands before the width in a DDS header. Copying avoids reading a UINT32 through
    // an address that may not be aligned for it.
    std::memcpy(&height, bytes.GetItemArray() + 12, 4);
    std::memcpy(&width, bytes.GetItemArray() + 16, 4);
    // The limit keeps width * height * 4 at 67108864 or less, within an INT32. A 256 x 256 picture
    // needs 128 + 262144 bytes; further bytes, such as smaller levels, are ignored. The pixel
    // format is not examined, so the caller must pass 32-bit pixels.
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        size_t(bytes.GetItemCount()) < DDS_HEADER_SIZE + size_t(width) * height * 4)
        return false;
    picture = DATA_TEXTURE_CANVAS(INT32(width), INT32(height));
    const UINT8 *pixel = bytes.GetItemArray() + DDS_HEADER_SIZE;
    // The file stores blue, green, red, alpha, hence the swapped indices.
    for (INT32 y = 0; y < INT32(height); ++y)
        for (INT32 x = 0; x < INT32(width); ++x, pixel += 4)
            picture.SetPixel(x, y, DATA_TEXTURE_COLOR{pixel[2], pixel[1], pixel[0], pixel[3]});
    return true;
}

bool DATA_REVIEW_SHEET::MakeSheet(DATA_TEXTURE_CANVAS &sheet, const std::string &family,
                                  const std::vector<const DATA_REVIEW_MOTION *> &motions,
                                  const DATA_GENERATED_FILE_TABLE &pictures, const DATA_FONT_LIST &fonts,
                                  std::string &error)
{
    const INT32 width = GetSheetWidth();
    // 44 + 256 + 8 = 308 pixels for a motion, so three motions make a sheet 56 + 924 + 8 = 988
    // high.
    const INT32 row_height = CAPTION_HEIGHT + PICTURE_SIDE + MARGIN;
    sheet = DATA_TEXTURE_CANVAS(width, TITLE_HEIGHT + INT32(motions.size()) * row_height + MARGIN);
    sheet.Fill(GROUND);
    if (!DrawStripText(sheet, 0, 0, width, TITLE_HEIGHT, fonts, TITLE_FAMILY, TITLE_SIZE, TITLE_COLOR,
                       GetWideText(family), error))
        return false;
    INT32 top = TITLE_HEIGHT;
    for (const DATA_REVIEW_MOTION *motion : motions)
    {
        // The name on the left half of the caption, the command on the right half.
        const INT32 half = (width - 2 * MARGIN) / 2;
        // Each half is (2092 - 16) / 2 = 1038 wide: the command's strip starts at 1046 and ends at
        // 2084, where the right margin begins.
        if (!DrawStripText(sheet, MARGIN, top, half, CAPTION_HEIGHT, fonts, CAPTION_FAMILY, CAPTION_SIZE,
                           NAME_COLOR, motion->Name, error) ||
            !DrawStripText(sheet, MARGIN + half, top, half, CAPTION_HEIGHT, fonts, CAPTION_FAMILY,
                           CAPTION_SIZE, COMMAND_COLOR, motion->Command, error))
            return false;
        // The sheet's width has room for eight places, so further names are ignored.
        for (size_t index = 0; index < motion->PictureNames.size() && index < 8; ++index)
        {
            // The third picture (index 2) starts at 8 + 2 * 260 = 528.
            const INT32 left = MARGIN + INT32(index) * (PICTURE_SIDE + PICTURE_GAP);
            const INT32 place_top = top + CAPTION_HEIGHT;
            DATA_TEXTURE_CANVAS place(PICTURE_SIDE, PICTURE_SIDE);
            place.Fill(PLACE_COLOR);
            sheet.DrawCanvas(place, left, place_top);
            const auto found = pictures.find(motion->PictureNames[index] + ".dds");
            // The 1 x 1 canvas only gives ReadDdsPicture something to replace. When the picture is
            // missing or unreadable, the place's ground drawn above remains.
            DATA_TEXTURE_CANVAS picture(1, 1);
            if (found != pictures.end() && ReadDdsPicture(found->second, picture))
                sheet.DrawCanvas(picture, left + (PICTURE_SIDE - picture.GetWidth()) / 2,
                                 place_top + (PICTURE_SIDE - picture.GetHeight()) / 2);
        }
        top += row_height;
    }
    return true;
}

bool DATA_REVIEW_SHEET::WritePng(const DATA_TEXTURE_CANVAS &canvas, const std::string &path,
                                 std::string &error)
{
    RASTER_IMAGE_FORMAT_REF format(new RASTER_PNG_IMAGE_FORMAT);
    format->Width = canvas.GetWidth();
    format->Height = canvas.GetHeight();
    // Alpha is dropped, not blended. The sheets lose nothing by it: they are filled with an opaque
    // ground, and blending over an opaque pixel keeps it opaque.
    format->BytesPerPixel = 3;
    format->PixelFormat = RASTER_PIXEL_FORMAT::RGB_UINT8;
    PRIMITIVE_UINT8_ARRAY pixel_array;
    pixel_array.SetItemCount(canvas.GetWidth() * canvas.GetHeight() * 3);
    UINT8 *pixel = pixel_array.GetItemArray();
    // The image's first row is the picture's bottom row.
    for (INT32 y = canvas.GetHeight() - 1; y >= 0; --y)
        for (INT32 x = 0; x < canvas.GetWidth(); ++x, pixel += 3)
        {
            const DATA_TEXTURE_COLOR &color = canvas.GetPixel(x, y);
            pixel[0] = color.Red;
            pixel[1] = color.Green;
            pixel[2] = color.Blue;
        }
    RASTER_IMAGE_REF image(new RASTER_IMAGE);
    image->Set(GetPrimitiveText(path), format, pixel_array);
    image->Save(GetPrimitiveText(path));
    // The image calls are checked through the pending error, so none may be pending on entry. The
    // message is copied before the error is cleared, and clearing keeps it from failing the next
    // sheet too.
    if (IsErrorPending())
    {
        error = GetPendingError()->GetMessage();
        ClearPendingError();
        return false;
    }
    return true;
}

bool DATA_REVIEW_SHEET::WriteSheets(DATA_REPORT &report, const std::string &folder_path,
                                    const std::vector<DATA_REVIEW_MOTION> &motions,
                                    const DATA_GENERATED_FILE_TABLE &pictures, const DATA_FONT_LIST &fonts)
{
    if (motions.empty())
        return true;
    if (!PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(folder_path)))
    {
        report.AddError("review sheets: the folder cannot be made: " + folder_path);
        return false;
    }
    // The map yields the families in name order, while each list keeps its motions in the order
    // given. The pointers refer into the caller's vector, which must stay unchanged meanwhile.
    std::map<std::string, std::vector<const DATA_REVIEW_MOTION *>> families;
    for (const DATA_REVIEW_MOTION &motion : motions)
        families[motion.Family].push_back(&motion);
    bool it_succeeds = true;
    for (const auto &[family, family_motions] : families)
    {
        const std::string sheet_path = folder_path + family + ".png";
        const PRIMITIVE_TEXT hash_path = GetPrimitiveText(folder_path + family + ".hash");
        // The line break belongs to the comparison, as the file is written from this same string.
        const std::string hash = GetSheetHash(family, family_motions, pictures) + "\n";
        PRIMITIVE_TEXT written_hash;
        // Both files must exist and the hash must match, so deleting either one forces a redraw.
        if (PERSISTENT_PHYSICAL_SYSTEM::HasFile(GetPrimitiveText(sheet_path)) &&
            PERSISTENT_PHYSICAL_SYSTEM::HasFile(hash_path) && PhysicalReadText(written_hash, hash_path) &&
            written_hash.GetCharacters() == hash)
            continue;
        DATA_TEXTURE_CANVAS sheet(1, 1);
        std::string error;
        // The order matters: the hash is written only once the PNG is saved, so it cannot vouch
        // for a sheet that was not. A failed hash write sets no error text, hence the fallback
        // message below.
        if (!MakeSheet(sheet, family, family_motions, pictures, fonts, error) ||
            !WritePng(sheet, sheet_path, error) || !PhysicalWriteText(GetPrimitiveText(hash), hash_path))
        {
            report.AddError("review sheets: " + sheet_path + ": " +
                            (error.empty() ? "cannot be written" : error));
            it_succeeds = false;
        }
    }
    // Errors that the file calls may have left pending are dropped here; the caller learns of
    // failures from the report and the result.
    ClearPendingError();
    return it_succeeds;
}
