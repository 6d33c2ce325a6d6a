// The career's result pages on the run folder's layouts, in French: the bout's experience
// revealed line by line, and the championship's summary and result.

#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_career_result_records.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Reads a result page back from its controls, as the text a player would see, so the tests compare
// whole pages and not single fields.
class GameCareerResultRecordsTest : public GamePanelRunFolderTest
{
protected:
    static std::u16string GetText(const DISPLAY_USER_INTERFACE *user_interface, const std::string &name)
    {
        const auto *text_box = dynamic_cast<const DISPLAY_TEXT_BOX *>(
            user_interface->FindControlByName(PRIMITIVE_TEXT(name.c_str())));
        // Three cases stay apart: "(none)" for a control that is not there, empty for a hidden
        // one, and the text for a shown one.
        return text_box == nullptr ? u"(none)" : text_box->ItIsVisible ? GetShownText(text_box) : u"";
    }
    // The shown rows: each row's label and amount, "" for a hidden row.
    static std::vector<std::u16string> GetRows(const DISPLAY_USER_INTERFACE *user_interface, INT32 row_count)
    {
        std::vector<std::u16string> rows;
        for (INT32 row = 0; row < row_count; ++row)
        {
            const std::u16string label =
                GetText(user_interface, "TEXT_EXPERIENCE_LINE_" + std::to_string(row));
            const std::u16string amount =
                GetText(user_interface, "TEXT_EXPERIENCE_LINE_RESULT_" + std::to_string(row));
            // A row counts as hidden only if both halves are empty. If the amount 50 were shown
            // without its label, the row would read "=50" and the comparison would fail.
            rows.push_back(label.empty() && amount.empty() ? u"" : label + u"=" + amount);
        }
        return rows;
    }
    // Builds the text GetRows gives for a shown row, with the label translated as on the page.
    static std::u16string Row(const char *label, const char16_t *amount)
    {
        return Translate(label) + u"=" + amount;
    }
};
} // namespace

TEST_F(GameCareerResultRecordsTest, TheTotalsAndTheStageCaption)
{
    GAME_BOUT_EXPERIENCE_RESULT bout;
    ASSERT_NE(bout.GetUserInterface(), nullptr);
    GAME_CHAMPIONSHIP_EXPERIENCE_RESULT championship;
    // The two totals differ below zero: 10 and -15 give -5 for the championship, but the bout
    // stops at 0. From 10, 5 and -3 both reach 12.
    const struct
    {
        std::vector<INT32> Values;
        INT32 BoutTotal, ChampionshipTotal;
    } TOTAL_TABLE[] = {{{10, -15}, 0, -5}, {{10, 5, -3}, 12, 12}, {{}, 0, 0}};
    for (const auto &row : TOTAL_TABLE)
    {
        // The records are reused, so the lines are cleared first; the empty third row would
        // otherwise still add up to 12.
        std::fill(std::begin(bout.LineValues), std::end(bout.LineValues), 0);
        std::fill(std::begin(championship.LineValues), std::end(championship.LineValues), 0);
        for (size_t line = 0; line < row.Values.size(); ++line)
            bout.LineValues[line] = championship.LineValues[line] = row.Values[line];
        bout.ComputeTotal();
        championship.ComputeTotal();
        EXPECT_EQ(bout.Total, row.BoutTotal);
        EXPECT_EQ(championship.Total, row.ChampionshipTotal);
    }

    bout.ShowStage(2);
    EXPECT_EQ(GetText(bout.GetUserInterface(), "TEXT_EXPERIENCE_RESULT"),
              Translate("SEMI_FINAL_EXPERIENCE_RESULT"));
    // A stage without a caption is still stored, and the text of the stage before it stays on the
    // page.
    bout.ShowStage(7);
    EXPECT_EQ(bout.StageIndex, 7);
    EXPECT_EQ(GetText(bout.GetUserInterface(), "TEXT_EXPERIENCE_RESULT"),
              Translate("SEMI_FINAL_EXPERIENCE_RESULT"))
        << "no caption for 7";
}

