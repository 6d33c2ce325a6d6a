/*
 * Reads the dojos' colours, arenas and triangle budgets from text files into Kinds and hands them
 * to the writers of the game's files. Read goes from ReadKinds, which fixes the kinds and their
 * order, through one ARENA_READER per arena file to ReadBudgets. An ARENA_READER works in two
 * phases: ReadLine fills the arena and remembers line numbers, then CheckWhole looks for missing
 * lines, compares places and adds the probe grid, which needs the finished mat and tiers. Success
 * is judged by the report's error count staying the same. WriteFiles works on what Read left in
 * Kinds.
 */
#include "TOOLS/DATA/READER/data_dojo_list.h"

#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "TOOLS/DATA/BUILDER/data_dojo_builder.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cmath>

namespace
{
// The kinds the game knows, "random" left out: it picks one of them.
constexpr INT32 DOJO_ARENA_KIND_COUNT = DOJO_KIND_COUNT - 1;

// Reads the reals of the fields from the first index; false unless each is a finite decimal
// number.
bool ReadReals(std::vector<REAL32> &values, const std::vector<std::string> &fields, size_t first)
{
    // Holds one value per field from first on, so values[0] is fields[first]. After a failure the
    // values not reached are 0, and the callers drop them.
    values.assign(fields.size() - first, 0.0f);
    for (size_t index = first; index < fields.size(); ++index)
    {
        // A NaN must stop here: it compares false with everything, so it would pass later checks
        // written as refusals, such as FieldOfView <= 0.
        if (!ReadSourceReal(values[index - first], fields[index]) || !std::isfinite(values[index - first]))
            return false;
    }
    return true;
}

// Reads a colour "RRGGBB" into its three channels, 0 to 255.
bool ReadColor(MATH_VECTOR_3 &color, const std::string &text)
{
    // Six digits keep the value within 24 bits, so std::stoul cannot overflow and an INT32 holds
    // it. The cast to UINT8 is needed because std::isxdigit is undefined for a negative char.
    if (text.size() != 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(UINT8(c)); }))
        return false;
    const INT32 value = INT32(std::stoul(text, nullptr, 16));
    // Red is in the highest byte: "FF8000" gives 255, 128, 0.
    color = MATH_VECTOR_3(REAL32((value >> 16) & 255), REAL32((value >> 8) & 255), REAL32(value & 255));
    return true;
}

// Tells whether each channel lies in 0 to 255.
bool IsColor(const MATH_VECTOR_3 &color)
{
    return color.X >= 0.0f && color.X <= 255.0f && color.Y >= 0.0f && color.Y <= 255.0f && color.Z >= 0.0f &&
           color.Z <= 255.0f;
}

// The reader of dojo.txt: every error is reported with its line.
class ARENA_READER
{
public:
    ARENA_READER(DATA_REPORT &report, DATA_DOJO_ARENA &arena, const std::string &file_path)
        : Report(report), Arena(arena), FilePath(file_path)
    {
    }

    // Reads the line's fields into the arena; nothing for a bad line, reported.
    void ReadLine(const std::vector<std::string> &fields, INT32 line)
    {
        // Once, Positive and the readers of single words report with this number, so it is set
        // before anything is checked.
        Line = line;
        const std::string &word = fields[0];
        std::vector<REAL32> values;
        // Checks the count, then fills values, which the branches below read by index. The count
        // leaves out the word itself: "hall 20 30 8" has four fields for a count of 3.
        const auto take = [&](size_t count, const char *form)
        {
            if (fields.size() != count + 1)
            {
                AddError(line, std::string("expected ") + form);
                return false;
            }
            if (!ReadReals(values, fields, 1))
            {
                AddError(line, "the values are decimal numbers");
                return false;
            }
            return true;
        };
        // The conditions of a branch run from left to right and report their own failure. After a
        // failure the chain goes on, no other branch matches the word, and IsKnown keeps it from
        // being reported again as unknown. The hall's line gives width, depth and height, but the
        // vector holds height in Y: "hall 20 30 8" becomes (20, 8, 30).
        if (word == "hall" && take(3, "hall WIDTH DEPTH HEIGHT") && Once(HallLine, "hall") &&
            Positive(values, "the hall's sizes are above 0"))
            Arena.Hall = MATH_VECTOR_3(values[0], values[2], values[1]);
        else if (word == "mat" && take(2, "mat WIDTH DEPTH") && Once(MatLine, "mat") &&
                 Positive(values, "the mat's sizes are above 0"))
            std::copy(values.begin(), values.end(), Arena.MatSize);
        else if (word == "contest" && take(2, "contest WIDTH DEPTH") && Once(ContestLine, "contest") &&
                 Positive(values, "the contest area's sizes are above 0"))
            std::copy(values.begin(), values.end(), Arena.ContestSize);
        else if (word == "mark")
            ReadMark(fields);
        else if (word == "bench" && take(5, "bench X Z WIDTH DEPTH HEIGHT") &&
                 Positive({values[2], values[3], values[4]}, "a bench's sizes are above 0"))
            Arena.Benches.push_back({values[0], values[1], values[2], values[3], values[4]});
        else if (word == "light" && take(6, "light X Y Z R G B"))
            ReadLight(values);
        else if (word == "ambient" && take(3, "ambient R G B") && Once(AmbientLine, "ambient"))
        {
            Arena.Ambient = MATH_VECTOR_3(values[0], values[1], values[2]);
            if (!IsColor(Arena.Ambient))
                AddError(line, "a colour's channels lie in 0 to 255");
        }
        else if (word == "probe" && take(3, "probe X Y Z"))
            Arena.Probes.emplace_back(values[0], values[1], values[2]);
        else if (word == "flight" &&
                 take(8, "flight SECONDS EYE_X EYE_Y EYE_Z TARGET_X TARGET_Y TARGET_Z DEGREES"))
            ReadFlightKey(values);
        else if (word == "probes" && take(2, "probes STEP HEIGHT") && Once(ProbeGridLine, "probes") &&
                 Positive(values, "the probes' step and height are above 0"))
        {
            // Only noted here: the grid covers the mat and the tiers, which may come further down
            // the file, so CheckWhole builds it at the end.
            ProbeStep = values[0];
            ProbeHeight = values[1];
        }
        else if (word == "opening" || word == "pillar" || word == "roof" || word == "trusses" ||
                 word == "rig" || word == "tier" || word == "board" || word == "tree" || word == "lantern" ||
                 word == "sky" || word == "platform")
            ReadPart(fields);
        else if (!IsKnown(word))
            AddError(line, "unknown line (hall, mat, contest, mark, bench, light, ambient, probe, probes, "
                           "flight, opening, pillar, roof, trusses, rig, tier, board, tree, lantern, sky or "
                           "platform): " +
                               word);
    }

