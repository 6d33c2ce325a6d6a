// The judoka configuration on the run folder's layout, dictionaries and rules, made by the
// factory and switched by a menu sequence as the game does, working for a judoka of the test.

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_configuration_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef GAME_JUDOKA_CONFIGURATION_MENU_PANEL CONFIGURATION_PANEL;

// Each test gets a fresh judoka from SetUp, then calls Open to make and load the screen and Press
// to drive it one frame at a time. Checks read the texts shown, the sounds played, the panel's
// getters, the judoka and the sequence's settings.
class GameJudokaConfigurationMenuPanelTest : public GameMenuSequenceRunFolderTest
{
protected:
    static void SetUpTestSuite()
    {
        GameMenuSequenceRunFolderTest::SetUpTestSuite();
        // A local static is initialised once per process, so the panel is registered a single time
        // even if the suite is set up again. The comma expression only gives the call a value to
        // store.
        static const bool it_is_registered = (RegisterMenuPanel<CONFIGURATION_PANEL>(), true);
        (void)it_is_registered;
    }
    void SetUp() override
    {
        GameMenuSequenceRunFolderTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
        // tested here before its folder is used.
        if (HasFatalFailure())
            return;
        // The prices of the test, read in place of the run folder's.
        Folder.Write("game_information.txt", "define\n"
                                             "    CharacteristicPointCost\n"
                                             "        Level1 = 2\n"
                                             "        Level2 = 3\n"
                                             "        Level3 = 4\n"
                                             "        Level4 = 5\n"
                                             "    TechniquePointCost\n"
                                             "        Level1 = 1\n"
                                             "        Level2 = 2\n"
                                             "        Level3 = 3\n");
        // Must follow the write: the configuration held so far is dropped, so the next price
        // lookup reads the file just written.
        ReleaseGameInformationConfiguration();
        // The levels cover each purchase outcome: characteristics 0 and 1 can still rise,
        // characteristic 2 is at its top of 4, technique 0 is at its top of 3, and technique 21
        // has two levels to go.
        Judoka = new GAME_JUDOKA_CONFIGURATION;
        Judoka->Experience = 10;
        Judoka->CharacteristicTable[0] = 2;
        Judoka->CharacteristicTable[1] = 3;
        Judoka->CharacteristicTable[2] = 4;
        Judoka->TechniqueWeightTable[0] = 3;
        Judoka->TechniqueWeightTable[21] = 1;
        // Cleared after the table writes, so a flag found set later comes from the screen and not
        // from this preparation.
        Judoka->SetCareerTouched(false);
    }
    void TearDown() override
    {
        Panel.Reset();
        Judoka.Reset();
        // Drops the test's prices so they don't stay loaded for whatever runs next.
        ReleaseGameInformationConfiguration();
        GameMenuSequenceRunFolderTest::TearDown();
    }

    // Opens the screen for the test's judoka on the kept characteristic and technique position.
    CONFIGURATION_PANEL &Open(INT32 characteristic = 0, INT32 position = 0)
    {
        // Both settings go in before Load, which takes the starting selection from them. The
        // second is a position in the technique list, not a technique's index.
        Sequence->SetSetting(PRIMITIVE_NAME("CareerJudokaConfigurationSelectedCharacteristic"),
                             characteristic);
        Sequence->SetSetting(PRIMITIVE_NAME("CareerJudokaConfigurationSelectedTechnique"), position);
        Panel = dynamic_cast<CONFIGURATION_PANEL *>(
            GAME_PANEL_FACTORY::Create(CONFIGURATION_PANEL::PANEL_INDEX).Get());
        EXPECT_NE(Panel.Get(), nullptr);
        // The judoka is given before Load because the tests read levels and prices right after
        // Open, with no frame run in between.
        Panel->SetJudoka(Judoka.Get());
        Panel->Load(Sequence.Get());
        EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        // Discards the sounds of opening, so a test's own TakeSounds answers only those of its
        // presses.
        TakeSounds();
        return *Panel;
    }
    // One frame of the screen with player one's button just pressed.
    void Press(INT32 button) { GamePanelRunFolderTest::Press(*Panel, 0, button); }
    std::u16string Text(const char *name) { return GetShownText(Panel->FindTextBox(PRIMITIVE_TEXT(name))); }

    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> Judoka;
    // Each Open replaces this panel, so a reference returned by an earlier Open must not be used
    // afterwards.
    COUNTED_REF_TO_<CONFIGURATION_PANEL> Panel;
};
} // namespace

