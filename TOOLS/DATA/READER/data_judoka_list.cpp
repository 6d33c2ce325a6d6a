/*
 * Turns the two hand-written rule files into checked records, then into profile, delay and script
 * texts for each judoka. The levels are read first, and the judokas only if the levels had no
 * error. A line reader fills the judoka list directly, treating its last element as the open
 * block. Faults go to the report while reading continues, and each reading method compares the
 * report's error count before and after to decide whether to keep or clear its list. The writing
 * methods index the levels without a check, so they depend on a successful read.
 */
#include "TOOLS/DATA/READER/data_judoka_list.h"

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <map>

// The position in this array is also the index into Delays and DelayTexts, and the columns of
// levels.txt follow the same order from the fourth field on. The words are written as they stand
// into the delay files, so renaming one changes the output.
const char *const DATA_AI_LEVEL::DELAY_KEYS[DELAY_COUNT] = {
    "MaximumWaitingPlayerTwoDelayTimeCharacteristic", "MaximumReactionDelayTimeCharacteristic",
    "MaximumDeplacementTimeCharacteristic", "DistanceToBorderDanger"};

// The error message for a bad belt spells these words out again, so a new word must be added there
// too.
const char *const DATA_JUDOKA_LIST::BELT_WORDS[4] = {"black", "red", "red_white", "white"};
const char *const DATA_JUDOKA_LIST::BUTTON_WORDS[3] = {"arm", "hip", "leg"};
// Paired with BUTTON_WORDS by position: arm gives 7, hip 8 and leg 9. Reordering one array without
// the other would change the bits written to the scripts.
const INT32 DATA_JUDOKA_LIST::BUTTON_BITS[3] = {7, 8, 9};
const char *const DATA_JUDOKA_LIST::SET_UP_WORDS[3] = {"push", "pull", "turn"};
// Paired with SET_UP_WORDS by position and not in rising order: push gives 1, pull 0 and turn 2.
const INT32 DATA_JUDOKA_LIST::SET_UP_BITS[3] = {1, 0, 2};