    // Reports what the whole file lacks and what does not fit together.
    void CheckWhole()
    {
        Line = 0;
        for (const auto &[line, name] :
             {std::pair{HallLine, "hall"}, std::pair{MatLine, "mat"}, std::pair{ContestLine, "contest"},
              std::pair{AmbientLine, "ambient"}})
            if (line == 0)
                AddError(0, std::string("no \"") + name + "\" line");
        if (MarkLines[0] == 0 || MarkLines[1] == 0)
            AddError(0, "the white and the blue marks are both given");
        if (Arena.Lights.size() != 3)
            AddError(0, "the arena has three lights");
        if (Arena.Probes.empty() && ProbeGridLine == 0)
            AddError(0, "the arena has no light probe");
        for (INT32 stand = 0; stand < 2; ++stand)
            if (std::none_of(Arena.Tiers.begin(), Arena.Tiers.end(),
                             [&](const DATA_DOJO_TIER &tier) { return tier.Stand == stand; }))
                AddError(0, "stand " + std::to_string(stand) + " has no tier");
        if (Arena.Flight.size() < 2)
            AddError(0, "the camera flight has two keys at least");
        // CheckPlaces compares sizes and takes the last flight key, so it needs the required lines
        // to be there. The grid likewise needs the mat and the tiers.
        if (Report.GetErrorCount() != ErrorCount)
            return;
        CheckPlaces();
        if (ProbeGridLine != 0)
            AddProbeGrid();
    }

private:
    void AddError(INT32 line, const std::string &what) { Report.AddSourceError(FilePath, line, what); }

    // Keeps a word whose line was already reported from being called unknown. The words of parts
    // need no place here, as their branch in ReadLine takes them whether the line is sound or not.
    static bool IsKnown(const std::string &word)
    {
        for (const char *known :
             {"hall", "mat", "contest", "mark", "bench", "light", "ambient", "probe", "probes", "flight"})
            if (word == known)
                return true;
        return false;
    }

    // Tells whether the line is the first of its word; reported otherwise.
    bool Once(INT32 &first_line, const char *word)
    {
        // 0 means not seen yet, as lines count from 1. The line is recorded before the sizes are
        // checked, so a second line is a repeat even when the first had bad sizes.
        if (first_line != 0)
        {
            AddError(Line,
                     std::string("\"") + word + "\" given twice (line " + std::to_string(first_line) + ")");
            return false;
        }
        first_line = Line;
        return true;
    }

    bool Positive(const std::vector<REAL32> &values, const char *what)
    {
        if (std::all_of(values.begin(), values.end(), [](REAL32 value) { return value > 0.0f; }))
            return true;
        AddError(Line, what);
        return false;
    }

