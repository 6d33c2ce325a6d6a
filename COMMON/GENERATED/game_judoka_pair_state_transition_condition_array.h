#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_transition_condition.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The condition clauses of a pair-state transition, held by value.
class GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION>
{
public:
    META_DECLARE_CLASS()
};
