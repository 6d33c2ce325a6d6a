/*
 * Checks how the zone configuration fills its five durations from a script text and hands them out
 * by zone length. Two tests write a text, drop the singleton and ask for it again, so the read
 * happens inside that GetInstance call; the third asks for it with no text written. The durations
 * are static and outlive the singleton, which is why the fixture saves and restores them apart
 * from releasing it.
 */
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
typedef GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION ZONE;

// A zone-length test: the durations and the global configuration's file path are put back as
// they were found, and the singleton is released before and after.
class GameTransitionZoneLengthConfiguration : public testing::Test
{
protected:
    // The configuration script's grammars need the ready-made rules.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void SetUp() override
    {
        ZONE::RemoveInstance();
        for (INT32 index = 0; index < 5; ++index)
            SavedDurations[index] = *Durations[index];
        // Copied into a string of its own, because reading the zone file replaces the
        // configuration's path.
        SavedFilePath = SCRIPT_CONFIGURATION::GetInstance()->GetFilePath().GetCharacters();
    }
    void TearDown() override
    {
        // Files is a member, so its mounts are undone only after this function, when the fixture
        // is destroyed.
        ZONE::RemoveInstance();
        for (INT32 index = 0; index < 5; ++index)
            *Durations[index] = SavedDurations[index];
        SCRIPT_CONFIGURATION::GetInstance()->SetFilePath(SavedFilePath.c_str());
        // Mounting a test file asserts that no error is pending, so one left here would fail a
        // later test.
        ClearPendingError();
    }

    // Reads the text as the zone file through a new singleton.
    const ZONE &ReadZoneFile(const std::string &text)
    {
        Files.Write("transition_zone_length_configuration.txt", text);
        // The file has to be mounted by now, since the new instance reads it while being made.
        // Without the release an existing instance would be returned and the text left unread.
        ZONE::RemoveInstance();
        return ZONE::GetInstance();
    }

    // Entry n is saved in SavedDurations[n]. A sixth duration needs a place in both arrays and in
    // the loops' bound, or its value would leak into later tests.
    REAL32 *const Durations[5] = {&ZONE::DurationVeryShort, &ZONE::DurationShort, &ZONE::DurationMedium,
                                  &ZONE::DurationLong, &ZONE::DurationDodge};
    REAL32 SavedDurations[5] = {};
    std::string SavedFilePath;
    INFORMATION_TEST_FILES Files;
};
} // namespace

TEST_F(GameTransitionZoneLengthConfiguration, TheFileSetsTheStaticDurations)
{
    const ZONE &zones = ReadZoneFile("initialize GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION\n"
                                     "    DurationVeryShort = 0.1\n"
                                     "    DurationShort = 0.2\n"
                                     "    DurationMedium = 0.35\n"
                                     "    DurationLong = 0.5\n"
                                     "    DurationDodge = 0.75\n");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(&ZONE::GetInstance(), &zones);
    // The read leaves its path in the global script configuration, hence the restore in TearDown.
    EXPECT_STREQ(SCRIPT_CONFIGURATION::GetInstance()->GetFilePath().GetCharacters(),
                 "transition_zone_length_configuration.txt");
    // None is expected to answer the very short duration, 0.1, not zero; 5, 7 and Unrecognized
    // match no duration and give 0.0.
    struct CASE
    {
        INT32 ZoneLength;
        REAL32 Seconds;
    } cases[] = {{GAME_TRANSITION_ZONE_LENGTH_None, 0.1f},         {GAME_TRANSITION_ZONE_LENGTH_Short, 0.2f},
                 {GAME_TRANSITION_ZONE_LENGTH_Medium, 0.35f},      {GAME_TRANSITION_ZONE_LENGTH_Long, 0.5f},
                 {GAME_TRANSITION_ZONE_LENGTH_Dodge, 0.75f},       {7, 0.0f},
                 {GAME_TRANSITION_ZONE_LENGTH_Unrecognized, 0.0f}, {5, 0.0f}};
    for (const CASE &test_case : cases)
        EXPECT_EQ(zones.GetDuration(test_case.ZoneLength).GetSecondCount(), test_case.Seconds)
            << test_case.ZoneLength;

    const META_TYPE &type = *ZONE::GetStaticMetaType();
    EXPECT_STREQ(type.GetName().GetCharacters(), "GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION");
    ASSERT_EQ(type.GetStaticAttributeCount(), 5);
    // Index 4 is the last of the five, so this also fixes the place of DurationDodge in the order.
    EXPECT_STREQ(type.GetStaticAttribute(4)->GetName().GetCharacters(), "DurationDodge");
    EXPECT_EQ(type.GetStaticAttribute(4)->GetType(), GetStaticMetaTypeOf<REAL32>());
}

TEST_F(GameTransitionZoneLengthConfiguration, ABadLineIsReportedAndTheDurationsBeforeItStay)
{
    // Cleared first, so that a 0.0 read back below shows a line that set nothing, not a value from
    // earlier.
    for (REAL32 *duration : Durations)
        *duration = 0.0f;
    TEST_DIAGNOSTICS diagnostics;
    const ZONE &zones = ReadZoneFile("initialize GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION\n"
                                     "    DurationShort = 0.25\n"
                                     "    DurationMedium = = 3\n"
                                     "    DurationBogus = 1.0\n"
                                     "    DurationLong = 0.5\n");
    EXPECT_FALSE(IsErrorPending()) << "the configuration catches the file's errors";
    EXPECT_EQ(zones.GetDuration(GAME_TRANSITION_ZONE_LENGTH_Short).GetSecondCount(), 0.25f);
    EXPECT_EQ(zones.GetDuration(GAME_TRANSITION_ZONE_LENGTH_Medium).GetSecondCount(), 0.0f);
    // DurationLong stands after both bad lines, so 0.5 shows that reading goes on past them.
    EXPECT_EQ(zones.GetDuration(GAME_TRANSITION_ZONE_LENGTH_Long).GetSecondCount(), 0.5f);
    INT32 error_line_count = 0;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error &&
            diagnostic.SourcePath == "transition_zone_length_configuration.txt" &&
            (diagnostic.Line == 3 || diagnostic.Line == 4))
            ++error_line_count;
    // One error for each bad line makes 2; diagnostics of other files or lines are not counted.
    EXPECT_EQ(error_line_count, 2);
}

TEST_F(GameTransitionZoneLengthConfiguration, WithoutTheFileTheDurationsStayAsTheyWere)
{
    // Set while no instance exists, so the GetInstance below makes one, and its attempt to read
    // must leave 0.4 alone.
    ZONE::DurationDodge = 0.4f;
    EXPECT_EQ(ZONE::GetInstance().GetDuration(GAME_TRANSITION_ZONE_LENGTH_Dodge).GetSecondCount(), 0.4f);
    EXPECT_FALSE(IsErrorPending());
}