    void ReadMark(const std::vector<std::string> &fields)
    {
        std::vector<REAL32> values;
        // The count and the word are checked here because take expects numbers alone after the
        // first word; the numbers of a mark start at field 2.
        if (fields.size() != 4 || (fields[1] != "white" && fields[1] != "blue"))
        {
            AddError(Line, "expected mark white|blue X Z");
            return;
        }
        if (!ReadReals(values, fields, 2))
        {
            AddError(Line, "the values are decimal numbers");
            return;
        }
        // White goes to Marks[0] and blue to Marks[1], each as X then Z. Each has its own entry in
        // MarkLines, so one of each may be given.
        const INT32 index = fields[1] == "white" ? 0 : 1;
        if (Once(MarkLines[index], fields[1] == "white" ? "mark white" : "mark blue"))
            std::copy(values.begin(), values.end(), Arena.Marks[index]);
    }

    void ReadLight(const std::vector<REAL32> &values)
    {
        const DATA_DOJO_LIGHT light{MATH_VECTOR_3(values[0], values[1], values[2]),
                                    MATH_VECTOR_3(values[3], values[4], values[5])};
        if (!IsColor(light.Color))
            AddError(Line, "a colour's channels lie in 0 to 255");
        else if (Arena.Lights.size() == 3)
            AddError(Line, "the arena has three lights, not more");
        else
        {
            // A light and its line are added together or not at all, so CheckPlaces can find the
            // line by the light's index.
            Arena.Lights.push_back(light);
            LightLines.push_back(Line);
        }
    }

    void ReadFlightKey(const std::vector<REAL32> &values)
    {
        const DATA_DOJO_FLIGHT_KEY key{values[0], MATH_VECTOR_3(values[1], values[2], values[3]),
                                       MATH_VECTOR_3(values[4], values[5], values[6]), values[7]};
        // The first key must stand at exactly 0 and a later one strictly after the last accepted
        // key: with keys at 0, 2.5 and 2.5 seconds, the third is refused. The checks after it keep
        // the view usable, since an eye at its own target would give no direction to look in.
        if (Arena.Flight.empty() ? key.Time != 0.0f : key.Time <= Arena.Flight.back().Time)
            AddError(Line, "the flight's keys start at 0 seconds and follow in time order");
        else if (key.Time > 60.0f)
            AddError(Line, "a flight lasts a minute at most");
        else if (key.FieldOfView <= 0.0f || key.FieldOfView >= 180.0f)
            AddError(Line, "a field of view lies between 0 and 180 degrees");
        else if ((key.Target - key.Eye).GetLength() < 0.01f)
            AddError(Line, "the eye looks at a point away from it");
        else
        {
            Arena.Flight.push_back(key);
            FlightLines.push_back(Line);
        }
    }

    // Reads a side's name; false, reported, for another word.
    bool ReadSide(DATA_DOJO_SIDE &side, const std::string &text)
    {
        // The index is cast to DATA_DOJO_SIDE, so the order of the names has to match the enum's.
        static const char *const NAMES[] = {"south", "north", "west", "east"};
        for (INT32 index = 0; index < 4; ++index)
            if (text == NAMES[index])
            {
                side = DATA_DOJO_SIDE(index);
                return true;
            }
        AddError(Line, "a side is south, north, west or east: " + text);
        return false;
    }

