// One million transitions between two leaves three levels apart (Top > A > A1 > A11 and
// Top > B > B1 > B11), each exiting three states and entering three, against a hand-written
// switch machine calling the same exit and entry actions.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

namespace
{
constexpr INT32 TRANSITION_COUNT = 1000000;

// Every state counts its exits and entries under its own number.
class BENCH_CHART : public REACTIVE_STATE_CHART
{
public:
    // The numbers index the counter arrays of both machines, and STATE_COUNT, being last, equals 6
    // and gives their size. A new state has to go before it.
    enum STATE_NUMBER : INT32
    {
        A_NUMBER,
        A1_NUMBER,
        A11_NUMBER,
        B_NUMBER,
        B1_NUMBER,
        B11_NUMBER,
        STATE_COUNT
    };

    BENCH_CHART() : REACTIVE_STATE_CHART(false) {}

    REACTIVE_STATE A_STATE(REACTIVE_BASE_EVENT &event)
    {
        // Each state function hands on its own number, its parent and the child it starts in. The
        // tree exists only in these arguments, so moving a state means changing its parent and the
        // initial child of its old and new parents.
        return Handle(event, A_NUMBER, &REACTIVE_STATE_CHART::Top, &BENCH_CHART::A1_STATE);
    }
    REACTIVE_STATE A1_STATE(REACTIVE_BASE_EVENT &event)
    {
        return Handle(event, A1_NUMBER, &BENCH_CHART::A_STATE, &BENCH_CHART::A11_STATE);
    }
    REACTIVE_STATE A11_STATE(REACTIVE_BASE_EVENT &event)
    {
        // A leaf has no child to start in and passes null, which ends the descent of Initialize.
        return Handle(event, A11_NUMBER, &BENCH_CHART::A1_STATE, nullptr);
    }
    REACTIVE_STATE B_STATE(REACTIVE_BASE_EVENT &event)
    {
        return Handle(event, B_NUMBER, &REACTIVE_STATE_CHART::Top, &BENCH_CHART::B1_STATE);
    }
    REACTIVE_STATE B1_STATE(REACTIVE_BASE_EVENT &event)
    {
        return Handle(event, B1_NUMBER, &BENCH_CHART::B_STATE, &BENCH_CHART::B11_STATE);
    }
    REACTIVE_STATE B11_STATE(REACTIVE_BASE_EVENT &event)
    {
        return Handle(event, B11_NUMBER, &BENCH_CHART::B1_STATE, nullptr);
    }

    INT64 EnterCount[STATE_COUNT] = {};
    INT64 ExitCount[STATE_COUNT] = {};

private:
    REACTIVE_STATE Handle(REACTIVE_BASE_EVENT &event, INT32 number, REACTIVE_STATE parent,
                          REACTIVE_STATE initial)
    {
        // A null answer means that the command was handled here. Other commands fall to the
        // default and are answered with the parent, which tells the chart where a state sits in
        // the tree.
        switch (event.Command)
        {
        case REACTIVE_COMMAND_Initialize:
            if (initial.IsNull())
                return parent;
            // A composite state moves the chart one level down and reports the command as handled.
            // Starting from A, this leads to A1 and then to A11, whose null child ends the chain.
            SetCurrentState(initial);
            return nullptr;
        case REACTIVE_COMMAND_Enter:
            ++EnterCount[number];
            return nullptr;
        case REACTIVE_COMMAND_Exit:
            ++ExitCount[number];
            return nullptr;
        default:
            return parent;
        }
    }
};

void RunStateChart(benchmark::State &state)
{
    BENCH_CHART chart;
    // The starting state has to be set before Initialize, which descends from it to a leaf.
    chart.SetCurrentState(&BENCH_CHART::A_STATE);
    chart.Initialize();
    // The loop's first target is B11. A chart that started elsewhere would make a different first
    // transition, so the run is abandoned before any timing.
    if (!(chart.GetCurrentState() == REACTIVE_STATE(&BENCH_CHART::A11_STATE)))
    {
        state.SkipWithError("the chart did not start in A11");
        return;
    }
    // Even indices go to B11 and odd ones to A11. As the transition count is even, each iteration
    // ends in A11 where it began, and no call asks for the leaf that is already current.
    const REACTIVE_STATE leaves[2] = {&BENCH_CHART::B11_STATE, &BENCH_CHART::A11_STATE};
    for (auto _ : state)
    {
        for (INT32 index = 0; index < TRANSITION_COUNT; ++index)
            chart.Become(leaves[index & 1]);
        benchmark::DoNotOptimize(chart.EnterCount);
    }
    // A is left just when B is entered, so both counters grow by 500000 per iteration. They are
    // read before Finalize, so that nothing it does to the states can disturb the comparison.
    if (chart.ExitCount[BENCH_CHART::A_NUMBER] != chart.EnterCount[BENCH_CHART::B_NUMBER])
        state.SkipWithError("the chart did not exit and enter in pairs");
    chart.Finalize();
}

// The same six states as a hand-written machine: a switch over the current leaf that calls the
// exit and entry action of each state it leaves and enters, one function per state and kind, out
// of line as the actions of a real machine are.
class SWITCH_MACHINE
{
public:
    enum LEAF : INT32
    {
        A11_LEAF,
        B11_LEAF
    };

