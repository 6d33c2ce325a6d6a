#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A state of the pair-state graph: its name, its kind, the fighter who leads it, its mirrored
// state and its outgoing transitions in declaration order. The graph's full state grows from
// this one; the technique table reads these fields.
class GAME_JUDOKA_PAIR_STATE : public META_OBJECT
{
public:
    // An empty name, type 0, no leader (-1), no mirror, no transitions.
    GAME_JUDOKA_PAIR_STATE();
    // Releases the transitions.
    ~GAME_JUDOKA_PAIR_STATE() override;

    // Returns the name, unique in the chart.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    // Sets the name.
    void SetName(const PRIMITIVE_NAME &name) { Name = name; }
    // Returns the kind of state (0 to 11; 8 and 9 are technique states).
    INT32 GetStateType() const { return StateType; }
    // Sets the kind of state.
    void SetStateType(INT32 state_type) { StateType = state_type; }
    // Returns the fighter who leads the state: 0, 1, or -1 for neither or both.
    INT32 GetLeadingJudokaIndex() const { return LeadingJudokaIndex; }
    // Sets the fighter who leads the state.
    void SetLeadingJudokaIndex(INT32 judoka_index) { LeadingJudokaIndex = judoka_index; }
    // Returns the state with the fighters' roles exchanged, null when unset or gone.
    GAME_JUDOKA_PAIR_STATE *GetSymetricState() const { return SymetricState.Get(); }
    // Links the state with the fighters' roles exchanged.
    void SetSymetricState(GAME_JUDOKA_PAIR_STATE *state) { SymetricState = state; }

    // Returns the number of outgoing transitions.
    INT32 GetTransitionCount() const { return StateTransitionTable.GetItemCount(); }
    // Returns the outgoing transition of the index; the index is not checked.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *GetTransition(INT32 index) const
    {
        return StateTransitionTable[index].Get();
    }
    // Appends a new transition to the state and returns it.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &AddTransition(GAME_JUDOKA_PAIR_STATE *target_state);
    // Returns the first transition whose target has the name, null when none has.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *FindTransitionToStateNamed(const PRIMITIVE_NAME &name) const;

    META_DECLARE_CLASS()

private:
    PRIMITIVE_NAME Name;
    INT32 StateType;
    INT32 LeadingJudokaIndex;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE> SymetricState;
    PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION>> StateTransitionTable;
};