    // Reads the fields of a hall's part: numbers, a side, a stand, a colour or a texture where
    // its form has them.
    void ReadPart(const std::vector<std::string> &fields)
    {
        struct FORM
        {
            const char *Word;
            // One letter a field: n a number, s a side, c a colour RRGGBB, t a texture name.
            const char *Fields;
            const char *Text;
        };
        // The letters of a form give both the number of fields and the way each is read. A new
        // part needs an entry here, its word in the list of ReadLine and a branch at the end of
        // this method.
        static const FORM FORMS[] = {
            {"opening", "snnnnc", "opening SIDE OFFSET BOTTOM WIDTH HEIGHT COLOR"},
            {"pillar", "nnnnc", "pillar X Z SIZE HEIGHT COLOR"},
            {"roof", "nnnnnnc", "roof X Z WIDTH DEPTH EAVES RISE COLOR"},
            {"trusses", "nnc", "trusses COUNT HEIGHT COLOR"},
            {"rig", "nnnnnc", "rig X Y Z WIDTH DEPTH COLOR"},
            {"tier", "nsnnnnnnc", "tier STAND SIDE CENTER LENGTH FRONT ROWS BASE FILL COLOR"},
            {"board", "nnnnnst", "board X Y Z WIDTH HEIGHT FACING TEXTURE"},
            {"tree", "nnnn", "tree X Z HEIGHT RADIUS"},
            {"lantern", "nnn", "lantern X Z HEIGHT"},
            {"sky", "cc", "sky TOP HORIZON"},
            {"platform", "nnnc", "platform WIDTH DEPTH HEIGHT GROUND"}};
        // ReadLine sends only words of this table, so one entry matches. For any other word form
        // would stay null, and it is followed without a test below.
        const FORM *form = nullptr;
        for (const FORM &candidate : FORMS)
            if (fields[0] == candidate.Word)
                form = &candidate;
        const std::string letters = form->Fields;
        if (fields.size() != letters.size() + 1)
        {
            AddError(Line, std::string("expected ") + form->Text);
            return;
        }
        // The values are gathered by kind, so an index counts within its kind and not within the
        // line. In "tier STAND SIDE CENTER", STAND is n[0], SIDE is sides[0] and CENTER is n[1].
        std::vector<REAL32> n;
        std::vector<DATA_DOJO_SIDE> sides;
        std::vector<MATH_VECTOR_3> colors;
        std::string texture;
        for (size_t index = 0; index < letters.size(); ++index)
        {
            const std::string &field = fields[index + 1];
            REAL32 value = 0.0f;
            DATA_DOJO_SIDE side = DATA_DOJO_SIDE::SOUTH;
            MATH_VECTOR_3 color;
            if (letters[index] == 'n')
            {
                if (!ReadSourceReal(value, field) || !std::isfinite(value))
                {
                    AddError(Line, "the values are decimal numbers");
                    return;
                }
                n.push_back(value);
            }
            else if (letters[index] == 's')
            {
                if (!ReadSide(side, field))
                    return;
                sides.push_back(side);
            }
            else if (letters[index] == 'c')
            {
                if (!ReadColor(color, field))
                {
                    AddError(Line, "a colour is RRGGBB");
                    return;
                }
                colors.push_back(color);
            }
            else
                texture = field;
        }
        const std::string word = fields[0];
        // Lets a branch name just the numbers that must be above 0 and leave out places such as X
        // and Z, which may be negative.
        const auto positive = [&](std::initializer_list<REAL32> values, const char *what)
        { return Positive(std::vector<REAL32>(values), what); };
        // The comma expression reports a sill below 0 and then yields false, so the opening is not
        // added. A sill at exactly 0 is accepted.
        if (word == "opening" && positive({n[2], n[3]}, "an opening's sizes are above 0") &&
            (n[1] >= 0.0f || (AddError(Line, "an opening's sill is on the ground or above it"), false)))
            Arena.Openings.push_back({sides[0], n[0], n[1], n[2], n[3], colors[0]});
        else if (word == "pillar" && positive({n[2], n[3]}, "a pillar's sizes are above 0"))
            Arena.Pillars.push_back({n[0], n[1], n[2], n[3], colors[0]});
        else if (word == "roof" && positive({n[2], n[3], n[4], n[5]}, "a roof's sizes are above 0"))
            Arena.Roofs.push_back({n[0], n[1], n[2], n[3], n[4], n[5], colors[0]});
        else if (word == "trusses" && Once(TrussLine, "trusses") &&
                 positive({n[0], n[1]}, "the trusses' count and height are above 0"))
        {
            // The count was read as a real, so it is compared with its floor: 6 passes and 6.5
            // does not. The cast below then loses nothing.
            if (n[0] != std::floor(n[0]) || n[0] > 64.0f)
                AddError(Line, "the trusses' count is a whole number up to 64");
            else
                Arena.Trusses = {INT32(n[0]), n[1], colors[0]};
        }
        else if (word == "rig" && positive({n[3], n[4]}, "a rig's sizes are above 0"))
            Arena.Rigs.push_back({MATH_VECTOR_3(n[0], n[1], n[2]), n[3], n[4], colors[0]});
        else if (word == "tier")
            ReadTier(n, sides[0], colors[0]);
        else if (word == "board" && positive({n[3], n[4]}, "a board's sizes are above 0"))
            Arena.Boards.push_back({MATH_VECTOR_3(n[0], n[1], n[2]), n[3], n[4], sides[0], texture});
        else if (word == "tree" && positive({n[2], n[3]}, "a tree's sizes are above 0"))
            Arena.Trees.push_back({n[0], n[1], n[2], n[3]});
        else if (word == "lantern" && positive({n[2]}, "a lantern's height is above 0"))
            Arena.Lanterns.push_back({n[0], n[1], n[2]});
        else if (word == "sky" && Once(SkyLine, "sky"))
        {
            // The channels need no IsColor here, as ReadColor can only give 0 to 255. The top
            // colour is first and the horizon second.
            Arena.ItHasSky = true;
            Arena.SkyColors[0] = colors[0];
            Arena.SkyColors[1] = colors[1];
        }
        else if (word == "platform" && Once(PlatformLine, "platform") &&
                 positive({n[0], n[1], n[2]}, "the platform's sizes are above 0"))
        {
            Arena.PlatformSize[0] = n[0];
            Arena.PlatformSize[1] = n[1];
            Arena.PlatformHeight = n[2];
            Arena.GroundColor = colors[0];
        }
    }

