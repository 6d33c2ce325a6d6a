// A whole career played from the main menu with the keyboard alone: a judoka chosen and named,
// led by the scripted player from the hub through championships won, its grades announced, the
// features they unlock and the special events they open, to the career's end and its picture. The
// run folder's rules make each grade a gold apart, so that the career reaches its end through
// nine championships: competitions 0, 3, 6 and 7 for the grades, then 11 to 15. It runs apart,
// under its own CTest label.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/PANEL/game_career_end_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_career_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The frames the career may take: its bouts with their results, and the hub between.
constexpr INT32 CAREER_FRAMES = 100000;
// The competitions the career goes through, and the judoka model chosen (not the first, whose
// picture of the career's end the layout names).
const std::vector<INT32> ROUTE = {0, 3, 6, 7, 11, 12, 13, 14, 15};
constexpr INT32 MODEL = 2;
// The special event fought, a single bout; the others are announced and declined.
constexpr INT32 FOUGHT_EVENT = 20;
// The largest mean difference of a channel between the career's end and its picture, and the
// least between it and the nearest other judoka's picture.
constexpr REAL32 SHOWN_DIFFERENCE = 12.0f;
constexpr REAL32 OTHER_PICTURE_DIFFERENCE = 20.0f;

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, separator))
        items.push_back(item);
    return items;
}

// The items that begin with the prefix, in their order.
std::vector<std::string> Select(const std::vector<std::string> &items, const std::string &prefix)
{
    std::vector<std::string> selected;
    for (const std::string &item : items)
        if (item.rfind(prefix, 0) == 0)
            selected.push_back(item);
    return selected;
}

size_t FindItem(const std::vector<std::string> &items, const std::string &item)
{
    return size_t(std::find(items.begin(), items.end(), item) - items.begin());
}

// The rules of the data with the grades ten points apart, a gold's worth in competitions 0 to 10.
GAME_PLAY_LOOSE_FILE MakeRules()
{
    return {"PC/game_information.txt",
            MakeChangedConfiguration("game_information.txt", {{"Threshold1", "10"},
                                                              {"Threshold2", "20"},
                                                              {"Threshold3", "30"},
                                                              {"Threshold4", "40"}})};
}
} // namespace

