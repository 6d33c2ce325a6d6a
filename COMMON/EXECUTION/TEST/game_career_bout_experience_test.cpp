/*
 * Checks how a bout's figures become career experience. The tests write the rules as script text,
 * fill a STATISTICS by hand and check the result against those rules. ComputeCombatExperience
 * weighs the bout alone, while Compute also applies the competition's multiplier, adds the bonus
 * and penalty lines and records the performed techniques in the judoka. The rules have to be
 * written before anything is computed, because the computations look them up in the shared game
 * configuration.
 */
#include "COMMON/EXECUTION/game_career_bout_experience.h"

#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_career_championship_parameter_table.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace
{
// TEST_F needs a fixture of the suite's own name; the alias provides it and keeps
// INFORMATION_TEST's set-up and WriteRules.
typedef INFORMATION_TEST GameCareerBoutExperience;

// Indentation nests a value in its section, giving paths such as CombatWinExperience\Base. Values
// are found by that text, so the spelling of the keys has to stay as it is.
const char *const RULES = "define\n"
                          "    CombatWinExperience\n"
                          "        SecondRemainingMultiplier = 1\n"
                          "        RythmPrecisionMultiplier = 2\n"
                          "        SucessfullTechniqueMultiplier = 3\n"
                          "        Base = 50\n"
                          "        Ippon = 40\n"
                          "        Maximum = 350\n"
                          "        FirstTimeTechnique = 6\n"
                          "    CombatLostExperience\n"
                          "        Base = 10\n"
                          "        SucessfullTechniqueMultiplier = 2\n"
                          "        Maximum = 250\n"
                          "    SpecialSkillBonus\n"
                          "        Ippon = 20\n"
                          "        PerfectCombat = 7\n"
                          "        AggressivenessMultiplier = 3\n"
                          "        AggressivenessMaximumValue = 15\n"
                          "        DefensivenessMultiplier = 4\n"
                          "        CounterTechniqueMultiplier = 5\n"
                          "        CounterTechniqueMaximumValue = 100\n"
                          "        CounterTechniqueTrialMultiplier = 9\n"
                          "    PenalityMalus\n"
                          "        Shido = -5\n"
                          "        Chui = -10\n"
                          "        Keikoku = -20\n"
                          "        Honsokumake = -500\n";
} // namespace

// The expected sums are written out term by term. Won on points gives (300 - 250) x 1 + 2.5 x 2 +
// 2 x 3 + 50 = 111, and an ippon lifts that to 151. In a lost bout the seconds left weigh 2
// instead of 1.
TEST_F(GameCareerBoutExperience, CombatExperienceWeighsTheBoutAndStopsAtItsMaximum)
{
    WriteRules(RULES);
    // Each capped row overshoots its own maximum: the lost one has 10 + 2 x 200 from base and time
    // alone, past 250, and the won one 300 + 50 + 40 = 390, past 350. The truncated row has half a
    // second left, so 50.5 becomes 50 and not 51.
    struct CASE
    {
        const char *Name;
        bool ItIsWon;
        REAL32 ElapsedTime, Rhythm;
        INT32 SuccessfulTechniqueCount, IpponCount, Experience;
    } cases[] = {
        {"lost with no technique", false, 200.0f, 5.0f, 0, 0, 10 + 2 * 100 + 2 * 5},
        {"lost, capped", false, 100.0f, 5.0f, 3, 0, 250},
        {"won on points", true, 250.0f, 2.5f, 2, 0, 50 + 5 + 6 + 50},
        {"won by ippon", true, 250.0f, 2.5f, 2, 1, 50 + 5 + 6 + 50 + 40},
        {"won, capped", true, 0.0f, 0.0f, 0, 1, 350},
        {"won, truncated", true, 299.5f, 0.0f, 0, 0, 50},
    };
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        GAME_CAREER_BOUT_EXPERIENCE::STATISTICS statistics;
        statistics.ItIsWon = test.ItIsWon;
        statistics.BoutDuration = 300.0f;
        statistics.ElapsedTime = test.ElapsedTime;
        statistics.RhythmPrecision = test.Rhythm;
        statistics.SuccessfulTechniqueCount = test.SuccessfulTechniqueCount;
        statistics.IpponCount = test.IpponCount;
        EXPECT_EQ(GAME_CAREER_BOUT_EXPERIENCE::ComputeCombatExperience(statistics), test.Experience);
    }
}

