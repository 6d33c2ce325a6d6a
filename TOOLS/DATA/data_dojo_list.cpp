/*
 * Turns two text files, one describing the dojo hall and one giving colours to each dojo kind,
 * into checked data, then hands that data to the writers of the generated files. Read splits each
 * line into fields; ARENA_READER takes the hall's lines one by one and checks the whole only after
 * clean lines, while ReadKinds checks the colours and sorts the kinds. Errors go to the shared
 * report, and success is judged by whether its error count grew. WriteFiles works on the Arena and
 * Kinds that Read filled, so Read comes first.
 */
#include "TOOLS/DATA/data_dojo_list.h"

#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "TOOLS/DATA/data_dojo_builder.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_skeleton.h"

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
    // The subtraction is unsigned, so first must not exceed the field count; both callers check
    // the number of fields beforehand.
    values.assign(fields.size() - first, 0.0f);
    for (size_t index = first; index < fields.size(); ++index)
    {
        // A NaN must stop here: comparisons with it are false, so a test such as "key.Time <= ..."
        // further on would let it through.
        if (!ReadSourceReal(values[index - first], fields[index]) || !std::isfinite(values[index - first]))
            return false;
    }
    return true;
}

// Reads a colour "RRGGBB" into its three channels, 0 to 255.
bool ReadColor(MATH_VECTOR_3 &color, const std::string &text)
{
    // Checking each character first keeps std::stoul from throwing and from taking a sign, a space
    // or a prefix: "0x12AB" has six characters but is refused for its x. The cast to UINT8 is
    // needed because std::isxdigit is undefined for negative char values.
    if (text.size() != 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(UINT8(c)); }))
        return false;
    // Six hex digits reach 0xFFFFFF at most, which fits an INT32. "FF8000" gives the channels 255,
    // 128 and 0.
    const INT32 value = INT32(std::stoul(text, nullptr, 16));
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
    ARENA_READER(DATA_REPORT &report, DATA_DOJO_ARENA &arena) : Report(report), Arena(arena) {}

    // Reads the line's fields into the arena; nothing for a bad line, reported.
    void ReadLine(const std::vector<std::string> &fields, INT32 line)
    {
        // Kept for the helpers that report errors without being passed a line: Once, Positive,
        // ReadMark, ReadLight and ReadFlightKey.
        Line = line;
        // The fields must not be empty; Read skips lines without any.
        const std::string &word = fields[0];
        std::vector<REAL32> values;
        // Checks the count of fields after the word and fills values as a side effect. The
        // conditions below therefore call it before anything that looks at values.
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
        // Each branch tests the word first, so take runs for the matching word only. When a later
        // test fails, control falls through to the last branch, where IsKnown keeps a second error
        // from being added. The file gives width, depth, height, but the vector holds height in Y:
        // "hall 20 30 8" becomes (20, 8, 30).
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
            // Stored before the check, unlike a light; a bad channel still makes Read return
            // false.
            Arena.Ambient = MATH_VECTOR_3(values[0], values[1], values[2]);
            if (!IsColor(Arena.Ambient))
                AddError(line, "a colour's channels lie in 0 to 255");
        }
        else if (word == "probe" && take(3, "probe X Y Z"))
            Arena.Probes.emplace_back(values[0], values[1], values[2]);
        else if (word == "flight" &&
                 take(8, "flight SECONDS EYE_X EYE_Y EYE_Z TARGET_X TARGET_Y TARGET_Z DEGREES"))
            ReadFlightKey(values);
        else if (!IsKnown(word))
            AddError(line,
                     "unknown line (hall, mat, contest, mark, bench, light, ambient, probe or flight): " +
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
        // A first line of 0 means the word was never accepted, which works because lines are
        // counted from 1.
        if (MarkLines[0] == 0 || MarkLines[1] == 0)
            AddError(0, "the white and the blue marks are both given");
        // ReadLight already refuses a fourth light, so this catches too few.
        if (Arena.Lights.size() != 3)
            AddError(0, "the arena has three lights");
        if (Arena.Probes.empty())
            AddError(0, "the arena has no light probe");
        if (Arena.Flight.size() < 2)
            AddError(0, "the camera flight has two keys at least");
        // CheckPlaces takes the last flight key and compares sizes, so it runs only when nothing
        // is missing. The count is compared with the one taken when the reader was built.
        if (Report.GetErrorCount() != ErrorCount)
            return;
        CheckPlaces();
    }