namespace
{
// The characteristic and weight ranges of the judoka record.
constexpr INT32 MAXIMUM_CHARACTERISTIC = 4;
// Used twice: as the limit for a weight read from the file and as the cap after a level has scaled
// it. The error messages write out this and the other limits as digits, so they must be changed
// together.
constexpr INT32 MAXIMUM_WEIGHT = 3;
constexpr INT32 MAXIMUM_OFFSET = 4;
constexpr INT32 MAXIMUM_WEIGHT_PERCENT = 400;
constexpr INT32 MAXIMUM_ATTACK_EVERY = 9;
// The keys of a judoka block that come once each, then the one that may be left out.
const char *const ONCE_KEYWORDS[] = {"characteristics", "belt", "buttons", "attack_every", "timing_skill"};
// Kept out of ONCE_KEYWORDS so that a block's end does not demand it, while a second such line in
// the block is still refused.
constexpr const char *OPTIONAL_KEYWORD = "set_ups";
// A levels.txt line: the level, the offset, the weight percentage and the four delays.
constexpr size_t LEVEL_FIELD_COUNT = 3 + DATA_AI_LEVEL::DELAY_COUNT;

// Reads an integer of the range; false for anything else.
bool ReadIntegerIn(INT32 &value, const std::string &text, INT32 minimum, INT32 maximum)
{
    // An integer outside the range has already been stored in the value when this answers false.
    // Callers report the fault, and the whole list is then dropped.
    return ReadSourceInteger(value, text) && value >= minimum && value <= maximum;
}

// Reads a real of the source into the value and its text as the generated files write it (a
// digit before the point, and a point: configuration scripts read "2" as an integer).
bool ReadRealText(REAL32 &value, std::string &written, const std::string &text)
{
    if (!ReadSourceReal(value, text))
        return false;
    // Completes the text without touching its other digits: ".5" becomes "0.5", "2" becomes "2.0"
    // and "2." becomes "2.0". The first character can be read because the text has already passed
    // as a number.
    written = text[0] == '.' ? "0" + text : text;
    if (written.find('.') == std::string::npos)
        written += ".0";
    else if (written.back() == '.')
        written += "0";
    return true;
}

// Tells whether the key is a file key: lower-case letters only.
bool IsJudokaKey(const std::string &key)
{
    // The empty test is needed because all_of answers true for an empty range. The key becomes the
    // start of every generated file name.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string GetUppercaseText(const std::string &text)
{
    // Works on a copy and shifts only a to z; other characters pass through unchanged.
    std::string result = text;
    for (char &character : result)
        if (character >= 'a' && character <= 'z')
            character = char(character - 'a' + 'A');
    return result;
}
// Reads the lines of "RULES/judokas.txt" one by one into the judokas, reporting each fault at
// its line; a block runs from its judoka line to the next one.
class JUDOKA_LINE_READER
{
public:
    // Keeps references to the report and the list, so both must outlive the reader. The list is
    // filled in place and is not cleared here.
    JUDOKA_LINE_READER(DATA_REPORT &report, std::vector<DATA_JUDOKA> &judokas)
        : Report(report), Judokas(judokas)
    {
        // Turns the index-to-identifier table round once, so that each technique line finds its
        // index by a map search.
        for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
            Techniques.emplace(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique), technique);
    }

    // One line that has fields.
    void ReadLine(const std::vector<std::string> &fields, INT32 line);
    // The end of a block: each keyword that comes once must have been given.
    void CloseBlock();

private:
    static constexpr const char *JUDOKA_FILE_PATH = DATA_JUDOKA_LIST::JUDOKA_FILE_PATH;

    void ReadJudokaLine(const std::vector<std::string> &fields, INT32 line);
    void ReadTechniqueLine(DATA_JUDOKA &judoka, const std::vector<std::string> &fields, INT32 line);
    // A line of a keyword that comes at most once in a block.
    void ReadKeywordLine(DATA_JUDOKA &judoka, const std::vector<std::string> &fields, INT32 line);
    // The timing skills, one per AI level.
    void ReadTimingSkills(DATA_JUDOKA &judoka, const std::vector<std::string> &fields, INT32 line);
    // Whether the line has from minimum to maximum values after its keyword; reported when not.
    bool ExpectFields(const std::vector<std::string> &fields, INT32 line, size_t minimum, size_t maximum,
                      const char *what);
    // Reads the line's words, each one of the three, into their bits, each bit once.
    void ReadWords(const std::vector<std::string> &fields, INT32 line, std::vector<INT32> &bits,
                   const char *const (&words)[3], const INT32 (&word_bits)[3], const char *unknown,
                   const char *twice);

    DATA_REPORT &Report;
    std::vector<DATA_JUDOKA> &Judokas;
    std::map<std::string, GAME_COMBAT_TECHNIQUE_INDEX> Techniques;
    // The line of each keyword given once, and of each technique, in the block being read.
    std::map<std::string, INT32> KeywordLines;
    // Indexed by technique; 0 means not given yet, which works because line numbers start at 1.
    std::vector<INT32> TechniqueLines;
};

void JUDOKA_LINE_READER::ReadLine(const std::vector<std::string> &fields, INT32 line)
{
    // The caller passes over lines without fields, so the first field exists.
    const std::string &keyword = fields[0];
    if (keyword == "judoka")
    {
        ReadJudokaLine(fields, line);
        return;
    }
    // Tested after the judoka keyword, which is the one line allowed to come first. Without it,
    // back() below would be called on an empty list.
    if (Judokas.empty())
    {
        Report.AddSourceError(JUDOKA_FILE_PATH, line, "a line before the first judoka: " + keyword);
        return;
    }
    if (keyword == "technique")
        ReadTechniqueLine(Judokas.back(), fields, line);
    else
        ReadKeywordLine(Judokas.back(), fields, line);
}

// Runs both when a new judoka line arrives and once after the last line of the file. Techniques
// are not checked: one that is not named keeps its weight of 0.
void JUDOKA_LINE_READER::CloseBlock()
{
    // The first judoka line of the file also comes here, with no block before it to check.
    if (Judokas.empty())
        return;
    for (const char *keyword : ONCE_KEYWORDS)
        if (KeywordLines.find(keyword) == KeywordLines.end())
            Report.AddSourceError(JUDOKA_FILE_PATH, Judokas.back().Line,
                                  "the judoka " + Judokas.back().Key + " has no " + keyword + " line");
}

void JUDOKA_LINE_READER::ReadJudokaLine(const std::vector<std::string> &fields, INT32 line)
{
    // Must come before the clearing below and before the new judoka is added, since it checks the
    // old block's keywords against the last judoka of the list.
    CloseBlock();
    KeywordLines.clear();
    // Sizes the vector as well as resetting it; technique lines index it directly.
    TechniqueLines.assign(GAME_COMBAT_TECHNIQUE_COUNT, 0);
    DATA_JUDOKA judoka;
    judoka.Line = line;
    if (ExpectFields(fields, line, 1, 1, "the file key"))
    {
        judoka.Key = fields[1];
        if (!IsJudokaKey(judoka.Key))
            Report.AddSourceError(JUDOKA_FILE_PATH, line,
                                  "a file key is made of lower-case letters: " + judoka.Key);
        // The new judoka is not in the list yet, so it cannot match itself.
        for (const DATA_JUDOKA &other : Judokas)
            if (other.Key == judoka.Key)
                Report.AddSourceError(JUDOKA_FILE_PATH, line,
                                      "judoka given twice (line " + std::to_string(other.Line) +
                                          "): " + judoka.Key);
    }
    // Added even when its key is faulty, so that the lines after it belong to this block and are
    // not counted as repeats in the previous one. The reported error makes ReadJudokas drop the
    // list in the end.
    Judokas.push_back(judoka);
}

void JUDOKA_LINE_READER::ReadTechniqueLine(DATA_JUDOKA &judoka, const std::vector<std::string> &fields,
                                           INT32 line)
{
    if (!ExpectFields(fields, line, 2, 2, "an identifier and a weight"))
        return;
    const auto technique = Techniques.find(fields[1]);
    if (technique == Techniques.end())
    {
        Report.AddSourceError(JUDOKA_FILE_PATH, line, "not a technique of the game: " + fields[1]);
        return;
    }
    // A reference, so the assignment further down records this line in the table.
    INT32 &technique_line = TechniqueLines[size_t(technique->second)];
    if (technique_line != 0)
        Report.AddSourceError(JUDOKA_FILE_PATH, line,
                              "technique given twice (line " + std::to_string(technique_line) +
                                  "): " + fields[1]);
    // Recorded before the weight is read and also for a repeat, so a third line for the same
    // technique names the second one as the earlier.
    technique_line = line;
    if (!ReadIntegerIn(judoka.Weights[technique->second], fields[2], 0, MAXIMUM_WEIGHT))
        Report.AddSourceError(JUDOKA_FILE_PATH, line, "a weight is an integer from 0 to 3: " + fields[2]);
}

void JUDOKA_LINE_READER::ReadKeywordLine(DATA_JUDOKA &judoka, const std::vector<std::string> &fields,
                                         INT32 line)
{
    const std::string &keyword = fields[0];
    // Lets through only the keywords of ONCE_KEYWORDS and the optional one. The chain of branches
    // below relies on this, because its last else takes whatever is left as timing_skill; a
    // keyword added to the array needs its own branch.
    if (keyword != OPTIONAL_KEYWORD &&
        std::find_if(std::begin(ONCE_KEYWORDS), std::end(ONCE_KEYWORDS),
                     [&](const char *word) { return keyword == word; }) == std::end(ONCE_KEYWORDS))
    {
        Report.AddSourceError(JUDOKA_FILE_PATH, line, "unknown keyword: " + keyword);
        return;
    }
    // A repeated keyword is reported with the line of the first and its values are not read, so
    // the button and set-up lists are filled from one line at most.
    const auto given = KeywordLines.find(keyword);
    if (given != KeywordLines.end())
    {
        Report.AddSourceError(JUDOKA_FILE_PATH, line,
                              keyword + " given twice (line " + std::to_string(given->second) + ")");
        return;
    }
    // Noted before the values are checked, so a malformed line still counts as given and
    // CloseBlock does not also report it as absent.
    KeywordLines[keyword] = line;
    if (keyword == "characteristics")
    {
        if (!ExpectFields(fields, line, DATA_JUDOKA::CHARACTERISTIC_COUNT, DATA_JUDOKA::CHARACTERISTIC_COUNT,
                          "six values: strength, speed, timing, stability, burst, stamina"))
            return;
        // Field 0 is the keyword, so characteristic 0 is read from field 1 and characteristic 5
        // from field 6. Each bad value gets its own error.
        for (INT32 characteristic = 0; characteristic < DATA_JUDOKA::CHARACTERISTIC_COUNT; ++characteristic)
            if (!ReadIntegerIn(judoka.Characteristics[characteristic], fields[size_t(characteristic) + 1], 0,
                               MAXIMUM_CHARACTERISTIC))
                Report.AddSourceError(JUDOKA_FILE_PATH, line,
                                      "a characteristic is an integer from 0 to 4: " +
                                          fields[size_t(characteristic) + 1]);
    }
    else if (keyword == "belt")
    {
        if (!ExpectFields(fields, line, 1, 1, "one word"))
            return;
        judoka.Belt = fields[1];
        if (std::find_if(std::begin(DATA_JUDOKA_LIST::BELT_WORDS), std::end(DATA_JUDOKA_LIST::BELT_WORDS),
                         [&](const char *word)
                         { return judoka.Belt == word; }) == std::end(DATA_JUDOKA_LIST::BELT_WORDS))
            Report.AddSourceError(JUDOKA_FILE_PATH, line,
                                  "a belt is black, red, red_white or white: " + judoka.Belt);
    }
    else if (keyword == "buttons")
    {
        // The field count is checked first, then each word. The bits keep the order of the words:
        // "buttons hip arm" gives 8, 7.
        if (ExpectFields(fields, line, 1, 3, "one to three of arm, hip and leg"))
            ReadWords(fields, line, judoka.ButtonBits, DATA_JUDOKA_LIST::BUTTON_WORDS,
                      DATA_JUDOKA_LIST::BUTTON_BITS, "a button is arm, hip or leg: ", "button given twice: ");
    }
    else if (keyword == OPTIONAL_KEYWORD)
    {
        if (ExpectFields(fields, line, 1, 3, "one to three of push, pull and turn"))
            ReadWords(fields, line, judoka.SetUpBits, DATA_JUDOKA_LIST::SET_UP_WORDS,
                      DATA_JUDOKA_LIST::SET_UP_BITS,
                      "a set-up is push, pull or turn: ", "set-up given twice: ");
    }
    else if (keyword == "attack_every")
    {
        // The count test stands first because fields[1] may not exist when it fails.
        if (ExpectFields(fields, line, 1, 1, "one integer") &&
            !ReadIntegerIn(judoka.AttackEvery, fields[1], 1, MAXIMUM_ATTACK_EVERY))
            Report.AddSourceError(JUDOKA_FILE_PATH, line,
                                  "attack_every is an integer from 1 to 9: " + fields[1]);
    }
    else
        ReadTimingSkills(judoka, fields, line);
}

void JUDOKA_LINE_READER::ReadTimingSkills(DATA_JUDOKA &judoka, const std::vector<std::string> &fields,
                                          INT32 line)
{
    if (!ExpectFields(fields, line, DATA_JUDOKA::LEVEL_COUNT, DATA_JUDOKA::LEVEL_COUNT,
                      "four values, one per AI level"))
        return;
    for (INT32 level = 0; level < DATA_JUDOKA::LEVEL_COUNT; ++level)
    {
        // Both forms are kept: the number serves the range check here, and the text is what
        // WriteFiles puts in the script.
        const std::string &text = fields[size_t(level) + 1];
        if (!ReadRealText(judoka.TimingSkills[level], judoka.TimingSkillTexts[level], text) ||
            judoka.TimingSkills[level] < 0.0f || judoka.TimingSkills[level] > 1.0f)
            Report.AddSourceError(JUDOKA_FILE_PATH, line, "a timing skill is a number from 0 to 1: " + text);
    }
}

bool JUDOKA_LINE_READER::ExpectFields(const std::vector<std::string> &fields, INT32 line, size_t minimum,
                                      size_t maximum, const char *what)
{
    // The subtraction leaves out the keyword. It is unsigned, so the line must have at least one
    // field; with none it would wrap round to a huge count.
    if (fields.size() - 1 >= minimum && fields.size() - 1 <= maximum)
        return true;
    Report.AddSourceError(JUDOKA_FILE_PATH, line, fields[0] + " takes " + what);
    return false;
}

// Serves both buttons and set-ups. Taking the arrays by reference to exactly three elements makes
// the compiler refuse a word table and a bit table of another length.
void JUDOKA_LINE_READER::ReadWords(const std::vector<std::string> &fields, INT32 line,
                                   std::vector<INT32> &bits, const char *const (&words)[3],
                                   const INT32 (&word_bits)[3], const char *unknown, const char *twice)
{
    for (size_t field = 1; field < fields.size(); ++field)
    {
        const auto word = std::find_if(std::begin(words), std::end(words),
                                       [&](const char *known) { return fields[field] == known; });
        if (word == std::end(words))
        {
            Report.AddSourceError(JUDOKA_FILE_PATH, line, unknown + fields[field]);
            // An unknown word does not stop the line, so its later words are checked too.
            continue;
        }
        // The distance from the start of the word table is the index of the matching bit.
        const INT32 bit = word_bits[word - std::begin(words)];
        if (std::find(bits.begin(), bits.end(), bit) != bits.end())
            Report.AddSourceError(JUDOKA_FILE_PATH, line, twice + fields[field]);
        else
            bits.push_back(bit);
    }
}
} // namespace

