/*
 * Checks a graph of judoka pair states from its text form to its behaviour in a bout. The first
 * group of tests writes small state files, constructs a chart that reads them, and compares
 * states, transitions, mirrored copies and diagnostics with the expected ones, including a chart
 * read back from a serialized table. The second builds states in code and enters them one after
 * another to see what each entry and exit does to the chart and to the parameter table. The third
 * drives the chart by time steps with a blender, a score manager and hand-set parameters, where
 * key presses, blend influence and motion percentage decide when a transition is taken.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> CHART_REF;

// A state file: a free guard, player one's grip and throw (and, mirrored, player two's), a
// forward reference to a state never declared, and a last comment without a line feed.
const char GUARD_FILE[] = "state GUARD state_type 0\n"
                          "  become P_ONE_GRIP if PlayerOneArm = true motion_0 guard_one\n"
                          "    information_bit_field ItIsAllowed|ItDisplayVisualCue\n"
                          "  become LOST\n"
                          "state P_ONE_GRIP state_type 4 message \"grip, then throw\"\n"
                          "  become P_ONE_O_GOSHI if PlayerOneLeg = true and PlayerTwoUp = false\n"
                          "    if PlayerOneHip = true motion_1 ignored\n"
                          "  has_counter yes ia_forbidden no\n"
                          "state P_ONE_O_GOSHI state_type 8\n"
                          "-- the end, without a line feed";
// GUARD is only named here as a target. Read without guard.txt, this file therefore gives two
// states, HOLDING and then GUARD, which is how later tests recognise that only this text was read.
const char HOLDING_FILE[] = "state HOLDING state_type 12 become GUARD\n";

// The names of the states in table order, separated by blanks.
std::string DescribeStates(const GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    std::string text;
    // The separator is left out before item 0, so the result has no leading blank and can be
    // compared with a literal exactly. An empty chart gives an empty string.
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
        text += std::string(index == 0 ? "" : " ") + chart.GetState(index)->Name.GetNameCharacters();
    return text;
}

// The target names of the state's transitions, separated by blanks.
std::string DescribeTargets(const GAME_JUDOKA_PAIR_STATE &state)
{
    std::string text;
    for (INT32 index = 0; index < state.GetTransitionCount(); ++index)
        text += std::string(index == 0 ? "" : " ") +
                state.GetTransition(index)->GetTargetState()->Name.GetNameCharacters();
    return text;
}

// Builds charts from files. Each test gets its own Files object, but the grammar rules are shared
// by the suite and the technique table is a process-wide instance, so the two have different
// lifetimes to manage.
class GameJudokaPairStateChartTest : public testing::Test
{
protected:
    // Runs once before the first test of the suite, since the parsing of the state files needs the
    // grammar rules in place before a chart is constructed.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void TearDown() override
    {
        // The instance would otherwise outlive the test and carry its contents into the next one.
        // The pending error is cleared for the same reason: several tests assert that none is
        // pending.
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        ClearPendingError();
    }

    // Writes the list and the two state files and reads a chart from them.
    CHART_REF ReadChart(const std::string &list = "-- the graph\nguard.txt  \t\r\nholding_state.txt\n")
    {
        // The files must be written before the constructor call below, because constructing the
        // chart is what reads them. Both state files are written even when the list doesn't name
        // them, so a test chooses what is read through the list alone. The default list also
        // covers a comment line and trailing blanks, a tab and a carriage return.
        Files.Write("test_chart.txt", list);
        Files.Write("guard.txt", GUARD_FILE);
        Files.Write("holding_state.txt", HOLDING_FILE);
        return CHART_REF(new GAME_JUDOKA_PAIR_STATE_CHART("test_chart.txt"));
    }

    // Files written by a test stay available to its later ReadChart calls, but guard.txt,
    // holding_state.txt and the list are overwritten by each call.
    INFORMATION_TEST_FILES Files;
};
} // namespace

// Needs no chart or files, as the mirroring is a static function from text to text.
TEST(GameJudokaPairStateChartMirror, ExchangesEachPairAtOnceAnywhereInTheText)
{
    struct CASE
    {
        const char *Text;
        const char *Mirrored;
    };
    // The first two rows are each other's result, so mirroring twice restores the text. Replacing
    // ONE by TWO and then TWO by ONE in two passes would fail them, ending with ONE everywhere.
    // Matching ignores word limits: "done" contains "one" and becomes "dtwo". The winner index is
    // exchanged only in the spelling with blanks around the equals sign; "MiniGameWinnerIndex=0"
    // stays as it is.
    const CASE cases[] = {
        {"P_ONE_A PlayerOneLeg left Up player_1_ MiniGameWinnerIndex = 0",
         "P_TWO_A PlayerTwoLeg right Down player_2_ MiniGameWinnerIndex = 1"},
        {"P_TWO_A PlayerTwoLeg right Down player_2_ MiniGameWinnerIndex = 1",
         "P_ONE_A PlayerOneLeg left Up player_1_ MiniGameWinnerIndex = 0"},
        {"done LEFT Left TWO", "dtwo RIGHT Right ONE"},
        {"MiniGameWinnerIndex=0", "MiniGameWinnerIndex=0"},
        {"ItIsPlayerOneCondition", "ItIsPlayerTwoCondition"},
        {"TWO", "ONE"},
        {"no pair here\n", "no pair here\n"},
        {"", ""},
    };
    for (const CASE &test_case : cases)
        EXPECT_STREQ(
            GAME_JUDOKA_PAIR_STATE_CHART::MirrorStateText(PRIMITIVE_TEXT(test_case.Text)).GetCharacters(),
            test_case.Mirrored);
}

TEST_F(GameJudokaPairStateChartTest, TheListedFilesAndTheirMirrorsBuildTheGraph)
{
    // Has to exist before the chart is read, so that the warnings raised during reading are
    // collected for the check at the end.
    TEST_DIAGNOSTICS diagnostics;
    const CHART_REF chart = ReadChart();
    // The mirrored text of guard.txt declares GUARD again under the same name, so no second GUARD
    // appears; only the two P_TWO states are new. LOST is added once guard.txt and its mirror are
    // done, which places it before HOLDING from the next file.
    EXPECT_EQ(DescribeStates(*chart), "GUARD P_ONE_GRIP P_ONE_O_GOSHI P_TWO_GRIP P_TWO_O_GOSHI LOST HOLDING")
        << "state 0 is the first state of the first file; a target never declared comes after the declared "
           "ones";
    GAME_JUDOKA_PAIR_STATE &guard = *chart->FindState(PRIMITIVE_NAME("GUARD"));
    // Two transitions come from the file and two from its mirror, all on the one GUARD state. LOST
    // has no player in its name, so its transition is simply there twice.
    EXPECT_EQ(DescribeTargets(guard), "P_ONE_GRIP LOST P_TWO_GRIP LOST") << "own declaration first";
    // Mirroring the name GUARD changes nothing, so the state is its own counterpart.
    EXPECT_EQ(guard.GetSymetricState(), &guard);

    const GAME_JUDOKA_PAIR_STATE_TRANSITION &to_grip = *guard.GetTransition(0);
    EXPECT_STREQ(to_grip.MotionName.GetCharacters(), "guard_one");
    EXPECT_STREQ(to_grip.TransitionName.GetCharacters(), "GUARD_TO_P_ONE_GRIP");
    // Bits 15 and 16 come from the two names in information_bit_field. Bit 17 or 18 follows the
    // leader of the target, not of GUARD: P_ONE_GRIP gives 17, its mirror P_TWO_GRIP gives 18, and
    // LOST, which has no leader, gives both.
    EXPECT_EQ(to_grip.InformationBitField, (1 << 15) | (1 << 16) | (1 << 17)) << "bits 17/18 from the leader";
    EXPECT_EQ(guard.GetTransition(1)->InformationBitField, (1 << 17) | (1 << 18)) << "no leader: both";
    EXPECT_EQ(guard.GetTransition(2)->InformationBitField, (1 << 15) | (1 << 16) | (1 << 18));
    EXPECT_EQ(to_grip.PlayerAction[0], GAME_COMBAT_PLAYER_ACTION_Arm);
    EXPECT_EQ(guard.GetTransition(2)->PlayerAction[1], GAME_COMBAT_PLAYER_ACTION_Arm);
    // A filtered table holds the transitions that have the given bit set. Bit 15 is on transitions
    // 0 and 2, which makes two; bit 18 is on 1, 2 and 3, which makes three.
    EXPECT_EQ(guard.GetFilteredTable(15).GetItemCount(), 2);
    EXPECT_EQ(guard.GetFilteredTable(18).GetItemCount(), 3);

    GAME_JUDOKA_PAIR_STATE &grip = *chart->FindState(PRIMITIVE_NAME("P_ONE_GRIP"));
    EXPECT_EQ(grip.StateType, 4);
    EXPECT_EQ(grip.LeadingJudokaIndex, 0);
    EXPECT_TRUE(grip.HasCounter);
    EXPECT_FALSE(grip.IAForbidden) << "only \"yes\" sets it";
    EXPECT_EQ(grip.GetSymetricState(), chart->FindState(PRIMITIVE_NAME("P_TWO_GRIP")));
    const GAME_JUDOKA_PAIR_STATE_TRANSITION &to_throw = *grip.GetTransition(0);
    // Each "if" opens a clause of its own, and "and" adds a condition to the current clause. The
    // leg and up conditions thus share clause 0, while the hip condition stands alone in clause 1.
    ASSERT_EQ(to_throw.StateTransitionConditionTable.GetItemCount(), 2);
    EXPECT_EQ(to_throw.StateTransitionConditionTable[0].ParameterConditionTable.GetItemCount(), 2);
    EXPECT_EQ(to_throw.PlayerAction[0], GAME_COMBAT_PLAYER_ACTION_Leg) << "the first \"=\" input condition";
    EXPECT_EQ(to_throw.MotionName.GetCharacterCount(), 0) << "motion_1 is ignored";
    // The technique is looked up by the state name without its P_ONE_ prefix, so both players'
    // versions of a throw can share one entry of the table.
    EXPECT_EQ(chart->FindState(PRIMITIVE_NAME("P_ONE_O_GOSHI"))->TechniqueIndex,
              GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetTechniqueIndex(PRIMITIVE_TEXT("O_GOSHI")));
    // A state_type outside the known ones falls back to 0 and raises no warning, as the list of
    // warnings below shows.
    EXPECT_EQ(chart->FindState(PRIMITIVE_NAME("HOLDING"))->StateType, 0) << "\"12\" is no type";
    // Mirroring this text would leave it unchanged and add the same transition again, giving
    // "GUARD GUARD", as happened with LOST above. A single target proves that the file was read
    // once.
    EXPECT_EQ(DescribeTargets(*chart->FindState(PRIMITIVE_NAME("HOLDING"))), "GUARD") << "not mirrored";

    // The whole list is compared, so any additional warning fails the test as well as a missing
    // one.
    std::vector<std::string> warnings = diagnostics.GetTexts(DIAGNOSTIC_KIND::Warning);
    EXPECT_EQ(warnings, std::vector<std::string>{"pair state LOST declares no state_type"});
}

TEST_F(GameJudokaPairStateChartTest, ListLinesAreTrimmedAndOnlyLeadingDashesComment)
{
    // The carriage return after guard.txt must be trimmed for the file to be found, and the
    // leading dashes must hide the second line although it holds the name of a file that exists.
    const CHART_REF chart = ReadChart("guard.txt\r\n--holding_state.txt\n");
    EXPECT_FALSE(chart->HasState(PRIMITIVE_NAME("HOLDING")));
    EXPECT_TRUE(chart->HasState(PRIMITIVE_NAME("P_TWO_GRIP")));
    // The state has a player in its name, so a mirrored reading would be visible as P_TWO_HOLD.
    // The test on the list line looks for holding_state.txt as a substring, which the longer file
    // name also contains.
    Files.Write("old_holding_state.txt", "state P_ONE_HOLD state_type 1\n");
    const CHART_REF prefixed = ReadChart("old_holding_state.txt \n");
    EXPECT_TRUE(prefixed->HasState(PRIMITIVE_NAME("P_ONE_HOLD")));
    EXPECT_FALSE(prefixed->HasState(PRIMITIVE_NAME("P_TWO_HOLD")))
        << "a line naming holding_state.txt anywhere";
}

TEST_F(GameJudokaPairStateChartTest, AFileThatDoesNotParseIsReportedAndAddsNothing)
{
    // The first line is valid on its own and the second lacks the target after "become". BAD must
    // still be absent afterwards: a file's states are added only when all of it parses.
    Files.Write("bad.txt", "state BAD state_type 1\nstate WORSE become\n");
    TEST_DIAGNOSTICS diagnostics;
    const CHART_REF chart = ReadChart("bad.txt\nholding_state.txt\n");
    // The parse error ends up as a diagnostic and doesn't stay pending, which lets the reading go
    // on with the next file of the list.
    EXPECT_FALSE(IsErrorPending());
    EXPECT_FALSE(chart->HasState(PRIMITIVE_NAME("BAD")));
    EXPECT_TRUE(chart->HasState(PRIMITIVE_NAME("HOLDING"))) << "the next file is read";
    // Other diagnostics may be present, so the loop looks for one that matches in kind, file and
    // line together.
    bool it_is_reported = false;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        it_is_reported = it_is_reported || (diagnostic.Kind == DIAGNOSTIC_KIND::Error &&
                                            diagnostic.SourcePath == "bad.txt" && diagnostic.Line == 2);
    EXPECT_TRUE(it_is_reported);
}

// Covers both outcomes for a .bin file with the same base name as the list: a complete table
// replaces the text, and a truncated one is dropped in favour of the text.
TEST_F(GameJudokaPairStateChartTest, ACompiledTableBesideTheListIsReadFirst)
{
    const CHART_REF source = ReadChart();
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // Serializes the whole state table of the chart read from text, so the comparison below covers
    // states, links between them and transitions after a round trip.
    GAME_JUDOKA_PAIR_STATE_REF_ARRAY::GetStaticMetaType()->Serialize(&source->GetStateTable(), stream);
    stream.Close();
    ASSERT_FALSE(IsErrorPending());
    Files.WriteBytes("test_chart.bin", stream.Bytes);
    Files.Mount("test_chart.bin");

    // This list names holding_state.txt alone. Had it been read, the chart would hold HOLDING and
    // GUARD instead of the seven states of the source chart.
    const CHART_REF compiled = ReadChart("holding_state.txt\n");
    // An assertion rather than an expectation, because the loop below uses one index for both
    // charts and would otherwise reach past the shorter one.
    ASSERT_EQ(DescribeStates(*compiled), DescribeStates(*source)) << "the list is not read";
    for (INT32 index = 0; index < source->GetStateCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE &expected = *source->GetState(index);
        const GAME_JUDOKA_PAIR_STATE &read = *compiled->GetState(index);
        EXPECT_EQ(read.StateType, expected.StateType);
        EXPECT_EQ(read.LeadingJudokaIndex, expected.LeadingJudokaIndex);
        EXPECT_EQ(read.TechniqueIndex, expected.TechniqueIndex);
        EXPECT_EQ(DescribeTargets(read), DescribeTargets(expected));
        // The two charts own different state objects, so counterparts are compared by name and not
        // by address.
        EXPECT_EQ(read.GetSymetricState()->Name, expected.GetSymetricState()->Name);
        for (INT32 transition_index = 0; transition_index < read.GetTransitionCount(); ++transition_index)
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION &read_transition = *read.GetTransition(transition_index);
            const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = *expected.GetTransition(transition_index);
            EXPECT_EQ(read_transition.InformationBitField, transition.InformationBitField);
            EXPECT_STREQ(read_transition.MotionName.GetCharacters(), transition.MotionName.GetCharacters());
            EXPECT_EQ(read_transition.PlayerAction[0], transition.PlayerAction[0]);
            EXPECT_EQ(read_transition.StateTransitionConditionTable.GetItemCount(),
                      transition.StateTransitionConditionTable.GetItemCount());
        }
        // Checks every bit, not only those used by the game rules above, so a chart read from the
        // table must filter its transitions just as the source does.
        for (INT32 bit = 0; bit < GAME_JUDOKA_PAIR_STATE::FILTERED_TABLE_COUNT; ++bit)
            EXPECT_EQ(const_cast<GAME_JUDOKA_PAIR_STATE &>(read).GetFilteredTable(bit).GetItemCount(),
                      const_cast<GAME_JUDOKA_PAIR_STATE &>(expected).GetFilteredTable(bit).GetItemCount());
    }

    std::vector<UINT8> cut = stream.Bytes;
    // Half of the bytes leaves a table that starts correctly and breaks off, so some of it may be
    // read before the failure.
    cut.resize(cut.size() / 2);
    Files.WriteBytes("test_chart.bin", cut);
    Files.Mount("test_chart.bin");
    TEST_DIAGNOSTICS diagnostics;
    const CHART_REF fallback = ReadChart("holding_state.txt\n");
    // The failed read leaves an error diagnostic but no pending error, and none of the table's
    // states remain beside those from the text.
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(DescribeStates(*fallback), "HOLDING GUARD")
        << "an unreadable table goes whole; the text is read";
    EXPECT_FALSE(diagnostics.GetTexts(DIAGNOSTIC_KIND::Error).empty());
}

namespace
{
// A chart of states made in code, and a parameter table.
class GameJudokaPairStateEntryTest : public testing::Test
{
protected:
    // The list file doesn't exist, so the chart starts empty and holds just the states added here.
    // Their order matters: START becomes state 0, the one Reset returns to, and MINI gets index 3,
    // which the look-up test expects.
    void SetUp() override
    {
        Chart = new GAME_JUDOKA_PAIR_STATE_CHART("no_such_list.txt");
        for (const char *name : {"START", "P_ONE_SCORE", "P_TWO_SCORE", "MINI", "THROW", "ELEVEN", "FREE",
                                 "P_TWO_ATTACK", "NOBODY_ATTACK"})
            Chart->FindOrAddState(PRIMITIVE_NAME(name));
        State("P_ONE_SCORE").StateType = 3;
        // Differs from its mirror, which has type 3, so that a test can tell the entry effect of
        // the mirror from that of the state itself.
        State("P_TWO_SCORE").StateType = 0;
        State("MINI").StateType = 9;
        State("THROW").StateType = 8;
        State("ELEVEN").StateType = 11;
        State("P_TWO_ATTACK").StateType = 7;
        State("NOBODY_ATTACK").StateType = 7;
        // Done after all the names are added, so that P_ONE_SCORE and P_TWO_SCORE can find each
        // other. EnterState relies on this link to set SymetricCurrentState.
        Chart->LinkSymetricStates();
    }
    // Dereferences the look-up result directly, so the name must be one that SetUp added.
    GAME_JUDOKA_PAIR_STATE &State(const char *name) { return *Chart->FindState(PRIMITIVE_NAME(name)); }
    void Enter(const char *name) { Chart->EnterState(State(name), Table); }
    bool GetBoolean(INT32 parameter_index) const { return Table.GetProperty(parameter_index).GetBoolean(); }

    CHART_REF Chart;
    GAME_COMBAT_PARAMETER_TABLE Table;
};
} // namespace

// The steps depend on each other: every Enter starts from the state left by the one before, so
// moving or removing a line changes which exit effect runs.
TEST_F(GameJudokaPairStateEntryTest, EnteringRunsTheExitAndBothEntryEffects)
{
    Enter("START");
    EXPECT_FALSE(Chart->ItHasScore);
    // A non-zero time and a cleared flag are markers. If entering the current state again ran the
    // normal entry, the time would return to 0 and ItHasChanged would be set.
    Chart->StateTime = PRIMITIVE_TIME(3.0f);
    Chart->ItHasChanged = false;
    Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed).SetBoolean(false);
    Enter("START");
    EXPECT_TRUE(GetBoolean(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed)) << "input allowed first";
    EXPECT_FALSE(Chart->ItHasChanged) << "re-entry changes nothing else";
    EXPECT_EQ(Chart->StateTime.GetSecondCount(), 3.0f);

    Enter("P_TWO_SCORE");
    EXPECT_TRUE(Chart->ItHasScore) << "the mirror P_ONE_SCORE (type 3) has its entry effect too";
    EXPECT_EQ(Chart->SymetricCurrentState.Get(), &State("P_ONE_SCORE"));
    EXPECT_EQ(Chart->StateTime.GetSecondCount(), 0.0f);
    Enter("MINI");
    EXPECT_FALSE(Chart->ItHasScore) << "leaving a type-0 state clears it";
    EXPECT_TRUE(Chart->ItRequestsMiniGame);
    // Neither move may drop the request made by MINI. THROW is recorded as the last technique
    // state, and ELEVEN doesn't take its place.
    Enter("THROW");
    Enter("ELEVEN");
    EXPECT_TRUE(Chart->ItRequestsMiniGame) << "types 8, 9 and 11 keep the request";
    EXPECT_EQ(Chart->LastTechniqueState.Get(), &State("THROW"));
    // The request is checked after both moves together, so the test doesn't settle which of them
    // clears it.
    Enter("FREE");
    Enter("START");
    EXPECT_FALSE(Chart->ItRequestsMiniGame);

    // Both attack states have type 7 and no leader is set by hand, so the name makes the
    // difference: P_TWO_ATTACK marks an attempt for player two only.
    Enter("P_TWO_ATTACK");
    EXPECT_TRUE(GetBoolean(GAME_COMBAT_PARAMETER_PlayerTwoAttemptedTechnique));
    EXPECT_FALSE(GetBoolean(GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique));
    Enter("NOBODY_ATTACK");
    // The flag was true in the state before, so this also shows that it doesn't survive the move
    // to the next attack state.
    EXPECT_FALSE(GetBoolean(GAME_COMBAT_PARAMETER_PlayerTwoAttemptedTechnique))
        << "without a leader: nothing";
    EXPECT_FALSE(GetBoolean(GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique));

    // An unknown name leaves a pending error and the current state untouched; the chart is never
    // left without a state.
    Chart->EnterStateByName(PRIMITIVE_NAME("NOWHERE"), Table);
    EXPECT_EQ(TakePendingErrorMessage(), "unknown pair state : NOWHERE");
    EXPECT_EQ(Chart->GetCurrentState(), &State("NOBODY_ATTACK"));
}

// Reset clears the flags and the last technique in either case, but empties the trigger parameters
// only when it really has to go back to state 0.
TEST_F(GameJudokaPairStateEntryTest, ResetInStateZeroKeepsTheTriggerParameters)
{
    Enter("P_ONE_SCORE");
    Enter("START");
    // Set by hand, since the chart is already in START and the flags must be seen to fall through
    // Reset and not through a change of state.
    Chart->ItHasScore = true;
    Chart->ItRequestsMiniGame = true;
    Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneTriggerState).SetText("KEPT");
    Chart->Reset(Table);
    EXPECT_FALSE(Chart->ItHasScore);
    EXPECT_FALSE(Chart->ItRequestsMiniGame);
    EXPECT_EQ(Chart->LastTechniqueState.Get(), nullptr);
    EXPECT_STREQ(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneTriggerState).GetText(), "KEPT");
    // Leaves state 0, so the second Reset takes the other path: it enters START again and the text
    // "KEPT" disappears.
    Enter("FREE");
    Chart->Reset(Table);
    EXPECT_EQ(Chart->GetCurrentState(), &State("START"));
    EXPECT_STREQ(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneTriggerState).GetText(), "");
}

TEST_F(GameJudokaPairStateEntryTest, LookUpsFindStatesAndTransitionsByName)
{
    // The throw is added first on purpose. The mini-game search further down has to pass over
    // transition 0 and return transition 1, whose target has type 9.
    State("FREE").AddTransition(&State("THROW"));
    State("FREE").AddTransition(&State("MINI"));
    EXPECT_EQ(Chart->FindStateIndex(PRIMITIVE_NAME("MINI")), 3);
    EXPECT_EQ(Chart->FindStateIndex(PRIMITIVE_NAME("NOWHERE")), -1);
    EXPECT_EQ(Chart->FindTransitionBetween(PRIMITIVE_NAME("FREE"), PRIMITIVE_NAME("MINI")),
              State("FREE").GetTransition(1));
    EXPECT_EQ(Chart->FindTransitionBetween(PRIMITIVE_NAME("FREE"), PRIMITIVE_NAME("START")), nullptr);
    GAME_JUDOKA_PAIR_STATE_PATH path;
    EXPECT_TRUE(Chart->FindFirstMiniGameTransition(path));
    EXPECT_EQ(path.GetTransition(0), State("FREE").GetTransition(1));
    GAME_JUDOKA_PAIR_STATE_LINK link;
    EXPECT_TRUE(Chart->GetState(PRIMITIVE_NAME("THROW"), link));
    // The look-up just above only fills the link; it doesn't enter the state it finds.
    EXPECT_FALSE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("THROW")));
    Enter("THROW");
    EXPECT_TRUE(Chart->IsCurrentStateNamed(PRIMITIVE_NAME("THROW")));
    EXPECT_FALSE(Chart->IsInterruptible());
}

namespace
{
// A graph for the settling step: a free state FREE that leads to OTHER on player one's arm, a
// throw THROW (type 8) that leads back to FREE, and a type-7 exchange TIMED whose two
// transitions lead to each player's throw while that player pushes. The pair's blender has one
// channel, fully blended in; a technique score manager is linked.
class GameJudokaPairStateSettlingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tests ask whether an event has occurred, so events recorded by an earlier test must
        // be gone before the chart is used.
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Chart = new GAME_JUDOKA_PAIR_STATE_CHART("no_such_list.txt");
        // The references returned by Add are kept while further states are added and are used in
        // the Link calls, so adding a state must not move the existing ones.
        GAME_JUDOKA_PAIR_STATE &free_state = Add("FREE", 0);
        GAME_JUDOKA_PAIR_STATE &other = Add("OTHER", 0);
        GAME_JUDOKA_PAIR_STATE &throw_state = Add("THROW", 8);
        GAME_JUDOKA_PAIR_STATE &timed = Add("TIMED", 7);
        GAME_JUDOKA_PAIR_STATE &one_throw = Add("P_ONE_THROW", 8);
        GAME_JUDOKA_PAIR_STATE &two_throw = Add("P_TWO_THROW", 8);
        Link(free_state, other, GAME_COMBAT_PARAMETER_PlayerOneArm).Duration = PRIMITIVE_TIME(1.0f);
        Link(throw_state, free_state, GAME_COMBAT_PARAMETER_PlayerOneArm);
        // Unequal difficulty levels give the two attempts different scores for similar timing, 1.0
        // at level 2 against 0.65 at level 0, so the settling has a clear winner.
        Link(timed, one_throw, GAME_COMBAT_PARAMETER_PlayerOneIsPushing).DifficultyLevel = 2;
        Link(timed, two_throw, GAME_COMBAT_PARAMETER_PlayerTwoIsPushing).DifficultyLevel = 0;
        Blender = new GAME_JUDOKA_PAIR_MOTION_BLENDER;
        // At influence 1 the motion counts as fully blended in and a free state may move on. Tests
        // lower the value to 0.5 to hold the chart back.
        Blender->GetChannel(PRIMITIVE_NAME("judokas_test_motion")).Influence.SetValue(1.0f);
        Chart->SetMotionBlender(Blender.Get());
        Manager = new GAME_TECHNIQUE_SCORE_MANAGER;
        Chart->SetTechniqueScoreManager(Manager.Get());
        Table.GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(1.0f);
        Table.GetProperty(GAME_COMBAT_PARAMETER_MotionDuration).SetReal(1.0f);
        // A fraction, with 0.5 for half of the motion. It is set on its own, so a test can move it
        // past 0.99 without touching the motion time.
        Table.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(0.5f);
    }
    void TearDown() override
    {
        // Releases the fixture's chart reference; it isn't the chart's own Reset(Table). Members
        // are destroyed in reverse order, so without this line the blender and manager references
        // would go before that of the chart, which was given raw pointers to both.
        Chart.Reset();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
    }
    GAME_JUDOKA_PAIR_STATE &Add(const char *name, INT32 state_type)
    {
        GAME_JUDOKA_PAIR_STATE &state = Chart->FindOrAddState(PRIMITIVE_NAME(name));
        state.StateType = state_type;
        return state;
    }
    // An allowed transition whose one clause asks for the parameter to be true (a real above 0).
    static GAME_JUDOKA_PAIR_STATE_TRANSITION &Link(GAME_JUDOKA_PAIR_STATE &from, GAME_JUDOKA_PAIR_STATE &to,
                                                   INT32 parameter_index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = from.AddTransition(&to);
        transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
        transition.StateTransitionConditionTable.SetItemCount(1);
        transition.StateTransitionConditionTable[0].ParameterConditionTable.AppendItem(
            GAME_COMBAT_PARAMETER_CONDITION(
                GAME_COMBAT_PARAMETER_COMPUTATION(GAME_COMBAT_PARAMETER_VALUE(parameter_index, 0))));
        return transition;
    }
    GAME_JUDOKA_PAIR_STATE &State(const char *name) { return *Chart->FindState(PRIMITIVE_NAME(name)); }
    void Set(INT32 parameter_index, bool value) { Table.GetProperty(parameter_index).SetBoolean(value); }
    bool Get(INT32 parameter_index) const { return Table.GetProperty(parameter_index).GetBoolean(); }
    // One step of 0.04 seconds, or 25 steps a second. The table persists between steps, so a key
    // set to true stays down until the test or the chart clears it.
    void Step() { Chart->Update(Table, PRIMITIVE_TIME(0.04f)); }
    const char *Current() const { return Chart->GetCurrentState()->Name.GetNameCharacters(); }

    CHART_REF Chart;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_MOTION_BLENDER> Blender;
    COUNTED_REF_TO_<GAME_TECHNIQUE_SCORE_MANAGER> Manager;
    GAME_COMBAT_PARAMETER_TABLE Table;
};
} // namespace

TEST_F(GameJudokaPairStateSettlingTest, AFreeStateEntersWhatItFindsOnceTheMotionIsBlendedIn)
{
    Chart->EnterState(State("FREE"), Table);
    Set(GAME_COMBAT_PARAMETER_PlayerOneArm, true);
    Blender->GetChannel(PRIMITIVE_NAME("judokas_test_motion")).Influence.SetValue(0.5f);
    Step();
    EXPECT_STREQ(Current(), "FREE") << "still blending in";
    // While the motion blends in, the next state is the current one itself and not the target that
    // the pressed arm would allow.
    EXPECT_EQ(Chart->NextState.Get(), &State("FREE"));
    EXPECT_FALSE(Chart->ItIsSettling);

    Blender->GetChannel(PRIMITIVE_NAME("judokas_test_motion")).Influence.SetValue(1.0f);
    // An arbitrary non-zero marker: settling an exchange brings it back to 0, and leaving it at 5
    // shows that no settling took place. The same marker is used again for the throw below.
    Manager->Quality[0] = 5.0f;
    Set(GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed, false);
    Step();
    EXPECT_STREQ(Current(), "OTHER");
    EXPECT_EQ(Chart->CurrentTransition.Get(), State("FREE").GetTransition(0));
    EXPECT_EQ(Manager->Quality[0], 0.0f) << "leaving a free state settles its (empty) exchange";
    EXPECT_TRUE(Get(GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed));
    EXPECT_FALSE(Chart->ItIsSettling);

    Chart->EnterState(State("THROW"), Table);
    Manager->Quality[0] = 5.0f;
    Step();
    EXPECT_STREQ(Current(), "FREE");
    EXPECT_EQ(Manager->Quality[0], 5.0f) << "leaving a throw settles nothing";
}

TEST_F(GameJudokaPairStateSettlingTest, APressWhileTheMotionBlendsInIsTakenOnceItIsBlendedIn)
{
    VARIABLE_MOTION_CHANNEL &channel = Blender->GetChannel(PRIMITIVE_NAME("judokas_test_motion"));
    Chart->EnterState(State("FREE"), Table);
    // At this same state time a press in TIMED is refused as late. Here the press is kept for
    // later, so the input code must stay 0.
    Chart->StateTime = PRIMITIVE_TIME(0.2f);
    channel.Influence.SetValue(0.5f);
    // The key is down for one step only, as a press is.
    Set(GAME_COMBAT_PARAMETER_PlayerOneArm, true);
    Step();
    Set(GAME_COMBAT_PARAMETER_PlayerOneArm, false);
    EXPECT_STREQ(Current(), "FREE");
    EXPECT_EQ(Chart->InputCode[0], 0) << "a kept press is not late";
    Step();
    EXPECT_STREQ(Current(), "FREE") << "still blending in";
    channel.Influence.SetValue(1.0f);
    // The arm parameter has been false for two steps by now, so only a remembered press can lead
    // to OTHER.
    Step();
    EXPECT_STREQ(Current(), "OTHER");
    EXPECT_EQ(Chart->CurrentTransition.Get(), State("FREE").GetTransition(0));

    // Leaving the state before the motion is blended in drops the press.
    Chart->EnterState(State("FREE"), Table);
    channel.Influence.SetValue(0.5f);
    Set(GAME_COMBAT_PARAMETER_PlayerOneArm, true);
    Step();
    Set(GAME_COMBAT_PARAMETER_PlayerOneArm, false);
    // FREE is left and entered again with the press still waiting. The final step has full
    // influence and no key down, so staying in FREE proves that the press was forgotten.
    Chart->EnterState(State("THROW"), Table);
    Chart->EnterState(State("FREE"), Table);
    channel.Influence.SetValue(1.0f);
    Step();
    EXPECT_STREQ(Current(), "FREE");
}

TEST_F(GameJudokaPairStateSettlingTest, LateInputInAStateIsRefused)
{
    Chart->EnterState(State("TIMED"), Table);
    // Set after EnterState, because entering a new state puts the time back to 0.
    Chart->StateTime = PRIMITIVE_TIME(0.2f);
    Set(GAME_COMBAT_PARAMETER_PlayerTwoUp, true);
    Step();
    EXPECT_EQ(Chart->InputCode[1], GAME_JUDOKA_PAIR_STATE_CHART::LATE_INPUT_CODE);
    EXPECT_FALSE(Get(GAME_COMBAT_PARAMETER_PlayerTwoUp));
    EXPECT_FALSE(Get(GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed))
        << "a simultaneous step gives no input back";
    // The second argument is the player index, so this event belongs to player two, who pressed
    // too late.
    EXPECT_TRUE(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(10, 1));
    EXPECT_STREQ(Current(), "TIMED");
}

TEST_F(GameJudokaPairStateSettlingTest, TheBoutKeepsTheTimingOfTheFirstPressAndOfALateOneUntilTaken)
{
    COUNTED_REF_TO_<GAME_COMBAT> combat(new GAME_COMBAT);
    // The chart gets a raw pointer to an object owned by this test body. The chart lives until
    // TearDown, so the pointer is taken back at the end, before the local reference goes.
    Chart->SetCombat(combat.Get());
    INT32 kind = 0;
    REAL32 quality = 0.0f;
    EXPECT_FALSE(combat->TakeTiming(0, kind, quality)) << "nothing pressed yet";

    // Player one's hip at the best of the window: the value the score takes, once.
    Chart->EnterState(State("TIMED"), Table);
    // Lends TIMED the transition whose duration SetUp put at one second. With the state time at
    // 0.95 the press is graded as kind 3.
    Chart->CurrentTransition = State("FREE").GetTransition(0);
    Chart->StateTime = PRIMITIVE_TIME(0.95f);
    Set(GAME_COMBAT_PARAMETER_PlayerOneIsPushing, true);
    Set(GAME_COMBAT_PARAMETER_PlayerOneHip, true);
    Step();
    ASSERT_TRUE(combat->TakeTiming(0, kind, quality));
    EXPECT_EQ(kind, 3);
    EXPECT_FLOAT_EQ(quality, Manager->PerformResist[0]);
    EXPECT_FALSE(combat->TakeTiming(0, kind, quality)) << "taken once";
    EXPECT_FALSE(combat->TakeTiming(1, kind, quality)) << "player two pressed nothing";

    // A second press in the same exchange counts for nothing, so it gets no grade.
    Set(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed, true);
    Set(GAME_COMBAT_PARAMETER_PlayerOneArm, true);
    Step();
    EXPECT_FALSE(combat->TakeTiming(0, kind, quality));

    // A press after the window is a miss.
    Chart->EnterState(State("TIMED"), Table);
    Chart->StateTime = PRIMITIVE_TIME(0.2f);
    // With player two not pushing either, no transition of TIMED holds, and the step is about the
    // late press alone.
    Set(GAME_COMBAT_PARAMETER_PlayerOneIsPushing, false);
    Set(GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed, true);
    Set(GAME_COMBAT_PARAMETER_PlayerTwoUp, true);
    Step();
    ASSERT_TRUE(combat->TakeTiming(1, kind, quality));
    EXPECT_EQ(kind, GAME_JUDOKA_PAIR_STATE_CHART::LATE_INPUT_CODE);
    // A miss is still reported with a quality, and a negative one sets it apart from a graded
    // press.
    EXPECT_LT(quality, 0.0f);
    Chart->SetCombat(nullptr);
}

TEST_F(GameJudokaPairStateSettlingTest, ASimultaneousExchangeWithoutInputEntersTheTargetFound)
{
    Chart->EnterState(State("TIMED"), Table);
    Set(GAME_COMBAT_PARAMETER_PlayerOneIsPushing, true);
    // The motion is only half over at this point. Waiting for its end applies when an attempt has
    // been made; without one the target is entered in the same step.
    Step();
    EXPECT_STREQ(Current(), "P_ONE_THROW") << "no input from the leader: settled and entered at once";
    EXPECT_EQ(Chart->SettledIndex, -1);
    EXPECT_TRUE(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(8, 0));
    EXPECT_TRUE(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(8, 1));
}

TEST_F(GameJudokaPairStateSettlingTest, BothAttemptsAreSettledThenEnteredWhenTheMotionEnds)
{
    Chart->EnterState(State("TIMED"), Table);
    Chart->CurrentTransition = State("FREE").GetTransition(0);
    Chart->StateTime = PRIMITIVE_TIME(0.95f);
    // Past the limit at which a settled exchange moves on, so staying in TIMED shows that one
    // attempt alone isn't enough to enter the target.
    Table.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(1.0f);
    Set(GAME_COMBAT_PARAMETER_PlayerOneIsPushing, true);
    Set(GAME_COMBAT_PARAMETER_PlayerOneHip, true);
    Step();
    EXPECT_STREQ(Current(), "TIMED") << "an attempt made: nothing entered, even past 99 %";
    EXPECT_EQ(Chart->InputCode[0], 3);
    EXPECT_TRUE(Chart->PlayerHasEntered[0]);
    EXPECT_FALSE(Get(GAME_COMBAT_PARAMETER_PlayerOneHip));
    EXPECT_FALSE(Get(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed));
    EXPECT_FLOAT_EQ(Manager->PerformResist[0], 1.0f) << "raw 1 at level 2";

    // Exchanges who is pushing, so that TIMED's second transition holds and the leg press counts
    // as player two's attempt. The percentage returns to 0.5 to keep the settling apart from the
    // entry that follows it.
    Set(GAME_COMBAT_PARAMETER_PlayerOneIsPushing, false);
    Set(GAME_COMBAT_PARAMETER_PlayerTwoIsPushing, true);
    Set(GAME_COMBAT_PARAMETER_PlayerTwoLeg, true);
    Table.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(0.5f);
    Step();
    EXPECT_TRUE(Chart->ItIsSettling) << "both entered: settled now";
    EXPECT_EQ(Chart->SettledIndex, 0) << "1.0 beats 0.65";
    // Player two is the one pushing in this step, yet the next state is player one's throw: the
    // settled index decides the target, not the condition that holds now.
    EXPECT_EQ(Chart->NextState.Get(), &State("P_ONE_THROW"));
    EXPECT_STREQ(Current(), "TIMED");

    // The limit is strict, so exactly 0.99 waits another step and 0.995 goes through.
    Table.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(0.99f);
    Step();
    EXPECT_STREQ(Current(), "TIMED") << "0.99 is not past 0.99";
    Table.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(0.995f);
    Step();
    EXPECT_STREQ(Current(), "P_ONE_THROW");
    EXPECT_EQ(Chart->CurrentTransition.Get(), State("TIMED").GetTransition(0));
    EXPECT_FALSE(Chart->ItIsSettling);
    // Entering the throw clears the marks of who has made an attempt, ready for the next exchange.
    EXPECT_FALSE(Chart->PlayerHasEntered[1]);
}

TEST_F(GameJudokaPairStateSettlingTest, PreloadingMakesOneChannelPerMotionName)
{
    // SetUp makes four transitions. Two get this name and the other two stay unnamed, so they need
    // two channels; with the test channel already in the blender that makes three.
    State("FREE").GetTransition(0)->MotionName = PRIMITIVE_TEXT("free_to_other");
    State("TIMED").GetTransition(0)->MotionName = PRIMITIVE_TEXT("free_to_other");
    // A marker value that preloading must replace with the duration of the channel.
    State("FREE").GetTransition(0)->Duration = PRIMITIVE_TIME(7.0f);
    Chart->PreloadMotions(*Blender);
    EXPECT_EQ(Blender->GetChannelCount(), 3) << "the test motion, the unnamed motion and free_to_other";
    VARIABLE_MOTION_BLENDER::CHANNEL_REF channel;
    ASSERT_TRUE(Blender->FindChannel(channel, PRIMITIVE_NAME("free_to_other")));
    // GetChannel has to hand back the channel that FindChannel found, rather than make a second
    // one under the same name.
    EXPECT_EQ(&Blender->GetChannel(PRIMITIVE_NAME("free_to_other")), channel.Get())
        << "a motion not loaded too";
    EXPECT_EQ(State("FREE").GetTransition(0)->Duration.GetSecondCount(),
              channel->GetDuration().GetSecondCount());
}