private:
    void AddError(INT32 line, const std::string &what)
    {
        Report.AddSourceError(DATA_DOJO_LIST::ARENA_FILE_PATH, line, what);
    }

    // Must list the same words as the branches of ReadLine: a word left out here would get a
    // second, misleading "unknown line" error whenever its line is malformed.
    static bool IsKnown(const std::string &word)
    {
        for (const char *known :
             {"hall", "mat", "contest", "mark", "bench", "light", "ambient", "probe", "flight"})
            if (word == known)
                return true;
        return false;
    }

    // Tells whether the line is the first of its word; reported otherwise.
    bool Once(INT32 &first_line, const char *word)
    {
        // A repeated line is refused and the first one's values stay in place.
        if (first_line != 0)
        {
            AddError(Line,
                     std::string("\"") + word + "\" given twice (line " + std::to_string(first_line) + ")");
            return false;
        }
        first_line = Line;
        return true;
    }

    // Zero is refused too. A bench passes only its three sizes, as its X and Z may be negative.
    bool Positive(const std::vector<REAL32> &values, const char *what)
    {
        if (std::all_of(values.begin(), values.end(), [](REAL32 value) { return value > 0.0f; }))
            return true;
        AddError(Line, what);
        return false;
    }

    // Parses on its own because the field after the word is a colour name, not a number; the reals
    // start at index 2. "mark blue 2 0" fills Marks[1] with 2 and 0.
    void ReadMark(const std::vector<std::string> &fields)
    {
        std::vector<REAL32> values;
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
        // White and blue each have their own first line, so one mark of each is accepted and a
        // second of the same colour is not.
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
            Arena.Lights.push_back(light);
            // Pushed together with the light, so that LightLines[i] is the line of Arena.Lights[i]
            // when CheckPlaces reports it.
            LightLines.push_back(Line);
        }
    }

    void ReadFlightKey(const std::vector<REAL32> &values)
    {
        const DATA_DOJO_FLIGHT_KEY key{values[0], MATH_VECTOR_3(values[1], values[2], values[3]),
                                       MATH_VECTOR_3(values[4], values[5], values[6]), values[7]};
        // The first key must be at exactly 0 and each later one strictly after the last accepted
        // key: after 0 and 2.5, another 2.5 is refused. A refused key is not stored, so a bad
        // first key makes the next one be judged as the first. Exactly 60 seconds still passes,
        // while fields of view of 0 and 180 degrees do not.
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

    // Tells whether the point lies inside the hall, walls, ground and ceiling included.
    bool IsInHall(const MATH_VECTOR_3 &point) const
    {
        // The hall is centred on the origin in X and Z and stands on Y = 0. A hall of (20, 8, 30)
        // spans -10 to 10 in X, 0 to 8 in Y and -15 to 15 in Z.
        return std::abs(point.X) <= Arena.Hall.X * 0.5f && std::abs(point.Z) <= Arena.Hall.Z * 0.5f &&
               point.Y >= 0.0f && point.Y <= Arena.Hall.Y;
    }

    // Reports the places that lie outside what holds them.
    void CheckPlaces()
    {
        // Mat and contest area have no position of their own, both being centred like the hall, so
        // comparing sizes is enough. Index 0 runs along X, index 1 along Z; equal sizes pass.
        if (Arena.ContestSize[0] > Arena.MatSize[0] || Arena.ContestSize[1] > Arena.MatSize[1])
            AddError(ContestLine, "the contest area lies on the mat");
        if (Arena.MatSize[0] > Arena.Hall.X || Arena.MatSize[1] > Arena.Hall.Z)
            AddError(MatLine, "the mat lies in the hall");
        // Marks are measured from the centre, hence the half size: a contest area 8 wide allows X
        // from -4 to 4.
        for (INT32 index = 0; index < 2; ++index)
            if (std::abs(Arena.Marks[index][0]) > Arena.ContestSize[0] * 0.5f ||
                std::abs(Arena.Marks[index][1]) > Arena.ContestSize[1] * 0.5f)
                AddError(MarkLines[index], "a mark lies in the contest area");
        for (size_t index = 0; index < Arena.Lights.size(); ++index)
            if (!IsInHall(Arena.Lights[index].Position))
                AddError(LightLines[index], "a light hangs in the hall");
        // Only the eye is held inside; the target may lie beyond the walls.
        for (size_t index = 0; index < Arena.Flight.size(); ++index)
            if (!IsInHall(Arena.Flight[index].Eye))
                AddError(FlightLines[index], "the camera flies in the hall");
        // Only X and Z are compared, with a tolerance of 0.01, so the last target may be at any
        // height.
        const MATH_VECTOR_3 middle = Arena.GetMarksMiddle();
        const DATA_DOJO_FLIGHT_KEY &last = Arena.Flight.back();
        if (std::abs(last.Target.X - middle.X) > 0.01f || std::abs(last.Target.Z - middle.Z) > 0.01f)
            AddError(FlightLines.back(), "the flight ends looking at the middle of the marks");
    }

    DATA_REPORT &Report;
    DATA_DOJO_ARENA &Arena;
    // Initialised from Report, so it must stay declared after it: members are initialised in
    // declaration order. Errors reported before the reader existed are thus not counted against
    // this file.
    const INT32 ErrorCount = Report.GetErrorCount();
    INT32 Line = 0;
    INT32 HallLine = 0;
    INT32 MatLine = 0;
    INT32 ContestLine = 0;
    INT32 AmbientLine = 0;
    INT32 MarkLines[2] = {};
    std::vector<INT32> LightLines;
    std::vector<INT32> FlightLines;
};

