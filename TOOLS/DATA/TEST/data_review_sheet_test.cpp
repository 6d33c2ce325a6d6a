#include "TOOLS/DATA/PICTURE/data_review_sheet.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The sheets' font, baked once for the whole program.
const DATA_FONT_LIST &GetSheetFonts()
{
    static DATA_FONT_LIST *list = nullptr;
    if (list == nullptr)
    {
        list = new DATA_FONT_LIST;
        DATA_TEST_FOLDER folder;
        folder.WriteData(DATA_FONT_LIST::FILE_PATH, "futuraxk DejaVuSans-Bold.ttf 16 20\n");
        DATA_REPORT report;
        EXPECT_TRUE(list->Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))) && list->Bake(report))
            << GetErrorText(report);
    }
    return *list;
}

DATA_TEXTURE_COLOR GetPictureColor(INT32 motion, INT32 picture)
{
    return DATA_TEXTURE_COLOR{UINT8(30 + 25 * picture), UINT8(motion == 0 ? 200 : 60),
                              UINT8(10 + 15 * motion), 255};
}

// A picture of one colour, as the DDS file of one level that the preview step writes.
PRIMITIVE_UINT8_ARRAY MakePicture(INT32 side, const DATA_TEXTURE_COLOR &color)
{
    DATA_TEXTURE_CANVAS canvas(side, side);
    for (INT32 y = 0; y < side; ++y)
        for (INT32 x = 0; x < side; ++x)
            canvas.SetPixel(x, y, color);
    return canvas.GetDdsBytes(false);
}

// Motion 0 "Uno", its fifth picture missing, and motion 1 "Dos", its pictures half the size, each
// of its own colours; motion 2 "Tres" of another family.
struct SHEET_FIXTURE
{
    std::vector<DATA_REVIEW_MOTION> Motions;
    DATA_GENERATED_FILE_TABLE Pictures;

    SHEET_FIXTURE()
    {
        const char16_t *names[] = {u"Uno", u"Dos", u"Tres"};
        for (INT32 motion = 0; motion < 3; ++motion)
        {
            DATA_REVIEW_MOTION row;
            row.Family = motion < 2 ? "hip" : "foot";
            row.Name = names[motion];
            // The arms button's glyph, as the cue text writes it.
            row.Command = u"\u0268  ";
            for (INT32 picture = 0; picture < 8; ++picture)
            {
                const std::string name = "m" + std::to_string(motion) + "_0" + std::to_string(picture + 1);
                row.PictureNames.push_back(name);
                if (motion != 0 || picture != 4)
                    Pictures[name + ".dds"] = MakePicture(motion == 1 ? DATA_REVIEW_SHEET::PICTURE_SIDE / 2
                                                                      : DATA_REVIEW_SHEET::PICTURE_SIDE,
                                                          GetPictureColor(motion, picture));
            }
            Motions.push_back(row);
        }
    }
};

bool IsColor(const DATA_TEXTURE_COLOR &pixel, const DATA_TEXTURE_COLOR &color)
{
    return pixel.Red == color.Red && pixel.Green == color.Green && pixel.Blue == color.Blue;
}

// Counts the pixels of the rectangle that the test accepts.
INT32 CountPixels(const DATA_TEXTURE_CANVAS &canvas, INT32 left, INT32 top, INT32 right, INT32 bottom,
                  const std::function<bool(const DATA_TEXTURE_COLOR &)> &test)
{
    INT32 count = 0;
    for (INT32 y = top; y < bottom; ++y)
        for (INT32 x = left; x < right; ++x)
            count += test(canvas.GetPixel(x, y)) ? 1 : 0;
    return count;
}

// The PNG file's pixels, decoded by libpng as 8-bit RGB, top row first; empty when it is none.
std::vector<UINT8> DecodePng(const std::string &bytes, UINT32 &width, UINT32 &height)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<UINT8> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = image.width;
    height = image.height;
    return pixels;
}
} // namespace

