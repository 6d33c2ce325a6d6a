/*
 * Reads texture recipes, one layer per line, and draws them into canvases and DDS files. Read
 * checks a line in full and gathers lines of the same name into one texture; Draw then paints the
 * layers in file order, each over the ones before, sending text to the fonts and the rest to
 * DrawLayer. The drawing code parses the argument strings again without testing them, so it relies
 * on CheckArguments having accepted the layer. Noise is seeded from the texture's name, which
 * keeps it the same from one drawing to the next.
 */
#include "TOOLS/DATA/data_texture_list.h"

#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_font_list.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// The error text in Read spells this limit out, so the two must change together.
constexpr INT32 LARGEST_SIDE = 1024;
constexpr REAL32 PI = 3.14159265f;

// The argument count of each recipe; -1 after a count: at least that many.
struct RECIPE_RULE
{
    const char *Name;
    INT32 ArgumentCount;
    // When set, ArgumentCount is a minimum: stripes take a direction, a band count and two or more
    // colours.
    bool ItTakesMore;
};
const RECIPE_RULE RECIPE_RULES[] = {{"fill", 1, false},  {"gradient", 3, false}, {"stripes", 4, true},
                                    {"rings", 3, false}, {"checker", 3, false},  {"noise", 2, false},
                                    {"text", 4, true},   {"portrait", 2, false}, {"icon", 2, false}};
// A shape added here needs its own test in IsInsideIcon, which treats a name it does not test for
// as the star.
const char *const ICON_SHAPES[] = {"disc", "ring", "diamond", "star", "crescent"};

bool IsTextureName(const std::string &name)
{
    if (name.empty())
        return false;
    for (const char character : name)
        if (!((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') ||
              character == '_'))
            return false;
    return true;
}

// At most four digits pass, so stoi cannot overflow. A power of two shares no bit with the number
// below it: 64 & 63 is 0, while 96 & 95 is 64 and is refused. The side may be written even when
// the answer is false.
bool ReadSide(const std::string &text, INT32 &side)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    side = std::stoi(text);
    return side >= 1 && side <= LARGEST_SIDE && (side & (side - 1)) == 0;
}

// Splits at the first x, so "64x32x2" leaves "32x2" as the height, which ReadSide refuses because
// of the letter.
bool ReadSize(const std::string &text, INT32 &width, INT32 &height)
{
    const size_t cross = text.find('x');
    return cross != std::string::npos && ReadSide(text.substr(0, cross), width) &&
           ReadSide(text.substr(cross + 1), height);
}

// Accepts 1 to 9999. Zero is refused because rings and checker divide by their width.
bool ReadPositive(const std::string &text, INT32 &value)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return value > 0;
}