bool DATA_JUDOKA_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    // Both lists are emptied first, so a second call never mixes old data with new, and a folder
    // without judokas.txt leaves them empty.
    Judokas.clear();
    Levels.clear();
    if (!data_folder.HasFile(JUDOKA_FILE_PATH))
        return true;
    // The levels come first, and an error in them stops the judokas from being read. Generated
    // texts need both, since every profile applies a level to a judoka.
    return ReadLevels(report, data_folder) && ReadJudokas(report, data_folder);
}

bool DATA_JUDOKA_LIST::ReadLevels(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, LEVEL_FILE_PATH, lines))
        return false;
    // The report may already hold errors from elsewhere, so success is judged by whether the count
    // has moved since this point.
    const INT32 error_count = report.GetErrorCount();
    for (size_t index = 0; index < lines.size(); ++index)
    {
        // Blank and comment lines are counted too, so the number matches the line in the file.
        const INT32 line = INT32(index + 1);
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        if (fields.size() != LEVEL_FIELD_COUNT)
        {
            report.AddSourceError(LEVEL_FILE_PATH, line,
                                  "expected " + std::to_string(LEVEL_FIELD_COUNT) +
                                      " fields (level, offset, weight percentage, waiting, reaction, move, "
                                      "border), found " +
                                      std::to_string(fields.size()));
            continue;
        }
        INT32 level = 0;
        // The expected number is one more than the levels kept so far, which enforces the order 1,
        // 2, 3, 4 and refuses repeats. A line skipped above is not counted, so the line after it
        // is then reported as out of step as well.
        if (!ReadSourceInteger(level, fields[0]) || level != INT32(Levels.size()) + 1)
        {
            report.AddSourceError(LEVEL_FILE_PATH, line,
                                  "expected level " + std::to_string(Levels.size() + 1) + ", found " +
                                      fields[0]);
            continue;
        }
        DATA_AI_LEVEL ai_level;
        if (!ReadIntegerIn(ai_level.CharacteristicOffset, fields[1], -MAXIMUM_OFFSET, MAXIMUM_OFFSET))
            report.AddSourceError(LEVEL_FILE_PATH, line,
                                  "the characteristic offset is an integer from -4 to 4: " + fields[1]);
        if (!ReadIntegerIn(ai_level.WeightPercent, fields[2], 0, MAXIMUM_WEIGHT_PERCENT))
            report.AddSourceError(LEVEL_FILE_PATH, line,
                                  "the weight percentage is an integer from 0 to 400: " + fields[2]);
        for (INT32 delay = 0; delay < DATA_AI_LEVEL::DELAY_COUNT; ++delay)
        {
            // The first three fields are the level, the offset and the percentage, so delay 0 is
            // field 3 and delay 3 is field 6.
            const std::string &text = fields[size_t(3 + delay)];
            if (!ReadRealText(ai_level.Delays[delay], ai_level.DelayTexts[delay], text) ||
                !(ai_level.Delays[delay] > 0.0f))
                report.AddSourceError(LEVEL_FILE_PATH, line,
                                      std::string(DATA_AI_LEVEL::DELAY_KEYS[delay]) +
                                          " is a number above 0: " + text);
        }
        // Kept even when a value was bad, so that the numbering of the following lines still
        // holds.
        Levels.push_back(ai_level);
    }
    if (report.GetErrorCount() == error_count && Levels.size() != size_t(DATA_JUDOKA::LEVEL_COUNT))
        report.AddSourceError(LEVEL_FILE_PATH, 0,
                              "expected the levels 1 to 4, found " + std::to_string(Levels.size()));
    if (report.GetErrorCount() != error_count)
    {
        // All or nothing: one error drops every level, so no caller sees a partly read table.
        Levels.clear();
        return false;
    }
    return true;
}