// Each motion is a caption strip, its name on the left and its command on the right, over its
// pictures in a row, in order; a missing picture leaves its place empty and a smaller one sits
// in the middle of its place.
TEST(DataReviewSheet, EachMotionIsARowOfItsPicturesUnderItsNameAndCommand)
{
    const SHEET_FIXTURE fixture;
    DATA_TEXTURE_CANVAS sheet(1, 1);
    std::string error;
    ASSERT_TRUE(DATA_REVIEW_SHEET::MakeSheet(sheet, "hip", {&fixture.Motions[0], &fixture.Motions[1]},
                                             fixture.Pictures, GetSheetFonts(), error))
        << error;
    constexpr INT32 SIDE = DATA_REVIEW_SHEET::PICTURE_SIDE, MARGIN = DATA_REVIEW_SHEET::MARGIN;
    constexpr INT32 ROW = DATA_REVIEW_SHEET::CAPTION_HEIGHT + SIDE + MARGIN;
    ASSERT_EQ(sheet.GetWidth(), 2 * MARGIN + 8 * SIDE + 7 * DATA_REVIEW_SHEET::PICTURE_GAP);
    ASSERT_EQ(sheet.GetHeight(), DATA_REVIEW_SHEET::TITLE_HEIGHT + 2 * ROW + MARGIN);
    const DATA_TEXTURE_COLOR place =
        sheet.GetPixel(MARGIN + 4 * (SIDE + DATA_REVIEW_SHEET::PICTURE_GAP) + SIDE / 2,
                       DATA_REVIEW_SHEET::TITLE_HEIGHT + DATA_REVIEW_SHEET::CAPTION_HEIGHT + SIDE / 2);
    EXPECT_FALSE(IsColor(place, DATA_REVIEW_SHEET::GROUND)) << "a missing picture's place is marked";
    EXPECT_EQ(place.Alpha, 255);
    // The ground shows whole between the places and below the last row.
    for (const auto &[x, y] : {std::pair<INT32, INT32>{MARGIN + SIDE + DATA_REVIEW_SHEET::PICTURE_GAP / 2,
                                                       DATA_REVIEW_SHEET::TITLE_HEIGHT +
                                                           DATA_REVIEW_SHEET::CAPTION_HEIGHT + SIDE / 2},
                               {sheet.GetWidth() - 1, sheet.GetHeight() - 1}})
        EXPECT_EQ(sheet.GetPixel(x, y), DATA_REVIEW_SHEET::GROUND) << x << " " << y;
    for (INT32 motion = 0; motion < 2; ++motion)
    {
        const INT32 row_top = DATA_REVIEW_SHEET::TITLE_HEIGHT + motion * ROW;
        for (INT32 picture = 0; picture < 8; ++picture)
        {
            SCOPED_TRACE(std::to_string(motion) + " " + std::to_string(picture));
            const INT32 left = MARGIN + picture * (SIDE + DATA_REVIEW_SHEET::PICTURE_GAP);
            const INT32 top = row_top + DATA_REVIEW_SHEET::CAPTION_HEIGHT;
            const bool it_is_missing = motion == 0 && picture == 4;
            const DATA_TEXTURE_COLOR expected = it_is_missing ? place : GetPictureColor(motion, picture);
            // The picture fills its place, or its middle half for the smaller ones.
            const INT32 inset = motion == 1 ? SIDE / 4 : 0;
            EXPECT_EQ(CountPixels(sheet, left + inset, top + inset, left + SIDE - inset, top + SIDE - inset,
                                  [&](const DATA_TEXTURE_COLOR &pixel) { return IsColor(pixel, expected); }),
                      (SIDE - 2 * inset) * (SIDE - 2 * inset));
            if (motion == 1)
            {
                EXPECT_TRUE(IsColor(sheet.GetPixel(left + 2, top + 2), place));
            }
        }
        // The name is light on the caption's left half, the command gold on its right half.
        const INT32 half = (sheet.GetWidth() - 2 * MARGIN) / 2;
        const auto is_gold = [](const DATA_TEXTURE_COLOR &pixel)
        { return pixel.Red > 200 && pixel.Green > 150 && pixel.Blue < 120; };
        const auto is_light = [](const DATA_TEXTURE_COLOR &pixel)
        { return pixel.Red > 200 && pixel.Green > 200 && pixel.Blue > 200; };
        const INT32 caption_bottom = row_top + DATA_REVIEW_SHEET::CAPTION_HEIGHT;
        EXPECT_GT(CountPixels(sheet, MARGIN, row_top, MARGIN + half, caption_bottom, is_light), 20) << motion;
        EXPECT_EQ(CountPixels(sheet, MARGIN, row_top, MARGIN + half, caption_bottom, is_gold), 0) << motion;
        EXPECT_GT(CountPixels(sheet, MARGIN + half, row_top, MARGIN + 2 * half, caption_bottom, is_gold), 20)
            << motion;
    }
    // The family's name on the title strip.
    EXPECT_GT(CountPixels(sheet, 0, 0, sheet.GetWidth(), DATA_REVIEW_SHEET::TITLE_HEIGHT,
                          [](const DATA_TEXTURE_COLOR &pixel)
                          { return pixel.Red > 200 && pixel.Blue > 200; }),
              20);
    // A glyph the font lacks is an error, not a blank.
    DATA_REVIEW_MOTION unknown = fixture.Motions[0];
    unknown.Command = u"\u4e00";
    EXPECT_FALSE(
        DATA_REVIEW_SHEET::MakeSheet(sheet, "hip", {&unknown}, fixture.Pictures, GetSheetFonts(), error));
    EXPECT_NE(error.find("U+4E00"), std::string::npos) << error;
}

