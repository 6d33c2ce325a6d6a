#pragma once

#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

// The rules configuration: one property table of its own (never the global configuration)
// holding every number that tunes scoring, stamina, experience, grades, bonuses, mini-games and
// costs under backslash keys. It reads "game_information.txt" and then
// "rollinggame_information.txt" on first use; a key both define takes the second file's value,
// and a key neither defines reads 0 (GetIntegerValue, GetRealValue).

// Returns the rules configuration, creating and reading it on first use.
SCRIPT_PROPERTY_TABLE &GetGameInformationConfiguration();
// Releases the rules configuration; the next use makes and reads it again.
void ReleaseGameInformationConfiguration();
// The bound of every number of the rules: sums and products of a few of them stay far within
// 32 bits.
constexpr INT32 GAME_RULE_VALUE_LIMIT = 1000000;

// Runs one configuration script into the rules configuration inside a guarded region: values
// assigned before an error stay and no error leaves it. Each bad line is reported with its
// file and line (by the script file), a missing file is logged. A number outside
// -GAME_RULE_VALUE_LIMIT to GAME_RULE_VALUE_LIMIT is kept at the nearer bound (a real that is no
// number at 0) and told as a warning with its file, line and key.
void ReadGameInformationFile(const PRIMITIVE_TEXT &file_name);

// The rank bonus of a final place against the competition's earlier best medal (1 gold, 2
// silver, 3 bronze, 0 none): 0 for a place beyond 3 or no improvement, else the place's
// "RankBonus\Gold", "\Silver" or "\Bronze" minus the earlier medal's.
INT32 GetRankBonus(INT32 place, INT32 previous_medal);
// The gold-count bonus: "GoldTresholdBonus\MedalLevel4", "\MedalLevel10" or "\MedalLevel16" for
// exactly 4, 10 or 16 gold medals, else 0.
INT32 GetGoldMedalCountBonus(INT32 gold_medal_count);