bool DATA_JUDOKA_LIST::ReadJudokas(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, JUDOKA_FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    // Writes straight into the member list, which Read has just emptied.
    JUDOKA_LINE_READER reader(report, Judokas);
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (!fields.empty())
            reader.ReadLine(fields, INT32(index + 1));
    }
    // No judoka line follows the last block, so its missing keywords would go unreported without
    // this call. It must come before the error count is compared.
    reader.CloseBlock();
    if (report.GetErrorCount() == error_count && Judokas.empty())
        report.AddSourceError(JUDOKA_FILE_PATH, 0, "no judoka");
    if (report.GetErrorCount() != error_count)
    {
        // Only the judokas are dropped; the levels read before them stay.
        Judokas.clear();
        return false;
    }
    return true;
}

INT32 DATA_JUDOKA_LIST::GetProfileCharacteristic(const DATA_JUDOKA &judoka, INT32 level,
                                                 INT32 characteristic) const
{
    // The level counts from 0 here, while the file counts from 1. With an offset of 2, a
    // characteristic of 3 gives 5 and is held at 4; with an offset of -4 it gives -1 and is held
    // at 0.
    return std::clamp(judoka.Characteristics[characteristic] + Levels[size_t(level)].CharacteristicOffset, 0,
                      MAXIMUM_CHARACTERISTIC);
}

