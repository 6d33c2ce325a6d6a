/*
 * Gives the array of weak transition links its runtime type and a script class that only reads it.
 * PushToLua hands the array to scripts; each script method then turns argument 1 back into the
 * array through GetLuaArray and pushes either the count or a new link to one item. The class name
 * ties the pushed object, the argument check and the binding together.
 */
#include "COMMON/GENERATED/game_judoka_pair_state_transition_link_array.h"

#include "COMMON/GENERATED/game_generated_array_type_of_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <lua.hpp>

META_DEFINE_CLASS_BUILDER(
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY,
    META_CLASS_TYPE_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY,
                        GAME_GENERATED_ARRAY_TYPE_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY>>)

void GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::DefineMetaType(META_TYPE &type)
{
    type.SetItemType(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::GetStaticMetaType());
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY",
                        sizeof(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}

namespace
{
const char CLASS_NAME[] = "GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY";

// Returns the array of argument 1; anything else raises a Lua argument error.
GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &GetLuaArray(lua_State *state)
{
    // A null here only means that argument 1 was not pushed under this class name; the
    // dynamic_cast below then decides by the object's real type.
    META_OBJECT *own = GetLuaObjectPushedAs(state, 1, CLASS_NAME);
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY *array =
        own != nullptr ? static_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY *>(own)
                       : dynamic_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY *>(GetLuaObject(state, 1));
    // luaL_argerror does not return, so the dereference below never sees null.
    if (array == nullptr)
        luaL_argerror(state, 1, CLASS_NAME);
    return *array;
}

// "GetItemAtIndex"(array, index): a new script link to the item's transition, the index
// truncated toward zero; nil outside the array.
int GetLuaItemAtIndex(lua_State *state)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &array = GetLuaArray(state);
    const lua_Number index = lua_tonumber(state, 2);
    // The test is negated so that NaN, which fails both comparisons, gives nil. With 3 items, -0.5
    // gives item 0, 2.9 gives item 2, and -1 and 3 give nil.
    if (!(index > -1.0 && index < lua_Number(array.GetItemCount())))
        lua_pushnil(state);
    else
        array[INT32(index)].PushToLua(state);
    return 1;
}

// "GetItemCount"(array): the item count.
int GetLuaItemCount(lua_State *state)
{
    lua_pushnumber(state, lua_Number(GetLuaArray(state).GetItemCount()));
    return 1;
}

const META_LUA_METHOD MethodArray[] = {{"GetItemAtIndex", GetLuaItemAtIndex},
                                       {"GetItemCount", GetLuaItemCount}};

[[maybe_unused]] const INT32 LuaBindingIndex =
    RegisterLuaBinding(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::GetLuaBinding());
} // namespace

void GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, CLASS_NAME);
}

const META_LUA_BINDING &GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::GetLuaBinding()
{
    // Made on the first call, so every registration gets the same object.
    static const META_LUA_CLASS_BINDING binding(CLASS_NAME, ReleaseLuaObject, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}
