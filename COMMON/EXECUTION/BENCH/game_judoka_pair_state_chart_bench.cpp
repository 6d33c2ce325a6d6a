// One settling step of the pair-state chart on a 60-state graph read from text, in a state of
// 12 transitions of two conditions each that none enables, against a plain function making the
// same comparisons on 41 floats: a million steps each.

#include "COMMON/EXECUTION/BENCH/game_bench_rules.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_grammar.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BENCH/variable_motion_bench_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"

#include <string>

namespace
{
constexpr INT32 STEP_COUNT = 1000000;
constexpr INT32 TRANSITION_COUNT = 12;

// The graph: HUB (type 1) with 12 transitions asking for player one's arm and player two's leg,
// and 59 more states S1 to S59 in a chain.
std::string MakeGraphText()
{
    // HUB is written first because the run below takes state 0 as the hub.
    std::string text = "state HUB state_type 1\n";
    for (INT32 index = 1; index <= TRANSITION_COUNT; ++index)
        text += "  become S" + std::to_string(index) +
                " if PlayerOneArm = true and PlayerTwoLeg = true motion_0 hub_motion"
                " information_bit_field ItIsAllowed|ItDisplayVisualCue\n";
    // The target index wraps round: S1 becomes S2, S58 becomes S59, and S59 gives 59 % 59 + 1 = 1,
    // back to S1. None of these states leads to HUB.
    for (INT32 index = 1; index < 60; ++index)
        text += "state S" + std::to_string(index) + " state_type 1 become S" +
                std::to_string(index % 59 + 1) + " if PlayerOneUp = true\n";
    return text;
}

// Prepares the chart completely before timing: rules, parsing, linking, motion and blender, then
// entry into the hub. The timed steps should leave the chart where it is, which the check at the
// end confirms.
void RunSettlingStep(benchmark::State &state)
{
    PARSED_GRAMMAR::DefineReadyMadeRules();
    MountBenchRules();
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> chart(
        new GAME_JUDOKA_PAIR_STATE_CHART("no_bench_list.txt"));
    {
        // The scope releases the tree, the text and the grammar, in that order, before anything is
        // timed.
        const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR grammar;
        const std::string text = MakeGraphText();
        COUNTED_REF_TO_<PARSED_NODE> tree;
        const char *error_position = nullptr;
        if (!grammar.BuildTree(tree, error_position, text.c_str()))
        {
            state.SkipWithError("the graph text does not parse");
            return;
        }
        chart->ReadStateFile(*tree, grammar);
    }
    // Runs after the whole text has been read, when all 60 states exist.
    chart->LinkSymetricStates();
    for (INT32 index = 0; index < chart->GetStateCount(); ++index)
    {
        chart->GetState(index)->UpdatePlayerConditionBits();
        chart->GetState(index)->SetTransitionNames();
    }
    // The hub's motion is made here rather than read from a run folder.
    VARIABLE_MOTION_TABLE &motion_table = *VARIABLE_MOTION_TABLE::GetInstance();
    INT32 motion_index = 0;
    // The motion table is a shared instance that outlives this call, and the benchmark library may
    // call this function several times, so the motion is added only if an earlier call has not
    // done so.
    if (!motion_table.FindMotion(motion_index, PRIMITIVE_NAME("hub_motion")))
    {
        VARIABLE_MOTION_REF motion =
            MakeBenchMotion("hub_motion", 0x5EED0049u, VARIABLE_MOTION_COMPRESSION_LEVEL_Quantized);
        motion_table.AddMotion(*motion);
    }
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_MOTION_BLENDER> blender(new GAME_JUDOKA_PAIR_MOTION_BLENDER);
    // The channel has the name that the hub's transitions give as motion_0.
    blender->GetChannel(PRIMITIVE_NAME("hub_motion")).Influence.SetValue(1.0f);
    chart->SetMotionBlender(blender.Get());
    COUNTED_REF_TO_<GAME_COMBAT_PARAMETER_TABLE> table(new GAME_COMBAT_PARAMETER_TABLE);
    // Only the first of each transition's two conditions is made true. PlayerTwoLeg is left as the
    // new table has it, so no transition is enabled and the chart stays in the hub.
    table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneArm).SetBoolean(true);
    // Entered last, with the blender attached and the parameters set.
    chart->EnterState(*chart->GetState(0), *table);
    const PRIMITIVE_TIME step(0.02f);
    for (auto _ : state)
    {
        for (INT32 index = 0; index < STEP_COUNT; ++index)
            chart->Update(*table, step);
        benchmark::DoNotOptimize(chart->NextState.Get());
    }
    // Had a transition fired, the later steps would have run in an S state with one transition
    // instead of twelve, and the time would mean something else.
    if (chart->GetStateCount() != 60 || chart->GetState(0)->GetTransitionCount() != TRANSITION_COUNT ||
        chart->GetCurrentState() != chart->GetState(0))
        state.SkipWithError("the graph is not the one measured");
}

// The same comparisons on 41 floats: each transition's two conditions, then both players' input
// allowed again.
void RunPlainComparisons(benchmark::State &state)
{
    // Zero stands for false here, so setting the arm to 1 gives the same situation as in the chart
    // run: first condition true, second false.
    REAL32 parameters[GAME_COMBAT_PARAMETER_Count] = {};
    parameters[GAME_COMBAT_PARAMETER_PlayerOneArm] = 1.0f;
    INT32 first_parameter[TRANSITION_COUNT];
    INT32 second_parameter[TRANSITION_COUNT];
    for (INT32 index = 0; index < TRANSITION_COUNT; ++index)
    {
        first_parameter[index] = GAME_COMBAT_PARAMETER_PlayerOneArm;
        second_parameter[index] = GAME_COMBAT_PARAMETER_PlayerTwoLeg;
    }
    // Makes the compiler treat the index arrays as unknown; otherwise it could see that all twelve
    // entries are equal and fold the lookups.
    benchmark::DoNotOptimize(first_parameter);
    benchmark::DoNotOptimize(second_parameter);
    for (auto _ : state)
    {
        INT32 found = -1;
        for (INT32 step = 0; step < STEP_COUNT; ++step)
        {
            // Forces the parameters to be read afresh in each step. Without it the compiler could
            // do the scan once and drop the repeats, since nothing in the loop changes the
            // compared values.
            benchmark::DoNotOptimize(parameters);
            found = -1;
            for (INT32 index = 0; index < TRANSITION_COUNT && found < 0; ++index)
            {
                // The first comparison holds, so the second is made too and fails: 12 transitions
                // cost 24 comparisons a step, and found stays -1, so the loop never ends early.
                if (parameters[first_parameter[index]] == 1.0f && parameters[second_parameter[index]] == 1.0f)
                    found = index;
            }
            parameters[GAME_COMBAT_PARAMETER_PlayerOneInputAllowed] = 1.0f;
            parameters[GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed] = 1.0f;
        }
        benchmark::DoNotOptimize(found);
    }
}
} // namespace

// Both functions run STEP_COUNT steps per iteration, which is the 1 M of the title.
BENCH_COMPARISON(PairStateSettlingStep, "pair-state settling step: 1 M steps", "plain comparisons", 10.0,
                 RunSettlingStep, RunPlainComparisons);