    void ReadTier(const std::vector<REAL32> &n, DATA_DOJO_SIDE side, const MATH_VECTOR_3 &color)
    {
        // The numbers come as STAND, CENTER, LENGTH, FRONT, ROWS, BASE and FILL, with the side and
        // the colour apart. The stand and the row count are cast to INT32 only after they are
        // known to be whole and in range.
        if (n[0] != 0.0f && n[0] != 1.0f)
            AddError(Line, "a tier's stand is 0 or 1");
        else if (n[4] != std::floor(n[4]) || n[4] < 1.0f || n[4] > 40.0f)
            AddError(Line, "a tier has 1 to 40 rows");
        else if (Positive({n[2], n[3]}, "a tier's length and front are above 0"))
        {
            if (n[6] <= 0.0f || n[6] > 1.0f)
                AddError(Line, "a tier's share of seats taken lies above 0 and up to 1");
            else
            {
                Arena.Tiers.push_back(
                    {INT32(n[0]), side, n[1], n[2], n[3], INT32(n[4]), n[5], n[6], color, Line});
                TierLines.push_back(Line);
            }
        }
    }

    // The probes of the grid over the mat and the tiers, after those given one by one.
    void AddProbeGrid()
    {
        // The area starts as the mat, centred on the origin, and grows to hold the tiers' boxes.
        // Only X and Z are followed, since the probes share one height.
        REAL32 low[2] = {-Arena.MatSize[0] * 0.5f, -Arena.MatSize[1] * 0.5f};
        REAL32 high[2] = {-low[0], -low[1]};
        for (const DATA_DOJO_TIER &tier : Arena.Tiers)
        {
            const GEOMETRIC_BOX box = GetDojoTierBox(tier);
            low[0] = std::min(low[0], box.Minimum.X);
            low[1] = std::min(low[1], box.Minimum.Z);
            high[0] = std::max(high[0], box.Maximum.X);
            high[1] = std::max(high[1], box.Maximum.Z);
        }
        // A row of probes has one more probe than the whole steps that fit: a width of 10 and a
        // step of 4 give floor(2.5) + 1 = 3.
        const INT32 counts[2] = {INT32(std::floor((high[0] - low[0]) / ProbeStep)) + 1,
                                 INT32(std::floor((high[1] - low[1]) / ProbeStep)) + 1};
        // The product is taken in 64 bits, because two large counts can exceed an INT32.
        if (INT64(counts[0]) * counts[1] > 1024)
        {
            AddError(ProbeGridLine, "the probes' grid holds 1024 probes at most");
            return;
        }
        // What the steps leave over is shared between both ends: from -5 to 5 with a step of 4,
        // the 3 columns stand at -4, 0 and 4.
        for (INT32 row = 0; row < counts[1]; ++row)
            for (INT32 column = 0; column < counts[0]; ++column)
            {
                // Centred over the covered area.
                const REAL32 x =
                    (low[0] + high[0]) * 0.5f + (REAL32(column) - REAL32(counts[0] - 1) * 0.5f) * ProbeStep;
                const REAL32 z =
                    (low[1] + high[1]) * 0.5f + (REAL32(row) - REAL32(counts[1] - 1) * 0.5f) * ProbeStep;
                Arena.Probes.emplace_back(x, ProbeHeight, z);
            }
    }

    // Tells whether the point lies inside the hall, walls, ground and ceiling included.
    bool IsInHall(const MATH_VECTOR_3 &point) const
    {
        // Under a sky the walls do not bound a point: it may be anywhere from the ground up within
        // the sky's radius of the origin.
        if (Arena.ItHasSky)
            return point.Y >= Arena.GetGroundHeight() && point.GetLength() <= Arena.GetSkyRadius();
        return std::abs(point.X) <= Arena.Hall.X * 0.5f && std::abs(point.Z) <= Arena.Hall.Z * 0.5f &&
               point.Y >= Arena.GetGroundHeight() && point.Y <= Arena.GetTopHeight();
    }

    // Tells whether the box lies within the hall's walls, ground and top.
    bool IsInHall(const GEOMETRIC_BOX &box) const
    {
        // The slack of 0.001 lets a tier end at a wall even when rounding puts its edge slightly
        // beyond it. Two corners are enough, as the box lies between them. The walls count under a
        // sky too, where the top is the sky's radius.
        return std::abs(box.Minimum.X) <= Arena.Hall.X * 0.5f + 0.001f &&
               std::abs(box.Maximum.X) <= Arena.Hall.X * 0.5f + 0.001f &&
               std::abs(box.Minimum.Z) <= Arena.Hall.Z * 0.5f + 0.001f &&
               std::abs(box.Maximum.Z) <= Arena.Hall.Z * 0.5f + 0.001f &&
               box.Minimum.Y >= Arena.GetGroundHeight() - 0.001f &&
               box.Maximum.Y <= Arena.GetTopHeight() + 0.001f;
    }