// Takes RRGGBB or RRGGBBAA in hexadecimal: "ff8000" gives 255, 128, 0 with alpha 255, and
// "ff800080" the same colour with alpha 128. A refused text leaves the colour unchanged.
bool ReadColor(const std::string &text, DATA_TEXTURE_COLOR &color)
{
    if ((text.size() != 6 && text.size() != 8) ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const auto byte = [&](size_t index) { return UINT8(std::stoi(text.substr(index, 2), nullptr, 16)); };
    color = {byte(0), byte(2), byte(4), text.size() == 8 ? byte(6) : UINT8(255)};
    return true;
}

bool IsDirection(const std::string &text)
{
    return text == "horizontal" || text == "vertical";
}

// The error of the layer's arguments, "" when they are sound.
std::string CheckArguments(const DATA_TEXTURE_LAYER &layer)
{
    const RECIPE_RULE *rule = nullptr;
    for (const RECIPE_RULE &candidate : RECIPE_RULES)
        if (layer.Recipe == candidate.Name)
            rule = &candidate;
    if (rule == nullptr)
        return "unknown recipe: " + layer.Recipe;
    // The count is settled before the branches below index the arguments.
    const INT32 count = INT32(layer.Arguments.size());
    if (count < rule->ArgumentCount || (!rule->ItTakesMore && count != rule->ArgumentCount))
        return layer.Recipe + " takes " + (rule->ItTakesMore ? "at least " : "") +
               std::to_string(rule->ArgumentCount) + (rule->ArgumentCount == 1 ? " argument" : " arguments");
    const std::vector<std::string> &arguments = layer.Arguments;
    // The index from which all arguments must be colours. It stays 0 for fill, noise and portrait,
    // which take nothing else.
    size_t first_color = 0;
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
    else if (layer.Recipe == "text")
    {
        // The font name and the words are not checked here; an error from the fonts is reported by
        // Draw. The early return skips the colour loop, which would reject ordinary words.
        if (!ReadPositive(arguments[1], number))
            return "expected a font size: " + arguments[1];
        if (!ReadColor(arguments[2], color))
            return "bad colour: " + arguments[2];
        return "";
    }
    for (size_t index = first_color; index < arguments.size(); ++index)
        if (!ReadColor(arguments[index], color))
            return "bad colour: " + arguments[index];
    return "";
}

// The answer of ReadColor is dropped, which suits text that CheckArguments has accepted. Other
// text would come out as opaque black.
DATA_TEXTURE_COLOR GetColor(const std::string &text)
{
    DATA_TEXTURE_COLOR color;
    ReadColor(text, color);
    return color;
}

// The FNV-1 hash of the text.
UINT32 GetTextHash(const std::string &text)
{
    UINT32 hash = 2166136261u;
    for (const char character : text)
    {
        // The product wraps at 32 bits, as the hash requires, and is taken before the exclusive
        // or. The cast through UINT8 keeps a negative char from setting the upper bits.
        hash *= 16777619u;
        hash ^= UINT32(UINT8(character));
    }
    return hash;
}

// A value from 0 to 1 for the lattice point, fixed by the seed.
REAL32 GetLatticeValue(UINT32 seed, INT32 x, INT32 y)
{
    // The factors spread x and y over the bits, and the shifts and the multiplication mix them, so
    // neighbouring points get values that look unrelated. Dividing the low 16 bits by 65535 makes
    // both 0 and 1 possible.
    UINT32 value = seed ^ (UINT32(x) * 73856093u) ^ (UINT32(y) * 19349663u);
    value ^= value >> 13;
    value *= 0x5bd1e995u;
    value ^= value >> 15;
    return REAL32(value & 0xFFFF) / 65535.0f;
}

// Values on a coarse lattice are interpolated within each cell, a fine grain is added per pixel,
// and the result mixes the two colours. The seed comes from the name alone, so two noise layers of
// one texture share the same pattern.
void DrawNoise(DATA_TEXTURE_CANVAS &canvas, const std::string &name, const DATA_TEXTURE_LAYER &layer)
{
    const UINT32 seed = GetTextHash(name);
    // An eighth of the longer side: 128 x 64 gives cells of 16 pixels in 8 columns and 4 rows. The
    // lower limits of 1 keep small or narrow canvases from causing a division by zero.
    const INT32 cell = std::max(1, std::max(canvas.GetWidth(), canvas.GetHeight()) / 8);
    const INT32 columns = std::max(1, canvas.GetWidth() / cell);
    const INT32 rows = std::max(1, canvas.GetHeight() / cell);
    for (INT32 y = 0; y < canvas.GetHeight(); ++y)
    {
        for (INT32 x = 0; x < canvas.GetWidth(); ++x)
        {
            const INT32 cell_x = x / cell;
            const INT32 cell_y = y / cell;
            // The position within the cell: with cells of 16, x = 20 lies in cell 1 at fx 0.25 and
            // takes three quarters of the left value and one quarter of the right.
            const REAL32 fx = REAL32(x % cell) / REAL32(cell);
            const REAL32 fy = REAL32(y % cell) / REAL32(cell);
            // The lattice wraps, so the noise tiles.
            const auto value = [&](INT32 lx, INT32 ly)
            { return GetLatticeValue(seed, lx % columns, ly % rows); };
            const REAL32 top = value(cell_x, cell_y) * (1 - fx) + value(cell_x + 1, cell_y) * fx;
            const REAL32 bottom = value(cell_x, cell_y + 1) * (1 - fx) + value(cell_x + 1, cell_y + 1) * fx;
            // The grain runs from -0.1 to 0.1 and uses another seed than the lattice. It can push
            // the sum past either end, hence the clamp before mixing.
            const REAL32 grain = GetLatticeValue(seed + 1, x, y) * 0.2f - 0.1f;
            const REAL32 t = std::clamp(top * (1 - fy) + bottom * fy + grain, 0.0f, 1.0f);
            canvas.BlendPixel(
                x, y, MixTextureColors(GetColor(layer.Arguments[0]), GetColor(layer.Arguments[1]), t), 1.0f);
        }
    }
}

// The distance of the point from the segment.
REAL32 GetSegmentDistance(REAL32 x, REAL32 y, REAL32 x0, REAL32 y0, REAL32 x1, REAL32 y1)
{
    const REAL32 dx = x1 - x0;
    const REAL32 dy = y1 - y0;
    // This is the squared length, which is all the projection needs. The clamp makes points beyond
    // an end measure to that end, and a segment of no length measures to its single point.
    const REAL32 length = dx * dx + dy * dy;
    const REAL32 t = length > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// A stick figure in a unit square (y down): head, trunk, arms raised, legs apart.
void DrawPortrait(DATA_TEXTURE_CANVAS &canvas, const DATA_TEXTURE_LAYER &layer)
{
    const REAL32 width = REAL32(canvas.GetWidth());
    const REAL32 height = REAL32(canvas.GetHeight());
    // Each row holds a start and an end as x0, y0, x1, y1: the trunk, the two arms, then the two
    // legs.
    const REAL32 limbs[][4] = {{0.5f, 0.32f, 0.5f, 0.62f},
                               {0.5f, 0.4f, 0.25f, 0.25f},
                               {0.5f, 0.4f, 0.75f, 0.25f},
                               {0.5f, 0.62f, 0.3f, 0.92f},
                               {0.5f, 0.62f, 0.7f, 0.92f}};
    // The limbs are drawn first, in the second colour, so that the head and the discs at the arm
    // ends lie over them in the first. Points are divided by the canvas size, so the figure
    // stretches on a canvas that is not square.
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
    // A disc with a smaller one cut out to its right: along the middle line the shape fills u from
    // -0.7 to -0.3.
    if (shape == "crescent")
        return radius < 0.7f && std::hypot(u - 0.25f, v) > 0.55f;
    // A five-pointed star: ten corners, outer and inner in turn, the first pointing up.
    bool it_is_inside = false;
    // Starting previous at 9 joins the last corner to the first and closes the outline.
    for (INT32 corner = 0, previous = 9; corner < 10; previous = corner++)
    {
        const auto point = [](INT32 index, INT32 axis)
        {
            const REAL32 angle = -PI / 2 + REAL32(index) * PI / 5;
            const REAL32 length = index % 2 == 0 ? 0.85f : 0.35f;
            return length * (axis == 0 ? std::cos(angle) : std::sin(angle));
        };
        const REAL32 x0 = point(corner, 0), y0 = point(corner, 1);
        const REAL32 x1 = point(previous, 0), y1 = point(previous, 1);
        // Even-odd rule: each edge crossed by a ray towards larger u flips the answer. The first
        // condition also rules out level edges, so the division by y1 - y0 is not reached with a
        // zero.
        if ((y0 > v) != (y1 > v) && u < (x1 - x0) * (v - y0) / (y1 - y0) + x0)
            it_is_inside = !it_is_inside;
    }
    return it_is_inside;
}

// Paints one layer other than text. The pattern recipes colour whole pixels at full coverage, so
// lower layers show through them just by the colour's own alpha; portrait and icon go through
// FillShape, which smooths their edges.
void DrawLayer(DATA_TEXTURE_CANVAS &canvas, const std::string &name, const DATA_TEXTURE_LAYER &layer)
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
    if (layer.Recipe == "fill")
        each_pixel([&](INT32, INT32) { return GetColor(arguments[0]); });
    else if (layer.Recipe == "gradient")
    {
        const bool it_is_horizontal = arguments[0] == "horizontal";
        // One less than the pixel count, so the last pixel gets the second colour in full: at x =
        // 255 of 256 columns, 255 / 255 is 1. A side of 1 still divides by 1.
        const INT32 steps = std::max(1, (it_is_horizontal ? width : height) - 1);
        each_pixel(
            [&](INT32 x, INT32 y)
            {
                return MixTextureColors(GetColor(arguments[1]), GetColor(arguments[2]),
                                        REAL32(it_is_horizontal ? x : y) / REAL32(steps));
            });
    }
    else if (layer.Recipe == "stripes")
    {
        const bool it_is_horizontal = arguments[0] == "horizontal";
        const INT32 count = std::stoi(arguments[1]);
        const INT32 colors = INT32(arguments.size()) - 2;
        // Horizontal bands are stacked down the height, whereas a horizontal gradient changes
        // along x.
        const INT32 across = it_is_horizontal ? height : width;
        each_pixel(
            [&](INT32 x, INT32 y)
            {
                // With 4 bands over 64 pixels, position 16 gives 16 * 4 / 64 = band 1. The
                // remainder repeats the colours when there are more bands than colours.
                const INT32 band = (it_is_horizontal ? y : x) * count / across;
                return GetColor(arguments[size_t(2 + band % colors)]);
            });
    }
    else if (layer.Recipe == "rings")
    {
        const REAL32 ring = REAL32(std::stoi(arguments[0]));
        each_pixel(
            [&](INT32 x, INT32 y)
            {
                // Measured from the centre of the canvas to the centre of the pixel. With a ring
                // width of 8, radii below 8 take the first colour, those from 8 to below 16 the
                // second, and so on in turn.
                const REAL32 radius =
                    std::hypot(REAL32(x) + 0.5f - width * 0.5f, REAL32(y) + 0.5f - height * 0.5f);
                return GetColor(arguments[1 + INT32(radius / ring) % 2]);
            });
    }
    else if (layer.Recipe == "checker")
    {
        const INT32 cell = std::stoi(arguments[0]);
        // An even sum of cell column and row takes the first colour: with cells of 8, pixel (8, 0)
        // has the sum 1 and takes the second.
        each_pixel([&](INT32 x, INT32 y) { return GetColor(arguments[1 + (x / cell + y / cell) % 2]); });
    }
    else if (layer.Recipe == "noise")
        DrawNoise(canvas, name, layer);
    else if (layer.Recipe == "portrait")
        DrawPortrait(canvas, layer);
    else if (layer.Recipe == "icon")
    {
        // In the centred square of the shorter side.
        const REAL32 half = REAL32(std::min(width, height)) * 0.5f;
        // On a 128 x 64 canvas half is 32, so u runs from -2 to 2 and the shape stays undistorted
        // in the middle.
        canvas.FillShape(GetColor(arguments[1]),
                         [&](REAL32 x, REAL32 y)
                         {
                             return IsInsideIcon(arguments[0], (x - REAL32(width) * 0.5f) / half,
                                                 (y - REAL32(height) * 0.5f) / half);
                         });
    }
}

// The text of the arguments from the fourth on, joined by blanks.
std::string GetLayerText(const DATA_TEXTURE_LAYER &layer)
{
    // The fourth argument exists because text takes at least four; "Black" and "belt" become
    // "Black belt".
    std::string text = layer.Arguments[3];
    for (size_t index = 4; index < layer.Arguments.size(); ++index)
        text += " " + layer.Arguments[index];
    return text;
}
} // namespace

