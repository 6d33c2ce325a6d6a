/*
 * Checks the scoring rules read from text files and the judoka methods that pay points by them. A
 * test writes its rules first and then calls code that looks values up by key paths, since the
 * table is read once and then kept. A key that is absent reads as 0, so a test lists just the keys
 * it needs. The judoka tests then compare the returned bonus and the counters and flags left in
 * the record.
 */
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

namespace
{
typedef INFORMATION_TEST GameInformationConfiguration;

// ThresholdN is the number of points that leads to Dan N + 1: 100 points give Dan 2 and 1000 give
// Dan 5.
const char *const DAN_RULES = "define\n"
                              "    Dan\n"
                              "        Threshold1 = 100\n"
                              "        Threshold2 = 250\n"
                              "        Threshold3 = 500\n"
                              "        Threshold4 = 1000\n";
} // namespace

TEST_F(GameInformationConfiguration, TheSecondFileWinsAndAbsentKeysReadZero)
{
    WriteRules("define\n"
               "    ComputeScore\n"
               "        Level2\n"
               "            IpponQualityThreshold = 0.75\n"
               "    RankBonus\n"
               "        Gold = 50\n"
               "        Silver = 20\n");
    // The second file repeats one key, so Silver changes from 20 to 30 while Gold keeps the 50 of
    // the first file. Its section name ends with a backslash and still means the same section.
    Files.Write("rollinggame_information.txt", "define\n    RankBonus\\\n        Silver = 30\n");
    const SCRIPT_PROPERTY_TABLE &rules = GetGameInformationConfiguration();
    PRIMITIVE_TEXT key;
    key.Format("ComputeScore\\Level%d\\IpponQualityThreshold", 2);
    EXPECT_EQ(rules.GetRealValue(key), 0.75f);
    EXPECT_EQ(rules.GetIntegerValue("RankBonus\\Gold"), 50);
    EXPECT_EQ(rules.GetIntegerValue("RankBonus\\Silver"), 30);
    EXPECT_EQ(rules.GetIntegerValue("RankBonus\\Bronze"), 0);
    EXPECT_EQ(rules.GetRealValue("GoldTresholdBonus\\MedalLevel4"), 0.0f);
    EXPECT_EQ(&GetGameInformationConfiguration(), &rules) << "read once";
    // The rules must not leak into the general script configuration, where equal keys could
    // collide.
    EXPECT_FALSE(SCRIPT_CONFIGURATION::GetInstance()->HasValue("RankBonus\\Gold")) << "a table of its own";
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(GameInformationConfiguration, ABadLineIsReportedAndTheValuesBeforeItStay)
{
    WriteRules("define\n"
               "    PenalityMalus\n"
               "        Shido = 5\n"
               "        Chui = = =\n");
    // The collector has to exist before the first lookup, because that lookup reads the file and
    // reports the bad line.
    TEST_DIAGNOSTICS diagnostics;
    EXPECT_EQ(GetGameInformationConfiguration().GetIntegerValue("PenalityMalus\\Shido"), 5);
    EXPECT_EQ(GetGameInformationConfiguration().GetIntegerValue("PenalityMalus\\Chui"), 0);
    // The bad line ends up as a diagnostic and leaves no error pending for later code to trip
    // over.
    EXPECT_FALSE(IsErrorPending());
    bool it_is_reported = false;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        it_is_reported =
            it_is_reported || (diagnostic.Kind == DIAGNOSTIC_KIND::Error &&
                               diagnostic.SourcePath == "game_information.txt" && diagnostic.Line == 4);
    EXPECT_TRUE(it_is_reported);
}

TEST_F(GameInformationConfiguration, GradesRiseByTheHighestThresholdReached)
{
    WriteRules(DAN_RULES);
    // Reaching a threshold exactly is enough: 240 + 10 gives Dan 3. The highest threshold reached
    // decides, so 600 points lead from Dan 1 straight to 4, but the menu flag is set only for a
    // rise of one. A Dan does not fall when points are lost or too few for it, and at Dan 5 the
    // points are not added at all.
    struct CASE
    {
        INT32 Dan, Points, Added;
        INT32 NewDan, NewPoints;
        bool ItSetsTheMenuFlag;
    } cases[] = {
        {1, 0, 120, 2, 120, true},     {1, 0, 600, 4, 600, false},  {1, 0, 99, 1, 99, false},
        {2, 240, 10, 3, 250, true},    {5, 0, 5000, 5, 0, false},   {4, 900, 100, 5, 1000, true},
        {3, 600, -500, 3, 100, false}, {4, 120, 10, 4, 130, false},
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
        judoka->Dan = test_case.Dan;
        judoka->Points = test_case.Points;
        judoka->AddGradePoints(test_case.Added);
        EXPECT_EQ(judoka->Dan, test_case.NewDan) << test_case.Dan << " + " << test_case.Added;
        EXPECT_EQ(judoka->Points, test_case.NewPoints) << test_case.Dan << " + " << test_case.Added;
        EXPECT_EQ(judoka->GetMenuFlag(), test_case.ItSetsTheMenuFlag)
            << test_case.Dan << " + " << test_case.Added;
        // At Dan 5 the call leaves the record untouched; below that it marks the career even when
        // the Dan stays the same.
        EXPECT_EQ(judoka->IsCareerTouched(), test_case.Dan < 5);
    }
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
    // The next threshold is looked up by points, not by Dan, which stays 1 here. It must lie above
    // the points, so 250 leads to 500, and 0 means that none is left.
    EXPECT_EQ(judoka->GetNextDanThreshold(), 100);
    judoka->Points = 250;
    EXPECT_EQ(judoka->GetNextDanThreshold(), 500);
    judoka->Points = 1000;
    EXPECT_EQ(judoka->GetNextDanThreshold(), 0);
}

TEST_F(GameInformationConfiguration, WithoutRulesFilesAGradeJumpsToFive)
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
    EXPECT_EQ(judoka->GetNextDanThreshold(), 0);
    // All four thresholds read 0, so even 0 points reach the last one. The rise from 1 to 5 is
    // more than one Dan, which is why the menu flag stays clear.
    judoka->AddGradePoints(0);
    EXPECT_EQ(judoka->Dan, 5);
    EXPECT_FALSE(judoka->GetMenuFlag());
}

