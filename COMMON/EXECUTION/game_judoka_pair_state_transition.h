#pragma once

#include "COMMON/EXECUTION/game_combat_player_action.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition_properties.h"
#include "COMMON/GENERATED/game_judoka_pair_state_link.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_condition_array.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"

class GAME_COMBAT_PARAMETER_TABLE;
class GAME_JUDOKA_PAIR_STATE;
class GAME_JUDOKA_PAIR_STATE_CHART;
class GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR;
class PARSED_NODE;
class META_LUA_BINDING;

// The information bits of a transition.
enum GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT : INT32
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsCounter = 11,
    GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsDodge = 12,
    GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining = 14,
    GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue = 15,
    GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed = 16,
    GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsPlayerOneCondition = 17,
    GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsPlayerTwoCondition = 18,
    GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_Count = 19
};

// An edge of the pair-state graph, held by value in its source state's table: its condition
// clauses, the state it leads to, its motion, its information bits, its timing window and cue
// level, each player's action and the technique values it leads to.
class GAME_JUDOKA_PAIR_STATE_TRANSITION : public META_OBJECT
{
public:
    // Bit 12 of the information bits: the transition is a dodge.
    static constexpr INT32 IT_IS_DODGE_BIT = GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsDodge;

    // Empty tables and texts, zero duration, cue level -1, zone 0, no bits, AI timing quality 0,
    // never propagated, empty properties; reads the rolling-cue thresholds while the easy one is 0.
    GAME_JUDOKA_PAIR_STATE_TRANSITION();
    // Copies all but the AI timing quality and the on-technique-path flag, which start at 0.
    GAME_JUDOKA_PAIR_STATE_TRANSITION(const GAME_JUDOKA_PAIR_STATE_TRANSITION &other);
    // Copies all but the AI timing quality and the on-technique-path flag, which stay.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &operator=(const GAME_JUDOKA_PAIR_STATE_TRANSITION &other);
    // Drops the target link and the clauses.
    ~GAME_JUDOKA_PAIR_STATE_TRANSITION() override;

    // Returns the state the transition leads to, null when it is gone or unset.
    GAME_JUDOKA_PAIR_STATE *GetTargetState() const;
    // Links the state the transition leads to.
    void SetTargetState(GAME_JUDOKA_PAIR_STATE *state);
    // Returns the information bits.
    INT32 GetInformationBitField() const { return InformationBitField; }
    // Sets the information bits.
    void SetInformationBitField(INT32 bit_field) { InformationBitField = bit_field; }
    // Tells whether the information bit is set.
    bool HasBit(INT32 bit) const { return bit >= 0 && bit < 32 && (InformationBitField & (1 << bit)) != 0; }
    // Sets or clears the information bit.
    void SetBit(INT32 bit, bool it_is_set);
    // The named bits.
    bool ItIsDodge() const { return HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsDodge); }
    bool ItIsTraining() const { return HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining); }
    bool ItDisplayVisualCue() const
    {
        return HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue);
    }
    bool ItIsAllowed() const { return HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsAllowed); }
    bool ItIsPlayerOneCondition() const
    {
        return HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsPlayerOneCondition);
    }
    bool ItIsPlayerTwoCondition() const
    {
        return HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsPlayerTwoCondition);
    }
    // Returns the length class of the timing window (a GAME_TRANSITION_ZONE_LENGTH).
    INT32 GetZoneLength() const { return ZoneLength; }
    // Sets the length class of the timing window.
    void SetZoneLength(INT32 zone_length) { ZoneLength = zone_length; }

    // Tells whether the transition may fire: it is allowed and one clause holds. A transition
    // without clauses never fires.
    bool IsEnabled(const GAME_COMBAT_PARAMETER_TABLE &table) const;
    // The same, testing in each clause only the player's own input conditions.
    bool IsEnabledForPlayerInput(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index) const;
    // Returns where the time lies in the window of the zone before the end: -1 before the
    // window (end - zone - 0.1 s), else 1 - (end - time - 0.1) / zone clamped to 0..1; with a
    // zone of 0 seconds, 1 once the window is reached.
    REAL32 GetTimingRatio(REAL32 time, REAL32 end) const;
    // Stores -100 and 1000 as they are, else the quality by the cue level: 0.15x + 0.5 at
    // level 0, 0.9x at 1, x squared at 2 and 3; any other level changes nothing.
    void SetAIQualityTiming(REAL32 quality);
    // Multiplies the AI timing quality by 0.01 when the target is led by the player and is not
    // of type 6, or the transition is a dodge.
    void ScaleAIQualityTiming(INT32 player_index);
    // Sets the cue level: 3 for a dodge, else the band of PerformResist[1].
    void UpdateDifficultyLevel();
    // Returns the band of a ratio by the rolling-cue thresholds: below easy 0, below medium 1,
    // else 2.
    static INT32 GetDifficultyBand(REAL32 ratio);
    // Tells whether the player may take it: it is allowed and its target is not led by the
    // other player.
    bool IsAllowedForPlayer(INT32 player_index) const;
    // Tells whether the window fits after a motion of the duration: zone 0, or the duration
    // exceeds the zone's by more than 0.3 s.
    bool DoesZoneFitAfter(REAL32 duration) const;
    // Appends one cue letter per input condition ("=" against a value whose low byte is 1) to
    // each player's text: the owner's letter, "N" for the other player.
    void AppendCueLetters(PRIMITIVE_TEXT &player_one_text, PRIMITIVE_TEXT &player_two_text) const;
    // Clears the training bit and the on-technique-path flag, resets the properties, the AI
    // timing quality and the cue level (-1); PlayerAction is kept.
    void ResetPerBoutValues();
    // Returns the technique bonus of the player for the properties' technique; 0 without one.
    REAL32 GetTechniqueBonus(INT32 player_index) const;

    // Fills the transition from its "become" declaration: the target (made in the chart when
    // it is not known yet), one clause per "if", the first motion, the named bits; then the
    // players' actions.
    void ReadTransition(const PARSED_NODE &node, const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar,
                        GAME_JUDOKA_PAIR_STATE_CHART &chart);
    // Sets PlayerAction from the first "=" condition of a player's input parameter against a
    // value whose low byte is 1; (0, 0) without one.
    void ComputePlayerAction();

    // Pushes the transition's script object.
    void PushToLua(lua_State *state) override;
    // Returns the binding of the script class "GAME_JUDOKA_PAIR_STATE_TRANSITION".
    static const META_LUA_BINDING &GetLuaBinding();

    GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION_ARRAY StateTransitionConditionTable;
    GAME_JUDOKA_PAIR_STATE_LINK TargetState;
    PRIMITIVE_TEXT MotionName;
    PRIMITIVE_TEXT TransitionName;
    INT32 InformationBitField;
    PRIMITIVE_TIME Duration;
    INT32 DifficultyLevel;
    INT32 ZoneLength;
    PRIMITIVE_VECTOR_OF_<GAME_COMBAT_PLAYER_ACTION, 2> PlayerAction;
    REAL32 AIQualityTiming;
    INT32 PropagationStamp;
    GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES Properties;
    bool ItIsOnTechniquePath;

    // The rolling-cue thresholds, read from the rules configuration.
    static REAL32 EasyPerformResistThreshold;
    static REAL32 MediumPerformResistThreshold;
    static REAL32 HardPerformResistThreshold;

    META_DECLARE_CLASS()
    // Adds the nine attributes in order, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Copies every field but the AI timing quality and the on-technique-path flag.
    void CopyFrom(const GAME_JUDOKA_PAIR_STATE_TRANSITION &other);
};
