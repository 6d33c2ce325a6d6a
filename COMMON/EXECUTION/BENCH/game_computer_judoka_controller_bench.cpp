// One decision of the computer opponent through a sample "GetTransition" that walks the state's
// view of its 24-transition filtered table for the best perform/resist value, against the same
// walk in the same Lua state over a plain table of 24 numbers.

#include "COMMON/EXECUTION/BENCH/game_bench_rules.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "KERNEL/BENCH/bench_comparison.h"

#include <lua.hpp>

namespace
{
constexpr INT32 DECISION_COUNT = 10000;
// The sample script repeats this count as the literal 24 when it fills Numbers, and both runs
// expect the winner 17, so a new count means changing all three.
constexpr INT32 TRANSITION_COUNT = 24;

// Both functions do the same walk: best_value starts at -1, below the smallest value 0, so the
// first entry is always taken, and the strict comparison keeps the earlier of two equal values.
// GetTransition reads its values through the state's view and returns a transition, while
// WalkNumbers reads a plain table and returns the index.
const char SAMPLE_SCRIPT[] = "function GetTransition(state, player)\n"
                             "    local transitions, count = state:GetFilteredTransitions(16, player)\n"
                             "    local values = transitions.PerformResist\n"
                             "    local best, best_value = nil, -1\n"
                             "    for index = 1, count do\n"
                             "        local value = values[index]\n"
                             "        if value > best_value then best, best_value = index, value end\n"
                             "    end\n"
                             "    return transitions[best]\n"
                             "end\n"
                             "function WalkNumbers(numbers, player)\n"
                             "    local best, best_value = nil, -1\n"
                             "    for index = 1, #numbers do\n"
                             "        local value = numbers[index]\n"
                             "        if value > best_value then best, best_value = index, value end\n"
                             "    end\n"
                             "    return best\n"
                             "end\n"
                             "Numbers = {}\n"
                             "for index = 1, 24 do Numbers[index] = (index * 7) % 24 end\n";

// The run folder's rules mounted, a match whose chart's current state has 24 allowed transitions, and its
// opponent running the sample script.
struct BENCH_OPPONENT
{
    // Members are initialised in the order of their declaration, not of this list, so ItHasRules
    // has to stay declared above Chart for the mount to come first.
    BENCH_OPPONENT()
        : ItHasRules(MountBenchRules()), Chart(new GAME_JUDOKA_PAIR_STATE_CHART("no_bench_list.txt")),
          Combat(new GAME_COMBAT),
          Controller(new GAME_COMPUTER_JUDOKA_CONTROLLER(0, PRIMITIVE_TEXT("no_bench_opponent"), 0, 1))
    {
        // This reference is held while the loop adds 24 more states, so it relies on the chart not
        // moving its states as it grows.
        GAME_JUDOKA_PAIR_STATE &hub = Chart->FindOrAddState(PRIMITIVE_NAME("HUB"));
        for (INT32 index = 0; index < TRANSITION_COUNT; ++index)
        {
            PRIMITIVE_TEXT name;
            name.Format("TARGET_%d", index);
            GAME_JUDOKA_PAIR_STATE_TRANSITION &transition =
                hub.AddTransition(&Chart->FindOrAddState(PRIMITIVE_NAME(name.GetCharacters())));
            transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed, true);
            // As 7 and 24 share no factor, the 24 values are 0 to 23 in a shuffled order, each
            // once, so there is a single best: index 17 gives 119 % 24 = 23.
            transition.Properties.PerformResist[1] = REAL32((index * 7) % TRANSITION_COUNT);
        }
        // Comes after the loop, once every transition has its allowed bit and its value.
        hub.FillFilteredTables();
        Chart->SetCurrentState(&hub);
        Combat->SetPairStateChart(Chart.Get());
        Controller->SetCombat(Combat.Get());
        LUA_SCRIPT *script = Controller->GetScript();
        // Executing the chunk defines the two global functions and fills Numbers, so it must
        // succeed before either run can call them. The chain stops at the first failure and leaves
        // ItIsReady false.
        ItIsReady =
            script != nullptr && script->Compile(SAMPLE_SCRIPT, "@bench_opponent.lua") && script->Execute();
    }
    ~BENCH_OPPONENT()
    {
        // The controller was handed the combat and the combat the chart, so each user is let go
        // before what it uses.
        Controller = nullptr;
        Combat = nullptr;
        Chart = nullptr;
    }

    // The run folder's rules mounted before the chart's transitions read them.
    bool ItHasRules;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> Chart;
    COUNTED_REF_TO_<GAME_COMBAT> Combat;
    COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> Controller;
    bool ItIsReady = false;
};

// Builds the opponent outside the timed loop, so only the decisions are measured, then checks that
// the script really chose the expected transition.
void RunDecision(benchmark::State &state)
{
    BENCH_OPPONENT opponent;
    if (!opponent.ItIsReady)
    {
        state.SkipWithError("the sample script does not run");
        return;
    }
    for (auto _ : state)
    {
        for (INT32 index = 0; index < DECISION_COUNT; ++index)
            opponent.Controller->TakeDecision();
        benchmark::DoNotOptimize(opponent.Controller->DesiredTransition.Get());
    }
    // Checked once after timing, so the comparison adds nothing to the measured work. TARGET_17
    // carries the highest value, 23; another target, or none, marks the run as failed.
    const GAME_JUDOKA_PAIR_STATE *target = opponent.Controller->TargetState.Get();
    if (target == nullptr || target->GetName() != PRIMITIVE_NAME("TARGET_17"))
        state.SkipWithError("the decision is not the one measured");
}

// Uses the same fixture as the decision run, so the plain walk happens in a Lua state prepared by
// the same script.
void RunPlainWalk(benchmark::State &state)
{
    BENCH_OPPONENT opponent;
    lua_State *thread =
        opponent.Controller->GetScript() != nullptr ? opponent.Controller->GetScript()->GetThread() : nullptr;
    if (!opponent.ItIsReady || thread == nullptr)
    {
        state.SkipWithError("the sample script does not run");
        return;
    }
    lua_Number found = 0;
    for (auto _ : state)
    {
        for (INT32 index = 0; index < DECISION_COUNT; ++index)
        {
            // The function goes on the stack first, then its two arguments. WalkNumbers ignores
            // the second one, which only gives the call as many arguments as GetTransition
            // declares.
            lua_getfield(thread, LUA_GLOBALSINDEX, "WalkNumbers");
            lua_getfield(thread, LUA_GLOBALSINDEX, "Numbers");
            lua_pushnumber(thread, 1);
            if (lua_pcall(thread, 2, 1, 0) != 0)
            {
                state.SkipWithError("the walk fails");
                // SkipWithError does not leave the loop by itself, so the return is needed.
                return;
            }
            found = lua_tonumber(thread, -1);
            // The protected call has replaced the function and its arguments by one result.
            // Removing it keeps the stack level; otherwise it would grow by one slot per walk,
            // 10000 in each iteration.
            lua_pop(thread, 1);
        }
        benchmark::DoNotOptimize(found);
    }
    // Lua fills Numbers from index 1 with the same formula, so the best is again 17, with 119 % 24
    // = 23, and the entry at 24 is 168 % 24 = 0.
    if (found != 17)
        state.SkipWithError("the walk is not the one measured");
}
} // namespace

// Both functions do DECISION_COUNT walks per iteration, so their times compare directly. The title
// spells out 10000 and has to follow that constant.
BENCH_COMPARISON(ComputerOpponentDecision, "computer opponent decision: 10000 decisions",
                 "the walk over 24 numbers", 3.0, RunDecision, RunPlainWalk);
