#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class GAME_JUDOKA_PAIR_STATE_TRANSITION;
class META_LUA_BINDING;
struct lua_State;

// A weak link to a pair-state transition, reflected and visible to scripts as a boxed link.
class GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK : public COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION>
{
public:
    using COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION>::operator=;
    // Holds null.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK() = default;
    // Holds the other holder's target (null when it is dead).
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK(const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &other) = default;
    // Assigns the other holder's target.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &operator=(const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &other);

    // Pushes a new script link (a new box) to the same transition, null when it is dead.
    void PushToLua(lua_State *state) const;
    // Returns the binding of the script class "GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK".
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_VALUE_CLASS()
};