    // Reports the places that lie outside what holds them.
    void CheckPlaces()
    {
        // The mat, the contest area and the hall share the origin as their centre, so comparing
        // sizes tells whether one holds the other; equal sizes pass.
        if (Arena.ContestSize[0] > Arena.MatSize[0] || Arena.ContestSize[1] > Arena.MatSize[1])
            AddError(ContestLine, "the contest area lies on the mat");
        if (Arena.MatSize[0] > Arena.Hall.X || Arena.MatSize[1] > Arena.Hall.Z)
            AddError(MatLine, "the mat lies in the hall");
        // Marks are measured from the centre, so the limit is half the size: a contest area 8 wide
        // takes X from -4 to 4.
        for (INT32 index = 0; index < 2; ++index)
            if (std::abs(Arena.Marks[index][0]) > Arena.ContestSize[0] * 0.5f ||
                std::abs(Arena.Marks[index][1]) > Arena.ContestSize[1] * 0.5f)
                AddError(MarkLines[index], "a mark lies in the contest area");
        for (size_t index = 0; index < Arena.Lights.size(); ++index)
            if (!IsInHall(Arena.Lights[index].Position))
                AddError(LightLines[index], "a light hangs in the hall");
        for (size_t index = 0; index < Arena.Flight.size(); ++index)
            if (!IsInHall(Arena.Flight[index].Eye))
                AddError(FlightLines[index], "the camera flies in the hall");
        const GEOMETRIC_BOX mat(MATH_VECTOR_3(-Arena.MatSize[0] * 0.5f, 0.0f, -Arena.MatSize[1] * 0.5f),
                                MATH_VECTOR_3(Arena.MatSize[0] * 0.5f, 0.0f, Arena.MatSize[1] * 0.5f));
        for (size_t index = 0; index < Arena.Tiers.size(); ++index)
        {
            const GEOMETRIC_BOX box = GetDojoTierBox(Arena.Tiers[index]);
            // The strict comparisons let a tier touch the edge of the mat; the two overlap only
            // when their ranges cross in X and in Z. A tier outside the hall is reported for that
            // alone.
            if (!IsInHall(box))
                AddError(TierLines[index], "a tier stands in the hall");
            else if (box.Minimum.X < mat.Maximum.X && box.Maximum.X > mat.Minimum.X &&
                     box.Minimum.Z < mat.Maximum.Z && box.Maximum.Z > mat.Minimum.Z)
                AddError(TierLines[index], "a tier stands off the mat");
        }
        // A platform line is stored only with a height above 0, which is how a platform is
        // recognised here.
        if (Arena.PlatformHeight > 0.0f &&
            (Arena.PlatformSize[0] < Arena.MatSize[0] || Arena.PlatformSize[1] < Arena.MatSize[1] ||
             Arena.PlatformSize[0] > Arena.Hall.X || Arena.PlatformSize[1] > Arena.Hall.Z))
            AddError(PlatformLine, "the platform holds the mat and lies in the courtyard");
        // Heights are not compared, so the last target may be at any Y. CheckWhole has already
        // asked for two keys, so back() has one to give.
        const MATH_VECTOR_3 middle = Arena.GetMarksMiddle();
        const DATA_DOJO_FLIGHT_KEY &last = Arena.Flight.back();
        if (std::abs(last.Target.X - middle.X) > 0.01f || std::abs(last.Target.Z - middle.Z) > 0.01f)
            AddError(FlightLines.back(), "the flight ends looking at the middle of the marks");
    }

    DATA_REPORT &Report;
    DATA_DOJO_ARENA &Arena;
    const std::string FilePath;
    // Initialized from Report, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    const INT32 ErrorCount = Report.GetErrorCount();
    INT32 Line = 0;
    // This and the other single line numbers are 0 until Once records the line that gave the word.
    INT32 HallLine = 0;
    INT32 MatLine = 0;
    INT32 ContestLine = 0;
    INT32 AmbientLine = 0;
    INT32 MarkLines[2] = {};
    INT32 ProbeGridLine = 0;
    INT32 TrussLine = 0;
    INT32 SkyLine = 0;
    INT32 PlatformLine = 0;
    REAL32 ProbeStep = 0.0f;
    REAL32 ProbeHeight = 0.0f;
    // These three run parallel to Arena.Lights, Arena.Flight and Arena.Tiers, so one index finds
    // both the place and the line to report.
    std::vector<INT32> LightLines;
    std::vector<INT32> FlightLines;
    std::vector<INT32> TierLines;
};

