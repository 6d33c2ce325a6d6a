/*
 * Turns a list of font families into baked glyph atlases, then draws text from them or writes them
 * out as files. Read checks the list and fills Families, Bake rasterises these with FreeType into
 * Fonts, and FindFont, DrawText and WriteFiles work from Fonts alone, so they have nothing to use
 * until Bake has run. Read empties Fonts too, so a new list needs a new Bake. Within a bake, face
 * characters and drawn symbols become the same kind of bitmap, keyed by character code, and are
 * packed together. Bitmaps and canvases count rows from the top, the atlas and the glyph boxes
 * from the bottom.
 */
#include "TOOLS/DATA/READER/data_font_list.h"

#include "TOOLS/DATA/READER/data_text_cell.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

// The attack buttons, the arrows (up, down, right, left) and the lesson steps, each pending
// form followed by its done form 32 above, then the joint presses (arms with hips, arms with
// legs, hips with legs, all three).
const UINT16 DATA_FONT_LIST::ICON_CODES[] = {0x0268, 0x0266, 0x0262, 0x0175, 0x0195, 0x0164, 0x0184,
                                             0x0172, 0x0192, 0x016C, 0x018C, 0x0179, 0x0199, 0x0161,
                                             0x0181, 0x0178, 0x0198, 0x026A, 0x026B, 0x026C, 0x026D};
const INT32 DATA_FONT_LIST::ICON_CODE_COUNT = INT32(std::size(ICON_CODES));