INT32 DATA_JUDOKA_LIST::GetProfileWeight(const DATA_JUDOKA &judoka, INT32 level,
                                         GAME_COMBAT_TECHNIQUE_INDEX technique) const
{
    // Adding 50 before the whole division rounds to the nearest, halves upwards, which holds
    // because neither factor is negative. A weight of 3 at 50 per cent gives (150 + 50) / 100 = 2,
    // a weight of 1 at 40 per cent gives 90 / 100 = 0, and a weight of 3 at 400 per cent gives 12,
    // held at 3.
    return std::min((judoka.Weights[technique] * Levels[size_t(level)].WeightPercent + 50) / 100,
                    MAXIMUM_WEIGHT);
}

std::string DATA_JUDOKA_LIST::GetLevelProfileFileName(const std::string &key, INT32 level)
{
    // File names count levels from 1: key "abc" at level 0 gives "abc_level_1_profile.txt".
    return key + "_level_" + std::to_string(level + 1) + "_profile.txt";
}

std::string DATA_JUDOKA_LIST::GetCareerProfileFileName(const std::string &key)
{
    return key + "_career_profile.txt";
}

std::string DATA_JUDOKA_LIST::GetDelayFileName(const std::string &key)
{
    return key + "_delay_configuration.txt";
}

std::string DATA_JUDOKA_LIST::GetScriptFileName(const std::string &key)
{
    return key + ".lua";
}

