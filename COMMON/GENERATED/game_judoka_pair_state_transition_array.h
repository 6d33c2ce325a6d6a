#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The outgoing transitions of a pair state, held by value in declaration order.
class GAME_JUDOKA_PAIR_STATE_TRANSITION_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION>
{
public:
    META_DECLARE_CLASS()
};