namespace
{
// Both limits are also spelled out in the error text of Read, and its check on two digits relies
// on the upper one staying below 100.
constexpr INT32 SMALLEST_SIZE = 6;
constexpr INT32 LARGEST_SIZE = 64;
// The range ends below the lowest icon code, 0x0161, so the icons never replace a character of the
// face.
constexpr INT32 FIRST_CHARACTER = 0x20;
constexpr INT32 LAST_CHARACTER = 0xFF;
// The icons' side at size 30, in virtual pixels.
constexpr REAL32 ICON_SIDE_AT_30 = 16.0f;
// Blank pixels around each glyph of the atlas.
constexpr INT32 PADDING = 1;
// Digits whose glyphs are replaced by symbols in a family with marks; 2 to 6 keep the face's own
// glyphs. A character added here needs its case in GetMarkShape, or it gets the shape of '9'.
const char *const MARK_CHARACTERS = "01789";

// A glyph's coverage, rows from the top down, before it goes into the atlas.
struct GLYPH_BITMAP
{
    // Size in pixels without the atlas padding; both stay 0 for a character that could not be
    // rendered.
    INT32 Width = 0;
    INT32 Height = 0;
    // One byte per pixel, Width * Height of them, with no gap between rows.
    std::vector<UINT8> Coverage;
    // Left, Bottom and Advance are set when the bitmap is made, the box in the atlas only by
    // PlaceGlyphs.
    DATA_BAKED_GLYPH Glyph;
};

bool IsFamilyName(const std::string &name)
{
    return !name.empty() &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
}

// A glyph drawn by the shape (unit coordinates, -1 to 1, y up) in a square of the side.
GLYPH_BITMAP DrawShapeGlyph(INT32 side, INT32 descent, const std::function<bool(REAL32, REAL32)> &it_holds)
{
    // A side of 0, as when 'H' gave no bitmap, runs no loop and leaves an empty glyph that still
    // advances by 2.
    GLYPH_BITMAP bitmap;
    bitmap.Width = side;
    bitmap.Height = side;
    bitmap.Coverage.assign(size_t(side * side), 0);
    // Sixteen samples per pixel give the edges 17 possible levels of coverage.
    constexpr INT32 SAMPLES = 4;
    for (INT32 y = 0; y < side; ++y)
    {
        for (INT32 x = 0; x < side; ++x)
        {
            INT32 held = 0;
            for (INT32 sy = 0; sy < SAMPLES; ++sy)
                for (INT32 sx = 0; sx < SAMPLES; ++sx)
                {
                    // Samples sit at the centres of the quarter cells: with side 16, the first one
                    // has u = 0.125 / 16 * 2 - 1 = -0.984.
                    const REAL32 u = (REAL32(x) + (REAL32(sx) + 0.5f) / SAMPLES) / REAL32(side) * 2 - 1;
                    // Rows run down while v runs up, hence the reversed sign.
                    const REAL32 v = 1 - (REAL32(y) + (REAL32(sy) + 0.5f) / SAMPLES) / REAL32(side) * 2;
                    held += it_holds(u, v) ? 1 : 0;
                }
            // Rounded to the nearest level: 8 held samples give (2040 + 8) / 16 = 128, and all 16
            // give 255 without overflowing the byte.
            bitmap.Coverage[size_t(y * side + x)] =
                UINT8((held * 255 + SAMPLES * SAMPLES / 2) / (SAMPLES * SAMPLES));
        }
    }
    // The same margin goes on both sides of the shape, at least one pixel: side 32 gives 2 on the
    // left and an advance of 36.
    bitmap.Glyph.Left = std::max(1, side / 16);
    // Bottom counts from the lower edge of the line, so the descent puts the square's base on the
    // baseline.
    bitmap.Glyph.Bottom = descent;
    bitmap.Glyph.Advance = side + 2 * bitmap.Glyph.Left;
    return bitmap;
}

// Tests on which side of each edge the point lies. Three equal signs mean inside, whichever way
// round the corners are given, and a point on an edge counts as inside.
bool IsInsideTriangle(REAL32 u, REAL32 v, const REAL32 (&corners)[6])
{
    const auto side = [&](INT32 a, INT32 b)
    {
        return (corners[b * 2] - corners[a * 2]) * (v - corners[a * 2 + 1]) -
               (corners[b * 2 + 1] - corners[a * 2 + 1]) * (u - corners[a * 2]);
    };
    const REAL32 s0 = side(0, 1), s1 = side(1, 2), s2 = side(2, 0);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

// The button shapes: 0 disc, 1 square, 2 triangle pointing up; scaled by the factor.
bool IsInsideButton(INT32 shape, REAL32 u, REAL32 v, REAL32 scale)
{
    // Dividing the point shrinks the shape: at scale 0.5 the disc of radius 0.9 holds points up to
    // 0.45 from the centre. The scale must not be 0.
    u /= scale;
    v /= scale;
    if (shape == 0)
        return std::hypot(u, v) < 0.9f;
    if (shape == 1)
        return std::fabs(u) < 0.8f && std::fabs(v) < 0.8f;
    const REAL32 triangle[6] = {-0.9f, -0.75f, 0.9f, -0.75f, 0.0f, 0.9f};
    return IsInsideTriangle(u, v, triangle);
}

// An arrow pointing up, turned by the quarter turns (0 up, 1 right, 2 down, 3 left, clockwise).
bool IsInsideArrow(INT32 quarter_turns, REAL32 u, REAL32 v)
{
    // The point is turned counter-clockwise, which turns the arrow clockwise: for one turn (0.8,
    // 0) becomes (0, 0.8), the tip of the upright arrow, so the tip shows on the right.
    for (INT32 turn = 0; turn < quarter_turns; ++turn)
    {
        const REAL32 turned = v;
        v = u;
        u = -turned;
    }
    // The head starts at 0.05 and the shaft ends at 0.1; the overlap keeps a gap from opening
    // between them.
    const REAL32 head[6] = {-0.7f, 0.05f, 0.7f, 0.05f, 0.0f, 0.8f};
    return IsInsideTriangle(u, v, head) || (std::fabs(u) < 0.25f && v > -0.8f && v <= 0.1f);
}

// The shape of an icon glyph.
std::function<bool(REAL32, REAL32)> GetIconShape(UINT16 code)
{
    const auto button = [](INT32 shape)
    { return [shape](REAL32 u, REAL32 v) { return IsInsideButton(shape, u, v, 1); }; };
    // A pending lesson step: the outline of the button; done: the outline around a smaller solid.
    const auto step = [](INT32 shape, bool it_is_done)
    {
        return [shape, it_is_done](REAL32 u, REAL32 v)
        {
            // For the disc the outline lies between radius 0.675 and 0.9, and the solid of a done
            // step ends at 0.45, so a blank ring stays between them.
            const bool outline = IsInsideButton(shape, u, v, 1) && !IsInsideButton(shape, u, v, 0.75f);
            return outline || (it_is_done && IsInsideButton(shape, u, v, 0.5f));
        };
    };
    // A joint press: its buttons' shapes side by side, the third one above them.
    const auto joint = [](INT32 first, INT32 second, INT32 third)
    {
        return [first, second, third](REAL32 u, REAL32 v)
        {
            // A negative third shape means a press of two buttons, set at mid-height. With a
            // third, the pair drops by 0.45 and the third rises by as much.
            const REAL32 lift = third < 0 ? 0.0f : 0.45f;
            // Adding to u moves a shape left. At scale 0.52 a disc has radius 0.468, so the first
            // one spans -0.948 to -0.012 and neither leaves the square nor touches the second.
            return IsInsideButton(first, u + 0.48f, v + lift, 0.52f) ||
                   IsInsideButton(second, u - 0.48f, v + lift, 0.52f) ||
                   (third >= 0 && IsInsideButton(third, u, v - lift, 0.52f));
        };
    };
    // A pending arrow is solid; a done arrow is cut out of a disc.
    const auto arrow = [](INT32 turns, bool it_is_done)
    {
        return [turns, it_is_done](REAL32 u, REAL32 v)
        {
            if (!it_is_done)
                return IsInsideArrow(turns, u, v);
            // Dividing by 0.75 draws the arrow at three quarters of its size, its tip at 0.6, well
            // inside the disc's edge.
            return std::hypot(u, v) < 0.95f && !IsInsideArrow(turns, u / 0.75f, v / 0.75f);
        };
    };
    switch (code)
    {
    case 0x0268:
        return button(0);
    case 0x0266:
        return button(1);
    case 0x0262:
        return button(2);
    case 0x0179:
        return step(0, false);
    case 0x0199:
        return step(0, true);
    case 0x0161:
        return step(1, false);
    case 0x0181:
        return step(1, true);
    case 0x0178:
        return step(2, false);
    case 0x0198:
        return step(2, true);
    case 0x0175:
        return arrow(0, false);
    case 0x0195:
        return arrow(0, true);
    case 0x0172:
        return arrow(1, false);
    case 0x0192:
        return arrow(1, true);
    case 0x0164:
        return arrow(2, false);
    case 0x0184:
        return arrow(2, true);
    case 0x016C:
        return arrow(3, false);
    case 0x026A:
        return joint(0, 2, -1);
    case 0x026B:
        return joint(0, 1, -1);
    case 0x026C:
        return joint(2, 1, -1);
    case 0x026D:
        return joint(0, 1, 2);
    // Of the codes in ICON_CODES only 0x018C, the done left arrow, comes here; a code added there
    // without a case would get this shape too.
    default:
        return arrow(3, true);
    }
}

// The mark symbols: '0' an empty ring and '1' a solid disc (level marks), '7' a penalty
// square, '8' a ring to win and '9' a won round, a ring around a star-like cross.
std::function<bool(REAL32, REAL32)> GetMarkShape(char character)
{
    switch (character)
    {
    case '0':
        return [](REAL32 u, REAL32 v) { return std::hypot(u, v) < 0.8f && std::hypot(u, v) > 0.55f; };
    case '1':
        return [](REAL32 u, REAL32 v) { return std::hypot(u, v) < 0.8f; };
    case '7':
        return [](REAL32 u, REAL32 v) { return std::fabs(u) < 0.55f && std::fabs(v) < 0.8f; };
    // The sum of |u| and |v| bounds a diamond, so this band runs from 0.6 to 0.9 along the axes.
    case '8':
        return [](REAL32 u, REAL32 v)
        { return std::fabs(u) + std::fabs(v) < 0.9f && std::fabs(u) + std::fabs(v) > 0.6f; };
    // '9' comes here: the same diamond band as '8' around a disc of radius 0.35.
    default:
        return [](REAL32 u, REAL32 v)
        {
            return std::fabs(u) + std::fabs(v) < 0.9f &&
                   (std::fabs(u) + std::fabs(v) > 0.6f || std::hypot(u, v) < 0.35f);
        };
    }
}

// Renders one character of the face, set at the font's atlas size.
GLYPH_BITMAP RenderFaceGlyph(FT_Face face, UINT16 code, INT32 descent)
{
    GLYPH_BITMAP bitmap;
    // A character that fails to load is not reported. It stays in the font as an empty glyph with
    // no advance, so DrawText accepts it and draws nothing.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
        return bitmap;
    const FT_GlyphSlot slot = face->glyph;
    bitmap.Width = INT32(slot->bitmap.width);
    bitmap.Height = INT32(slot->bitmap.rows);
    bitmap.Coverage.resize(size_t(bitmap.Width * bitmap.Height));
    // FreeType's pitch is the step in bytes from one row to the next and can exceed the width, so
    // the rows are copied into the tight layout of Coverage.
    for (INT32 y = 0; y < bitmap.Height; ++y)
        for (INT32 x = 0; x < bitmap.Width; ++x)
            bitmap.Coverage[size_t(y * bitmap.Width + x)] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    bitmap.Glyph.Left = slot->bitmap_left;
    // bitmap_top is the height of the top row above the baseline. With descent 10, top 20 and
    // height 25, the glyph starts 5 pixels above the line's lower edge, its tail reaching below
    // the baseline.
    bitmap.Glyph.Bottom = descent + slot->bitmap_top - bitmap.Height;
    // FreeType gives the advance in 64ths of a pixel; adding 32 rounds to the nearest: 672, or
    // 10.5 pixels, becomes 11.
    bitmap.Glyph.Advance = INT32((slot->advance.x + 32) >> 6);
    return bitmap;
}

// The smallest power of two not below the value: 100 gives 128, 128 stays, and 0 gives 1.
INT32 GetPowerOfTwo(INT32 value)
{
    INT32 power = 1;
    while (power < value)
        power *= 2;
    return power;
}

// The height of the shelves the glyphs fill at the width, rows counted from the bottom; sets each
// glyph's box.
INT32 PlaceGlyphs(std::map<UINT16, GLYPH_BITMAP> &bitmaps, INT32 width)
{
    INT32 x = 0;
    INT32 y = 0;
    INT32 shelf = 0;
    // The map runs in order of code, so the same glyphs at the same width are laid out the same
    // way each time.
    for (auto &[code, bitmap] : bitmaps)
    {
        const INT32 box_width = bitmap.Width + 2 * PADDING;
        // A full shelf is closed and the next one starts above its tallest glyph.
        if (x + box_width > width)
        {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // The box leaves out the padding, which lies on all its sides, so neighbours are two blank
        // pixels apart.
        bitmap.Glyph.AtlasX = x + PADDING;
        bitmap.Glyph.AtlasY = y + PADDING;
        bitmap.Glyph.Width = bitmap.Width;
        bitmap.Glyph.Height = bitmap.Height;
        x += box_width;
        shelf = std::max(shelf, bitmap.Height + 2 * PADDING);
    }
    return y + shelf;
}

// Lays the glyphs out in shelves in the smallest atlas of power-of-two sides, the wider one
// of equal areas, and draws them into it, bottom rows first.
void PackAtlas(DATA_BAKED_FONT &font, std::map<UINT16, GLYPH_BITMAP> &bitmaps)
{
    INT32 best_width = 0;
    INT32 best_area = 0;
    for (INT32 width = 64; width <= 2048; width *= 2)
    {
        const INT32 area = width * GetPowerOfTwo(PlaceGlyphs(bitmaps, width));
        // Widths are tried in rising order, so "<=" lets the wider of two equal areas win: 256 by
        // 128 replaces 128 by 256.
        if (best_width == 0 || area <= best_area)
        {
            best_width = width;
            best_area = area;
        }
    }
    // The glyphs are placed again because the loop left them with the boxes of the last width
    // tried, not of the best one.
    font.Atlas = DATA_TEXTURE_CANVAS(best_width, GetPowerOfTwo(PlaceGlyphs(bitmaps, best_width)));
    for (const auto &[code, bitmap] : bitmaps)
    {
        for (INT32 row = 0; row < bitmap.Height; ++row)
        {
            // The bitmap's top row goes highest: atlas rows run from the glyph's bottom up.
            const INT32 atlas_y = bitmap.Glyph.AtlasY + bitmap.Height - 1 - row;
            for (INT32 column = 0; column < bitmap.Width; ++column)
            {
                const UINT8 coverage = bitmap.Coverage[size_t(row * bitmap.Width + column)];
                // Coverage goes into all four channels; DrawText reads it back from alpha.
                font.Atlas.SetPixel(bitmap.Glyph.AtlasX + column, atlas_y,
                                    {coverage, coverage, coverage, coverage});
            }
        }
        font.Glyphs[code] = bitmap.Glyph;
    }
}

// Bakes the family at the size with the open face.
DATA_BAKED_FONT BakeFont(FT_Face face, const DATA_FONT_FAMILY &family, INT32 size)
{
    DATA_BAKED_FONT font;
    font.Family = family.Name;
    font.Size = size;
    // The atlas holds two pixels per unit of the list's size, so size 30 is rendered 60 pixels
    // high. The icon side below carries the same factor and must change with it.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size * 2));
    // The descender is negative and in 64ths of a pixel; adding 63 rounds its depth up, so 650
    // gives 11 and low tails keep their room.
    const INT32 descent = INT32((-face->size->metrics.descender + 63) >> 6);
    font.LineHeight = INT32((face->size->metrics.height + 63) >> 6);
    std::map<UINT16, GLYPH_BITMAP> bitmaps;
    for (INT32 code = FIRST_CHARACTER; code <= LAST_CHARACTER; ++code)
        bitmaps[UINT16(code)] = RenderFaceGlyph(face, UINT16(code), descent);
    // The symbols sit on the baseline, as high as a capital.
    const INT32 cap_height = bitmaps['H'].Height;
    // Has to follow the face's characters: it takes its height from 'H' and overwrites the digits
    // already rendered.
    if (family.ItHasMarks)
        for (const char *mark = MARK_CHARACTERS; *mark != 0; ++mark)
            bitmaps[UINT16(*mark)] = DrawShapeGlyph(cap_height, descent, GetMarkShape(*mark));
    // Size 30 gives 32 pixels, size 20 gives 21.33, rounded to 21.
    const INT32 icon_side = INT32(std::lround(ICON_SIDE_AT_30 * REAL32(size) / 30.0f * 2.0f));
    for (const UINT16 code : DATA_FONT_LIST::ICON_CODES)
        bitmaps[code] = DrawShapeGlyph(icon_side, descent, GetIconShape(code));
    PackAtlas(font, bitmaps);
    return font;
}
} // namespace

// The file is optional: without it the list is empty and the read succeeds. Bad lines are all
// reported in one pass, while the good ones are kept even when the result is false.
bool DATA_FONT_LIST::ReadCodeTexts(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    CodeTexts.clear();
    if (!data_folder.HasFile(CODE_TEXT_FILE_PATH))
        return true;
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, CODE_TEXT_FILE_PATH, lines))
        return false;
    // Counting from here keeps errors reported earlier by others from failing this read.
    const INT32 error_count = report.GetErrorCount();
    for (size_t index = 0; index < lines.size(); ++index)
    {
        if (IsSkippedLine(lines[index]))
            continue;
        DATA_TEXT_CELL cell;
        std::string error;
        // Two cases share the report: a cell that does not parse brings its own error, and an
        // empty error is taken to mean a cell that parsed as a reference.
        if (!cell.Parse(error, lines[index]) || cell.IsReference())
            report.AddSourceError(CODE_TEXT_FILE_PATH, INT32(index + 1),
                                  error.empty() ? "a code text is no reference" : error);
        else
            CodeTexts.push_back({INT32(index + 1), cell.Text});
    }
    return report.GetErrorCount() == error_count;
}

