/*
 * Reads the table of technique weights, difficulties and zones, and turns it into the text files
 * generated from it. Read checks the header, then each row, and finally puts the rows in the order
 * of the game's own technique table, requiring one row for each technique. WriteFiles works from
 * those ordered rows, so it needs a successful Read first; after a failed one Rows is empty.
 * WEIGHT_NAMES ties both ends together, giving the column titles that are expected and the keys
 * that are written.
 */
#include "TOOLS/DATA/READER/data_technique_table.h"

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <map>

// The order is that of the columns and of Weights in a row, and the Tori names must stay in front
// because the sum check takes the first five. Changing a name changes both the header that is
// accepted and the files that are written.
const char *const DATA_TECHNIQUE_TABLE::WEIGHT_NAMES[GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT] = {
    "ToriStrength", "ToriSpeed", "ToriTiming", "ToriStability", "ToriBurst",
    "UkeStrength",  "UkeSpeed",  "UkeTiming",  "UkeStability",  "UkeBurst"};

namespace
{
// The cells of a row: the identifier, the ten weights, the difficulty and the zone word.
constexpr size_t CELL_COUNT = 1 + GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT + 2;
// With ten weights there are 13 cells: the identifier is cell 0, the weights are 1 to 10, the
// difficulty is 11 and the zone is 12.
constexpr size_t DIFFICULTY_CELL = CELL_COUNT - 2;
constexpr size_t ZONE_CELL = CELL_COUNT - 1;
// Tori's weights come first.
constexpr INT32 PERFORM_WEIGHT_COUNT = 5;

// Builds the titles in cell order, so the header has as many entries as a row has cells.
std::vector<std::string> GetHeader()
{
    std::vector<std::string> header = {"technique"};
    for (const char *name : DATA_TECHNIQUE_TABLE::WEIGHT_NAMES)
        header.push_back(name);
    header.push_back("difficulty");
    header.push_back("zone");
    return header;
}
} // namespace

