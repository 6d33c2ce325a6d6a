/*
 * Turns a text source, one layer per line, into textures: lines are parsed and checked first,
 * drawn later on canvases and stored as DDS bytes. Lines that repeat a name add layers to that
 * texture, drawn in line order. Reading rejects bad arguments and sources that do not come
 * earlier, and drawing leans on that: it dereferences its lookups and converts numbers without
 * testing again. Names ending in "_*" stand for one picture per language, so the control picture
 * check belongs before MakeLanguagePictures, and MakeLanguagePictures before WriteFiles. Errors go
 * to the shared report, and most steps judge their success by whether its error count grew.
 */
#include "TOOLS/DATA/PICTURE/data_texture_list.h"

#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/READER/data_judoka_list.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_text_cell.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace
{
// Limits the declared size of a texture. A placed layer has the wider limit below, since its
// rectangle may be larger than the texture it lies on.
constexpr INT32 LARGEST_SIDE = 1024;
// How far a placed layer's rectangle may reach, in pixels.
constexpr INT32 LARGEST_PLACE = 2048;
constexpr REAL32 PI = 3.14159265f;

// The least and the most argument counts of each recipe; -1: no most.
struct RECIPE_RULE
{
    // Compared with the recipe word of a line, which must match exactly, case included.
    const char *Name;
    INT32 LeastCount;
    INT32 MostCount;
};
// The counts leave out the recipe word itself. For example "stripes" needs a direction, a band
// count and two colours, so 4, and "polygon" a colour and three X Y pairs, so 7. CheckArguments
// indexes the arguments freely once the count has passed, so lowering a least count here needs a
// matching change there and in the drawing code.
const RECIPE_RULE RECIPE_RULES[] = {
    {"fill", 1, 1},    {"gradient", 3, 3}, {"stripes", 4, -1}, {"rings", 3, 3},    {"checker", 3, 3},
    {"noise", 2, 2},   {"radial", 2, 2},   {"text", 4, -1},    {"portrait", 2, 2}, {"icon", 2, 2},
    {"ellipse", 1, 2}, {"box", 2, 3},      {"frame", 3, 4},    {"polygon", 7, -1}, {"burst", 3, 3},
    {"head", 1, 1},    {"picture", 1, 1},  {"judoka", 1, 2},   {"caption", 4, -1}};
// The first argument of an "icon" layer must be one of these. IsInsideIcon draws a star for any
// name it does not test for, so a shape added only here would come out as a star.
const char *const ICON_SHAPES[] = {"disc", "ring", "diamond", "star", "crescent"};

bool IsTextureName(const std::string &name)
{
    // The loop below would accept an empty name, so it is turned away first.
    if (name.empty())
        return false;
    for (const char character : name)
        if (!((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') ||
              character == '_'))
            return false;
    return true;
}

// Reads a whole number of the source from the lowest to the highest value.
bool ReadNumber(const std::string &text, INT32 lowest, INT32 highest, INT32 &value)
{
    return ReadSourceInteger(value, text) && value >= lowest && value <= highest;
}

bool ReadSize(const std::string &text, INT32 &width, INT32 &height)
{
    // Splits at the first 'x', so "256x128" gives a width of 256 and a height of 128. The
    // character test keeps signs and blanks out before the numbers are read. On failure the width
    // may already be written, so callers must not use the outputs then.
    const size_t cross = text.find('x');
    return cross != std::string::npos && text.find_first_not_of("0123456789x") == std::string::npos &&
           ReadNumber(text.substr(0, cross), 1, LARGEST_SIDE, width) &&
           ReadNumber(text.substr(cross + 1), 1, LARGEST_SIDE, height);
}

bool ReadPositive(const std::string &text, INT32 &value)
{
    // Digits only, so a sign is refused, and the range is 1 to 9999. Callers divide by some of
    // these values, as the cell width of "checker", which is why 0 must not pass.
    return text.find_first_not_of("0123456789") == std::string::npos && ReadNumber(text, 1, 9999, value);
}

bool ReadColor(const std::string &text, DATA_TEXTURE_COLOR &color)
{
    // Both tests must come before the conversion: std::stoi throws on text that does not begin
    // with a number, and the byte offsets count on 6 or 8 digits. On failure the colour is left as
    // it was.
    if ((text.size() != 6 && text.size() != 8) ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const auto byte = [&](size_t index) { return UINT8(std::stoi(text.substr(index, 2), nullptr, 16)); };
    // Two digits per channel in the order red, green, blue, alpha. "ff8000" becomes 255, 128, 0
    // with alpha 255, and "ff800080" is the same colour with alpha 128.
    color = {byte(0), byte(2), byte(4), text.size() == 8 ? byte(6) : UINT8(255)};
    return true;
}

bool IsDirection(const std::string &text)
{
    return text == "horizontal" || text == "vertical";
}

// The text of the words joined by blanks: UTF-8 of U+0020 to U+00FF, and "U+XXXX" words for
// the icon glyphs; false with what is wrong.
bool DecodeText(const std::vector<std::string> &words, std::u16string &text, std::string &error)
{
    text.clear();
    for (size_t word_index = 0; word_index < words.size(); ++word_index)
    {
        const std::string &word = words[word_index];
        // A blank goes before every word but the first, so runs of blanks in the source become one
        // blank in the text.
        if (word_index > 0)
            text.push_back(u' ');
        // Exactly four hexadecimal digits, in capitals. A word such as "U+00e9" does not match and
        // is decoded as plain text instead. "U+00C9" gives the single character of that code, with
        // no check of its range.
        if (word.size() == 6 && word.compare(0, 2, "U+") == 0 &&
            word.find_first_not_of("0123456789ABCDEF", 2) == std::string::npos)
        {
            text.push_back(char16_t(std::stoul(word.substr(2), nullptr, 16)));
            continue;
        }
        std::u16string characters;
        if (!DecodeLatin1Text(characters, error, word))
        {
            error = "a text is UTF-8 of U+0020 to U+00FF, with U+XXXX for a glyph: " + error;
            return false;
        }
        text += characters;
    }
    return true;
}

// Reads the corners of a polygon, X Y pairs from the second argument on.
bool ReadCorners(const std::vector<std::string> &arguments, std::vector<REAL32> &corners)
{
    corners.clear();
    // Argument 0 is the colour, so a full list of X Y pairs makes the count odd: 7 arguments are a
    // colour and three corners, while 8 leave an X without its Y.
    if (arguments.size() % 2 == 0)
        return false;
    for (size_t index = 1; index < arguments.size(); ++index)
    {
        INT32 value = 0;
        // Negative values are allowed, so a corner may lie outside the canvas.
        if (!ReadNumber(arguments[index], -LARGEST_PLACE, LARGEST_PLACE, value))
            return false;
        corners.push_back(REAL32(value));
    }
    return true;
}

// The error of the layer's arguments, "" when they are sound; the head and the picture's
// texture are checked once the file is read.
std::string CheckArguments(const DATA_TEXTURE_LAYER &layer)
{
    // Works in three steps: find the recipe's rule, check the argument count, then check the
    // arguments by recipe. Recipes with colours narrow the range from first_color to last_color,
    // which the loop at the end tests; the others return early.
    const RECIPE_RULE *rule = nullptr;
    for (const RECIPE_RULE &candidate : RECIPE_RULES)
        if (layer.Recipe == candidate.Name)
            rule = &candidate;
    if (rule == nullptr)
        return "unknown recipe: " + layer.Recipe;
    const INT32 count = INT32(layer.Arguments.size());
    if (count < rule->LeastCount || (rule->MostCount >= 0 && count > rule->MostCount))
    {
        const std::string least = std::to_string(rule->LeastCount);
        if (rule->MostCount < 0)
            return layer.Recipe + " takes at least " + least + " arguments";
        if (rule->MostCount > rule->LeastCount)
            return layer.Recipe + " takes " + least + " or " + std::to_string(rule->MostCount) + " arguments";
        return layer.Recipe + " takes " + least + (rule->LeastCount == 1 ? " argument" : " arguments");
    }
    const std::vector<std::string> &arguments = layer.Arguments;
    // The range of arguments that must be colours, the end not included. It starts as all of them,
    // which is right for "fill", "noise", "radial", "portrait" and "ellipse", and the branches
    // below move its ends past arguments of another kind.
    size_t first_color = 0;
    size_t last_color = arguments.size();
    INT32 number = 0;
    DATA_TEXTURE_COLOR color;
    if (layer.Recipe == "gradient" || layer.Recipe == "stripes")
    {
        if (!IsDirection(arguments[0]))
            return "expected horizontal or vertical: " + arguments[0];
        first_color = 1;
        if (layer.Recipe == "stripes")
        {
            if (!ReadPositive(arguments[1], number))
                return "expected a band count: " + arguments[1];
            first_color = 2;
        }
    }
    else if (layer.Recipe == "rings" || layer.Recipe == "checker")
    {
        if (!ReadPositive(arguments[0], number))
            return "expected a width in pixels: " + arguments[0];
        first_color = 1;
    }
    else if (layer.Recipe == "icon")
    {
        if (std::find(std::begin(ICON_SHAPES), std::end(ICON_SHAPES), arguments[0]) == std::end(ICON_SHAPES))
            return "unknown icon: " + arguments[0];
        first_color = 1;
    }
    else if (layer.Recipe == "box" || layer.Recipe == "frame")
    {
        if (layer.Recipe == "frame" && !ReadNumber(arguments[0], 1, LARGEST_PLACE, number))
            return "expected a frame width in pixels: " + arguments[0];
        // A box is a radius and one or two colours; a frame has its width in front of them. The
        // radius is therefore always the argument just before the first colour: index 0 for a box,
        // 1 for a frame. A radius of 0 gives square corners.
        first_color = layer.Recipe == "frame" ? 2 : 1;
        if (!ReadNumber(arguments[first_color - 1], 0, LARGEST_PLACE, number))
            return "expected a corner radius in pixels: " + arguments[first_color - 1];
    }
    else if (layer.Recipe == "burst")
    {
        // Two points already make four corners, which gives FillPolygon a shape to fill. The inner
        // per cent stays below 100 so that the inner corners lie nearer the centre than the tips.
        if (!ReadNumber(arguments[0], 2, 64, number))
            return "expected 2 to 64 points: " + arguments[0];
        if (!ReadNumber(arguments[1], 1, 99, number))
            return "expected the inner corners' per cent, 1 to 99: " + arguments[1];
        first_color = 2;
    }
    else if (layer.Recipe == "polygon")
    {
        std::vector<REAL32> corners;
        if (!ReadCorners(arguments, corners))
            return "polygon takes a colour and three corners or more, each X Y in pixels";
        // Only argument 0 is a colour here; the rest are coordinates, already checked above.
        last_color = 1;
    }
    else if (layer.Recipe == "head" || layer.Recipe == "picture")
        return IsTextureName(arguments[0]) ? "" : "expected a lower-case name: " + arguments[0];
    else if (layer.Recipe == "judoka")
    {
        if (!IsTextureName(arguments[0]))
            return "expected a lower-case name: " + arguments[0];
        // Relies on ReadLayer having set the placement before it calls this check.
        if (layer.ItIsPlaced)
            return "a judoka picture takes the whole texture, not a place in it";
        return arguments.size() == 1 || arguments[1] == "winning"
                   ? ""
                   : "expected winning or nothing: " + arguments[1];
    }
    else if (layer.Recipe == "text" || layer.Recipe == "caption")
    {
        // Argument 0 goes to the fonts' DrawText when the layer is drawn and is not checked here.
        // The words from argument 3 on are decoded now just to find errors, and the result is
        // dropped; DrawLayer decodes them again.
        if (!ReadPositive(arguments[1], number))
            return "expected a font size: " + arguments[1];
        if (!ReadColor(arguments[2], color))
            return "bad colour: " + arguments[2];
        std::u16string text;
        std::string error;
        return DecodeText(std::vector<std::string>(arguments.begin() + 3, arguments.end()), text, error)
                   ? ""
                   : error;
    }
    for (size_t index = first_color; index < last_color; ++index)
        if (!ReadColor(arguments[index], color))
            return "bad colour: " + arguments[index];
    return "";
}

// Reads the fields after the size of a line: an optional placement, the recipe and its
// arguments; "" when they are sound, else what is wrong.
std::string ReadLayer(const std::vector<std::string> &fields, DATA_TEXTURE_LAYER &layer)
{
    // Expects at least three fields, which the caller has checked. Fields 0 and 1 are the
    // texture's name and size, so without a placement the recipe is field 2.
    size_t recipe_index = 2;
    if (fields[2] == "at")
    {
        // With "at", fields 3 to 6 hold the rectangle and field 7 the recipe, hence at least 8
        // fields. In "sign 64x32 at 4 6 16 8 fill ff0000" the layer is 16 by 8 pixels at 4, 6 and
        // its only argument is ff0000. X and Y may be negative; width and height must be at least
        // 1.
        if (fields.size() < 8 || !ReadNumber(fields[3], -LARGEST_PLACE, LARGEST_PLACE, layer.X) ||
            !ReadNumber(fields[4], -LARGEST_PLACE, LARGEST_PLACE, layer.Y) ||
            !ReadNumber(fields[5], 1, LARGEST_PLACE, layer.Width) ||
            !ReadNumber(fields[6], 1, LARGEST_PLACE, layer.Height))
            return "expected at X Y WIDTH HEIGHT in pixels, then the recipe";
        layer.ItIsPlaced = true;
        recipe_index = 7;
    }
    layer.Recipe = fields[recipe_index];
    layer.Arguments.assign(fields.begin() + INT32(recipe_index) + 1, fields.end());
    return CheckArguments(layer);
}

DATA_TEXTURE_COLOR GetColor(const std::string &text)
{
    DATA_TEXTURE_COLOR color;
    // The result is not looked at, because colours were checked when the line was read. Text that
    // is no colour leaves the default value of the type.
    ReadColor(text, color);
    return color;
}

// The FNV-1 hash of the text.
UINT32 GetTextHash(const std::string &text)
{
    UINT32 hash = 2166136261u;
    for (const char character : text)
    {
        // The multiplication wraps around in 32 bits, as the hash intends. The cast through UINT8
        // keeps the result the same whether char is signed or not.
        hash *= 16777619u;
        hash ^= UINT32(UINT8(character));
    }
    return hash;
}

// A value from 0 to 1 for the lattice point, fixed by the seed.
REAL32 GetLatticeValue(UINT32 seed, INT32 x, INT32 y)
{
    // The casts to unsigned make the products wrap instead of overflowing. The same seed and point
    // give the same value on every run, so drawing a texture again yields the same pixels.
    UINT32 value = seed ^ (UINT32(x) * 73856093u) ^ (UINT32(y) * 19349663u);
    value ^= value >> 13;
    value *= 0x5bd1e995u;
    value ^= value >> 15;
    // Keeps the low 16 bits, so the result can be exactly 0 and exactly 1.
    return REAL32(value & 0xFFFF) / 65535.0f;
}

void DrawNoise(DATA_TEXTURE_CANVAS &canvas, const std::string &name, const DATA_TEXTURE_LAYER &layer)
{
    // The seed is the texture's name, so renaming a texture changes its noise, and two noise
    // layers of the same size in one texture have the same pattern.
    const UINT32 seed = GetTextHash(name);
    // The longer side is divided into about eight cells. A canvas of 256 by 128 has cells of 32
    // pixels, in 8 columns and 4 rows. The lower limits of 1 keep the divisions and remainders
    // below valid on very small canvases.
    const INT32 cell = std::max(1, std::max(canvas.GetWidth(), canvas.GetHeight()) / 8);
    const INT32 columns = std::max(1, canvas.GetWidth() / cell);
    const INT32 rows = std::max(1, canvas.GetHeight() / cell);
    const DATA_TEXTURE_COLOR first = GetColor(layer.Arguments[0]);
    const DATA_TEXTURE_COLOR second = GetColor(layer.Arguments[1]);
    for (INT32 y = 0; y < canvas.GetHeight(); ++y)
    {
        for (INT32 x = 0; x < canvas.GetWidth(); ++x)
        {
            const INT32 cell_x = x / cell;
            const INT32 cell_y = y / cell;
            // The pixel's place within its cell, from 0 up to but not including 1. It weights the
            // four lattice values around the cell, first along x on the upper and lower edge, then
            // between the two along y.
            const REAL32 fx = REAL32(x % cell) / REAL32(cell);
            const REAL32 fy = REAL32(y % cell) / REAL32(cell);
            // The lattice wraps, so the noise tiles.
            const auto value = [&](INT32 lx, INT32 ly)
            { return GetLatticeValue(seed, lx % columns, ly % rows); };
            const REAL32 top = value(cell_x, cell_y) * (1 - fx) + value(cell_x + 1, cell_y) * fx;
            const REAL32 bottom = value(cell_x, cell_y + 1) * (1 - fx) + value(cell_x + 1, cell_y + 1) * fx;
            // Fine grain per pixel, from -0.1 to 0.1, with its own seed so that it does not repeat
            // the lattice values. It can push the sum outside 0 to 1, hence the clamp on the next
            // line.
            const REAL32 grain = GetLatticeValue(seed + 1, x, y) * 0.2f - 0.1f;
            const REAL32 t = std::clamp(top * (1 - fy) + bottom * fy + grain, 0.0f, 1.0f);
            canvas.BlendPixel(x, y, MixTextureColors(first, second, t), 1.0f);
        }
    }
}

// The distance of the point from the segment.
REAL32 GetSegmentDistance(REAL32 x, REAL32 y, REAL32 x0, REAL32 y0, REAL32 x1, REAL32 y1)
{
    // Projects the point on the line and limits the place to the segment. For the point (7, 4) and
    // the segment from (0, 0) to (4, 0), t is 28 / 16, limited to 1, so the nearest point is the
    // end (4, 0) and the distance is 5.
    const REAL32 dx = x1 - x0;
    const REAL32 dy = y1 - y0;
    // This is the squared length, which is what the projection divides by. A segment of length
    // zero takes t = 0 and is measured as a point.
    const REAL32 length = dx * dx + dy * dy;
    const REAL32 t = length > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// A stick figure in a unit square (y down): head, trunk, arms raised, legs apart.
void DrawPortrait(DATA_TEXTURE_CANVAS &canvas, const DATA_TEXTURE_LAYER &layer)
{
    // Points are divided by the width and the height separately, so on a canvas that is not square
    // the figure is stretched to fill it.
    const REAL32 width = REAL32(canvas.GetWidth());
    const REAL32 height = REAL32(canvas.GetHeight());
    const REAL32 limbs[][4] = {{0.5f, 0.32f, 0.5f, 0.62f},
                               {0.5f, 0.4f, 0.25f, 0.25f},
                               {0.5f, 0.4f, 0.75f, 0.25f},
                               {0.5f, 0.62f, 0.3f, 0.92f},
                               {0.5f, 0.62f, 0.7f, 0.92f}};
    canvas.FillShape(
        GetColor(layer.Arguments[1]),
        [&](REAL32 x, REAL32 y)
        {
            for (const auto &limb : limbs)
                if (GetSegmentDistance(x / width, y / height, limb[0], limb[1], limb[2], limb[3]) < 0.05f)
                    return true;
            return false;
        });
    canvas.FillShape(GetColor(layer.Arguments[0]),
                     [&](REAL32 x, REAL32 y)
                     {
                         const REAL32 u = x / width;
                         const REAL32 v = y / height;
                         return std::hypot(u - 0.5f, v - 0.2f) < 0.12f ||
                                std::hypot(u - 0.25f, v - 0.25f) < 0.06f ||
                                std::hypot(u - 0.75f, v - 0.25f) < 0.06f;
                     });
}

// Tells whether the point (centred unit coordinates, -1 to 1, y down) is inside the shape.
bool IsInsideIcon(const std::string &shape, REAL32 u, REAL32 v)
{
    const REAL32 radius = std::hypot(u, v);
    if (shape == "disc")
        return radius < 0.8f;
    if (shape == "ring")
        return radius < 0.8f && radius > 0.55f;
    if (shape == "diamond")
        return std::fabs(u) + std::fabs(v) < 0.85f;
    // A disc of radius 0.7 without a second disc of radius 0.55 moved 0.25 to the right, so the
    // horns point right. On the middle row the filled part runs from u = -0.7 to -0.3.
    if (shape == "crescent")
        return radius < 0.7f && std::hypot(u - 0.25f, v) > 0.55f;
    // A five-pointed star: ten corners, outer and inner in turn, the first pointing up.
    bool it_is_inside = false;
    // Walks the edges, each from the previous corner to this one, and starts with corner 9 as the
    // one before corner 0 so that the outline is closed.
    for (INT32 corner = 0, previous = 9; corner < 10; previous = corner++)
    {
        const auto point = [](INT32 index, INT32 axis)
        {
            // Corners are 36 degrees apart, starting straight up because y grows downwards. Even
            // corners are the tips at 0.85, odd ones the notches at 0.35.
            const REAL32 angle = -PI / 2 + REAL32(index) * PI / 5;
            const REAL32 length = index % 2 == 0 ? 0.85f : 0.35f;
            return length * (axis == 0 ? std::cos(angle) : std::sin(angle));
        };
        const REAL32 x0 = point(corner, 0), y0 = point(corner, 1);
        const REAL32 x1 = point(previous, 0), y1 = point(previous, 1);
        // Counts the edges to the right of the point, and an odd number means inside. The
        // comparison of both ends skips level edges, so y1 - y0 is never zero in the division, and
        // a corner shared by two edges is not counted twice as the outline passes through it.
        if ((y0 > v) != (y1 > v) && u < (x1 - x0) * (v - y0) / (y1 - y0) + x0)
            it_is_inside = !it_is_inside;
    }
    return it_is_inside;
}

// Fills the polygon of the corners (X Y pairs, pixels) over the canvas by the even-odd rule.
void FillPolygon(DATA_TEXTURE_CANVAS &canvas, const DATA_TEXTURE_COLOR &color,
                 const std::vector<REAL32> &corners)
{
    // The list must hold at least one corner, as corners[1] is read right away and count - 1 is
    // used as an index. The argument checks promise three corners for a polygon and four for a
    // burst.
    const size_t count = corners.size() / 2;
    // The lowest and highest y are handed to FillSpans as the limits of the rows to fill.
    REAL32 top = corners[1], bottom = corners[1];
    for (size_t corner = 0; corner < count; ++corner)
    {
        top = std::min(top, corners[corner * 2 + 1]);
        bottom = std::max(bottom, corners[corner * 2 + 1]);
    }
    canvas.FillSpans([&](INT32) { return color; },
                     [&](REAL32 v, std::vector<REAL32> &crossings)
                     {
                         for (size_t corner = 0, previous = count - 1; corner < count; previous = corner++)
                         {
                             const REAL32 x0 = corners[corner * 2], y0 = corners[corner * 2 + 1];
                             const REAL32 x1 = corners[previous * 2], y1 = corners[previous * 2 + 1];
                             // For the triangle (0, 0), (8, 0), (0, 8) and the row v = 2, the
                             // level edge is skipped and the other two cross at 0 and 6, so the
                             // row is filled between them. A closed outline crosses a row an even
                             // number of times, so the crossings always form pairs.
                             if ((y0 > v) != (y1 > v))
                                 crossings.push_back((x1 - x0) * (v - y0) / (y1 - y0) + x0);
                         }
                         // Edges are visited in corner order, not from left to right. Without
                         // sorting, the pairs would not be the start and end of filled stretches.
                         std::sort(crossings.begin(), crossings.end());
                     },
                     top, bottom);
}

// Appends the span of the rounded box of the size and corner radius at the row's y, when it
// crosses the box.
void AppendRoundedBoxSpan(REAL32 v, REAL32 left, REAL32 top, REAL32 width, REAL32 height, REAL32 radius,
                          std::vector<REAL32> &spans)
{
    // Nothing is appended for a box without area, which is how a frame too thick for its canvas
    // loses its inner box. The top edge belongs to the box and the bottom edge does not.
    if (width <= 0.0f || height <= 0.0f || v < top || v >= top + height)
        return;
    // A radius beyond half the shorter side is cut to that half, which gives fully round ends
    // instead of corners that overlap.
    radius = std::min(radius, std::min(width, height) * 0.5f);
    // How far the row reaches into the upper or lower corner zone, 0 between them; dx is then the
    // inset on both sides. For a box 100 by 40 at the origin with radius 10, the row v = 2 has dy
    // = 8 and dx = 10 - 6 = 4, so its span is 4 to 96.
    const REAL32 dy = std::max({top + radius - v, v - (top + height - radius), 0.0f});
    const REAL32 dx = radius - std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
    spans.push_back(left + dx);
    spans.push_back(left + width - dx);
}

// Appends the span of the ellipse of the centre and radii at the row's y, when it crosses it.
void AppendEllipseSpan(REAL32 v, REAL32 centre_x, REAL32 centre_y, REAL32 radius_x, REAL32 radius_y,
                       std::vector<REAL32> &spans)
{
    // Both radii must be above zero, which FillEllipse makes sure of. With the centre (50, 50) and
    // radii 50 and 25, the row v = 65 has across = 0.6 and half = 50 * 0.8 = 40, so the span is 10
    // to 90. Rows outside the ellipse are limited to half = 0 and append nothing.
    const REAL32 across = (v - centre_y) / radius_y;
    const REAL32 half = radius_x * std::sqrt(std::max(1.0f - across * across, 0.0f));
    if (half <= 0.0f)
        return;
    spans.push_back(centre_x - half);
    spans.push_back(centre_x + half);
}

// Fills the ellipse of the centre and radii (pixels) over the canvas in the colour of each row,
// where the test, when given, also holds.
void FillEllipse(DATA_TEXTURE_CANVAS &canvas, const std::function<DATA_TEXTURE_COLOR(INT32)> &color_of_row,
                 REAL32 centre_x, REAL32 centre_y, REAL32 radius_x, REAL32 radius_y,
                 const std::function<bool(REAL32, REAL32)> &it_also_holds = nullptr)
{
    // Both ways of filling divide by the radii.
    if (radius_x <= 0.0f || radius_y <= 0.0f)
        return;
    // Without an extra test a row of an ellipse is a single span, so the span filler is enough. A
    // test can cut any form out of it, so then each point is asked. The test receives canvas
    // pixels, not coordinates relative to the ellipse.
    if (it_also_holds == nullptr)
    {
        canvas.FillSpans(
            color_of_row,
            [&](REAL32 v, std::vector<REAL32> &spans)
            { AppendEllipseSpan(v, centre_x, centre_y, radius_x, radius_y, spans); },
            centre_y - radius_y, centre_y + radius_y);
        return;
    }
    canvas.FillShape(
        color_of_row,
        [&](REAL32 x, REAL32 y)
        {
            const REAL32 u = (x - centre_x) / radius_x;
            const REAL32 v = (y - centre_y) / radius_y;
            return u * u + v * v < 1.0f && it_also_holds(x, y);
        },
        centre_x - radius_x, centre_y - radius_y, centre_x + radius_x, centre_y + radius_y);
}

// The corners of a star of the points about the canvas's centre, the first tip up.
std::vector<REAL32> GetBurstCorners(const DATA_TEXTURE_CANVAS &canvas, INT32 points, INT32 inner_percent)
{
    // One radius serves both directions, so the star keeps its form on a canvas that is not square
    // and touches only the nearer edges. On 100 by 60 with 50 per cent, tips lie 30 pixels from
    // the centre and notches 15, and the first tip is at (50, 0).
    const REAL32 radius = REAL32(std::min(canvas.GetWidth(), canvas.GetHeight())) * 0.5f;
    std::vector<REAL32> corners;
    for (INT32 corner = 0; corner < points * 2; ++corner)
    {
        // Tips and notches alternate, so there are two corners per point, PI / points apart.
        const REAL32 angle = -PI / 2 + REAL32(corner) * PI / REAL32(points);
        const REAL32 length = corner % 2 == 0 ? radius : radius * REAL32(inner_percent) / 100.0f;
        corners.push_back(REAL32(canvas.GetWidth()) * 0.5f + length * std::cos(angle));
        corners.push_back(REAL32(canvas.GetHeight()) * 0.5f + length * std::sin(angle));
    }
    return corners;
}

// Draws a layer of the recipes that give each pixel its colour (fill, gradient, stripes, rings,
// checker, radial); false for a layer of another recipe.
bool DrawPatternLayer(DATA_TEXTURE_CANVAS &canvas, const DATA_TEXTURE_LAYER &layer)
{
    const std::vector<std::string> &arguments = layer.Arguments;
    const INT32 width = canvas.GetWidth();
    const INT32 height = canvas.GetHeight();
    const auto each_pixel = [&](const auto &color_of)
    {
        for (INT32 y = 0; y < height; ++y)
            for (INT32 x = 0; x < width; ++x)
                canvas.BlendPixel(x, y, color_of(x, y), 1.0f);
    };
    // The colours of the arguments, read once; an argument that is no colour gives black.
    std::vector<DATA_TEXTURE_COLOR> colors;
    // The colours keep the index of their argument, which is why the branches below skip the
    // leading places, as with colors[1] for a gradient. The black entries of words and numbers are
    // not drawn.
    for (const std::string &argument : arguments)
        colors.push_back(GetColor(argument));
    if (layer.Recipe != "fill" && layer.Recipe != "gradient" && layer.Recipe != "stripes" &&
        layer.Recipe != "rings" && layer.Recipe != "checker" && layer.Recipe != "radial")
        return false;
    if (layer.Recipe == "fill")
        each_pixel([&](INT32, INT32) { return colors[0]; });
    else if (layer.Recipe == "gradient")
    {
        const bool it_is_horizontal = arguments[0] == "horizontal";
        // Divides by the side less one, so the first pixel has exactly the first colour and the
        // last exactly the second: over 5 pixels the shares are 0, 0.25, 0.5, 0.75 and 1. The
        // lower limit of 1 avoids dividing by zero on a side of one pixel.
        const INT32 steps = std::max(1, (it_is_horizontal ? width : height) - 1);
        each_pixel(
            [&](INT32 x, INT32 y) {
                return MixTextureColors(colors[1], colors[2],
                                        REAL32(it_is_horizontal ? x : y) / REAL32(steps));
            });
    }
    else if (layer.Recipe == "stripes")
    {
        const bool it_is_horizontal = arguments[0] == "horizontal";
        const INT32 count = std::stoi(arguments[1]);
        const INT32 color_count = INT32(arguments.size()) - 2;
        // "horizontal" means bands that lie flat, so their colour changes with y. In a gradient
        // the same word means a change along x.
        const INT32 across = it_is_horizontal ? height : width;
        each_pixel(
            [&](INT32 x, INT32 y)
            {
                // Multiplying before dividing spreads the bands evenly even when the side is no
                // multiple of their count. With 8 bands on a height of 64, y = 20 falls in band 2,
                // which takes the first colour again when there are two. The product stays far
                // inside 32 bits at the largest sizes allowed.
                const INT32 band = (it_is_horizontal ? y : x) * count / across;
                return colors[size_t(2 + band % color_count)];
            });
    }
    else if (layer.Recipe == "rings")
    {
        const REAL32 ring = REAL32(std::stoi(arguments[0]));
        each_pixel(
            [&](INT32 x, INT32 y)
            {
                // Measured from the pixel's middle to the canvas's middle. With rings 8 pixels
                // wide, a radius of 20 is in ring 2 and has the first colour, as the innermost
                // ring does.
                const REAL32 radius =
                    std::hypot(REAL32(x) + 0.5f - width * 0.5f, REAL32(y) + 0.5f - height * 0.5f);
                return colors[size_t(1 + INT32(radius / ring) % 2)];
            });
    }
    else if (layer.Recipe == "checker")
    {
        const INT32 cell = std::stoi(arguments[0]);
        // The cell at the top left has the first colour. With cells of 8 pixels, the pixel (10, 3)
        // is in cell (1, 0), whose sum is odd, so it has the second.
        each_pixel([&](INT32 x, INT32 y) { return colors[size_t(1 + (x / cell + y / cell) % 2)]; });
    }
    else if (layer.Recipe == "radial")
        each_pixel(
            [&](INT32 x, INT32 y)
            {
                // Both coordinates run from -1 to 1 across their own side, so the circles become
                // ellipses on a canvas that is not square. The corners lie farther than 1 from the
                // centre and are limited to the second colour.
                const REAL32 u = (REAL32(x) + 0.5f) / REAL32(width) * 2.0f - 1.0f;
                const REAL32 v = (REAL32(y) + 0.5f) / REAL32(height) * 2.0f - 1.0f;
                return MixTextureColors(colors[0], colors[1], std::min(std::hypot(u, v), 1.0f));
            });
    return true;
}

// Draws an "icon" layer in the centred square of the shorter side.
void DrawIconLayer(DATA_TEXTURE_CANVAS &canvas, const DATA_TEXTURE_LAYER &layer)
{
    const std::vector<std::string> &arguments = layer.Arguments;
    const INT32 width = canvas.GetWidth();
    const INT32 height = canvas.GetHeight();
    // Both directions are divided by the same length, so the icon is not stretched. On 128 by 64
    // the unit is 32 pixels, and a disc has a radius of 0.8 * 32 = 25.6 pixels.
    const REAL32 half = REAL32(std::min(width, height)) * 0.5f;
    canvas.FillShape(GetColor(arguments[1]),
                     [&](REAL32 x, REAL32 y)
                     {
                         return IsInsideIcon(arguments[0], (x - REAL32(width) * 0.5f) / half,
                                             (y - REAL32(height) * 0.5f) / half);
                     });
}

// Draws an "ellipse", "box" or "frame" layer.
void DrawRoundedLayer(DATA_TEXTURE_CANVAS &canvas, const DATA_TEXTURE_LAYER &layer)
{
    const std::vector<std::string> &arguments = layer.Arguments;
    const INT32 width = canvas.GetWidth();
    const INT32 height = canvas.GetHeight();
    // The colour runs from the first colour at the top to the last at the bottom.
    const size_t first_color = layer.Recipe == "ellipse" ? 0 : layer.Recipe == "box" ? 1 : 2;
    // With a single colour given, the last argument is also the first colour, and mixing the two
    // leaves every row the same.
    const DATA_TEXTURE_COLOR top = GetColor(arguments[first_color]);
    const DATA_TEXTURE_COLOR bottom = GetColor(arguments.back());
    const auto color_of_row = [&](INT32 y)
    { return MixTextureColors(top, bottom, REAL32(y) / REAL32(std::max(height - 1, 1))); };
    const REAL32 w = REAL32(width);
    const REAL32 h = REAL32(height);
    if (layer.Recipe == "ellipse")
        FillEllipse(canvas, color_of_row, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f);
    else
    {
        const REAL32 radius = REAL32(std::stoi(arguments[first_color - 1]));
        // A band of 0 marks a plain box and leaves the inner outline out.
        const REAL32 band = layer.Recipe == "frame" ? REAL32(std::stoi(arguments[0])) : 0.0f;
        canvas.FillSpans(
            color_of_row,
            [&](REAL32 v, std::vector<REAL32> &spans)
            {
                AppendRoundedBoxSpan(v, 0.0f, 0.0f, w, h, radius, spans);
                std::vector<REAL32> inner;
                // The inner radius is smaller by the band, so the rim is equally thick around the
                // corners, and it does not go below 0. Rows through the upper or lower rim miss
                // the inner box and stay filled from side to side.
                if (band > 0.0f)
                    AppendRoundedBoxSpan(v, band, band, w - 2 * band, h - 2 * band,
                                         std::max(radius - band, 0.0f), inner);
                // A frame's row runs from the outer box to the inner one and on from there.
                if (!spans.empty() && !inner.empty())
                    spans.insert(spans.begin() + 1, inner.begin(), inner.end());
            },
            0.0f, h);
    }
}

// Draws a layer of the recipes that need nothing but their arguments.
void DrawShapeLayer(DATA_TEXTURE_CANVAS &canvas, const std::string &name, const DATA_TEXTURE_LAYER &layer)
{
    const std::vector<std::string> &arguments = layer.Arguments;
    // The pattern recipes are tried first, and the call tells by its result whether it drew. The
    // name is passed along only as the seed of the noise.
    if (DrawPatternLayer(canvas, layer))
        return;
    if (layer.Recipe == "noise")
        DrawNoise(canvas, name, layer);
    else if (layer.Recipe == "portrait")
        DrawPortrait(canvas, layer);
    else if (layer.Recipe == "icon")
        DrawIconLayer(canvas, layer);
    else if (layer.Recipe == "ellipse" || layer.Recipe == "box" || layer.Recipe == "frame")
        DrawRoundedLayer(canvas, layer);
    else if (layer.Recipe == "polygon")
    {
        std::vector<REAL32> corners;
        // Cannot fail at this point, since the same arguments were read when the line was checked.
        ReadCorners(arguments, corners);
        FillPolygon(canvas, GetColor(arguments[0]), corners);
    }
    else if (layer.Recipe == "burst")
        FillPolygon(canvas, GetColor(arguments[2]),
                    GetBurstCorners(canvas, std::stoi(arguments[0]), std::stoi(arguments[1])));
}

// The colour with its red, green and blue scaled by the factor.
DATA_TEXTURE_COLOR GetShade(const DATA_TEXTURE_COLOR &color, REAL32 factor)
{
    // Rounds to the nearest value and stays within a byte: 242 at a factor of 0.9 is 217.8 and
    // becomes 218. Transparency is left alone.
    const auto scale = [&](UINT8 channel)
    { return UINT8(std::lround(std::clamp(REAL32(channel) * factor, 0.0f, 255.0f))); };
    return {scale(color.Red), scale(color.Green), scale(color.Blue), color.Alpha};
}

// The same colour, opaque.
DATA_TEXTURE_COLOR GetOpaque(DATA_TEXTURE_COLOR color)
{
    color.Alpha = 255;
    return color;
}
} // namespace

bool DATA_TEXTURE_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                             const std::vector<DATA_MODEL_HEAD> &heads,
                             const std::vector<std::string> &judoka_keys)
{
    // The list is emptied first, so a second call replaces the earlier textures. The heads must be
    // stored before the lines are read, because FindHead searches the stored ones.
    Textures.clear();
    Heads = heads;
    JudokaKeys = judoka_keys;
    // The report may already hold errors of other sources, so success is judged by growth from
    // this count and not by its being zero.
    const INT32 error_count = report.GetErrorCount();
    std::vector<std::string> lines;
    // A source that does not exist is no error: it leaves no lines and so no textures. One that
    // exists but cannot be read ends the call.
    if (data_folder.HasFile(FILE_PATH) && !data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    // Holds positions in Textures, not pointers, since adding a texture may move the others in
    // memory.
    std::map<std::string, size_t> indices;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        // A bad line is reported and skipped, so one run tells of the errors on all lines. The
        // count of three also covers the fields ReadLayer reads without asking.
        if (fields.size() < 3)
        {
            report.AddSourceError(FILE_PATH, line,
                                  "expected a name, a size WIDTHxHEIGHT, a recipe and its arguments");
            continue;
        }
        DATA_TEXTURE_RECIPE texture;
        texture.Name = fields[0];
        if (!IsTextureName(texture.Name) && !IsLanguagePictureName(texture.Name))
        {
            report.AddSourceError(FILE_PATH, line,
                                  "a texture name holds lower-case letters, digits and '_': " + texture.Name);
            continue;
        }
        if (!ReadSize(fields[1], texture.Width, texture.Height))
        {
            report.AddSourceError(FILE_PATH, line,
                                  "expected WIDTHxHEIGHT, each from 1 to 1024: " + fields[1]);
            continue;
        }
        DATA_TEXTURE_LAYER layer;
        layer.Line = line;
        std::string error = ReadLayer(fields, layer);
        // Names of heads and judoka are compared here, where the lists are at hand. Each test runs
        // only while there is no error yet, so a line is reported once.
        if (error.empty() && layer.Recipe == "head" && FindHead(layer.Arguments[0]) == nullptr)
            error = "no head of " + std::string(DATA_MODEL_LIST::HEAD_FILE_PATH) + ": " + layer.Arguments[0];
        if (error.empty() && layer.Recipe == "judoka" &&
            std::find(JudokaKeys.begin(), JudokaKeys.end(), layer.Arguments[0]) == JudokaKeys.end())
            error = "no judoka profile of " + std::string(DATA_JUDOKA_LIST::JUDOKA_FILE_PATH) + ": " +
                    layer.Arguments[0];
        if (!error.empty())
        {
            report.AddSourceError(FILE_PATH, line, error);
            continue;
        }
        const auto found = indices.find(texture.Name);
        // The first accepted line of a name creates the texture and fixes its size and its place
        // in the order. Later lines add a layer on top of the earlier ones.
        if (found == indices.end())
        {
            indices.emplace(texture.Name, Textures.size());
            texture.Layers.push_back(layer);
            Textures.push_back(texture);
            continue;
        }
        DATA_TEXTURE_RECIPE &earlier = Textures[found->second];
        // Refuses the mixture both ways round: any line after a judoka layer, and a judoka layer
        // after any other. IsJudokaPicture depends on this, as it looks at the first layer alone.
        if (IsJudokaPicture(earlier) || layer.Recipe == "judoka")
            report.AddSourceError(FILE_PATH, line,
                                  "a judoka picture is its texture's only layer: " + texture.Name +
                                      " begins at line " + std::to_string(earlier.Layers.front().Line));
        else if (earlier.Width != texture.Width || earlier.Height != texture.Height)
            report.AddSourceError(FILE_PATH, line,
                                  "a layer repeats the texture's size " + std::to_string(earlier.Width) +
                                      "x" + std::to_string(earlier.Height) + ": " + fields[1]);
        else
            earlier.Layers.push_back(layer);
    }
    // Runs after all lines, as each source is looked up among the finished textures. Errors added
    // by either of these two calls also make the result false.
    CheckSources(report);
    CodeTextures.Read(report, data_folder, heads);
    return report.GetErrorCount() == error_count;
}

void DATA_TEXTURE_LIST::CheckSources(DATA_REPORT &report) const
{
    // Textures come in the order of their first lines.
    const auto is_earlier = [&](const std::string &name, size_t texture_index)
    {
        // Searches only the textures before the one being checked, so none can draw from itself or
        // from a later one. This is what makes the recursion of Draw through its sources come to
        // an end. A texture's place is that of its first line, even for layers added further down.
        for (size_t index = 0; index < texture_index; ++index)
            if (Textures[index].Name == name)
                return true;
        return false;
    };
    for (size_t index = 0; index < Textures.size(); ++index)
    {
        for (const DATA_TEXTURE_LAYER &layer : Textures[index].Layers)
        {
            // The names of the textures this layer reads while it is drawn: one for "picture", the
            // skin and hair textures for "head", and none otherwise.
            std::vector<std::string> sources;
            if (layer.Recipe == "picture")
                sources.push_back(layer.Arguments[0]);
            else if (const DATA_MODEL_HEAD *head =
                         layer.Recipe == "head" ? FindHead(layer.Arguments[0]) : nullptr)
                sources = {head->SkinTexture, head->HairTexture};
            for (const std::string &source : sources)
                if (const DATA_TEXTURE_RECIPE *drawn = FindTexture(source);
                    drawn != nullptr && IsJudokaPicture(*drawn))
                    report.AddSourceError(
                        FILE_PATH, layer.Line,
                        layer.Recipe + " " + layer.Arguments[0] + " draws from " + source +
                            ", a judoka picture, which the engine draws after the textures");
                else if (!is_earlier(source, index))
                    report.AddSourceError(FILE_PATH, layer.Line,
                                          layer.Recipe + " " + layer.Arguments[0] + " draws from " + source +
                                              ", which is no texture of an earlier line");
        }
    }
}

const DATA_TEXTURE_RECIPE *DATA_TEXTURE_LIST::FindTexture(const std::string &name) const
{
    // The result points into Textures and holds only until that list changes; both Read and
    // MakeLanguagePictures replace its contents. A name not in the list gives null.
    for (const DATA_TEXTURE_RECIPE &texture : Textures)
        if (texture.Name == name)
            return &texture;
    return nullptr;
}

const DATA_MODEL_HEAD *DATA_TEXTURE_LIST::FindHead(const std::string &first_name) const
{
    // Gives the first head of the name, or null. The pointer is good until the next Read replaces
    // the heads.
    for (const DATA_MODEL_HEAD &head : Heads)
        if (head.FirstName == first_name)
            return &head;
    return nullptr;
}

bool DATA_TEXTURE_LIST::GetMeanColor(DATA_REPORT &report, const std::string &name,
                                     const DATA_FONT_LIST &fonts, DATA_TEXTURE_COLOR &color) const
{
    // The size is only a start value, since Draw gives the canvas the texture's own. The name must
    // be known, as the lookup is dereferenced without a test; CheckSources has verified the names
    // that heads use.
    DATA_TEXTURE_CANVAS canvas(1, 1);
    if (!Draw(report, *FindTexture(name), fonts, canvas))
        return false;
    // Made opaque so that transparent parts of the source do not make the head see-through.
    color = GetOpaque(canvas.GetMeanColor());
    return true;
}

bool DATA_TEXTURE_LIST::DrawHead(DATA_REPORT &report, const std::string &head_name,
                                 const DATA_FONT_LIST &fonts, DATA_TEXTURE_CANVAS &canvas) const
{
    // Paints from back to front, each part covering those before it: shoulders, long hair, neck,
    // ears, face, beard, hair and features. Reordering the calls changes what hides what. The head
    // must exist, which Read has checked.
    const DATA_MODEL_HEAD &head = *FindHead(head_name);
    DATA_TEXTURE_COLOR skin;
    DATA_TEXTURE_COLOR hair;
    // Both colours are found before anything is painted, so on failure the canvas is untouched.
    if (!GetMeanColor(report, head.SkinTexture, fonts, skin) ||
        !GetMeanColor(report, head.HairTexture, fonts, hair))
        return false;
    // Unit coordinates of the canvas, y down.
    const REAL32 width = REAL32(canvas.GetWidth());
    const REAL32 height = REAL32(canvas.GetHeight());
    const auto ellipse = [&](const DATA_TEXTURE_COLOR &color, REAL32 u, REAL32 v, REAL32 radius_u,
                             REAL32 radius_v,
                             const std::function<bool(REAL32, REAL32)> &it_also_holds = nullptr)
    {
        // Scales the unit coordinates to pixels. A given test is wrapped so that it too receives
        // unit coordinates. Without one an empty function is passed on, because a wrapper would
        // never compare equal to null and FillEllipse would then ask point by point.
        FillEllipse(
            canvas, [&](INT32) { return color; }, u * width, v * height, radius_u * width, radius_v * height,
            it_also_holds == nullptr ? std::function<bool(REAL32, REAL32)>()
                                     : [&](REAL32 x, REAL32 y)
                { return it_also_holds(x / width, y / height); });
    };
    const auto band =
        [&](const DATA_TEXTURE_COLOR &color, REAL32 u0, REAL32 v0, REAL32 u1, REAL32 v1, REAL32 half)
    {
        // A thick line with round ends. The last four values bound the area by the segment's ends,
        // widened by half the thickness.
        canvas.FillShape(
            color,
            [&](REAL32 x, REAL32 y)
            { return GetSegmentDistance(x / width, y / height, u0, v0, u1, v1) < half; },
            (std::min(u0, u1) - half) * width, (std::min(v0, v1) - half) * height,
            (std::max(u0, u1) + half) * width, (std::max(v0, v1) + half) * height);
    };
    const DATA_TEXTURE_COLOR cloth = {242, 240, 234, 255};
    const DATA_TEXTURE_COLOR outline = {40, 34, 30, 255};
    // Only "long" and "bald" change the drawing. Any other style gets the cap of hair alone, and
    // long hair gets the cap as well.
    const bool it_has_long_hair = head.HairStyle == "long";
    const bool it_is_bald = head.HairStyle == "bald";
    const REAL32 ear_u = head.Ears == "large" ? 0.05f : 0.036f;
    const REAL32 ear_v = head.Ears == "large" ? 0.085f : 0.062f;

    // The shoulders in the judogi, its neck opening and lapels.
    ellipse(outline, 0.5f, 1.08f, 0.475f, 0.375f);
    ellipse(cloth, 0.5f, 1.08f, 0.46f, 0.36f);
    FillPolygon(canvas, GetShade(skin, 0.9f),
                {0.41f * width, 0.70f * height, 0.59f * width, 0.70f * height, 0.5f * width, 0.86f * height});
    band(GetShade(cloth, 0.86f), 0.40f, 0.71f, 0.53f, 0.97f, 0.028f);
    band(GetShade(cloth, 0.86f), 0.60f, 0.71f, 0.47f, 0.97f, 0.028f);
    // Long hair falls behind the head.
    if (it_has_long_hair)
        ellipse(hair, 0.5f, 0.47f, 0.235f, 0.29f, [](REAL32, REAL32 v) { return v < 0.7f; });
    // The neck, the ears and the face.
    FillPolygon(canvas, GetShade(skin, 0.85f),
                {0.43f * width, 0.55f * height, 0.57f * width, 0.55f * height, 0.58f * width, 0.76f * height,
                 0.42f * width, 0.76f * height});
    for (const REAL32 side : {-1.0f, 1.0f})
    {
        ellipse(outline, 0.5f + side * 0.178f, 0.45f, ear_u + 0.01f, ear_v + 0.01f);
        ellipse(GetShade(skin, 0.92f), 0.5f + side * 0.178f, 0.45f, ear_u, ear_v);
    }
    ellipse(outline, 0.5f, 0.43f, 0.187f, 0.237f);
    ellipse(skin, 0.5f, 0.43f, 0.175f, 0.225f);
    // A full beard covers the face below the nose but the mouth.
    if (head.Beard == "full")
        ellipse(hair, 0.5f, 0.43f, 0.178f, 0.228f,
                [](REAL32 u, REAL32 v)
                {
                    // The beard's edge is at v = 0.51 in the middle and rises towards the ears: at
                    // u = 0.4 it is 0.48. The ellipse left out is a little larger than the mouth
                    // drawn later, so some skin shows around the lips.
                    const REAL32 mouth_u = (u - 0.5f) / 0.052f;
                    const REAL32 mouth_v = (v - 0.548f) / 0.018f;
                    return v > 0.51f - 0.3f * std::fabs(u - 0.5f) &&
                           mouth_u * mouth_u + mouth_v * mouth_v > 1.0f;
                });
    // The hair on top: a cap, or only the sides of a bald head.
    if (it_is_bald)
        ellipse(hair, 0.5f, 0.43f, 0.182f, 0.232f,
                [](REAL32 u, REAL32 v) { return v > 0.34f && v < 0.44f && std::fabs(u - 0.5f) > 0.15f; });
    else
        ellipse(hair, 0.5f, 0.40f, 0.195f, 0.24f,
                [](REAL32 u, REAL32 v) { return v < 0.3f + 0.06f * std::fabs(u - 0.5f) / 0.2f; });
    // The eyes, brows, nose and mouth.
    for (const REAL32 side : {-1.0f, 1.0f})
    {
        // The white goes first and the smaller dark pupil on top of it. The brow is the hair
        // colour darkened, its ends mirrored by the sign of the side.
        ellipse({250, 250, 246, 255}, 0.5f + side * 0.068f, 0.425f, 0.034f, 0.022f);
        ellipse({46, 34, 28, 255}, 0.5f + side * 0.068f, 0.425f, 0.017f, 0.019f);
        band(GetShade(hair, 0.7f), 0.5f + side * 0.035f, 0.381f, 0.5f + side * 0.105f, 0.376f, 0.011f);
    }
    ellipse(GetShade(skin, 0.8f), 0.5f, 0.49f, 0.02f, 0.032f);
    ellipse({150, 64, 56, 255}, 0.5f, 0.548f, 0.045f, 0.011f);
    return true;
}

bool DATA_TEXTURE_LIST::DrawLayer(DATA_REPORT &report, const std::string &name,
                                  const DATA_TEXTURE_LAYER &layer, const DATA_FONT_LIST &fonts,
                                  DATA_TEXTURE_CANVAS &canvas) const
{
    // The canvas is either the whole texture or the separate canvas of a placed layer, so each
    // recipe simply fills what it is given.
    if (layer.Recipe == "head")
        return DrawHead(report, layer.Arguments[0], fonts, canvas);
    if (layer.Recipe == "picture")
    {
        DATA_TEXTURE_CANVAS picture(1, 1);
        // Calls back into Draw, which gives the picture its own size. Since CheckSources allows
        // only earlier textures as sources, the lookup finds one and the recursion ends.
        if (!Draw(report, *FindTexture(layer.Arguments[0]), fonts, picture))
            return false;
        // Halving by 2 x 2 means keeps a picture drawn at twice the size as sharp as its mipmap.
        while (picture.GetWidth() == canvas.GetWidth() * 2 && picture.GetHeight() == canvas.GetHeight() * 2)
            picture = picture.GetHalf();
        // A source of exactly double size has been halved to fit and is drawn as it is. Other
        // sizes are scaled, for example 256 by 256 onto 64 by 64, which is four times the size and
        // so never enters the loop above.
        canvas.DrawCanvas(picture.GetWidth() == canvas.GetWidth() && picture.GetHeight() == canvas.GetHeight()
                              ? picture
                              : picture.GetScaled(canvas.GetWidth(), canvas.GetHeight()),
                          0, 0);
        return true;
    }
    if (layer.Recipe != "text" && layer.Recipe != "caption")
    {
        DrawShapeLayer(canvas, name, layer);
        return true;
    }
    std::u16string text = layer.Text;
    std::string error;
    // Text made by MakeLanguagePictures is used as stored; otherwise the words from argument 3 on
    // are decoded. If the decoding fails, the drawing is not tried and its error is the one
    // reported.
    if ((!layer.ItHasText &&
         !DecodeText(std::vector<std::string>(layer.Arguments.begin() + 3, layer.Arguments.end()), text,
                     error)) ||
        !fonts.DrawText(canvas, layer.Arguments[0], std::stoi(layer.Arguments[1]),
                        GetColor(layer.Arguments[2]), text, error, layer.Recipe == "caption",
                        layer.ItHasText))
    {
        // Several language pictures come from one source line, so for them the picture's name is
        // put in front to tell which language failed.
        report.AddSourceError(FILE_PATH, layer.Line, layer.ItHasText ? name + ": " + error : error);
        return false;
    }
    return true;
}

bool DATA_TEXTURE_LIST::IsJudokaPicture(const DATA_TEXTURE_RECIPE &recipe)
{
    // The first layer is enough, because Read lets no other layer share a texture with a judoka
    // layer.
    return !recipe.Layers.empty() && recipe.Layers.front().Recipe == "judoka";
}

std::vector<std::string> DATA_TEXTURE_LIST::GetJudokaPictureFileNames() const
{
    // Names the pictures that WriteFiles leaves out, with the same ending it gives to its own.
    std::vector<std::string> names;
    for (const DATA_TEXTURE_RECIPE &recipe : Textures)
        if (IsJudokaPicture(recipe))
            names.push_back(recipe.Name + ".dds");
    return names;
}

bool DATA_TEXTURE_LIST::Draw(DATA_REPORT &report, const DATA_TEXTURE_RECIPE &recipe,
                             const DATA_FONT_LIST &fonts, DATA_TEXTURE_CANVAS &canvas) const
{
    // Whatever the caller's canvas held is replaced, its size included.
    canvas = DATA_TEXTURE_CANVAS(recipe.Width, recipe.Height);
    // Reported as an error instead of being skipped, so callers that go through a list must leave
    // these out themselves, as WriteFiles does.
    if (IsJudokaPicture(recipe))
    {
        report.AddSourceError(FILE_PATH, recipe.Layers.front().Line,
                              recipe.Name + " is a judoka picture, which only the engine draws");
        return false;
    }
    // Every layer is drawn, so that each text too wide is told.
    bool it_is_drawn = true;
    for (const DATA_TEXTURE_LAYER &layer : recipe.Layers)
    {
        if (!layer.ItIsPlaced)
        {
            // The call stands on the left so that it runs even after an earlier failure. With the
            // operands swapped, the layers after the first failed one would not be drawn or
            // checked.
            it_is_drawn = DrawLayer(report, recipe.Name, layer, fonts, canvas) && it_is_drawn;
            continue;
        }
        // A placed layer is drawn on a canvas of its own rectangle, so its gradients, rings and
        // text are laid out within that and not within the texture. It is put in place only when
        // it succeeded.
        DATA_TEXTURE_CANVAS part(layer.Width, layer.Height);
        if (DrawLayer(report, recipe.Name, layer, fonts, part))
            canvas.DrawCanvas(part, layer.X, layer.Y);
        else
            it_is_drawn = false;
    }
    return it_is_drawn;
}

bool DATA_TEXTURE_LIST::WriteFiles(DATA_REPORT &report, const DATA_FONT_LIST &fonts,
                                   DATA_GENERATED_FILE_TABLE &generated) const
{
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_TEXTURE_RECIPE &recipe : Textures)
    {
        DATA_TEXTURE_CANVAS canvas(1, 1);
        // A name still ending in "_*" means MakeLanguagePictures has not run, so it is an error.
        // Judoka pictures are passed over silently. A texture that fails to draw gets no entry,
        // while the others are still made.
        if (IsLanguagePictureName(recipe.Name))
            report.AddSourceError(FILE_PATH, recipe.Layers.front().Line,
                                  "the language picture " + recipe.Name + " was not made in each language");
        else if (!IsJudokaPicture(recipe) && Draw(report, recipe, fonts, canvas))
            generated[recipe.Name + ".dds"] = canvas.GetDdsBytes();
    }
    return report.GetErrorCount() == error_count;
}

bool DATA_TEXTURE_LIST::CheckControlPictureTexts(DATA_REPORT &report,
                                                 const std::vector<std::u16string> &key_captions) const
{
    // The letters of the Latin-1 range. U+00D7 and U+00F7 are the multiplication and division
    // signs that lie among them. Digits, punctuation and codes above U+00FF do not count as
    // letters.
    const auto is_letter = [](char16_t character)
    {
        return (character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z') ||
               character == u'\u00AA' || character == u'\u00B5' || character == u'\u00BA' ||
               (character >= u'\u00C0' && character <= u'\u00FF' && character != u'\u00D7' &&
                character != u'\u00F7');
    };
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_TEXTURE_RECIPE &recipe : Textures)
    {
        // rfind from position 0 finds the prefix only at the very start, so this keeps the
        // textures whose name begins with one of the prefixes.
        if (std::none_of(std::begin(CONTROL_PICTURE_PREFIXES), std::end(CONTROL_PICTURE_PREFIXES),
                         [&](const char *prefix) { return recipe.Name.rfind(prefix, 0) == 0; }))
            continue;
        // This must run before MakeLanguagePictures, which replaces the '*' with a language's
        // name; afterwards the pictures it made would be reported here.
        if (!IsLanguagePictureName(recipe.Name))
        {
            report.AddSourceError(FILE_PATH, recipe.Layers.front().Line,
                                  "the control picture " + recipe.Name +
                                      " is drawn for each language: its name ends in _*");
            continue;
        }
        for (const DATA_TEXTURE_LAYER &layer : recipe.Layers)
        {
            if ((layer.Recipe != "text" && layer.Recipe != "caption") || layer.Arguments.size() < 4)
                continue;
            std::vector<std::string> words;
            // Leaves out the words that are replaced for each language: those beginning with '@'
            // or with the key prefix. A lone "@" has nothing after it and stays as plain text.
            for (auto word = layer.Arguments.begin() + 3; word != layer.Arguments.end(); ++word)
                if (word->size() < 2 || ((*word)[0] != '@' && word->rfind(KEY_PREFIX, 0) != 0))
                    words.push_back(*word);
            if (words.empty())
                continue;
            std::u16string text;
            std::string error;
            // The remaining words are compared with the captions as one text, so a caption of two
            // words passes although each word alone holds letters. Text that cannot be decoded was
            // already refused by Read.
            if (!DecodeText(words, text, error) ||
                std::find(key_captions.begin(), key_captions.end(), text) != key_captions.end())
                continue;
            for (const std::string &word : words)
            {
                std::u16string characters;
                // Decoded first, so U+0041 counts as the letter A, just as it would be shown. One
                // word is enough to report the layer, and the search then stops.
                if (DecodeText({word}, characters, error) &&
                    std::any_of(characters.begin(), characters.end(), is_letter))
                {
                    report.AddSourceError(FILE_PATH, layer.Line,
                                          "the control picture " + recipe.Name + " shows the word \"" + word +
                                              "\", which not every language reads: @WORD of " +
                                              WORD_FILE_PATH + ", " + KEY_PREFIX +
                                              "KEY, key caps and glyphs only");
                    break;
                }
            }
        }
    }
    return report.GetErrorCount() == error_count;
}

bool DATA_TEXTURE_LIST::IsLanguagePictureName(const std::string &name)
{
    // "menu_*" passes because "menu" is a valid name. "_*" alone is too short, and a '*' anywhere
    // else fails the name test.
    return name.size() > 2 && name.compare(name.size() - 2, 2, "_*") == 0 &&
           IsTextureName(name.substr(0, name.size() - 2));
}

namespace
{
// The words of the language pictures: per word, its text in each language.
using PICTURE_WORDS = std::map<std::string, std::vector<std::u16string>>;

// Splits the line at its tabs, dropping carriage returns.
std::vector<std::string> SplitWordLine(const std::string &line)
{
    // Begins with one cell, and each tab opens another, so empty cells are kept: "a", two tabs and
    // "b" give three cells. The columns therefore keep their language, and blanks inside a text
    // survive.
    std::vector<std::string> cells(1);
    for (const char character : line)
        if (character == '\t')
            cells.emplace_back();
        else if (character != '\r')
            cells.back().push_back(character);
    return cells;
}

// Reads the word file; false with the errors reported.
bool ReadPictureWords(DATA_REPORT &report, const DATA_FOLDER &data_folder, PICTURE_WORDS &words)
{
    const char *const path = DATA_TEXTURE_LIST::WORD_FILE_PATH;
    std::vector<std::string> lines;
    if (!data_folder.HasFile(path))
    {
        report.AddSourceError(path, 0, "the language pictures' words are missing");
        return false;
    }
    if (!data_folder.ReadLines(report, path, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    bool it_has_header = false;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        if (lines[index].empty() || lines[index][0] == '#')
            continue;
        const std::vector<std::string> cells = SplitWordLine(lines[index]);
        // The first line that is neither empty nor a '#' comment is the header. It counts as read
        // even when it is wrong, so the error comes once and the following lines are still checked
        // as words. Its languages must stand in the order of LANGUAGE_NAMES, since texts are later
        // found by position.
        if (!it_has_header)
        {
            std::vector<std::string> header = {"word"};
            header.insert(header.end(), std::begin(DATA_LABEL_TABLE::LANGUAGE_NAMES),
                          std::end(DATA_LABEL_TABLE::LANGUAGE_NAMES));
            if (cells != header)
                report.AddSourceError(path, line,
                                      "expected the header: word and the six languages, tab-separated");
            it_has_header = true;
            continue;
        }
        if (cells.size() != size_t(DATA_LABEL_TABLE::LANGUAGE_COUNT + 1) || cells[0].empty())
        {
            report.AddSourceError(path, line, "expected a word and its text in each of the six languages");
            continue;
        }
        std::vector<std::u16string> texts;
        for (size_t column = 1; column < cells.size(); ++column)
        {
            std::u16string text;
            std::string error;
            // An empty cell stops before the decoding, so the error text stays empty and the
            // message can tell the two cases apart.
            if (cells[column].empty() || !DecodeLatin1Text(text, error, cells[column]))
            {
                report.AddSourceError(path, line,
                                      "the " + std::string(DATA_LABEL_TABLE::LANGUAGE_NAMES[column - 1]) +
                                          " text of " + cells[0] + " is " +
                                          (error.empty() ? "empty" : "no Latin-1 text: " + error));
                continue;
            }
            // A refused cell adds nothing, which leaves this word's list short. The function then
            // returns false, and its caller stops before it indexes the list by language.
            texts.push_back(text);
        }
        // The first entry of a word is kept when it is given again.
        if (!words.emplace(cells[0], texts).second)
            report.AddSourceError(path, line, "the word is given twice: " + cells[0]);
    }
    return report.GetErrorCount() == error_count;
}

// Reads the key codes of PlayerAlone; false with the error reported.
bool ReadPlayerAloneKeys(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                         std::map<std::string, INT32> &keys)
{
    const char *const path = DATA_TEXTURE_LIST::KEYBOARD_FILE_PATH;
    std::vector<std::string> lines;
    if (!data_folder.HasFile(path))
    {
        report.AddSourceError(path, 0, "the keyboard's keys are missing, which the language pictures show");
        return false;
    }
    if (!data_folder.ReadLines(report, path, lines))
        return false;
    bool it_is_player_alone = false;
    for (std::string line : lines)
    {
        // Cuts off a comment beginning with "--"; a line without one stays whole. What is left
        // empty or blank is skipped below.
        line = line.substr(0, line.find("--"));
        const size_t equal = line.find('=');
        std::istringstream fields(equal == std::string::npos ? line : line.substr(0, equal));
        std::string name;
        if (!(fields >> name))
            continue;
        if (equal == std::string::npos)
        {
            // A line without '=' names a section by its first word, and any such line other than
            // PlayerAlone ends that section. Under PlayerAlone, "Jump = 32 -- up" stores 32 for
            // Jump.
            it_is_player_alone = name == "PlayerAlone";
            continue;
        }
        const std::vector<std::string> value = GetLineFields(line.substr(equal + 1));
        INT32 code = 0;
        // Values that are not a single number from 0 to 255 are passed over without an error. If a
        // picture needs such a key, MakeLanguagePictures reports that PlayerAlone does not have
        // it. A key set twice keeps its last value.
        if (it_is_player_alone && value.size() == 1 && ReadNumber(value.front(), 0, 255, code))
            keys[name] = code;
    }
    return true;
}
} // namespace

bool DATA_TEXTURE_LIST::MakeLanguagePictures(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                                             const std::map<INT32, std::u16string> &key_captions)
{
    // Without a language picture the word and keyboard sources are not needed, so they may then be
    // absent without an error.
    if (std::none_of(Textures.begin(), Textures.end(),
                     [](const DATA_TEXTURE_RECIPE &recipe) { return IsLanguagePictureName(recipe.Name); }))
        return true;
    PICTURE_WORDS words;
    std::map<std::string, INT32> keys;
    if (!ReadPictureWords(report, data_folder, words) || !ReadPlayerAloneKeys(report, data_folder, keys))
        return false;
    const INT32 error_count = report.GetErrorCount();
    // The new list is built beside the old one, with each "_*" texture replaced by its copies at
    // the same place. The order of the others is kept, so a source still comes before the textures
    // that draw from it.
    std::vector<DATA_TEXTURE_RECIPE> textures;
    for (const DATA_TEXTURE_RECIPE &recipe : Textures)
    {
        if (!IsLanguagePictureName(recipe.Name))
        {
            textures.push_back(recipe);
            continue;
        }
        for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
        {
            DATA_TEXTURE_RECIPE picture = recipe;
            // Drops only the '*' and keeps the '_', so "sign_*" becomes "sign_" followed by the
            // language's name.
            picture.Name =
                recipe.Name.substr(0, recipe.Name.size() - 1) + DATA_LABEL_TABLE::LANGUAGE_NAMES[language];
            for (DATA_TEXTURE_LAYER &layer : picture.Layers)
            {
                if (layer.Recipe != "text" && layer.Recipe != "caption")
                    continue;
                // Tells DrawLayer to use the stored text. Without it the words would be decoded
                // from the arguments again, and "@" words would appear as they are written.
                layer.ItHasText = true;
                for (auto argument = layer.Arguments.begin() + 3; argument != layer.Arguments.end();
                     ++argument)
                {
                    std::u16string text;
                    std::string error;
                    const std::string &word = *argument;
                    if (word.size() > 1 && word[0] == '@')
                    {
                        // Each language takes its own text by position, which works because every
                        // word that was read has one text per language.
                        const auto found = words.find(word.substr(1));
                        if (found == words.end())
                            error = "no word " + word.substr(1) + " in " + WORD_FILE_PATH;
                        else
                            text = found->second[size_t(language)];
                    }
                    else if (word.size() > std::strlen(KEY_PREFIX) && word.rfind(KEY_PREFIX, 0) == 0)
                    {
                        const std::string key_name = word.substr(std::strlen(KEY_PREFIX));
                        // A key is found in two steps, from its name to the code in PlayerAlone
                        // and from the code to its caption. The caption is looked up only when the
                        // key exists, as the end of the map must not be dereferenced.
                        const auto key = keys.find(key_name);
                        const auto caption =
                            key == keys.end() ? key_captions.end() : key_captions.find(key->second);
                        if (key == keys.end())
                            error = "PlayerAlone has no key " + key_name + " in " + KEYBOARD_FILE_PATH;
                        else if (caption == key_captions.end())
                            error = "the key " + key_name + " (code " + std::to_string(key->second) +
                                    ") has no caption";
                        else
                            text = caption->second;
                    }
                    else
                        DecodeText({word}, text, error);
                    if (!error.empty())
                    {
                        // Told once, for the first language.
                        if (language == 0)
                            report.AddSourceError(FILE_PATH, layer.Line, error);
                        continue;
                    }
                    // The blank is added only between parts, so a word that failed leaves no blank
                    // at the start.
                    if (!layer.Text.empty())
                        layer.Text.push_back(u' ');
                    layer.Text += text;
                }
            }
            textures.push_back(picture);
        }
    }
    // Replaces the list even when errors were reported, so the caller must heed the result.
    // Pointers that FindTexture gave before this are no longer good.
    Textures = textures;
    return report.GetErrorCount() == error_count;
}