bool DATA_TEXTURE_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Textures.clear();
    // The file is optional: without it the list stays empty and the read succeeds.
    if (!data_folder.HasFile(FILE_PATH))
        return true;
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    // Holds positions in Textures rather than addresses, since the vector may move its items as it
    // grows.
    std::map<std::string, size_t> indices;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        // Three fields are enough here; a recipe without arguments is left to CheckArguments,
        // which tells how many it takes.
        if (fields.size() < 3)
        {
            report.AddSourceError(FILE_PATH, line,
                                  "expected a name, a size WIDTHxHEIGHT, a recipe and its arguments");
            continue;
        }
        DATA_TEXTURE_RECIPE texture;
        texture.Name = fields[0];
        if (!IsTextureName(texture.Name))
        {
            report.AddSourceError(FILE_PATH, line,
                                  "a texture name holds lower-case letters, digits and '_': " + texture.Name);
            continue;
        }
        if (!ReadSize(fields[1], texture.Width, texture.Height))
        {
            report.AddSourceError(FILE_PATH, line,
                                  "expected WIDTHxHEIGHT, each a power of two from 1 to 1024: " + fields[1]);
            continue;
        }
        DATA_TEXTURE_LAYER layer{line, fields[2], std::vector<std::string>(fields.begin() + 3, fields.end())};
        const std::string error = CheckArguments(layer);
        if (!error.empty())
        {
            report.AddSourceError(FILE_PATH, line, error);
            continue;
        }
        // The first sound line of a name starts the texture, and later ones add layers on top,
        // even with other textures between them. A stored texture therefore has at least one
        // layer, which DATA_TEXTURE_CHECKER relies on.
        const auto found = indices.find(texture.Name);
        if (found == indices.end())
        {
            indices.emplace(texture.Name, Textures.size());
            texture.Layers.push_back(layer);
            Textures.push_back(texture);
            continue;
        }
        DATA_TEXTURE_RECIPE &earlier = Textures[found->second];
        // A layer of another size is reported and left out, and reading goes on to find further
        // errors.
        if (earlier.Width != texture.Width || earlier.Height != texture.Height)
            report.AddSourceError(FILE_PATH, line,
                                  "a layer repeats the texture's size " + std::to_string(earlier.Width) +
                                      "x" + std::to_string(earlier.Height) + ": " + fields[1]);
        else
            earlier.Layers.push_back(layer);
    }
    return report.GetErrorCount() == error_count;
}

