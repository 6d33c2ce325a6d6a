#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state.h"

// The pair-state chart: the states of the pair-state graph in their table order and the pair's
// current state. The chart that reads the graph files and moves the pair through it grows from
// this one; the technique table's paths look its states up by name, the combat observer reads
// the current state's type.
class GAME_JUDOKA_PAIR_STATE_CHART : public META_OBJECT
{
public:
    // No states, no current state.
    GAME_JUDOKA_PAIR_STATE_CHART();
    // Releases the states.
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

    META_DECLARE_CLASS()

private:
    PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE>> StateTable;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE> CurrentState;
};