bool DATA_TECHNIQUE_TABLE::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Rows.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    const std::vector<std::string> header = GetHeader();
    // The header must be the very first line, with no comment or blank line above it, and must
    // match title by title. Otherwise the columns could not be relied on, so reading stops here.
    if (lines.empty() || SplitAtTabs(lines[0]) != header)
    {
        std::string expected;
        for (const std::string &name : header)
            expected += (expected.empty() ? "" : " ") + name;
        report.AddSourceError(FILE_PATH, 1, "the first line names the tab-separated columns: " + expected);
        return false;
    }
    // Maps each identifier to its index, so that a row's first cell can be looked up by its exact
    // spelling.
    std::map<std::string, GAME_COMBAT_TECHNIQUE_INDEX> techniques;
    for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        techniques.emplace(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique), technique);
    const INT32 error_count = report.GetErrorCount();
    // The row of each technique, by index; none while -1.
    std::vector<DATA_TECHNIQUE_ROW> rows;
    // Rows are gathered in file order first. This index shows which techniques already have one,
    // and later gives their order.
    std::vector<INT32> technique_rows(GAME_COMBAT_TECHNIQUE_COUNT, -1);
    for (size_t index = 1; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        if (IsSkippedLine(lines[index]))
            continue;
        const std::vector<std::string> cells = SplitAtTabs(lines[index]);
        // The cells are used by fixed position below, so a row of any other length must be left
        // out before that.
        if (cells.size() != CELL_COUNT)
        {
            report.AddSourceError(FILE_PATH, line,
                                  "expected " + std::to_string(CELL_COUNT) + " tab-separated cells, found " +
                                      std::to_string(cells.size()));
            continue;
        }
        DATA_TECHNIQUE_ROW row;
        row.Line = line;
        const auto technique = techniques.find(cells[0]);
        if (technique == techniques.end())
        {
            report.AddSourceError(FILE_PATH, line, "not a technique of the game: " + cells[0]);
            continue;
        }
        row.Technique = technique->second;
        if (technique_rows[size_t(row.Technique)] >= 0)
        {
            report.AddSourceError(
                FILE_PATH, line,
                "technique given twice (line " +
                    std::to_string(rows[size_t(technique_rows[size_t(row.Technique)])].Line) +
                    "): " + cells[0]);
            continue;
        }
        // Each bad weight gets its own message, so one run shows all of them in the row.
        bool it_has_weights = true;
        for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
        {
            if (!ReadSourceInteger(row.Weights[column], cells[size_t(column) + 1]))
            {
                report.AddSourceError(FILE_PATH, line,
                                      std::string(WEIGHT_NAMES[column]) +
                                          " is not an integer: " + cells[size_t(column) + 1]);
                it_has_weights = false;
            }
        }
        // A sum over a weight that was not read would only add a misleading second error. The Uke
        // weights have no sum to meet.
        if (it_has_weights)
        {
            INT32 sum = 0;
            for (INT32 column = 0; column < PERFORM_WEIGHT_COUNT; ++column)
                sum += row.Weights[column];
            if (sum != PERFORM_WEIGHT_SUM)
                report.AddSourceError(FILE_PATH, line,
                                      "the Tori values sum to " + std::to_string(sum) + ", not " +
                                          std::to_string(PERFORM_WEIGHT_SUM));
        }
        if (!ReadSourceInteger(row.Difficulty, cells[DIFFICULTY_CELL]))
            report.AddSourceError(FILE_PATH, line, "difficulty is not an integer: " + cells[DIFFICULTY_CELL]);
        row.Zone = cells[ZONE_CELL];
        // The empty test comes first, so that reading the first letter is valid. Only that letter
        // and the absence of spaces are checked, so "L" passes as well as "LONG".
        if (row.Zone.empty() || (row.Zone[0] != 'L' && row.Zone[0] != 'M' && row.Zone[0] != 'S') ||
            row.Zone.find(' ') != std::string::npos)
            report.AddSourceError(FILE_PATH, line,
                                  "the zone is one word beginning with L, M or S (LONG, MEDIUM, SHORT): " +
                                      row.Zone);
        // A row with a bad weight, difficulty or zone is still recorded. Its technique then does
        // not also count as missing, and a second row for it is found to be a repeat.
        technique_rows[size_t(row.Technique)] = INT32(rows.size());
        rows.push_back(row);
    }
    for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
    {
        if (technique_rows[size_t(technique)] < 0)
            report.AddSourceError(FILE_PATH, 0,
                                  std::string("no row for the technique ") +
                                      GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique));
        else
            Rows.push_back(rows[size_t(technique_rows[size_t(technique)])]);
    }
    // The table is all or nothing: any error in the rows empties it.
    if (report.GetErrorCount() != error_count)
    {
        Rows.clear();
        return false;
    }
    return true;
}

// The file name is the technique's identifier in lower case with the suffix added. WriteFiles
// takes its keys from here, so code that looks for a file should do the same.
std::string DATA_TECHNIQUE_TABLE::GetStatisticsFileName(GAME_COMBAT_TECHNIQUE_INDEX technique)
{
    return GetLowercaseText(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique)) +
           STATISTICS_FILE_SUFFIX;
}

// Makes one statistics file per row and gathers a single difficulty file along the way. With no
// rows, the difficulty file holds only its first line.
void DATA_TECHNIQUE_TABLE::WriteFiles(DATA_GENERATED_FILE_TABLE &generated) const
{
    std::string difficulty = "display_result = false\n";
    for (const DATA_TECHNIQUE_ROW &row : Rows)
    {
        const std::string identifier = GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(row.Technique);
        std::string statistics = "name " + identifier + "\n";
        // Each weight becomes a line of name and value, such as "ToriSpeed 20" for a weight of 20,
        // in column order.
        for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
            statistics +=
                std::string(WEIGHT_NAMES[column]) + " " + std::to_string(row.Weights[column]) + "\n";
        generated[GetStatisticsFileName(row.Technique)] = GetTextBytes(statistics);
        difficulty += identifier + " " + std::to_string(row.Difficulty) + " " + row.Zone + "\n";
    }
    // Stored after the loop, because each row adds its own line to the text.
    generated[DIFFICULTY_FILE_NAME] = GetTextBytes(difficulty);
}