// Reads kinds.txt; false when it reported an error.
bool ReadKinds(DATA_REPORT &report, const DATA_FOLDER &data_folder, std::vector<DATA_DOJO_KIND> &kinds)
{
    kinds.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, DATA_DOJO_LIST::KIND_FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    const auto add_error = [&](INT32 line, const std::string &what)
    { report.AddSourceError(DATA_DOJO_LIST::KIND_FILE_PATH, line, what); };
    // Gives the kind's place in the game's order, or -1. The last kind is beyond the loop's end,
    // so its name counts as unknown here.
    const auto find_kind = [](const std::string &name)
    {
        for (INT32 index = 0; index < DOJO_ARENA_KIND_COUNT; ++index)
            if (name == GetDojoKindName(index))
                return index;
        return -1;
    };
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        DATA_DOJO_KIND kind;
        kind.Name = fields[0];
        kind.Line = line;
        // The count is checked first because the colours are read from fields 1 to 4.
        if (fields.size() != 5)
            add_error(line, "expected KIND SAFETY CONTEST FLOOR WALL");
        else if (find_kind(kind.Name) < 0)
            add_error(line, "not a dojo kind of the game: " + kind.Name);
        else if (std::any_of(kinds.begin(), kinds.end(),
                             [&](const auto &other) { return other.Name == kind.Name; }))
            add_error(line, "kind given twice: " + kind.Name);
        else if (!ReadColor(kind.SafetyColor, fields[1]) || !ReadColor(kind.ContestColor, fields[2]) ||
                 !ReadColor(kind.FloorColor, fields[3]) || !ReadColor(kind.WallColor, fields[4]))
            add_error(line, "a colour is RRGGBB");
        else
            kinds.push_back(kind);
    }
    // Asked only when the lines were sound, or a kind refused for a bad colour would be reported
    // as missing too.
    if (report.GetErrorCount() == error_count)
    {
        for (INT32 index = 0; index < DOJO_ARENA_KIND_COUNT; ++index)
            if (find_kind(GetDojoKindName(index)) >= 0 &&
                std::none_of(kinds.begin(), kinds.end(),
                             [&](const auto &kind) { return kind.Name == GetDojoKindName(index); }))
                add_error(0, std::string("no line for the kind ") + GetDojoKindName(index));
    }
    // The game's order, whatever the file's.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [&](const DATA_DOJO_KIND &first, const DATA_DOJO_KIND &second)
                     { return find_kind(first.Name) < find_kind(second.Name); });
    return report.GetErrorCount() == error_count;
}
// Reads budgets.txt into the kinds' arenas; every kind has one line.
void ReadBudgets(DATA_REPORT &report, const DATA_FOLDER &data_folder, std::vector<DATA_DOJO_KIND> &kinds)
{
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, DATA_DOJO_LIST::BUDGET_FILE_PATH, lines))
        return;
    const auto add_error = [&](INT32 line, const std::string &what)
    { report.AddSourceError(DATA_DOJO_LIST::BUDGET_FILE_PATH, line, what); };
    const INT32 error_count = report.GetErrorCount();
    // Runs parallel to kinds and holds 0 until a kind gets its budget, which serves both the test
    // for repeats and the one for missing kinds.
    std::vector<INT32> lines_of_kinds(kinds.size(), 0);
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        const auto kind =
            std::find_if(kinds.begin(), kinds.end(),
                         [&](const DATA_DOJO_KIND &candidate) { return candidate.Name == fields[0]; });
        // Whole numbers up to 16777216 are exact in a 32-bit real, so the largest budget,
        // 10000000, passes through it unchanged.
        REAL32 count = 0.0f;
        if (fields.size() != 2)
            add_error(line, "expected KIND TRIANGLES");
        else if (kind == kinds.end())
            add_error(line, "not a dojo kind of kinds.txt: " + fields[0]);
        else if (lines_of_kinds[size_t(kind - kinds.begin())] != 0)
            add_error(line, "kind given twice: " + fields[0]);
        else if (!ReadSourceReal(count, fields[1]) || count != std::floor(count) || count < 1.0f ||
                 count > 1.0e7f)
            add_error(line, "a budget is a whole number of triangles from 1 to 10000000");
        else
        {
            lines_of_kinds[size_t(kind - kinds.begin())] = line;
            kind->Arena.TriangleBudget = INT32(count);
        }
    }
    // A kind whose line is wrong is not told missing as well.
    const bool it_has_line_errors = report.GetErrorCount() != error_count;
    for (size_t index = 0; index < kinds.size() && !it_has_line_errors; ++index)
        if (lines_of_kinds[index] == 0)
            add_error(0, "no budget for the kind " + kinds[index].Name);
}
} // namespace

MATH_VECTOR_3 DATA_DOJO_ARENA::GetMarksMiddle() const
{
    // The second number of a mark is its Z. White at X -2 and blue at X 4 give a middle at X 1, at
    // height 0.
    return MATH_VECTOR_3((Marks[0][0] + Marks[1][0]) * 0.5f, 0.0f, (Marks[0][1] + Marks[1][1]) * 0.5f);
}

REAL32 DATA_DOJO_ARENA::GetTopHeight() const
{
    if (ItHasSky)
        return GetSkyRadius();
    // A roof can rise above the hall: a hall 6 high with eaves at 5 and a rise of 4 has its top at
    // 9.
    REAL32 top = Hall.Y;
    for (const DATA_DOJO_ROOF &roof : Roofs)
        top = std::max(top, roof.Eaves + roof.Rise);
    return top;
}

REAL32 DATA_DOJO_ARENA::GetSkyRadius() const
{
    // Half the diagonal reaches from the centre to the hall's corners, and 1 is added to go past
    // them: 30 by 40 gives 25 + 1 = 26.
    return std::sqrt(Hall.X * Hall.X + Hall.Z * Hall.Z) * 0.5f + 1.0f;
}