// Reads kinds.txt; false when it reported an error.
bool ReadKinds(DATA_REPORT &report, const DATA_FOLDER &data_folder, std::vector<DATA_DOJO_KIND> &kinds)
{
    // Emptied before the file is read, so a failed read leaves no kinds from an earlier call.
    kinds.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, DATA_DOJO_LIST::KIND_FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    const auto add_error = [&](INT32 line, const std::string &what)
    { report.AddSourceError(DATA_DOJO_LIST::KIND_FILE_PATH, line, what); };
    // Gives the kind's index in the game, used both to recognise a name and as the sort key, or -1
    // for a name outside the range.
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
        // Filled step by step by the conditions below, ReadColor writing the colours as it tests
        // them; it joins the list only once all of them pass.
        DATA_DOJO_KIND kind;
        kind.Name = fields[0];
        kind.Line = line;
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
    // Missing kinds are looked for only after clean lines; otherwise a kind whose line was refused
    // would be reported as missing as well.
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
} // namespace

// Averages the two marks at ground height: (-2, 1) and (2, 3) give (0, 0, 2).
MATH_VECTOR_3 DATA_DOJO_ARENA::GetMarksMiddle() const
{
    return MATH_VECTOR_3((Marks[0][0] + Marks[1][0]) * 0.5f, 0.0f, (Marks[0][1] + Marks[1][1]) * 0.5f);
}

bool DATA_DOJO_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    // The reader appends benches, lights, probes and flight keys, so a second Read without this
    // reset would add to the first one's.
    Arena = DATA_DOJO_ARENA();
    std::vector<std::string> lines;
    bool it_has_arena = data_folder.ReadLines(report, ARENA_FILE_PATH, lines);
    if (it_has_arena)
    {
        const INT32 error_count = report.GetErrorCount();
        ARENA_READER reader(report, Arena);
        for (size_t index = 0; index < lines.size(); ++index)
        {
            const std::vector<std::string> fields = GetLineFields(lines[index]);
            if (!fields.empty())
                reader.ReadLine(fields, INT32(index + 1));
        }
        // A refused line may leave its first line at 0: "hall 20" fails before Once is reached,
        // and CheckWhole would then also claim that there is no hall line.
        if (report.GetErrorCount() == error_count)
            reader.CheckWhole();
        it_has_arena = report.GetErrorCount() == error_count;
    }
    // Called before the results are combined, so the kinds are read and their errors reported even
    // when the arena has failed.
    const bool it_has_kinds = ReadKinds(report, data_folder, Kinds);
    return it_has_arena && it_has_kinds;
}

// Writes the kinds in the game's order, then the pools, then the flash models, and stops at the
// first failure.
bool DATA_DOJO_LIST::WriteFiles(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                                DATA_GENERATED_FILE_TABLE &generated) const
{
    {
        // The inner block ends the builder's life before WriteFlashModels runs.
        DATA_DOJO_BUILDER builder(report, skeleton, Arena);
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