// Code texts come first, and a failure there leaves no families. A missing font list is no error
// and leaves nothing to bake.
bool DATA_FONT_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Families.clear();
    Fonts.clear();
    if (!ReadCodeTexts(report, data_folder))
        return false;
    if (!data_folder.HasFile(FILE_PATH))
        return true;
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        DATA_FONT_FAMILY family;
        family.Line = line;
        // The optional last word is taken off before the fields are counted, so "body face.ttf
        // marks" fails for want of a size while "body face.ttf 20 30 marks" passes.
        family.ItHasMarks = fields.back() == "marks";
        if (family.ItHasMarks)
            fields.pop_back();
        if (fields.size() < 3)
        {
            report.AddSourceError(FILE_PATH, line, "expected a family, its source face and its sizes");
            continue;
        }
        family.Name = fields[0];
        family.SourceFace = fields[1];
        std::string error;
        // The first fault found ends the checks. Names are compared with accepted families only,
        // so a line repeating a rejected one is not called a duplicate. The minimum of 5 asks for
        // a character before ".ttf" and keeps size() - 4 from wrapping below zero.
        if (!IsFamilyName(family.Name))
            error = "a family name holds lower-case letters and digits: " + family.Name;
        else if (std::any_of(Families.begin(), Families.end(),
                             [&](const DATA_FONT_FAMILY &other) { return other.Name == family.Name; }))
            error = "family given twice: " + family.Name;
        else if (family.SourceFace.find_first_of("/\\") != std::string::npos ||
                 family.SourceFace.size() < 5 ||
                 family.SourceFace.compare(family.SourceFace.size() - 4, 4, ".ttf") != 0)
            error = "a source face is a \".ttf\" file name without folder: " + family.SourceFace;
        for (size_t field = 2; field < fields.size() && error.empty(); ++field)
        {
            const std::string &text = fields[field];
            // At most two digits reach std::stoi, so it cannot throw.
            const bool it_is_number = !text.empty() && text.size() <= 2 &&
                                      text.find_first_not_of("0123456789") == std::string::npos;
            // Text that is no number becomes 0, which the range check below refuses, so "100" and
            // "abc" get the same message. Sizes are compared by value: "06" after "6" is given
            // twice.
            const INT32 size = it_is_number ? std::stoi(text) : 0;
            if (size < SMALLEST_SIZE || size > LARGEST_SIZE)
                error = "a size is a whole number from 6 to 64: " + text;
            else if (std::find(family.Sizes.begin(), family.Sizes.end(), size) != family.Sizes.end())
                error = "size given twice: " + text;
            else
                family.Sizes.push_back(size);
        }
        // One bad field drops the whole family, yet the later lines are still checked.
        if (!error.empty())
            report.AddSourceError(FILE_PATH, line, error);
        else
            Families.push_back(family);
    }
    return report.GetErrorCount() == error_count;
}

