#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/GENERATED/game_judoka_pair_state_ref_array.h"

class GAME_JUDOKA_CONFIGURATION;

// The pair-state chart: the states of the pair-state graph in their table order, the pair's
// current state, the fighters' advantages and the count of technique-value propagations.
class GAME_JUDOKA_PAIR_STATE_CHART : public META_OBJECT
{
public:
    // The number of passes of one technique-value propagation.
    static constexpr INT32 CONVERGENCE_PASS_COUNT = 15;

    // No states, no current state, no propagation yet.
    GAME_JUDOKA_PAIR_STATE_CHART();
    // Drops the links, then releases the states.
    ~GAME_JUDOKA_PAIR_STATE_CHART() override;

    // Returns the singleton, creating it on first use.
    static GAME_JUDOKA_PAIR_STATE_CHART &GetInstance();
    // Releases the singleton; the next GetInstance makes a new one.
    static void RemoveInstance();

    // Appends the state to the table.
    void AddState(GAME_JUDOKA_PAIR_STATE *state);
    // Returns the number of states.
    INT32 GetStateCount() const { return StateTable.GetItemCount(); }
    // Returns the state of the index; the index is not checked.
    GAME_JUDOKA_PAIR_STATE *GetState(INT32 index) const { return StateTable[index].Get(); }
    // Returns the first state of the name, null when none has it.
    GAME_JUDOKA_PAIR_STATE *FindState(const PRIMITIVE_NAME &name) const;

    // Returns the pair's current state, null when unset or gone.
    GAME_JUDOKA_PAIR_STATE *GetCurrentState() const { return CurrentState.Get(); }
    // Links the pair's current state.
    void SetCurrentState(GAME_JUDOKA_PAIR_STATE *state) { CurrentState = state; }
    // Tells whether a transition may interrupt the current state: false in types 5, 7 and 8.
    bool IsInterruptible() const;
    // Returns the advantage of the fighter (0 or 1).
    REAL32 GetAdvantage(INT32 judoka_index) const { return Advantage[judoka_index]; }
    // Sets the advantage of the fighter (0 or 1).
    void SetAdvantage(INT32 judoka_index, REAL32 advantage) { Advantage[judoka_index] = advantage; }
    // Returns the stamina of the fighter; 0 until the chart knows the fighting pair.
    REAL32 GetStamina(INT32 judoka_index) const;
    // Returns the running combat's score of the player; 0 until the chart knows the combat.
    REAL32 GetScore(INT32 judoka_index) const;
    // Returns the computer opponents' strength counted from 1; 0 until a game mode runs.
    REAL32 GetAIStrength() const;
    // Returns the running combat's remaining bout time; 0 until the chart knows the combat.
    REAL32 GetRemainingTime() const;

    // Returns the number of completed technique-value propagations.
    INT32 GetPropagationCount() const { return PropagationCount; }
    // Propagates the technique values of the two judokas (player one's first) through the
    // graph: the dodge's resist values from the characteristics, one recursive aggregation
    // from every state not of type 0, 4 or 5, then 15 passes on one stamp; then one more
    // propagation is counted.
    void Converge(GAME_JUDOKA_CONFIGURATION *const judoka_table[2]);
    // Flags the transitions on counter chains, starting from "HOLDING" with free states marked.
    void MarkCounterChains();

    META_DECLARE_CLASS()

private:
    // One pass of the propagation over every state.
    void RunConvergencePass(INT32 stamp);

    INT32 PropagationCount;
    GAME_JUDOKA_PAIR_STATE_REF_ARRAY StateTable;
    GAME_JUDOKA_PAIR_STATE_LINK CurrentState;
    REAL32 Advantage[2];
};