// A multiplier of 1.5 leaves halves in several lines, so truncation shows: 154.5, 10.5, 22.5 and
// 13.5 lose their half. The penalty and no-bow lines are not multiplied and stay -5 and -3.
TEST_F(GameCareerBoutExperience, LinesAreWeighedTruncatedAndCappedAndFirstTimesCountOnce)
{
    WriteRules(RULES);
    // Both computations share this judoka, because the first records technique 3 in him and the
    // second depends on that record.
    GAME_JUDOKA_CONFIGURATION judoka;
    GAME_CAREER_BOUT_EXPERIENCE::STATISTICS statistics;
    statistics.ItIsWon = true;
    statistics.BoutDuration = 300.0f;
    statistics.ElapsedTime = 290.0f;
    statistics.AttemptedTechniqueCount = 4;
    statistics.AttemptedCounterCount = 2;
    statistics.SuccessfulTechniqueCount = 1;
    statistics.SuccessfulCounterCount = 3;
    statistics.IpponCount = 1;
    statistics.PenaltyCount = 1;
    statistics.NoBowMalus = -3;
    statistics.PerformedTechniqueList.AppendItem(3);
    GAME_CAREER_BOUT_EXPERIENCE experience;
    experience.Compute(statistics, 1.5f, judoka);
    const INT32 combat = GAME_CAREER_BOUT_EXPERIENCE::ComputeCombatExperience(statistics);
    ASSERT_EQ(combat, 10 + 3 + 50 + 40);
    // Rows stand in line order. Caps act after the multiplier: aggressiveness reaches 3 x 4 x 1.5
    // = 18 and is cut to 15, whereas capping first would leave 12 x 1.5 = 18. The trial line is a
    // flat 9 x 1.5, not multiplied by the two attempted counters.
    const struct
    {
        INT32 Value;
        const char *Why;
    } expected[GAME_CAREER_BOUT_EXPERIENCE::LINE_COUNT] = {{154, "103 x 1.5 = 154.5"},
                                                           {30, "ippon 20 x 1.5"},
                                                           {10, "perfect 7 x 1.5 = 10.5"},
                                                           {0, "no ippon technique listed"},
                                                           {9, "first time technique 6 x 1.5"},
                                                           {0, "never computed"},
                                                           {15, "3 x 4 x 1.5 = 18, capped at 15"},
                                                           {4, "min(4, 4 x 2 x 1.5)"},
                                                           {0, "never computed"},
                                                           {22, "5 x 3 x 1.5 = 22.5"},
                                                           {13, "trial 9 x 1.5 = 13.5"},
                                                           {-5, "one shido"},
                                                           {-3, "no bow"}};
    // Summing the expected values, 249 here, keeps the check of the total independent of GetLine.
    INT32 total = 0;
    for (INT32 line = 0; line < GAME_CAREER_BOUT_EXPERIENCE::LINE_COUNT; ++line)
    {
        EXPECT_EQ(experience.GetLine(line), expected[line].Value)
            << GAME_CAREER_BOUT_EXPERIENCE::GetLineLabel(line) << ": " << expected[line].Why;
        total += expected[line].Value;
    }
    EXPECT_EQ(experience.GetTotal(), total);

    // With a new object, the judoka's record is all that carries over from the first computation.
    GAME_CAREER_BOUT_EXPERIENCE again;
    again.Compute(statistics, 1.5f, judoka);
    EXPECT_EQ(again.GetLine(4), 0) << "the technique is no longer a first";
}