bool DATA_FONT_LIST::Bake(DATA_REPORT &report)
{
    Fonts.clear();
    // Without families FreeType is not started at all.
    if (Families.empty())
        return true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        report.AddError("the font library cannot start");
        return false;
    }
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_FONT_FAMILY &family : Families)
    {
        // Read lets no slash through in a face name, so the path names a file directly in the
        // source folder.
        const std::string path = std::string(DIZA_FONT_SOURCE_FOLDER) + "/" + family.SourceFace;
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        {
            // Reported at the line that declares the family; the other families are still baked.
            report.AddSourceError(FILE_PATH, family.Line, "the source face cannot be read: " + path);
            continue;
        }
        // One open face serves all sizes, as BakeFont sets the pixel size anew on each call.
        for (const INT32 size : family.Sizes)
            Fonts.push_back(BakeFont(face, family, size));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return report.GetErrorCount() == error_count;
}

// The pointer leads into Fonts and holds only until the next Read or Bake; null when the family
// was not baked at exactly this size.
const DATA_BAKED_FONT *DATA_FONT_LIST::FindFont(const std::string &family, INT32 size) const
{
    for (const DATA_BAKED_FONT &font : Fonts)
        if (font.Family == family && font.Size == size)
            return &font;
    return nullptr;
}