// Turns a place told from a side into the arena's axes: south is -Z, north +Z, west -X and east
// +X. The along value is not mirrored between facing sides: it is X on the south and north, and Z
// on the west and east.
MATH_VECTOR_3 GetDojoSidePoint(DATA_DOJO_SIDE side, REAL32 along, REAL32 out, REAL32 height)
{
    switch (side)
    {
    case DATA_DOJO_SIDE::SOUTH:
        return MATH_VECTOR_3(along, height, -out);
    case DATA_DOJO_SIDE::NORTH:
        return MATH_VECTOR_3(along, height, out);
    case DATA_DOJO_SIDE::WEST:
        return MATH_VECTOR_3(-out, height, along);
    default:
        return MATH_VECTOR_3(out, height, along);
    }
}

GEOMETRIC_BOX GetDojoTierBox(const DATA_DOJO_TIER &tier)
{
    // The rows go back by ROW_DEPTH each and up by ROW_RISE after the first: three rows end at
    // Front + 3 * ROW_DEPTH, and the last stands at Base + 2 * ROW_RISE, with a spectator's height
    // on top. The box starts at height 0 even when Base is above it, and at Base when that is
    // below 0.
    const REAL32 back = tier.Front + REAL32(tier.RowCount) * DATA_DOJO_LIST::ROW_DEPTH;
    const REAL32 top =
        tier.Base + REAL32(tier.RowCount - 1) * DATA_DOJO_LIST::ROW_RISE + DATA_DOJO_LIST::SPECTATOR_HEIGHT;
    const MATH_VECTOR_3 first =
        GetDojoSidePoint(tier.Side, tier.Center - tier.Length * 0.5f, tier.Front, std::min(tier.Base, 0.0f));
    const MATH_VECTOR_3 second = GetDojoSidePoint(tier.Side, tier.Center + tier.Length * 0.5f, back, top);
    // The corners must be sorted because the south and west sides negate the distance out, which
    // gives the back of the tier the smaller coordinate.
    return GEOMETRIC_BOX(
        MATH_VECTOR_3(std::min(first.X, second.X), std::min(first.Y, second.Y), std::min(first.Z, second.Z)),
        MATH_VECTOR_3(std::max(first.X, second.X), std::max(first.Y, second.Y), std::max(first.Z, second.Z)));
}

std::vector<std::string> DATA_DOJO_LIST::GetSourceFilePaths()
{
    // Named from the game's kinds and not from Kinds, so the list is the same before and after a
    // Read.
    std::vector<std::string> paths = {KIND_FILE_PATH, BUDGET_FILE_PATH};
    for (INT32 index = 0; index < DOJO_ARENA_KIND_COUNT; ++index)
        paths.push_back(GetArenaFilePath(GetDojoKindName(index)));
    return paths;
}

bool DATA_DOJO_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    const INT32 error_count = report.GetErrorCount();
    // The arena files are found by the names of the kinds, so nothing further can be read without
    // them.
    if (!ReadKinds(report, data_folder, Kinds))
        return false;
    for (DATA_DOJO_KIND &kind : Kinds)
    {
        const std::string file_path = GetArenaFilePath(kind.Name);
        std::vector<std::string> lines;
        if (!data_folder.ReadLines(report, file_path, lines))
            continue;
        const INT32 file_error_count = report.GetErrorCount();
        // A new reader for each file, since its line numbers and error count belong to one arena.
        ARENA_READER reader(report, kind.Arena, file_path);
        for (size_t index = 0; index < lines.size(); ++index)
        {
            const std::vector<std::string> fields = GetLineFields(lines[index]);
            if (!fields.empty())
                reader.ReadLine(fields, INT32(index + 1));
        }
        // A refused line leaves its part out of the arena, so a check of the whole would then
        // report things as missing that the file does give.
        if (report.GetErrorCount() == file_error_count)
            reader.CheckWhole();
    }
    // Runs even after errors in the arenas, so errors in the budgets come out in the same pass. It
    // matches names against Kinds, so it must follow ReadKinds.
    ReadBudgets(report, data_folder, Kinds);
    return report.GetErrorCount() == error_count;
}

bool DATA_DOJO_LIST::WriteFiles(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                                DATA_GENERATED_FILE_TABLE &generated) const
{
    {
        // One builder writes the kinds, in the order ReadKinds gave them, and then the pools. The
        // first failure ends the work, and the builder is gone before WriteFlashModels runs.
        DATA_DOJO_BUILDER builder(report, skeleton);
        for (const DATA_DOJO_KIND &kind : Kinds)
        {
            if (!builder.WriteKind(kind, generated))
                return false;
        }
        if (!builder.WritePools(generated))
            return false;
    }
    return WriteFlashModels(report, skeleton, Kinds, generated);
}
