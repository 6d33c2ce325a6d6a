// The career's championship selection and its end: the lock rule and belts, and the screens
// on the run folder's layouts, in French, over the career judoka of a running application.

#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_career_end_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_configuration_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_manage_profile_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Two tests check the static rules of the selection on bare judoka configurations and number
// arrays, without a screen. The others load real panels through the fixture below: sequence
// settings choose the championship and line, keys are pressed, and the outcome is read back from
// labels, marks, sounds, the requested panel and the settings written on close. The screen tests
// share the application's current judoka and the GAME_CONFIGURATION singleton, which an open panel
// reads again on its updates. A change to either therefore acts on the screen already shown, and
// the configuration has to be put back after a test.
typedef GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL SELECTION;

// The championships the rule leaves open.
std::vector<INT32> GetOpenChampionships(const GAME_JUDOKA_CONFIGURATION &judoka, const INT32 (&thresholds)[4])
{
    // The array is not initialised, so the result relies on ComputeLocks writing an entry for each
    // championship, open ones included.
    bool locks[SELECTION::CHAMPIONSHIP_COUNT];
    SELECTION::ComputeLocks(judoka, thresholds, locks);
    std::vector<INT32> open;
    // Indices are collected in ascending order, and vector equality compares order too, so an
    // expected list has to be written in ascending order as well.
    for (INT32 championship = 0; championship < SELECTION::CHAMPIONSHIP_COUNT; ++championship)
        if (!locks[championship])
            open.push_back(championship);
    return open;
}
} // namespace

