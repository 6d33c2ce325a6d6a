/*
 * Drives small state charts from their first state to their destruction and compares the order of
 * the commands their handlers receive. A handler answers with its parent state to pass a command
 * on, or with null once it has dealt with it, and writes what it saw into a script reached through
 * a global pointer. The fixture sets that pointer before a test and clears it afterwards, and the
 * tests take the log after each step. They also check that paths kept from earlier transitions
 * give the same order, separately for each chart class. The last test covers virtual table slots
 * and type registration.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/REACTIVE/reactive_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Gives the tests an event that can be told from others: A1_STATE knows it by its class tag and
// lets a plain REACTIVE_EVENT climb past.
class TEST_CHART_EVENT : public REACTIVE_EVENT
{
public:
    REACTIVE_DECLARE_EVENT_CLASS("TEST_CHART::EVENT")
};

// What the handlers of the test chart record and do. The handlers reach it through a global,
// not through the chart, so that they may run from the chart's own destructor.
struct TEST_CHART_SCRIPT
{
    // Holds one entry for each command recorded, oldest first; the tests compare it whole, so an
    // extra command fails as surely as a missing one.
    std::vector<std::string> Log;
    // Whether A and A1 make their initial sub-state current on "Initialize".
    bool ItDrillsIntoSubStates = true;
    // On entering the state named, Become the target.
    std::string NestedBecomeOnEnter;
    // On exiting the state named, Become the target.
    std::string NestedBecomeOnExit;
    // Shared by both nested moves above. The name that triggers a move is cleared before the move
    // starts, so each one fires once per setting.
    REACTIVE_STATE NestedBecomeTarget;
    // Whether A11 moves to B on a TEST_CHART_EVENT and passes the event on to its parent.
    bool ItMovesOnProcess = false;
    // The most blocks live during an exit or entry action, above the count before the transition.
    INT32 LiveCountBefore = 0;
    // A high-water mark that Handle only raises. It has a meaning only where LiveCountBefore was
    // taken right before the transition, as the test of exits and entries does.
    INT32 MostNewLiveBlocks = 0;
    // The "GetSuperState" queries answered.
    INT32 SuperStateQueryCount = 0;
};

// Null outside the fixture's tests. Charts declared in a test body are destroyed before TearDown
// runs, so handlers called by their destructors still find the script.
TEST_CHART_SCRIPT *Script = nullptr;

// Top > A > A1 > A11, A1 > A12, Top > B. A12 is virtual, so that a derived chart may override it.
class TEST_CHART : public REACTIVE_STATE_CHART
{
public:
    // With the default false the construction sends no commands and leaves the chart in Initial,
    // so that a test can choose the state to start from.
    explicit TEST_CHART(bool it_must_initialize = false) : REACTIVE_STATE_CHART(it_must_initialize) {}

    REACTIVE_STATE A_STATE(REACTIVE_BASE_EVENT &event)
    {
        return Handle(*this, event, "A", &REACTIVE_STATE_CHART::Top, &TEST_CHART::A1_STATE);
    }
    REACTIVE_STATE A1_STATE(REACTIVE_BASE_EVENT &event)
    {
        // Null ends the climb. A TEST_CHART_EVENT from A11 or A12 stops here and does not reach A.
        if (event.Command == REACTIVE_COMMAND_Process &&
            event.IsKindOf(TEST_CHART_EVENT::GetStaticClassTag()))
        {
            Script->Log.push_back("Process A1");
            return nullptr;
        }
        return Handle(*this, event, "A1", &TEST_CHART::A_STATE, &TEST_CHART::A11_STATE);
    }
    REACTIVE_STATE A11_STATE(REACTIVE_BASE_EVENT &event)
    {
        // The state changes while the event is still under way. Answering A1, which is not above
        // the new state B, lets a test see that the climb follows the answer and not the current
        // state.
        if (event.Command == REACTIVE_COMMAND_Process && Script->ItMovesOnProcess)
        {
            Script->Log.push_back("Process A11");
            Become(&TEST_CHART::B_STATE);
            return &TEST_CHART::A1_STATE;
        }
        return Handle(*this, event, "A11", &TEST_CHART::A1_STATE, nullptr);
    }
    virtual REACTIVE_STATE A12_STATE(REACTIVE_BASE_EVENT &event)
    {
        return Handle(*this, event, "A12", &TEST_CHART::A1_STATE, nullptr);
    }
    REACTIVE_STATE B_STATE(REACTIVE_BASE_EVENT &event)
    {
        return Handle(*this, event, "B", &REACTIVE_STATE_CHART::Top, nullptr);
    }

protected:
    // The handler pattern: records the chart's own commands as "<command> <state>".
    static REACTIVE_STATE Handle(REACTIVE_STATE_CHART &chart, REACTIVE_BASE_EVENT &event, const char *name,
                                 REACTIVE_STATE parent, REACTIVE_STATE initial)
    {
        // The answer carries the meaning: the parent for a query or a command left to others, null
        // for a command dealt with here.
        switch (event.Command)
        {
        case REACTIVE_COMMAND_GetSuperState:
            ++Script->SuperStateQueryCount;
            return parent;
        case REACTIVE_COMMAND_GetStateName:
            // The event gets the full name, such as TEST_CHART::A1_STATE for "A1". The text is a
            // string literal and so stays valid after the event is gone.
            event.SetStateName(GetNameText(name));
            return parent;
        case REACTIVE_COMMAND_Initialize:
            Script->Log.push_back(std::string("Initialize ") + name);
            // Initialize goes down one level at a time: with the sub-state made current and null
            // as the answer, the chart enters and initializes that state next. Without a
            // sub-state, or with the drilling turned off, the chart stays where it is.
            if (initial.IsNull() || !Script->ItDrillsIntoSubStates)
                return parent;
            chart.SetCurrentState(initial);
            return nullptr;
        case REACTIVE_COMMAND_Finalize:
            Script->Log.push_back(std::string("Finalize ") + name);
            return nullptr;
        case REACTIVE_COMMAND_Enter:
        case REACTIVE_COMMAND_Exit:
            Script->Log.push_back(std::string(event.GetCommandName()) + " " + name);
            // Measured inside the action, while the chart is still using its path. A block that is
            // taken and freed within the transition would not show in a count taken after Become.
            if (GetLiveAllocationCount() - Script->LiveCountBefore > Script->MostNewLiveBlocks)
                Script->MostNewLiveBlocks = GetLiveAllocationCount() - Script->LiveCountBefore;
            if (event.Command == REACTIVE_COMMAND_Enter && Script->NestedBecomeOnEnter == name)
            {
                // Cleared before the call, because Become runs handlers that come back here. A
                // nested transition that enters the same state would otherwise nest again.
                Script->NestedBecomeOnEnter.clear();
                chart.Become(Script->NestedBecomeTarget);
            }
            if (event.Command == REACTIVE_COMMAND_Exit && Script->NestedBecomeOnExit == name)
            {
                // Cleared first for the same reason: the exits of the inner transition pass
                // through this case too.
                Script->NestedBecomeOnExit.clear();
                chart.Become(Script->NestedBecomeTarget);
            }
            return nullptr;
        // Process ends up here when the state has no handling of its own, which is how an event
        // climbs to Top.
        default:
            return parent;
        }
    }

    static const char *GetNameText(const char *name)
    {
        static const char *const name_text_array[] = {"TEST_CHART::A_STATE", "TEST_CHART::A1_STATE",
                                                      "TEST_CHART::A11_STATE", "TEST_CHART::A12_STATE",
                                                      "TEST_CHART::B_STATE"};
        for (const char *text : name_text_array)
        {
            // The 12 skips "TEST_CHART::". The underscore tells A1 from A11: for "A1", the text
            // "A11_STATE" matches in two characters but then has a 1 instead of the underscore.
            // That character is read only after the name has matched, so the index stays inside
            // the text. A name that is not in the table gives null.
            if (std::strncmp(text + 12, name, std::strlen(name)) == 0 && text[12 + std::strlen(name)] == '_')
                return text;
        }
        return nullptr;
    }
};

// A chart that replaces one state's behaviour: the state keeps its place and identity.
class TEST_DERIVED_CHART : public TEST_CHART
{
public:
    REACTIVE_STATE A12_STATE(REACTIVE_BASE_EVENT &event) override
    {
        // The name is answered here because GetNameText has no entry for "A12'" and would give
        // null. The parent is still A1, so transitions take the same way as in TEST_CHART and only
        // the label in the log differs.
        if (event.Command == REACTIVE_COMMAND_GetStateName)
        {
            event.SetStateName("TEST_DERIVED_CHART::A12_STATE");
            return &TEST_CHART::A1_STATE;
        }
        return Handle(*this, event, "A12'", &TEST_CHART::A1_STATE, nullptr);
    }
};

class ReactiveStateChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Script = &ScriptOfTest;
        // Makes room for 64 entries at the start, so that appending to the log takes no memory
        // block while a transition is being measured.
        ScriptOfTest.Log.reserve(64);
    }
    void TearDown() override { Script = nullptr; }

    // Returns the log and empties it.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        // The swap carries the reserved storage away together with the entries, which is why the
        // log gets new room afterwards.
        log.swap(ScriptOfTest.Log);
        ScriptOfTest.Log.reserve(64);
        return log;
    }

    // Places the chart in A11 without recording.
    void PlaceInA11(TEST_CHART &chart)
    {
        // Setting a state sends no commands; it is Initialize that enters A and goes down through
        // A1 to A11. This works only while ItDrillsIntoSubStates is on.
        chart.SetCurrentState(&TEST_CHART::A_STATE);
        chart.Initialize();
        TakeLog();
    }

    TEST_CHART_SCRIPT ScriptOfTest;
};

typedef std::vector<std::string> LOG;
} // namespace

TEST_F(ReactiveStateChart, InitializeEntersThenInitializesEachLevelOutermostFirst)
{
    TEST_CHART chart;
    EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&REACTIVE_STATE_CHART::Initial));
    EXPECT_TRUE(chart.GetPreviousState().IsNull());
    EXPECT_FALSE(chart.IsInTransition());
    // Initial passes everything to Top: nothing visible.
    chart.Initialize();
    EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&REACTIVE_STATE_CHART::Initial));

    chart.SetCurrentState(&TEST_CHART::A_STATE);
    EXPECT_TRUE(TakeLog().empty());
    chart.Initialize();
    EXPECT_EQ(TakeLog(),
              (LOG{"Enter A", "Initialize A", "Enter A1", "Initialize A1", "Enter A11", "Initialize A11"}));
    EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&TEST_CHART::A11_STATE));
    EXPECT_TRUE(chart.GetPreviousState().IsNull());

    // A state whose "Initialize" makes no sub-state current stays current.
    ScriptOfTest.ItDrillsIntoSubStates = false;
    // The chart is still in A11 at this point. SetCurrentState replaces the state without any
    // exits, so the log shows only A being entered again.
    chart.SetCurrentState(&TEST_CHART::A_STATE);
    chart.Initialize();
    EXPECT_EQ(TakeLog(), (LOG{"Enter A", "Initialize A"}));
    EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&TEST_CHART::A_STATE));
    chart.Finalize();
}

TEST_F(ReactiveStateChart, TransitionsExitUpToTheCommonAncestorAndEnterDownToTheTarget)
{
    struct CASE
    {
        const char *Name;
        REACTIVE_STATE Source;
        REACTIVE_STATE Target;
        LOG Log;
    };
    // The two ways meet in the deepest state that contains both ends, and that state is neither
    // left nor entered. From A11 to A12 it is A1; from A11 to its parent it is the target itself,
    // so there is no entry. Become sends no Initialize either: the move from B to A stops in A and
    // does not go down to A11.
    const CASE case_array[] = {
        {"cousin branch",
         &TEST_CHART::A11_STATE,
         &TEST_CHART::B_STATE,
         {"Exit A11", "Exit A1", "Exit A", "Enter B"}},
        {"back down",
         &TEST_CHART::B_STATE,
         &TEST_CHART::A11_STATE,
         {"Exit B", "Enter A", "Enter A1", "Enter A11"}},
        {"parent", &TEST_CHART::A11_STATE, &TEST_CHART::A1_STATE, {"Exit A11"}},
        {"child", &TEST_CHART::A1_STATE, &TEST_CHART::A11_STATE, {"Enter A11"}},
        {"sibling", &TEST_CHART::A11_STATE, &TEST_CHART::A12_STATE, {"Exit A11", "Enter A12"}},
        {"grandparent", &TEST_CHART::A11_STATE, &TEST_CHART::A_STATE, {"Exit A11", "Exit A1"}},
        {"state with sub-states", &TEST_CHART::B_STATE, &TEST_CHART::A_STATE, {"Exit B", "Enter A"}},
        {"top", &TEST_CHART::A11_STATE, &REACTIVE_STATE_CHART::Top, {"Exit A11", "Exit A1", "Exit A"}},
        {"from top", &REACTIVE_STATE_CHART::Top, &TEST_CHART::A1_STATE, {"Enter A", "Enter A1"}},
        {"from no state", nullptr, &TEST_CHART::A1_STATE, {"Enter A", "Enter A1"}},
    };
    // The second pass takes the paths the first one found and kept.
    for (const char *pass : {"found", "kept"})
    {
        for (const CASE &test_case : case_array)
        {
            // A new chart for each case, so the paths taken in the second pass were kept by charts
            // that no longer exist.
            TEST_CHART chart;
            chart.SetCurrentState(test_case.Source);
            // Taken once the chart exists and has its state, so that blocks needed for those steps
            // are not counted against the transition.
            ScriptOfTest.LiveCountBefore = GetLiveAllocationCount();
            chart.Become(test_case.Target);
            EXPECT_EQ(TakeLog(), test_case.Log) << test_case.Name << ", " << pass;
            EXPECT_EQ(chart.GetCurrentState(), test_case.Target) << test_case.Name;
            EXPECT_EQ(chart.GetPreviousState(), test_case.Source) << test_case.Name;
            EXPECT_FALSE(chart.IsInTransition()) << test_case.Name;
            // The paths live on the stack: no block is taken while the actions run.
            EXPECT_EQ(ScriptOfTest.MostNewLiveBlocks, 0) << test_case.Name;
            // Without a current state the destructor finalizes nothing and so adds no entries to
            // the log of the next case.
            chart.SetCurrentState(nullptr);
        }
    }
}

TEST_F(ReactiveStateChart, TransitionsTakenInTurnKeepBothTheirPaths)
{
    struct CASE
    {
        REACTIVE_STATE First;
        REACTIVE_STATE Second;
        LOG Log;
    };
    const CASE case_array[] = {
        {&TEST_CHART::A11_STATE,
         &TEST_CHART::B_STATE,
         {"Exit A11", "Exit A1", "Exit A", "Enter B", "Exit B", "Enter A", "Enter A1", "Enter A11"}},
        {&TEST_CHART::A11_STATE, &TEST_CHART::A12_STATE, {"Exit A11", "Enter A12", "Exit A12", "Enter A11"}},
        {&TEST_CHART::A1_STATE, &TEST_CHART::A11_STATE, {"Enter A11", "Exit A11"}},
        {&TEST_CHART::A_STATE, &TEST_CHART::B_STATE, {"Exit A", "Enter B", "Exit B", "Enter A"}},
        {&TEST_CHART::A12_STATE,
         &TEST_CHART::B_STATE,
         {"Exit A12", "Exit A1", "Exit A", "Enter B", "Exit B", "Enter A", "Enter A1", "Enter A12"}},
    };
    for (const CASE &test_case : case_array)
    {
        TEST_CHART chart;
        chart.SetCurrentState(test_case.First);
        // One round trip lets both directions be found and kept before the query counter is set to
        // 0.
        chart.Become(test_case.Second);
        chart.Become(test_case.First);
        TakeLog();
        ScriptOfTest.SuperStateQueryCount = 0;
        for (int round = 0; round < 3; ++round)
        {
            // Going there and back in turn would expose a store in which keeping one direction
            // pushes out the other, because parents would then be queried again.
            chart.Become(test_case.Second);
            chart.Become(test_case.First);
            EXPECT_EQ(TakeLog(), test_case.Log) << test_case.Log[0] << ", round " << round;
        }
        // A kept path asks no state for its parent.
        EXPECT_EQ(ScriptOfTest.SuperStateQueryCount, 0) << test_case.Log[0];
        chart.SetCurrentState(nullptr);
    }
}

TEST_F(ReactiveStateChart, KeptTransitionsGoFromTheCurrentStateOfTheMoment)
{
    struct CASE
    {
        const char *Name;
        REACTIVE_STATE KeptSource;
        REACTIVE_STATE KeptTarget;
        REACTIVE_STATE Source;
        REACTIVE_STATE Target;
        LOG Log;
    };
    // Each row keeps one path and then asks for another that shares an end with it or runs it
    // backwards. In the first row, reusing the path from A11 to B for a start in A1 would send
    // "Exit A11" to a state that is not current.
    const CASE case_array[] = {
        {"same target from a state set after",
         &TEST_CHART::A11_STATE,
         &TEST_CHART::B_STATE,
         &TEST_CHART::A1_STATE,
         &TEST_CHART::B_STATE,
         {"Exit A1", "Exit A", "Enter B"}},
        {"same source to its parent",
         &TEST_CHART::A11_STATE,
         &TEST_CHART::B_STATE,
         &TEST_CHART::A11_STATE,
         &TEST_CHART::A1_STATE,
         {"Exit A11"}},
        {"back down from an ancestor",
         &TEST_CHART::A11_STATE,
         &TEST_CHART::A_STATE,
         &TEST_CHART::A_STATE,
         &TEST_CHART::A11_STATE,
         {"Enter A1", "Enter A11"}},
        {"back down from top",
         &TEST_CHART::A12_STATE,
         &REACTIVE_STATE_CHART::Top,
         &REACTIVE_STATE_CHART::Top,
         &TEST_CHART::A12_STATE,
         {"Enter A", "Enter A1", "Enter A12"}},
    };
    for (const CASE &test_case : case_array)
    {
        TEST_CHART chart;
        for (INT32 round = 0; round < 2; ++round)
        {
            // The source is set anew in each round, since Become has moved the chart to the
            // target.
            chart.SetCurrentState(test_case.KeptSource);
            chart.Become(test_case.KeptTarget);
        }
        TakeLog();
        // The second round goes along the path the first one kept.
        for (INT32 round = 0; round < 2; ++round)
        {
            chart.SetCurrentState(test_case.Source);
            chart.Become(test_case.Target);
            EXPECT_EQ(TakeLog(), test_case.Log) << test_case.Name << ", round " << round;
            EXPECT_EQ(chart.GetCurrentState(), test_case.Target) << test_case.Name;
            EXPECT_EQ(chart.GetPreviousState(), test_case.Source) << test_case.Name;
        }
        chart.SetCurrentState(nullptr);
    }
}

TEST_F(ReactiveStateChart, BecomingThePreviousStateGoesBackTheWayItCame)
{
    TEST_CHART chart;
    PlaceInA11(chart);
    for (INT32 round = 0; round < 3; ++round)
    {
        chart.Become(&TEST_CHART::B_STATE);
        // The previous state is A11 here. After this move A11 is current and B is previous, so
        // each round starts from the same state.
        chart.Become(chart.GetPreviousState());
        EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Exit A1", "Exit A", "Enter B", "Exit B", "Enter A", "Enter A1",
                                  "Enter A11"}))
            << round;
        EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&TEST_CHART::A11_STATE)) << round;
        EXPECT_TRUE(chart.WasInState(&TEST_CHART::B_STATE)) << round;
        // Only the previous state and its ancestors count. A was exited on the way to B, but it
        // does not lie above B.
        EXPECT_FALSE(chart.WasInState(&TEST_CHART::A_STATE)) << round;
        // A transition to the current state, between kept ones, sends nothing and keeps the
        // previous state.
        chart.Become(&TEST_CHART::A11_STATE);
        EXPECT_TRUE(TakeLog().empty()) << round;
        EXPECT_EQ(chart.GetPreviousState(), REACTIVE_STATE(&TEST_CHART::B_STATE)) << round;
        EXPECT_FALSE(chart.IsInTransition()) << round;
    }
    chart.Finalize();
}

namespace
{
// A chart that moves A12 under B: Top > B > A12.
class TEST_MOVED_CHART : public TEST_CHART
{
public:
    // A pointer to a virtual handler names its slot, so this state still compares equal to
    // TEST_CHART::A12_STATE. Only its parent differs, and with it every path to or from A12.
    REACTIVE_STATE A12_STATE(REACTIVE_BASE_EVENT &event) override
    {
        return Handle(*this, event, "A12 under B", &TEST_CHART::B_STATE, nullptr);
    }
};
} // namespace

TEST_F(ReactiveStateChart, KeptTransitionsBelongToTheClassThatOverridesTheirStates)
{
    for (INT32 round = 0; round < 2; ++round)
    {
        // Both charts are given the same source and target pointers in turn. If classes shared
        // their paths, the chart that ran first would hand its way to the other, and the moved
        // chart would go from A11 to A12 without "Enter B".
        TEST_CHART chart;
        TEST_MOVED_CHART moved_chart;
        chart.SetCurrentState(&TEST_CHART::A11_STATE);
        moved_chart.SetCurrentState(&TEST_CHART::A11_STATE);
        chart.Become(&TEST_CHART::A12_STATE);
        EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Enter A12"})) << round;
        moved_chart.Become(&TEST_CHART::A12_STATE);
        EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Exit A1", "Exit A", "Enter B", "Enter A12 under B"})) << round;
        moved_chart.Become(&TEST_CHART::A11_STATE);
        EXPECT_EQ(TakeLog(), (LOG{"Exit A12 under B", "Exit B", "Enter A", "Enter A1", "Enter A11"}))
            << round;
        chart.Become(&TEST_CHART::A11_STATE);
        EXPECT_EQ(TakeLog(), (LOG{"Exit A12", "Enter A11"})) << round;
        // The same path in a class that only overrides the target's handler calls the override.
        TEST_DERIVED_CHART derived_chart;
        derived_chart.SetCurrentState(&TEST_CHART::A11_STATE);
        derived_chart.Become(&TEST_CHART::A12_STATE);
        EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Enter A12'"})) << round;
        chart.Become(&TEST_CHART::A12_STATE);
        EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Enter A12"})) << round;
        chart.SetCurrentState(nullptr);
        moved_chart.SetCurrentState(nullptr);
        derived_chart.SetCurrentState(nullptr);
    }
}

namespace
{
// Two chart classes whose first two states sit in the same virtual slots, so that their state
// pointers are equal, under different parents: Top > ONE_X > ONE_Y, and Top > TWO_X, Top > TWO_Y.
class TEST_CHART_ONE : public REACTIVE_STATE_CHART
{
public:
    TEST_CHART_ONE() : REACTIVE_STATE_CHART(false) {}
    virtual REACTIVE_STATE X_STATE(REACTIVE_BASE_EVENT &event)
    {
        return AnswerAndLog(event, "ONE_X", &REACTIVE_STATE_CHART::Top);
    }
    virtual REACTIVE_STATE Y_STATE(REACTIVE_BASE_EVENT &event)
    {
        return AnswerAndLog(event, "ONE_Y", &TEST_CHART_ONE::X_STATE);
    }

protected:
    // Any command but Enter and Exit gets the parent as its answer, which also serves the query
    // for the parent and leaves the log to the transitions alone.
    static REACTIVE_STATE AnswerAndLog(REACTIVE_BASE_EVENT &event, const char *name, REACTIVE_STATE parent)
    {
        if (event.Command == REACTIVE_COMMAND_Enter || event.Command == REACTIVE_COMMAND_Exit)
        {
            Script->Log.push_back(std::string(event.GetCommandName()) + " " + name);
            return nullptr;
        }
        return parent;
    }
};

class TEST_CHART_TWO : public REACTIVE_STATE_CHART
{
public:
    TEST_CHART_TWO() : REACTIVE_STATE_CHART(false) {}
    virtual REACTIVE_STATE X_STATE(REACTIVE_BASE_EVENT &event) { return AnswerAndLog(event, "TWO_X"); }
    virtual REACTIVE_STATE Y_STATE(REACTIVE_BASE_EVENT &event) { return AnswerAndLog(event, "TWO_Y"); }

private:
    static REACTIVE_STATE AnswerAndLog(REACTIVE_BASE_EVENT &event, const char *name)
    {
        if (event.Command == REACTIVE_COMMAND_Enter || event.Command == REACTIVE_COMMAND_Exit)
        {
            Script->Log.push_back(std::string(event.GetCommandName()) + " " + name);
            return nullptr;
        }
        // Both states answer Top and are therefore siblings, so moving from Y to X takes an exit
        // and an entry.
        return &REACTIVE_STATE_CHART::Top;
    }
};
} // namespace

TEST_F(ReactiveStateChart, KeptPathsBelongToTheirChartClass)
{
    // The premise of the test: only with equal pointers could the path of one class be mistaken
    // for that of the other, so there is no point in going on without it.
    ASSERT_EQ(REACTIVE_STATE(&TEST_CHART_ONE::Y_STATE), REACTIVE_STATE(&TEST_CHART_TWO::Y_STATE));
    for (INT32 round = 0; round < 2; ++round)
    {
        // X contains Y in the first class, so the move only exits Y. With that path the second
        // class would leave Y and never enter X. The second round repeats both moves when both
        // paths have been kept.
        TEST_CHART_ONE one;
        one.SetCurrentState(&TEST_CHART_ONE::Y_STATE);
        one.Become(&TEST_CHART_ONE::X_STATE);
        EXPECT_EQ(TakeLog(), (LOG{"Exit ONE_Y"})) << round;
        TEST_CHART_TWO two;
        two.SetCurrentState(&TEST_CHART_TWO::Y_STATE);
        two.Become(&TEST_CHART_TWO::X_STATE);
        EXPECT_EQ(TakeLog(), (LOG{"Exit TWO_Y", "Enter TWO_X"})) << round;
        one.SetCurrentState(nullptr);
        two.SetCurrentState(nullptr);
    }
}

TEST_F(ReactiveStateChart, BecomeToTheCurrentStateSendsNothing)
{
    TEST_CHART chart;
    PlaceInA11(chart);
    // Gives the chart a previous state that differs from the current one. Had the repeated Become
    // stored its states again, the previous state would read B instead of A11.
    chart.Become(&TEST_CHART::B_STATE);
    TakeLog();
    chart.Become(&TEST_CHART::B_STATE);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(chart.GetPreviousState(), REACTIVE_STATE(&TEST_CHART::A11_STATE));
    EXPECT_FALSE(chart.IsInTransition());
    chart.Finalize();
}

TEST_F(ReactiveStateChart, NestedBecomeFromAnEntryRunsInsideTheOuterOne)
{
    TEST_CHART chart;
    PlaceInA11(chart);
    ScriptOfTest.NestedBecomeOnEnter = "B";
    ScriptOfTest.NestedBecomeTarget = &TEST_CHART::A12_STATE;
    chart.Become(&TEST_CHART::B_STATE);
    // The inner transition still starts from A11, the current state until the outer one ends,
    // and the outer one stores its own target last.
    EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Exit A1", "Exit A", "Enter B", "Exit A11", "Enter A12"}));
    // The log ends with the entry of A12, yet the chart is in B: the outer transition stores last,
    // so its own source and target are what remain.
    EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&TEST_CHART::B_STATE));
    EXPECT_EQ(chart.GetPreviousState(), REACTIVE_STATE(&TEST_CHART::A11_STATE));
    EXPECT_FALSE(chart.IsInTransition());
    chart.Finalize();
}

TEST_F(ReactiveStateChart, NestedBecomeFromAnExitRunsInsideTheOuterOne)
{
    TEST_CHART chart;
    for (INT32 round = 0; round < 3; ++round)
    {
        chart.SetCurrentState(&TEST_CHART::A11_STATE);
        // Set again in each round, because Handle clears the name when it fires. Later rounds can
        // use kept paths, and the nested move must not disturb the outer one there either.
        ScriptOfTest.NestedBecomeOnExit = "A1";
        ScriptOfTest.NestedBecomeTarget = &TEST_CHART::A12_STATE;
        chart.Become(&TEST_CHART::B_STATE);
        // The inner transition leaves from A11 again; the outer one then goes on along its own way.
        EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Exit A1", "Exit A11", "Enter A12", "Exit A", "Enter B"}))
            << round;
        EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&TEST_CHART::B_STATE)) << round;
        EXPECT_EQ(chart.GetPreviousState(), REACTIVE_STATE(&TEST_CHART::A11_STATE)) << round;
        EXPECT_FALSE(chart.IsInTransition()) << round;
    }
    chart.SetCurrentState(nullptr);
}

TEST_F(ReactiveStateChart, ProcessClimbsTheAnswersOfTheHandlers)
{
    TEST_CHART chart;
    PlaceInA11(chart);
    TEST_CHART_EVENT event;
    // A11 passes the event on while ItMovesOnProcess is off, and A1 handles it and ends the climb.
    chart.Process(event);
    EXPECT_EQ(TakeLog(), LOG{"Process A1"});
    // An event no state handles climbs to Top.
    REACTIVE_EVENT unhandled_event;
    // The tag check in A1 fails for a plain event, so each state on the way answers with its
    // parent and the chart stays where it is.
    chart.Process(unhandled_event);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&TEST_CHART::A11_STATE));

    // A handler that moves and answers its parent hands the event to that parent, not to the
    // new current state.
    ScriptOfTest.ItMovesOnProcess = true;
    chart.Process(event);
    EXPECT_EQ(TakeLog(), (LOG{"Process A11", "Exit A11", "Exit A1", "Exit A", "Enter B", "Process A1"}));
    EXPECT_EQ(chart.GetCurrentState(), REACTIVE_STATE(&TEST_CHART::B_STATE));

    // ProcessFromState starts where it is told.
    chart.ProcessFromState(event, &TEST_CHART::A1_STATE);
    EXPECT_EQ(TakeLog(), LOG{"Process A1"});
    chart.Finalize();
    TakeLog();
    // Finalize has left the chart without a current state, so there is no handler to begin with.
    chart.Process(event);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ReactiveStateChart, FinalizeExitsInnermostFirstAndTheDestructorFinalizesWhatIsLeft)
{
    {
        TEST_CHART chart;
        PlaceInA11(chart);
        chart.Finalize();
        // The levels come in the reverse of their order in Initialize, and each one gets both its
        // commands before its parent has its turn.
        EXPECT_EQ(TakeLog(),
                  (LOG{"Exit A11", "Finalize A11", "Exit A1", "Finalize A1", "Exit A", "Finalize A"}));
        EXPECT_TRUE(chart.GetCurrentState().IsNull());
        EXPECT_FALSE(chart.IsInState(&REACTIVE_STATE_CHART::Top));
    }
    // The destructor of a finalized chart sends nothing.
    EXPECT_TRUE(TakeLog().empty());
    {
        TEST_CHART chart;
        PlaceInA11(chart);
    }
    // Read after the block has closed, since it is the destructor that writes these entries. The
    // TEST_CHART part of the object is already gone when the base destructor runs, so the handlers
    // must keep to the script and not use members of the derived class.
    EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Finalize A11", "Exit A1", "Finalize A1", "Exit A", "Finalize A"}));

    // A finalized chart can be placed again.
    TEST_CHART chart;
    PlaceInA11(chart);
    chart.Finalize();
    TakeLog();
    // Finalize leaves no state behind, and from there the chart goes down to A11 again just like a
    // new one.
    PlaceInA11(chart);
    EXPECT_TRUE(chart.IsInState(&TEST_CHART::A11_STATE));
    chart.Finalize();
}

TEST_F(ReactiveStateChart, IsInStateAndWasInStateWalkTheAncestors)
{
    TEST_CHART chart;
    PlaceInA11(chart);
    // The walk starts at the current state and follows the parents: A11, A1, A, Top. A12 and B are
    // not on that line, and null matches nothing.
    for (const REACTIVE_STATE state :
         {REACTIVE_STATE(&TEST_CHART::A11_STATE), REACTIVE_STATE(&TEST_CHART::A1_STATE),
          REACTIVE_STATE(&TEST_CHART::A_STATE), REACTIVE_STATE(&REACTIVE_STATE_CHART::Top)})
        EXPECT_TRUE(chart.IsInState(state));
    EXPECT_FALSE(chart.IsInState(&TEST_CHART::A12_STATE));
    EXPECT_FALSE(chart.IsInState(&TEST_CHART::B_STATE));
    EXPECT_FALSE(chart.IsInState(nullptr));
    // Initialize sets no previous state, so there is nothing to walk from and not even Top counts.
    EXPECT_FALSE(chart.WasInState(&REACTIVE_STATE_CHART::Top));

    chart.Become(&TEST_CHART::B_STATE);
    EXPECT_TRUE(chart.IsInState(&TEST_CHART::B_STATE));
    EXPECT_FALSE(chart.IsInState(&TEST_CHART::A_STATE));
    // The walk starts at the previous state, A11, whose parent is A1. B is the current state and
    // was not the previous one.
    EXPECT_TRUE(chart.WasInState(&TEST_CHART::A1_STATE));
    EXPECT_FALSE(chart.WasInState(&TEST_CHART::B_STATE));
    EXPECT_EQ(chart.GetSuperState(&TEST_CHART::A11_STATE), REACTIVE_STATE(&TEST_CHART::A1_STATE));
    // Top has no parent; its null is what ends a climb.
    EXPECT_TRUE(chart.GetSuperState(&REACTIVE_STATE_CHART::Top).IsNull());
    chart.Finalize();
}

TEST_F(ReactiveStateChart, StateNamesAndOverriddenStates)
{
    TEST_DERIVED_CHART chart;
    EXPECT_STREQ(chart.GetStateName(&TEST_CHART::A1_STATE), "TEST_CHART::A1_STATE");
    EXPECT_STREQ(chart.GetStateName(&TEST_CHART::B_STATE), "TEST_CHART::B_STATE");
    // States that write no name.
    EXPECT_STREQ(chart.GetStateName(&REACTIVE_STATE_CHART::Top), "");
    EXPECT_STREQ(chart.GetStateName(&REACTIVE_STATE_CHART::Initial), "");

    // The pointer to the base's virtual state reaches the override; the hierarchy stays.
    EXPECT_STREQ(chart.GetStateName(&TEST_CHART::A12_STATE), "TEST_DERIVED_CHART::A12_STATE");
    EXPECT_EQ(REACTIVE_STATE(&TEST_CHART::A12_STATE), REACTIVE_STATE(&TEST_DERIVED_CHART::A12_STATE));
    PlaceInA11(chart);
    // The target is given by the pointer of the base class, and "A12'" in the log shows that the
    // entry still reaches the override.
    chart.Become(&TEST_CHART::A12_STATE);
    EXPECT_EQ(TakeLog(), (LOG{"Exit A11", "Enter A12'"}));
    EXPECT_TRUE(chart.IsInState(&TEST_DERIVED_CHART::A12_STATE));
    EXPECT_TRUE(chart.IsInState(&TEST_CHART::A1_STATE));
    chart.Finalize();
}

namespace
{
// The byte offset in the virtual table of a virtual operation, from its member pointer.
template <typename MEMBER> size_t GetVirtualTableOffset(MEMBER member)
{
    // The reading below needs a member pointer of exactly two words; a platform with another size
    // fails to compile instead of giving wrong offsets.
    static_assert(sizeof(member) == 2 * sizeof(uintptr_t));
    uintptr_t word_array[2];
    // Copied as bytes, since a member pointer cannot be cast to an integer. With 8-byte pointers a
    // first word of 17 stands for offset 16, the third slot. An even word belongs to an operation
    // that is not virtual and gives the largest size_t, which matches no slot.
    std::memcpy(word_array, &member, sizeof(member));
    // A pointer to a virtual operation holds its offset plus one.
    return (word_array[0] & 1) != 0 ? word_array[0] - 1 : ~size_t(0);
}
} // namespace

TEST(ReactiveStateChartType, VirtualSlotsAndRegistration)
{
    const size_t push_offset = GetVirtualTableOffset(&META_OBJECT::PushToLua);
    // Listed in the expected order of their slots. With 8-byte pointers Activate must lie 8 bytes
    // after PushToLua, Unload 16 and Finalize 40, so a virtual operation inserted or moved between
    // them fails the check.
    const size_t slot_array[] = {GetVirtualTableOffset(&REACTIVE_STATE_CHART::Activate),
                                 GetVirtualTableOffset(&REACTIVE_STATE_CHART::Unload),
                                 GetVirtualTableOffset(&REACTIVE_STATE_CHART::Initial),
                                 GetVirtualTableOffset(&REACTIVE_STATE_CHART::Initialize),
                                 GetVirtualTableOffset(&REACTIVE_STATE_CHART::Finalize)};
    EXPECT_EQ(GetVirtualTableOffset(&META_OBJECT::GetCountedObject) + sizeof(void *), push_offset);
    for (size_t index = 0; index < std::size(slot_array); ++index)
        EXPECT_EQ(slot_array[index], push_offset + (index + 1) * sizeof(void *)) << index;

    EXPECT_EQ(DescribeRegistration(*REACTIVE_STATE_CHART::GetStaticMetaType()),
              std::to_string(sizeof(REACTIVE_STATE_CHART)) + " object : META_OBJECT");
    EXPECT_EQ(REACTIVE_STATE_CHART::GetStaticMetaType()->GetMethodCount(), 0);

    // The reflection makes a chart that initializes at once and then rests in Initial.
    META_TYPE &type = *REACTIVE_STATE_CHART::GetStaticMetaType();
    // The chart belongs to the test until type.Delete. This test does without the fixture, so
    // Script is null; a plain REACTIVE_STATE_CHART runs none of the handlers above that write to
    // it.
    auto *chart = static_cast<REACTIVE_STATE_CHART *>(type.New());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetMetaType(), &type);
    EXPECT_EQ(chart->GetCurrentState(), REACTIVE_STATE(&REACTIVE_STATE_CHART::Initial));
    EXPECT_TRUE(chart->IsInState(&REACTIVE_STATE_CHART::Top));
    chart->Activate();
    chart->Unload();
    type.Delete(chart);
}