TEST_F(GameInformationConfiguration, FirstTimeBonusesPayOncePerTechnique)
{
    WriteRules("define\n"
               "    CombatWinExperience\n"
               "        FirstTimeTechnique = 7\n"
               "    SpecialSkillBonus\n"
               "        FirstTimeIpponTechnique = 11\n");
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
    PRIMITIVE_INT32_ARRAY techniques;
    EXPECT_EQ(judoka->GetFirstTimeTechniqueBonus(techniques), 0);
    EXPECT_FALSE(judoka->IsCareerTouched());
    // Technique 6 appears twice but pays once, as its first payment marks it in the table: 2 * 7 =
    // 14.
    for (INT32 technique : {6, 10, 6})
        techniques.AppendItem(technique);
    EXPECT_EQ(judoka->GetFirstTimeTechniqueBonus(techniques), 14) << "technique 6 once";
    EXPECT_TRUE(judoka->IsCareerTouched());
    EXPECT_TRUE(judoka->FirstTimeTechniqueTable[10]);
    EXPECT_EQ(judoka->GetFirstTimeTechniqueCount(), 2);
    EXPECT_EQ(judoka->GetFirstTimeTechniqueBonus(techniques), 0);
    // Ippon techniques are marked in a table of their own, so both pay again here: 2 * 11 = 22.
    EXPECT_EQ(judoka->GetFirstTimeIpponTechniqueBonus(techniques), 22);
    EXPECT_TRUE(judoka->IpponTechniqueTable[6]);
}

TEST_F(GameInformationConfiguration, IpponBonusesFollowTheCounterAndTheTime)
{
    WriteRules("define\n"
               "    SpecialSkillBonus\n"
               "        FirstIppon = 1000\n"
               "        Ippon = 100\n"
               "        IpponBefore10Second = 10\n"
               "        IpponBefore30Second = 20\n"
               "        IpponInLast10Second = 1\n");
    // The first case adds up 1000 + 100 + 10 + 1: counter still 0, an ippon, before 10 seconds and
    // within the last 10. Two ippons at once pay 100 once but raise the counter by 2. The early
    // bonuses exclude each other and their limits are strict: 10.0 pays the 20 and 30.0 pays
    // neither. The last 10 seconds include their start, so 90.0 of 100 pays and 89.5 does not.
    struct CASE
    {
        INT32 Counter, Count;
        REAL32 Time, Duration;
        INT32 Bonus, NewCounter;
    } cases[] = {
        {0, 1, 5.0f, 10.0f, 1111, 1},  {0, 0, 5.0f, 10.0f, 0, 0},     {3, 2, 5.0f, 100.0f, 110, 5},
        {3, 1, 10.0f, 100.0f, 120, 4}, {3, 1, 30.0f, 100.0f, 100, 4}, {3, 1, 90.0f, 100.0f, 101, 4},
        {3, 1, 89.5f, 100.0f, 100, 4},
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
        judoka->IpponCounter = test_case.Counter;
        EXPECT_EQ(judoka->GetIpponBonus(test_case.Count, test_case.Time, test_case.Duration), test_case.Bonus)
            << test_case.Counter << " " << test_case.Time;
        EXPECT_EQ(judoka->IpponCounter, test_case.NewCounter);
    }
}

TEST_F(GameInformationConfiguration, RankAndGoldCountBonuses)
{
    WriteRules("define\n"
               "    RankBonus\n"
               "        Gold = 50\n"
               "        Silver = 20\n"
               "        Bronze = 5\n"
               "    GoldTresholdBonus\n"
               "        MedalLevel4 = 4000\n"
               "        MedalLevel10 = 10000\n"
               "        MedalLevel16 = 16000\n");
    // Medal is the one already held, and just the improvement is paid: first place with a bronze
    // in hand gives 50 - 5 = 45. An equal or worse place gives 0, not a negative bonus.
    struct CASE
    {
        INT32 Place, Medal, Bonus;
    } rank_cases[] = {{1, 3, 45}, {2, 2, 0},  {1, 0, 50}, {4, 0, 0},
                      {3, 1, 0},  {2, 3, 15}, {3, 0, 5},  {0, 0, 0}};
    for (const CASE &test_case : rank_cases)
        EXPECT_EQ(GetRankBonus(test_case.Place, test_case.Medal), test_case.Bonus)
            << test_case.Place << ", " << test_case.Medal;
    // The bonus is paid at exactly 4, 10 and 16 gold medals; the counts between them give 0.
    const INT32 gold_bonuses[] = {0, 0, 0, 0, 4000, 0, 0, 0, 0, 0, 10000, 0, 0, 0, 0, 0, 16000, 0};
    for (INT32 count = 0; count < 18; ++count)
        EXPECT_EQ(GetGoldMedalCountBonus(count), gold_bonuses[count]) << count;
}
