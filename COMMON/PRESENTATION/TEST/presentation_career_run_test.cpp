// A whole career played from the main menu with the keyboard alone: a judoka named and led by the
// scripted player through competitions 0 to 15, each won, and through every special event the
// hub offers, to the career's end. Long: it runs apart, under its own CTest label.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/TEST/presentation_career_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The frames the whole career may take: some 90 bouts with their results, and the hub between.
constexpr INT32 CAREER_FRAMES = 250000;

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
    const auto player = std::make_shared<GAME_SCRIPTED_PLAYER>(true);
    std::vector<GAME_PLAY_STEP> steps = MakeCareerEntrySteps();
    AppendNewJudokaSteps(steps);
    steps.push_back({"the hub once the career is over",
                     [player]
                     { return player->IsStuck() || (player->HasValidatedTheEnd() && player->IsOnIdleHub()); },
                     GAME_JOYPAD::BACK_BUTTON, CAREER_FRAMES});
    AppendLeavingTheCareerSteps(steps, true);
    const GAME_BOUT_LOG log = PlayGame(steps, [player](GAME_BOUT_LOG &log) { player->PlayFrame(log); });
    ASSERT_EQ(GetNotedFact(log, "stuck"), "(none)") << GetNotedFact(log, "bouts") << "\n" << log.ToText();
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)") << "steps done " << GetNotedFact(log, "steps done")
                                                          << ", stuck: " << GetNotedFact(log, "stuck") << "\n"
                                                          << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());

    // Every bout won: competitions 0 to 19 on the podium's first place, the three single bouts
    // against judoka 8 each won once.
    const std::vector<std::string> bouts = Split(GetNotedFact(log, "bouts"), ' ');
    for (const std::string &bout : bouts)
        EXPECT_NE(bout.find(":won"), std::string::npos) << bout;
    for (const char *bout : {"20/8:won", "21/9:won", "22/10:won"})
        EXPECT_EQ(std::count(bouts.begin(), bouts.end(), bout), 1) << bout;
    const std::vector<std::string> podiums = Split(GetNotedFact(log, "podiums"), '|');
    for (INT32 competition = 0; competition < 20; ++competition)
    {
        const std::string prefix = std::to_string(competition) + ":";
        const auto podium =
            std::find_if(podiums.begin(), podiums.end(),
                         [&prefix](const std::string &item) { return item.rfind(prefix, 0) == 0; });
        ASSERT_NE(podium, podiums.end())
            << "competition " << competition << " not fought: " << GetNotedFact(log, "podiums");
        EXPECT_EQ(podium->rfind(prefix + "1:ui_medal_gold:", 0), 0u) << *podium;
    }
    // Each competition in its arena: the championship hall, the stadium, the world's hall, and the
    // club dojo for the three single bouts.
    const std::string arenas = GetNotedFact(log, "arenas");
    for (const char *arena :
         {"0:championship", "5:championship", "16:championship", "6:stadium", "10:stadium", "17:stadium",
          "18:stadium", "11:world_championship", "15:world_championship", "19:world_championship",
          "20:traditional", "22:traditional"})
        EXPECT_NE((" " + arenas + " ").find(" " + std::string(arena) + " "), std::string::npos) << arena;

    // The locks open in order, each once the competitions before it are won: competitions 3, 6, 7
    // and 11 by the points, 12 to 15 by the medals.
    const std::vector<std::string> locks = Split(GetNotedFact(log, "locks opened"), ' ');
    std::vector<std::string> opened;
    INT32 last_golds = 0;
    for (const std::string &lock : locks)
    {
        opened.push_back(lock.substr(0, lock.find('@')));
        const INT32 golds = std::stoi(lock.substr(lock.find('@') + 1));
        EXPECT_GT(golds, last_golds) << lock << " opened with the one before";
        last_golds = golds;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"3", "6", "7", "11", "12", "13", "14", "15"}))
        << GetNotedFact(log, "locks opened");

    // The hub's messages: every Dan from the second to the eighth, in order, each with its voice;
    // the four unlocked features in order; the seven special events.
    const std::vector<std::string> messages = Split(GetNotedFact(log, "hub messages"), '|');
    EXPECT_EQ(
        Select(messages, "DanMessage"),
        (std::vector<std::string>{"DanMessage1+d01", "DanMessage2+d02", "DanMessage3+d03", "DanMessage4+d04",
                                  "DanMessage5+d05", "DanMessage6+d06", "DanMessage7+d07"}))
        << GetNotedFact(log, "hub messages");
    EXPECT_EQ(Select(messages, "Unlocked"),
              (std::vector<std::string>{"UnlockedCuesOffMode", "UnlockedTempleDojo", "UnlockedExtremeMode",
                                        "UnlockedVarekBrannoc"}))
        << GetNotedFact(log, "hub messages");
    // Each feature comes with its Dan, the last one after the career's end.
    EXPECT_LT(FindItem(messages, "DanMessage1+d01"), FindItem(messages, "UnlockedCuesOffMode"));
    EXPECT_LT(FindItem(messages, "DanMessage2+d02"), FindItem(messages, "UnlockedTempleDojo"));
    EXPECT_LT(FindItem(messages, "DanMessage3+d03"), FindItem(messages, "UnlockedExtremeMode"));
    EXPECT_LT(FindItem(messages, "UnlockedCuesOffMode"), FindItem(messages, "DanMessage2+d02"));
    EXPECT_EQ(FindItem(messages, "UnlockedVarekBrannoc"), messages.size() - 1);
    for (const char *event :
         {"RuvoDedDizaClubCompetition", "ItalyTournamentRome", "LondonEuropeanChampionship",
          "VaskExhibitionCombat", "VarekBrannocCombat1", "VarekBrannocCombat2", "VarekBrannocCombat3"})
        EXPECT_EQ(std::count(messages.begin(), messages.end(), event), 1) << event;
    // The exhibition comes last, once every other event is open, and brings the eighth Dan.
    EXPECT_LT(FindItem(messages, "VaskExhibitionCombat"), FindItem(messages, "DanMessage7+d07"));
    for (const char *event :
         {"RuvoDedDizaClubCompetition", "ItalyTournamentRome", "LondonEuropeanChampionship",
          "VarekBrannocCombat1", "VarekBrannocCombat2", "VarekBrannocCombat3"})
        EXPECT_LT(FindItem(messages, event), FindItem(messages, "VaskExhibitionCombat")) << event;
    // No message the player does not know.
    for (const std::string &message : messages)
        EXPECT_TRUE(message.rfind("Dan", 0) == 0 || message.rfind("Unlocked", 0) == 0 ||
                    message.rfind("Win1", 0) == 0 || message.find("Combat") != std::string::npos ||
                    message.find("Rome") != std::string::npos ||
                    message.find("Competition") != std::string::npos ||
                    message.find("Championship") != std::string::npos)
            << message;

    // The career's end with the picture of the judoka of model 0.
    EXPECT_EQ(GetNotedFact(log, "career end picture").rfind("end_of_career_", 0), 0u)
        << GetNotedFact(log, "career end picture");
    std::printf("career run: %zu bouts in %s frames\n", bouts.size(), GetNotedFact(log, "frames").c_str());
}
