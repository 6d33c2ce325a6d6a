#pragma once

#include "COMMON/GENERATED/game_judoka_pair_state_link.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_array.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_link_array.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"

class GAME_COMBAT_PARAMETER_TABLE;
class GAME_JUDOKA_CONFIGURATION;
class GAME_JUDOKA_PAIR_STATE_CHART;
class GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR;
class PARSED_NODE;
class GAME_JUDOKA_PAIR_STATE_PATH;
class GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER;

// A combined state of both fighters in the pair-state graph: its name, the fighter who leads
// it, its kind, its outgoing transitions in declaration order, 19 filtered tables of links to
// them (one per information bit), its mirrored state and the scripts' two flags.
class GAME_JUDOKA_PAIR_STATE : public META_OBJECT
{
public:
    // The number of filtered tables, one per information bit.
    static constexpr INT32 FILTERED_TABLE_COUNT = 19;
    // The deepest step of the counter-chain marking.
    static constexpr INT32 MAXIMUM_COUNTER_CHAIN_DEPTH = 7;
    // The most transitions a technique-path walk appends.
    static constexpr INT32 MAXIMUM_TECHNIQUE_PATH_LENGTH = 7;

    // An empty name, type 0, no technique, no leader, no tables, no mirror, flags false.
    GAME_JUDOKA_PAIR_STATE();
    // Drops the filtered links before the transitions go.
    ~GAME_JUDOKA_PAIR_STATE() override;

    // Returns the name.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    // Sets the name, and from it ItIsPlayerOne ("P_ONE" in it) and the leader: 0 for "P_ONE"
    // alone, 1 for "P_TWO" alone, -1 for both or neither.
    void SetName(const PRIMITIVE_NAME &name);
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
    // Tells whether the state is the holding state "HOLDING".
    bool IsHolding() const;
    // Tells whether the state is a technique state (type 8 or 9).
    bool IsTechniqueState() const;

    // Returns the number of outgoing transitions.
    INT32 GetTransitionCount() const { return StateTransitionTable.GetItemCount(); }
    // Returns the outgoing transition of the index; the index is not checked.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *GetTransition(INT32 index) { return &StateTransitionTable[index]; }
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *GetTransition(INT32 index) const
    {
        return &StateTransitionTable[index];
    }
    // Appends a new transition to the state and returns it; it moves when later ones are added.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &AddTransition(GAME_JUDOKA_PAIR_STATE *target_state);
    // Returns the first transition whose target has the name, null when none has.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *FindTransitionToStateNamed(const PRIMITIVE_NAME &name) const;
    // Returns the filtered table of the bit (0 to 18); the bit is not checked.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &GetFilteredTable(INT32 bit)
    {
        return FilteredStateTransitionTableTable[bit];
    }

    // Finds the first enabled transition in table order; in a state of type 5 or 7 only one
    // whose timing ratio at the table's MotionTime and MotionDuration is at least 0. On success
    // links its target and itself and answers true; otherwise changes nothing.
    bool FindTransition(const GAME_COMBAT_PARAMETER_TABLE &table, GAME_JUDOKA_PAIR_STATE_LINK &target_state,
                        GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &transition) const;
    // Appends a link to the transition to the filtered table of each of its bits.
    void AddToFilteredTables(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition);
    // Empties the filtered tables and fills them again from the transitions, in table order.
    void FillFilteredTables();
    // Sets or clears the bit on every transition.
    void SetBitOnTransitions(INT32 bit, bool it_is_set);
    // Sets PerformResist of the player to numerator / denominator on every transition.
    void SetPerformResist(INT32 player_index, REAL32 numerator, REAL32 denominator);
    // Gives every dodge transition the dodge zone length.
    void SetDodgeZoneLengths();
    // Resets the per-bout values of every transition.
    void ResetPerBoutValues();
    // Returns the first transition answering the player's attack: its target is not led by the
    // player, and it is a dodge or leads to a throw state, or to another attempt (type 7) that
    // has its own finish, led by another fighter than this state's leader; null when none does.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *FindCounterAnswer(INT32 player_index);
    // Returns the first transition to a throw state (type 8) that this state's leader leads,
    // null when none does or the state has no leader.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *FindOwnFinish() const;
    // Appends to the path the first dodge transition that shows its cue; answers whether one was.
    bool AppendVisibleDodge(GAME_JUDOKA_PAIR_STATE_PATH &path);
    // Flags the transitions on a counter chain from here: a technique state does nothing, a
    // free state (type 0) only with the flag set. A transition is flagged when its target is
    // another state of a type not lower than this one's and not 6, and it shows its cue and is
    // allowed; the targets of flagged transitions are marked in turn while the depth is at most 7.
    void MarkCounterChain(bool it_is_free_state_marked, INT32 depth);