    // The exits run from the leaf upwards and the entries from the outermost state down to the
    // leaf. Top is shared by both branches and is neither left nor entered, so a transition costs
    // three exits and three entries.
    void Become(LEAF target)
    {
        // Asking for the current leaf does nothing: no state is left and entered again.
        if (target == Current)
            return;
        switch (Current)
        {
        case A11_LEAF:
            ExitA11();
            ExitA1();
            ExitA();
            break;
        case B11_LEAF:
            ExitB11();
            ExitB1();
            ExitB();
            break;
        }
        switch (target)
        {
        case A11_LEAF:
            EnterA();
            EnterA1();
            EnterA11();
            break;
        case B11_LEAF:
            EnterB();
            EnterB1();
            EnterB11();
            break;
        }
        // The current leaf changes only after the actions, because the first switch needs the old
        // one to choose the exits.
        Current = target;
    }

    // The machine begins in A11 without running any entry action, so its counters cover the
    // transitions alone.
    LEAF Current = A11_LEAF;
    INT64 EnterCount[BENCH_CHART::STATE_COUNT] = {};
    INT64 ExitCount[BENCH_CHART::STATE_COUNT] = {};

private:
    // The actions are kept from being inlined so that each one costs a real call. They share the
    // chart's state numbers, so both machines count in the same layout.
    [[gnu::noinline]] void EnterA() { ++EnterCount[BENCH_CHART::A_NUMBER]; }
    [[gnu::noinline]] void EnterA1() { ++EnterCount[BENCH_CHART::A1_NUMBER]; }
    [[gnu::noinline]] void EnterA11() { ++EnterCount[BENCH_CHART::A11_NUMBER]; }
    [[gnu::noinline]] void EnterB() { ++EnterCount[BENCH_CHART::B_NUMBER]; }
    [[gnu::noinline]] void EnterB1() { ++EnterCount[BENCH_CHART::B1_NUMBER]; }
    [[gnu::noinline]] void EnterB11() { ++EnterCount[BENCH_CHART::B11_NUMBER]; }
    [[gnu::noinline]] void ExitA() { ++ExitCount[BENCH_CHART::A_NUMBER]; }
    [[gnu::noinline]] void ExitA1() { ++ExitCount[BENCH_CHART::A1_NUMBER]; }
    [[gnu::noinline]] void ExitA11() { ++ExitCount[BENCH_CHART::A11_NUMBER]; }
    [[gnu::noinline]] void ExitB() { ++ExitCount[BENCH_CHART::B_NUMBER]; }
    [[gnu::noinline]] void ExitB1() { ++ExitCount[BENCH_CHART::B1_NUMBER]; }
    [[gnu::noinline]] void ExitB11() { ++ExitCount[BENCH_CHART::B11_NUMBER]; }
};

void RunSwitchMachine(benchmark::State &state)
{
    SWITCH_MACHINE machine;
    // The order matches the chart's run: the first target is B11, away from the starting leaf, so
    // the early return in Become is never taken.
    const SWITCH_MACHINE::LEAF leaves[2] = {SWITCH_MACHINE::B11_LEAF, SWITCH_MACHINE::A11_LEAF};
    for (auto _ : state)
    {
        for (INT32 index = 0; index < TRANSITION_COUNT; ++index)
        {
            machine.Become(leaves[index & 1]);
            // Keeps the compiler from folding the transitions into counts.
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(machine.EnterCount);
    }
    // A million alternating transitions leave A 500000 times and enter B as often, so unequal
    // counts mean that an action was skipped.
    if (machine.ExitCount[BENCH_CHART::A_NUMBER] != machine.EnterCount[BENCH_CHART::B_NUMBER])
        state.SkipWithError("the machine did not exit and enter in pairs");
}
} // namespace

BENCH_COMPARISON(StateChartTransitions, "state chart: 1 M transitions, 3 levels", "switch machine", 3.0,
                 RunStateChart, RunSwitchMachine);
