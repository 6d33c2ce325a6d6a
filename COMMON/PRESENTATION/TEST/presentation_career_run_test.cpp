// A whole career played from the main menu with the keyboard alone: a judoka chosen and named,
// led by the scripted player from the hub through championships won, its grades announced, the
// features they unlock and the special events they open, to the career's end and its picture, on
// the data's own rules: the sixteen competitions won in their order, one special event fought.
// It runs apart, under its own CTest label.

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
// The frames the career may take, about twice what it takes: its bouts with their results, and
// the hub between.
constexpr INT32 CAREER_FRAMES = 80000;
// The competitions the career goes through, all sixteen, and the judoka model chosen (not the
// first, whose picture of the career's end the layout names).
const std::vector<INT32> ROUTE = GAME_SCRIPTED_PLAYER::GetWholeRoute();
constexpr INT32 MODEL = 2;
// The special event fought, a single bout; the others are announced and declined.
constexpr INT32 FOUGHT_EVENT = 20;
// The largest mean difference of a channel between the career's end and its picture.
constexpr REAL32 SHOWN_DIFFERENCE = 12.0f;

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

} // namespace

TEST(CareerRun, AWinningCareerMeetsItsGradesUnlocksAndSpecialEventsToItsEnd)
{
    // Drawn only at its end, where the picture is read back.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    const auto player = std::make_shared<GAME_SCRIPTED_PLAYER>(true, ROUTE, std::vector<INT32>{FOUGHT_EVENT});
    std::vector<GAME_PLAY_STEP> steps = MakeCareerEntrySteps();
    AppendNewJudokaSteps(steps, MODEL);
    steps.push_back({"the hub once the career is over",
                     [player]
                     { return player->IsStuck() || (player->HasValidatedTheEnd() && player->IsOnIdleHub()); },
                     GAME_JOYPAD::BACK_BUTTON, CAREER_FRAMES});
    AppendLeavingTheCareerSteps(steps, true);
    const GAME_BOUT_LOG log = PlayGame(steps, [player](GAME_BOUT_LOG &log) { player->PlayFrame(log); });
    ASSERT_EQ(GetNotedFact(log, "stuck"), "(none)") << GetNotedFact(log, "bouts") << "\n" << log.ToText();
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());

    // Every bout won: each competition of the route on the podium's first place, with its gold,
    // and the single bout of the special event fought (which has no podium).
    const std::vector<std::string> bouts = Split(GetNotedFact(log, "bouts"), ' ');
    for (const std::string &bout : bouts)
        EXPECT_NE(bout.find(":won"), std::string::npos) << bout;
    // Four bouts a competition, its stages 0 to 3, the single bout as soon as it is offered.
    std::vector<std::string> expected_bouts;
    for (const INT32 competition : ROUTE)
    {
        for (INT32 stage = 0; stage < 4; ++stage)
            expected_bouts.push_back(std::to_string(competition) + "/" + std::to_string(stage) + ":won");
        if (competition == 1)
            expected_bouts.push_back(std::to_string(FOUGHT_EVENT) + "/8:won");
    }
    EXPECT_EQ(bouts, expected_bouts);
    std::vector<INT32> podium_competitions;
    for (const std::string &podium : Split(GetNotedFact(log, "podiums"), '|'))
    {
        podium_competitions.push_back(std::stoi(podium.substr(0, podium.find(':'))));
        EXPECT_NE(podium.find(":1:ui_medal_gold:"), std::string::npos) << podium;
    }
    EXPECT_EQ(podium_competitions, ROUTE) << GetNotedFact(log, "podiums");
    // Each competition in its arena: the championship hall, the stadium, the world's hall, the club
    // dojo for the single bout, fought as soon as it is offered.
    EXPECT_EQ(GetNotedFact(log, "arenas"),
              "0:championship 1:championship 20:traditional 2:championship 3:championship 4:championship "
              "5:championship 6:stadium 7:stadium 8:stadium 9:stadium 10:stadium 11:world_championship "
              "12:world_championship 13:world_championship 14:world_championship 15:world_championship");

    // The locks open in order, by the golds won so far (the single bout's counted among them, though
    // it gives no grade points): competitions 3, 6, 7 and 11 by the points of two, five, seven and
    // ten golds, 12 to 15 each by the medal of the one before.
    EXPECT_EQ(GetNotedFact(log, "locks opened"), "3@2 6@6 7@8 11@11 12@13 13@14 14@15 15@16");

    // The hub's messages: the second to the seventh Dan in order, each with its voice, four by the
    // points and two by the medals of competitions 13 and 14. Of the features, a fresh profile
    // holds all but extreme mode unlocked already: it comes with the fourth Dan.
    const std::vector<std::string> messages = Split(GetNotedFact(log, "hub messages"), '|');
    EXPECT_EQ(Select(messages, "DanMessage"),
              (std::vector<std::string>{"DanMessage1+d01", "DanMessage2+d02", "DanMessage3+d03",
                                        "DanMessage4+d04", "DanMessage5+d05", "DanMessage6+d06"}))
        << GetNotedFact(log, "hub messages");
    EXPECT_EQ(Select(messages, "Unlocked"), std::vector<std::string>{"UnlockedExtremeMode"})
        << GetNotedFact(log, "hub messages");
    EXPECT_LT(FindItem(messages, "DanMessage3+d03"), FindItem(messages, "UnlockedExtremeMode"));
    EXPECT_LT(FindItem(messages, "UnlockedExtremeMode"), FindItem(messages, "DanMessage4+d04"));
    // Every special event is announced once, as its condition is met: the single bouts by the
    // ippons (6, 13 and 26), the first before the fourth Dan; the club's competition by the golds
    // of 0 to 2, before the third Dan; Rome by the single golds of 11 to 13, with the sixth Dan;
    // London by Paris won by ippons, with the seventh; the exhibition last, once the six others
    // are open.
    for (const char *event :
         {"VarekBrannocCombat1", "VarekBrannocCombat2", "VarekBrannocCombat3", "RuvoDedDizaClubCompetition",
          "ItalyTournamentRome", "LondonEuropeanChampionship", "VaskExhibitionCombat"})
        EXPECT_EQ(std::count(messages.begin(), messages.end(), event), 1) << event << "\n"
                                                                          << GetNotedFact(log, "bout scores");
    EXPECT_LT(FindItem(messages, "VarekBrannocCombat1"), FindItem(messages, "DanMessage3+d03"));
    EXPECT_LT(FindItem(messages, "VarekBrannocCombat1"), FindItem(messages, "VarekBrannocCombat2"));
    EXPECT_LT(FindItem(messages, "VarekBrannocCombat2"), FindItem(messages, "VarekBrannocCombat3"));
    EXPECT_LT(FindItem(messages, "RuvoDedDizaClubCompetition"), FindItem(messages, "DanMessage2+d02"));
    EXPECT_LT(FindItem(messages, "DanMessage5+d05"), FindItem(messages, "ItalyTournamentRome"));
    EXPECT_LT(FindItem(messages, "DanMessage6+d06"), FindItem(messages, "LondonEuropeanChampionship"));
    for (const char *event : {"VarekBrannocCombat3", "ItalyTournamentRome", "LondonEuropeanChampionship"})
        EXPECT_LT(FindItem(messages, event), FindItem(messages, "VaskExhibitionCombat")) << event;
    // The single bout's technique point is announced, then spent on the configuration.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Win1TechniquePoint"), 1)
        << GetNotedFact(log, "hub messages");
    EXPECT_EQ(FindItem(messages, "Win1TechniquePoint"), FindItem(messages, "VarekBrannocCombat1") + 1);

    // The career's end: the picture of the chosen judoka named, and drawn, the frame read back
    // nearest to the data's picture of it, nearer than to any other judoka's (the pictures differ
    // in the judoka alone).
    const std::string picture = GAME_CAREER_END_PANEL::GetPictureName(MODEL).GetCharacters();
    EXPECT_EQ(GetNotedFact(log, "career end picture"), picture);
    const std::vector<std::string> read_back = Split(GetNotedFact(log, "career end read back"), ':');
    ASSERT_EQ(read_back.size(), 3u) << GetNotedFact(log, "career end read back");
    EXPECT_EQ(read_back[0], picture);
    EXPECT_LT(std::stof(read_back[1]), SHOWN_DIFFERENCE) << GetNotedFact(log, "career end read back");
    EXPECT_LT(std::stof(read_back[1]), std::stof(read_back[2])) << GetNotedFact(log, "career end read back");
    const std::vector<std::string> scores = Split(GetNotedFact(log, "bout scores"), ' ');
    const auto ippons =
        std::count_if(scores.begin(), scores.end(),
                      [](const std::string &score) { return score.find(":ippon:") != std::string::npos; });
    std::printf("career run: %zu bouts (%d won by ippon) in %s frames; the career's end read back %s\n",
                bouts.size(), int(ippons), GetNotedFact(log, "frames").c_str(),
                GetNotedFact(log, "career end read back").c_str());
}
