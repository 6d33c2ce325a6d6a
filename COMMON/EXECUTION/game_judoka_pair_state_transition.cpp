/*
 * Implements an edge of the pair-state graph: it is parsed from a chart declaration, tested
 * against a combat parameter table, rated for cue difficulty and AI timing, and offered to Lua
 * scripts. ReadTransition fills the clauses, target, motion and bits, then derives the player
 * action from the clauses. The clauses later decide whether the edge may fire and which cue
 * letters it shows. The cue level must be set before an ordinary AI timing quality is stored,
 * because the level selects the formula. The difficulty thresholds are static, shared by all
 * transitions and loaded when one is default-constructed.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_grammar.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_rolling_cue_difficulty_level.h"
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_transition_zone_length.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"

#include <lua.hpp>

// Zero doubles as the "not read yet" mark for the easy threshold, so these start at 0 and
// ReadCueThresholds fills them.
REAL32 GAME_JUDOKA_PAIR_STATE_TRANSITION::EasyPerformResistThreshold = 0.0f;
REAL32 GAME_JUDOKA_PAIR_STATE_TRANSITION::MediumPerformResistThreshold = 0.0f;
REAL32 GAME_JUDOKA_PAIR_STATE_TRANSITION::HardPerformResistThreshold = 0.0f;

namespace
{
// One string serves the push, the lookup, the argument error and the binding. PushToLua and
// GetLuaTransition have to use the same name for the direct cast to be chosen.
const char CLASS_NAME[] = "GAME_JUDOKA_PAIR_STATE_TRANSITION";

// The owner's cue letter of each input parameter from Leg to Right, for player one and two.
const char *const CUE_LETTER_TABLE[2] = {"CBAudrlUDLR", "CBAdulrUDLR"};

// Reads the rolling-cue thresholds while the easy one is 0 (an absent key reads 0).
void ReadCueThresholds()
{
    // Only the easy threshold is tested, and it stands for all three. Once it is non-zero, later
    // changes to the configuration are not picked up; while it stays 0, each default construction
    // reads the three values again.
    if (GAME_JUDOKA_PAIR_STATE_TRANSITION::EasyPerformResistThreshold != 0.0f)
        return;
    SCRIPT_PROPERTY_TABLE &configuration = GetGameInformationConfiguration();
    GAME_JUDOKA_PAIR_STATE_TRANSITION::EasyPerformResistThreshold =
        configuration.GetRealValue("RollingCue\\EasyPerformResistThreshold");
    GAME_JUDOKA_PAIR_STATE_TRANSITION::MediumPerformResistThreshold =
        configuration.GetRealValue("RollingCue\\MediumPerformResistThreshold");
    GAME_JUDOKA_PAIR_STATE_TRANSITION::HardPerformResistThreshold =
        configuration.GetRealValue("RollingCue\\HardPerformResistThreshold");
}

// Returns the transition of argument 1; anything else raises a Lua argument error.
GAME_JUDOKA_PAIR_STATE_TRANSITION &GetLuaTransition(lua_State *state)
{
    // An object pushed under this class name is cast directly. Otherwise the plain object of
    // argument 1 goes through dynamic_cast, which gives null for another type and for a null
    // pointer, so both cases end in the argument error.
    META_OBJECT *own = GetLuaObjectPushedAs(state, 1, CLASS_NAME);
    GAME_JUDOKA_PAIR_STATE_TRANSITION *transition =
        own != nullptr ? static_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION *>(own)
                       : dynamic_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION *>(GetLuaObject(state, 1));
    // luaL_argerror does not return, so the dereference below is reached only with a valid
    // pointer.
    if (transition == nullptr)
        luaL_argerror(state, 1, CLASS_NAME);
    return *transition;
}

// Returns the player index of argument 2, 0 or 1; anything else raises a Lua argument error.
INT32 GetLuaPlayerIndex(lua_State *state)
{
    // The conversion drops the fraction before the test, so 1.7 is taken as 1 and -0.5 as 0. The
    // test matters because callers use the result directly as an index into two-element arrays.
    const INT32 player_index = INT32(luaL_checknumber(state, 2));
    if (player_index != 0 && player_index != 1)
        luaL_argerror(state, 2, "player index 0 or 1");
    return player_index;
}

// "LogName"(): prints nothing.
int LogLuaName(lua_State *state)
{
    // The result is unused; the call is kept for its type check, so a wrong argument still raises
    // an error.
    GetLuaTransition(state);
    return 0;
}

// "IsDodge"(): the dodge bit.
int IsLuaDodge(lua_State *state)
{
    lua_pushboolean(state, GetLuaTransition(state).ItIsDodge());
    return 1;
}

// "IsInterruptible"(): false while the chart's current state has type 5, 7 or 8.
int IsLuaInterruptible(lua_State *state)
{
    // Only the argument check uses the transition. The answer comes from the chart instance, so at
    // a given moment it is the same for whichever transition the script asks.
    GetLuaTransition(state);
    lua_pushboolean(state, GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().IsInterruptible());
    return 1;
}

// "GetZoneSize"(): the zone length.
int GetLuaZoneSize(lua_State *state)
{
    lua_pushnumber(state, GetLuaTransition(state).ZoneLength);
    return 1;
}

// "GetCueLevel"(): the cue level.
int GetLuaCueLevel(lua_State *state)
{
    lua_pushnumber(state, GetLuaTransition(state).DifficultyLevel);
    return 1;
}

// "SetAIQualityTiming"(x).
int SetLuaAIQualityTiming(lua_State *state)
{
    // The script's number passes through the cue-level formula, so what is stored usually differs
    // from what was passed.
    GetLuaTransition(state).SetAIQualityTiming(REAL32(luaL_checknumber(state, 2)));
    return 0;
}

// "GetProperty"(k): information bit k.
int GetLuaProperty(lua_State *state)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = GetLuaTransition(state);
    // A bit number outside 0 to 31 answers false instead of raising an error, since HasBit checks
    // the range.
    lua_pushboolean(state, transition.HasBit(INT32(luaL_checknumber(state, 2))));
    return 1;
}

// "GetTechniqueBonus"(n).
int GetLuaTechniqueBonus(lua_State *state)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = GetLuaTransition(state);
    lua_pushnumber(state, transition.GetTechniqueBonus(GetLuaPlayerIndex(state)));
    return 1;
}

// "GetPerform"(n), "GetResist"(n), "GetPerformResist"(n).
int GetLuaPerform(lua_State *state)
{
    // The transition is fetched before the player index is read, so with two bad arguments the
    // error names argument 1. The two getters below follow the same order.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = GetLuaTransition(state);
    lua_pushnumber(state, transition.Properties.Perform[GetLuaPlayerIndex(state)]);
    return 1;
}
int GetLuaResist(lua_State *state)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = GetLuaTransition(state);
    lua_pushnumber(state, transition.Properties.Resist[GetLuaPlayerIndex(state)]);
    return 1;
}
int GetLuaPerformResist(lua_State *state)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = GetLuaTransition(state);
    lua_pushnumber(state, transition.Properties.PerformResist[GetLuaPlayerIndex(state)]);
    return 1;
}

// "GetTargetState"(): the state the transition leads to, nil when its link is empty or dead.
int GetLuaTargetState(lua_State *state)
{
    GAME_JUDOKA_PAIR_STATE *target = GetLuaTransition(state).GetTargetState();
    if (target != nullptr)
        target->PushToLua(state);
    else
        lua_pushnil(state);
    // Both branches push exactly one value, which is what the returned count promises to Lua.
    return 1;
}

// There is no closing empty row: GetLuaBinding works out the count from the array size, so a new
// method needs only its function and a row here.
const META_LUA_METHOD MethodArray[] = {{"LogName", LogLuaName},
                                       {"IsDodge", IsLuaDodge},
                                       {"IsInterruptible", IsLuaInterruptible},
                                       {"GetZoneSize", GetLuaZoneSize},
                                       {"GetCueLevel", GetLuaCueLevel},
                                       {"SetAIQualityTiming", SetLuaAIQualityTiming},
                                       {"GetProperty", GetLuaProperty},
                                       {"GetTechniqueBonus", GetLuaTechniqueBonus},
                                       {"GetPerform", GetLuaPerform},
                                       {"GetResist", GetLuaResist},
                                       {"GetPerformResist", GetLuaPerformResist},
                                       {"GetTargetState", GetLuaTargetState}};

// The variable exists for its initialiser, which registers the binding during static
// initialisation, before any script needs it. GetLuaBinding creates its binding on that first
// call.
[[maybe_unused]] const INT32 LuaBindingIndex =
    RegisterLuaBinding(GAME_JUDOKA_PAIR_STATE_TRANSITION::GetLuaBinding());
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_TRANSITION)

void GAME_JUDOKA_PAIR_STATE_TRANSITION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_TRANSITION", sizeof(GAME_JUDOKA_PAIR_STATE_TRANSITION),
                        META_OBJECT::GetStaticMetaType());
}

// Timing quality, propagation stamp, properties and the on-technique-path flag are left out, so
// they carry no persistent attribute. The cue level and zone length are INT32 fields described by
// enum types, so the sizes of the two must agree.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::RegisterMetaMembers(META_TYPE &type)
{
    typedef GAME_JUDOKA_PAIR_STATE_TRANSITION TRANSITION;
    type.AddAttribute("StateTransitionConditionTable",
                      META_FIELD_OFFSET(TRANSITION, StateTransitionConditionTable),
                      GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TargetState", META_FIELD_OFFSET(TRANSITION, TargetState),
                      GAME_JUDOKA_PAIR_STATE_LINK::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("MotionName", META_FIELD_OFFSET(TRANSITION, MotionName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TransitionName", META_FIELD_OFFSET(TRANSITION, TransitionName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("InformationBitField", META_FIELD_OFFSET(TRANSITION, InformationBitField),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Duration", META_FIELD_OFFSET(TRANSITION, Duration),
                      PRIMITIVE_TIME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("DifficultyLevel", META_FIELD_OFFSET(TRANSITION, DifficultyLevel),
                      GetStaticMetaTypeOf<GAME_ROLLING_CUE_DIFFICULTY_LEVEL>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ZoneLength", META_FIELD_OFFSET(TRANSITION, ZoneLength),
                      GetStaticMetaTypeOf<GAME_TRANSITION_ZONE_LENGTH>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PlayerAction", META_FIELD_OFFSET(TRANSITION, PlayerAction),
                      PRIMITIVE_VECTOR_OF_<GAME_COMBAT_PLAYER_ACTION, 2>::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}

GAME_JUDOKA_PAIR_STATE_TRANSITION::GAME_JUDOKA_PAIR_STATE_TRANSITION()
    : InformationBitField(0), DifficultyLevel(GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Unset), ZoneLength(0),
      AIQualityTiming(0.0f), PropagationStamp(-1), ItIsOnTechniquePath(false)
{
    // The rules configuration has to be readable by the time the first transition is
    // default-constructed. The copy constructor can skip this step, because its source already
    // exists.
    ReadCueThresholds();
}

// The initialisers matter for the two fields CopyFrom skips, which would otherwise hold
// indeterminate values; the other scalars set here are overwritten by the copy.
GAME_JUDOKA_PAIR_STATE_TRANSITION::GAME_JUDOKA_PAIR_STATE_TRANSITION(
    const GAME_JUDOKA_PAIR_STATE_TRANSITION &other)
    : META_OBJECT(other), InformationBitField(0), DifficultyLevel(GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Unset),
      ZoneLength(0), AIQualityTiming(0.0f), PropagationStamp(-1), ItIsOnTechniquePath(false)
{
    CopyFrom(other);
}

GAME_JUDOKA_PAIR_STATE_TRANSITION &
GAME_JUDOKA_PAIR_STATE_TRANSITION::operator=(const GAME_JUDOKA_PAIR_STATE_TRANSITION &other)
{
    // Self-assignment is skipped, so the clause table is not asked to copy from itself.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

GAME_JUDOKA_PAIR_STATE_TRANSITION::~GAME_JUDOKA_PAIR_STATE_TRANSITION() = default;

// Both the copy constructor and the assignment rely on this list, so a new field must be added
// here by hand or copies will silently lose it.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::CopyFrom(const GAME_JUDOKA_PAIR_STATE_TRANSITION &other)
{
    StateTransitionConditionTable.CopyFrom(other.StateTransitionConditionTable);
    TargetState = other.TargetState;
    MotionName = other.MotionName;
    TransitionName = other.TransitionName;
    Duration = other.Duration;
    ZoneLength = other.ZoneLength;
    Properties.Copy(other.Properties);
    PropagationStamp = other.PropagationStamp;
    DifficultyLevel = other.DifficultyLevel;
    InformationBitField = other.InformationBitField;
    PlayerAction = other.PlayerAction;
}

// The result can be null at any call, so callers here test it before reading the state.
GAME_JUDOKA_PAIR_STATE *GAME_JUDOKA_PAIR_STATE_TRANSITION::GetTargetState() const
{
    return TargetState.Get();
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION::SetTargetState(GAME_JUDOKA_PAIR_STATE *state)
{
    TargetState = state;
}

// Bits outside 0 to 31 are ignored, as shifting by them would be undefined. The unsigned 1 keeps
// the shift valid for bit 31 too. Bit 12, for example, gives the mask 0x1000; setting ORs it in
// and clearing ANDs with its complement, so the other bits stay.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::SetBit(INT32 bit, bool it_is_set)
{
    if (bit < 0 || bit >= 32)
        return;
    if (it_is_set)
        InformationBitField |= INT32(1u << bit);
    else
        InformationBitField &= ~INT32(1u << bit);
}

bool GAME_JUDOKA_PAIR_STATE_TRANSITION::IsEnabled(const GAME_COMBAT_PARAMETER_TABLE &table) const
{
    // The allowed bit is tested first, so a forbidden transition costs no clause evaluation.
    if (!ItIsAllowed())
        return false;
    // Clauses are alternatives: the first one that holds decides, and the later ones are not
    // evaluated.
    for (INT32 index = 0; index < StateTransitionConditionTable.GetItemCount(); ++index)
    {
        if (StateTransitionConditionTable[index].IsTrue(table))
            return true;
    }
    return false;
}

bool GAME_JUDOKA_PAIR_STATE_TRANSITION::IsEnabledForPlayerInput(const GAME_COMBAT_PARAMETER_TABLE &table,
                                                                INT32 player_index) const
{
    if (!ItIsAllowed())
        return false;
    for (INT32 index = 0; index < StateTransitionConditionTable.GetItemCount(); ++index)
    {
        // This call is the sole difference from IsEnabled.
        if (StateTransitionConditionTable[index].IsTrueForPlayerInput(table, player_index))
            return true;
    }
    return false;
}

// The window ends 0.1 s before the end and is one zone long. With end 2.0 and a zone of 0.5 s it
// opens at 1.4: time 1.3 gives -1, time 1.65 gives 1 - 0.25 / 0.5 = 0.5, and time 1.9 gives 1.
REAL32 GAME_JUDOKA_PAIR_STATE_TRANSITION::GetTimingRatio(REAL32 time, REAL32 end) const
{
    const REAL32 zone =
        GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance().GetDuration(ZoneLength).GetSecondCount();
    // -1 keeps "not open yet" apart from 0, which means the window has just opened.
    if (end - zone - 0.1f > time)
        return -1.0f;
    // A window of no length is reached all at once.
    if (zone <= 0.0f)
        return 1.0f;
    const REAL32 ratio = 1.0f - (end - time - 0.1f) / zone;
    // The clamp holds the ratio at 1 during the last 0.1 s and absorbs rounding at the opening
    // edge.
    return ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION::SetAIQualityTiming(REAL32 quality)
{
    // These two values bypass the formulas so that they can be recognised later. Both are exactly
    // representable as floats, so the equality test is reliable for the literal values.
    if (quality == -100.0f || quality == 1000.0f)
    {
        AIQualityTiming = quality;
        return;
    }
    // A quality of 0.8 becomes 0.62 at the easy level, 0.72 at medium and 0.64 at hard or dodge.
    // With the level unset the previous timing stays, so UpdateDifficultyLevel has to run first.
    switch (DifficultyLevel)
    {
    case GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Easy:
        AIQualityTiming = 0.15f * quality + 0.5f;
        break;
    case GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Medium:
        AIQualityTiming = 0.9f * quality;
        break;
    case GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Hard:
    case GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Dodge:
        AIQualityTiming = quality * quality;
        break;
    default:
        break;
    }
}

// It works on the stored timing, so it belongs after SetAIQualityTiming, which would overwrite the
// scaling. Each call multiplies again: 0.64 becomes 0.0064, and a second call would give 0.000064.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::ScaleAIQualityTiming(INT32 player_index)
{
    const GAME_JUDOKA_PAIR_STATE *target_state = GetTargetState();
    // The null test comes first so that a transition without a target is treated as not led by the
    // player; it can still be scaled as a dodge.
    const bool it_is_led_by_player =
        target_state != nullptr && target_state->LeadingJudokaIndex == player_index &&
        target_state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_NeverMarked;
    if (it_is_led_by_player || ItIsDodge())
        AIQualityTiming *= 0.01f;
}

// The comparisons are strict, so a ratio equal to a threshold falls in the harder band. With
// thresholds of 0.4 and 0.7, 0.39 is easy, 0.4 is medium and 0.7 is hard. The hard threshold is
// not consulted: whatever reaches the medium one is hard.
INT32 GAME_JUDOKA_PAIR_STATE_TRANSITION::GetDifficultyBand(REAL32 ratio)
{
    if (ratio < EasyPerformResistThreshold)
        return GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Easy;
    if (ratio < MediumPerformResistThreshold)
        return GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Medium;
    return GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Hard;
}

// The properties must be filled before this call, since the band comes from them. The dodge bit
// takes precedence over the ratio.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::UpdateDifficultyLevel()
{
    // The band of player one's ratio is computed and then replaced by player two's.
    DifficultyLevel = ItIsDodge() ? INT32(GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Dodge)
                                  : GetDifficultyBand(Properties.PerformResist[1]);
}

bool GAME_JUDOKA_PAIR_STATE_TRANSITION::IsAllowedForPlayer(INT32 player_index) const
{
    const GAME_JUDOKA_PAIR_STATE *target_state = GetTargetState();
    // 1 - player_index is the opponent: 1 for player 0 and 0 for player 1. A missing target, or a
    // leading index that is neither 0 nor 1, leaves the transition open to both.
    return ItIsAllowed() && (target_state == nullptr || target_state->LeadingJudokaIndex != 1 - player_index);
}

bool GAME_JUDOKA_PAIR_STATE_TRANSITION::DoesZoneFitAfter(REAL32 duration) const
{
    // Without this exit, a motion of 0.3 s or less would be refused even though there is no window
    // to fit.
    if (ZoneLength == GAME_TRANSITION_ZONE_LENGTH_None)
        return true;
    // A 1.0 s motion leaves 0.4 s beside a 0.6 s zone and fits; beside a 0.8 s zone it leaves 0.2
    // s and does not.
    return duration - GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance()
                          .GetDuration(ZoneLength)
                          .GetSecondCount() >
           0.3f;
}

// Both texts grow by one character at a time and stay aligned, so the same position in each refers
// to the same condition. Existing text is kept.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::AppendCueLetters(PRIMITIVE_TEXT &player_one_text,
                                                         PRIMITIVE_TEXT &player_two_text) const
{
    for (INT32 clause_index = 0; clause_index < StateTransitionConditionTable.GetItemCount(); ++clause_index)
    {
        const GAME_COMBAT_PARAMETER_CONDITION_ARRAY &condition_array =
            StateTransitionConditionTable[clause_index].ParameterConditionTable;
        for (INT32 index = 0; index < condition_array.GetItemCount(); ++index)
        {
            const GAME_COMBAT_PARAMETER_CONDITION &condition = condition_array[index];
            const INT32 parameter_index = condition.FirstComputation.FirstParameterValue.GetParameterIndex();
            // Only the low byte of the literal is compared, so 0x101 counts as 1 as well.
            // Conditions with another operator or value yield no letter.
            if (condition.ConditionOperatorIndex != GAME_COMBAT_OPERATOR_Equal ||
                (condition.SecondComputation.FirstParameterValue.GetLiteral() & 0xFF) != 1)
                continue;
            for (INT32 player_index = 0; player_index < 2; ++player_index)
            {
                if (!IsPlayerInputParameter(player_index, parameter_index))
                    continue;
                // Removing the first player's base and the player's stride gives a position from
                // Leg. Player two's Leg is base plus stride, so it gives 0 and the letter C. The
                // accepted parameters must match the eleven letters, or the index leaves the
                // table.
                const INT32 letter_index = parameter_index - GAME_COMBAT_PARAMETER_PlayerOneLeg -
                                           player_index * GAME_COMBAT_PARAMETER_PlayerStride;
                const char letter = CUE_LETTER_TABLE[player_index][letter_index];
                player_one_text.AppendCharacter(player_index == 0 ? letter : 'N');
                player_two_text.AppendCharacter(player_index == 1 ? letter : 'N');
            }
        }
    }
}

// The allowed and dodge bits, the clauses and the propagation stamp survive. With the level unset
// again, SetAIQualityTiming ignores ordinary values until UpdateDifficultyLevel has run.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::ResetPerBoutValues()
{
    SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsTraining, false);
    Properties.Reset();
    AIQualityTiming = 0.0f;
    DifficultyLevel = GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Unset;
    ItIsOnTechniquePath = false;
}

REAL32 GAME_JUDOKA_PAIR_STATE_TRANSITION::GetTechniqueBonus(INT32 player_index) const
{
    // Having no technique is answered here, so the table is not asked about the None index.
    if (Properties.TechniqueIndex == GAME_COMBAT_TECHNIQUE_INDEX_None)
        return 0.0f;
    return GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetBonusForTechniqueForPlayer(Properties.TechniqueIndex,
                                                                                    player_index);
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION::PushToLua(lua_State *state)
{
    // Pushing under CLASS_NAME is what lets GetLuaTransition recognise the object without a
    // dynamic cast.
    PushLuaObject(state, this, CLASS_NAME);
}

const META_LUA_BINDING &GAME_JUDOKA_PAIR_STATE_TRANSITION::GetLuaBinding()
{
    // The function-local static is built on the first call and then shared, so the returned
    // reference stays valid for later callers.
    static const META_LUA_CLASS_BINDING binding(CLASS_NAME, ReleaseLuaObject, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

namespace
{
// The action codes of each player's input parameters from Leg to Right, player one then two.
constexpr INT32 PLAYER_ACTION_TABLE[2][11] = {{2, 3, 1, 11, 12, 13, 14, 7, 8, 10, 9},
                                              {2, 3, 1, 12, 11, 14, 13, 7, 8, 10, 9}};

// Appends to the list every node of the rule below the node, in text order.
void CollectNodesOfRule(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar, const char *rule_name,
                        PRIMITIVE_PLAIN_ARRAY_OF_<const PARSED_NODE *> &node_array)
{
    // The search is depth first and does not test the starting node itself. A matching node is
    // taken without looking beneath it, so a node of the same rule nested inside a match is not
    // listed.
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (grammar.IsNodeOfRule(*child, rule_name))
            node_array.AppendItem(child);
        else
            CollectNodesOfRule(*child, grammar, rule_name, node_array);
    }
}
} // namespace

// Children are handled by their grammar rule, in any order, and unknown ones are skipped. Clauses
// are appended and bits only set, so reading into a transition that already has content adds to it
// instead of replacing it.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::ReadTransition(const PARSED_NODE &node,
                                                       const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar,
                                                       GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Adding an unknown state at once lets a transition name a state that the chart declares
        // further on.
        if (grammar.IsNodeOfRule(*child, "StateName"))
            SetTargetState(&chart.FindOrAddState(PRIMITIVE_NAME(child->GetText())));
        else if (grammar.IsNodeOfRule(*child, "StateTransitionCondition"))
        {
            // The table grows by one item first, and the clause is then read directly into that
            // new last item.
            StateTransitionConditionTable.SetItemCount(StateTransitionConditionTable.GetItemCount() + 1);
            StateTransitionConditionTable.GetLastItem().ReadCondition(*child, grammar);
        }
        else if (grammar.IsNodeOfRule(*child, "MotionName_0"))
            MotionName = child->GetText();
        else if (grammar.IsNodeOfRule(*child, "InformationBitField"))
        {
            PRIMITIVE_PLAIN_ARRAY_OF_<const PARSED_NODE *> bit_nodes;
            // The bit names may lie at different depths below this node, so they are gathered
            // first and then set one by one.
            CollectNodesOfRule(*child, grammar, "BitField", bit_nodes);
            for (INT32 index = 0; index < bit_nodes.GetItemCount(); ++index)
                SetBit(GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR::FindBit(
                           bit_nodes[index]->GetText().GetCharacters()),
                       true);
        }
    }
    // This must follow the loop, because the action is derived from the clauses read there.
    ComputePlayerAction();
}

// Clauses and their conditions are scanned in order and the first match decides. When nothing
// matches, PlayerAction is not written and keeps its earlier value.
void GAME_JUDOKA_PAIR_STATE_TRANSITION::ComputePlayerAction()
{
    for (INT32 clause_index = 0; clause_index < StateTransitionConditionTable.GetItemCount(); ++clause_index)
    {
        const GAME_COMBAT_PARAMETER_CONDITION_ARRAY &condition_array =
            StateTransitionConditionTable[clause_index].ParameterConditionTable;
        for (INT32 index = 0; index < condition_array.GetItemCount(); ++index)
        {
            const GAME_COMBAT_PARAMETER_CONDITION &condition = condition_array[index];
            // This is the same filter as in AppendCueLetters, so the action comes from a condition
            // that also yields a cue letter.
            if (condition.ConditionOperatorIndex != GAME_COMBAT_OPERATOR_Equal ||
                (condition.SecondComputation.FirstParameterValue.GetLiteral() & 0xFF) != 1)
                continue;
            const INT32 parameter_index = condition.FirstComputation.FirstParameterValue.GetParameterIndex();
            for (INT32 player_index = 0; player_index < 2; ++player_index)
            {
                if (!IsPlayerInputParameter(player_index, parameter_index))
                    continue;
                // The position counts from Leg within the player's own block. Position 3 gives
                // action 11 for player one but 12 for player two, as the two rows swap positions 3
                // with 4 and 5 with 6, just like the cue letters.
                const INT32 action_index = parameter_index - GAME_COMBAT_PARAMETER_PlayerOneLeg -
                                           player_index * GAME_COMBAT_PARAMETER_PlayerStride;
                PlayerAction[player_index] =
                    GAME_COMBAT_PLAYER_ACTION(PLAYER_ACTION_TABLE[player_index][action_index]);
                // Only one player acts in a transition, so the other's entry is cleared explicitly
                // to remove a value from an earlier computation.
                PlayerAction[1 - player_index] = GAME_COMBAT_PLAYER_ACTION_None;
                // Returning leaves all three loops, so a later condition cannot replace the first
                // match.
                return;
            }
        }
    }
}
