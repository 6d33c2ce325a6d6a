#include "COMMON/GENERATED/game_judoka_pair_state_transition_link.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/GENERATED/game_generated_holder_type_of_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <lua.hpp>

#include <new>

GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &
GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::operator=(const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &other)
{
    this->Assign(other.Get());
    return *this;
}

META_DEFINE_CLASS_BUILDER(
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK,
    META_CLASS_TYPE_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK,
                        GAME_GENERATED_HOLDER_TYPE_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK,
                                                       GAME_JUDOKA_PAIR_STATE_TRANSITION>>)

void GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK",
                        sizeof(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK), nullptr);
    type.SetItIsLink(true);
}

namespace
{
const char CLASS_NAME[] = "GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK";

// "__gc": drops the box's link; the box lives in the userdata, which Lua frees.
int ReleaseLuaTransitionLink(lua_State *state)
{
    if (auto *box = static_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK *>(
            TakeLuaBlockAddress(state, ReleaseLuaTransitionLink)))
        box->~GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK();
    return 0;
}

// Returns the box of argument 1; anything else raises a Lua argument error.
GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &GetLuaLink(lua_State *state)
{
    void *box = GetLuaBlockAddressReleasedBy(state, 1, ReleaseLuaTransitionLink);
    if (box == nullptr)
        luaL_argerror(state, 1, CLASS_NAME);
    return *static_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK *>(box);
}

// "new"(): a new script link holding null.
int NewLuaLink(lua_State *state)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK().PushToLua(state);
    return 1;
}

// "GetValue"(link): the linked transition, nil when the link is null or its transition dead.
int GetLuaValue(lua_State *state)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = GetLuaLink(state).Get();
    if (transition == nullptr)
        lua_pushnil(state);
    else
        transition->PushToLua(state);
    return 1;
}

// "IsNull"(link): true when the link is null or its transition dead.
int IsLuaNull(lua_State *state)
{
    lua_pushboolean(state, GetLuaLink(state).Get() == nullptr);
    return 1;
}

// "SetNull"(link): drops the link.
int SetLuaNull(lua_State *state)
{
    GetLuaLink(state).Reset();
    return 0;
}

const META_LUA_METHOD MethodArray[] = {
    {"new", NewLuaLink}, {"GetValue", GetLuaValue}, {"IsNull", IsLuaNull}, {"SetNull", SetLuaNull}};

[[maybe_unused]] const INT32 LuaBindingIndex =
    RegisterLuaBinding(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::GetLuaBinding());
} // namespace

void GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::PushToLua(lua_State *state) const
{
    // The box is made in the userdata's own room once it exists: an undeclared class raises
    // before.
    static_assert(alignof(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK) <= 8);
    new (PushLuaBlockWithRoom(state, CLASS_NAME, sizeof(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK)))
        GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK(Get());
    EnterLuaBlock(state);
}

const META_LUA_BINDING &GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding(CLASS_NAME, ReleaseLuaTransitionLink, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}
