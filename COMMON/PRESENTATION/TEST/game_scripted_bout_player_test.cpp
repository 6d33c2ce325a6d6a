// The scripted players of the difficulty curve: a short bout each proves that they play from what
// the HUD shows; the disabled curve (make bench-difficulty) plays whole bouts at every AI level and
// prints the table of their results.

#include "COMMON/PRESENTATION/TEST/game_scripted_bout_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The fact of the name as a number, 0 when the bout did not note it.
INT32 GetNumber(const GAME_BOUT_LOG &log, const std::string &name)
{
    const auto found = log.FactTable.find(name);
    return found != log.FactTable.end() ? std::atoi(found->second.c_str()) : 0;
}

std::string GetFact(const GAME_BOUT_LOG &log, const std::string &name)
{
    const auto found = log.FactTable.find(name);
    return found != log.FactTable.end() ? found->second : std::string();
}

// The scores of the fighter in the bout: every koka, yuko, waza-ari and ippon.
INT32 CountScores(const GAME_BOUT_LOG &log, INT32 fighter)
{
    const std::string suffix = " " + std::to_string(fighter);
    return GetNumber(log, "koka" + suffix) + GetNumber(log, "yuko" + suffix) +
           GetNumber(log, "waza-ari" + suffix) + GetNumber(log, "ippon" + suffix);
}
} // namespace

// Each player, in a short bout at the easiest level, bows through the salutes and answers the
// bars' prompts with his keys, which lead the pair into a state of his own.
TEST(ScriptedBoutPlayer, EachPlayerAttacksFromTheBarsInAShortBout)
{
    std::vector<GAME_BOUT_LOG> logs;
    for (const GAME_SCRIPTED_SKILL skill : {GAME_SCRIPTED_SKILL::Novice, GAME_SCRIPTED_SKILL::Skilled})
    {
        GAME_SCRIPTED_BOUT bout;
        bout.Skill = skill;
        bout.AILevel = 0;
        bout.ComputerJudoka = 3;
        bout.Seconds = 15.0f;
        bout.Seed = 5;
        logs.push_back(PlayScriptedBout(bout));
    }
    for (size_t index = 0; index < logs.size(); ++index)
    {
        const GAME_BOUT_LOG &log = logs[index];
        SCOPED_TRACE(index == 0 ? "novice" : "skilled");
        EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
        EXPECT_EQ(GetFact(log, "finished"), "yes") << GetFact(log, "last state");
        EXPECT_GT(GetNumber(log, "fighting seconds"), 0) << "the salutes were bowed";
        EXPECT_GT(GetNumber(log, "presses"), 0);
        EXPECT_GT(GetNumber(log, "attacks") + GetNumber(log, "answers"), 0);
        // His keys led the pair into a state of his own.
        EXPECT_NE(GetFact(log, "pair states").find("P_ONE_"), std::string::npos)
            << GetFact(log, "pair states");
    }
}

