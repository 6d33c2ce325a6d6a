// GAME_COMBAT_PARAMETER_CONDITION_ARRAY::AreAllTrue over four conditions on a parameter table,
// against the same comparisons written directly on plain arrays of kinds and values: a million
// steps each.

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition_array.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

#include <cstring>

namespace
{
// Steps in one benchmark iteration, the same for both sides, so that their times compare directly.
constexpr INT32 STEP_COUNT = 1000000;

// A literal keeps its value as a 32-bit word, so a real goes in as its bits: 0.5f becomes
// 0x3F000000. The memcpy reads them without breaking the aliasing rules.
UINT32 GetBits(REAL32 value)
{
    UINT32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Builds "parameter operator literal ~ precision". The left computation is the parameter alone,
// without arithmetic. The literals passed in below carry the codes 42 for a real, 43 for an
// integer, 44 for a boolean and 45 for a text.
GAME_COMBAT_PARAMETER_CONDITION MakeCondition(INT32 parameter_index, INT32 operator_index,
                                              const GAME_COMBAT_PARAMETER_VALUE &literal,
                                              const GAME_COMBAT_PARAMETER_VALUE &precision)
{
    return GAME_COMBAT_PARAMETER_CONDITION(
        GAME_COMBAT_PARAMETER_COMPUTATION(GAME_COMBAT_PARAMETER_VALUE(parameter_index, 0)), operator_index,
        GAME_COMBAT_PARAMETER_COMPUTATION(literal), precision);
}

// The step's time in state: every other step 0.5, else 0.75; both hold.
REAL32 GetTimeInState(INT32 step)
{
    // step & 1 is 0 or 1: step 4 gives 0.5, exactly on the bound of the condition, and step 5
    // gives 0.75.
    return 0.5f + REAL32(step & 1) * 0.25f;
}

// Builds the list and the table outside the timed loop, so that a step costs one property write
// and one AreAllTrue. The conditions do not change in the loop, so the list can go on using the
// form it took of them.
void RunEngineConditions(benchmark::State &state)
{
    // A text literal holds the index of its name, not the characters.
    const INT32 holding = PRIMITIVE_NAME("HOLDING").GetIndex();
    // TimeInState >= 0.5, PlayerOneLeg = true, MiniGameWinnerIndex = 1 ~ 1,
    // PlayerTriggerState = "HOLDING".
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
    conditions.AppendItem(
        MakeCondition(GAME_COMBAT_PARAMETER_TimeInState, GAME_COMBAT_OPERATOR_GreaterOrEqual,
                      GAME_COMBAT_PARAMETER_VALUE(42, GetBits(0.5f)), GAME_COMBAT_PARAMETER_VALUE(42, 0)));
    conditions.AppendItem(MakeCondition(GAME_COMBAT_PARAMETER_PlayerOneLeg, GAME_COMBAT_OPERATOR_Equal,
                                        GAME_COMBAT_PARAMETER_VALUE(44, 1),
                                        GAME_COMBAT_PARAMETER_VALUE(44, 0)));
    // Precision 1 widens the equality to 0..2; the table holds 2, the upper end.
    conditions.AppendItem(MakeCondition(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex, GAME_COMBAT_OPERATOR_Equal,
                                        GAME_COMBAT_PARAMETER_VALUE(43, 1),
                                        GAME_COMBAT_PARAMETER_VALUE(43, 1)));
    conditions.AppendItem(MakeCondition(GAME_COMBAT_PARAMETER_PlayerTriggerState, GAME_COMBAT_OPERATOR_Equal,
                                        GAME_COMBAT_PARAMETER_VALUE(45, UINT32(holding)),
                                        GAME_COMBAT_PARAMETER_VALUE(45, 0)));
    COUNTED_REF_TO_<GAME_COMBAT_PARAMETER_TABLE> table(new GAME_COMBAT_PARAMETER_TABLE);
    table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(true);
    table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(2);
    table->GetProperty(GAME_COMBAT_PARAMETER_PlayerTriggerState).SetText("HOLDING");
    // Taken once so that the steps pay no lookup; it refers into the table, which lives until the
    // function returns.
    PRIMITIVE_PROPERTY &time_in_state = table->GetProperty(GAME_COMBAT_PARAMETER_TimeInState);
    for (auto _ : state)
    {
        INT32 true_count = 0;
        for (INT32 step = 0; step < STEP_COUNT; ++step)
        {
            time_in_state.SetReal(GetTimeInState(step));
            // The four conditions hold in every step, so the list never stops early and each step
            // costs all four comparisons.
            true_count += conditions.AreAllTrue(*table) ? 1 : 0;
        }
        // Makes the count observable, so that the compiler cannot drop the loop.
        benchmark::DoNotOptimize(true_count);
    }
}

// Plain arrays indexed by parameter: each parameter's kind, and its value in the array of its kind.
struct PLAIN_ARRAYS
{
    // The kind tells which of the arrays below holds the parameter's value; a text lies in
    // Integers as its name index.
    UINT16 Kinds[GAME_COMBAT_PARAMETER_Count];
    REAL32 Reals[GAME_COMBAT_PARAMETER_Count];
    UINT8 Booleans[GAME_COMBAT_PARAMETER_Count];
    INT32 Integers[GAME_COMBAT_PARAMETER_Count];

    bool IsOfKind(INT32 parameter, UINT16 kind) const { return Kinds[parameter] == kind; }
};

// The same four comparisons on plain arrays, doing the table's work: the step writes the time's
// kind with its value, and each comparison reads its parameter's kind before its value.
void RunPlainComparisons(benchmark::State &state)
{
    PLAIN_ARRAYS arrays = {};
    const INT32 holding = PRIMITIVE_NAME("HOLDING").GetIndex();
    arrays.Kinds[GAME_COMBAT_PARAMETER_PlayerOneLeg] = PRIMITIVE_PROPERTY_TYPE_INDEX_Bool;
    arrays.Booleans[GAME_COMBAT_PARAMETER_PlayerOneLeg] = 1;
    arrays.Kinds[GAME_COMBAT_PARAMETER_MiniGameWinnerIndex] = PRIMITIVE_PROPERTY_TYPE_INDEX_Int;
    arrays.Integers[GAME_COMBAT_PARAMETER_MiniGameWinnerIndex] = 2;
    arrays.Kinds[GAME_COMBAT_PARAMETER_PlayerTriggerState] = PRIMITIVE_PROPERTY_TYPE_INDEX_Text;
    arrays.Integers[GAME_COMBAT_PARAMETER_PlayerTriggerState] = holding;
    for (auto _ : state)
    {
        INT32 true_count = 0;
        for (INT32 step = 0; step < STEP_COUNT; ++step)
        {
            arrays.Kinds[GAME_COMBAT_PARAMETER_TimeInState] = PRIMITIVE_PROPERTY_TYPE_INDEX_Real;
            arrays.Reals[GAME_COMBAT_PARAMETER_TimeInState] = GetTimeInState(step);
            // Makes the compiler take the arrays as changed in every step. Without it, the three
            // comparisons whose values never change could move out of the loop.
            benchmark::DoNotOptimize(arrays);
            // Loaded ahead of its kind check, which stays in range because every array has a slot
            // for every parameter. The bounds 0 and 2 below are 1 - 1 and 1 + 1.
            const INT32 winner = arrays.Integers[GAME_COMBAT_PARAMETER_MiniGameWinnerIndex];
            const bool it_holds =
                arrays.IsOfKind(GAME_COMBAT_PARAMETER_TimeInState, PRIMITIVE_PROPERTY_TYPE_INDEX_Real) &&
                arrays.Reals[GAME_COMBAT_PARAMETER_TimeInState] >= 0.5f &&
                arrays.IsOfKind(GAME_COMBAT_PARAMETER_PlayerOneLeg, PRIMITIVE_PROPERTY_TYPE_INDEX_Bool) &&
                arrays.Booleans[GAME_COMBAT_PARAMETER_PlayerOneLeg] == 1 &&
                arrays.IsOfKind(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex,
                                PRIMITIVE_PROPERTY_TYPE_INDEX_Int) &&
                winner >= 0 && winner <= 2 &&
                arrays.IsOfKind(GAME_COMBAT_PARAMETER_PlayerTriggerState,
                                PRIMITIVE_PROPERTY_TYPE_INDEX_Text) &&
                arrays.Integers[GAME_COMBAT_PARAMETER_PlayerTriggerState] == holding;
            true_count += it_holds ? 1 : 0;
        }
        benchmark::DoNotOptimize(true_count);
    }
}
} // namespace

BENCH_COMPARISON(CombatConditions, "combat conditions: 4 x 1 M steps", "plain arrays", 3.0,
                 RunEngineConditions, RunPlainComparisons);