TEST(GameChampionshipSelection, ThePointsMedalsAndSpecialEventsOpenTheChampionships)
{
    // With these limits 100 points open 3 to 5, 200 open 6, 300 open 7 to 10 and 400 open 11. A
    // limit counts as reached when the points equal it, which the rows at 99 and 100 pin down from
    // both sides.
    const INT32 thresholds[4] = {100, 200, 300, 400};
    const struct
    {
        const char *Case;
        INT32 Points;
        // A championship of -1 leaves the medal table as constructed. The medal values run 1 for
        // gold, 2 for silver and 3 for bronze, so a better medal is a smaller number and 0 is
        // none.
        INT32 MedalChampionship, Medal;
        // Special events are counted from 0 while their championships start at 16: event 4 opens
        // championship 20. Here too -1 leaves the table alone.
        INT32 SpecialEvent;
        std::vector<INT32> Open;
    } CASE_TABLE[] = {
        {"a new judoka", 0, -1, 0, -1, {0, 1, 2}},
        {"one point short", 99, -1, 0, -1, {0, 1, 2}},
        {"the first threshold", 100, -1, 0, -1, {0, 1, 2, 3, 4, 5}},
        {"the second", 200, -1, 0, -1, {0, 1, 2, 3, 4, 5, 6}},
        {"the third", 300, -1, 0, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"the fourth", 400, -1, 0, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"any medal of 11 opens 12", 0, 11, 3, -1, {0, 1, 2, 12}},
        {"silver in 12 opens 13", 0, 12, 2, -1, {0, 1, 2, 13}},
        {"bronze in 12 does not", 0, 12, 3, -1, {0, 1, 2}},
        {"gold in 13 opens 14", 0, 13, 1, -1, {0, 1, 2, 14}},
        {"silver in 14 does not open 15", 0, 14, 2, -1, {0, 1, 2}},
        {"gold in 14 opens 15", 0, 14, 1, -1, {0, 1, 2, 15}},
        {"an available special event", 0, -1, 0, 4, {0, 1, 2, 20}},
    };
    for (const auto &row : CASE_TABLE)
    {
        // Each row gets a fresh judoka, so points or medals of one row cannot open a championship
        // in the next.
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
        judoka->Points = row.Points;
        // The guard is needed because -1 would otherwise index before the start of the table.
        if (row.MedalChampionship >= 0)
            judoka->CompetitionMedalTable[row.MedalChampionship] = UINT8(row.Medal);
        if (row.SpecialEvent >= 0)
            judoka->SpecialEventTable[row.SpecialEvent] = true;
        EXPECT_EQ(GetOpenChampionships(*judoka, thresholds), row.Open) << row.Case;
    }
    // Absent thresholds read 0: every championship on points is open.
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
    // Zero points already reach a limit of 0, so 3 to 11 open. Championships from 12 up stay
    // locked, since they depend on medals and special events and not on points.
    const INT32 no_thresholds[4] = {};
    EXPECT_EQ(GetOpenChampionships(*judoka, no_thresholds),
              (std::vector<INT32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(GameChampionshipSelection, EachChampionshipHasItsBeltAndTheListNeverScrollsPastItsEnds)
{
    // The rows take the edges of each belt's range, 0 and 2, 3 and 5, 7 and 10, 11 and 13, 16 and
    // 22, so a range shifted by one championship fails at one of its ends.
    const struct
    {
        INT32 Championship;
        const char *Belt;
    } BELT_TABLE[] = {{0, "belt1d"},  {2, "belt1d"},  {3, "belt2d"},  {5, "belt2d"},  {6, "belt3d"},
                      {7, "belt4d"},  {10, "belt4d"}, {11, "belt5d"}, {13, "belt5d"}, {14, "belt6d"},
                      {15, "belt7d"}, {16, "belt64"}, {22, "belt64"}};
    for (const auto &belt : BELT_TABLE)
        EXPECT_STREQ(SELECTION::GetBeltTextureName(belt.Championship), belt.Belt) << belt.Championship;
    EXPECT_EQ(SELECTION::GetFirstVisibleChampionship(22, 6), 16);
    EXPECT_EQ(SELECTION::GetFirstVisibleChampionship(22, 0), 16);
    EXPECT_EQ(SELECTION::GetFirstVisibleChampionship(2, 6), 0);
    EXPECT_EQ(SELECTION::GetFirstVisibleChampionship(9, 3), 6);
}

namespace
{
class GameChampionshipSelectionScreenTest : public GameMenuScreenTest
{
protected:
    // This hides the base class's static function of the same name, so the base version has to be
    // called by hand before anything else.
    static void SetUpTestSuite()
    {
        GameMenuScreenTest::SetUpTestSuite();
        // The static local makes the registrations run once per process, even if the suite is set
        // up again. The comma expression only exists to run them in its initialiser and ends in
        // true to give the flag a value.
        static const bool it_is_registered = (RegisterMenuPanel<GAME_MAIN_MENU_PANEL>(),
                                              RegisterMenuPanel<GAME_JUDOKA_PRESENTATION_MENU_PANEL>(),
                                              RegisterMenuPanel<GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL>(),
                                              RegisterMenuPanel<SELECTION>(), true);
        (void)it_is_registered;
    }
    void SetUp() override
    {
        GameMenuScreenTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // checked here before the application's judoka is touched.
        if (HasFatalFailure())
            return;
        // The configuration is a singleton that outlives the test, and the announcement test
        // changes this unlock, so its value is kept for TearDown.
        CuesOffWasUnlocked = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration.CuesOffIsUnlocked;
        Judoka().Name = ToForeign(u"Ana");
        Judoka().ItHasNeverWonCareerMode = true;
    }
    void TearDown() override
    {
        GAME_CONFIGURATION::GetInstance()->GameplayConfiguration.CuesOffIsUnlocked = CuesOffWasUnlocked;
        // The panel is let go while the sequence and application it was loaded on still stand; the
        // base class takes its own part down afterwards.
        Panel.Reset();
        GameMenuScreenTest::TearDown();
    }

    // This is a reference to the live judoka of the profile and not a copy, which is how a test
    // can give an open screen new points or a new Dan and see them at its next Update.
    GAME_JUDOKA_CONFIGURATION &Judoka() { return Application.GetProfile().GetCurrentJudoka(); }
    // Opens the screen on the championship and line, the one opened before closed.
    SELECTION &Open(INT32 championship, INT32 line)
    {
        // Closing has to come before the settings are written: a closing selection screen may
        // store its own championship and line in the same two settings and would overwrite the
        // ones asked for. The guard skips the call when nothing was opened yet or the panel has no
        // user interface.
        if (!Panel.IsNull() && Panel->GetUserInterface() != nullptr)
            Panel->Close();
        Sequence->SetSetting(PRIMITIVE_NAME("CareerSelectedChampionship"), championship);
        Sequence->SetSetting(PRIMITIVE_NAME("CareerSelectedChampionshipPosition"), line);
        // Replacing Panel drops the fixture's hold on the former screen, so a reference or text
        // box obtained through an earlier Open should not be used after this.
        Panel = LoadScreen<SELECTION>();
        return *Panel;
    }
    // The championship labels of the seven lines.
    std::vector<std::string> GetLineLabels() const
    {
        std::vector<std::string> labels;
        for (INT32 line = 0; line < SELECTION::LINE_COUNT; ++line)
        {
            const DISPLAY_TEXT_BOX *name =
                Panel->FindTextBox(PRIMITIVE_TEXT(("TEXT_CHAMPIONA_LABEL_" + std::to_string(line)).c_str()));
            // The label's key is read and not its translation, so the comparison does not depend
            // on the language shown. A missing text box yields a text no championship has and
            // fails the comparison instead of crashing.
            labels.push_back(name != nullptr ? name->TextLabel.GetNameCharacters() : "(none)");
        }
        return labels;
    }
    static std::vector<std::string> Competitions(INT32 first)
    {
        std::vector<std::string> labels;
        for (INT32 championship = first; championship < first + SELECTION::LINE_COUNT; ++championship)
        {
            char label[32];
            // Labels count from 1 with two digits while championships count from 0: championship
            // 16 is COMPETITION_17, and Competitions(16) runs up to COMPETITION_23.
            std::snprintf(label, sizeof(label), "COMPETITION_%02d", int(championship + 1));
            labels.push_back(label);
        }
        return labels;
    }
    // The picture on line's mark, "" when hidden.
    std::string GetMark(INT32 line) const
    {
        const DISPLAY_PANEL *mark =
            Panel->FindPanel(PRIMITIVE_TEXT(("PANEL_LOCK_" + std::to_string(line)).c_str()));
        // A missing panel and a hidden one give different texts, so a renamed control cannot pass
        // for a line without a mark.
        return mark == nullptr ? "(none)" : mark->ItIsVisible ? mark->TextureName.GetCharacters() : "";
    }

    COUNTED_REF_TO_<SELECTION> Panel;
    bool CuesOffWasUnlocked = false;
};
} // namespace

TEST_F(GameChampionshipSelectionScreenTest, TheListScrollsWithinItsEndsAndMarksEachLine)
{
    // The medal table is indexed by championship and the special event table from championship 16
    // on, so events 0, 4 and 5 below make 16, 20 and 21 available. Event 6 stays unset, which
    // keeps 22 locked although it is the selected one.
    Judoka().CompetitionMedalTable[16] = 2;
    Judoka().SpecialEventTable[0] = true;
    Judoka().SpecialEventTable[4] = true;
    Judoka().SpecialEventTable[5] = true;
    // The same medal value is shown differently by championship: 2 gives a silver medal on 16 but
    // the lost mark on 21, and 1 on 20 gives the won mark.
    Judoka().CompetitionMedalTable[20] = 1;
    Judoka().CompetitionMedalTable[21] = 2;
    SELECTION &panel = Open(22, 6);
    EXPECT_EQ(GetLineLabels(), Competitions(16));
    // 16 has its silver medal, 17 to 19 are not available, 20 was won, 21 lost, 22 is locked.
    EXPECT_EQ(GetMark(0), "ui_medal_silver");
    EXPECT_EQ(GetMark(1), "lock");
    EXPECT_EQ(GetMark(4), "career_validated_championship");
    EXPECT_EQ(GetMark(5), "career_wrong_championship");
    EXPECT_EQ(GetMark(6), "lock");
    const DISPLAY_TEXT_BOX *last = panel.FindTextBox(PRIMITIVE_TEXT("TEXT_CHAMPIONA_LABEL_6"));
    // The green component alone tells the two colours apart here: 0.5 on the selected line, 1.0 on
    // its neighbour.
    EXPECT_EQ(last->FontColor.Green, 0.5f) << "the selected name in orange";
    EXPECT_EQ(panel.FindTextBox(PRIMITIVE_TEXT("TEXT_CHAMPIONA_LABEL_5"))->FontColor.Green, 1.0f);
    EXPECT_TRUE(panel.FindPanel(PRIMITIVE_TEXT("PANEL_MEDAL_5"))->UseNonFocusColor);
    EXPECT_FALSE(panel.FindPanel(PRIMITIVE_TEXT("PANEL_MEDAL_6"))->UseNonFocusColor);
    EXPECT_EQ(panel.FindPanel(PRIMITIVE_TEXT("PANEL_MEDAL_6"))->TextureName.GetCharacters(),
              std::string("belt64"));
    EXPECT_EQ(panel.FindTextBox(PRIMITIVE_TEXT("TEXT_DESCRIPTION"))->TextLabel.GetNameCharacters(),
              std::string("Varek3Description"));

    Tap(panel, DOWN);
    EXPECT_EQ(panel.GetSelectedChampionship(), 22);
    EXPECT_EQ(GetLineLabels(), Competitions(16)) << "down stays on the last";
    // The change sound is heard even though the selection stayed on 22, so the sound alone does
    // not prove that the selection moved.
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_list_box_change"});

    // Up from 3 on the first line shows 2 to 8, the selection on the first line.
    SELECTION &upper = Open(3, 0);
    EXPECT_EQ(GetLineLabels(), Competitions(3));
    // The selection is already on the top line, so the window moves by one instead of the line: 3
    // to 9 becomes 2 to 8.
    Tap(upper, UP);
    EXPECT_EQ(upper.GetSelectedChampionship(), 2);
    EXPECT_EQ(upper.GetSelectedLinePosition(), 0);
    EXPECT_EQ(GetLineLabels(), Competitions(2));
    EXPECT_EQ(GetMark(0), "") << "open, no medal";
    EXPECT_EQ(upper.FindTextBox(PRIMITIVE_TEXT("TEXT_DESCRIPTION"))->TextLabel, PRIMITIVE_NAME());
}

TEST_F(GameChampionshipSelectionScreenTest, TheKeysStartRefuseOrLeaveForTheCareersOtherScreens)
{
    // A done special event cannot start, though it is open.
    Judoka().SpecialEventTable[0] = true;
    // The two tables answer different questions: the first decides whether the championship is
    // locked, this one whether it may still be started. Hence IsLocked and CanStart are both false
    // for 16.
    Judoka().SpecialEventDoneTable[0] = true;
    SELECTION &panel = Open(16, 0);
    EXPECT_FALSE(panel.IsLocked(16));
    EXPECT_FALSE(panel.CanStart(16));
    Press(panel, 0, VALIDATE);
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"});
    EXPECT_EQ(Application.GetLevel().GetRunningSequence(), nullptr);

    // Saving is refused unless the career allows it.
    Sequence->SetSetting(PRIMITIVE_NAME("EnableSaveCareer"), 0);
    Press(panel, 0, GAME_JOYPAD::MENU_Y_BUTTON);
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"});
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);
    Sequence->SetSetting(PRIMITIVE_NAME("EnableSaveCareer"), 1);
    Press(panel, 0, GAME_JOYPAD::MENU_Y_BUTTON);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    // An allowed save requests the profile screen and leaves it three settings: the save mode,
    // this panel as the place to return to, and a memory slot reset to none.
    EXPECT_EQ(GetRequestedPanel(), GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("ManageProfileMode"), -1),
              GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::MODE_Save);
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("ManageProfileReturnPanelIndex"), -1),
              SELECTION::PANEL_INDEX);
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("LoadingMemorySlotIndex"), -1),
              GAME_MENU_SEQUENCE::NO_SETTING);

    // Leaving for another screen keeps the selection and brings the career back here.
    Tap(panel, DOWN);
    panel.Close();
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), -1), SELECTION::PANEL_INDEX);
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("CareerSelectedChampionship"), -1), 17);
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("CareerSelectedChampionshipPosition"), -1), 1);

    // Back returns to the presentation, the settings left as they were.
    SELECTION &again = Open(0, 0);
    Tap(again, DOWN);
    Press(again, 0, BACK);
    EXPECT_EQ(GetRequestedPanel(), GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(TakeSounds(), (SOUNDS{"interface_list_box_change", "interface_back"}));
    again.Close();
    // The tap had moved the selection to 1, but after a back Close does not store it: the setting
    // still holds the 0 that Open wrote.
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("CareerSelectedChampionship"), -1), 0);
}

