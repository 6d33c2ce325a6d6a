#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A path through the pair-state graph: up to nine transitions in sequence order (a missing
// transition is an empty link), a weight and a dynamic weight, both -1.0 when unset.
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
    // Drops the last transition; an empty path stays empty.
    void RemoveLastTransition();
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
    // state of type 8 led by another fighter than the searched state's leader; one that leads
    // into the answerer's own attempt (type 7) is followed by that attempt's first finish. Stops
    // with the error of AppendTransition pending when the path is full.
    void AppendCounterAnswers(INT32 player_index);
    // Raises the zone length of every transition below the minimum to the minimum; from the
    // second transition on it is then lowered one step at a time while it is above 0 and the
    // window does not fit after the previous transition's motion.
    void RaiseZoneLengths(INT32 minimum_zone_length);
    // Tells whether both paths hold transitions and start with the same one.
    bool StartsLike(const GAME_JUDOKA_PAIR_STATE_PATH &other) const;
    // Sets or clears the information bit on every transition.
    void SetBitOnTransitions(INT32 bit, bool it_is_set);
    // Sets the cue level of every transition: the level, 3 for dodges.
    void SetDifficultyLevel(INT32 difficulty_level);
    // Sets the technique of every target state: the index, 41 (the dodge) for dodges.
    void SetTargetTechniqueIndex(INT32 technique_index);
    // Returns the cue text: for each transition taken (with technique_part_only, those whose
    // target has type 4 or 5) the glyph of the sum of player one's sequence-character codes, when
    // not 0, followed by "+" for the stick turns (11 to 14) or two blanks.
    FOREIGN_TEXT GetCueText(bool technique_part_only) const;
    // Returns player one's sequence letters of every transition, one blank between transitions:
    // the command the path asks of him, which AppendButtonCommand turns into glyphs.
    PRIMITIVE_TEXT GetCommandLetters() const;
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