// Levels read as marks, prices from the rules or "*" at the top; the technique lines around the
// selection, empty beyond the list's ends.
TEST_F(GameJudokaConfigurationMenuPanelTest, TheColumnsShowLevelsPricesAndTheTechniquesAround)
{
    // One "1" for each level reached, then "0" up to the maximum: 2 of 4 gives "1100".
    EXPECT_STREQ(CONFIGURATION_PANEL::GetLevelMarks(2, 4).GetCharacters(), "1100");
    EXPECT_STREQ(CONFIGURATION_PANEL::GetLevelMarks(3, 3).GetCharacters(), "111");
    Open(0, 0);
    EXPECT_EQ(Text("TEXT_PROGRESS_0"), u"1100");
    // The price shown is that of the next level: characteristic 0 stands at 2, so it shows Level3,
    // which is 4.
    EXPECT_EQ(Text("TEXT_CHARACTERISTIC_COST_0"), u"4") << "CharacteristicPointCost\\Level3";
    EXPECT_EQ(CONFIGURATION_PANEL::GetCharacteristicPrice(3), 5) << "CharacteristicPointCost\\Level4";
    EXPECT_EQ(CONFIGURATION_PANEL::GetTechniquePrice(2), 3) << "TechniquePointCost\\Level3";
    EXPECT_EQ(Text("TEXT_CHARACTERISTIC_COST_2"), u"*");
    EXPECT_EQ(Text("TEXT_TECHNIQUE_NAME_1"), u"");
    EXPECT_EQ(Text("TEXT_TECHNIQUE_PROGRESS_1"), u"");
    EXPECT_EQ(Text("TEXT_TECHNIQUE_NAME_2"), ToU16(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(0)));
    EXPECT_EQ(Text("TEXT_TECHNIQUE_PROGRESS_2"), u"111");
    EXPECT_EQ(Text("TEXT_TECHNIQUE_COST_2"), u"*");
    // List order is not index order: position 1 holds technique 21.
    EXPECT_EQ(Text("TEXT_TECHNIQUE_NAME_3"), ToU16(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(21)));
    EXPECT_EQ(Text("TEXT_TECHNIQUE_PROGRESS_3"), u"100");
    EXPECT_EQ(Text("TEXT_JUDOKA_EXPERIENCE"), u"Expérience : 10");

    // Position 36 is the end of the list, so the line after the selection is empty. It holds
    // technique 16.
    Open(0, 36);
    EXPECT_EQ(Panel->GetSelectedTechnique(), 16);
    EXPECT_EQ(Text("TEXT_TECHNIQUE_NAME_3"), u"");
    EXPECT_EQ(Text("TEXT_TECHNIQUE_COST_3"), u"");
    // These five techniques are not offered at any position of the list.
    for (const INT32 technique : {15, 22, 37, 39, 41})
        for (INT32 position = 0; position < CONFIGURATION_PANEL::TECHNIQUE_POSITION_COUNT; ++position)
            EXPECT_NE(CONFIGURATION_PANEL::GetTechniqueAtPosition(position), technique);
    EXPECT_EQ(CONFIGURATION_PANEL::GetTechniqueAtPosition(3), 38);
}

// Free points go first, whatever the price; then experience at the price of the next level;
// refused at the top or short of experience; the sound of the level reached.
TEST_F(GameJudokaConfigurationMenuPanelTest, PurchasesSpendFreePointsFirstThenExperience)
{
    struct PURCHASE_CASE
    {
        const char *Name;
        INT32 FreeCharacteristicPoints, Experience, Characteristic;
        // For the first case, level 3 to 4 costs 5, so 10 experience leaves 5. In the second a
        // free point pays instead: experience stays 10 and the points go from 2 to 1.
        INT32 ExpectedLevel, ExpectedExperience, ExpectedFreePoints;
        const char *ExpectedSound;
        // The same text box shows the free points while some remain, and the experience once there
        // are none.
        const char16_t *ExpectedText;
    } const cases[] = {
        {"level 3 to 4 for experience", 0, 10, 1, 4, 5, 0, "interface_boost_stats_4", u"Expérience : 5"},
        {"a free point whatever the price", 2, 10, 1, 4, 10, 1, "interface_boost_stats_4",
         u"Points de caractéristique : 1"},
        {"short of experience", 0, 4, 1, 3, 4, 0, "invalid_action", u"Expérience : 4"},
        {"at the top", 2, 10, 2, 4, 10, 2, "invalid_action", u"Points de caractéristique : 2"},
        {"level 2 to 3", 0, 10, 0, 3, 6, 0, "interface_boost_stats_3", u"Expérience : 6"},
    };
    for (const PURCHASE_CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        Judoka->StatsPointToSpend = test_case.FreeCharacteristicPoints;
        Judoka->Experience = test_case.Experience;
        // Reopening starts from the judoka's own levels again, since purchases change only the
        // screen's copy. The cases therefore don't build on one another.
        CONFIGURATION_PANEL &panel = Open(test_case.Characteristic, 0);
        EXPECT_TRUE(panel.CharacteristicColumnHasFocus());
        Press(VALIDATE);
        EXPECT_EQ(panel.GetCharacteristicLevel(test_case.Characteristic), test_case.ExpectedLevel);
        EXPECT_EQ(panel.GetExperienceToSpend(), test_case.ExpectedExperience);
        EXPECT_EQ(panel.GetFreeCharacteristicPoints(), test_case.ExpectedFreePoints);
        EXPECT_EQ(TakeSounds(), SOUNDS{test_case.ExpectedSound});
        EXPECT_EQ(Text("TEXT_JUDOKA_EXPERIENCE"), test_case.ExpectedText);
        // Covers both a purchase that reaches the top and a refusal at the top, where the free
        // points stay at 2.
        if (test_case.ExpectedLevel == 4)
        {
            EXPECT_EQ(Text(("TEXT_CHARACTERISTIC_COST_" + std::to_string(test_case.Characteristic)).c_str()),
                      u"*");
        }
    }
    EXPECT_EQ(Judoka->CharacteristicTable[1], 3) << "the screen works on a copy";
    EXPECT_FALSE(Judoka->IsCareerTouched());
}

