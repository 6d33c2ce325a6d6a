/*
 * Bakes fonts from a short list text and checks the outcome down to single pixels: refused lines,
 * glyph coverage, measures, drawn shapes, text in a texture and the written font file. Five of the
 * tests share the one list that GetBakedFonts bakes on first use and hands out as const. DrawGlyph
 * plays the device: it turns a baked glyph into a simulated window, which GetLitSpan and
 * CountLitPixels reduce to numbers. The last test bakes nothing and fills its font data by hand,
 * so that its text widths can be added up on paper.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "TOOLS/DATA/CHECKER/data_font_checker.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

namespace
{
// Reads the families of the file text; the report holds the errors.
bool ReadFonts(DATA_FONT_LIST &list, DATA_REPORT &report, const std::string &text)
{
    // The folder object is gone once this returns, while callers bake the list afterwards, so the
    // list must not depend on it.
    DATA_TEST_FOLDER folder;
    folder.WriteData(DATA_FONT_LIST::FILE_PATH, text);
    return list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")));
}

// futuram 30, baked once for the whole program.
const DATA_FONT_LIST &GetBakedFonts()
{
    // A plain pointer that nothing here deletes, so the references handed out stay valid until the
    // program ends. It is set before reading and baking, so a failed bake is reported once, in the
    // test that came first, and is not tried again.
    static DATA_FONT_LIST *list = nullptr;
    if (list == nullptr)
    {
        list = new DATA_FONT_LIST;
        DATA_REPORT report;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(
            ReadFonts(*list, report, "futuram DejaVuSans.ttf 30\nmarks DejaVuSans-Bold.ttf 16 marks\n"));
        EXPECT_TRUE(list->Bake(report)) << GetErrorText(report);
    }
    return *list;
}

// A 1024 x 768 window, row 0 its bottom, white where the device would draw the glyph quad with
// the pen at the window's centre: the quad from the font's measures, each of its pixels
// sampling the atlas at the interpolated texture coordinates (v = 0 on the atlas's row 0).
struct WINDOW
{
    static constexpr INT32 WIDTH = 1024;
    static constexpr INT32 HEIGHT = 768;
    // One alpha byte per pixel, row after row from the bottom.
    std::vector<UINT8> Pixels = std::vector<UINT8>(WIDTH * HEIGHT, 0);
    // The quad's bounds in window pixels: left and bottom belong to it, right and top are the
    // first column and row past it.
    INT32 QuadLeft = 0, QuadBottom = 0, QuadRight = 0, QuadTop = 0;

    // No range check: x must stay within 0 to 1023 and y within 0 to 767. An x of 1024 would read
    // the first pixel of the row above.
    UINT8 Get(INT32 x, INT32 y) const { return Pixels[size_t(y * WIDTH + x)]; }
};

// Walks over all window pixels and maps each centre back into the quad, instead of walking over
// the glyph's pixels, so scaling leaves no holes. The font must hold the code, and its glyph must
// have an area, since s and t divide by the quad's width and height.
WINDOW DrawGlyph(const DATA_BAKED_FONT &font, UINT16 code)
{
    WINDOW window;
    const DATA_GLYPH_MEASURES measures = font.GetMeasures(font.Glyphs.at(code));
    const REAL32 x = 0.5f + measures.OffsetX;
    const REAL32 y = 0.5f + measures.OffsetY;
    // A texture span times the font's size gives a part of the window. A u span of 0.125 with a
    // size of 0.2 gives 0.025, which is 25.6 of the 1024 columns.
    const REAL32 width = (measures.UMaximum - measures.UMinimum) * font.GetSizeX();
    const REAL32 height = (measures.VMaximum - measures.VMinimum) * font.GetSizeY();
    // Rounded outward, left and bottom down, right and top up, so that the bounds take in the
    // pixels the quad covers partly. An edge at 500.7 gives column 500 on the left, and one at
    // 520.3 gives 521 on the right.
    window.QuadLeft = INT32(std::floor(x * WINDOW::WIDTH));
    window.QuadBottom = INT32(std::floor(y * WINDOW::HEIGHT));
    window.QuadRight = INT32(std::ceil((x + width) * WINDOW::WIDTH));
    window.QuadTop = INT32(std::ceil((y + height) * WINDOW::HEIGHT));
    for (INT32 row = 0; row < WINDOW::HEIGHT; ++row)
        for (INT32 column = 0; column < WINDOW::WIDTH; ++column)
        {
            // The half moves from the pixel's corner to its centre; s and t then run from 0 to 1
            // across the quad.
            const REAL32 s = ((REAL32(column) + 0.5f) / WINDOW::WIDTH - x) / width;
            const REAL32 t = ((REAL32(row) + 0.5f) / WINDOW::HEIGHT - y) / height;
            // The upper ends are excluded: at s = 1, u would be UMaximum, the edge where the
            // glyph's box is already over.
            if (s < 0 || s >= 1 || t < 0 || t >= 1)
                continue;
            const REAL32 u = measures.UMinimum + s * (measures.UMaximum - measures.UMinimum);
            const REAL32 v = measures.VMinimum + t * (measures.VMaximum - measures.VMinimum);
            // Truncation takes the one atlas pixel under the point, without filtering: u = 0.3 in
            // an atlas 256 wide is 76.8, so column 76. Alpha is enough, because white drawn over
            // black is as bright as its alpha.
            window.Pixels[size_t(row * WINDOW::WIDTH + column)] =
                font.Atlas
                    .GetPixel(INT32(u * REAL32(font.Atlas.GetWidth())),
                              INT32(v * REAL32(font.Atlas.GetHeight())))
                    .Alpha;
        }
    return window;
}

// The distance from the first to the last lit pixel of the row; 0 when none is lit.
INT32 GetLitSpan(const WINDOW &window, INT32 row)
{
    // -1 stands for no lit pixel yet, since 0 is a real column.
    INT32 first = -1;
    INT32 last = -1;
    // Above 128 means more than about half covered, so faint edge pixels do not widen the span.
    // Gaps count: legs lit at columns 10 to 14 and 30 to 34 give 34 - 10 + 1 = 25.
    for (INT32 column = 0; column < WINDOW::WIDTH; ++column)
        if (window.Get(column, row) > 128)
        {
            first = first < 0 ? column : first;
            last = column;
        }
    return first < 0 ? 0 : last - first + 1;
}

// Tells whether every atlas pixel in the frame just around the glyph's box is blank, so that
// neither filtering nor a neighbour puts anything into the quad that is not the glyph's.
bool HasBlankFrame(const DATA_BAKED_FONT &font, const DATA_BAKED_GLYPH &glyph)
{
    // Runs over the box widened by one pixel on all sides. A box of 5 x 7 at (10, 20) is scanned
    // from x 9 to 15 and y 19 to 27, and 28 of these 63 pixels are the frame.
    for (INT32 y = glyph.AtlasY - 1; y <= glyph.AtlasY + glyph.Height; ++y)
        for (INT32 x = glyph.AtlasX - 1; x <= glyph.AtlasX + glyph.Width; ++x)
        {
            const bool it_is_frame = x < glyph.AtlasX || y < glyph.AtlasY ||
                                     x == glyph.AtlasX + glyph.Width || y == glyph.AtlasY + glyph.Height;
            // A box at the atlas's edge has no frame on that side. The range tests stand before
            // GetPixel so that it is not called with such coordinates.
            if (it_is_frame && x >= 0 && y >= 0 && x < font.Atlas.GetWidth() && y < font.Atlas.GetHeight() &&
                font.Atlas.GetPixel(x, y).Alpha != 0)
                return false;
        }
    return true;
}

// The number of lit window pixels inside and outside the quad.
std::pair<INT32, INT32> CountLitPixels(const WINDOW &window)
{
    INT32 inside = 0;
    INT32 outside = 0;
    for (INT32 row = 0; row < WINDOW::HEIGHT; ++row)
        for (INT32 column = 0; column < WINDOW::WIDTH; ++column)
        {
            // Any alpha above 0 counts here, unlike in GetLitSpan, so even a faint stray pixel
            // shows up in the counts.
            if (window.Get(column, row) == 0)
                continue;
            const bool it_is_inside = column >= window.QuadLeft && column < window.QuadRight &&
                                      row >= window.QuadBottom && row < window.QuadTop;
            // The conditional yields the counter itself, not a copy, so the increment reaches the
            // chosen one.
            ++(it_is_inside ? inside : outside);
        }
    return {inside, outside};
}
} // namespace

// Compares the whole report of each bad line, so a second error or another wording fails too. A
// source face that cannot be read is a different matter: its line reads well, and the error comes
// from Bake.
TEST(DataFontList, RefusesEachBadLineWithItsFileLineAndWhatIsWrong)
{
    struct CASE
    {
        const char *Name;
        std::string Line;
        std::string Message;
    };
    // The sizes 5 and 65 lie just outside the range of 6 to 64. The last case is two lines long,
    // since a repeated family needs an earlier one.
    const CASE cases[] = {
        {"no size", "futuram DejaVuSans.ttf", "expected a family, its source face and its sizes"},
        {"marks alone", "futuram DejaVuSans.ttf marks", "expected a family, its source face and its sizes"},
        {"upper-case family", "Futuram DejaVuSans.ttf 12",
         "a family name holds lower-case letters and digits: Futuram"},
        {"family with underscore", "futura_m DejaVuSans.ttf 12",
         "a family name holds lower-case letters and digits: futura_m"},
        {"face with a folder", "futuram ../DejaVuSans.ttf 12",
         "a source face is a \".ttf\" file name without folder: ../DejaVuSans.ttf"},
        {"face not TrueType", "futuram DejaVuSans.otf 12",
         "a source face is a \".ttf\" file name without folder: DejaVuSans.otf"},
        {"size too small", "futuram DejaVuSans.ttf 5", "a size is a whole number from 6 to 64: 5"},
        {"size too large", "futuram DejaVuSans.ttf 65", "a size is a whole number from 6 to 64: 65"},
        {"size with letters", "futuram DejaVuSans.ttf 1a", "a size is a whole number from 6 to 64: 1a"},
        {"size twice", "futuram DejaVuSans.ttf 12 16 12", "size given twice: 12"},
        {"family twice", "futuram DejaVuSans.ttf 12\nfuturam DejaVuSans.ttf 16",
         "family given twice: futuram"},
    };
    for (const CASE &test_case : cases)
    {
        // New for each case, so that no family or error of one case reaches the next.
        DATA_FONT_LIST list;
        DATA_REPORT report;
        EXPECT_FALSE(ReadFonts(list, report, "# fonts\n" + test_case.Line + "\n")) << test_case.Name;
        const INT32 line = INT32(std::count(test_case.Line.begin(), test_case.Line.end(), '\n')) + 2;
        EXPECT_EQ(GetErrorText(report),
                  "DATA/FONT/fonts.txt:" + std::to_string(line) + ": " + test_case.Message + "\n")
            << test_case.Name;
    }

    DATA_FONT_LIST list;
    DATA_REPORT report;
    ASSERT_TRUE(ReadFonts(list, report, "\nlost Missing.ttf 12\n"));
    EXPECT_FALSE(list.Bake(report));
    // A search from the end that may start no later than position 0 tells whether the text begins
    // with the prefix. What follows it is left open.
    EXPECT_EQ(GetErrorText(report).rfind("DATA/FONT/fonts.txt:2: the source face cannot be read: ", 0), 0u)
        << GetErrorText(report);

    // The code texts stay within the fonts' characters.
    DATA_TEST_FOLDER folder;
    // The bytes C4 80 are U+0100, the first character past U+00FF, and FF never occurs in UTF-8.
    // Both lines must be reported, so reading has to go on after the first error, and the ç of the
    // line before them must pass.
    folder.WriteData(DATA_FONT_LIST::CODE_TEXT_FILE_PATH, "# texts\nFrançais\n\xC4\x80\n\xFF\n");
    DATA_REPORT code_report;
    EXPECT_FALSE(list.Read(code_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_EQ(GetErrorText(code_report),
              "DATA/FONT/code_texts.txt:3: the character U+0100 is outside U+0020 to U+00FF\n"
              "DATA/FONT/code_texts.txt:4: invalid UTF-8\n");
}

TEST(DataFontList, EveryFontHoldsLatin1AndTheIconsWithItsMeasures)
{
    const DATA_FONT_LIST &list = GetBakedFonts();
    ASSERT_EQ(list.GetFonts().size(), 2u);
    for (const DATA_BAKED_FONT &font : list.GetFonts())
    {
        // The counter is wider than a byte, as a UINT8 could never exceed 0xFF and the loop would
        // not end.
        for (INT32 code = 0x20; code <= 0xFF; ++code)
            EXPECT_TRUE(font.Glyphs.count(UINT16(code))) << font.GetFileBaseName() << " " << code;
        for (INT32 index = 0; index < DATA_FONT_LIST::ICON_CODE_COUNT; ++index)
            EXPECT_TRUE(font.Glyphs.count(DATA_FONT_LIST::ICON_CODES[index]))
                << DATA_FONT_LIST::ICON_CODES[index];
        // Powers of two, so that the atlas has a whole mipmap chain.
        EXPECT_EQ(font.Atlas.GetWidth() & (font.Atlas.GetWidth() - 1), 0);
        // A power of two has a single bit set, which the smaller number lacks: 256 & 255 is 0,
        // while 384 & 383 is 256.
        EXPECT_EQ(font.Atlas.GetHeight() & (font.Atlas.GetHeight() - 1), 0);
    }
    // FindFont wants the exact size: 30 was listed and is found, 20 was not and gives null.
    const DATA_BAKED_FONT &font = *list.FindFont("futuram", 30);
    EXPECT_EQ(list.FindFont("futuram", 20), nullptr);
    // A line of size 30 is a little over 30 virtual pixels; an "M" is about 22 of them wide.
    EXPECT_GE(font.GetCharacterPixelHeight(), 30);
    EXPECT_LE(font.GetCharacterPixelHeight(), 40);
    const DATA_GLYPH_MEASURES m = font.GetMeasures(font.Glyphs.at('M'));
    EXPECT_NEAR(m.Advance, 26.0f, 4.0f);
    // The u span times the font's size is a part of the screen's width; times 640 it is in virtual
    // pixels. Heights below are scaled by 480 in the same way.
    EXPECT_NEAR((m.UMaximum - m.UMinimum) * font.GetSizeX() * 640, 20.0f, 4.0f);
    // The icons fit the 16 x 16 cue boxes at size 30.
    const DATA_GLYPH_MEASURES icon = font.GetMeasures(font.Glyphs.at(0x0268));
    EXPECT_NEAR((icon.VMaximum - icon.VMinimum) * font.GetSizeY() * 480, 16.0f, 0.5f);
    EXPECT_NEAR((icon.UMaximum - icon.UMinimum) * font.GetSizeX() * 640, 16.0f, 0.5f);
    // A "g" hangs below the line's bottom less than an "A" sits above it.
    EXPECT_LT(font.GetMeasures(font.Glyphs.at('g')).OffsetY, font.GetMeasures(font.Glyphs.at('A')).OffsetY);
}

TEST(DataFontList, AnADrawnWhiteOnBlackLightsOnlyItsQuadTheRightWayUp)
{
    const DATA_BAKED_FONT &font = *GetBakedFonts().FindFont("futuram", 30);
    // Checked first, because a neighbour's pixels in the frame would make the drawn window
    // meaningless.
    ASSERT_TRUE(HasBlankFrame(font, font.Glyphs.at('A')));
    const WINDOW window = DrawGlyph(font, 'A');
    const auto [inside, outside] = CountLitPixels(window);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // The apex is at the top (rows grow upward): the top lit row is narrow, the bottom one
    // spans both legs.
    INT32 bottom = window.QuadBottom;
    // The quad's outer rows may be blank or faint, so the search moves inward to the first row
    // with a pixel above 128.
    while (bottom < window.QuadTop && GetLitSpan(window, bottom) == 0)
        ++bottom;
    // QuadTop is already past the quad. If no row were lit, bottom would have run up to QuadTop,
    // top would stop one below it, and the height of -1 would fail the next check.
    INT32 top = window.QuadTop - 1;
    while (top > bottom && GetLitSpan(window, top) == 0)
        --top;
    EXPECT_GT(top - bottom, 20);
    // Multiplied instead of divided, to avoid integer rounding: an apex 6 wide against legs 25
    // apart gives 18 < 25. An upside-down "A" swaps the two and fails.
    EXPECT_LT(GetLitSpan(window, top) * 3, GetLitSpan(window, bottom));
}

TEST(DataFontList, IconsAndMarksAreDrawnSymbolsInsideTheirQuads)
{
    const DATA_BAKED_FONT &font = *GetBakedFonts().FindFont("futuram", 30);
    ASSERT_TRUE(HasBlankFrame(font, font.Glyphs.at(0x0268)));
    const WINDOW window = DrawGlyph(font, 0x0268);
    const auto [inside, outside] = CountLitPixels(window);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // A disc: lit at the centre, dark in the quad's corners.
    EXPECT_EQ(window.Get((window.QuadLeft + window.QuadRight) / 2, (window.QuadBottom + window.QuadTop) / 2),
              255);
    EXPECT_EQ(window.Get(window.QuadLeft, window.QuadBottom), 0);
    // The up arrow points up: wide head at the top, narrow stem at the bottom.
    const WINDOW arrow = DrawGlyph(font, 0x0175);
    const INT32 middle = (arrow.QuadBottom + arrow.QuadTop) / 2;
    INT32 upper = 0;
    INT32 lower = 0;
    // Keeps the widest lit row of each half; the conditional on the left picks which of the two
    // variables is assigned.
    for (INT32 row = arrow.QuadBottom; row < arrow.QuadTop; ++row)
        (row >= middle ? upper : lower) = std::max(row >= middle ? upper : lower, GetLitSpan(arrow, row));
    // The head must be more than one and a half times as wide as the stem: 16 against 10 passes
    // with 32 > 30, 15 against 10 does not.
    EXPECT_GT(upper * 2, lower * 3);

    // The mark font's '1' is a solid disc and its '0' a ring.
    const DATA_BAKED_FONT &marks = *GetBakedFonts().FindFont("marks", 16);
    const WINDOW one = DrawGlyph(marks, '1');
    const WINDOW zero = DrawGlyph(marks, '0');
    EXPECT_EQ(one.Get((one.QuadLeft + one.QuadRight) / 2, (one.QuadBottom + one.QuadTop) / 2), 255);
    EXPECT_EQ(zero.Get((zero.QuadLeft + zero.QuadRight) / 2, (zero.QuadBottom + zero.QuadTop) / 2), 0);
}

TEST(DataFontList, TextDrawnIntoATextureIsCentredAndNamesAMissingGlyphOrFont)
{
    const DATA_FONT_LIST &list = GetBakedFonts();
    DATA_TEXTURE_CANVAS canvas(128, 64);
    std::string error;
    ASSERT_TRUE(list.DrawText(canvas, "futuram", 30, {255, 0, 0, 255}, u"I", error)) << error;
    // Row 0 is the texture's top: the "I" is upright, centred, and lit from top to bottom alike.
    INT32 left = 128, right = -1, top = 64, bottom = -1;
    // The bounds start crossed, left at 128 and right at -1, and the first lit pixel sets all
    // four. With nothing lit they stay crossed, and the ASSERT after the loops ends the test.
    for (INT32 y = 0; y < 64; ++y)
        for (INT32 x = 0; x < 128; ++x)
            if (canvas.GetPixel(x, y).Alpha > 128)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 64.0, 4.0);
    // The tolerance is wider than the horizontal one: a capital leaves the room below the baseline
    // empty, so its middle need not be the line's.
    EXPECT_NEAR((top + bottom) / 2.0, 32.0, 8.0);
    EXPECT_EQ(canvas.GetPixel((left + right) / 2, (top + bottom) / 2).Red, 255);

    EXPECT_FALSE(list.DrawText(canvas, "futuram", 12, {}, u"A", error));
    EXPECT_EQ(error, "no font futuram of size 12");
    // U+0001 lies below the first character the fonts hold, U+0020.
    EXPECT_FALSE(list.DrawText(canvas, "futuram", 30, {}, u"\x01", error));
    EXPECT_EQ(error, "the font has no glyph for U+0001");
}

TEST(DataFontList, TheFontFileHoldsTheBakedGlyphTableAndReadsBack)
{
    const DATA_BAKED_FONT &font = *GetBakedFonts().FindFont("futuram", 30);
    PRIMITIVE_UINT8_ARRAY bytes;
    std::string message;
    ASSERT_TRUE(font.WriteFontFile(bytes, message)) << message;

    // One stream serves both ways: the bytes go in raw, and after Close it is opened again for
    // input over the same content. Without the Close between them, writing and reading would
    // overlap.
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteBytes(bytes.GetItemArray(), bytes.GetItemCount());
    stream.Close();
    stream.OpenMetaInput();
    GRAPHIC_FONT_REF read;
    GRAPHIC_FONT_REF::GetStaticMetaType()->Serialize(&read, stream);
    stream.Close();
    // Serialize returns nothing that is looked at here; a failure shows as the pending error, so
    // this and the null check come before read is dereferenced.
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    ASSERT_FALSE(read.IsNull());
    EXPECT_STREQ(read->FontImagePath.GetCharacters(), "futuram_30");
    const GRAPHIC_FONT_DATA &data = *read->FontData;
    EXPECT_EQ(data.CharacterTable.GetItemCount(), INT32(font.Glyphs.size()));
    EXPECT_EQ(data.CharacterPixelHeight, font.GetCharacterPixelHeight());
    // 1280 is twice the 640 virtual pixels, so two atlas pixels make one virtual pixel: an atlas
    // 512 wide covers 0.4 of the screen, or 256 virtual pixels.
    EXPECT_FLOAT_EQ(data.Size.X, REAL32(font.Atlas.GetWidth()) / 1280.0f);
    GRAPHIC_FONT_CHARACTER_TABLE::NODE_REF node;
    ASSERT_TRUE(data.CharacterTable.FindNode(UINT16('A'), node));
    const DATA_GLYPH_MEASURES measures = font.GetMeasures(font.Glyphs.at('A'));
    // Compared exactly, since the file has to give back the very numbers GetMeasures returns.
    EXPECT_EQ(node->Value.TextureCoordinates.Minimum.Y, measures.VMinimum);
    EXPECT_EQ(node->Value.TextureCoordinates.Maximum.X, measures.UMaximum);
    EXPECT_EQ(node->Value.Advance, measures.Advance);
    EXPECT_EQ(node->Value.Offset.Y, measures.OffsetY);
}

TEST(DataFontList, TheCheckMeasuresAsTheInterfaceTextAndFindsMissingGlyphs)
{
    // Two glyphs: 'a' 0.1 of a 1.0-wide atlas (64 virtual pixels at Size x 1), offset 0.01,
    // advance 70; 'b' 0.05 wide, offset 0.02, advance 40.
    GRAPHIC_FONT_DATA data;
    // With a size of 1 x 1, a texture width becomes virtual pixels by the factor 640 alone: 0.1
    // gives 64 and 0.05 gives 32.
    data.Size = MATH_VECTOR_2(1.0f, 1.0f);
    data.CharacterPixelHeight = 16;
    const auto add = [&](char16_t code, REAL32 width, REAL32 offset, REAL32 advance)
    {
        GRAPHIC_FONT_CHARACTER_DATA character;
        character.TextureCoordinates =
            GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(width, 0.5f));
        character.Offset = MATH_VECTOR_2(offset, 0.0f);
        character.Advance = advance;
        data.CharacterTable.Insert(new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(character, UINT16(code)));
    };
    add(u'a', 0.1f, 0.01f, 70.0f);
    add(u'b', 0.05f, 0.02f, 40.0f);
    struct CASE
    {
        const char *Name;
        std::u16string Text;
        REAL32 Width;
        REAL32 Height;
    };
    // A line's width is its first glyph's offset, all its advances and its last glyph's width:
    // "ab" is 0.01 + 70 + 40 + 32 = 142.01. The text takes its widest line and 16 of height per
    // line, counting an empty last one, while an empty text has no height.
    const CASE cases[] = {
        {"empty", u"", 0.0f, 0.0f},
        {"one glyph: offset, advance and width", u"a", 0.01f + 70.0f + 64.0f, 16.0f},
        {"two lines, the first wider", u"ab\na", 0.01f + 110.0f + 32.0f, 32.0f},
        {"two lines, the second wider", u"b\naa", 0.01f + 140.0f + 64.0f, 32.0f},
        {"a last line break adds a line", u"a\n", 0.01f + 70.0f + 64.0f, 32.0f},
    };
    for (const CASE &test_case : cases)
    {
        const MATH_VECTOR_2 extent = DATA_FONT_CHECKER::MeasureText(data, test_case.Text);
        // The tolerance of 0.001 is fine enough to tell the offset of 'a', 0.01, from that of 'b',
        // 0.02.
        EXPECT_NEAR(extent.X, test_case.Width, 0.001f) << test_case.Name;
        EXPECT_EQ(extent.Y, test_case.Height) << test_case.Name;
    }
    // A missing character is named once, though 'c' occurs twice, and the line break does not
    // count as missing.
    EXPECT_EQ(DATA_FONT_CHECKER::GetMissingCharacters(data, u"ab\nca\u0268c"), u"c\u0268");
    EXPECT_EQ(DATA_FONT_CHECKER::GetMissingCharacters(data, u"ab\nba"), u"");
}