std::string DATA_JUDOKA_LIST::GetProfileText(const DATA_JUDOKA &judoka, INT32 level) const
{
    // In the order of the Characteristics array, which is also the order of the values on a
    // "characteristics" line.
    static const char *const characteristic_keywords[DATA_JUDOKA::CHARACTERISTIC_COUNT] = {
        "strength", "speed", "timing", "stability", "burst", "stamina"};
    // Begins with a "--" comment line, then gives one keyword and value per line. The numbers are
    // those after the level's offset and scale, not the ones written in judokas.txt.
    std::string text = "-- " + judoka.Key + " at AI level " + std::to_string(level + 1) +
                       ", made by the data tool from RULES/judokas.txt and RULES/levels.txt.\n";
    text += "name " + GetUppercaseText(judoka.Key) + "\n";
    text += "belt " + judoka.Belt + "\n";
    for (INT32 characteristic = 0; characteristic < DATA_JUDOKA::CHARACTERISTIC_COUNT; ++characteristic)
        text += std::string(characteristic_keywords[characteristic]) + " " +
                std::to_string(GetProfileCharacteristic(judoka, level, characteristic)) + "\n";
    // Every technique, so that a record loaded over another keeps no weight of it.
    for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        text += std::string("technique ") + GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique) +
                " " + std::to_string(GetProfileWeight(judoka, level, technique)) + "\n";
    return text;
}