// Free technique points hold the focus on the techniques, which spend them; a technique at the
// top refuses; MenuX does not leave while points remain.
TEST_F(GameJudokaConfigurationMenuPanelTest, FreeTechniquePointsHoldTheTechniqueColumn)
{
    // With both kinds of points set, the technique points come first, in the text shown as well as
    // in the focus.
    Judoka->TechniquePointToSpend = 1;
    Judoka->StatsPointToSpend = 1;
    CONFIGURATION_PANEL &panel = Open(0, 0);
    EXPECT_EQ(Text("TEXT_JUDOKA_EXPERIENCE"), u"Points de technique : 1");
    Press(LEFT);
    EXPECT_FALSE(panel.CharacteristicColumnHasFocus());
    Press(VALIDATE);
    // The refused LEFT plays no sound, so the list holds only the refusal of VALIDATE. The free
    // point is kept for the next technique.
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"}) << "technique 0 is at the top";
    Press(DOWN);
    EXPECT_EQ(panel.GetSelectedTechnique(), 21);
    Press(VALIDATE);
    EXPECT_EQ(panel.GetTechniqueLevel(21), 2);
    EXPECT_EQ(panel.GetFreeTechniquePoints(), 0);
    // The free point paid for the whole level, so the experience is untouched.
    EXPECT_EQ(panel.GetExperienceToSpend(), 10);
    EXPECT_EQ(Text("TEXT_TECHNIQUE_PROGRESS_2"), u"110");
    // The outer parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(TakeSounds(), (SOUNDS{"interface_list_box_change", "interface_boost_stats_2"}));
    // Now the characteristic points hold the other column.
    Press(UP);
    EXPECT_TRUE(panel.CharacteristicColumnHasFocus());
    EXPECT_EQ(panel.GetSelectedCharacteristic(), 0) << "not below the first";
    Press(MENU_X);
    // One characteristic point is still unspent, which is enough to hold the screen.
    EXPECT_FALSE(Sequence->IsSwitchPending());
    EXPECT_FALSE(Judoka->IsCareerTouched());
}

// MenuY writes the working copy into the judoka and asks for the save screen.
TEST_F(GameJudokaConfigurationMenuPanelTest, TheSaveScreenTakesTheWorkingCopy)
{
    // Exactly the price of level 3, so the purchase goes through and leaves 0.
    Judoka->Experience = 4;
    Open(0, 1);
    Press(VALIDATE);
    Press(MENU_Y);
    EXPECT_EQ(Judoka->CharacteristicTable[0], 3);
    EXPECT_EQ(Judoka->Experience, 0);
    EXPECT_EQ(Judoka->TechniqueWeightTable[21], 1);
    EXPECT_TRUE(Judoka->IsCareerTouched());
    // The fallback 0 differs from the expected value, so a setting never written fails the check.
    // The same holds for the two checks below.
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("ManageProfileReturnPanelIndex"), 0), 12);
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("ManageProfileMode"), 0), 1);
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("LoadingMemorySlotIndex"), 0),
              GAME_MENU_SEQUENCE::NO_SETTING);
    Panel->Close();
    // The kept value is the list position 1, not the index 21 of the technique found there.
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("CareerJudokaConfigurationSelectedTechnique"), -1), 1);
}