// The ippon bonus survives three penalties and is lost from the fourth. With 3 the total is 10 +
// 20 - 20 = 10; with 4 it is 10 + 0 - 500 = -490, which is reported as 0.
TEST_F(GameCareerBoutExperience, HansokuMakeLosesTheIpponBonusAndANegativeTotalAddsNothing)
{
    WriteRules(RULES);
    // The row with six penalties checks that counts past 4 keep the last malus and caption.
    struct CASE
    {
        INT32 PenaltyCount, Malus;
        const char *Caption;
    } cases[] = {
        {0, 0, "Penality "},          {1, -5, "Penality Shido"},         {2, -10, "Penality Chui"},
        {3, -20, "Penality Keikoku"}, {4, -500, "Penality Honsokumake"}, {6, -500, "Penality Honsokumake"}};
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.PenaltyCount);
        GAME_JUDOKA_CONFIGURATION judoka;
        GAME_CAREER_BOUT_EXPERIENCE::STATISTICS statistics;
        statistics.BoutDuration = 300.0f;
        // With no seconds left and ItIsWon not set, the combat part is the lost base of 10 alone;
        // the ippon count adds nothing to it.
        statistics.ElapsedTime = 300.0f;
        statistics.IpponCount = 1;
        statistics.PenaltyCount = test.PenaltyCount;
        GAME_CAREER_BOUT_EXPERIENCE experience;
        experience.Compute(statistics, 1.0f, judoka);
        EXPECT_EQ(experience.GetLine(GAME_CAREER_BOUT_EXPERIENCE::PENALTY_LINE_INDEX), test.Malus);
        EXPECT_STREQ(GAME_CAREER_BOUT_EXPERIENCE::GetPenaltyCaption(test.PenaltyCount), test.Caption);
        EXPECT_EQ(experience.GetLine(1), test.PenaltyCount <= 3 ? 20 : 0);
        const INT32 sum = 10 + experience.GetLine(1) + test.Malus;
        EXPECT_EQ(experience.GetTotal(), sum < 0 ? 0 : sum);
    }
}

// The game's own rules: a first-Dan judoka who loses, whether thrown at once or beaten on time
// with nothing scored, and with a shido, still earns experience in every competition.
TEST_F(GameCareerBoutExperience, ALostBoutStillEarnsExperienceUnderTheGamesRules)
{
    std::ifstream file(std::string(DIZA_SOURCE_DIR) + "/DATA/CONFIG/game_information.txt");
    std::stringstream rules;
    rules << file.rdbuf();
    // A file that cannot be opened raises no error here and only leaves the text empty, so the
    // test has to stop before it runs on empty rules.
    ASSERT_FALSE(rules.str().empty());
    WriteRules(rules.str());
    struct CASE
    {
        const char *Name;
        REAL32 ElapsedTime;
        INT32 PenaltyCount;
    } cases[] = {{"thrown at once", 4.0f, 0},
                 {"beaten on time", 300.0f, 0},
                 {"beaten on time with a shido", 300.0f, 1}};
    // The multiplier depends on the competition's level and the judoka's Dan, so the loss is tried
    // in each of these 16 competitions.
    for (INT32 competition = 0; competition < 16; ++competition)
        for (const CASE &test : cases)
        {
            SCOPED_TRACE(testing::Message() << test.Name << ", competition " << competition);
            GAME_JUDOKA_CONFIGURATION judoka;
            GAME_CAREER_BOUT_EXPERIENCE::STATISTICS statistics;
            statistics.ItIsWon = false;
            statistics.BoutDuration = 300.0f;
            statistics.ElapsedTime = test.ElapsedTime;
            statistics.PenaltyCount = test.PenaltyCount;
            GAME_CAREER_BOUT_EXPERIENCE experience;
            experience.Compute(
                statistics,
                GetChampionshipExperienceMultiplier(GetChampionshipLevel(competition), judoka.Dan), judoka);
            // A total is held at 0 when its sum is negative, so a loss that earned nothing would
            // show as 0, not below it.
            EXPECT_GT(experience.GetTotal(), 0);
        }
}

