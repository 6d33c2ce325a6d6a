/*
 * Holds one state of the judoka pair's state chart with its outgoing transitions, and gives
 * scripts a Lua view of it. ReadState fills a state from a parsed node. The filtered tables then
 * link into StateTransitionTable by transition bit, so they are filled again after transitions or
 * bits change. Two passes carry perform and resist values back from technique states, using a
 * stamp on each transition to tell what the current pass has reached. MarkCounterChain flags the
 * transitions that EnumerateTechniquePaths later follows, so marking comes first. During a bout
 * FindTransition picks the next state, while OnEnter and OnExit set and clear the chart's flags.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state.h"

#include "COMMON/EXECUTION/game_judoka_index.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_grammar.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path_container.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_transition_zone_length.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"

#include <lua.hpp>

#include <cstring>

namespace
{
// PushToLua pushes under this name and GetLuaState looks the object up by it, so both must use the
// same text. It also serves as the message of the argument error.
const char CLASS_NAME[] = "GAME_JUDOKA_PAIR_STATE";

// Returns the state of argument 1; anything else raises a Lua argument error.
GAME_JUDOKA_PAIR_STATE &GetLuaState(lua_State *state)
{
    // An object pushed under CLASS_NAME is known to be a state, so a static cast is enough. An
    // object pushed under another name goes through the dynamic cast, which gives null when it is
    // no state.
    META_OBJECT *own = GetLuaObjectPushedAs(state, 1, CLASS_NAME);
    GAME_JUDOKA_PAIR_STATE *pair_state = own != nullptr
                                             ? static_cast<GAME_JUDOKA_PAIR_STATE *>(own)
                                             : dynamic_cast<GAME_JUDOKA_PAIR_STATE *>(GetLuaObject(state, 1));
    // luaL_argerror leaves by a Lua error and does not come back, so the dereference below is
    // reached with a state only.
    if (pair_state == nullptr)
        luaL_argerror(state, 1, CLASS_NAME);
    return *pair_state;
}

// Returns the integer of argument 2 when it lies in [0, count); anything else raises a Lua
// argument error.
INT32 GetLuaIndex(lua_State *state, INT32 count)
{
    // The cast drops the fraction before the range is checked: 2.9 is taken as 2, and -0.5 becomes
    // 0 and passes.
    const INT32 index = INT32(luaL_checknumber(state, 2));
    if (index < 0 || index >= count)
        luaL_argerror(state, 2, "index out of range");
    return index;
}

// Returns the player index of the argument, 0 or 1; anything else raises a Lua argument error.
INT32 GetLuaPlayerIndex(lua_State *state, INT32 argument)
{
    const INT32 player_index = INT32(luaL_checknumber(state, argument));
    if (player_index != 0 && player_index != 1)
        luaL_argerror(state, argument, "player index 0 or 1");
    return player_index;
}

// The registry key of the weak-valued table of transition views, each under the address of its
// filtered table: a view lives while a script holds it, so it keeps no object longer than a
// script's own variable does.
char TransitionViewTableKey;
// The key, in a view, of the text of the addresses of the transitions its items were made from,
// in order.
char ViewSourceKey;

// Pushes the field of the view on the stack top under the key, without metamethods.
void PushViewField(lua_State *state, char &key)
{
    // The address of the key variable is the key, not its value, so no string key a script writes
    // can collide with it. The view must be on the stack top, since it lies at -2 once the key is
    // pushed.
    lua_pushlightuserdata(state, &key);
    lua_rawget(state, -2);
}

// Pushes the view of the filtered table, a new empty one when the table has none or it was
// collected.
void PushTransitionView(lua_State *state, const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &links)
{
    // The weak table is made at the first call and then found again in the registry. On return it
    // has been removed from the stack, leaving just the view.
    lua_pushlightuserdata(state, &TransitionViewTableKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        lua_createtable(state, 0, 0);
        // The metatable's "__mode" of "v" makes the values weak: the entry of a view no script
        // refers to any more can be collected, and the next call makes a new view.
        lua_createtable(state, 0, 1);
        lua_pushliteral(state, "v");
        lua_setfield(state, -2, "__mode");
        lua_setmetatable(state, -2);
        lua_pushlightuserdata(state, &TransitionViewTableKey);
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    // The address of the filtered table is the key, so each bit of each state has a view of its
    // own, while both players share the view of a bit.
    lua_pushlightuserdata(state, const_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY *>(&links));
    lua_rawget(state, -2);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        lua_createtable(state, links.GetItemCount(), 2);
        lua_pushlightuserdata(state, const_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY *>(&links));
        lua_pushvalue(state, -2);
        // The stack here is weak table, view, key, view, which puts the weak table at -4. The view
        // stays on the stack after the store and is therefore not collected before the caller uses
        // it.
        lua_rawset(state, -4);
    }
    lua_remove(state, -2);
}

// Pushes the "PerformResist" table of the view on the stack top; a new one when the view has
// none, or a script replaced it by another value.
void PushViewValues(lua_State *state, INT32 count)
{
    // On return the values table lies above the view, whether it was found or made.
    // GetLuaFilteredTransitions then swaps the two, because the functions after it expect the view
    // on top.
    lua_pushliteral(state, "PerformResist");
    lua_rawget(state, -2);
    if (lua_istable(state, -1))
        return;
    lua_pop(state, 1);
    lua_createtable(state, count, 0);
    lua_pushliteral(state, "PerformResist");
    lua_pushvalue(state, -2);
    lua_rawset(state, -4);
}

// Tells whether the view on the stack top was made from the live transitions of the table, in
// its order.
bool IsViewMadeFrom(lua_State *state, const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &links)
{
    // The stored text is the raw bytes of the transition pointers, one after the other. A new view
    // has no text and counts as changed even for an empty table, so its text gets written once.
    PushViewField(state, ViewSourceKey);
    size_t byte_count = 0;
    // The length is read along with the characters because pointer bytes may hold zeros, which
    // would end a plain C string early. The type is tested first because lua_tolstring would turn
    // a number into a string.
    const char *source = lua_type(state, -1) == LUA_TSTRING ? lua_tolstring(state, -1, &byte_count) : nullptr;
    // The view keeps the text alive.
    lua_pop(state, 1);
    if (source == nullptr)
        return false;
    size_t offset = 0;
    for (INT32 index = 0; index < links.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = links[index].Get();
        if (transition == nullptr)
            continue;
        // The offset test comes first and stops memcmp from reading past the text when the table
        // has gained transitions since the view was made.
        if (offset == byte_count || std::memcmp(source + offset, &transition, sizeof(transition)) != 0)
            return false;
        offset += sizeof(transition);
    }
    // A text longer than the live transitions means some were lost. With 8-byte pointers, a view
    // of three holds 24 bytes; if the last link is now null the loop ends at 16, and the view is
    // made again.
    return offset == byte_count;
}

// Makes the items of the view on the stack top the live transitions of the table in its order,
// each the script object every push gives, clears the items and values past them (the values
// lie below the view), and keeps the text of the addresses they were made from.
void MakeViewItems(lua_State *state, const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &links)
{
    // Null links are skipped without using up a number, so the items run from 1 to count with no
    // gap, as Lua's length operator and ipairs expect.
    INT32 count = 0;
    for (INT32 index = 0; index < links.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = links[index].Get();
        if (transition == nullptr)
            continue;
        transition->PushToLua(state);
        lua_rawseti(state, -2, ++count);
    }
    // Clears what a longer earlier list left behind, up to the first empty item. Going from five
    // transitions to three clears 4 and 5 in both tables and stops at 6.
    for (INT32 index = count + 1;; ++index)
    {
        lua_rawgeti(state, -1, index);
        const bool it_is_past_the_end = lua_isnil(state, -1);
        lua_pop(state, 1);
        if (it_is_past_the_end)
            break;
        lua_pushnil(state);
        lua_rawseti(state, -2, index);
        lua_pushnil(state);
        // With the nil on top, the view is at -2 and the values table below it at -3.
        lua_rawseti(state, -3, index);
    }
    // The key goes on the stack before the buffer is started, because a luaL_Buffer may keep
    // pieces on the stack while it is filled. luaL_pushresult then leaves the text right above the
    // key, in the order lua_rawset needs.
    lua_pushlightuserdata(state, &ViewSourceKey);
    luaL_Buffer source;
    luaL_buffinit(state, &source);
    for (INT32 index = 0; index < links.GetItemCount(); ++index)
        if (const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = links[index].Get())
            luaL_addlstring(&source, reinterpret_cast<const char *>(&transition), sizeof(transition));
    luaL_pushresult(&source);
    lua_rawset(state, -3);
}

// Writes player n's values of the table's live transitions in the values below the view on the
// stack top; returns their count.
INT32 WriteViewValues(lua_State *state, const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &links,
                      INT32 player_index)
{
    // Null links are skipped just as in MakeViewItems, so value i belongs to item i of the view.
    INT32 count = 0;
    for (INT32 index = 0; index < links.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = links[index].Get();
        if (transition == nullptr)
            continue;
        lua_pushnumber(state, transition->Properties.PerformResist[player_index]);
        lua_rawseti(state, -3, ++count);
    }
    return count;
}

// "GetFilteredTransitions"(k, n): the view of the filtered table of bit k for player n, and the
// number of its transitions. The items are made again only when the table's live transitions
// changed; the values are written at each call.
int GetLuaFilteredTransitions(lua_State *state)
{
    // The view and its values table are reused between calls. Asking for player 1 after player 0
    // overwrites the numbers in the same "PerformResist" table, so a script that needs both must
    // copy the first set.
    GAME_JUDOKA_PAIR_STATE &pair_state = GetLuaState(state);
    const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &links =
        pair_state.GetFilteredTable(GetLuaIndex(state, GAME_JUDOKA_PAIR_STATE::FILTERED_TABLE_COUNT));
    const INT32 player_index = GetLuaPlayerIndex(state, 3);
    PushTransitionView(state, links);
    PushViewValues(state, links.GetItemCount());
    // Puts the view back on top with its values table below, the layout that the next three calls
    // index by.
    lua_insert(state, -2);
    if (!IsViewMadeFrom(state, links))
        MakeViewItems(state, links);
    const INT32 count = WriteViewValues(state, links, player_index);
    // Takes the values table off the stack; the view still refers to it under "PerformResist". The
    // view and the count remain as the two results.
    lua_remove(state, -2);
    lua_pushnumber(state, lua_Number(count));
    return 2;
}

// "GetFilteredTable"(k): the filtered table of bit k.
int GetLuaFilteredTable(lua_State *state)
{
    // Both arguments are checked before the table is read, as GetLuaIndex raises its error for a
    // bit outside the filtered tables.
    GAME_JUDOKA_PAIR_STATE &pair_state = GetLuaState(state);
    pair_state.GetFilteredTable(GetLuaIndex(state, GAME_JUDOKA_PAIR_STATE::FILTERED_TABLE_COUNT))
        .PushToLua(state);
    return 1;
}

// "GetStamina"(n): the pair's stamina of fighter n.
int GetLuaStamina(lua_State *state)
{
    // The call just checks that argument 1 is a state; the number comes from the chart's single
    // instance and is the same whichever state is asked. The other chart getters below work the
    // same way.
    GetLuaState(state);
    lua_pushnumber(state, GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetStamina(GetLuaIndex(state, 2)));
    return 1;
}

// "GetAdvantage"(n): the chart's advantage of fighter n.
int GetLuaAdvantage(lua_State *state)
{
    GetLuaState(state);
    lua_pushnumber(state, GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetAdvantage(GetLuaIndex(state, 2)));
    return 1;
}

// "GetScore"(n): the running combat's score of player n.
int GetLuaScore(lua_State *state)
{
    GetLuaState(state);
    lua_pushnumber(state, GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetScore(GetLuaIndex(state, 2)));
    return 1;
}

// "GetAIStrength"(): the computer opponents' strength, counted from 1.
int GetLuaAIStrength(lua_State *state)
{
    GetLuaState(state);
    lua_pushnumber(state, GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetAIStrength());
    return 1;
}

// "GetRemainingTime"(): the running combat's remaining bout time.
int GetLuaRemainingTime(lua_State *state)
{
    GetLuaState(state);
    lua_pushnumber(state, GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetRemainingTime());
    return 1;
}

// "IsHolding"(): the state is "HOLDING".
int IsLuaHolding(lua_State *state)
{
    lua_pushboolean(state, GetLuaState(state).IsHolding());
    return 1;
}

// "GetStateType"(): the state's kind.
int GetLuaStateType(lua_State *state)
{
    lua_pushnumber(state, GetLuaState(state).StateType);
    return 1;
}

// "GetTechniqueBonus"(n): the bonus of player n for the state's technique, 0 without one (a
// step into a duel keeps no technique of its own, its target does).
int GetLuaTechniqueBonus(lua_State *state)
{
    // TechniqueIndex is not fixed for a state that is no technique state: AggregateValues and
    // UpdateTransitionFromTarget write the technique found further along the chart into it, so the
    // bonus may change after those passes.
    const GAME_JUDOKA_PAIR_STATE &pair_state = GetLuaState(state);
    lua_pushnumber(state, GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetBonusForTechniqueForPlayer(
                              pair_state.TechniqueIndex, GetLuaIndex(state, 2)));
    return 1;
}

// The functions a script can call on a state, by name. GetLuaBinding takes the number of entries
// from the array's size, so a new entry needs no count changed.
const META_LUA_METHOD MethodArray[] = {{"GetFilteredTable", GetLuaFilteredTable},
                                       {"GetStamina", GetLuaStamina},
                                       {"GetAdvantage", GetLuaAdvantage},
                                       {"GetScore", GetLuaScore},
                                       {"GetAIStrength", GetLuaAIStrength},
                                       {"GetRemainingTime", GetLuaRemainingTime},
                                       {"IsHolding", IsLuaHolding},
                                       {"GetStateType", GetLuaStateType},
                                       {"GetTechniqueBonus", GetLuaTechniqueBonus},
                                       {"GetFilteredTransitions", GetLuaFilteredTransitions}};

// Registers the binding while the program's static objects are initialized, before any script can
// ask for the class. The variable exists to make that call happen. It stands after MethodArray
// because initialization within a source file follows the order of definition.
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(GAME_JUDOKA_PAIR_STATE::GetLuaBinding());
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE)

void GAME_JUDOKA_PAIR_STATE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE", sizeof(GAME_JUDOKA_PAIR_STATE),
                        META_OBJECT::GetStaticMetaType());
}

// Describes the fields to the meta type system by name, offset and type, each flagged persistent.
// ItIsMarked is left out, so it is not part of the persistent data and starts at 0 from the
// constructor.
void GAME_JUDOKA_PAIR_STATE::RegisterMetaMembers(META_TYPE &type)
{
    typedef GAME_JUDOKA_PAIR_STATE STATE;
    type.AddAttribute("Name", META_FIELD_OFFSET(STATE, Name), PRIMITIVE_NAME::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItIsPlayerOne", META_FIELD_OFFSET(STATE, ItIsPlayerOne), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TechniqueIndex", META_FIELD_OFFSET(STATE, TechniqueIndex),
                      GetCombatTechniqueIndexMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("LeadingJudokaIndex", META_FIELD_OFFSET(STATE, LeadingJudokaIndex),
                      GetStaticMetaTypeOf<GAME_JUDOKA_INDEX>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("StateType", META_FIELD_OFFSET(STATE, StateType),
                      GetStaticMetaTypeOf<GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("StateTransitionTable", META_FIELD_OFFSET(STATE, StateTransitionTable),
                      GAME_JUDOKA_PAIR_STATE_TRANSITION_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FilteredStateTransitionTableTable",
                      META_FIELD_OFFSET(STATE, FilteredStateTransitionTableTable),
                      PRIMITIVE_VECTOR_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY,
                                           FILTERED_TABLE_COUNT>::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SymetricState", META_FIELD_OFFSET(STATE, SymetricState),
                      GAME_JUDOKA_PAIR_STATE_LINK::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("HasCounter", META_FIELD_OFFSET(STATE, HasCounter), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("IAForbidden", META_FIELD_OFFSET(STATE, IAForbidden), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}

// A new state is a free state with no technique and no leader. SetName and ReadState give these
// fields their real values.
GAME_JUDOKA_PAIR_STATE::GAME_JUDOKA_PAIR_STATE()
    : ItIsPlayerOne(false), TechniqueIndex(GAME_COMBAT_TECHNIQUE_INDEX_None),
      LeadingJudokaIndex(GAME_JUDOKA_INDEX_None), StateType(GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free),
      HasCounter(false), IAForbidden(false), ItIsMarked(0)
{
}

// The links are dropped in the body because members are destroyed after it. The filtered tables
// point at items of StateTransitionTable, and here those items still exist.
GAME_JUDOKA_PAIR_STATE::~GAME_JUDOKA_PAIR_STATE()
{
    SymetricState.Reset();
    for (INT32 bit = 0; bit < FILTERED_TABLE_COUNT; ++bit)
        FilteredStateTransitionTableTable[bit].SetEmpty();
}

// Derives the leader from the name, so a name must carry the player marker to give the state a
// leader. "P_ONE" anywhere in it gives player one and "P_TWO" player two; neither or both gives
// none. ItIsPlayerOne follows "P_ONE" alone.
void GAME_JUDOKA_PAIR_STATE::SetName(const PRIMITIVE_NAME &name)
{
    Name = name;
    const char *characters = Name.GetNameCharacters();
    const bool it_has_one = std::strstr(characters, "P_ONE") != nullptr;
    const bool it_has_two = std::strstr(characters, "P_TWO") != nullptr;
    ItIsPlayerOne = it_has_one;
    LeadingJudokaIndex = it_has_one == it_has_two
                             ? GAME_JUDOKA_INDEX_None
                             : (it_has_one ? GAME_JUDOKA_INDEX_PlayerOne : GAME_JUDOKA_INDEX_PlayerTwo);
}

// Compares the whole name and its case, so a name that merely contains "HOLDING" does not count.
bool GAME_JUDOKA_PAIR_STATE::IsHolding() const
{
    return std::strcmp(Name.GetNameCharacters(), "HOLDING") == 0;
}

// Throws and mini-games are where a technique is carried out. The recursive walks below end at
// such states, and ReadState looks up a technique by name for them alone.
bool GAME_JUDOKA_PAIR_STATE::IsTechniqueState() const
{
    return StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw ||
           StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame;
}

// Appends a transition and returns it for the caller to fill in. The target may be null, as in
// ReadState, which lets ReadTransition complete it. Use the reference before adding another
// transition, as growing the array may move its items. The new transition is in no filtered table
// until FillFilteredTables or AddToFilteredTables runs.
GAME_JUDOKA_PAIR_STATE_TRANSITION &GAME_JUDOKA_PAIR_STATE::AddTransition(GAME_JUDOKA_PAIR_STATE *target_state)
{
    StateTransitionTable.SetItemCount(StateTransitionTable.GetItemCount() + 1);
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = StateTransitionTable.GetLastItem();
    transition.SetTargetState(target_state);
    return transition;
}

// Returns the first match in table order, or null. Transitions without a target are passed over.
// The cast gives the caller a transition it can change although the search itself is const.
GAME_JUDOKA_PAIR_STATE_TRANSITION *
GAME_JUDOKA_PAIR_STATE::FindTransitionToStateNamed(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE *target_state = StateTransitionTable[index].GetTargetState();
        if (target_state != nullptr && target_state->GetName() == name)
            return const_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION *>(&StateTransitionTable[index]);
    }
    return nullptr;
}

// The first transition that passes wins, so table order is the priority when several are enabled.
// On false, both output links keep what they held before the call.
bool GAME_JUDOKA_PAIR_STATE::FindTransition(const GAME_COMBAT_PARAMETER_TABLE &table,
                                            GAME_JUDOKA_PAIR_STATE_LINK &target_state,
                                            GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &transition) const
{
    // In the two finishing kinds of state, an enabled transition must also have a timing ratio of
    // 0 or more at the current motion time and duration. In other states the timing is not looked
    // at.
    const bool it_is_timed = StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing ||
                             StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing;
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &candidate =
            const_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION &>(StateTransitionTable[index]);
        if (!candidate.IsEnabled(table))
            continue;
        if (it_is_timed && candidate.GetTimingRatio(
                               table.GetProperty(GAME_COMBAT_PARAMETER_MotionTime).GetReal(),
                               table.GetProperty(GAME_COMBAT_PARAMETER_MotionDuration).GetReal()) < 0.0f)
            continue;
        target_state = candidate.GetTargetState();
        transition = &candidate;
        return true;
    }
    return false;
}

// Links the transition into the table of each bit it carries. There is no test for a link already
// present, so calling it twice for one transition lists it twice; FillFilteredTables avoids this
// by emptying the tables first.
void GAME_JUDOKA_PAIR_STATE::AddToFilteredTables(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition)
{
    for (INT32 bit = 0; bit < FILTERED_TABLE_COUNT; ++bit)
    {
        if (!transition.HasBit(bit))
            continue;
        GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &table = FilteredStateTransitionTableTable[bit];
        table.SetItemCount(table.GetItemCount() + 1);
        table.GetLastItem() = &transition;
    }
}

// The tables are a snapshot of the bits at this moment. Setting a bit later does not move a
// transition between them until this runs again. Within each table the links keep the order of
// StateTransitionTable.
void GAME_JUDOKA_PAIR_STATE::FillFilteredTables()
{
    for (INT32 bit = 0; bit < FILTERED_TABLE_COUNT; ++bit)
        FilteredStateTransitionTableTable[bit].SetEmpty();
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
        AddToFilteredTables(StateTransitionTable[index]);
}

// Changes the bits but not the filtered tables; FillFilteredTables must follow before a lookup by
// this bit sees the change.
void GAME_JUDOKA_PAIR_STATE::SetBitOnTransitions(INT32 bit, bool it_is_set)
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
        StateTransitionTable[index].SetBit(bit, it_is_set);
}

// Gives the player the same ratio on each outgoing transition, for example 30 and 20 give 1.5. The
// denominator must not be zero, and player_index must be 0 or 1 as it indexes a pair of values.
void GAME_JUDOKA_PAIR_STATE::SetPerformResist(INT32 player_index, REAL32 numerator, REAL32 denominator)
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
        StateTransitionTable[index].Properties.PerformResist[player_index] = numerator / denominator;
}

void GAME_JUDOKA_PAIR_STATE::SetDodgeZoneLengths()
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        if (StateTransitionTable[index].ItIsDodge())
            StateTransitionTable[index].ZoneLength = GAME_TRANSITION_ZONE_LENGTH_Dodge;
    }
}

void GAME_JUDOKA_PAIR_STATE::ResetPerBoutValues()
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
        StateTransitionTable[index].ResetPerBoutValues();
}

// Finds the first transition that answers the attempt of player_index, or null. Targets led by
// that player are skipped, since they would carry the attempt on instead of answering it. For
// player 0 in a state led by 0, a throw led by 1 is an answer and a throw led by 0 is not. A dodge
// is an answer whatever the kind of its target state.
GAME_JUDOKA_PAIR_STATE_TRANSITION *GAME_JUDOKA_PAIR_STATE::FindCounterAnswer(INT32 player_index)
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &answer = StateTransitionTable[index];
        const GAME_JUDOKA_PAIR_STATE *target_state = answer.GetTargetState();
        if (target_state == nullptr || target_state->LeadingJudokaIndex == player_index)
            continue;
        if (answer.ItIsDodge() || (target_state->StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw &&
                                   target_state->LeadingJudokaIndex != LeadingJudokaIndex))
            return &answer;
        // A counter that opens the answerer's own attempt answers when that attempt throws.
        if (target_state->StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing &&
            target_state != this && target_state->LeadingJudokaIndex != LeadingJudokaIndex &&
            target_state->FindOwnFinish() != nullptr)
            return &answer;
    }
    return nullptr;
}

// Finds the first transition to a throw led by this state's own leader. FindCounterAnswer uses it
// to see that a counter attempt can really end in a throw.
GAME_JUDOKA_PAIR_STATE_TRANSITION *GAME_JUDOKA_PAIR_STATE::FindOwnFinish() const
{
    // Without this test a state with no leader would match a throw with no leader, because the two
    // indices would be equal.
    if (LeadingJudokaIndex != GAME_JUDOKA_INDEX_PlayerOne &&
        LeadingJudokaIndex != GAME_JUDOKA_INDEX_PlayerTwo)
        return nullptr;
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE *target_state = StateTransitionTable[index].GetTargetState();
        if (target_state != nullptr &&
            target_state->StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw &&
            target_state->LeadingJudokaIndex == LeadingJudokaIndex)
            return const_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION *>(&StateTransitionTable[index]);
    }
    return nullptr;
}

// Appends the first dodge that shows a visual cue and leaves it on the path. The result is that of
// the append, so false means either that there is no such dodge or that the path did not take it;
// later dodges are not tried.
bool GAME_JUDOKA_PAIR_STATE::AppendVisibleDodge(GAME_JUDOKA_PAIR_STATE_PATH &path)
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = StateTransitionTable[index];
        if (transition.ItIsDodge() && transition.ItDisplayVisualCue())
            return path.AppendTransition(&transition);
    }
    return false;
}

// Marks the transitions that can lead to a technique, going from state to state. Marks are set
// here and never cleared, so those of an earlier run stay until something else resets them.
void GAME_JUDOKA_PAIR_STATE::MarkCounterChain(bool it_is_free_state_marked, INT32 depth)
{
    if (IsTechniqueState())
        return;
    // The inner calls pass false, so a free state is expanded only as the starting point and ends
    // the chain when it is met again further on.
    if (StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free && !it_is_free_state_marked)
        return;
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = StateTransitionTable[index];
        GAME_JUDOKA_PAIR_STATE *target_state = transition.GetTargetState();
        // A step to a lower StateType is refused, so the chain moves on through the kinds of state
        // and does not fall back. Steps between states of equal kind are allowed and can form a
        // loop, which the depth limit ends.
        if (target_state == nullptr || target_state == this || target_state->StateType < StateType ||
            target_state->StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_NeverMarked ||
            !transition.ItDisplayVisualCue() || !transition.ItIsAllowed())
            continue;
        transition.ItIsOnTechniquePath = true;
        // The transition is marked even when the walk goes no deeper. The last call runs at
        // MAXIMUM_COUNTER_CHAIN_DEPTH + 1, where it still marks its own transitions but makes no
        // further call.
        if (depth <= MAXIMUM_COUNTER_CHAIN_DEPTH)
            target_state->MarkCounterChain(false, depth + 1);
    }
}

// Called on the target of the given transition to pull values one step back along the chart. The
// stamp names the current pass: outgoing transitions that carry it hold values of this pass, and
// the others are ignored.
void GAME_JUDOKA_PAIR_STATE::UpdateTransitionFromTarget(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition,
                                                        INT32 stamp)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES working;
    if (IsTechniqueState())
    {
        const GAME_COMBAT_TECHNIQUE_TABLE &technique_table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            working.Perform[player_index] =
                technique_table.GetPerformForTechniqueForPlayer(TechniqueIndex, player_index);
            working.Resist[player_index] =
                technique_table.GetResistForTechniqueForPlayer(TechniqueIndex, player_index);
            working.PerformResist[player_index] =
                working.Perform[player_index] / working.Resist[player_index];
        }
        // The difference must be added before the copy, because the copy overwrites the old values
        // it is measured against.
        transition.Properties.AddDifferenceToConvergenceSum(working);
        transition.Properties.Copy(working);
        transition.PropagationStamp = stamp;
    }
    INT32 stamped_count = 0;
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION &next = StateTransitionTable[index];
        if (next.PropagationStamp != stamp)
            continue;
        ++stamped_count;
        working.KeepLarger(next.Properties);
    }
    // None of the outgoing transitions has been reached in this pass, so there is nothing to pass
    // back. The incoming transition stays unchanged and unstamped, and a later call with the same
    // stamp can still update it.
    if (stamped_count == 0)
        return;
    transition.Properties.AddDifferenceToConvergenceSum(working);
    transition.Properties.Copy(working);
    // The state takes over the technique index that came with the merged values. The stamp then
    // lets the states before this one count the transition in the same pass.
    TechniqueIndex = working.TechniqueIndex;
    transition.PropagationStamp = stamp;
}

// Walks forward to the technique states, computes their values from the two configurations and
// merges them on the way back into properties, which belongs to the transition leading here. Both
// configurations must be present. The return value is the technique index the state ends up with.
INT32 GAME_JUDOKA_PAIR_STATE::AggregateValues(GAME_JUDOKA_CONFIGURATION *const judoka_table[2], INT32 stamp,
                                              GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &properties)
{
    if (IsTechniqueState())
    {
        GAME_COMBAT_TECHNIQUE_TABLE &technique_table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
        properties.TechniqueIndex = TechniqueIndex;
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            const INT32 opponent_index = 1 - player_index;
            const REAL32 perform = judoka_table[player_index]->GetTechniquePerform(TechniqueIndex);
            const REAL32 resist = judoka_table[opponent_index]->GetTechniqueResist(TechniqueIndex);
            properties.Perform[player_index] = perform;
            properties.Resist[opponent_index] = resist;
            // Adding 10 to both sides evens out small values and keeps the divisor above zero for
            // a resist of 0 or more. Perform 30 against resist 10 gives 40 / 20 = 2, and 0 against
            // 0 gives 1.
            properties.PerformResist[player_index] = (perform + 10.0f) / (resist + 10.0f);
            technique_table.SetPerformForTechniqueForPlayer(TechniqueIndex, player_index, perform);
            // The technique table keeps the opponent's resist under the performing player's index,
            // so perform and resist of one index there form one contest. In properties the same
            // resist lies under the opponent, whose value it is.
            technique_table.SetResistForTechniqueForPlayer(TechniqueIndex, player_index, resist);
            const INT32 weight = TechniqueIndex >= 0 && TechniqueIndex < GAME_COMBAT_TECHNIQUE_COUNT
                                     ? judoka_table[player_index]->TechniqueWeightTable[TechniqueIndex]
                                     : 0;
            // Each point of the player's weight for the technique is worth 0.05, so a weight of 4
            // gives a bonus of 0.2. An index outside the weight table counts as weight 0.
            technique_table.SetBonusForTechniqueForPlayer(TechniqueIndex, player_index,
                                                          0.05f * REAL32(weight));
        }
        return properties.TechniqueIndex;
    }
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = StateTransitionTable[index];
        GAME_JUDOKA_PAIR_STATE *target_state = transition.GetTargetState();
        if (target_state == nullptr ||
            target_state->StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free ||
            target_state->StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_NeverMarked ||
            transition.PropagationStamp == stamp)
            continue;
        // The stamp is set before the recursion, so a loop in the chart that comes back to this
        // transition finds it stamped and stops. A transition already reached in this pass is not
        // computed twice either.
        transition.PropagationStamp = stamp;
        target_state->AggregateValues(judoka_table, stamp, transition.Properties);
        transition.UpdateDifficultyLevel();
    }
    // Merges the whole table, so transitions skipped above take part with the values they already
    // hold.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES running;
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
        running.KeepLarger(StateTransitionTable[index].Properties);
    // Saved before the copy so that the incoming technique index can be put back when the merged
    // transitions brought none.
    const INT32 technique_index = properties.TechniqueIndex;
    properties.Copy(running);
    if (running.TechniqueIndex == GAME_COMBAT_TECHNIQUE_INDEX_None)
        properties.TechniqueIndex = technique_index;
    TechniqueIndex = properties.TechniqueIndex;
    return TechniqueIndex;
}

// Walks the marked transitions depth first and records paths in the container of the player who
// leads the end state. One path object is shared by the whole walk: each step is appended,
// followed and removed again, so the caller gets the path back as it was. MarkCounterChain must
// have run before.
void GAME_JUDOKA_PAIR_STATE::EnumerateTechniquePaths(
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER *const container_table[2], GAME_JUDOKA_PAIR_STATE_PATH &path,
    bool it_is_first_step, bool it_records_intermediate_ends)
{
    const INT32 count = path.GetTransitionCount();
    // Drops a path whose leader changes between its last two states. On a path through B to C,
    // count is 2 at C and transition 0 leads to B, so B and C must have the same leader. The
    // starting state is not compared, as it is no transition's target on the path.
    if (count >= 2 && !it_records_intermediate_ends)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *previous = path.GetTransition(count - 2);
        const GAME_JUDOKA_PAIR_STATE *previous_target =
            previous != nullptr ? previous->GetTargetState() : nullptr;
        if (previous_target == nullptr || previous_target->LeadingJudokaIndex != LeadingJudokaIndex)
            return;
    }
    const auto record = [&]()
    {
        // The leader indexes both the container table and the pair of ratios, so a state without a
        // leader records nothing.
        if (LeadingJudokaIndex != 0 && LeadingJudokaIndex != 1)
            return;
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *last = count > 0 ? path.GetTransition(count - 1) : nullptr;
        // The weight of a path is its leader's ratio on the last transition. A technique state
        // reached with an empty path has no such transition and gets -1.
        const REAL32 weight = last != nullptr ? last->Properties.PerformResist[LeadingJudokaIndex] : -1.0f;
        container_table[LeadingJudokaIndex]->AddPath(path, weight, TechniqueIndex);
    };
    if (IsTechniqueState())
    {
        record();
        return;
    }
    if (StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free && !it_is_first_step)
        return;
    // A marked state is recorded as an end of its own and the walk still goes on through it. The
    // empty path is not recorded.
    if (it_records_intermediate_ends && ItIsMarked != 0 && count != 0)
        record();
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = StateTransitionTable[index];
        GAME_JUDOKA_PAIR_STATE *target_state = transition.GetTargetState();
        // The length limit ends walks around loops in the chart. The longest path has exactly
        // MAXIMUM_TECHNIQUE_PATH_LENGTH transitions.
        if (path.GetTransitionCount() >= MAXIMUM_TECHNIQUE_PATH_LENGTH || !transition.ItIsOnTechniquePath ||
            target_state == nullptr)
            continue;
        // A failed append leaves the loop without the removal below, which would otherwise take
        // away the caller's last step.
        if (!path.AppendTransition(&transition))
            return;
        target_state->EnumerateTechniquePaths(container_table, path, false, it_records_intermediate_ends);
        path.RemoveLastTransition();
    }
}

void GAME_JUDOKA_PAIR_STATE::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, CLASS_NAME);
}

// The binding is built at the first call and lives until the program ends, so the returned
// reference stays valid. Being local, it is ready when the registration above asks for it during
// static initialization.
const META_LUA_BINDING &GAME_JUDOKA_PAIR_STATE::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding(CLASS_NAME, ReleaseLuaObject, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

// Reads the node's children in whatever order they come. Name must be set beforehand, as the
// leader and the technique are derived from it. Transitions are appended to those already there,
// and the filtered tables are not filled here. The result is false when the node has no
// "StateType" child.
bool GAME_JUDOKA_PAIR_STATE::ReadState(const PARSED_NODE &node,
                                       const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar,
                                       GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    static const char *const TYPE_TEXT_TABLE[12] = {"0", "1", "2", "3", "4",  "5",
                                                    "6", "7", "8", "9", "10", "11"};
    bool it_has_type = false;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (grammar.IsNodeOfRule(*child, "StateType"))
        {
            it_has_type = true;
            const PRIMITIVE_TEXT text = child->GetText();
            // The text must match a number from 0 to 11 exactly: "10" gives 10, while "07" matches
            // nothing and leaves StateType as it was. The method still returns true then, because
            // the child was present.
            for (INT32 state_type = 0; state_type < 12; ++state_type)
            {
                if (std::strcmp(text.GetCharacters(), TYPE_TEXT_TABLE[state_type]) == 0)
                    StateType = state_type;
            }
        }
        else if (grammar.IsNodeOfRule(*child, "StateTransition"))
            AddTransition(nullptr).ReadTransition(*child, grammar, chart);
        else if (grammar.IsNodeOfRule(*child, "HasCounter"))
            HasCounter = std::strcmp(child->GetText().GetCharacters(), "yes") == 0;
        else if (grammar.IsNodeOfRule(*child, "IAForbidden"))
            IAForbidden = std::strcmp(child->GetText().GetCharacters(), "yes") == 0;
    }
    // Setting the name to itself runs the derivation of ItIsPlayerOne and LeadingJudokaIndex.
    SetName(Name);
    // Comes after the loop because IsTechniqueState depends on the StateType read there.
    TechniqueIndex = IsTechniqueState()
                         ? GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetTechniqueIndexOfStatisticsName(
                               PRIMITIVE_TEXT(Name.GetNameCharacters()))
                         : GAME_COMBAT_TECHNIQUE_INDEX_None;
    return it_has_type;
}

// Sorts the transitions by who may use them, judged by the leader of the target. A target led by 0
// sets the player one bit alone, one led by 1 the player two bit alone, and a missing target or
// one without a leader sets both.
void GAME_JUDOKA_PAIR_STATE::UpdatePlayerConditionBits()
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = StateTransitionTable[index];
        const GAME_JUDOKA_PAIR_STATE *target_state = transition.GetTargetState();
        const INT32 leader =
            target_state != nullptr ? target_state->LeadingJudokaIndex : GAME_JUDOKA_INDEX_None;
        transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsPlayerOneCondition, leader != 1);
        transition.SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsPlayerTwoCondition, leader != 0);
    }
    // The bits decide which filtered tables hold a transition, so the tables are rebuilt once the
    // whole loop is done.
    FillFilteredTables();
}

// Builds each name from the two state names: "A" leading to "B" gives "A_TO_B", and a transition
// without a target gives "A_TO_". Names and targets must be settled before the call, as later
// changes are not followed.
void GAME_JUDOKA_PAIR_STATE::SetTransitionNames()
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = StateTransitionTable[index];
        const GAME_JUDOKA_PAIR_STATE *target_state = transition.GetTargetState();
        transition.TransitionName = PRIMITIVE_TEXT(Name.GetNameCharacters());
        transition.TransitionName.AppendCharacters("_TO_");
        if (target_state != nullptr)
            transition.TransitionName.AppendCharacters(target_state->Name.GetNameCharacters());
    }
}

// Gives both players a fresh start in the state: no trigger text, input allowed, no technique
// attempted. Whatever the previous state left in these parameters is lost.
void GAME_JUDOKA_PAIR_STATE::OnEnter(GAME_JUDOKA_PAIR_STATE_CHART &chart,
                                     GAME_COMBAT_PARAMETER_TABLE &table) const
{
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        // The parameters of player two lie one stride after those of player one, so offset 0
        // reaches player one's and a full stride player two's.
        const INT32 offset = player_index * GAME_COMBAT_PARAMETER_PlayerStride;
        PRIMITIVE_PROPERTY &trigger = table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneTriggerState + offset);
        trigger.Reset();
        trigger.SetText("");
        PRIMITIVE_PROPERTY &input_allowed =
            table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed + offset);
        input_allowed.Reset();
        input_allowed.SetBoolean(true);
        PRIMITIVE_PROPERTY &attempted =
            table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique + offset);
        attempted.Reset();
        attempted.SetBoolean(false);
    }
    // Entering raises the chart's flags but does not lower them; that is left to OnExit.
    if (StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Score)
        chart.ItHasScore = true;
    if (StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame)
        chart.ItRequestsMiniGame = true;
}

// Leaving a technique state remembers it and keeps the flags. A mini-game request raised on entry
// thus outlasts the mini-game state itself and is cleared when a later state that is neither a
// technique state nor of the Last kind is left.
void GAME_JUDOKA_PAIR_STATE::OnExit(GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    if (IsTechniqueState())
        chart.LastTechniqueState = this;
    else if (StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Last)
    {
        chart.ItHasScore = false;
        chart.ItRequestsMiniGame = false;
    }
}