// One PNG per family, decoded as the sheet drawn; written again only when a picture or a text of
// its family changed, the same bytes each time.
TEST(DataReviewSheet, EachFamilysSheetIsWrittenOnceAndAgainOnlyWhenItsInputsChange)
{
    SHEET_FIXTURE fixture;
    DATA_TEST_FOLDER folder;
    const std::string review = std::string(folder.GetPhysicalPath("review").GetCharacters()) + "\\";
    DATA_REPORT report;
    ASSERT_TRUE(
        DATA_REVIEW_SHEET::WriteSheets(report, review, fixture.Motions, fixture.Pictures, GetSheetFonts()))
        << GetErrorText(report);
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.GetPosixPath("review")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"foot.hash", "foot.png", "hip.hash", "hip.png"}));

    DATA_TEXTURE_CANVAS sheet(1, 1);
    std::string error;
    ASSERT_TRUE(DATA_REVIEW_SHEET::MakeSheet(sheet, "hip", {&fixture.Motions[0], &fixture.Motions[1]},
                                             fixture.Pictures, GetSheetFonts(), error));
    const std::string hip_bytes = folder.ReadFile("review/hip.png");
    UINT32 width = 0, height = 0;
    const std::vector<UINT8> pixels = DecodePng(hip_bytes, width, height);
    ASSERT_EQ(width, UINT32(sheet.GetWidth()));
    ASSERT_EQ(height, UINT32(sheet.GetHeight()));
    INT32 different = 0;
    for (INT32 y = 0; y < sheet.GetHeight(); ++y)
        for (INT32 x = 0; x < sheet.GetWidth(); ++x)
        {
            const UINT8 *pixel = &pixels[(size_t(y) * width + size_t(x)) * 3];
            const DATA_TEXTURE_COLOR &color = sheet.GetPixel(x, y);
            different += pixel[0] != color.Red || pixel[1] != color.Green || pixel[2] != color.Blue ? 1 : 0;
        }
    EXPECT_EQ(different, 0) << "the top row first, as drawn";

    // Unchanged inputs leave the files; a changed picture writes its family's sheet again.
    folder.WriteFile("review/hip.png", "kept");
    folder.WriteFile("review/foot.png", "kept");
    ASSERT_TRUE(
        DATA_REVIEW_SHEET::WriteSheets(report, review, fixture.Motions, fixture.Pictures, GetSheetFonts()));
    EXPECT_EQ(folder.ReadFile("review/hip.png"), "kept");
    fixture.Pictures["m1_03.dds"] =
        MakePicture(DATA_REVIEW_SHEET::PICTURE_SIDE / 2, DATA_TEXTURE_COLOR{1, 2, 3, 255});
    ASSERT_TRUE(
        DATA_REVIEW_SHEET::WriteSheets(report, review, fixture.Motions, fixture.Pictures, GetSheetFonts()));
    EXPECT_NE(folder.ReadFile("review/hip.png"), "kept");
    EXPECT_NE(folder.ReadFile("review/hip.png"), hip_bytes);
    EXPECT_EQ(folder.ReadFile("review/foot.png"), "kept");
    // The picture back, the first bytes again.
    fixture.Pictures["m1_03.dds"] = MakePicture(DATA_REVIEW_SHEET::PICTURE_SIDE / 2, GetPictureColor(1, 2));
    ASSERT_TRUE(
        DATA_REVIEW_SHEET::WriteSheets(report, review, fixture.Motions, fixture.Pictures, GetSheetFonts()));
    EXPECT_EQ(folder.ReadFile("review/hip.png"), hip_bytes);
}
