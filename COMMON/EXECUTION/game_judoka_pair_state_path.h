#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A path through the pair-state graph: up to nine transitions in sequence order (a missing
// transition is an empty link), a weight and a dynamic weight, both -1.0 when unset. The
// technique table builds its training paths with these operations; the path's cue texts,
// dumps and the graph's own uses grow from this one.
class GAME_JUDOKA_PAIR_STATE_PATH : public META_OBJECT
{
public:
    // The most transitions a path holds.
    static constexpr INT32 MAXIMUM_TRANSITION_COUNT = 9;

    // No transitions, both weights -1.0.
    GAME_JUDOKA_PAIR_STATE_PATH();
    // A copy of the other path's links, count and weights.
    GAME_JUDOKA_PAIR_STATE_PATH(const GAME_JUDOKA_PAIR_STATE_PATH &other);
    // Copies the other path's links, count and weights.
    GAME_JUDOKA_PAIR_STATE_PATH &operator=(const GAME_JUDOKA_PAIR_STATE_PATH &other);
    // Drops the links.
    ~GAME_JUDOKA_PAIR_STATE_PATH() override;

    // Empties the path: count 0, both weights -1.0.
    void Clear();
    // Appends the transition (null appends an empty link). A full path raises "a path holds at
    // most 9 transitions" and stays as it was; answers whether the transition was appended.
    bool AppendTransition(GAME_JUDOKA_PAIR_STATE_TRANSITION *transition);
    // Returns the number of transitions.
    INT32 GetTransitionCount() const { return TransitionCount; }
    // Returns the transition of the index, null for an empty link; the index is not checked.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *GetTransition(INT32 index) const
    {
        return TransitionTable[index].Get();
    }
    // Tells whether the path holds more than 6 transitions.
    bool IsFull() const { return TransitionCount > 6; }
    // Returns the weight.
    REAL32 GetWeight() const { return Weight; }
    // Sets the weight.
    void SetWeight(REAL32 weight) { Weight = weight; }
    // Returns the dynamic weight.
    REAL32 GetDynamicWeight() const { return DynamicWeight; }
    // Sets the dynamic weight.
    void SetDynamicWeight(REAL32 dynamic_weight) { DynamicWeight = dynamic_weight; }

    // Builds the path from a line of blank-separated words: the words after the first name
    // pair states, up to the first empty word; each pair of consecutive names adds the chart's
    // transition from the first state to the second, or an empty link when the chart lacks the
    // state or the transition. Too many names leave the path full with the error of
    // AppendTransition pending.
    void SetFromStateNames(const PRIMITIVE_TEXT &line);
    // Appends, for each transition the path holds now, the first transition of its target
    // whose own target is not led by the player and that is a dodge or leads to a technique
    // state of type 8 led by another fighter than the searched state's leader. Stops with the
    // error of AppendTransition pending when the path is full.
    void AppendCounterAnswers(INT32 player_index);
    // Raises the zone length of every transition below the minimum to the minimum.
    void RaiseZoneLengths(INT32 minimum_zone_length);
    // Builds into the out path the other fighter's copy of this path, which starts at the
    // state "HOLDING": from the mirror of "HOLDING", each step takes the first transition
    // whose target is named as the mirror of this step's target (an empty link when none is).
    void SetMirroredHoldingPath(GAME_JUDOKA_PAIR_STATE_PATH &out_path) const;

    META_DECLARE_CLASS()

private:
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION> TransitionTable[MAXIMUM_TRANSITION_COUNT];
    INT32 TransitionCount;
    REAL32 Weight;
    REAL32 DynamicWeight;
};
