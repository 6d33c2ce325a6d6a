#pragma once

#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_technique_configuration.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// One technique's row: its characteristic weights as the statistics file writes them (the
// stored values are these minus 1), its difficulty value and its zone word.
struct DATA_TECHNIQUE_ROW
{
    GAME_COMBAT_TECHNIQUE_INDEX Technique = -1;
    // The row's line in its file.
    INT32 Line = 0;
    // Tori's strength, speed, timing, stability and burst, then Uke's.
    INT32 Weights[GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT] = {};
    INT32 Difficulty = 0;
    // LONG, MEDIUM or SHORT: its first letter gives the transition-zone length.
    std::string Zone;
};

// The technique table, read from "RULES/techniques.tsv" of the data folder: tab-separated,
// the header "technique" then the ten statistics keywords, "difficulty" and "zone", then one
// row per technique of the game, each once: its identifier, the ten weights, Tori's five
// summing to 15, the difficulty value and a zone word beginning with L, M or S, all integers
// but the first and last cells. Blank lines and lines beginning with "#" are skipped. It
// makes one statistics file per technique and the difficulty configuration.
class DATA_TECHNIQUE_TABLE
{
public:
    static constexpr const char *FILE_PATH = "RULES/techniques.tsv";
    // The difficulty configuration the technique table reads.
    static constexpr const char *DIFFICULTY_FILE_NAME = "technique_difficulty_configuration.txt";
    // The end of every statistics file's name.
    static constexpr const char *STATISTICS_FILE_SUFFIX = "_stats.txt";
    // The sum of Tori's five weights as written; the stored perform weights sum to 10.
    static constexpr INT32 PERFORM_WEIGHT_SUM = 15;
    // The statistics keywords of the ten weights, in column order.
    static const char *const WEIGHT_NAMES[GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT];

    // Reads the table; every error of the file is reported, in line order, before the answer:
    // false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Adds "<identifier in lower case>_stats.txt" per technique and the difficulty
    // configuration to the generated files.
    void WriteFiles(DATA_GENERATED_FILE_TABLE &generated) const;

    // The rows, in technique order.
    const std::vector<DATA_TECHNIQUE_ROW> &GetRows() const { return Rows; }
    // The statistics file's name of the technique.
    static std::string GetStatisticsFileName(GAME_COMBAT_TECHNIQUE_INDEX technique);

private:
    std::vector<DATA_TECHNIQUE_ROW> Rows;
};