TEST_F(GameChampionshipSelectionScreenTest, TheDanAndPointsShowBelowDanFiveAndTheDanAlone)
{
    SCRIPT_PROPERTY_TABLE &rules = GetGameInformationConfiguration();
    Judoka().Dan = 1;
    // One point below the limit keeps the judoka short of the next Dan. The limit comes from the
    // game's own rules, so the test follows a change of that value.
    Judoka().Points = rules.GetIntegerValue("Dan\\Threshold1") - 1;
    SELECTION &panel = Open(0, 0);
    const FOREIGN_SYSTEM &foreign = *FOREIGN_SYSTEM::GetInstance();
    const DISPLAY_TEXT_BOX *text = panel.FindTextBox(PRIMITIVE_TEXT("TEXT_QUALIFICATION_POINT"));
    // The expected text is built from the same translation key and arguments, so the check covers
    // the numbers and the choice of phrase without fixing the wording.
    EXPECT_EQ(GetShownText(text),
              ToU16(foreign.GetTranslationWithArguments(
                  PRIMITIVE_NAME("Dan:xxx Points:xxx"), FOREIGN_ARGUMENT(PRIMITIVE_TEXT("dan"), 1),
                  FOREIGN_ARGUMENT(PRIMITIVE_TEXT("points"), Judoka().Points),
                  FOREIGN_ARGUMENT(PRIMITIVE_TEXT("next"), rules.GetIntegerValue("Dan\\Threshold1")))));
    Judoka().Dan = 5;
    Open(0, 0);
    // The text is looked up through Panel, because the reference named panel belongs to the screen
    // that the second Open replaced.
    EXPECT_EQ(GetShownText(Panel->FindTextBox(PRIMITIVE_TEXT("TEXT_QUALIFICATION_POINT"))),
              ToU16(foreign.GetTranslationWithArgument(PRIMITIVE_NAME("Dan:xxx"),
                                                       FOREIGN_ARGUMENT(PRIMITIVE_TEXT("dan"), 5))));
}