TEST(CareerRun, AWinningCareerMeetsItsGradesUnlocksAndSpecialEventsToItsEnd)
{
    const GAME_PLAY_LOOSE_FILE rules = MakeRules();
    ASSERT_EQ(rules.Text.find("has no key"), std::string::npos) << rules.Text;
    const auto player = std::make_shared<GAME_SCRIPTED_PLAYER>(true, ROUTE, std::vector<INT32>{FOUGHT_EVENT});
    std::vector<GAME_PLAY_STEP> steps = MakeCareerEntrySteps();
    AppendNewJudokaSteps(steps, MODEL);
    steps.push_back({"the hub once the career is over",
                     [player]
                     { return player->IsStuck() || (player->HasValidatedTheEnd() && player->IsOnIdleHub()); },
                     GAME_JOYPAD::BACK_BUTTON, CAREER_FRAMES});
    AppendLeavingTheCareerSteps(steps, true);
    const GAME_BOUT_LOG log =
        PlayGame(steps, [player](GAME_BOUT_LOG &log) { player->PlayFrame(log); }, {}, {rules});
    ASSERT_EQ(GetNotedFact(log, "stuck"), "(none)") << GetNotedFact(log, "bouts") << "\n" << log.ToText();
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)") << "steps done " << GetNotedFact(log, "steps done")
                                                          << "\n"
                                                          << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());

    // Every bout won: each competition of the route on the podium's first place, with its gold,
    // and the single bout of the special event fought.
    const std::vector<std::string> bouts = Split(GetNotedFact(log, "bouts"), ' ');
    for (const std::string &bout : bouts)
        EXPECT_NE(bout.find(":won"), std::string::npos) << bout;
    EXPECT_EQ(std::count(bouts.begin(), bouts.end(), "20/8:won"), 1) << GetNotedFact(log, "bouts");
    std::vector<INT32> podium_competitions;
    for (const std::string &podium : Split(GetNotedFact(log, "podiums"), '|'))
    {
        podium_competitions.push_back(std::stoi(podium.substr(0, podium.find(':'))));
        EXPECT_NE(podium.find(":1:ui_medal_gold:"), std::string::npos) << podium;
    }
    std::vector<INT32> fought = ROUTE;
    fought.insert(std::find(fought.begin(), fought.end(), 6), FOUGHT_EVENT);
    EXPECT_EQ(podium_competitions, fought) << GetNotedFact(log, "podiums");
    // Each competition in its arena: the championship hall, the stadium, the world's hall, the club
    // dojo for the single bout.
    EXPECT_EQ(GetNotedFact(log, "arenas"),
              "0:championship 3:championship 20:traditional 6:stadium 7:stadium 11:world_championship "
              "12:world_championship 13:world_championship 14:world_championship 15:world_championship");

    // The locks open in order, each with the gold before it: competitions 3, 6, 7 and 11 by the
    // points, 12 to 15 by the medals.
    EXPECT_EQ(GetNotedFact(log, "locks opened"), "3@1 6@2 7@3 11@4 12@5 13@6 14@7 15@8");

    // The hub's messages: the second to the seventh Dan in order, each with its voice, four by the
    // points and two by the medals of competitions 13 and 14; each feature with its grade, the last
    // once the career is over.
    const std::vector<std::string> messages = Split(GetNotedFact(log, "hub messages"), '|');
    EXPECT_EQ(Select(messages, "DanMessage"),
              (std::vector<std::string>{"DanMessage1+d01", "DanMessage2+d02", "DanMessage3+d03", "DanMessage4+d04",
                                        "DanMessage5+d05", "DanMessage6+d06"}))
        << GetNotedFact(log, "hub messages");
    EXPECT_EQ(Select(messages, "Unlocked"),
              (std::vector<std::string>{"UnlockedCuesOffMode", "UnlockedTempleDojo", "UnlockedExtremeMode",
                                        "UnlockedVarekBrannoc"}))
        << GetNotedFact(log, "hub messages");
    EXPECT_LT(FindItem(messages, "DanMessage1+d01"), FindItem(messages, "UnlockedCuesOffMode"));
    EXPECT_LT(FindItem(messages, "UnlockedCuesOffMode"), FindItem(messages, "DanMessage2+d02"));
    EXPECT_LT(FindItem(messages, "DanMessage2+d02"), FindItem(messages, "UnlockedTempleDojo"));
    EXPECT_LT(FindItem(messages, "UnlockedTempleDojo"), FindItem(messages, "DanMessage3+d03"));
    EXPECT_LT(FindItem(messages, "DanMessage3+d03"), FindItem(messages, "UnlockedExtremeMode"));
    EXPECT_LT(FindItem(messages, "UnlockedExtremeMode"), FindItem(messages, "DanMessage4+d04"));
    EXPECT_EQ(FindItem(messages, "UnlockedVarekBrannoc"), messages.size() - 1) << GetNotedFact(log, "hub messages");
    // The special events whose conditions the career meets, each announced once: the single bouts
    // by the ippons, in order, Rome by the single golds of 11 to 13, London by Paris won by ippons.
    // The club's competition asks for golds of 1 and 2, the exhibition for the club's: never.
    for (const char *event : {"VarekBrannocCombat1", "VarekBrannocCombat2", "VarekBrannocCombat3",
                              "ItalyTournamentRome", "LondonEuropeanChampionship"})
        EXPECT_EQ(std::count(messages.begin(), messages.end(), event), 1) << event;
    for (const char *event : {"RuvoDedDizaClubCompetition", "VaskExhibitionCombat"})
        EXPECT_EQ(std::count(messages.begin(), messages.end(), event), 0) << event;
    EXPECT_LT(FindItem(messages, "VarekBrannocCombat1"), FindItem(messages, "VarekBrannocCombat2"));
    EXPECT_LT(FindItem(messages, "VarekBrannocCombat2"), FindItem(messages, "VarekBrannocCombat3"));
    EXPECT_LT(FindItem(messages, "DanMessage5+d05"), FindItem(messages, "ItalyTournamentRome"));
    EXPECT_LT(FindItem(messages, "DanMessage6+d06"), FindItem(messages, "LondonEuropeanChampionship"));
    // The single bout's technique point is spent on the configuration, once it is announced.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Win1TechniquePoint"), 1)
        << GetNotedFact(log, "hub messages");

    // The career's end: the picture of the chosen judoka named, and drawn, the frame read back
    // nearest to the data's picture of it and far from every other judoka's.
    const std::string picture = GAME_CAREER_END_PANEL::GetPictureName(MODEL).GetCharacters();
    EXPECT_EQ(GetNotedFact(log, "career end picture"), picture);
    const std::vector<std::string> read_back = Split(GetNotedFact(log, "career end read back"), ':');
    ASSERT_EQ(read_back.size(), 3u) << GetNotedFact(log, "career end read back");
    EXPECT_EQ(read_back[0], picture);
    EXPECT_LT(std::stof(read_back[1]), SHOWN_DIFFERENCE);
    EXPECT_GT(std::stof(read_back[2]), OTHER_PICTURE_DIFFERENCE);
    std::printf("career run: %zu bouts in %s frames\n", bouts.size(), GetNotedFact(log, "frames").c_str());
}