// Runs over the text twice, first to measure and check it, then to draw, so a failure leaves the
// canvas untouched. Characters are looked up one UTF-16 unit at a time: a line break or a
// character beyond 16 bits has no glyph and fails.
bool DATA_FONT_LIST::DrawText(DATA_TEXTURE_CANVAS &canvas, const std::string &family, INT32 size,
                              const DATA_TEXTURE_COLOR &color, const std::u16string &text, std::string &error,
                              bool it_is_left_aligned, bool it_must_fit) const
{
    const DATA_BAKED_FONT *font = FindFont(family, size);
    if (font == nullptr)
    {
        error = "no font " + family + " of size " + std::to_string(size);
        return false;
    }
    INT32 width = 0;
    for (const char16_t character : text)
    {
        const auto glyph = font->Glyphs.find(UINT16(character));
        if (glyph == font->Glyphs.end())
        {
            // A 16-bit code takes four hex digits, which fit with the closing zero.
            char code[8];
            std::snprintf(code, sizeof(code), "%04X", unsigned(character));
            error = std::string("the font has no glyph for U+") + code;
            return false;
        }
        width += glyph->second.Advance;
    }
    // Only the sum of the advances is checked, not the height. Without this check a centred text
    // that is too wide starts left of the canvas: 130 pixels on 100 give a pen_x of -15.
    if (it_must_fit && width > canvas.GetWidth())
    {
        error = "the text is " + std::to_string(width) + " pixels wide, wider than its place of " +
                std::to_string(canvas.GetWidth());
        return false;
    }
    // The line box centred; the canvas's row 0 is its top.
    INT32 pen_x = it_is_left_aligned ? 0 : (canvas.GetWidth() - width) / 2;
    // The row just below the line box: height 64 with a line of 40 gives 52, so the box covers
    // rows 12 to 51.
    const INT32 line_bottom = (canvas.GetHeight() + font->LineHeight) / 2;
    for (const char16_t character : text)
    {
        // The first pass found each character, so at() cannot throw here.
        const DATA_BAKED_GLYPH &glyph = font->Glyphs.at(UINT16(character));
        for (INT32 row = 0; row < glyph.Height; ++row)
            for (INT32 column = 0; column < glyph.Width; ++column)
            {
                // Row 0 is the glyph's lowest in the atlas, so the canvas row falls as it grows:
                // with line_bottom 52 and Bottom 10 the glyph starts at row 41 and goes up.
                const UINT8 coverage = font->Atlas.GetPixel(glyph.AtlasX + column, glyph.AtlasY + row).Alpha;
                canvas.BlendPixel(pen_x + glyph.Left + column, line_bottom - 1 - glyph.Bottom - row, color,
                                  REAL32(coverage) / 255.0f);
            }
        pen_x += glyph.Advance;
    }
    return true;
}

// Each font gives a pair of entries under one base name, replacing entries already there. A font
// whose description fails gets neither, and the others are still written.
bool DATA_FONT_LIST::WriteFiles(DATA_REPORT &report, DATA_GENERATED_FILE_TABLE &generated) const
{
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_BAKED_FONT &font : Fonts)
    {
        std::string message;
        PRIMITIVE_UINT8_ARRAY bytes;
        if (!font.WriteFontFile(bytes, message))
        {
            report.AddError("the font file " + font.GetFileBaseName() + ".fnt cannot be written: " + message);
            continue;
        }
        generated[font.GetFileBaseName() + ".fnt"] = bytes;
        // Glyphs are sampled from the atlas's full size only: smaller levels would be uploaded at
        // every start for nothing.
        generated[font.GetFileBaseName() + ".dds"] = font.Atlas.GetDdsBytes(false);
    }
    return report.GetErrorCount() == error_count;
}