TEST_F(GameChampionshipSelectionScreenTest, AnnouncementsComeOneAVisitInTheirOrder)
{
    // A new Dan first: its message, the flag cleared, the missing voice silent.
    Judoka().Dan = 2;
    Judoka().SetMenuFlag(true);
    GAME_CONFIGURATION::GetInstance()->GameplayConfiguration.CuesOffIsUnlocked = false;
    // Together with the new Dan and the feature still locked, these golds give the screen three
    // things to announce, one for each row of the table below.
    for (INT32 championship : {0, 1, 2})
        Judoka().CompetitionMedalTable[championship] = 1;
    SELECTION &panel = Open(0, 0);
    GAME_MESSAGE_PANEL &message = Application.GetMessagePanel();
    const struct
    {
        const char *Label;
        // Only the special event leaves an announcement waiting for an answer, and it also moves
        // the selection to 16. The Dan and the feature are over once their message closes.
        INT32 PendingAnnouncement;
        INT32 SelectedChampionship;
    } ANNOUNCEMENT_TABLE[] = {{"DanMessage1", SELECTION::NO_ANNOUNCEMENT, 0},
                              {"UnlockedCuesOffMode", SELECTION::NO_ANNOUNCEMENT, 0},
                              {"RuvoDedDizaClubCompetition", 16, 16}};
    for (const auto &announcement : ANNOUNCEMENT_TABLE)
    {
        SCOPED_TRACE(announcement.Label);
        panel.Update();
        EXPECT_EQ(GetQuestion(), Translate(announcement.Label));
        EXPECT_EQ(panel.GetPendingAnnouncement(), announcement.PendingAnnouncement);
        EXPECT_EQ(panel.GetSelectedChampionship(), announcement.SelectedChampionship);
        // The screen stays still while the message is up; the message's own validate closes it.
        panel.Update();
        Press(message, 0, VALIDATE);
        // The loop stops here if the message stayed up, since the next row would only read the
        // same question again.
        ASSERT_FALSE(message.IsShown());
    }
    EXPECT_FALSE(Judoka().GetMenuFlag());
    EXPECT_TRUE(GAME_CONFIGURATION::GetInstance()->GameplayConfiguration.CuesOffIsUnlocked);
    EXPECT_EQ(panel.GetPendingFeature(), 1);
    EXPECT_FALSE(panel.IsLocked(16)) << "the event is open on the screen";
    EXPECT_EQ(GetLineLabels(), Competitions(16));

    // "No" to the event goes on with the pad; nothing more to announce.
    panel.Update();
    EXPECT_EQ(panel.GetPendingAnnouncement(), SELECTION::NO_ANNOUNCEMENT);
    EXPECT_EQ(Application.GetLevel().GetRunningSequence(), nullptr);
    panel.Update();
    EXPECT_FALSE(message.IsShown());
    EXPECT_EQ(panel.GetDanAnnouncementSound(), nullptr) << "released once the message closed";

    // Points to spend send the judoka to its configuration after their message.
    Judoka().StatsPointToSpend = 1;
    panel.Update();
    EXPECT_EQ(GetQuestion(), Translate("Win1CharacteristicPoint"));
    EXPECT_EQ(panel.GetPendingAnnouncement(), SELECTION::POINTS_ANNOUNCEMENT);
    Press(message, 0, VALIDATE);
    // Closing the message is not enough: the request for the next panel is made by the Update that
    // finds the message gone and the announcement still pending.
    panel.Update();
    EXPECT_EQ(panel.GetPendingAnnouncement(), SELECTION::NO_ANNOUNCEMENT);
    // The fixture does not register the configuration panel itself, so whether it exists depends
    // on what else registered panels in the process. Without an entry no panel must be requested.
    EXPECT_EQ(GetRequestedPanel(),
              GAME_PANEL_FACTORY::HasEntry(GAME_JUDOKA_CONFIGURATION_MENU_PANEL::PANEL_INDEX)
                  ? GAME_JUDOKA_CONFIGURATION_MENU_PANEL::PANEL_INDEX
                  : GAME_MENU_SEQUENCE::NO_PANEL);
    EXPECT_EQ(Application.GetLevel().GetRunningSequence(), nullptr);
}