TEST_F(GameCareerResultRecordsTest, TheBoutsLinesComeEveryFourTenthsAfterTwoSecondsPackedAboveTheTotal)
{
    GAME_BOUT_EXPERIENCE_RESULT bout;
    // The lines are set far apart, at 0 and 11, to show that the rows close up over the zero lines
    // between them.
    bout.LineValues[0] = 50;
    bout.LineValues[11] = -5;
    bout.ComputeTotal();
    bout.Reset(10.0f);
    // The page has thirteen rows, the last of which, row 12, belongs to the total.
    const std::vector<std::u16string> none(13, u"");
    EXPECT_EQ(GetRows(bout.GetUserInterface(), 13), none);
    const std::u16string win = Row("Carreer Combat win/lost", u"50"),
                         penalty = Row("Carreer Penality", u"-5"), total = Row("Total :", u"45");
    // The start is 10, so the first line is due at 12 and the second at 12.4, and the time has to
    // be past that and not just equal to it: 12.4 still shows one row and 12.41 shows two. The
    // call at 12.81 leaves the page unfinished, and the next one, at 12.82, finishes it.
    const struct
    {
        REAL32 Time;
        INT32 RowsShown;
        bool ItIsFinished;
    } STEP_TABLE[] = {{12.0f, 0, false},  {12.01f, 1, false}, {12.4f, 1, false},
                      {12.41f, 2, false}, {12.81f, 2, false}, {12.82f, 2, true}};
    for (const auto &step : STEP_TABLE)
    {
        bout.ShowBoutExperienceStep(step.Time);
        EXPECT_EQ(bout.GetRowsShown(), step.RowsShown) << step.Time;
        EXPECT_EQ(bout.IsFinished(), step.ItIsFinished) << step.Time;
    }
    std::vector<std::u16string> rows = none;
    rows[0] = win;
    rows[1] = penalty;
    rows[12] = total;
    EXPECT_EQ(GetRows(bout.GetUserInterface(), 13), rows);

    // Nothing earned: only the total, one step after the first line's time.
    GAME_BOUT_EXPERIENCE_RESULT empty;
    // No total is computed here: a new record's lines and total are already zero.
    empty.Reset(0.0f);
    empty.ShowBoutExperienceStep(2.01f);
    EXPECT_FALSE(empty.IsFinished());
    empty.ShowBoutExperienceStep(2.02f);
    EXPECT_TRUE(empty.IsFinished());
    rows = none;
    rows[12] = Row("Total :", u"0");
    EXPECT_EQ(GetRows(empty.GetUserInterface(), 13), rows);
}

TEST_F(GameCareerResultRecordsTest, ValidateHurriesTheLinesEarlyAndClosesTwoFramesLaterAfterEightSeconds)
{
    GAME_BOUT_EXPERIENCE_RESULT bout;
    for (INT32 line = 0; line < 4; ++line)
        bout.LineValues[line] = 10;
    bout.ComputeTotal();
    bout.Reset(0.0f);
    bout.UpdateBoutExperience(true, 1.0f);
    // Moving the start back to -30 makes 31 seconds seem to have passed at time 1, while the
    // fourth line is due after 2 + 3 * 0.4 = 3.2 seconds. So no line has to wait for the clock any
    // more.
    EXPECT_EQ(bout.GetStartTime(), -30.0f);
    EXPECT_EQ(bout.GetRowsShown(), 1) << "a line each frame from now on";
    // The time stays at 1.0 on purpose: the rows now come one for each call, not with the clock.
    for (const INT32 rows_shown : {2, 3, 4})
    {
        bout.UpdateBoutExperience(false, 1.0f);
        EXPECT_EQ(bout.GetRowsShown(), rows_shown);
    }
    EXPECT_FALSE(bout.IsClosing()) << "the hurry does not close";

    GAME_BOUT_EXPERIENCE_RESULT late;
    late.Reset(0.0f);
    // After 8.5 seconds, past the limit of eight, the same button closes the page instead of
    // hurrying it, and the button's text goes at once.
    late.UpdateBoutExperience(true, 8.5f);
    EXPECT_TRUE(late.IsClosing());
    EXPECT_FALSE(
        late.GetUserInterface()->FindControlByName(PRIMITIVE_TEXT("TEXT_BUTTON_START"))->ItIsVisible);
    // Closing goes on without the button: the first frame after the press still finds the page
    // open and the second finds it closed.
    late.UpdateBoutExperience(false, 8.6f);
    EXPECT_FALSE(late.IsClosed());
    late.UpdateBoutExperience(false, 8.7f);
    EXPECT_TRUE(late.IsClosed());
}