bool DATA_TEXTURE_LIST::Draw(DATA_REPORT &report, const DATA_TEXTURE_RECIPE &recipe,
                             const DATA_FONT_LIST &fonts, DATA_TEXTURE_CANVAS &canvas)
{
    // Replaces whatever canvas the caller passed, so its former size and content do not matter.
    canvas = DATA_TEXTURE_CANVAS(recipe.Width, recipe.Height);
    for (const DATA_TEXTURE_LAYER &layer : recipe.Layers)
    {
        if (layer.Recipe != "text")
        {
            DrawLayer(canvas, recipe.Name, layer);
            continue;
        }
        std::string error;
        // The size was accepted by ReadPositive, so stoi succeeds. When the text fails, the canvas
        // holds just the layers painted so far, and the callers here discard it.
        if (!fonts.DrawText(canvas, layer.Arguments[0], std::stoi(layer.Arguments[1]),
                            GetColor(layer.Arguments[2]), GetLayerText(layer), error))
        {
            report.AddSourceError(FILE_PATH, layer.Line, error);
            return false;
        }
    }
    return true;
}

bool DATA_TEXTURE_LIST::WriteFiles(DATA_REPORT &report, const DATA_FONT_LIST &fonts,
                                   DATA_GENERATED_FILE_TABLE &generated) const
{
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_TEXTURE_RECIPE &recipe : Textures)
    {
        // The 1 x 1 size is a placeholder that Draw replaces. A recipe that fails gets no entry,
        // but the loop continues, so faults of later recipes are reported too.
        DATA_TEXTURE_CANVAS canvas(1, 1);
        if (Draw(report, recipe, fonts, canvas))
            generated[recipe.Name + ".dds"] = canvas.GetDdsBytes();
    }
    return report.GetErrorCount() == error_count;
}