namespace
{
// Reads a whole number from the environment, the fallback when it is unset.
INT32 ReadSetting(const char *name, INT32 fallback)
{
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// One row of the table: a player at a level.
struct CURVE_ROW
{
    std::string Player;
    INT32 Level = 0;
    INT32 Bouts = 0;
    INT32 Wins = 0;
    INT32 Losses = 0;
    INT32 Made = 0;
    INT32 Conceded = 0;
    INT32 Opened[2] = {0, 0};
    INT32 Firsts[2] = {0, 0};
    double FirstSeconds[2] = {0.0, 0.0};
    INT32 Attacks = 0;
    INT32 Answers = 0;
    INT32 FightingSeconds = 0;
    double WallSeconds = 0.0;
};

void AddBout(CURVE_ROW &row, const GAME_BOUT_LOG &log)
{
    ++row.Bouts;
    const std::string winner = GetFact(log, "winner");
    row.Wins += winner == "0";
    row.Losses += winner == "1";
    row.Made += CountScores(log, 0);
    row.Conceded += CountScores(log, 1);
    row.Opened[0] += GetNumber(log, "opened 0");
    row.Opened[1] += GetNumber(log, "opened 1");
    std::istringstream firsts(GetFact(log, "first openings"));
    for (std::string item; firsts >> item;)
    {
        const INT32 opener = item[0] == '1' ? 1 : 0;
        ++row.Firsts[opener];
        row.FirstSeconds[opener] += std::atof(item.c_str() + 2);
    }
    row.Attacks += GetNumber(log, "attacks");
    row.Answers += GetNumber(log, "answers");
    row.FightingSeconds += GetNumber(log, "fighting seconds");
}

void PrintRow(const CURVE_ROW &row)
{
    const double bouts = row.Bouts > 0 ? row.Bouts : 1;
    const INT32 exchanges = row.Opened[0] + row.Opened[1];
    const INT32 firsts = row.Firsts[0] + row.Firsts[1];
    std::printf(
        "| %-7s | %d | %2d | %3.0f%% | %3.0f%% | %4.1f | %4.1f | %3.0f%% | %3.0f%% | %4.2f | %4.2f | %4.1f | "
        "%4.1f | %4.0f | %4.1f |\n",
        row.Player.c_str(), row.Level + 1, row.Bouts, 100.0 * row.Wins / bouts, 100.0 * row.Losses / bouts,
        row.Made / bouts, row.Conceded / bouts, exchanges > 0 ? 100.0 * row.Opened[1] / exchanges : 0.0,
        firsts > 0 ? 100.0 * row.Firsts[1] / firsts : 0.0,
        row.Firsts[1] > 0 ? row.FirstSeconds[1] / row.Firsts[1] : 0.0,
        row.Firsts[0] > 0 ? row.FirstSeconds[0] / row.Firsts[0] : 0.0, row.Attacks / bouts,
        row.Answers / bouts, row.FightingSeconds / bouts, row.WallSeconds / bouts);
    std::fflush(stdout);
}
} // namespace

// The difficulty curve, a benchmark rather than a check: each scripted player plays
// DIZA_CURVE_BOUTS one-minute bouts (20 by default) at each AI level of DIZA_CURVE_LEVELS (digits
// 1 to 4, all by default) against the roster's judokas in turn, and the table gives per player
// and level the bouts won and lost, the scores made and conceded a bout, the share of the
// exchanges the computer opened, the share of the starts ("Hajime") after which he opened first,
// the mean seconds to his and to the player's first opening, the player's attacks and answers
// a bout, the seconds fought and the wall-clock seconds a bout took. DIZA_CURVE_PLAYERS ("ns" by
// default) chooses the novice (n) and the skilled player (s).
TEST(ScriptedBoutPlayer, DISABLED_DifficultyCurve)
{
    const INT32 bout_count = ReadSetting("DIZA_CURVE_BOUTS", 20);
    const char *levels_setting = std::getenv("DIZA_CURVE_LEVELS");
    const std::string levels = levels_setting != nullptr && *levels_setting != '\0' ? levels_setting : "1234";
    const char *players_setting = std::getenv("DIZA_CURVE_PLAYERS");
    const std::string players =
        players_setting != nullptr && *players_setting != '\0' ? players_setting : "ns";
    const INT32 bout_seconds = ReadSetting("DIZA_CURVE_SECONDS", 60);
    // Each bout's child plays this test again up to its bout: only the parent prints.
    const bool it_prints = GTEST_FLAG_GET(internal_run_death_test).empty();
    if (it_prints)
        std::printf(
            "| player | level | bouts | won | lost | scores made | conceded | computer opens | computer "
            "opens first | his first (s) | player's first (s) | attacks | answers | fought (s) | wall (s) |\n"
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<CURVE_ROW> rows;
    for (const char player : players)
        for (const char level_digit : levels)
        {
            CURVE_ROW row;
            const GAME_SCRIPTED_SKILL skill =
                player == 's' ? GAME_SCRIPTED_SKILL::Skilled : GAME_SCRIPTED_SKILL::Novice;
            row.Player = GetScriptedSkillName(skill);
            row.Level = level_digit - '1';
            for (INT32 index = 0; index < bout_count; ++index)
            {
                GAME_SCRIPTED_BOUT bout;
                bout.Skill = skill;
                bout.AILevel = row.Level;
                bout.PlayerJudoka = 1;
                // The roster's eight judokas in turn.
                bout.ComputerJudoka = index % 8 + 1;
                bout.Seconds = REAL32(bout_seconds);
                bout.Seed = UINT32(1000 * (row.Level + 1) + 100 * (player == 's') + index + 1);
                const auto start = std::chrono::steady_clock::now();
                const GAME_BOUT_LOG log = PlayScriptedBout(bout);
                row.WallSeconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                EXPECT_EQ(log.ErrorArray, std::vector<std::string>()) << "bout " << index;
                AddBout(row, log);
            }
            if (it_prints)
                PrintRow(row);
            rows.push_back(row);
        }
    EXPECT_FALSE(rows.empty());
}
