#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_link.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class META_LUA_BINDING;

// Weak links to pair-state transitions: a filtered table of a state, visible to scripts.
class GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK>
{
public:
    // Pushes the array's one script object, made (with one reference on the array) on the
    // first push.
    void PushToLua(lua_State *state) override;
    // Returns the binding of the script class "GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY".
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};
