/*
 * Exercises the texture recipe list from recipe text to finished picture, comparing error texts
 * and single pixels with values worked out by hand. Recipe text is written into a test data
 * folder, read into a DATA_TEXTURE_LIST, then drawn onto a canvas, which can be encoded as DDS
 * bytes. Later layers and pictures build on earlier lines, so the order of lines in a test's text
 * matters. Pictures named with a trailing _* need one more step between reading and drawing:
 * MakeLanguagePictures turns them into one picture per language. Text can be drawn only after a
 * font list has been read and baked.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Two heads: "tomo" with short hair, no beard; "ryo" bald with a full beard.
const std::vector<DATA_MODEL_HEAD> HEADS = {{"tomo", "skin", "hair", "short", "small", "none", "oval", 1},
                                            {"ryo", "skin", "hair", "bald", "large", "full", "oval", 2}};

// Reads the recipes of the file text over the heads; the report holds the errors.
bool ReadTextures(DATA_TEXTURE_LIST &list, DATA_REPORT &report, const std::string &text)
{
    // This folder object lives only until the function returns, so a caller that draws afterwards
    // depends on what Read has kept in the list.
    DATA_TEST_FOLDER folder;
    folder.WriteData(DATA_TEXTURE_LIST::FILE_PATH, text);
    // The heads go in at reading time because a line such as "head nobody" is refused while
    // reading, not while drawing.
    return list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), HEADS);
}

// Draws the last texture of the file text.
DATA_TEXTURE_CANVAS DrawTexture(const std::string &text, const DATA_FONT_LIST &fonts = DATA_FONT_LIST())
{
    // Only the last texture is drawn, so earlier lines can supply the tiles, skins or hair that it
    // draws from. Lines that repeat one name are layers of a single texture.
    DATA_TEXTURE_LIST list;
    DATA_REPORT report;
    // EXPECT is used rather than ASSERT because a fatal assertion returns without a value, which a
    // function returning a canvas cannot do.
    EXPECT_TRUE(ReadTextures(list, report, text)) << GetErrorText(report);
    // The 1 x 1 size is only a start: Draw gives the canvas the size of the texture, and the tests
    // then read pixels far beyond it.
    DATA_TEXTURE_CANVAS canvas(1, 1);
    // After a failed read the list may be empty, and back() on an empty vector is undefined
    // behaviour.
    if (!list.GetTextures().empty())
    {
        EXPECT_TRUE(list.Draw(report, list.GetTextures().back(), fonts, canvas)) << GetErrorText(report);
    }
    return canvas;
}

// Comparing a pixel with this colour also checks that its alpha is 255, so a half-covered edge
// pixel does not pass.
DATA_TEXTURE_COLOR Opaque(UINT8 red, UINT8 green, UINT8 blue)
{
    return {red, green, blue, 255};
}
} // namespace

TEST(DataTextureList, RefusesEachBadLineWithItsFileLineAndWhatIsWrong)
{
    struct CASE
    {
        const char *Name;
        std::string Line;
        std::string Message;
    };
    // Several cases sit just past a limit: side 1025 against 1024, 1 burst point against 2, 100
    // per cent against 99. In "picture of a later texture" the tile does stand above the line that
    // uses it, yet is refused: wall began on a line before tile, and a texture may draw only from
    // those begun before itself.
    const CASE cases[] = {
        {"too few fields", "wall 64x64", "expected a name, a size WIDTHxHEIGHT, a recipe and its arguments"},
        {"upper-case name", "Wall 64x64 fill ffffff",
         "a texture name holds lower-case letters, digits and '_': Wall"},
        {"name with a dot", "wall.dds 64x64 fill ffffff",
         "a texture name holds lower-case letters, digits and '_': wall.dds"},
        {"side of 0", "wall 0x64 fill ffffff", "expected WIDTHxHEIGHT, each from 1 to 1024: 0x64"},
        {"side too large", "wall 1025x64 fill ffffff", "expected WIDTHxHEIGHT, each from 1 to 1024: 1025x64"},
        {"size without cross", "wall 64 fill ffffff", "expected WIDTHxHEIGHT, each from 1 to 1024: 64"},
        {"place without its size", "wall 64x64 at 1 2 3 fill ffffff",
         "expected at X Y WIDTH HEIGHT in pixels, then the recipe"},
        {"place of no width", "wall 64x64 at 1 2 0 4 fill ffffff",
         "expected at X Y WIDTH HEIGHT in pixels, then the recipe"},
        {"ellipse with three colours", "wall 64x64 ellipse 000000 ffffff 808080",
         "ellipse takes 1 or 2 arguments"},
        {"box radius not a number", "wall 64x64 box round ffffff",
         "expected a corner radius in pixels: round"},
        {"frame of no width", "wall 64x64 frame 0 4 ffffff", "expected a frame width in pixels: 0"},
        {"polygon of two corners", "wall 64x64 polygon ffffff 0 0 10 0 10",
         "polygon takes at least 7 arguments"},
        {"polygon corner not a number", "wall 64x64 polygon ffffff 0 0 10 0 10 x",
         "polygon takes a colour and three corners or more, each X Y in pixels"},
        {"burst of one point", "wall 64x64 burst 1 50 ffffff", "expected 2 to 64 points: 1"},
        {"burst inner past its tips", "wall 64x64 burst 5 100 ffffff",
         "expected the inner corners' per cent, 1 to 99: 100"},
        {"head of no judoka", "wall 64x64 head nobody", "no head of MODEL/head.txt: nobody"},
        {"picture of a later texture",
         "wall 64x64 fill 000000\ntile 8x8 fill ffffff\nwall 64x64 picture tile",
         "picture tile draws from tile, which is no texture of an earlier line"},
        {"picture of itself", "wall 64x64 fill 000000\nwall 64x64 picture wall",
         "picture wall draws from wall, which is no texture of an earlier line"},
        {"head without its skin", "hair 4x4 fill 302010\nwall 64x64 head tomo",
         "head tomo draws from skin, which is no texture of an earlier line"},
        {"text outside Latin-1", "wall 64x64 text futuram 12 ffffff \xe2\x82\xac",
         "a text is UTF-8 of U+0020 to U+00FF, with U+XXXX for a glyph: the character U+20AC is outside "
         "U+0020 to "
         "U+00FF"},
        {"unknown recipe", "wall 64x64 plasma ffffff", "unknown recipe: plasma"},
        {"fill without colour", "wall 64x64 fill", "fill takes 1 argument"},
        {"gradient with extra colour", "wall 64x64 gradient vertical 000000 ffffff 808080",
         "gradient takes 3 arguments"},
        {"stripes with one colour", "wall 64x64 stripes vertical 4 000000",
         "stripes takes at least 4 arguments"},
        {"short colour", "wall 64x64 fill fff", "bad colour: fff"},
        {"colour not hexadecimal", "wall 64x64 checker 8 000000 ggffff", "bad colour: ggffff"},
        {"bad direction", "wall 64x64 gradient diagonal 000000 ffffff",
         "expected horizontal or vertical: diagonal"},
        {"no band count", "wall 64x64 stripes vertical 0 000000 ffffff", "expected a band count: 0"},
        {"ring width not a number", "wall 64x64 rings wide 000000 ffffff",
         "expected a width in pixels: wide"},
        {"unknown icon", "wall 64x64 icon heart ff0000", "unknown icon: heart"},
        {"text size not a number", "wall 64x64 text futuram big ffffff HI", "expected a font size: big"},
        {"layer of another size", "wall 64x64 fill ffffff\nwall 32x32 fill 000000",
         "a layer repeats the texture's size 64x64: 32x32"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEXTURE_LIST list;
        DATA_REPORT report;
        // The leading comment line shifts the case's text down by one, which also checks that
        // comment lines count in the reported line numbers.
        EXPECT_FALSE(ReadTextures(list, report, "# textures\n" + test_case.Line + "\n")) << test_case.Name;
        const INT32 line = INT32(std::count(test_case.Line.begin(), test_case.Line.end(), '\n')) + 2;
        // The whole report is compared, so a bad line must give exactly one error and no follow-on
        // errors.
        EXPECT_EQ(GetErrorText(report),
                  "DATA/TEXTURE/textures.txt:" + std::to_string(line) + ": " + test_case.Message + "\n")
            << test_case.Name;
    }
}

TEST(DataTextureList, ReportsEveryBadLineAndAFolderWithoutTheFileHasNoTextures)
{
    DATA_TEXTURE_LIST list;
    DATA_REPORT report;
    // The first line is good, the second has an upper-case name and the third a colour of two
    // digits. Two errors show that reading goes on after a bad line.
    EXPECT_FALSE(ReadTextures(list, report, "a 4x4 fill 000000\nB 4x4 fill 000000\nc 4x4 fill 00\n"));
    EXPECT_EQ(report.GetErrorCount(), 2) << GetErrorText(report);

    DATA_TEST_FOLDER folder;
    // Some other file is written so that the data folder has content but no texture file.
    folder.WriteData("PACK/packs.txt", "");
    DATA_REPORT empty_report;
    // The same list is read again, so it must end up empty whatever the failed read left in it. A
    // folder without the file counts as success, not as an error.
    EXPECT_TRUE(list.Read(empty_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_TRUE(list.GetTextures().empty());
}

TEST(DataTextureList, DrawsEachRecipeWhereItBelongs)
{
    // The colour runs over width - 1 steps, so both end columns hold the exact colours: column 1
    // of 4 is 255 * 1 / 3 = 85.
    const DATA_TEXTURE_CANVAS gradient = DrawTexture("g 4x2 gradient horizontal 000000 ff0000\n");
    EXPECT_EQ(gradient.GetPixel(0, 1), Opaque(0, 0, 0));
    EXPECT_EQ(gradient.GetPixel(1, 0), Opaque(85, 0, 0));
    EXPECT_EQ(gradient.GetPixel(3, 1), Opaque(255, 0, 0));

    // Row 0 is the top: a vertical gradient starts there.
    const DATA_TEXTURE_CANVAS vertical = DrawTexture("v 2x2 gradient vertical 0000ff 00ff00\n");
    EXPECT_EQ(vertical.GetPixel(1, 0), Opaque(0, 0, 255));
    EXPECT_EQ(vertical.GetPixel(1, 1), Opaque(0, 255, 0));

    // Four bands over 8 columns are 2 pixels wide each. With three colours for four bands the
    // colours start again, so the last band is red.
    const DATA_TEXTURE_CANVAS stripes = DrawTexture("s 8x4 stripes vertical 4 ff0000 00ff00 0000ff\n");
    const DATA_TEXTURE_COLOR expected_bands[] = {Opaque(255, 0, 0), Opaque(0, 255, 0), Opaque(0, 0, 255),
                                                 Opaque(255, 0, 0)};
    for (INT32 x = 0; x < 8; ++x)
        EXPECT_EQ(stripes.GetPixel(x, 3), expected_bands[x / 2]) << "column " << x;

    // With cells of 2 pixels, the colour follows whether cell column plus cell row is even. Pixel
    // (2, 2) is cell (1, 1), sum 2, the first colour; pixel (7, 5) is cell (3, 2), sum 5, the
    // second.
    const DATA_TEXTURE_CANVAS checker = DrawTexture("c 8x8 checker 2 ffffff 000000\n");
    EXPECT_EQ(checker.GetPixel(0, 0), Opaque(255, 255, 255));
    EXPECT_EQ(checker.GetPixel(2, 0), Opaque(0, 0, 0));
    EXPECT_EQ(checker.GetPixel(2, 2), Opaque(255, 255, 255));
    EXPECT_EQ(checker.GetPixel(7, 5), Opaque(0, 0, 0));

    // Rings are counted outwards from the centre. Pixel (13, 8) is a little over 5 pixels out,
    // past the first ring of 4, so it takes the second colour.
    const DATA_TEXTURE_CANVAS rings = DrawTexture("r 16x16 rings 4 ff0000 0000ff\n");
    EXPECT_EQ(rings.GetPixel(8, 8), Opaque(255, 0, 0));
    EXPECT_EQ(rings.GetPixel(13, 8), Opaque(0, 0, 255));

    // An icon covers its centre and leaves the corners transparent.
    const DATA_TEXTURE_CANVAS disc = DrawTexture("d 16x16 icon disc 00ff00\n");
    EXPECT_EQ(disc.GetPixel(8, 8), Opaque(0, 255, 0));
    EXPECT_EQ(disc.GetPixel(0, 0).Alpha, 0);
}

TEST(DataTextureList, ShapesFillTheirPlaceShadedFromTopToBottom)
{
    // A placed layer draws in its rectangle as if it were the picture, cut at the picture's edge.
    const DATA_TEXTURE_CANVAS placed = DrawTexture("e 16x16 at 4 0 8 8 ellipse ff0000\n");
    // The place covers columns 4 to 11 and rows 0 to 7, so its centre is at (8, 4). The next two
    // pixels lie left of it and below it.
    EXPECT_EQ(placed.GetPixel(8, 4), Opaque(255, 0, 0));
    EXPECT_EQ(placed.GetPixel(2, 4).Alpha, 0);
    EXPECT_EQ(placed.GetPixel(8, 12).Alpha, 0);
    // A place may start at negative coordinates. This ellipse is centred on the picture's corner
    // (0, 0) with radius 8, so one quarter shows; pixel (7, 7) is more than 10 pixels from that
    // centre.
    const DATA_TEXTURE_CANVAS cut = DrawTexture("c 8x8 at -8 -8 16 16 ellipse ff0000\n");
    EXPECT_EQ(cut.GetPixel(0, 0), Opaque(255, 0, 0));
    EXPECT_EQ(cut.GetPixel(7, 7).Alpha, 0);

    // A rounded box runs from its first colour on the top row to its second on the bottom one.
    const DATA_TEXTURE_CANVAS box = DrawTexture("b 16x16 box 6 ff0000 0000ff\n");
    EXPECT_EQ(box.GetPixel(8, 0), Opaque(255, 0, 0));
    EXPECT_EQ(box.GetPixel(8, 15), Opaque(0, 0, 255));
    EXPECT_EQ(box.GetPixel(0, 0).Alpha, 0) << "a rounded corner";
    // The radius of 6 rounds rows 0 to 5 and 10 to 15 of the left edge; row 8 is in the straight
    // part and fully covered.
    EXPECT_EQ(box.GetPixel(0, 8).Alpha, 255);
    const DATA_TEXTURE_CANVAS frame = DrawTexture("f 16x16 frame 2 0 00ff00\n");
    EXPECT_EQ(frame.GetPixel(0, 8), Opaque(0, 255, 0));
    // A frame width of 2 covers columns 0 and 1 on the left and 14 and 15 on the right, so this is
    // the inner column of the right side.
    EXPECT_EQ(frame.GetPixel(14, 8), Opaque(0, 255, 0));
    EXPECT_EQ(frame.GetPixel(8, 8).Alpha, 0);

    // A polygon and a burst by their corners; a radial gradient out to the inscribed ellipse.
    const DATA_TEXTURE_CANVAS triangle = DrawTexture("p 16x16 polygon ffffff 0 0 16 0 0 16\n");
    EXPECT_EQ(triangle.GetPixel(2, 2), Opaque(255, 255, 255));
    EXPECT_EQ(triangle.GetPixel(13, 13).Alpha, 0);
    // The edge runs along x + y = 16 and cuts this pixel. Alpha is the covered share of a 4 x 4
    // sample grid: 6 / 16 * 255 = 95.6, rounded to 96.
    EXPECT_EQ(triangle.GetPixel(7, 8).Alpha, 96) << "6 of the 16 samples lie below the diagonal";
    // Three tips stand 120 degrees apart, starting at the top. The second points to the lower
    // right, near (28, 23); straight down lies an inner corner at 20 per cent of the radius, about
    // 3 pixels out, so (16, 29) stays empty.
    const DATA_TEXTURE_CANVAS burst = DrawTexture("s 32x32 burst 3 20 ffffff\n");
    EXPECT_GT(burst.GetPixel(16, 3).Alpha, 0) << "the first tip points up";
    EXPECT_EQ(burst.GetPixel(16, 16).Alpha, 255);
    EXPECT_GT(burst.GetPixel(28, 23).Alpha, 0);
    EXPECT_EQ(burst.GetPixel(16, 29).Alpha, 0);
    // An odd side gives the picture a middle pixel that holds the exact first colour. The corner
    // is outside the inscribed ellipse and keeps the second colour.
    const DATA_TEXTURE_CANVAS radial = DrawTexture("r 9x9 radial ffffff 000000\n");
    EXPECT_EQ(radial.GetPixel(4, 4), Opaque(255, 255, 255));
    EXPECT_EQ(radial.GetPixel(0, 0), Opaque(0, 0, 0));
    EXPECT_GT(radial.GetPixel(2, 4).Red, radial.GetPixel(1, 4).Red);
}

TEST(DataTextureList, PicturesAndHeadsDrawFromEarlierTextures)
{
    // A picture scaled to fit: the left half of a 2 x 1 picture covers the left half.
    const DATA_TEXTURE_CANVAS wide = DrawTexture("tile 2x1 checker 1 ff0000 0000ff\nwide 8x4 picture tile\n");
    EXPECT_EQ(wide.GetPixel(1, 1), Opaque(255, 0, 0));
    EXPECT_EQ(wide.GetPixel(6, 2), Opaque(0, 0, 255));

    // A head in the mean colours of its skin and hair: the skin of red and blue halves is purple.
    const std::string colours = "skin 2x1 checker 1 ff0000 0000ff\nhair 4x4 fill 302010\n";
    // The skin's mean is (255 + 0) / 2 = 127.5 for red and for blue, rounded to 128. Skin and hair
    // must come before the face, or the read is refused.
    const DATA_TEXTURE_CANVAS tomo = DrawTexture(colours + "face 64x64 head tomo\n");
    EXPECT_EQ(tomo.GetPixel(32, 21), Opaque(128, 0, 128)) << "the forehead";
    EXPECT_EQ(tomo.GetPixel(32, 14), Opaque(0x30, 0x20, 0x10)) << "short hair";
    EXPECT_EQ(tomo.GetPixel(32, 40), Opaque(128, 0, 128)) << "no beard";
    // The clothing colour belongs to the head recipe itself; neither the skin nor the hair texture
    // supplies it.
    EXPECT_EQ(tomo.GetPixel(10, 62), Opaque(242, 240, 234)) << "the judogi";
    // The same two places are checked as for tomo with the colours swapped: bald shows skin where
    // tomo has hair, and the beard takes the hair's colour where tomo has skin.
    const DATA_TEXTURE_CANVAS ryo = DrawTexture(colours + "face 64x64 head ryo\n");
    EXPECT_EQ(ryo.GetPixel(32, 14), Opaque(128, 0, 128)) << "bald";
    EXPECT_EQ(ryo.GetPixel(32, 40), Opaque(0x30, 0x20, 0x10)) << "a full beard";
}

TEST(DataTextureList, TextsDrawUtf8AndTheFontsIconGlyphs)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("FONT/fonts.txt", "futuram DejaVuSans.ttf 12\n");
    DATA_FONT_LIST fonts;
    DATA_REPORT report;
    // Bake runs only if Read succeeded, and both must be done before a text is drawn in this font.
    ASSERT_TRUE(fonts.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))) && fonts.Bake(report))
        << GetErrorText(report);
    // Compares a drawn recipe with the same text drawn directly through the font list, so no
    // expected glyph pixels have to be stored here.
    const auto same_as = [&](const std::u16string &text, const DATA_TEXTURE_CANVAS &drawn)
    {
        DATA_TEXTURE_CANVAS expected(drawn.GetWidth(), drawn.GetHeight());
        std::string error;
        EXPECT_TRUE(fonts.DrawText(expected, "futuram", 12, {255, 255, 255, 255}, text, error)) << error;
        INT32 lit = 0;
        for (INT32 y = 0; y < drawn.GetHeight(); ++y)
            for (INT32 x = 0; x < drawn.GetWidth(); ++x)
            {
                EXPECT_EQ(drawn.GetPixel(x, y), expected.GetPixel(x, y)) << x << ", " << y;
                lit += drawn.GetPixel(x, y).Alpha > 0 ? 1 : 0;
            }
        // Two blank canvases would also match pixel for pixel; the count makes sure that a text
        // was really drawn.
        EXPECT_GT(lit, 20);
    };
    same_as(u"\u00C9t\u00E9", DrawTexture("t 64x32 text futuram 12 ffffff \xc3\x89t\xc3\xa9\n", fonts));
    // U+0268 is outside Latin-1, so it cannot be typed as a character in a recipe. Its
    // six-character spelling must become a single glyph, with the space after it kept.
    same_as(u"\u0268 A", DrawTexture("t 64x32 text futuram 12 ffffff U+0268 A\n", fonts));
}

TEST(DataTextureList, LayersBlendOverEachOtherByAlpha)
{
    // Alpha 80 hexadecimal is 128 / 255, about 0.502. Red becomes 255 * 0.502 = 128 and the blue
    // below keeps 127; over an opaque layer the result stays opaque. The tolerance of 1 allows for
    // rounding.
    const DATA_TEXTURE_CANVAS canvas = DrawTexture("t 2x2 fill 0000ff\nt 2x2 fill ff000080\n");
    const DATA_TEXTURE_COLOR pixel = canvas.GetPixel(1, 1);
    EXPECT_EQ(pixel.Alpha, 255);
    EXPECT_NEAR(pixel.Red, 128, 1);
    EXPECT_NEAR(pixel.Blue, 127, 1);
}

TEST(DataTextureList, NoiseIsSeededByTheName)
{
    const DATA_TEXTURE_CANVAS first = DrawTexture("stone 32x32 noise 000000 ffffff\n");
    // Drawn from a list of its own, so an equal picture shows that the noise depends on the recipe
    // and not on what was drawn before.
    const DATA_TEXTURE_CANVAS again = DrawTexture("stone 32x32 noise 000000 ffffff\n");
    const DATA_TEXTURE_CANVAS other = DrawTexture("brick 32x32 noise 000000 ffffff\n");
    INT32 differences = 0;
    INT32 low = 255;
    INT32 high = 0;
    for (INT32 y = 0; y < 32; ++y)
        for (INT32 x = 0; x < 32; ++x)
        {
            EXPECT_EQ(first.GetPixel(x, y), again.GetPixel(x, y));
            differences += first.GetPixel(x, y) == other.GetPixel(x, y) ? 0 : 1;
            // Red alone is enough to measure the spread, since the colours run from black to
            // white. The template argument is needed because std::min does not deduce one type
            // from INT32 and UINT8.
            low = std::min<INT32>(low, first.GetPixel(x, y).Red);
            high = std::max<INT32>(high, first.GetPixel(x, y).Red);
        }
    // Another name must change more than half of the 1024 pixels, so a slightly altered pattern is
    // not enough.
    EXPECT_GT(differences, 32 * 32 / 2);
    EXPECT_GT(high - low, 100) << "the noise spans the colours";
}

TEST(DataTextureList, WritesA8R8G8B8WithTheWholeMipmapChain)
{
    // Only the left 2 x 2 block is set; the right half stays transparent black, which the expected
    // values of the smaller levels depend on.
    DATA_TEXTURE_CANVAS canvas(4, 2);
    canvas.SetPixel(0, 0, {255, 0, 0, 255});
    canvas.SetPixel(1, 0, {0, 0, 255, 255});
    canvas.SetPixel(0, 1, {255, 0, 0, 255});
    canvas.SetPixel(1, 1, {0, 0, 255, 255});
    const PRIMITIVE_UINT8_ARRAY bytes = canvas.GetDdsBytes();

    // The bytes go through a memory stream into the DDS reader, which needs the stream closed and
    // reopened for input between writing and reading.
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteBytes(bytes.GetItemArray(), bytes.GetItemCount());
    stream.Close();
    stream.OpenBinaryInput();
    GRAPHIC_DDS_FILE file;
    file.ReadFromStream(stream);
    stream.Close();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(file.GetDeviceFormat(), 21u) << "A8R8G8B8";
    EXPECT_EQ(file.Header.Width, 4u);
    EXPECT_EQ(file.Header.Height, 2u);
    // The levels are 4 x 2, 2 x 1 and 1 x 1: a side that has reached 1 stays at 1 while the other
    // goes on halving.
    EXPECT_EQ(file.Header.MipmapCount, 3u);
    // Level 0 in blue, green, red, alpha order, row 0 first.
    const UINT8 *level0 = file.GetLevelOffset(0);
    ASSERT_NE(level0, nullptr);
    EXPECT_EQ(std::vector<UINT8>(level0, level0 + 8), (std::vector<UINT8>{0, 0, 255, 255, 255, 0, 0, 255}));
    // Level 1 (2 x 1) averages the red and blue columns; level 2 (1 x 1) half of that and black.
    const UINT8 *level1 = file.GetLevelOffset(1);
    ASSERT_NE(level1, nullptr);
    // The left block averages two red and two blue pixels to 127.5, stored as 128, at full alpha.
    // The right block is all zero.
    EXPECT_EQ(std::vector<UINT8>(level1, level1 + 8), (std::vector<UINT8>{128, 0, 128, 255, 0, 0, 0, 0}));
    const UINT8 *level2 = file.GetLevelOffset(2);
    ASSERT_NE(level2, nullptr);
    // Each channel is averaged by itself, without weighting colour by alpha: 128 and 0 give 64,
    // and alpha 255 and 0 give 127.5, stored as 128.
    EXPECT_EQ(std::vector<UINT8>(level2, level2 + 4), (std::vector<UINT8>{64, 0, 64, 128}));
    // Asking for a level past the end of the chain gives null.
    EXPECT_EQ(file.GetLevelOffset(3), nullptr);
}

// The control pictures are drawn for each language: a word written on them is refused, a key's
// caption, the glyphs, "@" words and "key:" keys are not; other pictures may show words.
TEST(DataTextureList, TheControlPicturesTakeTheirWordsFromTheLanguages)
{
    // One caption contains a space, so "Num 7" must be recognised as a whole; "Num" by itself is
    // no caption.
    const std::vector<std::u16string> captions = {u"Enter", u"Esc", u"W", u"Num 7"};
    struct CASE
    {
        const char *Name;
        std::string Lines;
        std::string Errors;
    };
    // A letter written as U+XXXX passes as a glyph, while an accented letter typed in UTF-8 makes
    // a word. The string literals are split after \x89 because the "c" of "chap" would otherwise
    // be read as another hexadecimal digit.
    const CASE cases[] = {
        {"a French title",
         "keyboard_control_* 64x64 fill 000000\n"
         "keyboard_control_* 64x64 text futuram 12 ffffff Clavier\n",
         "DATA/TEXTURE/textures.txt:2: the control picture keyboard_control_* shows the word \"Clavier\", "
         "which not every language reads: @WORD of TEXT/picture_words.tsv, key:KEY, key caps and glyphs "
         "only\n"},
        {"a word beside a glyph and a key",
         "gamepad_control_* 64x64 caption futuram 12 ffffff U+0262 key:Hips Hanches\n",
         "DATA/TEXTURE/textures.txt:1: the control picture gamepad_control_* shows the word \"Hanches\", "
         "which not every language reads: @WORD of TEXT/picture_words.tsv, key:KEY, key caps and glyphs "
         "only\n"},
        {"an accented word",
         "gamepad_control_* 64x64 text futuram 12 ffffff \xC3\x89"
         "chap\n",
         "DATA/TEXTURE/textures.txt:1: the control picture gamepad_control_* shows the word \"\xC3\x89"
         "chap\", which not every language reads: @WORD of TEXT/picture_words.tsv, key:KEY, key caps and "
         "glyphs only\n"},
        {"a picture of one language only", "keyboard_control_french 64x64 fill 000000\n",
         "DATA/TEXTURE/textures.txt:1: the control picture keyboard_control_french is drawn for each "
         "language: its name ends in _*\n"},
        {"key caps, glyphs, signs, words and keys",
         "keyboard_control_* 64x64 text futuram 12 ffffff Enter\n"
         "keyboard_control_* 64x64 text futuram 12 ffffff Num 7\n"
         "keyboard_control_* 64x64 caption futuram 12 ffffff key:Hips @hips\n"
         "keyboard_control_* 64x64 text futuram 12 ffffff U+016C U+0175 7 || \xC2\xAB\n",
         ""},
        {"a word on another picture", "title_card 64x64 text futuram 12 ffffff Clavier\n", ""},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEXTURE_LIST list;
        DATA_REPORT report;
        // Reading accepts all these lines; the language rule is applied only by the separate check
        // below.
        ASSERT_TRUE(ReadTextures(list, report, test_case.Lines)) << test_case.Name << GetErrorText(report);
        EXPECT_EQ(list.CheckControlPictureTexts(report, captions), test_case.Errors.empty())
            << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Errors) << test_case.Name;
    }
}

namespace
{
// A data folder with a language picture of the lines, the words of hips and back, and the
// keyboard's Hips (75) for one player and H (35) for player one.
struct LANGUAGE_PICTURE_FOLDER
{
    DATA_TEST_FOLDER Folder;
    DATA_TEXTURE_LIST List;
    DATA_REPORT Report;
    // Captions are looked up by key code. Code 999 has none here, which is what makes the key Arms
    // unusable.
    const std::map<INT32, std::u16string> Captions = {{75, u"Num 4"}, {35, u"H"}};

    // The default German word is split after \xBC because the "f" that follows would be taken as a
    // hexadecimal digit.
    explicit LANGUAGE_PICTURE_FOLDER(const std::string &lines,
                                     const std::string &words = "hips\tHanches\tHips\tHeupen\tH\xC3\xBC"
                                                                "fte\tAnche\tCaderas\n")
    {
        Folder.WriteData(DATA_TEXTURE_LIST::FILE_PATH, lines);
        Folder.WriteData(DATA_TEXTURE_LIST::WORD_FILE_PATH,
                         "# words\nword\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n" + words);
        // Arms has a code without a caption, and Legs exists for PlayerOne alone; the refusal test
        // uses both.
        Folder.WriteData(DATA_TEXTURE_LIST::KEYBOARD_FILE_PATH,
                         "define\n    PlayerAlone\n        Hips = 75     -- numeric pad 4\n"
                         "        Arms = 999\n    PlayerOne\n        Hips = 35\n        Legs = 49\n");
        // The constructor only reads, so a test can look at the list before Make. EXPECT is used
        // because a fatal assertion cannot return from a constructor.
        EXPECT_TRUE(List.Read(Report, GetFolder())) << GetErrorText(Report);
    }
    DATA_FOLDER GetFolder() const { return DATA_FOLDER(Folder.GetPhysicalPath("DATA")); }
    // Replaces the _* pictures in List with one per language, using the word and keyboard files of
    // the folder. Errors are added to Report after those of the read.
    bool Make() { return List.MakeLanguagePictures(Report, GetFolder(), Captions); }
};
} // namespace

TEST(DataTextureList, ALanguagePictureIsMadeInEachLanguageWithItsWordsAndTheConfiguredKeys)
{
    LANGUAGE_PICTURE_FOLDER folder(
        "logo 4x4 fill 000000\n"
        "keyboard_control_* 64x16 fill 000000\n"
        "keyboard_control_* 64x16 caption futuram 12 ffffff key:Hips @hips U+0262\n");
    ASSERT_TRUE(folder.Make()) << GetErrorText(folder.Report);
    std::vector<std::string> names;
    for (const DATA_TEXTURE_RECIPE &recipe : folder.List.GetTextures())
        names.push_back(recipe.Name);
    // The six pictures take the place of the _* one, in the order of the word file's columns, and
    // the ordinary picture before them is untouched.
    EXPECT_EQ(names, (std::vector<std::string>{"logo", "keyboard_control_french", "keyboard_control_english",
                                               "keyboard_control_dutch", "keyboard_control_german",
                                               "keyboard_control_italian", "keyboard_control_spanish"}));
    const DATA_TEXTURE_RECIPE *german = folder.List.FindTexture("keyboard_control_german");
    ASSERT_NE(german, nullptr);
    ASSERT_EQ(german->Layers.size(), 2u);
    EXPECT_FALSE(german->Layers[0].ItHasText);
    EXPECT_TRUE(german->Layers[1].ItHasText);
    // The parts are resolved one by one and keep their spaces: key:Hips is code 75 and so "Num 4",
    // @hips is the German column, and U+0262 becomes one character.
    EXPECT_EQ(german->Layers[1].Text, u"Num 4 H\u00FCfte \u0262") << "PlayerAlone's key, not PlayerOne's";
    EXPECT_EQ(folder.List.FindTexture("keyboard_control_english")->Layers[1].Text, u"Num 4 Hips \u0262");
}

TEST(DataTextureList, ALanguagePictureRefusesWhatItCannotShow)
{
    struct CASE
    {
        const char *Name;
        std::string Text;
        std::string Words;
        std::string Errors;
    };
    const std::string hips = "hips\tHanches\tHips\tHeupen\tHuefte\tAnche\tCaderas\n";
    const CASE cases[] = {
        {"an unknown word", "@back", hips,
         "DATA/TEXTURE/textures.txt:1: no word back in TEXT/picture_words.tsv\n"},
        {"a key one player lacks", "key:Legs", hips,
         "DATA/TEXTURE/textures.txt:1: PlayerAlone has no key Legs in CONFIG/keyboard_configuration.txt\n"},
        {"a key code out of range", "key:Arms", hips,
         "DATA/TEXTURE/textures.txt:1: PlayerAlone has no key Arms in CONFIG/keyboard_configuration.txt\n"},
        {"a word without its Italian", "@hips", "hips\tHanches\tHips\tHeupen\tHuefte\t\tCaderas\n",
         "DATA/TEXT/picture_words.tsv:3: the italian text of hips is empty\n"},
        {"a word given twice", "@hips", hips + hips,
         "DATA/TEXT/picture_words.tsv:4: the word is given twice: hips\n"},
        {"a row short of a language", "@hips", "hips\tHanches\tHips\n",
         "DATA/TEXT/picture_words.tsv:3: expected a word and its text in each of the six languages\n"},
    };
    for (const CASE &test_case : cases)
    {
        LANGUAGE_PICTURE_FOLDER folder(
            "gamepad_control_* 64x16 text futuram 12 ffffff " + test_case.Text + "\n", test_case.Words);
        EXPECT_FALSE(folder.Make()) << test_case.Name;
        // An unknown word or key fails for all six languages, yet the exact comparison allows its
        // error to appear once only.
        EXPECT_EQ(GetErrorText(folder.Report), test_case.Errors) << test_case.Name;
    }
}

TEST(DataTextureList, ALanguagePicturesTextMustFitItsPlaceInEveryLanguage)
{
    DATA_TEST_FOLDER fonts_folder;
    fonts_folder.WriteData("FONT/fonts.txt", "futuram DejaVuSans.ttf 12\n");
    DATA_FONT_LIST fonts;
    DATA_REPORT font_report;
    ASSERT_TRUE(fonts.Read(font_report, DATA_FOLDER(fonts_folder.GetPhysicalPath("DATA"))) &&
                fonts.Bake(font_report))
        << GetErrorText(font_report);
    // "Hips" fits 60 pixels, the Spanish text does not.
    LANGUAGE_PICTURE_FOLDER folder("gamepad_control_* 128x32 at 0 0 60 32 caption futuram 12 ffffff @hips\n",
                                   "hips\tHips\tHips\tHips\tHips\tHips\tCaderas muy largas\n");
    // Making succeeds even with the long Spanish text: no fonts are passed to it, so the width can
    // first be checked when drawing.
    ASSERT_TRUE(folder.Make()) << GetErrorText(folder.Report);
    DATA_TEXTURE_CANVAS canvas(1, 1);
    EXPECT_TRUE(
        folder.List.Draw(folder.Report, *folder.List.FindTexture("gamepad_control_english"), fonts, canvas))
        << GetErrorText(folder.Report);
    // Drawn from the left edge.
    INT32 left_lit = 0;
    // Counts the rows with a lit pixel in column 1 or 2. Two columns are tried because a glyph may
    // begin a little way in from its edge.
    for (INT32 y = 0; y < 32; ++y)
        left_lit += canvas.GetPixel(1, y).Alpha > 0 || canvas.GetPixel(2, y).Alpha > 0 ? 1 : 0;
    EXPECT_GT(left_lit, 0);
    EXPECT_FALSE(
        folder.List.Draw(folder.Report, *folder.List.FindTexture("gamepad_control_spanish"), fonts, canvas));
    const std::string errors = GetErrorText(folder.Report);
    // The two fixed parts of the message are searched for separately, because the measured width
    // between them depends on the font.
    EXPECT_NE(errors.find("gamepad_control_spanish: the text is "), std::string::npos) << errors;
    EXPECT_NE(errors.find("pixels wide, wider than its place of 60"), std::string::npos) << errors;
    DATA_GENERATED_FILE_TABLE generated;
    // Make is not called here, so the list still holds the _* name. The picture is a plain fill,
    // so no font or word can be the cause of the refusal.
    LANGUAGE_PICTURE_FOLDER unmade("gamepad_control_* 4x4 fill 000000\n");
    EXPECT_FALSE(unmade.List.WriteFiles(unmade.Report, fonts, generated))
        << "a language picture is made first";
}
