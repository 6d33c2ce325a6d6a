/*
 * Checks how a path is built from a line of state names, extended with counter answers, raised in
 * zone length, mirrored and copied, and how a container keeps paths by slot. Each test first makes
 * a GRAPH, which fills the chart singleton in which the names are looked up. A path links to the
 * chart's own transitions, so a zone length raised through a path is seen through the graph. A
 * path holds at most nine links, and going past that leaves a pending error which the tests take
 * and compare.
 */
#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path_container.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include <gtest/gtest.h>

namespace
{
typedef GAME_JUDOKA_PAIR_STATE_TEST_GRAPH GRAPH;

// The caller must have a GRAPH alive, as the names are looked up in the chart. Both weights have
// to stay at -1 whatever the line holds. In the returned text a link reads FROM>TO, an empty link
// is a dash, and blanks separate them.
std::string PathOfLine(const char *line)
{
    GAME_JUDOKA_PAIR_STATE_PATH path;
    path.SetFromStateNames(line);
    EXPECT_EQ(path.GetWeight(), -1.0f);
    EXPECT_EQ(path.GetDynamicWeight(), -1.0f);
    return GRAPH::Describe(path);
}
} // namespace

TEST(GameJudokaPairStatePath, SetFromStateNamesLinksEachPairOfNamedStates)
{
    GRAPH graph;
    // The first word is skipped, and the n names after it give n - 1 links. Three names with
    // NOWHERE in the middle therefore give two empty links, because both pairs touch it.
    struct CASE
    {
        const char *Line;
        const char *Path;
    } cases[] = {
        {"x GUARD P_ONE_GRIP P_ONE_O_GOSHI", "GUARD>P_ONE_GRIP P_ONE_GRIP>P_ONE_O_GOSHI"},
        {"x GUARD", ""},
        {"x", ""},
        // A state the chart lacks, or a missing transition, leaves an empty link in its place.
        {"x GUARD NOWHERE P_ONE_GRIP", "- -"},
        {"x GUARD P_ONE_O_GOSHI", "-"},
        // Words lie between single blanks: two blanks end the names.
        {"x GUARD  P_ONE_GRIP", ""},
        {"x GUARD P_ONE_GRIP  P_ONE_O_GOSHI", "GUARD>P_ONE_GRIP"},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(PathOfLine(test_case.Line), test_case.Path) << test_case.Line;
}

TEST(GameJudokaPairStatePath, ATenthTransitionIsRefusedWithAnError)
{
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_PATH path;
    // Eleven names ask for ten transitions. The first nine are kept and the tenth raises the
    // error, so a caller that wants all or nothing has to check for it.
    path.SetFromStateNames(
        "x GUARD P_ONE_GRIP GUARD P_ONE_GRIP GUARD P_ONE_GRIP GUARD P_ONE_GRIP GUARD P_ONE_GRIP GUARD");
    EXPECT_EQ(path.GetTransitionCount(), 9);
    EXPECT_TRUE(path.IsFull());
    EXPECT_EQ(TakePendingErrorMessage(), "a path holds at most 9 transitions");

    // Appending to a full path returns false, raises the same error and leaves the last link
    // alone. Index 8 is the ninth link, and the even indexes of this line are GUARD>P_ONE_GRIP.
    EXPECT_FALSE(path.AppendTransition(GRAPH::Transition("GUARD", "HOLDING")));
    EXPECT_EQ(TakePendingErrorMessage(), "a path holds at most 9 transitions");
    EXPECT_EQ(path.GetTransitionCount(), 9);
    EXPECT_EQ(path.GetTransition(8), GRAPH::Transition("GUARD", "P_ONE_GRIP"));
}

TEST(GameJudokaPairStatePath, CounterAnswersTakeTheFirstAnswerOfEachTargetForThePlayer)
{
    GRAPH graph;
    // Answers are appended at the end in the order of the transitions they answer, so the result
    // need not be one connected walk. In the longest case the path starts with three transitions,
    // to P_ONE_GRIP, GUARD and P_TWO_GRIP; GUARD yields no answer, the other two yield one each,
    // and the path ends with five.
    struct CASE
    {
        const char *Line;
        INT32 Player;
        const char *Path;
    } cases[] = {
        // The first dodge of P_ONE_GRIP, not the second; its throw is no answer.
        {"x GUARD P_ONE_GRIP", 1, "GUARD>P_ONE_GRIP P_ONE_GRIP>DODGED"},
        {"x GUARD P_ONE_GRIP", 0, "GUARD>P_ONE_GRIP P_ONE_GRIP>DODGED"},
        // A throw led by the other fighter answers player 1; player 0 leads it, so not for him.
        {"x GUARD P_TWO_GRIP", 1, "GUARD>P_TWO_GRIP P_TWO_GRIP>P_ONE_O_GOSHI"},
        {"x GUARD P_TWO_GRIP", 0, "GUARD>P_TWO_GRIP"},
        // Only the transitions held at the start are searched; empty links are skipped.
        {"x GUARD P_ONE_GRIP GUARD P_TWO_GRIP", 1,
         "GUARD>P_ONE_GRIP P_ONE_GRIP>GUARD GUARD>P_TWO_GRIP P_ONE_GRIP>DODGED P_TWO_GRIP>P_ONE_O_GOSHI"},
        {"x GUARD NOWHERE", 1, "-"},
    };
    for (const CASE &test_case : cases)
    {
        GAME_JUDOKA_PAIR_STATE_PATH path;
        path.SetFromStateNames(test_case.Line);
        path.AppendCounterAnswers(test_case.Player);
        EXPECT_EQ(GRAPH::Describe(path), test_case.Path) << test_case.Line << " player " << test_case.Player;
    }
}

// A counter that opens the answerer's own attempt answers only when that attempt has a finish
// of its leader, and brings that finish along; for its own leader it is no answer.
TEST(GameJudokaPairStatePath, ACounterIntoTheAnswerersAttemptBringsItsFinish)
{
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    // The new state is handed to the chart and not deleted here; the returned pointer serves to
    // add its transitions afterwards.
    const auto add_state = [&chart](const char *name, INT32 state_type, INT32 leader)
    {
        GAME_JUDOKA_PAIR_STATE *state = new GAME_JUDOKA_PAIR_STATE;
        state->SetName(PRIMITIVE_NAME(name));
        state->SetStateType(state_type);
        state->SetLeadingJudokaIndex(leader);
        chart.AddState(state);
        return state;
    };
    GAME_JUDOKA_PAIR_STATE *entry = add_state("P_TWO_ENTRY", 7, 1);
    GAME_JUDOKA_PAIR_STATE *stalled_entry = add_state("P_TWO_STALLED_ENTRY", 7, 1);
    GAME_JUDOKA_PAIR_STATE *sacrifice = add_state("P_ONE_SACRIFICE", 7, 0);
    GAME_JUDOKA_PAIR_STATE *stall = add_state("P_ONE_STALL", 7, 0);
    GAME_JUDOKA_PAIR_STATE *guard = &GRAPH::State("GUARD");
    GAME_JUDOKA_PAIR_STATE *throw_state = &GRAPH::State("P_ONE_O_GOSHI");
    // Without these two transitions the lines below would give empty links, and empty links get no
    // answers.
    guard->AddTransition(entry);
    guard->AddTransition(stalled_entry);
    // The order of adding matters, because the first fitting answer wins. P_TWO_O_GOSHI comes
    // first and must be passed over, and the sacrifice stands before the direct throw so that the
    // test can tell which of the two is taken.
    entry->AddTransition(&GRAPH::State("P_TWO_O_GOSHI"));
    entry->AddTransition(sacrifice);
    entry->AddTransition(throw_state);
    // The way back to GUARD is added before the throw, so the search for a finish has to pass over
    // a transition that is none.
    sacrifice->AddTransition(guard);
    sacrifice->AddTransition(throw_state);
    // An attempt without a finish of its own is passed over for the throw after it.
    stalled_entry->AddTransition(stall);
    stalled_entry->AddTransition(throw_state);
    // The stall leads only back to GUARD, which leaves it without a finish.
    stall->AddTransition(guard);
    // For player 1, P_TWO_ENTRY gets two links from one answer: the step into P_ONE_SACRIFICE and
    // then its throw. For player 0 it gets none, since he leads both the sacrifice and the throw.
    // P_TWO_STALLED_ENTRY gets one link, the direct throw, because the stall before it is passed
    // over.
    struct CASE
    {
        const char *Line;
        INT32 Player;
        const char *Path;
    } cases[] = {
        {"x GUARD P_TWO_ENTRY", 1,
         "GUARD>P_TWO_ENTRY P_TWO_ENTRY>P_ONE_SACRIFICE P_ONE_SACRIFICE>P_ONE_O_GOSHI"},
        {"x GUARD P_TWO_ENTRY", 0, "GUARD>P_TWO_ENTRY"},
        {"x GUARD P_TWO_STALLED_ENTRY", 1, "GUARD>P_TWO_STALLED_ENTRY P_TWO_STALLED_ENTRY>P_ONE_O_GOSHI"},
    };
    for (const CASE &test_case : cases)
    {
        GAME_JUDOKA_PAIR_STATE_PATH path;
        path.SetFromStateNames(test_case.Line);
        path.AppendCounterAnswers(test_case.Player);
        EXPECT_EQ(GRAPH::Describe(path), test_case.Path) << test_case.Line << " player " << test_case.Player;
    }
    // The finish is given as the transition that leads to it, the same one appended in the first
    // case, and as null where there is none, so callers have to check.
    EXPECT_EQ(sacrifice->FindOwnFinish(), GRAPH::Transition("P_ONE_SACRIFICE", "P_ONE_O_GOSHI"));
    EXPECT_EQ(stall->FindOwnFinish(), nullptr);
    EXPECT_EQ(guard->FindOwnFinish(), nullptr) << "a state led by nobody has no finish";
}

TEST(GameJudokaPairStatePath, CounterAnswersStopAtAFullPath)
{
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_PATH path;
    // Eight names give seven transitions, four of them into P_ONE_GRIP. Two answers fit, 7 + 2 =
    // 9, and the third raises the error. The two already added stay on the path.
    path.SetFromStateNames("x GUARD P_ONE_GRIP GUARD P_ONE_GRIP GUARD P_ONE_GRIP GUARD P_ONE_GRIP");
    ASSERT_EQ(path.GetTransitionCount(), 7);
    path.AppendCounterAnswers(1);
    EXPECT_EQ(TakePendingErrorMessage(), "a path holds at most 9 transitions");
    EXPECT_EQ(path.GetTransitionCount(), 9);
}

TEST(GameJudokaPairStatePath, RaisingZoneLengthsKeepsLongerZones)
{
    GRAPH graph;
    // Set on the chart's transition before the path exists; the path links to that same
    // transition, so RaiseZoneLengths meets the 3 and must not bring it down to 2.
    GRAPH::Transition("GUARD", "P_ONE_GRIP")->SetZoneLength(3);
    GAME_JUDOKA_PAIR_STATE_PATH path;
    // The unknown last name leaves an empty link in the middle of the path, which raising the
    // lengths has to step over to reach the transition appended after it.
    path.SetFromStateNames("x HOLDING P_TWO_ARM_LOCK NOWHERE");
    path.AppendTransition(GRAPH::Transition("GUARD", "P_ONE_GRIP"));
    path.RaiseZoneLengths(2);
    EXPECT_EQ(GRAPH::Transition("HOLDING", "P_TWO_ARM_LOCK")->GetZoneLength(), 2);
    EXPECT_EQ(GRAPH::Transition("GUARD", "P_ONE_GRIP")->GetZoneLength(), 3);
    EXPECT_EQ(GRAPH::Transition("HOLDING", "P_ONE_ARM_LOCK")->GetZoneLength(), 0) << "not on the path";
}

TEST(GameJudokaPairStatePath, TheMirroredHoldingPathFollowsTheMirrorStates)
{
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_PATH path, mirrored;
    // A weight other than the default, so that the -1 below shows that the target is reset and not
    // merely given new links.
    mirrored.SetWeight(4.0f);
    path.SetFromStateNames("x HOLDING P_ONE_ARM_LOCK");
    path.SetMirroredHoldingPath(mirrored);
    EXPECT_EQ(GRAPH::Describe(mirrored), "HOLDING>P_TWO_ARM_LOCK");
    EXPECT_EQ(mirrored.GetWeight(), -1.0f);

    // From the mirror of HOLDING no transition leads to the mirror of P_ONE_GRIP.
    path.SetFromStateNames("x GUARD P_ONE_GRIP");
    // The link from the first call is replaced, not added to: one transition in the path gives one
    // link in the mirror, here an empty one.
    path.SetMirroredHoldingPath(mirrored);
    EXPECT_EQ(GRAPH::Describe(mirrored), "-");
}

TEST(GameJudokaPairStatePath, CopiesKeepLinksCountAndWeights)
{
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_PATH path;
    path.SetFromStateNames("x GUARD P_ONE_GRIP P_ONE_O_GOSHI");
    path.SetWeight(0.5f);
    path.SetDynamicWeight(2.0f);
    const GAME_JUDOKA_PAIR_STATE_PATH copy(path);
    GAME_JUDOKA_PAIR_STATE_PATH assigned;
    // Gives the target a different path beforehand, so that the assignment has to replace links
    // and count and not just fill an empty path.
    assigned.SetFromStateNames("x HOLDING P_ONE_ARM_LOCK");
    assigned = path;
    // The cast only gives both pointers the same type, which the braced list needs for its element
    // type to be deduced.
    for (const GAME_JUDOKA_PAIR_STATE_PATH *result :
         {&copy, const_cast<const GAME_JUDOKA_PAIR_STATE_PATH *>(&assigned)})
    {
        EXPECT_EQ(GRAPH::Describe(*result), "GUARD>P_ONE_GRIP P_ONE_GRIP>P_ONE_O_GOSHI");
        EXPECT_EQ(result->GetWeight(), 0.5f);
        EXPECT_EQ(result->GetDynamicWeight(), 2.0f);
    }
    // Clearing the source sets its weight back to -1 and must not reach the copy, which keeps a
    // count of its own.
    path.Clear();
    EXPECT_EQ(path.GetTransitionCount(), 0);
    EXPECT_EQ(path.GetWeight(), -1.0f);
    EXPECT_EQ(copy.GetTransitionCount(), 2);
}

TEST(GameJudokaPairStatePathContainer, SetPathMakesTheSlotAvailableWithKeyZero)
{
    GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_PATH path;
    path.SetFromStateNames("x GUARD P_ONE_GRIP");
    // The counted reference holds the container, so the test does not delete it.
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER> container(
        new GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER);
    EXPECT_FALSE(container->IsPathAvailable(72));
    // 72 is the highest slot the container takes, as 73 is refused below. Filling a slot gives it
    // key 0 and leaves the special path index at -1.
    container->SetPath(72, path);
    EXPECT_TRUE(container->IsPathAvailable(72));
    EXPECT_EQ(container->GetKey(72), 0);
    EXPECT_EQ(GRAPH::Describe(container->GetPath(72)), "GUARD>P_ONE_GRIP");
    EXPECT_EQ(container->GetSpecialPathIndex(), -1);

    // Slots past either end are ignored by SetPath, and IsPathAvailable answers false for them, so
    // neither call needs a range check by the caller.
    container->SetPath(73, path);
    container->SetPath(-1, path);
    EXPECT_FALSE(container->IsPathAvailable(73));
    EXPECT_FALSE(container->IsPathAvailable(-1));
}