void DATA_JUDOKA_LIST::WriteFiles(DATA_GENERATED_FILE_TABLE &generated) const
{
    for (const DATA_JUDOKA &judoka : Judokas)
    {
        for (INT32 level = 0; level < DATA_JUDOKA::LEVEL_COUNT; ++level)
            generated[GetLevelProfileFileName(judoka.Key, level)] =
                GetTextBytes(GetProfileText(judoka, level));
        // The same text as the level 1 profile, its heading line included, under another name.
        generated[GetCareerProfileFileName(judoka.Key)] = GetTextBytes(GetProfileText(judoka, CAREER_LEVEL));

        // Apart from the key in this heading, every judoka gets the same delay text, since the
        // values come from the levels alone. They are written from DelayTexts, so they keep the
        // digits of the source and always have a decimal point.
        std::string delays = "-- The delays of " + judoka.Key +
                             " per AI level, made by the data tool from RULES/levels.txt.\ndefine\n";
        for (INT32 level = 0; level < DATA_JUDOKA::LEVEL_COUNT; ++level)
        {
            delays += "    level_" + std::to_string(level + 1) + "\n";
            for (INT32 delay = 0; delay < DATA_AI_LEVEL::DELAY_COUNT; ++delay)
                delays += std::string("        ") + DATA_AI_LEVEL::DELAY_KEYS[delay] + " = " +
                          Levels[size_t(level)].DelayTexts[delay] + "\n";
        }
        generated[GetDelayFileName(judoka.Key)] = GetTextBytes(delays);

        std::string script =
            "-- The manner of " + judoka.Key + ", made by the data tool from RULES/judokas.txt.\n";
        script += "PreferredButtons = {";
        // The first value follows a blank and the later ones a comma, so bits 8 and 7 give "{ 8, 7
        // }". An empty list, as when a judoka has no set_ups line, gives "{ }".
        for (size_t button = 0; button < judoka.ButtonBits.size(); ++button)
            script += (button == 0 ? " " : ", ") + std::to_string(judoka.ButtonBits[button]);
        script += " }\nPreferredSetUps = {";
        for (size_t set_up = 0; set_up < judoka.SetUpBits.size(); ++set_up)
            script += (set_up == 0 ? " " : ", ") + std::to_string(judoka.SetUpBits[set_up]);
        script += " }\nAttackEvery = " + std::to_string(judoka.AttackEvery) + "\nTimingSkill = {";
        // One entry per AI level, in level order, so the position in the list stands for the
        // level.
        for (INT32 level = 0; level < DATA_JUDOKA::LEVEL_COUNT; ++level)
            script += (level == 0 ? " " : ", ") + judoka.TimingSkillTexts[level];
        // Placed last, so that the four assignments above come before the common part in the
        // script.
        script += std::string(" }\n#include \"") + COMMON_SCRIPT_NAME + "\"\n";
        generated[GetScriptFileName(judoka.Key)] = GetTextBytes(script);
    }
}