    // One technique-value propagation step on the transition, whose target is this state.
    void UpdateTransitionFromTarget(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition, INT32 stamp);
    // Fills the record with the best technique values reachable from here, recursing once per
    // stamp into each transition's target; answers the technique left in the record.
    INT32 AggregateValues(GAME_JUDOKA_CONFIGURATION *const judoka_table[2], INT32 stamp,
                          GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &properties);
    // Records in the containers (one per leading fighter) every technique path of at most 7
    // on-technique-path transitions from here that keeps one leader and ends at a technique
    // state (and, when asked, at a marked state).
    void EnumerateTechniquePaths(GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER *const container_table[2],
                                 GAME_JUDOKA_PAIR_STATE_PATH &path, bool it_is_first_step,
                                 bool it_records_intermediate_ends);

    // Fills the state from one of its declarations: its type ("0" to "11" exactly), a new
    // transition per "become", the counter and computer-opponent flags ("yes" sets them);
    // then the name's player flag and leader and, for types 8 and 9, the named technique.
    // Answers whether the declaration gave a type.
    bool ReadState(const PARSED_NODE &node, const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar,
                   GAME_JUDOKA_PAIR_STATE_CHART &chart);
    // Sets bits 17 and 18 of each transition from its target's leader (0: 17, 1: 18, none:
    // both) and fills the filtered tables again.
    void UpdatePlayerConditionBits();
    // Names each transition: the state's name, "_TO_" and the target's name.
    void SetTransitionNames();
    // The entry effect: the TriggerState parameters empty, input allowed, no attempted
    // technique; type 3 raises the chart's score flag, type 9 its mini-game request.
    void OnEnter(GAME_JUDOKA_PAIR_STATE_CHART &chart, GAME_COMBAT_PARAMETER_TABLE &table) const;
    // The exit effect: a technique state becomes the last one; leaving any type but 8, 9 and 11
    // clears the chart's score flag and mini-game request.
    void OnExit(GAME_JUDOKA_PAIR_STATE_CHART &chart);

    // Pushes the state's script object.
    void PushToLua(lua_State *state) override;
    // Returns the binding of the script class "GAME_JUDOKA_PAIR_STATE". Its
    // "GetFilteredTransitions"(k, n) answers a plain table of the live transitions of filtered
    // table k in table order, with the array "PerformResist" of their values for player n, and
    // their count: one table per filtered table, brought up to date at each call, made again once
    // no script holds it.
    static const META_LUA_BINDING &GetLuaBinding();

    PRIMITIVE_NAME Name;
    bool ItIsPlayerOne;
    INT32 TechniqueIndex;
    INT32 LeadingJudokaIndex;
    INT32 StateType;
    GAME_JUDOKA_PAIR_STATE_TRANSITION_ARRAY StateTransitionTable;
    PRIMITIVE_VECTOR_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY, FILTERED_TABLE_COUNT>
        FilteredStateTransitionTableTable;
    GAME_JUDOKA_PAIR_STATE_LINK SymetricState;
    bool HasCounter;
    bool IAForbidden;
    UINT8 ItIsMarked;

    META_DECLARE_CLASS()
    // Adds the ten attributes in order, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