TEST_F(GameChampionshipSelectionScreenTest, TheCareerEndShowsTheJudokasPictureAndValidateReturnsToTheHub)
{
    EXPECT_EQ(GAME_CAREER_END_PANEL::GetPictureName(0), PRIMITIVE_TEXT("end_of_career_akira"));
    EXPECT_EQ(GAME_CAREER_END_PANEL::GetPictureName(9).GetCharacterCount(), 0) << "no such head";
    Judoka().Head = 3;
    COUNTED_REF_TO_<GAME_CAREER_END_PANEL> end(new GAME_CAREER_END_PANEL);
    end->Load(Sequence.Get());
    ASSERT_NE(end->GetUserInterface(), nullptr);
    EXPECT_EQ(end->FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND"))->TextureName.GetCharacters(),
              std::string("end_of_career_dastro"));
    // This discards the sounds heard so far, so the empty list expected at the end speaks for the
    // two key presses alone.
    TakeSounds();
    Press(*end, 0, BACK);
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);
    Press(*end, 0, VALIDATE);
    EXPECT_EQ(GetRequestedPanel(), SELECTION::PANEL_INDEX);
    EXPECT_EQ(TakeSounds(), SOUNDS{}) << "without a sound";
    end->Close();
}

TEST_F(GameChampionshipSelectionScreenTest, EachNewDanPlaysItsVoiceStreamedFromTheMountedArchives)
{
    // For this test alone: the sound archives mounted as the game mounts them at start, and
    // nothing else to announce (the features unlocked already).
    struct SCOPE
    {
        GAME_GAMEPLAY_CONFIGURATION &Gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
        // Member initialisers run in declaration order and before the constructor's body, so the
        // former values are captured before the body sets all three unlocks to true.
        const bool FormerUnlocks[3] = {Gameplay.CuesOffIsUnlocked, Gameplay.TempleIsUnlocked,
                                       Gameplay.ExtremeModeIsUnlocked};
        SCOPE()
        {
            MountGameSoundArchives();
            Gameplay.CuesOffIsUnlocked = Gameplay.TempleIsUnlocked = Gameplay.ExtremeModeIsUnlocked = true;
        }
        // The destructor also runs when an ASSERT leaves the test early, so the archives and
        // unlocks do not leak into other tests. The pending error is cleared last, after the
        // unmounting that could raise one.
        ~SCOPE()
        {
            Gameplay.CuesOffIsUnlocked = FormerUnlocks[0];
            Gameplay.TempleIsUnlocked = FormerUnlocks[1];
            Gameplay.ExtremeModeIsUnlocked = FormerUnlocks[2];
            for (const char *archive : GAME_SOUND_ARCHIVE_NAMES)
                PERSISTENT_SYSTEM::GetInstance().UnmountArchive(PERSISTENT_FILE_PATH(archive));
            ClearPendingError();
        }
    } scope;
    // A mounting error is reported here with its own message, before it could show up as a missing
    // voice in the loop.
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    SELECTION &panel = Open(0, 0);
    GAME_MESSAGE_PANEL &message = Application.GetMessagePanel();
    for (INT32 dan = SELECTION::FIRST_ANNOUNCED_DAN; dan <= SELECTION::LAST_ANNOUNCED_DAN; ++dan)
    {
        const std::string name = SELECTION::GetDanAnnouncementSampleName(dan).GetCharacters();
        SCOPED_TRACE(name);
        // The voice alone, opened as the engine opens a stream.
        COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> sample(new AUDIO_PERSISTENT_SAMPLE);
        sample->Name = PRIMITIVE_NAME(name.c_str());
        sample->Load();
        ASSERT_NE(sample->StreamHandle, 0);
        EXPECT_GT(sample->GetLength().GetSecondCount(), 0.2f) << "a word takes time to say";
        EXPECT_LT(sample->GetLength().GetSecondCount(), 2.0f) << "a grade's name is one word";
        AUDIO_SOUND_REF sound = sample->Play();
        ASSERT_FALSE(sound.IsNull());
        sound->Resume();
        EXPECT_FALSE(sound->IsFinished());
        // The separate copy is stopped and the sound dropped before its sample, so the voice
        // checked below is the panel's own.
        sound->Stop();
        sound.Reset();
        sample.Reset();

        // The announcement of the new Dan plays it while its message is up.
        Judoka().Dan = dan;
        // The flag is set again each round because announcing a Dan clears it. The message number
        // is one less than the Dan: Dan 2 shows DanMessage1.
        Judoka().SetMenuFlag(true);
        panel.Update();
        EXPECT_EQ(GetQuestion(), Translate(("DanMessage" + std::to_string(dan - 1)).c_str()));
        const AUDIO_SOUND *voice = panel.GetDanAnnouncementSound();
        ASSERT_NE(voice, nullptr);
        EXPECT_FALSE(voice->IsPaused());
        EXPECT_FALSE(voice->IsFinished());
        panel.Update();
        // Comparing the pointers shows that the second Update kept the same sound and did not
        // start the voice afresh.
        EXPECT_EQ(panel.GetDanAnnouncementSound(), voice) << "it plays on while the message is up";
        Press(message, 0, VALIDATE);
        panel.Update();
        EXPECT_EQ(panel.GetDanAnnouncementSound(), nullptr) << "released once the message closed";
        EXPECT_FALSE(message.IsShown());
    }
}