// Rules far beyond any the game makes are kept at the rules' bound as they are read, each named
// in a warning with its line; the bout's lines and total then stay within 32 bits whatever the
// bout's counts.
TEST_F(GameCareerBoutExperience, HugeRulesAreBoundedAtReadAndNoLineOverflows)
{
    WriteRules("define\n"
               "    CombatWinExperience\n"
               "        SecondRemainingMultiplier = 2000000000\n"
               "        Base = 2000000000\n"
               "        Maximum = 2000000000\n"
               "    SpecialSkillBonus\n"
               "        AggressivenessMultiplier = 2000000000\n"
               "        AggressivenessMaximumValue = 2000000000\n"
               "        DefensivenessMultiplier = -2000000000\n"
               "        CounterTechniqueMultiplier = 3000000000.5\n"
               "        CounterTechniqueMaximumValue = 2000000000\n");
    // The collector has to exist before the configuration is asked for: the text is read at that
    // point, and the warnings counted below come from that read.
    TEST_DIAGNOSTICS diagnostics;
    const SCRIPT_PROPERTY_TABLE &rules = GetGameInformationConfiguration();
    EXPECT_EQ(rules.GetIntegerValue("CombatWinExperience\\Base"), GAME_RULE_VALUE_LIMIT);
    EXPECT_EQ(rules.GetIntegerValue("SpecialSkillBonus\\DefensivenessMultiplier"), -GAME_RULE_VALUE_LIMIT);
    // 3000000000.5 has a fraction and does not fit an INT32, so this checks the bound on real
    // values too.
    EXPECT_EQ(rules.GetRealValue("SpecialSkillBonus\\CounterTechniqueMultiplier"),
              REAL32(GAME_RULE_VALUE_LIMIT));
    const std::string warnings = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Warning, "\n");
    // One warning for each of the eight values written above.
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Warning), 8) << warnings;
    // Base is on the fourth line of the text, with define as the first.
    EXPECT_NE(warnings.find("game_information.txt:4: \"CombatWinExperience\\Base\" is 2e+09, outside "
                            "-1000000 to 1000000: the rules keep 1e+06"),
              std::string::npos)
        << warnings;

    GAME_JUDOKA_CONFIGURATION judoka;
    GAME_CAREER_BOUT_EXPERIENCE::STATISTICS statistics;
    statistics.ItIsWon = true;
    statistics.BoutDuration = 3.0e9f;
    statistics.AttemptedTechniqueCount = 2000000000;
    statistics.AttemptedCounterCount = 2000000000;
    statistics.SuccessfulCounterCount = 2000000000;
    GAME_CAREER_BOUT_EXPERIENCE experience;
    experience.Compute(statistics, 10000.0f, judoka);
    EXPECT_EQ(GAME_CAREER_BOUT_EXPERIENCE::ComputeCombatExperience(statistics), GAME_RULE_VALUE_LIMIT)
        << "3e15 saturates, then the maximum";
    EXPECT_EQ(experience.GetLine(0), std::numeric_limits<INT32>::max()) << "1e10 saturates";
    EXPECT_EQ(experience.GetLine(6), GAME_RULE_VALUE_LIMIT) << "aggressiveness, capped";
    // The bounded multiplier is negative, so the smaller of -1e6 and -1e6 x 2e9 x 10000 is the
    // product, far below the INT32 range.
    EXPECT_EQ(experience.GetLine(7), std::numeric_limits<INT32>::min()) << "defensiveness saturates low";
    EXPECT_EQ(experience.GetLine(9), GAME_RULE_VALUE_LIMIT) << "counters, capped";
    // 2147483647 + 1000000 - 2147483648 + 1000000 = 1999999. The first addition alone would
    // overflow a 32-bit sum, although the result fits.
    EXPECT_EQ(experience.GetTotal(), 2 * GAME_RULE_VALUE_LIMIT - 1) << "summed in 64 bits";
}