TEST_F(GameCareerResultRecordsTest, TheChampionshipShowsItsNonZeroLinesItsTotalAndTheRanksMessage)
{
    GAME_CHAMPIONSHIP_EXPERIENCE_RESULT championship;
    // The interface has to be loaded before the page is filled; the totals test needs no controls
    // from this record and does without.
    championship.Load();
    ASSERT_NE(championship.GetUserInterface(), nullptr);
    championship.LineValues[0] = 100;
    championship.LineValues[2] = 50;
    championship.ComputeTotal();
    championship.Reset();
    championship.Show(true);
    // One call fills the whole page, with no delay between lines as in the bout. False means that
    // validate is not pressed.
    championship.ShowChampionshipExperience(false);
    EXPECT_TRUE(championship.IsFilled);
    std::vector<std::u16string> rows(7, u"");
    rows[0] = Row("TotalCombatExperience", u"100");
    rows[1] = Row("UndefeatedExperience", u"50");
    EXPECT_EQ(GetRows(championship.GetUserInterface(), 7), rows);
    EXPECT_EQ(GetText(championship.GetUserInterface(), "TEXT_EXPERIENCE_TOTAL_RESULT"), u"150");
    championship.ShowChampionshipExperience(true);
    EXPECT_TRUE(championship.IsValidated());
    EXPECT_FALSE(championship.IsShown) << "validate takes it off the screen";

    // Only the first three ranks have a medal. Rank 4 shows the message of rank 9, while 5 and 7
    // have their own.
    const struct
    {
        INT32 Rank;
        const char *Medal;
        const char *Message;
    } RANK_TABLE[] = {{1, "ui_medal_gold", "TOURNAMENT_RANK_MESSAGE_1"},
                      {2, "ui_medal_silver", "TOURNAMENT_RANK_MESSAGE_2"},
                      {3, "ui_medal_bronze", "TOURNAMENT_RANK_MESSAGE_3"},
                      {4, nullptr, "TOURNAMENT_RANK_MESSAGE_9"},
                      {5, nullptr, "TOURNAMENT_RANK_MESSAGE_5"},
                      {7, nullptr, "TOURNAMENT_RANK_MESSAGE_7"},
                      {9, nullptr, "TOURNAMENT_RANK_MESSAGE_9"}};
    const DISPLAY_USER_INTERFACE *user_interface = championship.GetUserInterface();
    const auto *medal =
        dynamic_cast<const DISPLAY_PANEL *>(user_interface->FindControlByName(PRIMITIVE_TEXT("PANEL_MEDAL")));
    ASSERT_NE(medal, nullptr);
    for (const auto &rank : RANK_TABLE)
    {
        // One record goes through the ranks in turn, so rank 4 also proves that the medal shown
        // for rank 3 is hidden again.
        championship.ShowChampionshipResult(rank.Rank);
        EXPECT_EQ(medal->ItIsVisible, rank.Medal != nullptr) << rank.Rank;
        if (rank.Medal != nullptr)
        {
            EXPECT_EQ(medal->TextureName.GetCharacters(), std::string(rank.Medal));
        }
        EXPECT_EQ(GetText(user_interface, "TEXT_CHAMPIONSHIP_RESULT"), Translate(rank.Message)) << rank.Rank;
    }
}
