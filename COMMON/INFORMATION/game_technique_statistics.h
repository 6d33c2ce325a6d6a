#pragma once

#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_technique_configuration.h"

// The technique statistics: one global table of 42 rows, one per technique, of ten
// characteristic weights (the columns of GAME_TECHNIQUE_CONFIGURATION), zero at start and
// filled once at start-up from the technique statistics files.

// Returns the weight of the technique's column (0 to 9); 0, with the check reported, outside
// the table.
INT32 GetTechniqueStatistic(GAME_COMBAT_TECHNIQUE_INDEX technique_index, INT32 column);
// Replaces the technique's row by the ten weights; a technique outside 0 to 41 reports the
// check and changes nothing.
void SetTechniqueStatistics(GAME_COMBAT_TECHNIQUE_INDEX technique_index, const INT32 *weight_table);
// Sets every weight of the table to 0.
void ClearTechniqueStatistics();

// Parses one statistics file, preprocessed, with the statistics grammar into the
// configuration: each profile's technique name replaces the name, each characteristic value
// minus 1 replaces its column, the later of two keywords of one column winning; Perception and
// Explosiveness values are dropped. A file that is missing, does not preprocess or does not
// parse whole answers false with its error pending and changes nothing.
bool ReadTechniqueStatisticsFile(GAME_TECHNIQUE_CONFIGURATION &configuration, const PRIMITIVE_TEXT &path);
// Fills the table from every "_stats.txt" file, in list order, of "DIZA\DATA\COMMON\TECHNIQUES\"
// in "tech.pak" (mounted last for the reading when it exists) or else of "COMMON\TECHNIQUES\";
// each file whose name gives a technique replaces that technique's row. A file that cannot be
// read is reported with its name and the parser's line and contributes nothing. Logs the
// loaded count and every technique left without perform weights; returns the loaded count.
INT32 LoadTechniqueStatistics();
