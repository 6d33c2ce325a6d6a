#pragma once

#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// One judoka of "RULES/judokas.txt": his characteristics and technique weights as the selection
// screens show them, his belt, and his manner as a computer opponent.
struct DATA_JUDOKA
{
    static constexpr INT32 CHARACTERISTIC_COUNT = 6;
    static constexpr INT32 LEVEL_COUNT = 4;

    // The file key: the surname in lower case.
    std::string Key;
    // The line of the block's "judoka" line.
    INT32 Line = 0;
    // Strength, speed, timing, stability, burst and stamina, 0 to 4.
    INT32 Characteristics[CHARACTERISTIC_COUNT] = {};
    // black, red, red_white or white.
    std::string Belt;
    // The weight of every technique, 0 to 3, by technique index.
    INT32 Weights[GAME_COMBAT_TECHNIQUE_COUNT] = {};
    // The information bits of the preferred attack buttons, in the order he tries them.
    std::vector<INT32> ButtonBits;
    // The information bits of the moves he sets his entries up with, in the order he uses them;
    // empty when he enters straight out of the hold.
    std::vector<INT32> SetUpBits;
    // He attacks on one decision in this many while the pair holds.
    INT32 AttackEvery = 1;
    // The timing quality he waits for, per AI level, as written and as a number.
    std::string TimingSkillTexts[LEVEL_COUNT];
    REAL32 TimingSkills[LEVEL_COUNT] = {};
};

// One AI level of "RULES/levels.txt": what it does to the judokas' profiles and the four values
// of their delay files.
struct DATA_AI_LEVEL
{
    static constexpr INT32 DELAY_COUNT = 4;
    // The delay files' keys, in column order.
    static const char *const DELAY_KEYS[DELAY_COUNT];

    // Added to every characteristic, the result kept within 0 to 4.
    INT32 CharacteristicOffset = 0;
    // The technique weights' scale in per cent; the result is rounded and kept within 0 to 3.
    INT32 WeightPercent = 100;
    // The waiting, reaction and move delays (seconds) and the border danger distance (metres),
    // as the delay file writes them and as numbers.
    std::string DelayTexts[DELAY_COUNT];
    REAL32 Delays[DELAY_COUNT] = {};
};

// The judokas and the AI levels, read from "RULES/judokas.txt" and "RULES/levels.txt" when the
// first exists. They make, per judoka key, the four level profiles and the career profile (the
// level-1 one), the delay file and the Lua script that sets the judoka's manner and includes
// "ai_common.lua".
//
// judokas.txt: blocks begun by "judoka KEY" (lower-case letters, each key once), whose lines
// give "characteristics" with six values 0 to 4, "belt" with one of the belt words, any number
// of "technique IDENTIFIER WEIGHT" (weights 0 to 3, each technique once), "buttons" with one to
// three distinct words of arm, hip and leg, "set_ups" with one to three distinct words of push,
// pull and turn, "attack_every" with 1 to 9 and "timing_skill" with four values from 0 to 1;
// "set_ups" at most once, every other line but "technique" exactly once. levels.txt: one line per
// level 1 to 4 in order: the level, the characteristic offset (-4 to 4), the weight percentage
// (0 to 400) and the four delay values, each above 0. In both files '#' begins a comment.
class DATA_JUDOKA_LIST
{
public:
    static constexpr const char *JUDOKA_FILE_PATH = "RULES/judokas.txt";
    static constexpr const char *LEVEL_FILE_PATH = "RULES/levels.txt";
    // The common part of the scripts, included by each.
    static constexpr const char *COMMON_SCRIPT_NAME = "ai_common.lua";
    // The belt words.
    static const char *const BELT_WORDS[4];
    // The button words and their information bits.
    static const char *const BUTTON_WORDS[3];
    static const INT32 BUTTON_BITS[3];
    // The set-up words and the information bits of their moves.
    static const char *const SET_UP_WORDS[3];
    static const INT32 SET_UP_BITS[3];

    // Reads both files when judokas.txt exists (none read: no judoka, true); every error of a
    // file is reported, in line order, before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Adds each judoka's profiles, delay file and script to the generated files.
    void WriteFiles(DATA_GENERATED_FILE_TABLE &generated) const;

    // The judokas, in file order.
    const std::vector<DATA_JUDOKA> &GetJudokas() const { return Judokas; }
    // The four levels.
    const std::vector<DATA_AI_LEVEL> &GetLevels() const { return Levels; }

    // The judoka's characteristic at the level (0 to 3).
    INT32 GetProfileCharacteristic(const DATA_JUDOKA &judoka, INT32 level, INT32 characteristic) const;
    // The judoka's technique weight at the level (0 to 3).
    INT32 GetProfileWeight(const DATA_JUDOKA &judoka, INT32 level,
                           GAME_COMBAT_TECHNIQUE_INDEX technique) const;

    // The file names of a key: the profile of a level 0 to 3, the career profile, the delay
    // file and the script.
    static std::string GetLevelProfileFileName(const std::string &key, INT32 level);
    static std::string GetCareerProfileFileName(const std::string &key);
    static std::string GetDelayFileName(const std::string &key);
    static std::string GetScriptFileName(const std::string &key);
    // The level whose profile the career uses.
    static constexpr INT32 CAREER_LEVEL = 0;

private:
    bool ReadLevels(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    bool ReadJudokas(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // The text of the judoka's profile at the level.
    std::string GetProfileText(const DATA_JUDOKA &judoka, INT32 level) const;

    std::vector<DATA_JUDOKA> Judokas;
    std::vector<DATA_AI_LEVEL> Levels;
};
